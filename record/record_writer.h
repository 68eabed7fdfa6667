#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

namespace tsl::record {

// Appends entries on a thread of its own, in the order handed over, each
// synced to the disk before the next (AppendEntry), so that the program's
// thread never waits for the disk. A failure is kept until taken and told
// once to the sink, from the writer's thread.
class RecordWriter {
  public:
    using FailureSink = std::function<void(const std::string& cause)>;

    RecordWriter() = default;
    // Writes what was handed over, then joins.
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    void append(std::filesystem::path folder, std::string fileName, nlohmann::ordered_json entry);
    // Returns once every entry handed over so far is written or has failed.
    void drain();
    // The first failure since the last take; nothing when every entry went.
    std::optional<std::string> takeFailure();
    // Set before the first append.
    void setFailureSink(FailureSink sink) { m_sink = std::move(sink); }

  private:
    struct Job {
        std::filesystem::path folder;
        std::string fileName;
        nlohmann::ordered_json entry;
    };
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_drained;
    std::deque<Job> m_jobs;
    bool m_writing = false;
    bool m_stopping = false;
    std::optional<std::string> m_failure;
    bool m_failureTold = false;
    FailureSink m_sink;
    std::thread m_thread;
};

}  // namespace tsl::record
