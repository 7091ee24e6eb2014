/*
 * Holds the burst benchmark's settings with their defaults, the parser's declaration and the usage
 * text. A field keeps its default unless parseBurstOptions reads the matching option, and a list
 * option replaces the whole default list.
 */
#pragma once

#include "bench/burst/burst_case.h"
#include "bench/burst/burst_report.h"
#include "transport/program_receiver.h"

#include <string>
#include <variant>
#include <vector>

namespace netlark::bench {

/// A rate of "max": as fast as the emulator can send.
inline constexpr std::uint32_t MAX_RATE = 0;

// The initialisers below are the defaults the usage text describes, so a change to one belongs in
// the other as well.
struct BurstOptions {
    std::vector<std::uint32_t> counts{1'000, 10'000};
    // MAX_RATE stands in this list for "as fast as the emulator can send", next to the numeric
    // rates.
    std::vector<std::uint32_t> rates{67'000, MAX_RATE}; // datagrams per second
    std::vector<BufferLimit> buffers{BufferLimit::Asked, BufferLimit::Desktop};
    // By default every path in ALL_PATHS; when --paths is given, the parser puts BareLoop first
    // itself, so the user names only the others.
    std::vector<ReceivePath> paths{ALL_PATHS.begin(), ALL_PATHS.end()};
    int repeat = 5;
    std::uint32_t junk = 0; // junk datagrams sent alongside each burst
    // The program's own ring capacity unless --ring gives another, which must be at least 1.
    std::size_t ringCapacity = PROGRAM_RECEIVER_OPTIONS.ringCapacity;
};

/// Reads the command line (without the program name); a text is an error message.
std::variant<BurstOptions, std::string> parseBurstOptions(const std::vector<std::string>& args);

// Printed as the help text; its defaults mirror the BurstOptions initialisers above.
inline constexpr const char* BURST_USAGE =
    R"(Usage: netlark-bench-burst [OPTION]...
Sends bursts of announcements with netlark-camsim and receives each one with a
bare recvmmsg loop (twice), the Receiver with the CameraTable, and the Receiver
with the main window, one after the other; prints a Markdown table. Run it
inside tests/lab/netns-run.

  --counts N,...     burst sizes (default 1000,10000)
  --rates R,...      datagrams per second, or max (default 67000,max)
  --buffers B,...    asked (4 MiB, as the program asks) and/or desktop (held to
                     212,992 bytes) (default asked,desktop)
  --paths P,...      bare (the bare loop's second run), table and/or window; the
                     bare loop's first run always runs (default bare,table,window)
  --repeat N         repetitions of each case (default 5)
  --junk N           junk datagrams sent alongside each burst, as fast as
                     possible from its first datagram on: unknown opcodes,
                     12-byte datagrams and unrequested Linux successes, in
                     turn (default 0)
  --ring N           the Receiver's ring capacity (default: the program's)
  --smoke            one repetition of 1000-camera bursts, for CI
)";

} // namespace netlark::bench
