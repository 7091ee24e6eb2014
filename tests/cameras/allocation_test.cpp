/*
 * Checks that turning datagrams into actions, making Camera rows, judging a change form and
 * building change requests use no heap memory, for both the Linux and the VxWorks families. The
 * announcements, wire datagrams, form and change orders are all made before the AllocationCounter
 * is created. Only the calls placed after it are expected to leave its count at zero.
 */
#include "cameras/change_request.h"
#include "cameras/received_datagram.h"
#include "sample_cameras.h"
#include "support/allocation_counter.h"

#include <gtest/gtest.h>

namespace netlark {
namespace {

// A burst of thousands of announcements goes through these once per datagram:
// none of them may touch the heap.
TEST(CamerasAllocations, RowsActionsAndRequestsAllocateNothing) {
    const LinuxAnnouncement linuxAnnouncement = samples::linuxAnnouncement();
    const VxWorksAnnouncement vxworksAnnouncement = samples::vxworksAnnouncement();
    const LinuxDatagram linuxWire = encodeLinuxAnnouncement(linuxAnnouncement, 77);
    const LinuxDatagram linuxResult = encodeLinuxResult(OP_SET_DONE, 77);
    const VxWorksReply vxworksWire = encodeVxWorksAnnouncement(vxworksAnnouncement);
    const VxWorksReply vxworksResult = encodeVxWorksResult(OP_AUTH_FAIL);
    // The form's strings are set before counting, since assigning them may allocate.
    ConfigFormValues form;
    form.adminId = "admin";
    form.adminPassword = "secret";
    form.ip = {{10, 0, 0, 9}, 4};
    form.gateway = {{10, 0, 0, 1}, 4};
    form.subnetMask = {{255, 255, 255, 0}, 4};
    form.dns = {{10, 0, 0, 1}, 4};

    const ChangeOrder linuxOrder{cameraOf(linuxAnnouncement), settingsOf(form), "admin", "secret"};
    const ChangeOrder vxworksOrder{cameraOf(vxworksAnnouncement), settingsOf(form), "admin",
                                   "secret"};

    testing::AllocationCounter counter;
    const Camera linuxCamera = cameraOf(linuxAnnouncement);
    const Camera vxworksCamera = cameraOf(vxworksAnnouncement);
    const DatagramAction linuxListed = actionForDatagram(linuxWire);
    const DatagramAction linuxReported = actionForDatagram(linuxResult);
    const DatagramAction vxworksListed = actionForDatagram(vxworksWire);
    const DatagramAction vxworksReported = actionForDatagram(vxworksResult);
    const std::optional<AddressRefusal> linuxRefusal = changeRefusal(&linuxCamera, form);
    const std::optional<AddressRefusal> vxworksRefusal = changeRefusal(&vxworksCamera, form);
    const ChangeRequest linuxRequest = buildChangeRequest(linuxOrder, MacAddress{});
    const ChangeRequest vxworksRequest = buildChangeRequest(vxworksOrder, MacAddress{});
    // The count is read before any result is inspected, so the checks below add nothing to it.
    EXPECT_EQ(counter.count(), 0u);

    // Announcements must decode to ListCamera and result datagrams to ReportReply, for each
    // family.
    EXPECT_TRUE(std::holds_alternative<ListCamera>(linuxListed));
    EXPECT_TRUE(std::holds_alternative<ReportReply>(linuxReported));
    EXPECT_TRUE(std::holds_alternative<ListCamera>(vxworksListed));
    EXPECT_TRUE(std::holds_alternative<ReportReply>(vxworksReported));
    // Both families accept the form.
    EXPECT_EQ(linuxRefusal, std::nullopt);
    EXPECT_EQ(vxworksRefusal, std::nullopt);
    // Each family gets its own request type: LinuxDatagram for Linux, VxWorksRequest for VxWorks.
    EXPECT_TRUE(std::holds_alternative<LinuxDatagram>(linuxRequest));
    EXPECT_TRUE(std::holds_alternative<VxWorksRequest>(vxworksRequest));
}

} // namespace
} // namespace netlark
