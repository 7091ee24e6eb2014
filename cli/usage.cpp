/*
 * Holds the help text of the program and of each command. usageText picks one by exact command
 * name. The Windows build leaves the window line out of the program's synopsis.
 */
#include "cli/usage.h"

#include <string>

namespace netlark {

namespace {

// The window is built for Linux alone; on Windows the program is the command
// line.
#ifdef _WIN32
constexpr std::string_view PROGRAM_SYNOPSIS = "Usage: netlark COMMAND [OPTION]...\n";
#else
// Outside Windows, running with no command opens the window, so the synopsis has a line for that.
constexpr std::string_view PROGRAM_SYNOPSIS = "Usage: netlark                 open the window\n"
                                              "       netlark COMMAND [OPTION]...\n";
#endif

// The exit status paragraph matches ExitStatus and interruptedStatus: 130, 143 and 129 are 128
// plus SIGINT (2), SIGTERM (15) and SIGHUP (1).
constexpr std::string_view PROGRAM_USAGE_BODY = R"(       netlark --version | --help
Finds the IP cameras on the local network segment and gives them new addresses.

Commands:
  scan     list the cameras that answer
  set      give one camera new addresses
  apply    give the cameras of a CSV file new addresses, one at a time

`netlark COMMAND --help` tells more. The admin password comes from the
environment variable NETLARK_PASSWORD, else it is asked for when standard input
is a terminal; it is never taken as an argument.

Exit status: 0 done; 1 a camera refused, did not answer, was not found or was
not confirmed; 2 a bad option, address, file, check or missing credentials
(nothing was sent); 3 a network error (for example UDP port 1168 in use while
the Netlark window is open); 4 the output could not be written; 130, 143 or
129 stopped by SIGINT (Ctrl+C), SIGTERM or SIGHUP, after the report.
)";

// The help text for the scan command.
constexpr std::string_view SCAN_USAGE =
    R"(Usage: netlark scan [--timeout SECONDS] [--format table|csv|json]
       netlark scan --watch [--interval SECONDS] [--format table|json]
Sends both discovery requests out of every adapter, listens for SECONDS
(default 3) and prints each camera once, in serial number order.

With --watch, keeps scanning, a round every SECONDS, and prints one line per
camera event as it happens, until SIGINT or SIGTERM ends it (exit 0). The
events: new, changed (with the settings before), quiet (not heard in the
latest round), offline (not heard in three rounds in a row) and back.

  --timeout SECONDS   how long to listen (default 3)
  --format FORMAT     table (aligned columns, the default), csv or json
                      csv and json have the keys serial, mac, family, ip,
                      web_port, gateway, mask, dns, carried_address, carried_port
  --watch             keep scanning and print each camera's events; the table
                      form is the local time, the event, serial, MAC and IP;
                      the json form one object per line: {"time", "event",
                      "camera", and for a change "before"}
  --interval SECONDS  the time between rounds of --watch (default 15, at
                      least 2)
  -h, --help          show this text
)";

// The help text for the set command.
constexpr std::string_view SET_USAGE =
    R"(Usage: netlark set --mac MAC [--ip A] [--gateway A] [--mask A] [--dns A] --id ID
                   [--timeout SECONDS] [--format text|json] [--undo FILE]
Scans, finds the camera with this MAC address, checks its new addresses as the
window does, and sends them through the adapter it was heard on; an address
left out keeps the camera's current value. Then waits for its answer and
confirms the change with a scan. Nothing is sent when nothing would change.

  --mac MAC           the camera, e.g. 00:1A:2B:3C:4D:5E
  --ip, --gateway, --mask, --dns A
                      new addresses, dotted quads such as 192.168.0.20
  --id ID             the admin ID (the password: NETLARK_PASSWORD or a prompt)
  --timeout SECONDS   the longest wait of each step (default 5)
  --format FORMAT     text (a line for people, the default) or json
  --undo FILE         first write the camera's current settings to FILE, a CSV
                      file that `netlark apply` takes to give them back
  -h, --help          show this text
)";

// The help text for the apply command.
constexpr std::string_view APPLY_USAGE =
    R"(Usage: netlark apply FILE.csv [--id ID] [--dry-run] [--timeout SECONDS]
                     [--format text|json] [--undo FILE]
Gives the cameras of a CSV file new addresses, one at a time, then rescans to
confirm that each one announces them.

The file has a header row. mac is required; ip, gateway, mask and dns are
optional, and an empty cell keeps the camera's current value; id and password
columns override --id and the password for their row. Other columns are
ignored, so the output of `netlark scan --format csv`, edited, can be applied
as it is. The whole file is checked first, and every change as the window
checks it: nothing is sent if any is wrong. A camera whose addresses would
stay as they are is sent nothing. Each camera's line is printed as soon as its
result is known; Ctrl+C sends no further request and prints the report.

  --id ID             the admin ID of rows without an id cell
  --dry-run           check everything, print what each camera would get; send
                      nothing
  --timeout SECONDS   the longest wait of each step: finding the cameras, each
                      answer, the confirming scan (default 5)
  --format FORMAT     text (a line per camera, the default) or json
  --undo FILE         first write the current settings of the cameras about to
                      change to FILE, a CSV file that `netlark apply` takes to
                      give them back; never over an existing file
  -h, --help          show this text
)";

} // namespace

std::string_view usageText(std::string_view command) {
    // The comparisons are exact and case-sensitive. Any other name, including an empty one, gets
    // the program's usage.
    if (command == "scan") {
        return SCAN_USAGE;
    }
    if (command == "set") {
        return SET_USAGE;
    }
    if (command == "apply") {
        return APPLY_USAGE;
    }
    // Built once on first use and kept in a static, so the returned view stays valid for the life
    // of the program.
    static const std::string programUsage =
        std::string(PROGRAM_SYNOPSIS) + std::string(PROGRAM_USAGE_BODY);
    return programUsage;
}

} // namespace netlark
