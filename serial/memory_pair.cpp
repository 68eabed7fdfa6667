/*
 * Joins two serial ports inside one process as if by a cable. makeMemoryPair gives both ports the
 * same MemoryLine; write puts bytes into the other side's inbound queue, and read takes them from
 * its own. The sides are touched only under the line's mutex, and a change wakes waiters through
 * one shared condition variable. Changes of settings and signals are also logged as events,
 * stamped with the bytes delivered before them, so the other end can place them in the byte
 * stream.
 */
#include "serial/memory_pair.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace tsl::serial {

// Both ports hold it through a shared_ptr, so one end can go on using the line after the other is
// destroyed. A port finds its own side at m_side and its peer's at 1 - m_side.
struct MemoryLine {
    struct Side {
        std::deque<std::uint8_t> inbound;  // bytes waiting to be read by this side
        LineState drives;                  // what this side drives
        std::vector<LineEvent> events;     // what this side did, for the other
        bool closed = false;
        // Counts the same stream as the peer's consumed: written here equals the peer's consumed
        // plus what still waits in its inbound. Code that adds or drops bytes must keep this true,
        // as bytesAheadOf relies on it.
        std::uint64_t written = 0;   // bytes this side delivered to the other
        std::uint64_t consumed = 0;  // bytes read, purged or dropped from inbound
    };

    mutable std::mutex mutex;
    // Serves both sides, hence notify_all everywhere; each waiter tests its own condition again.
    std::condition_variable arrived;
    Side sides[2];
    bool hungUp = false;  // the device went away: both ends fail from now on
};

namespace {
Error removed() {
    return Error{ErrorKind::Closed, 0, "memory line", "the device was removed"};
}
}  // namespace

MemoryPort::MemoryPort(std::shared_ptr<MemoryLine> line, int side)
    : m_line(std::move(line)), m_side(side) {}

MemoryPort::~MemoryPort() {
    // Closing a port that is already closed changes nothing, as its queue is empty by then.
    close();
}

Error MemoryPort::readSettings(LineSettings& settings) {
    std::lock_guard lock(m_line->mutex);
    settings = m_line->sides[m_side].drives.settings;
    return {};
}

Error MemoryPort::applySettings(const LineSettings& settings) {
    {
        // The lock must end before record, which takes the same non-recursive mutex. The peer can
        // therefore see the new state a moment before its event; the setters below work the same
        // way.
        std::lock_guard lock(m_line->mutex);
        m_line->sides[m_side].drives.settings = settings;
    }
    record(LineEvent{LineEventKind::Settings, settings});
    return {};
}

Error MemoryPort::setReadTimeouts(const ReadTimeouts& timeouts) {
    m_timeouts = timeouts;
    return {};
}

ReadResult MemoryPort::read(std::span<std::uint8_t> buffer) {
    ReadResult result;
    std::unique_lock lock(m_line->mutex);
    auto& own = m_line->sides[m_side];
    if (own.closed) {
        result.error = Error{ErrorKind::Closed, 0, "memory line", {}};
        return result;
    }
    // Fixed once before the wait, so bytes that trickle in do not extend it.
    const auto deadline = std::chrono::steady_clock::now() + m_timeouts.totalFor(buffer.size());
    m_line->arrived.wait_until(lock, deadline, [&] {
        // A closed other end is a silent line, as an unplugged cable is.
        return own.closed || m_line->hungUp || own.inbound.size() >= buffer.size();
    });
    // A removed device wins over waiting bytes: they are not handed out.
    if (m_line->hungUp) {
        result.error = removed();
        return result;
    }
    // At the deadline a partial result is no error: with 5 of 8 bytes there, count is 5, and with
    // none it is 0.
    result.count = std::min(buffer.size(), own.inbound.size());
    std::copy_n(own.inbound.begin(), result.count, buffer.begin());
    own.inbound.erase(own.inbound.begin(),
                      own.inbound.begin() + static_cast<std::ptrdiff_t>(result.count));
    own.consumed += result.count;
    return result;
}

Error MemoryPort::write(std::span<const std::uint8_t> bytes) {
    {
        std::lock_guard lock(m_line->mutex);
        if (m_line->sides[m_side].closed) {
            return Error{ErrorKind::Closed, 0, "memory line", {}};
        }
        if (m_line->hungUp) {
            return removed();
        }
        auto& other = m_line->sides[1 - m_side];
        // Bytes sent to a closed end fall on the floor, as on an open wire.
        if (!other.closed) {
            other.inbound.insert(other.inbound.end(), bytes.begin(), bytes.end());
            // Only delivered bytes count. Otherwise events would be stamped with bytes that the
            // peer can never consume.
            m_line->sides[m_side].written += bytes.size();
        }
    }
    m_line->arrived.notify_all();
    return {};
}

