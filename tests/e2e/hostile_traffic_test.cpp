#include "end_to_end_fixture.h"
#include "hostile_datagrams.h"
#include "protocol/linux_datagram.h"
#include "protocol/vxworks_datagram.h"
#include "tests/transport/udp_test_socket.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <sched.h>
#include <set>
#include <thread>

namespace netlark::testing {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t JUNK_COUNT = 2000;
/// The longest run of junk between two announcements; runs average half of it.
constexpr int LONGEST_RUN = 20;
constexpr unsigned SEED = 20240611;

/// Loopback queues each datagram on the sending CPU, so datagrams sent from
/// one CPU arrive in the order they were sent. Keeps the calling thread on
/// the CPU it runs on while it lives.
class PinnedToThisCpu {
public:
    PinnedToThisCpu() {
        const int cpu = ::sched_getcpu();
        if (cpu < 0 || ::sched_getaffinity(0, sizeof m_previous, &m_previous) != 0) {
            ADD_FAILURE() << "cannot tell which CPU this thread runs on";
            return;
        }
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        m_pinned = ::sched_setaffinity(0, sizeof one, &one) == 0;
        EXPECT_TRUE(m_pinned) << "cannot keep this thread on one CPU";
    }
    ~PinnedToThisCpu() {
        if (m_pinned) {
            ::sched_setaffinity(0, sizeof m_previous, &m_previous);
        }
    }
    PinnedToThisCpu(const PinnedToThisCpu&) = delete;
    PinnedToThisCpu& operator=(const PinnedToThisCpu&) = delete;

private:
    cpu_set_t m_previous{};
    bool m_pinned = false;
};

/// The announcement of camera `number`: Linux and VxWorks cameras take turns.
std::vector<std::uint8_t> announcement(int number, const std::string& serial) {
    const auto octet = static_cast<std::uint8_t>(number % 250 + 1);
    const MacAddress mac{0x02, 0xE2, 0xE0, 0x00, static_cast<std::uint8_t>(number >> 8), octet};
    const NetworkSettings settings{
        {10, 20, 0, octet}, {255, 255, 0, 0}, {10, 20, 0, 1}, {10, 20, 0, 2}};
    if (number % 2 == 0) {
        LinuxAnnouncement camera;
        camera.serial = FieldText<linux_layout::ANNOUNCE_SERIAL_WIDTH>::from(serial);
        camera.webPort = 80;
        camera.settings = settings;
        camera.carriedAddress = settings.ip;
        camera.carriedPort = 554;
        camera.mac = mac;
        const LinuxDatagram datagram =
            encodeLinuxAnnouncement(camera, 0x01010101u * static_cast<std::uint32_t>(number));
        return {datagram.begin(), datagram.end()};
    }
    VxWorksAnnouncement camera;
    camera.serial = FieldText<vxworks_layout::ANNOUNCE_SERIAL_WIDTH>::from(serial);
    camera.mac = mac;
    camera.settings = settings;
    camera.carriedAddress = settings.ip;
    const VxWorksReply datagram = encodeVxWorksAnnouncement(camera);
    return {datagram.begin(), datagram.end()};
}

std::string serialOf(int number) {
    char serial[16];
    std::snprintf(serial, sizeof serial, "E2E-%04d", number);
    return serial;
}

class HostileTrafficTest : public EndToEndTest {
protected:
    int rowCount() const { return window().model().rowCount(); }
};

// Junk of every kind, sent to the reply port in runs with an announcement
// after each run. Once the announcement is listed, the window has dealt with
// everything sent before it, so the socket never holds more than one run.
// With no pause before a message may repeat, each datagram's own reaction
// shows.
TEST_F(HostileTrafficTest, ListsEveryAnnouncementAndGivesEachOtherDatagramItsOwnReaction) {
    ASSERT_NO_FATAL_FAILURE(openWindow(Session::GUARD_PERIOD, 0ms));
    std::mt19937 random(SEED);
    std::vector<HostileDatagram> junk = nastyDatagrams();
    while (junk.size() < JUNK_COUNT) {
        junk.push_back(randomJunk(random));
    }
    std::shuffle(junk.begin(), junk.end(), random);

    UdpTestSocket far;
    std::vector<const HostileDatagram*> expectedMessages;
    std::set<std::string> announced;
    {
        const PinnedToThisCpu pinned;
        std::uniform_int_distribution<int> runLength(0, LONGEST_RUN);
        std::size_t sent = 0;
        for (int number = 0; sent < junk.size(); ++number) {
            const std::size_t runEnd =
                std::min(junk.size(), sent + static_cast<std::size_t>(runLength(random)));
            for (; sent < runEnd; ++sent) {
                far.sendTo(REPLY_PORT, junk[sent].bytes);
                if (junk[sent].message) {
                    expectedMessages.push_back(&junk[sent]);
                }
            }
            const std::string serial = serialOf(number);
            far.sendTo(REPLY_PORT, announcement(number, serial));
            announced.insert(serial);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return rowCount() >= static_cast<int>(announced.size()); }, 20000))
                << "camera " << serial << " was not listed";
        }
    }

    std::set<std::string> listedSerials;
    for (const ListedRow& row : listed()) {
        listedSerials.insert(row.front());
    }
    EXPECT_EQ(rowCount(), static_cast<int>(announced.size()));
    EXPECT_EQ(listedSerials, announced);

    const std::vector<std::string> shown = shownMessages();
    for (std::size_t i = 0; i < std::min(shown.size(), expectedMessages.size()); ++i) {
        ASSERT_EQ(shown[i], *expectedMessages[i]->message)
            << "message " << i << ", for the datagram " << expectedMessages[i]->what;
    }
    EXPECT_EQ(shown.size(), expectedMessages.size());
}

