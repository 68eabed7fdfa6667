#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/qtx_hart_helper.h"
#include "hart/command.h"
#include "record/record_store.h"
#include "record/record_writer.h"
#include "session/controller/session_types.h"
#include "session/devices/universal_device.h"
#include "session/record/configuration_fields.h"

namespace tsl::session {

// Who is recording: the program, its version, the user and the host, and
// where the files go. The clock is the wall clock unless a test sets one.
struct RecordContext {
    std::string program;
    std::string version;
    std::string user;
    std::string host;
    std::filesystem::path folder;
    std::function<std::chrono::system_clock::time_point()> now;
    // A run on the built-in simulated transmitter: its entries say so and
    // record lists leave it out unless asked.
    bool simulated = false;
    // Runs a task on the owner's thread; with it a failure of the writer's
    // thread reaches the failure hook at once. Without it failures wait for
    // the next takeFailure.
    std::function<void(std::function<void()>)> post = nullptr;
};

// The user's full name from the account (its first comma-separated field),
// or the login name: who signs a commissioning record by default.
std::string UserFullName();
// The user and host of this process, the default folder and the wall clock.
RecordContext LocalRecordContext(std::string program, std::string version);

// Turns what the device acknowledged into commissioning-record entries: the
// configuration found and left, every write with the values before and after,
// trims, loop tests, verifications and how each operation ended. Entries go
// to the disk one by one as they happen (on the writer's thread, each synced
// before the next), so a stopped or killed operation leaves exactly what the
// device took.
class RecordKeeper {
  public:
    // Off until a context is given: nothing is written.
    void enable(RecordContext context);
    bool enabled() const { return m_context.has_value(); }

    // A good reply to a command of the running activity, after the model took it.
    void acknowledged(int activity, const hart::HARTCommand& command,
                      const device::QTXHartHelper& model);
    // The configuration was read completely.
    void configurationRead(const device::QTXHartHelper& model);
    void activityEnded(const ActivityEnd& end, const device::QTXHartHelper& model);
    // The read-back after a download, compared with what was sent.
    void verified(const std::vector<FieldDifference>& notTaken);
    // The read-back failed: the download stays unverified, and the record says why.
    void notVerified(const std::string& reason);
    // Any device written by the universal commands: its "write" entries (the
    // fields with their old and new values, as the device was read before and
    // after) and the "outcome".
    void universalWritten(const UniversalDevice& device, std::vector<nlohmann::ordered_json> writes,
                          nlohmann::ordered_json outcome);
    // A loop check against a reference meter: its findings (the loop check's document).
    void calibrated(const device::QTXHartHelper& model, nlohmann::ordered_json findings);

    // What the device holds as far as this session knows: its last complete
    // read with every acknowledged write since. Nothing before a read, or
    // once another device answered.
    const std::optional<device::QTXHartHelper>& deviceConfiguration() const {
        return m_deviceConfiguration;
    }

    // The line changed: the next identification decides which device it is.
    void forgetDevice() {
        m_device.reset();
        m_deviceConfiguration.reset();
        m_anyWrite = false;
    }

    // The first failure to write an entry since the last call; entries after
    // a failure are still tried.
    std::optional<std::string> takeFailure();
    // Told on the owner's thread when the writer has failed (with a context's post).
    void setFailureHook(std::function<void()> hook) { *m_hook = std::move(hook); }
    // Waits until every entry so far is on the disk or has failed: before
    // the record is read in this process, and before a program ends.
    void flush();
    // For a reader on another thread: flush there first. Null until enabled.
    std::shared_ptr<record::RecordWriter> writer() const { return m_writer; }

  private:
    void identify(const device::QTXHartHelper& model);
    void append(const char* kind, nlohmann::ordered_json fields);
    void writeEntry(int activity, const hart::HARTCommand& command,
                    const device::QTXHartHelper& model);
    void trimEntry(const hart::HARTCommand& command, const device::QTXHartHelper& model);

    std::optional<RecordContext> m_context;
    std::string m_sessionId;
    std::optional<record::DeviceKey> m_device;
    nlohmann::ordered_json m_deviceJson;
    std::vector<record::DeviceKey> m_sessionWritten;  // devices with a session entry
    std::optional<device::QTXHartHelper> m_deviceConfiguration;
    bool m_writtenSinceRead = false;
    bool m_anyWrite = false;  // a write acknowledged in this session: later reads are as-left
    int m_acknowledged = 0;   // commands the device acknowledged in the running activity
    std::string m_lastAcknowledged;
    std::shared_ptr<record::RecordWriter> m_writer;
    std::shared_ptr<std::function<void()>> m_hook = std::make_shared<std::function<void()>>();
};

}  // namespace tsl::session
