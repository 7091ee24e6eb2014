#include "tools/camsim/camera_server.h"

#include "tools/camsim/camera_socket.h"
#include "tools/camsim/json_line.h"
#include "tools/camsim/line_output.h"
#include "transport/ports.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <poll.h>

namespace netlark {

namespace {

using Clock = std::chrono::steady_clock;

/// Room for the largest UDP datagram, so every datagram is seen at its real length.
constexpr std::size_t RECEIVE_BUFFER_SIZE = 65536;

Clock::duration seconds(double value) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(value));
}

/// Milliseconds to wait for poll(): -1 without a deadline, else rounded up so
/// the loop does not wake just before it.
int pollTimeout(const std::optional<Clock::time_point>& deadline) {
    if (!deadline) {
        return -1;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
    return static_cast<int>(
        std::clamp<std::int64_t>(left.count(), 0, std::numeric_limits<int>::max()));
}

std::optional<Clock::time_point> earlier(std::optional<Clock::time_point> a,
                                         std::optional<Clock::time_point> b) {
    if (!a || !b) {
        return a ? a : b;
    }
    return std::min(*a, *b);
}

/// The requests, the answers owed and the control lines of one run.
class CameraServer {
public:
    CameraServer(CameraFleet& fleet, CameraSocket& socket) : m_fleet(fleet), m_socket(socket) {}

    /// Serves until a stop signal or `deadline`; returns the reason it stopped,
    /// or nullopt when poll() fails.
    std::optional<std::string_view> run(ControlInput& control, const StopSignal& stop,
                                        std::optional<Clock::time_point> deadline) {
        std::vector<std::uint8_t> buffer(RECEIVE_BUFFER_SIZE);
        while (!deadline || Clock::now() < *deadline) {
            std::array<pollfd, 3> waiting{
                {{stop.fd(), POLLIN, 0}, {m_socket.fd(), POLLIN, 0}, {control.fd(), POLLIN, 0}}};
            const int timeout = pollTimeout(earlier(deadline, nextDue()));
            if (::poll(waiting.data(), waiting.size(), timeout) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                std::fprintf(stderr, "netlark-camsim: poll: %s\n", std::strerror(errno));
                return std::nullopt;
            }
            if (waiting[0].revents != 0) {
                return "signal";
            }
            sendDue();
            if (waiting[1].revents != 0) {
                answerOne(buffer);
            }
            if (waiting[2].revents != 0) {
                for (const std::string& line : control.read()) {
                    if (const auto reply = m_fleet.control(line)) {
                        printLine(*reply);
                    }
                }
            }
        }
        return "duration";
    }

private:
    /// An answer waiting for its camera's delay to pass.
    struct Waiting {
        Reply reply;
        int interfaceIndex;
    };

    std::optional<Clock::time_point> nextDue() const {
        if (m_waiting.empty()) {
            return std::nullopt;
        }
        return m_waiting.begin()->first;
    }

    void answerOne(std::span<std::uint8_t> buffer) {
        const auto received = m_socket.receive(buffer);
        if (!received) {
            return;
        }
        const RequestOutcome outcome = m_fleet.handle(buffer.first(received->length));
        // The line goes out first: whoever gets an answer finds its request logged.
        printLine(outcome.logLine);
        const Clock::time_point now = Clock::now();
        for (const Reply& reply : outcome.replies) {
            if (reply.delaySeconds > 0) {
                // Among answers due at once, the multimap keeps the order they were owed in.
                m_waiting.emplace(now + seconds(reply.delaySeconds),
                                  Waiting{reply, received->interfaceIndex});
            } else {
                send(reply, received->interfaceIndex);
            }
        }
    }

    /// Sends the answers whose time has come; a change answer's line tells what became of it.
    void sendDue() {
        const Clock::time_point now = Clock::now();
        while (!m_waiting.empty() && m_waiting.begin()->first <= now) {
            const Waiting due = m_waiting.begin()->second;
            m_waiting.erase(m_waiting.begin());
            const bool silenced = m_fleet.cameras()[due.reply.camera].silenced;
            const AnswerFate fate =
                silenced ? AnswerFate::Silenced : send(due.reply, due.interfaceIndex);
            if (due.reply.kind != ReplyKind::Announcement) {
                printLine(m_fleet.delayedAnswerLine(due.reply, fate));
            }
        }
    }

    AnswerFate send(const Reply& reply, int interfaceIndex) {
        const Answer answer = m_fleet.encode(reply);
        return m_socket.send(answerBytes(answer), m_fleet.cameras()[reply.camera].settings.ip,
                             interfaceIndex);
    }

    CameraFleet& m_fleet;
    CameraSocket& m_socket;
    std::multimap<Clock::time_point, Waiting> m_waiting;
};

} // namespace

int serveCameras(CameraFleet& fleet, ControlInput& control, const StopSignal& stop,
                 std::optional<double> durationSeconds) {
    CameraSocket socket;
    if (!socket.open()) {
        return 1;
    }
    std::optional<Clock::time_point> deadline;
    if (durationSeconds) {
        deadline = Clock::now() + seconds(*durationSeconds);
    }
    printLine(JsonLine()
                  .addText("event", "ready")
                  .addInteger("port", DISCOVERY_PORT)
                  .addInteger("cameras", static_cast<std::int64_t>(fleet.cameras().size()))
                  .text());
    const auto reason = CameraServer(fleet, socket).run(control, stop, deadline);
    if (!reason) {
        return 1;
    }
    printLine(JsonLine().addText("event", "stopped").addText("reason", *reason).text());
    return 0;
}

} // namespace netlark
