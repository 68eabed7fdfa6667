#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "hart/link.h"

namespace tsl::hart {

// Writes the frames of a serial line as a pcapng capture that Wireshark and
// tshark decode as HART: each frame (preambles dropped) is the body of a
// HART-IP token-passing message over UDP between two loopback addresses;
// the master's frames go to port 5094, the device's come from it. The file's
// comment says it was a serial line.
class PcapngWriter {
  public:
    PcapngWriter() = default;
    PcapngWriter(const PcapngWriter&) = delete;
    PcapngWriter& operator=(const PcapngWriter&) = delete;
    ~PcapngWriter();

    // False, with the cause, when the file cannot be written.
    bool open(const std::string& path, const std::string& comment, std::string& cause);
    // One frame at the time it passed; false once the file could not take it.
    bool write(FrameDirection direction, std::chrono::system_clock::time_point when,
               const std::vector<std::uint8_t>& frame);
    // One HART-IP message as it went over the network, whole.
    bool writeMessage(FrameDirection direction, std::chrono::system_clock::time_point when,
                      const std::vector<std::uint8_t>& message);
    // Flushes and closes; false when something was lost.
    bool close();
    bool ok() const { return m_ok; }

    // The packet of one frame: IPv4 and UDP headers, the HART-IP header, the frame.
    static std::vector<std::uint8_t> Packet(FrameDirection direction, std::uint16_t sequence,
                                            const std::vector<std::uint8_t>& frame);

    // A HART-IP message in IPv4 and UDP headers.
    static std::vector<std::uint8_t> UdpPacket(FrameDirection direction,
                                               std::uint16_t identification,
                                               const std::vector<std::uint8_t>& hartIp);

  private:
    bool put(const std::vector<std::uint8_t>& block);
    bool put(std::chrono::system_clock::time_point when, const std::vector<std::uint8_t>& packet);

    std::FILE* m_file = nullptr;
    bool m_ok = false;
    std::uint16_t m_sequence = 0;
};

// Whether a trace file name asks for a capture rather than text.
bool IsCaptureFileName(const std::string& path);

// The capture's comment: what the file holds and which program wrote it.
std::string SerialCaptureComment(const std::string& versionText);
std::string NetworkCaptureComment(const std::string& versionText, const std::string& server);

}  // namespace tsl::hart
