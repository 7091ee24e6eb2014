/*
 * Holds the text printed for --help: one raw string literal covering the options, camera fields
 * and their defaults, generated camera numbering, source addresses, control commands, log lines
 * and exit statuses. Several of its limits match constants and checks in the parsers. These
 * include at most 100000 cameras (MAX_CAMERAS), bursts of 1 to 1000000 (MAX_BURST), --rate needing
 * --burst, and --real-network belonging to neither mode.
 */
#include "tools/camsim/camsim_usage.h"

namespace netlark {

// Returns a view of a string literal, which lives for the whole program, so callers may keep the
// view without copying. Nothing is computed from the parsing constants. The defaults stated here,
// admin for --id and --password and 0 for both delays, are the Parser's initial values. Any change
// to an option's name, range or default has to be mirrored in this text by hand.
std::string_view camsimUsage() {
    return R"(Usage: netlark-camsim [OPTION]...
Emulates Linux- and VxWorks-family IP cameras for Netlark's tests, benchmarks and
demos. Listens on UDP 0.0.0.0:7890, answers discovery and change requests with
broadcasts to 255.255.255.255:1168, each from its camera's own IP address, and
prints every request it receives as one JSON line on stdout. Run it inside a
private network namespace (tests/lab/netns-run), never on a real network: it
refuses to start in the machine's own network namespace (process 1's), or where
it cannot tell, unless given --real-network.

Cameras (serving mode; without any, requests are only logged):
  --camera FIELDS     add one camera. FIELDS is a comma-separated list of key=value;
                      a backslash takes the next character literally (\, \\):
                        family=linux|vxworks  required
                        serial=TEXT           at most 14 characters (linux), 12 (vxworks)
                        mac=XX:XX:XX:XX:XX:XX unique among all cameras
                        ip=, mask=, gateway=, dns=, carried=   IPv4 addresses
                        web-port=, carried-port=   0-65535, linux only
                        id=, password=        at most 10 characters
                        keep-address=yes|no   yes: answer changes with success but
                                              apply none, announcing the old
                                              addresses and port (default no)
                        announce-delay=S      answer a discovery S seconds late
                        answer-delay=S        answer a change request S seconds
                                              late; the change takes effect
                                              when the request arrives
                      omitted fields take generated values (below); carried
                      defaults to ip, web-port to 80, carried-port to 554
  --linux N           add N generated Linux cameras
  --vxworks N         add N generated VxWorks cameras
  --id TEXT           admin ID of cameras that do not name one (default admin)
  --password TEXT     admin password of cameras that do not name one (default admin)
  --announce-delay S  announce-delay of cameras that give none (default 0)
  --answer-delay S    answer-delay of cameras that give none (default 0)
                      Delays are seconds from 0 to 3600, fractions allowed
                      (0.25); a late answer holds up no other camera's.
  --duration SECONDS  stop after SECONDS (default: until SIGINT or SIGTERM)

Burst mode (sends announcements, prints one JSON line, exits):
  --burst N           broadcast N announcements of distinct generated cameras
                      (1 to 1000000) to 255.255.255.255:1168, from this host's
                      address
  --rate R|max        datagrams per second, paced by absolute deadlines (default max)
  --family F          linux, vxworks or mixed (alternating); default linux
                      The line: {"event":"burst","family":..,"requested":N,"sent":N,
                      "elapsed_s":S,"rate":(sent - 1) / S,"target_rate":R|"max",
                      "retries":full-buffer waits[,"stopped_by":"signal"]}

  --real-network      start even in the machine's own network namespace, or
                      where that cannot be told: the cameras then answer the
                      real network and log every ID and password sent to them
  -h, --help          show this text and exit

Cameras are numbered by their place on the command line (--linux N and
--vxworks N add N places), at most 100000. Camera k gets serial CAM<k, 6 digits>,
MAC 02:4E:4C plus k in three bytes, IP 192.168.0.20 + (k - 1), mask 255.255.255.0,
gateway and DNS 192.168.0.1. Options take their value as the next argument or
after '='. Example:
  netlark-camsim --linux 2 --camera family=vxworks,serial=VX1,password=secret

Source addresses: a camera's announcements and change answers leave from its
current IP address (after it takes a change, the new one), out of the adapter
the request arrived on. Any address works where the emulator may set
IP_TRANSPARENT, as root in its network namespace (every lab of tests/lab);
elsewhere only this host's own addresses do. An address that cannot be a
source (0.0.0.0, say) is named once on stderr, and its camera's datagrams leave
from this host's address instead. A host that receives from a camera address
it has no route to needs reverse-path filtering off (rp_filter 0), as the
segment labs set it.

Control (standard input, one command a line, while serving):
  silence MAC         the camera hears and answers nothing, as if unplugged;
                      answers it still owes are dropped
  wake MAC            it hears and answers again
  set MAC ip=A mask=A gateway=A dns=A
                      change its settings as if done at the camera: any of the
                      four; the others, and the carried address, stay
Each command prints {"event":"control","command":..,"camera":SERIAL,"mac":MAC}
(set adds the camera's "ip","mask","gateway","dns"), a bad one
{"event":"control","error":TEXT,"line":TEXT}. Blank lines are passed over; the
end of input changes nothing.

Log lines: {"event":"ready",...} once bound, one line per received datagram
({"family":..,"op":"discover"|"set_network"|"unexpected"|"dropped"|
"checksum_failure",..} or {"op":"ignored","length":N}), {"event":"stopped",..}.
A discovery line counts the cameras that answer ("answers"). A set_network
line names the requested "target_mac" and settings and the "result": "done",
"auth_fail", "silenced" (neither applied nor answered) or "unknown_camera"
(not answered). The line of a known camera names it ("camera": its serial),
and adds "answer_delay_s" when its answer leaves late. When that answer falls
due: {"event":"answer","family":..,"camera":SERIAL,"mac":MAC,"result":..,
"source":IP|"host"} or, unsent, "dropped":"silenced"|"send_failed". Texts are
written in UTF-8, each byte read as the Latin-1 character of its code.

Exit status: 0 when stopped by SIGINT, SIGTERM or --duration, or after a burst;
1 when the socket fails; 2 on a bad command line or when refusing the machine's
own network.
)";
}

} // namespace netlark
