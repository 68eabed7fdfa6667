/*
 * Writes HART traffic as a pcapng capture, inventing the IP and UDP layers around it. A serial
 * frame is first wrapped in a HART-IP header, while a message that already has one goes straight
 * to the UDP step. Both then become an enhanced packet block, which is flushed at once. A file
 * must be opened before anything is written, and a single error flag, cleared only by the next
 * open, makes later writes fail and shows up in the result of closing.
 */
#include "hart/pcapng_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "hart/frame.h"

namespace tsl::hart {

namespace {

// Reads the same in either byte order, so a reader can recognise the block before it knows the
// order from the magic that follows.
constexpr std::uint32_t kSectionHeader = 0x0A0D0D0A;
constexpr std::uint32_t kInterfaceDescription = 1;
constexpr std::uint32_t kEnhancedPacket = 6;
constexpr std::uint16_t kLinkTypeRaw = 101;  // packets start with their IP header
constexpr std::uint16_t kCommentOption = 1;
constexpr std::uint16_t kHartIpPort = 5094;
constexpr std::uint16_t kMasterPort = 40000;

void putU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}
void putBigU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}
// Pads by the size of the whole vector, so the data must have started at a multiple of four within
// it.
void padTo4(std::vector<std::uint8_t>& out) {
    while (out.size() % 4 != 0) {
        out.push_back(0);
    }
}

// A block: type, total length, body, total length again (little-endian files).
std::vector<std::uint8_t> block(std::uint32_t type, std::vector<std::uint8_t> body) {
    padTo4(body);
    // The 12 bytes are the type and the two lengths. A body of 5 bytes is padded to 8 and gives a
    // total of 20.
    const auto total = static_cast<std::uint32_t>(body.size() + 12);
    std::vector<std::uint8_t> out;
    out.reserve(total);
    putU32(out, type);
    putU32(out, total);
    out.insert(out.end(), body.begin(), body.end());
    putU32(out, total);
    return out;
}

void putComment(std::vector<std::uint8_t>& body, const std::string& comment) {
    putU16(body, kCommentOption);
    // The length leaves out the padding, so a reader knows where the text ends.
    putU16(body, static_cast<std::uint16_t>(comment.size()));
    body.insert(body.end(), comment.begin(), comment.end());
    padTo4(body);
    putU32(body, 0);  // end of options
}

// The IPv4 header checksum: the complement of the 16-bit sum with its carries folded back in, so
// that 0x1FFFE becomes 0xFFFF. The header's own checksum field must be zero while this runs.
std::uint16_t ipChecksum(const std::uint8_t* header, std::size_t size) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        sum += static_cast<std::uint32_t>(header[i] << 8 | header[i + 1]);
    }
    while (sum >> 16 != 0) {
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    return static_cast<std::uint16_t>(~sum);
}

}  // namespace

PcapngWriter::~PcapngWriter() {
    (void)close();
}

// Finishes a file that is still open, then starts a new one, replacing what was at the path. On
// failure the cause holds the system's error text and no file stays open.
bool PcapngWriter::open(const std::string& path, const std::string& comment, std::string& cause) {
    (void)close();
    m_file = std::fopen(path.c_str(), "wb");
    if (m_file == nullptr) {
        cause = std::strerror(errno);
        return false;
    }
    // Must come before the first put, which only ever lowers this flag and returns it; a false
    // left from an earlier file would make the opening fail.
    m_ok = true;
    m_sequence = 0;
    std::vector<std::uint8_t> section;
    putU32(section, 0x1A2B3C4D);  // byte-order magic
    putU16(section, 1);
    putU16(section, 0);
    putU32(section, 0xFFFFFFFF);  // section length not given
    putU32(section, 0xFFFFFFFF);
    putComment(section, comment);
    std::vector<std::uint8_t> interface;
    putU16(interface, kLinkTypeRaw);
    putU16(interface, 0);
    putU32(interface, 0);  // no snapshot limit
    // The flush brings out a write error now rather than at the first frame. The cause is taken
    // before closing, as fclose may change errno.
    if (!put(block(kSectionHeader, section)) || !put(block(kInterfaceDescription, interface)) ||
        std::fflush(m_file) != 0) {
        cause = std::strerror(errno);
        (void)close();
        return false;
    }
    return true;
}