/// The window with real message boxes, read and closed as a user does.
class FloodTest : public HostileTrafficTest {
protected:
    static QMessageBox* openBox() {
        return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    }

    /// Reads each box that is open, or opens within `patience`, and closes it
    /// with Escape; returns their texts in the order they showed.
    static std::vector<std::string> dismissBoxes(std::chrono::milliseconds patience) {
        std::vector<std::string> texts;
        while (QTest::qWaitFor([] { return openBox() != nullptr; },
                               static_cast<int>(patience.count()))) {
            QMessageBox* box = openBox();
            texts.push_back(box->text().toStdString());
            QTest::keyClick(box, Qt::Key_Escape);
            if (!QTest::qWaitFor([&] { return openBox() != box; }, 5000)) {
                ADD_FAILURE() << "Escape did not close the box " << texts.back();
                break;
            }
        }
        return texts;
    }

    const ScopedMessageHook m_realBoxes{{}};
};

/// A Linux camera's success reply, which anyone can forge.
std::vector<std::uint8_t> linuxSuccess(std::uint32_t key) {
    const LinuxDatagram datagram = encodeLinuxResult(OP_SET_DONE, key);
    return {datagram.begin(), datagram.end()};
}

/// 40 bytes with an opcode neither family has.
std::vector<std::uint8_t> unknownOpcode() {
    std::vector<std::uint8_t> datagram(VXWORKS_REPLY_SIZE, 0);
    datagram[0] = '9';
    datagram[1] = '9';
    return datagram;
}

// 1,000 datagrams of junk and forged success replies arrive as fast as they
// can be sent, among the announcements of 100 cameras, each sent twice. The
// list goes on listing while a box is open, each text gets one box, no
// forged success wipes the list, and the user is out in a few key presses.
TEST_F(FloodTest, BoxesNeverPileUpAndForgedSuccessesWipeNothing) {
    ASSERT_NO_FATAL_FAILURE(openWindow());
    constexpr int CAMERAS = 100;
    const std::vector<std::vector<std::uint8_t>> junk{
        unknownOpcode(), std::vector<std::uint8_t>(12, 0), linuxSuccess(0x0F0F0F0F)};
    UdpTestSocket far;
    for (int i = 0; i < 1000; ++i) {
        far.sendTo(REPLY_PORT, junk[static_cast<std::size_t>(i) % junk.size()]);
        if (i % 10 == 9) {
            const int number = i / 10;
            far.sendTo(REPLY_PORT, announcement(number, serialOf(number)));
            far.sendTo(REPLY_PORT, announcement(number, serialOf(number)));
        }
    }

    ASSERT_TRUE(QTest::qWaitFor([] { return openBox() != nullptr; }, 20000));
    QMessageBox* first = openBox();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowCount() >= CAMERAS; }, 20000))
        << "the list waited for the box";
    EXPECT_EQ(openBox(), first) << "the first box is still open";
    EXPECT_EQ(rowCount(), CAMERAS) << "each camera listed once";

    EXPECT_EQ(dismissBoxes(500ms),
              (std::vector<std::string>{"Invalid OP", "recvfrom error = 12,0",
                                        "Successfully changed Internet Camera's IP address"}));
    EXPECT_EQ(rowCount(), CAMERAS) << "no forged success started a rescan";
}

// Junk that never stops, 50 datagrams a second of each kind, cannot keep the
// user from leaving: Escape closes what shows, then the window.
TEST_F(FloodTest, TheUserLeavesWithEscapeDuringASteadyFlood) {
    ASSERT_NO_FATAL_FAILURE(openWindow());
    std::atomic<bool> flooding{true};
    std::thread flood([&] {
        UdpTestSocket far;
        const std::vector<std::uint8_t> forged = linuxSuccess(1);
        while (flooding) {
            far.sendTo(REPLY_PORT, unknownOpcode());
            far.sendTo(REPLY_PORT, std::vector<std::uint8_t>(12, 0));
            far.sendTo(REPLY_PORT, forged);
            std::this_thread::sleep_for(20ms);
        }
    });
    ASSERT_TRUE(QTest::qWaitFor([] { return openBox() != nullptr; }, 20000));

    int presses = 0;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (dialog->isVisible() && std::chrono::steady_clock::now() < deadline) {
        QWidget* target = openBox() != nullptr ? openBox() : QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : dialog.get(), Qt::Key_Escape);
        ++presses;
        QTest::qWait(100); // a quick user
    }
    flooding = false;
    flood.join();

    EXPECT_FALSE(dialog->isVisible()) << "still open after " << presses << " presses of Escape";
    EXPECT_LE(presses, 4) << "one per text shown, then one for the window";
}

} // namespace
} // namespace netlark::testing
