#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace tsl::sim {

// What happened on the simulated bus, counted for tests and benchmarks.
struct BusCounts {
    std::size_t collisions = 0;  // a byte sent while another party's frame was on the line
    std::size_t otherMasterTransactions = 0;
    std::size_t otherMasterAnswered = 0;
    std::size_t programBytes = 0;  // bytes the program under test sent
    std::size_t burstFrames = 0;

    bool operator==(const BusCounts&) const = default;
};

// Counts the bus's events and writes each as a JSON line to the sink, when
// there is one. Thread-safe.
class BusLog {
  public:
    using Sink = std::function<void(const std::string& line)>;

    void setSink(Sink sink);
    BusCounts counts() const;

    void programBytes(std::size_t count);
    void collision(const char* during);
    void otherMasterTransaction(std::uint8_t command, bool answered);
    void burstFrame(std::uint8_t command, bool toPrimary);
    // The counts as one line, for the end of a run.
    void summary();

  private:
    void write(const std::string& line);
    double seconds() const;

    mutable std::mutex m_mutex;
    Sink m_sink;
    BusCounts m_counts;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

}  // namespace tsl::sim
