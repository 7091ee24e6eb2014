/*
 * Builds one fuzzed announcement datagram from the input and advances the input past the bytes it
 * used. An odd control byte builds a Linux announcement, which is sealed with a key taken from the
 * clear bytes. An even one builds a VxWorks reply whose first two bytes are forced to '1'.
 */
#include "fuzz/checks/announcements.h"

#include "fuzz/checks/fixed_input.h"
#include "fuzz/checks/linux_reference.h"
#include "protocol/byte_fields.h"
#include "protocol/linux_datagram.h"
#include "protocol/vxworks_datagram.h"

#include <algorithm>

namespace netlark::fuzzing {

std::vector<std::uint8_t> nextAnnouncement(std::uint8_t control, Input& rest) {
    std::vector<std::uint8_t> datagram;
    if (control & 1) {
        // The bytes are the announcement in clear, sealed with the key they hold.
        const LinuxDatagram clear = fixedInput<LINUX_DATAGRAM_SIZE>(rest);
        const LinuxDatagram sealed =
            encodeLinuxAnnouncement(announcementAt(clear), fields::readU32(clear, 8));
        datagram.assign(sealed.begin(), sealed.end());
    } else {
        VxWorksReply reply = fixedInput<VXWORKS_REPLY_SIZE>(rest);
        reply[0] = '1';
        reply[1] = '1';
        datagram.assign(reply.begin(), reply.end());
    }
    // The input gives up as many bytes as the datagram is long, or all that remain if fewer are
    // left. `min` keeps the subspan within range.
    rest = rest.subspan(std::min(rest.size(), datagram.size()));
    return datagram;
}

} // namespace netlark::fuzzing
