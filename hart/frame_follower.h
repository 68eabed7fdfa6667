#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tsl::hart {

// Follows the frames on the line a byte at a time: enough to tell where one
// ends, who sent it and to whom.
class FrameFollower {
  public:
    // True when this byte ended a frame.
    bool take(std::uint8_t byte) {
        if (m_state != State::Between) {
            m_frame.push_back(byte);
        }
        switch (m_state) {
            case State::Between:
                if (byte == 0xFF) {
                    m_preambles = true;
                } else if (m_preambles && isDelimiter(byte)) {
                    m_frame.assign(1, byte);
                    m_delimiter = byte;
                    m_addressLeft = (byte & 0x80) != 0 ? 5 : 1;
                    m_first = true;
                    m_state = State::Address;
                } else {
                    m_preambles = false;
                }
                return false;
            case State::Address:
                if (m_first) {
                    m_masterBit = byte & 0x80;
                    m_first = false;
                }
                if (--m_addressLeft == 0) {
                    m_state = State::Command;
                }
                return false;
            case State::Command:
                m_state = State::Count;
                return false;
            case State::Count:
                m_left = std::size_t{byte} + 1;  // data and checksum
                m_state = State::Data;
                return false;
            case State::Data:
                if (--m_left == 0) {
                    m_state = State::Between;
                    m_preambles = false;
                    return true;
                }
                return false;
        }
        return false;
    }
    bool inFrame() const { return m_state != State::Between; }
    // The frame just ended: a device's (acknowledge or burst), and its master bit.
    bool fromDevice() const { return (m_delimiter & 0x07) == 6 || (m_delimiter & 0x07) == 1; }
    bool burst() const { return (m_delimiter & 0x07) == 1; }
    std::uint8_t masterBit() const { return m_masterBit; }
    // The frame just ended, delimiter to checksum.
    const std::vector<std::uint8_t>& frame() const { return m_frame; }

  private:
    static bool isDelimiter(std::uint8_t byte) {
        const int type = byte & 0x07;
        return (byte & 0x78) == 0 && (type == 1 || type == 2 || type == 6);
    }
    enum class State { Between, Address, Command, Count, Data };
    State m_state = State::Between;
    bool m_preambles = false;
    bool m_first = false;
    std::uint8_t m_delimiter = 0;
    std::uint8_t m_masterBit = 0;
    std::size_t m_addressLeft = 0;
    std::size_t m_left = 0;
    std::vector<std::uint8_t> m_frame;
};

}  // namespace tsl::hart
