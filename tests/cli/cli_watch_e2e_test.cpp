// `scan --watch` as an installer runs it beside the cameras: one plugged in,
// one readdressed, one unplugged and plugged back, each told as it happens.

#include "child_process.h"
#include "command_line_fixture.h"
#include "fuzz/checks/json_reader.h"

#include <csignal>
#include <gmock/gmock.h>

namespace netlark::testing {
namespace {

using namespace std::chrono_literals;
using fuzzing::JsonObject;
using fuzzing::JsonValue;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// The two MACs match the mac fields in twoCameras(); control lines address cameras by them, and
// each event's camera mac is compared with them.
constexpr const char* MAC_A = "00:1C:00:00:00:31";
constexpr const char* MAC_B = "00:1C:00:00:00:32";

std::vector<std::string> twoCameras() {
    std::vector<std::string> args = camera("family=linux,serial=A,mac=00:1C:00:00:00:31,"
                                           "ip=10.9.0.21,mask=255.255.255.0,gateway=10.9.0.1");
    const std::vector<std::string> b = camera("family=vxworks,serial=B,mac=00:1C:00:00:00:32,"
                                              "ip=10.9.0.22,mask=255.255.255.0,gateway=10.9.0.1");
    args.insert(args.end(), b.begin(), b.end());
    return args;
}

// A missing key or a non-string value gives "(no key)", for example "(no ip)", so a failing
// EXPECT_EQ prints what was absent instead of the test crashing on a bad variant access.
std::string text(const JsonObject& object, const std::string& key) {
    const auto found = object.find(key);
    if (found == object.end() || !std::holds_alternative<std::string>(found->second.value)) {
        return "(no " + key + ")";
    }
    return std::get<std::string>(found->second.value);
}

// Gives the nested object at `key`, or nullptr when the key is absent or holds anything other than
// an object.
const JsonObject* object(const JsonObject& parent, const std::string& key) {
    const auto found = parent.find(key);
    if (found == parent.end()) {
        return nullptr;
    }
    const auto* inner = std::get_if<std::shared_ptr<JsonObject>>(&found->second.value);
    return inner != nullptr ? inner->get() : nullptr;
}

/// One event the watch printed: its line read strictly as JSON.
struct WatchEvent {
    std::string line;
    JsonObject fields;

    std::string event() const { return text(fields, "event"); }
    // Gives "(no camera)" when the event has no camera object, so comparisons fail with a readable
    // value.
    std::string camera(const std::string& key) const {
        const JsonObject* camera = object(fields, "camera");
        return camera != nullptr ? text(*camera, key) : "(no camera)";
    }
};

class WatchTest : public CommandLineTest {
protected:
    /// The watch's next line, which must be one JSON object.
    WatchEvent nextEvent(ChildProcess& watch) {
        const auto line = watch.nextLine(15s);
        if (!line) {
            ADD_FAILURE() << "no event came; stderr: " << watch.errorOutput();
            return {};
        }
        const std::optional<JsonValue> value = fuzzing::readJson(*line);
        const auto* fields =
            value ? std::get_if<std::shared_ptr<JsonObject>>(&value->value) : nullptr;
        if (fields == nullptr) {
            ADD_FAILURE() << "not a JSON object: " << *line;
            return {*line, {}};
        }
        return {*line, **fields};
    }

    // Sends one line to the emulator's control channel. The answer must arrive and must not
    // mention "error". An ASSERT here returns only from this helper, so the test goes on after a
    // failure.
    void control(const std::string& line) {
        const auto answer = cameras->control(line);
        ASSERT_TRUE(answer.has_value()) << line;
        ASSERT_THAT(*answer, ::testing::Not(HasSubstr("error"))) << *answer;
    }
};

TEST_F(WatchTest, JsonLinesFollowEachCamerasNews) {
    startCameras(twoCameras());
    // B is silenced before the watch starts, so the first event can only be camera A's "new".
    control(std::string("silence ") + MAC_B);
    const auto watch = startNetlark({"scan", "--watch", "--interval", "2", "--format", "json"});

    const WatchEvent first = nextEvent(*watch);
    EXPECT_EQ(first.event(), "new") << first.line;
    EXPECT_EQ(first.camera("mac"), MAC_A);
    EXPECT_EQ(first.camera("ip"), "10.9.0.21");
    // The time is UTC, to the second, with a trailing Z.
    EXPECT_THAT(text(first.fields, "time"),
                MatchesRegex(R"([0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z)"));
    // A "new" event has no before object, so object() must give nullptr.
    EXPECT_EQ(object(first.fields, "before"), nullptr) << "only a change has a before";

    control(std::string("wake ") + MAC_B);
    const WatchEvent plugged = nextEvent(*watch);
    EXPECT_EQ(plugged.event(), "new") << plugged.line;
    EXPECT_EQ(plugged.camera("family"), "VxWorks");
    EXPECT_EQ(plugged.camera("mac"), MAC_B);

    // Readdressing A must give "changed", with before holding the old ip and the unchanged serial.
    control(std::string("set ") + MAC_A + " ip=10.9.0.61");
    const WatchEvent moved = nextEvent(*watch);
    EXPECT_EQ(moved.event(), "changed") << moved.line;
    EXPECT_EQ(moved.camera("ip"), "10.9.0.61");
    const JsonObject* before = object(moved.fields, "before");
    ASSERT_NE(before, nullptr) << moved.line;
    EXPECT_EQ(text(*before, "ip"), "10.9.0.21");
    EXPECT_EQ(text(*before, "serial"), "A");

    control(std::string("silence ") + MAC_B);
    // Silencing B gives two events in this order: first quiet, then offline.
    for (const char* expected : {"quiet", "offline"}) {
        const WatchEvent gone = nextEvent(*watch);
        EXPECT_EQ(gone.event(), expected) << gone.line;
        EXPECT_EQ(gone.camera("mac"), MAC_B);
    }
    control(std::string("wake ") + MAC_B);
    const WatchEvent back = nextEvent(*watch);
    EXPECT_EQ(back.event(), "back") << back.line;
    EXPECT_EQ(back.camera("mac"), MAC_B);

    // Either SIGTERM or SIGINT ends a watch with status 0 and nothing on stderr.
    ASSERT_TRUE(signalNetlark(*watch, SIGTERM));
    EXPECT_EQ(watch->waitExit(), 0) << "a signal is how a watch ends";
    EXPECT_EQ(watch->errorOutput(), "");
}

TEST_F(WatchTest, TheTableFormTellsTheTimeEventAndCamera) {
    startCameras(twoCameras());
    const auto watch = startNetlark({"scan", "--watch", "--interval", "2"});
    std::vector<std::string> lines;
    // At most two lines are read. A line that never comes leaves the vector short, so the matcher
    // below fails.
    for (int i = 0; i < 2; ++i) {
        if (const auto line = watch->nextLine(15s)) {
            lines.push_back(*line);
        }
    }
    // Both cameras are announced in the same scan, so their order is not fixed. Columns are
    // separated by two spaces, and the event name is padded to a fixed width.
    EXPECT_THAT(
        lines,
        ::testing::UnorderedElementsAre(
            MatchesRegex(R"([0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}  new      A  )"
                         R"(00:1C:00:00:00:31  10\.9\.0\.21)"),
            MatchesRegex(R"(.*  new      B  00:1C:00:00:00:32  10\.9\.0\.22)")));
    ASSERT_TRUE(signalNetlark(*watch, SIGINT));
    EXPECT_EQ(watch->waitExit(), 0);
}

} // namespace
} // namespace netlark::testing
