/*
 * Event methods update their counters under the mutex, release it, then format a JSON line in a
 * local buffer and pass it to write. Releasing first is required, since write locks the same mutex
 * again. Bytes from the program are only counted; they show up in the summary.
 */
#include "sim/bus_log.h"

#include <cstdio>

namespace tsl::sim {

void BusLog::setSink(Sink sink) {
    std::lock_guard lock(m_mutex);
    m_sink = std::move(sink);
}

BusCounts BusLog::counts() const {
    std::lock_guard lock(m_mutex);
    return m_counts;
}

// Needs no lock, as the start time is not changed after construction. The steady clock keeps times
// from jumping back.
double BusLog::seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

// The sink is called on a copy, outside the lock, so it may itself call counts or setSink. A line
// already under way can still reach the old sink after setSink returns.
void BusLog::write(const std::string& line) {
    Sink sink;
    {
        std::lock_guard lock(m_mutex);
        sink = m_sink;
    }
    if (sink) {
        sink(line);
    }
}

void BusLog::programBytes(std::size_t count) {
    std::lock_guard lock(m_mutex);
    m_counts.programBytes += count;
}

void BusLog::collision(const char* during) {
    {
        std::lock_guard lock(m_mutex);
        ++m_counts.collisions;
    }
    // snprintf with "%.3f" follows the C locale, which this program never changes.
    char line[160];
    // The word goes in unescaped, so it must hold no quotes or backslashes.
    std::snprintf(line, sizeof line, R"({"t":%.3f,"event":"collision","during":"%s"})", seconds(),
                  during);
    write(line);
}

void BusLog::otherMasterTransaction(std::uint8_t command, bool answered) {
    {
        std::lock_guard lock(m_mutex);
        ++m_counts.otherMasterTransactions;
        m_counts.otherMasterAnswered += answered ? 1 : 0;
    }
    char line[160];
    std::snprintf(line, sizeof line,
                  R"({"t":%.3f,"event":"other-master","command":%u,"answered":%s})", seconds(),
                  unsigned{command}, answered ? "true" : "false");
    write(line);
}

void BusLog::burstFrame(std::uint8_t command, bool toPrimary) {
    {
        std::lock_guard lock(m_mutex);
        ++m_counts.burstFrames;
    }
    char line[160];
    std::snprintf(line, sizeof line, R"({"t":%.3f,"event":"burst","command":%u,"master":"%s"})",
                  seconds(), unsigned{command}, toPrimary ? "primary" : "secondary");
    write(line);
}

void BusLog::summary() {
    // One snapshot, so the totals belong to the same moment.
    const auto c = counts();
    char line[256];
    std::snprintf(line, sizeof line,
                  R"({"t":%.3f,"event":"summary","collisions":%zu,"otherMasterTransactions":%zu,)"
                  R"("otherMasterAnswered":%zu,"programBytes":%zu,"burstFrames":%zu})",
                  seconds(), c.collisions, c.otherMasterTransactions, c.otherMasterAnswered,
                  c.programBytes, c.burstFrames);
    write(line);
}

}  // namespace tsl::sim
