// The receive path over bytes the fuzzer chooses, as a modem would deliver them.
#include <algorithm>
#include <array>
#include <cstring>

#include "hart/frame.h"
#include "serial/port.h"

namespace {

using namespace tsl;

// A port whose input is the fuzzer's bytes and which never waits.
class BytePort final : public serial::Port {
  public:
    // Keeps only the pointer, so the bytes must outlive the port.
    BytePort(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    serial::Error readSettings(serial::LineSettings&) override { return {}; }
    serial::Error applySettings(const serial::LineSettings&) override { return {}; }
    serial::Error setReadTimeouts(const serial::ReadTimeouts&) override { return {}; }
    serial::ReadResult read(std::span<std::uint8_t> buffer) override {
        // Hands out no more than is left, so m_pos stops at m_size and the subtraction cannot
        // wrap. With 10 bytes left, a read of 8 gets 8, the next gets 2, and later ones get 0 with
        // no error, like a line gone silent.
        const std::size_t n = std::min(buffer.size(), m_size - m_pos);
        std::memcpy(buffer.data(), m_data + m_pos, n);
        m_pos += n;
        return {n, {}};
    }
    serial::Error write(std::span<const std::uint8_t>) override { return {}; }
    serial::Error setRts(bool) override { return {}; }
    serial::Error setDtr(bool) override { return {}; }
    serial::Error setBreak(bool) override { return {}; }
    serial::Error purge(serial::PurgeTarget) override { return {}; }
    serial::SizeResult outputQueueSize() override { return {}; }
    void close() override {}

  private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// Zero waits keep an input that ends in the middle of a frame from costing real time. The other
// timings keep their defaults.
hart::Timing noWaits() {
    hart::Timing timing;
    timing.readTimeoutPerByte = hart::milliseconds{0};
    timing.preamblePoll = hart::milliseconds{0};
    timing.headerByteDelay = hart::milliseconds{0};
    return timing;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const hart::Timing timing = noWaits();
    // Both reply areas the transport uses.
    for (std::size_t area : {hart::kCommandReplyArea, hart::kIdentifyReplyArea}) {
        // A new port for each area, so that both passes read the input from its first byte.
        BytePort port(data, size);
        // Sized by the command area; first(area) below requires that the identify area is no
        // larger.
        std::array<std::uint8_t, hart::kCommandReplyArea> reply{};
        hart::ReplyFrame frame;
        const auto outcome = hart::ReceiveReply(port, timing, std::span(reply).first(area), frame);
        // An accepted reply of either area is then read as an identity, with the byte count taken
        // from the received frame.
        if (outcome == hart::ReceiveOutcome::Ok) {
            hart::LongAddress address{};
            (void)hart::LongAddressFromIdentity(std::span(reply).first(area), frame.byteCount,
                                                address);
        }
    }
    return 0;
}
