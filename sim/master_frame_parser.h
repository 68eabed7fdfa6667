#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tsl::sim {

// Preambles beyond this many are counted as this many and not kept.
inline constexpr std::size_t kMaxKeptPreambles = 64;

// A frame from a master, as the device's receiver takes it in.
struct MasterFrame {
    std::size_t preambles = 0;
    bool longFrame = false;
    std::array<std::uint8_t, 5> address{};  // short frame: only address[0]
    std::uint8_t command = 0;
    std::vector<std::uint8_t> data;
    std::vector<std::uint8_t> raw;  // everything received, preambles included
};

// The device's receiver: a state machine fed one byte at a time. Frames with a
// bad checksum or too few preambles are dropped silently, as on a real loop.
class MasterFrameParser {
  public:
    explicit MasterFrameParser(std::size_t minimumPreambles = 5)
        : m_minimumPreambles(minimumPreambles) {}

    std::optional<MasterFrame> feed(std::uint8_t byte);
    void reset();

    std::size_t droppedFrames() const { return m_dropped; }

  private:
    enum class State { Preambles, Address, Command, ByteCount, Data, Checksum };

    void restartWith(std::uint8_t byte);

    std::size_t m_minimumPreambles;
    State m_state = State::Preambles;
    MasterFrame m_frame;
    std::size_t m_addressBytes = 0;
    std::size_t m_dataLeft = 0;
    std::uint8_t m_parity = 0;
    std::size_t m_dropped = 0;
};

}  // namespace tsl::sim
