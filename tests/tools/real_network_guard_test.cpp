#include "tools/camsim/real_network_guard.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace netlark {
namespace {

namespace fs = std::filesystem;

// Plain files stand in for namespace files: the guard tells namespaces apart
// by device and inode, which files have too.
class RealNetworkGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "netlark-netns-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_directory = pattern;
        std::ofstream(m_directory / "machine").put('m');
        std::ofstream(m_directory / "private").put('p');
        // Another name for the same file, as /proc/self/ns/net and
        // /proc/1/ns/net are two names for one namespace.
        fs::create_hard_link(m_directory / "machine", m_directory / "machine-too");
    }
    void TearDown() override { fs::remove_all(m_directory); }

    std::string path(const char* name) const { return (m_directory / name).string(); }

    fs::path m_directory;
};

TEST_F(RealNetworkGuardTest, RefusesTheMachinesNamespaceAndWhereItCannotTell) {
    const struct {
        const char* name;
        const char* own;
        const char* machine;
        std::optional<std::string_view> refusal; // none: it may start
        const char* unreadable = nullptr;        // the file the refusal must name
    } cases[] = {
        {"same namespace", "machine-too", "machine",
         "refusing to start in the machine's own network namespace: the emulated cameras would "
         "answer the real network of this machine."},
        {"private namespace", "private", "machine", std::nullopt},
        // A file, unlike a namespace made by tests/lab/netns-run, belongs to
        // no user namespace, so nothing shows that it is private.
        {"machine's unreadable", "private", "missing",
         "refusing to start: cannot tell whether this is the machine's own network namespace (",
         "missing"},
        {"own unreadable", "missing", "machine", "cannot tell whether", "missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refusal = realNetworkRefusal(path(c.own), path(c.machine));
        if (!c.refusal) {
            EXPECT_EQ(refusal, std::nullopt);
            continue;
        }
        ASSERT_TRUE(refusal);
        EXPECT_NE(refusal->find(*c.refusal), std::string::npos) << *refusal;
        EXPECT_NE(refusal->find("--real-network"), std::string::npos) << *refusal;
        if (c.unreadable != nullptr) {
            EXPECT_NE(refusal->find(path(c.unreadable) + ": No such file or directory"),
                      std::string::npos)
                << *refusal;
        }
    }
}

} // namespace
} // namespace netlark
