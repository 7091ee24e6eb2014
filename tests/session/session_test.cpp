#include "cameras/messages.h"
#include "protocol/linux_datagram.h"
#include "protocol/vxworks_datagram.h"
#include "session/session.h"
#include "tests/cameras/sample_cameras.h"

#include <gtest/gtest.h>

namespace netlark {
namespace {

using namespace std::chrono_literals;
using Clock = Session::Clock;

template <typename Bytes> ReceiveEvent datagram(const Bytes& bytes, unsigned arrivalInterface = 0) {
    ReceiveEvent event;
    event.kind = ReceiveEvent::Kind::Datagram;
    event.result = static_cast<int>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), event.buffer.begin());
    event.arrivalAdapter = arrivalInterface;
    return event;
}

ReceiveEvent linuxSuccess() {
    return datagram(encodeLinuxResult(OP_SET_DONE, 0x1234));
}

/// The texts of the boxes opened and closed one after another at `now`,
/// and how many of them asked for a rescan.
struct Shown {
    std::vector<std::string> texts;
    int rescans = 0;
};
Shown showAll(Session& session, Clock::time_point now) {
    Shown shown;
    while (const auto report = session.nextReport()) {
        shown.texts.push_back(report->text);
        shown.rescans += session.reportDismissed(now) ? 1 : 0;
    }
    return shown;
}

TEST(Session, ACameraIsHandedBackWithTheAdapterItWasHeardOn) {
    Session session;
    const auto camera =
        session.received(datagram(encodeLinuxAnnouncement(samples::linuxAnnouncement(), 7), 4), {});
    ASSERT_TRUE(camera.has_value());
    EXPECT_EQ(camera->row, rowFromAnnouncement(samples::linuxAnnouncement()));
    EXPECT_EQ(camera->arrivalInterface, 4u);
    EXPECT_EQ(session.nextReport(), std::nullopt);
}

TEST(Session, ReceiveErrorsAreStrayTraffic) {
    Session session;
    ReceiveEvent shortDatagram;
    shortDatagram.kind = ReceiveEvent::Kind::ReceiveError;
    shortDatagram.result = 12;
    session.received(shortDatagram, {});
    session.received(shortDatagram, {});
    EXPECT_EQ(showAll(session, {}).texts, std::vector<std::string>{"recvfrom error = 12,0"});
}

// A forged success wipes nothing: only one owed to a change of this scan
// rescans, once per change.
TEST(Session, OnlyASuccessOwedToAChangeOfThisScanRescans) {
    Session session(0s);
    session.received(linuxSuccess(), {});
    EXPECT_EQ(showAll(session, {}).rescans, 0);

    session.changeSent(true);
    session.received(linuxSuccess(), {});
    session.received(linuxSuccess(), {});
    EXPECT_EQ(showAll(session, {}).rescans, 1);

    session.changeSent(true);
    session.scanStarting();
    session.received(linuxSuccess(), {});
    EXPECT_EQ(showAll(session, {}).rescans, 0) << "the change was sent before this scan";

    session.changeSent(false); // a VxWorks camera's success never rescans
    session.received(datagram(encodeVxWorksResult(OP_SET_DONE)), {});
    EXPECT_EQ(showAll(session, {}).rescans, 0);
}

// The answer to the user's change gets its box even right after a forged
// one of the same text was dismissed.
TEST(Session, AnOwedAnswerIsNeverHeldBack) {
    Session session;
    const Clock::time_point now{};
    session.received(linuxSuccess(), now);
    EXPECT_EQ(showAll(session, now).texts.size(), 1u);
    session.received(linuxSuccess(), now + 1s);
    EXPECT_EQ(showAll(session, now + 1s).texts.size(), 0u) << "a repeat within 5 s";
    session.changeSent(true);
    session.received(linuxSuccess(), now + 2s);
    const Shown answer = showAll(session, now + 2s);
    EXPECT_EQ(answer.texts, std::vector<std::string>{std::string(messages::CHANGE_SUCCEEDED)});
    EXPECT_EQ(answer.rescans, 1);
}

} // namespace
} // namespace netlark