namespace {

// A master's request (STX), preambles or not.
bool IsMasterFrame(const std::vector<std::uint8_t>& frame) {
    const auto start =
        std::find_if(frame.begin(), frame.end(), [](std::uint8_t b) { return b != kPreamble; });
    // Only the low three bits, the frame type, are compared, so short and long frames both match.
    // An empty frame, or one of preambles alone, is no request.
    return start != frame.end() && (*start & 0x07) == (kMasterShortDelimiter & 0x07);
}

}  // namespace

// Builds the whole IP packet for one serial frame without touching the file. Leading preambles are
// cut off, so the HART-IP payload starts at the delimiter.
std::vector<std::uint8_t> PcapngWriter::Packet(FrameDirection direction, std::uint16_t sequence,
                                               const std::vector<std::uint8_t>& frame) {
    const auto start =
        std::find_if(frame.begin(), frame.end(), [](std::uint8_t b) { return b != kPreamble; });
    const std::vector<std::uint8_t> pdu(start, frame.end());
    // HART-IP's message types: request, response, and publish for what a
    // device in burst mode sends unasked. A request heard from another master
    // is a request too.
    const bool fromMaster = direction == FrameDirection::Sent || IsMasterFrame(pdu);
    const bool burst = !pdu.empty() && (pdu[0] & 0x07) == (kBurstShortDelimiter & 0x07);
    // Being from a master is tested first, so a frame we sent is a request whatever its delimiter
    // says.
    const std::uint8_t type = fromMaster ? 0 : burst ? 2 : 1;

    std::vector<std::uint8_t> hartIp{1, type, 3, 0};
    putBigU16(hartIp, sequence);
    // The length includes the 8 header bytes: a 5-byte frame gives 13.
    putBigU16(hartIp, static_cast<std::uint16_t>(pdu.size() + 8));
    hartIp.insert(hartIp.end(), pdu.begin(), pdu.end());
    // The direction follows who spoke, not who recorded it: a request heard from another master
    // also runs from the master's address to the device's.
    return UdpPacket(fromMaster ? FrameDirection::Sent : FrameDirection::Received, sequence,
                     hartIp);
}

std::vector<std::uint8_t> PcapngWriter::UdpPacket(FrameDirection direction,
                                                  std::uint16_t identification,
                                                  const std::vector<std::uint8_t>& hartIp) {
    const bool fromMaster = direction == FrameDirection::Sent;
    // Each layer counts its own header: 13 bytes of HART-IP give a UDP length of 21 and an IP
    // length of 41.
    const auto udpLength = static_cast<std::uint16_t>(hartIp.size() + 8);
    const auto ipLength = static_cast<std::uint16_t>(udpLength + 20);
    const std::uint8_t master[4] = {127, 0, 0, 1};
    const std::uint8_t device[4] = {127, 0, 0, 2};
    // IPv4 with a header of five 32-bit words, the 20 bytes used for the length and the checksum.
    std::vector<std::uint8_t> packet{0x45, 0};
    putBigU16(packet, ipLength);
    putBigU16(packet, identification);
    putBigU16(packet, 0x4000);  // don't fragment
    packet.push_back(64);       // time to live
    packet.push_back(17);       // UDP
    // Holds the checksum's place at offsets 10 and 11, which are filled in once the addresses are
    // there.
    putBigU16(packet, 0);
    packet.insert(packet.end(), fromMaster ? master : device, (fromMaster ? master : device) + 4);
    packet.insert(packet.end(), fromMaster ? device : master, (fromMaster ? device : master) + 4);
    const std::uint16_t checksum = ipChecksum(packet.data(), 20);
    packet[10] = static_cast<std::uint8_t>(checksum >> 8);
    packet[11] = static_cast<std::uint8_t>(checksum);
    // The device's side has HART-IP's well-known port in both directions, so the two directions
    // form one conversation.
    putBigU16(packet, fromMaster ? kMasterPort : kHartIpPort);
    putBigU16(packet, fromMaster ? kHartIpPort : kMasterPort);
    putBigU16(packet, udpLength);
    putBigU16(packet, 0);  // no UDP checksum, allowed over IPv4
    packet.insert(packet.end(), hartIp.begin(), hartIp.end());
    return packet;
}

