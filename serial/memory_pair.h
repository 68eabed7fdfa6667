#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "serial/port.h"

namespace tsl::serial {

// What one end of a line drives, as the other end sees it.
struct LineState {
    LineSettings settings;
    bool rts = false;
    bool dtr = false;
    bool breakOn = false;
};

enum class LineEventKind { Settings, Rts, Dtr, Break, Purge };

struct LineEvent {
    LineEventKind kind;
    LineSettings settings;  // Settings
    bool on = false;        // Rts, Dtr, Break
    PurgeTarget purge = PurgeTarget::Both;
    std::uint64_t sentBefore = 0;  // bytes the driving end had written when it happened
};

struct MemoryLine;

// One end of an in-memory serial line. Bytes written here arrive at the other
// end at once; settings, modem lines, break and purge are recorded for the
// other end to inspect, so an in-process peer can check the line like a real
// device would (wrong parity, break condition, ...).
class MemoryPort final : public Port {
  public:
    MemoryPort(std::shared_ptr<MemoryLine> line, int side);
    ~MemoryPort() override;

    Error readSettings(LineSettings& settings) override;
    Error applySettings(const LineSettings& settings) override;
    Error setReadTimeouts(const ReadTimeouts& timeouts) override;
    ReadResult read(std::span<std::uint8_t> buffer) override;
    Error write(std::span<const std::uint8_t> bytes) override;
    Error setRts(bool raised) override;
    Error setDtr(bool raised) override;
    Error setBreak(bool on) override;
    Error purge(PurgeTarget target) override;
    SizeResult outputQueueSize() override;
    void close() override;

    // The device vanishes as an unplugged USB adapter does: reads and writes
    // at both ends fail from now on, and a waiting read ends at once.
    void hangUp();

    // Waits until bytes are waiting here, the other end did something to the
    // line, or the time passed; for peers that must react to breaks at once.
    bool waitForActivity(std::chrono::milliseconds timeout);

    // What the other end drives now, and what it did since the last call.
    LineState peerLineState() const;
    std::vector<LineEvent> takePeerEvents();
    // How many of the bytes waiting here were sent before the event, so a
    // peer can keep bytes and line events in the order they were sent.
    std::size_t bytesAheadOf(const LineEvent& event) const;
    bool peerClosed() const;
    bool isOpen() const;

  private:
    void record(const LineEvent& event);

    std::shared_ptr<MemoryLine> m_line;
    int m_side;
    ReadTimeouts m_timeouts;
};

std::pair<std::unique_ptr<MemoryPort>, std::unique_ptr<MemoryPort>> makeMemoryPair();

}  // namespace tsl::serial