Error MemoryPort::setRts(bool raised) {
    {
        std::lock_guard lock(m_line->mutex);
        m_line->sides[m_side].drives.rts = raised;
    }
    record(LineEvent{LineEventKind::Rts, {}, raised});
    return {};
}

Error MemoryPort::setDtr(bool raised) {
    {
        std::lock_guard lock(m_line->mutex);
        m_line->sides[m_side].drives.dtr = raised;
    }
    record(LineEvent{LineEventKind::Dtr, {}, raised});
    return {};
}

Error MemoryPort::setBreak(bool on) {
    {
        std::lock_guard lock(m_line->mutex);
        m_line->sides[m_side].drives.breakOn = on;
    }
    record(LineEvent{LineEventKind::Break, {}, on});
    return {};
}

Error MemoryPort::purge(PurgeTarget target) {
    {
        std::lock_guard lock(m_line->mutex);
        // Purging output drops nothing, because write has already moved the bytes to the other
        // side; the event still tells the peer.
        if (target != PurgeTarget::Output) {
            auto& own = m_line->sides[m_side];
            // Dropped bytes count as consumed, or later events would seem to have bytes ahead of
            // them for good.
            own.consumed += own.inbound.size();
            own.inbound.clear();
        }
    }
    record(LineEvent{LineEventKind::Purge, {}, false, target});
    return {};
}

SizeResult MemoryPort::outputQueueSize() {
    // write hands its bytes over at once, so none are held back here.
    return {};
}

void MemoryPort::close() {
    {
        std::lock_guard lock(m_line->mutex);
        auto& own = m_line->sides[m_side];
        own.closed = true;
        own.consumed += own.inbound.size();
        own.inbound.clear();
    }
    m_line->arrived.notify_all();
}

void MemoryPort::hangUp() {
    {
        std::lock_guard lock(m_line->mutex);
        m_line->hungUp = true;
    }
    m_line->arrived.notify_all();
}

// Takes nothing away: until the bytes are read and the events taken, the next call returns true at
// once. False means that the time ran out.
bool MemoryPort::waitForActivity(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_line->mutex);
    auto& own = m_line->sides[m_side];
    const auto& other = m_line->sides[1 - m_side];
    return m_line->arrived.wait_for(
        lock, timeout, [&] { return own.closed || !own.inbound.empty() || !other.events.empty(); });
}

LineState MemoryPort::peerLineState() const {
    std::lock_guard lock(m_line->mutex);
    return m_line->sides[1 - m_side].drives;
}

std::vector<LineEvent> MemoryPort::takePeerEvents() {
    std::lock_guard lock(m_line->mutex);
    // Empties the peer's log in the same step, so an event is handed out once, in the order it was
    // recorded.
    return std::exchange(m_line->sides[1 - m_side].events, {});
}

std::size_t MemoryPort::bytesAheadOf(const LineEvent& event) const {
    std::lock_guard lock(m_line->mutex);
    const auto& own = m_line->sides[m_side];
    // If the peer sent 10 bytes before a break and 4 are consumed, 6 must be read before the break
    // applies. Once 10 or more are consumed the result is 0, and the test keeps the unsigned
    // subtraction from wrapping.
    return event.sentBefore > own.consumed
               ? static_cast<std::size_t>(event.sentBefore - own.consumed)
               : 0;
}

bool MemoryPort::peerClosed() const {
    std::lock_guard lock(m_line->mutex);
    return m_line->sides[1 - m_side].closed;
}

// Tells only whether this end was closed; hangUp does not change it.
bool MemoryPort::isOpen() const {
    std::lock_guard lock(m_line->mutex);
    return !m_line->sides[m_side].closed;
}

void MemoryPort::record(const LineEvent& event) {
    {
        std::lock_guard lock(m_line->mutex);
        auto& own = m_line->sides[m_side];
        own.events.push_back(event);
        // Stamped under the same lock that guards written, so no write can slip in between the
        // count and the event.
        own.events.back().sentBefore = own.written;
    }
    // A peer waiting in read() may want to react to a break or purge.
    m_line->arrived.notify_all();
}

std::pair<std::unique_ptr<MemoryPort>, std::unique_ptr<MemoryPort>> makeMemoryPair() {
    auto line = std::make_shared<MemoryLine>();
    return {std::make_unique<MemoryPort>(line, 0), std::make_unique<MemoryPort>(line, 1)};
}

}  // namespace tsl::serial