bool PcapngWriter::write(FrameDirection direction, std::chrono::system_clock::time_point when,
                         const std::vector<std::uint8_t>& frame) {
    if (m_file == nullptr || !m_ok) {
        return false;
    }
    // A reply carries the number of the request it answers.
    if (direction == FrameDirection::Sent || IsMasterFrame(frame)) {
        // The first request and its reply both carry 1, the next request 2. A burst frame repeats
        // the latest number, and after 65535 comes 0.
        ++m_sequence;
    }
    return put(when, Packet(direction, m_sequence, frame));
}

bool PcapngWriter::writeMessage(FrameDirection direction,
                                std::chrono::system_clock::time_point when,
                                const std::vector<std::uint8_t>& message) {
    if (m_file == nullptr || !m_ok) {
        return false;
    }
    // Every message gets a new number, replies too, because it serves only as the IP
    // identification; the message brings its own HART-IP sequence number.
    return put(when, UdpPacket(direction, ++m_sequence, message));
}

bool PcapngWriter::put(std::chrono::system_clock::time_point when,
                       const std::vector<std::uint8_t>& packet) {
    // The interface block names no time resolution, so pcapng's default of microseconds applies.
    // The count is stored as two 32-bit halves, the high one first.
    const auto micros = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(when.time_since_epoch()).count());
    std::vector<std::uint8_t> body;
    putU32(body, 0);  // the one interface
    putU32(body, static_cast<std::uint32_t>(micros >> 32));
    putU32(body, static_cast<std::uint32_t>(micros));
    // Captured and original length are equal, as nothing is cut off. Neither counts the padding
    // that the block adds.
    putU32(body, static_cast<std::uint32_t>(packet.size()));
    putU32(body, static_cast<std::uint32_t>(packet.size()));
    body.insert(body.end(), packet.begin(), packet.end());
    // Flushed per frame: a capture cut by a kill still opens up to its last frame.
    if (!put(block(kEnhancedPacket, std::move(body))) || std::fflush(m_file) != 0) {
        m_ok = false;
    }
    return m_ok;
}

// Can be called again: with no file open it repeats the last result. True means that every write
// and the closing itself succeeded, since buffered data may fail only in fclose.
bool PcapngWriter::close() {
    if (m_file == nullptr) {
        return m_ok;
    }
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    m_ok = m_ok && closed;
    return m_ok;
}

// Needs an open file. The result covers the earlier writes too, so it stays false after one
// failure.
bool PcapngWriter::put(const std::vector<std::uint8_t>& data) {
    if (std::fwrite(data.data(), 1, data.size(), m_file) != data.size()) {
        m_ok = false;
    }
    return m_ok;
}

bool IsCaptureFileName(const std::string& path) {
    constexpr std::string_view kExtension = ".pcapng";
    // Keeps the subtraction below from wrapping around on a short path.
    if (path.size() < kExtension.size()) {
        return false;
    }
    std::string tail = path.substr(path.size() - kExtension.size());
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Case doesn't matter, so "LOOP.PCAPNG" matches, and so does the bare extension.
    return tail == kExtension;
}

// Stored in the section header, so whoever opens the capture learns that the addresses are not
// those of the real connection.
std::string NetworkCaptureComment(const std::string& versionText, const std::string& server) {
    return "HART-IP messages exchanged with " + server +
           " as sent and received; the IP addresses and ports are made up (" + versionText + ")";
}

std::string SerialCaptureComment(const std::string& versionText) {
    return "HART frames of a serial line, each wrapped as HART-IP over UDP so that Wireshark "
           "decodes it; the addresses and ports are made up (" +
           versionText + ")";
}

}  // namespace tsl::hart
