// Runs in the machine's own network namespace, outside any lab. The emulator
// is given no cameras, so even a faulty build that started would only listen
// for a moment and send nothing.

#include "camsim_process.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>

namespace netlark {
namespace {

using namespace std::chrono_literals;

TEST(CamsimMachineNetworkTest, RefusesBeforeOpeningAnySocket) {
    if (std::getenv("NETLARK_IN_LAB") != nullptr) {
        GTEST_SKIP() << "inside a lab, whose network is not the machine's own";
    }
    CamsimProcess camsim({"--duration", "0.01"});

    EXPECT_EQ(camsim.waitExit(), 2);
    EXPECT_EQ(camsim.nextLine(5s), std::nullopt) << "it bound its port";
    const std::string message = camsim.errorOutput();
    EXPECT_NE(message.find("would answer the real network of this machine"), std::string::npos)
        << message;
    EXPECT_NE(message.find("--real-network"), std::string::npos) << message;
}

} // namespace
} // namespace netlark
