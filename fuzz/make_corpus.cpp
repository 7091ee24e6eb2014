// Writes the seed corpus of the fuzz targets: a few valid datagrams and texts
// of every kind, and one of each way a datagram is turned away.
// Usage: make_corpus <corpus folder>   (the folder that holds one folder per target)
#include "protocol/byte_fields.h"
#include "protocol/linux_datagram.h"
#include "protocol/vxworks_datagram.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace netlark;
namespace fs = std::filesystem;

// Writes each corpus file under root/target/name, creating the target folder on first use.
class CorpusWriter {
public:
    explicit CorpusWriter(fs::path root) : m_root(std::move(root)) {}

    void add(std::string_view target, std::string_view name, std::span<const std::uint8_t> bytes) {
        const fs::path folder = m_root / target;
        // create_directories does nothing when the folder already exists, so many files can go to
        // one target.
        fs::create_directories(folder);
        // Binary mode keeps bytes such as CR and LF unchanged; a file of the same name is
        // truncated and rewritten.
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

private:
    fs::path m_root;
};

// A Linux announcement with fixed addresses, MAC and carried port 554; only the serial and web
// port vary between seeds.
LinuxAnnouncement linuxCamera(std::string_view serial, std::uint16_t webPort) {
    LinuxAnnouncement a;
    a.serial = decltype(a.serial)::from(serial);
    a.webPort = webPort;
    a.settings = {{192, 168, 0, 20}, {255, 255, 255, 0}, {192, 168, 0, 1}, {192, 168, 0, 1}};
    a.carriedAddress = {192, 168, 0, 20};
    a.carriedPort = 554;
    a.mac = {0x00, 0x0F, 0xA0, 0xB1, 0xC2, 0xFF};
    return a;
}

// A VxWorks announcement with fixed MAC and addresses; only the serial varies.
VxWorksAnnouncement vxworksCamera(std::string_view serial) {
    VxWorksAnnouncement a;
    a.serial = decltype(a.serial)::from(serial);
    a.mac = {0x00, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F};
    a.settings = {{10, 0, 0, 5}, {255, 0, 0, 0}, {10, 0, 0, 1}, {8, 8, 8, 8}};
    a.carriedAddress = {10, 0, 0, 5};
    return a;
}

/// Unscrambles, sets another payload_length and checksum, scrambles again.
LinuxDatagram withPayloadLength(LinuxDatagram d, std::uint32_t length) {
    // The key is read from the datagram as given, and the same scramble call is applied before and
    // after the edit, first undoing and then redoing the scrambling with that key.
    const std::uint32_t key = fields::readU32(d, linux_layout::KEY);
    scramble(d, key);
    fields::writeU32(d, linux_layout::PAYLOAD_LENGTH, length);
    std::uint32_t sum = 0;
    // The checksum is the plain sum of the first length payload bytes, stopping at the datagram's
    // end, so a length past the end sums only the bytes that exist; for length 45 it sums bytes
    // PAYLOAD to PAYLOAD + 44.
    for (std::size_t i = 0; i < length && linux_layout::PAYLOAD + i < d.size(); ++i) {
        sum += d[linux_layout::PAYLOAD + i];
    }
    fields::writeU32(d, linux_layout::CHECKSUM, sum);
    scramble(d, key);
    return d;
}

ChangeRequestFields change(std::string_view id, std::string_view password) {
    ChangeRequestFields f;
    f.adminId = id;
    f.adminPassword = password;
    f.targetMac = {0x00, 0x0F, 0xA0, 0xB1, 0xC2, 0xFF};
    f.settings = {{10, 1, 2, 3}, {255, 255, 0, 0}, {10, 1, 0, 254}, {1, 1, 1, 1}};
    f.carriedAddress = {192, 168, 0, 20};
    f.carriedPort = 554;
    return f;
}

constexpr MacAddress HOST_MAC{0x02, 0x00, 0x00, 0x00, 0x00, 0x01};

void writeLinuxReplies(CorpusWriter& out, std::string_view target, std::string_view prefix = "") {
    // The prefix lets the same set go into the receive-path target beside the VxWorks set, whose
    // names would otherwise clash.
    out.add(target, std::string(prefix) + "announcement_port80_key0",
            encodeLinuxAnnouncement(linuxCamera("LX0001", 80), 0));
    out.add(target, std::string(prefix) + "announcement_port81",
            encodeLinuxAnnouncement(linuxCamera("LX0002", 81), 0x9E3779B9));
    // A 14-character serial, the widest the receive-path check allows for Linux, with an all-ones
    // key.
    out.add(target, std::string(prefix) + "announcement_serial14",
            encodeLinuxAnnouncement(linuxCamera("LX345678901234", 8080), 0xFFFFFFFF));
    // The payload-length and corruption seeds below all start from this one key-77 announcement,
    // so each differs from it in one respect.
    const LinuxDatagram announcement = encodeLinuxAnnouncement(linuxCamera("LX0003", 80), 77);
    out.add(target, std::string(prefix) + "announcement_payload45",
            withPayloadLength(announcement, 45));
    out.add(target, std::string(prefix) + "announcement_payload100",
            withPayloadLength(announcement, 100));
    out.add(target, std::string(prefix) + "payload_length_101",
            withPayloadLength(announcement, 101));
    LinuxDatagram badChecksum = announcement;
    // Flips one bit of byte 30 of the scrambled datagram, giving the checksum_failure seed.
    badChecksum[30] ^= 1;
    out.add(target, std::string(prefix) + "checksum_failure", badChecksum);
    LinuxDatagram badMarker = announcement;
    badMarker[0] = 1;
    out.add(target, std::string(prefix) + "marker_not_zero", badMarker);
    out.add(target, std::string(prefix) + "result_set_done", encodeLinuxResult(OP_SET_DONE, 1234));
    out.add(target, std::string(prefix) + "result_auth_fail", encodeLinuxResult(OP_AUTH_FAIL, 0));
    // An opcode other than OP_SET_DONE and OP_AUTH_FAIL, for the unknown-opcode path.
    out.add(target, std::string(prefix) + "result_unknown_opcode", encodeLinuxResult(0xBEEF, 42));
}

void writeVxWorksReplies(CorpusWriter& out, std::string_view target, std::string_view prefix = "") {
    out.add(target, std::string(prefix) + "announcement",
            encodeVxWorksAnnouncement(vxworksCamera("VX0001")));
    // A 12-character serial, the widest the receive-path check allows for VxWorks.
    out.add(target, std::string(prefix) + "announcement_serial12",
            encodeVxWorksAnnouncement(vxworksCamera("VX3456789012")));
    VxWorksReply zeroSemicolon = encodeVxWorksAnnouncement(vxworksCamera("VX0002"));
    zeroSemicolon[1] = ';'; // "0;" reads as 11
    // Only the first two bytes are replaced; the rest is the encoded announcement of VX0002.
    zeroSemicolon[0] = '0';
    out.add(target, std::string(prefix) + "announcement_zero_semicolon", zeroSemicolon);
    out.add(target, std::string(prefix) + "result_set_done", encodeVxWorksResult(OP_SET_DONE));
    out.add(target, std::string(prefix) + "result_auth_fail", encodeVxWorksResult(OP_AUTH_FAIL));
    out.add(target, std::string(prefix) + "result_unknown_opcode", encodeVxWorksResult(99));
}

void writeRequests(CorpusWriter& out) {
    out.add("fuzz_linux_request", "discovery", buildLinuxDiscovery(HOST_MAC));
    // full_texts uses a ten-character id and password, short_texts shorter ones, so both lengths
    // of text are seeded.
    out.add("fuzz_linux_request", "change_full_texts",
            buildLinuxChange(change("0123456789", "abcdefghij"), HOST_MAC));
    out.add("fuzz_linux_request", "change_short_texts",
            buildLinuxChange(change("admin", "pw"), HOST_MAC, 0));
    // A Linux announcement is also seeded into the Linux request target.
    out.add("fuzz_linux_request", "announcement",
            encodeLinuxAnnouncement(linuxCamera("LX0001", 80), 5));
    out.add("fuzz_vxworks_request", "discovery", buildVxWorksDiscovery());
    out.add("fuzz_vxworks_request", "change_full_texts",
            buildVxWorksChange(change("0123456789", "abcdefghij")));
    out.add("fuzz_vxworks_request", "change_short_texts",
            buildVxWorksChange(change("admin", "pw")));
}

void writeReceivePath(CorpusWriter& out) {
    constexpr std::string_view target = "fuzz_receive_path";
    // The prefixes keep the Linux and VxWorks seeds apart, since both sets use names such as
    // result_set_done.
    writeLinuxReplies(out, target, "linux_");
    writeVxWorksReplies(out, target, "vxworks_");
    // Lengths matching neither family, two of them on either side of the 40-byte VxWorks reply,
    // each filled with 0x31; the receive path must ignore them.
    for (std::size_t length : {0, 12, 39, 41, 50, 60, 123, 125, 2000}) {
        const std::vector<std::uint8_t> bytes(length, 0x31);
        out.add(target, "length_" + std::to_string(length) + "_bytes", bytes);
    }
}

/// A camera table input: per announcement a control byte (1 Linux, 0
/// VxWorks, 0xFF a rescan) and its bytes, Linux ones in clear (key 0).
class AnnouncementSequence {
public:
    AnnouncementSequence& linuxCamera(std::string_view serial) {
        // ::linuxCamera names the free function, which this member of the same name would
        // otherwise hide; Linux announcements here use key 0 and web port 80.
        const LinuxDatagram clear = encodeLinuxAnnouncement(::linuxCamera(serial, 80), 0);
        m_bytes.push_back(1);
        m_bytes.insert(m_bytes.end(), clear.begin(), clear.end());
        return *this;
    }
    AnnouncementSequence& vxworksCamera(std::string_view serial) {
        const VxWorksReply reply = encodeVxWorksAnnouncement(::vxworksCamera(serial));
        m_bytes.push_back(0);
        m_bytes.insert(m_bytes.end(), reply.begin(), reply.end());
        return *this;
    }
    AnnouncementSequence& rescan() {
        // A rescan is a control byte alone, with no datagram bytes after it.
        m_bytes.push_back(0xFF);
        return *this;
    }
    std::span<const std::uint8_t> bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

void writeCameraTable(CorpusWriter& out) {
    constexpr std::string_view target = "fuzz_camera_table";
    // Serials inserted out of alphabetical order, one per family.
    out.add(target, "serials_b_then_a",
            AnnouncementSequence().linuxCamera("B").vxworksCamera("A").bytes());
    // Three serials equal but for letter case, across both families.
    out.add(target, "equal_serials_in_other_case",
            AnnouncementSequence()
                .vxworksCamera("cam1")
                .linuxCamera("CAM1")
                .linuxCamera("Cam1")
                .bytes());
    out.add(target, "rescan_between",
            AnnouncementSequence().linuxCamera("LX1").rescan().vxworksCamera("VX1").bytes());
    AnnouncementSequence many;
    // Sixteen letters from Z down to K, each tripled into a serial; even character codes give
    // Linux cameras, odd ones VxWorks, so Z gives ZZZ as Linux and Y gives YYY as VxWorks.
    for (char c = 'Z'; c >= 'K'; --c) {
        const std::string serial(3, c);
        if (c % 2 == 0) {
            many.linuxCamera(serial);
        } else {
            many.vxworksCamera(serial);
        }
    }
    out.add(target, "sixteen_in_reverse_order", many.bytes());
}

/// Serials a spreadsheet or a terminal would act on, for the listing writers.
void writeListings(CorpusWriter& out) {
    constexpr std::string_view target = "fuzz_listings";
    // Each serial starts with one of the four characters =, +, - and @ that checkCsv forbids at
    // the start of a raw cell.
    out.add(target, "formulas",
            AnnouncementSequence()
                .linuxCamera("=1+2")
                .vxworksCamera("+SUM(A1)")
                .linuxCamera("-2+3")
                .vxworksCamera("@cmd")
                .bytes());
    // Serials holding control bytes, CSV quotes and separators, and bytes above 0x7F.
    out.add(target, "controls_and_latin1",
            AnnouncementSequence()
                .linuxCamera("\x1B[31mRED")
                .vxworksCamera("a,\"b\"\r\n")
                .linuxCamera("caf\xE9\x85")
                .bytes());
}

/// Apply files as people and spreadsheets write them, and the CSV under them.
void writeFiles(CorpusWriter& out) {
    const std::pair<std::string_view, std::string_view> files[] = {
        {"plain", "mac,ip,gateway,mask,dns\n00:1A:A0:BC:DE:FF,10.0.0.5,10.0.0.1,255.255.255.0,"
                  "10.0.0.2\n"},
        {"spreadsheet", "\xEF\xBB\xBF MAC ,Notes,IP ,Password,Id\r\n00-1a-a0-bc-de-ff,\"lobby,"
                        "\r\nnorth\",,\"pa,ss\"\"\",root\r\n,,,,\r\n"},
        {"scan_output", "serial,mac,family,ip,web_port,gateway,mask,dns,carried_address,"
                        "carried_port\r\n'=1+2,00:1A:00:00:00:01,Linux,10.5.0.21,8080,10.5.0.1,"
                        "255.255.255.0,10.5.0.2,10.5.0.21,554\r\n"},
        {"faults", "mac,ip,mask\n00:1A:A0:BC:DE:FF,10.0.0.256,\n00:1A,10.0.0.0,255.255.255.0\n"
                   "00:1A:A0:BC:DE:FF,,255.0.255.0\n \n"},
        {"semicolons", "mac;ip\n00:1A:A0:BC:DE:FF;10.0.0.5\n"},
        {"unclosed_quote", "mac\n\"00:1A:A0:BC:DE:FF\n"},
    };
    for (const auto& [name, text] : files) {
        // The text's bytes are viewed in place, not copied; the literals they point into last for
        // the whole program.
        const std::span<const std::uint8_t> bytes{
            reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
        // Each named text goes unchanged to both the CSV reader target and the apply-file target.
        out.add("fuzz_csv_reader", name, bytes);
        out.add("fuzz_apply_file", name, bytes);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Exactly one argument, the corpus root; anything else prints usage and exits with 2.
    if (argc != 2) {
        std::cerr << "usage: make_corpus <corpus folder>\n";
        return 2;
    }
    CorpusWriter out(argv[1]);
    // The reply sets for the single-family targets are written without name prefixes.
    writeLinuxReplies(out, "fuzz_linux_reply");
    writeVxWorksReplies(out, "fuzz_vxworks_reply");
    writeRequests(out);
    writeReceivePath(out);
    writeCameraTable(out);
    writeListings(out);
    writeFiles(out);
    return 0;
}
