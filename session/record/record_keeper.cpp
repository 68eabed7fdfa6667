/*
 * Builds commissioning-record entries from acknowledged commands, configuration reads and the ends
 * of operations, and hands each one to the writer. An entry needs both a context and an identified
 * device; without either, append drops it. Acknowledged writes also update the session's copy of
 * the device's configuration, and that copy supplies the old values for the next write.
 * Acknowledged commands are counted until activityEnded, which reports the count in an outcome
 * entry and clears it.
 */
#include "session/record/record_keeper.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "device/command_table.h"
#include "hart/reference_tables.h"
#include "record/record_store.h"
#include "session/controller/activity_end_text.h"
#include "session/monitor/monitor_log.h"
#include "session/pages/texts.h"
#include "session/record/field_json.h"

namespace tsl::session {

namespace {

using Model = device::QTXHartHelper;
using Json = nlohmann::ordered_json;
namespace cmd = device::cmd;

// Goes by the command table's mark: a command marked Nothing counts as acknowledged but leaves no
// entry of its own.
bool ChangesTheDevice(const device::CommandRow& row) {
    return row.recorded != device::Recorded::Nothing;
}

// A number that is not in the command table is still recorded, under the name "unknown".
Json CommandJson(const hart::HARTCommand& command) {
    const auto* row = device::FindCommand(command.commandNumber);
    return Json{{"number", command.commandNumber}, {"name", row ? row->name : "unknown"}};
}

std::string RangeUnit(const Model& m) {
    return hart::UnitsLabel(RangeUnitsFor(m.measurementMode));
}

// Searches the table by the key's characters, since equal keys may be different pointers. A key
// the table lacks gives null.
Json FieldOf(const char* key, const Model& model) {
    for (const auto& field : ConfigurationFields()) {
        if (std::string_view(field.key) == key) {
            return FieldJson(field.read(model));
        }
    }
    return nullptr;
}

// The values a record entry carries besides the configuration's fields: a
// trim's set value and the reference's reading, a write outside the saved
// configuration its own values.
struct EntryValues {
    // The command number that selects the row. The function beside it is a plain pointer, so a
    // row's lambda cannot capture anything and must take its values from the model.
    std::uint16_t number;
    void (*add)(const Model& model, Json& entry);
};

Json MilliAmps(double value) {
    return Quantity(value, "mA");
}

// These values go at the top level of the entry. The loop-current rows divide the output limits by
// 10.0, so a stored 40 is recorded as 4 mA and a 38 keeps its fraction as 3.8 mA; the output rows
// use fixed set values of 4 and 20 mA.
const EntryValues kTrimValues[] = {
    {cmd::TrimLoopCurrentZero,
     [](const Model& m, Json& e) {
         e["setValue"] = MilliAmps(m.outputLower / 10.0);
         e["referenceReading"] = MilliAmps(m.trimZeroCurrent);
     }},
    {cmd::TrimLoopCurrentGain,
     [](const Model& m, Json& e) {
         e["setValue"] = MilliAmps(m.outputUpper / 10.0);
         e["referenceReading"] = MilliAmps(m.trimFullCurrent);
     }},
    {cmd::TrimOutputZero,
     [](const Model& m, Json& e) {
         e["setValue"] = MilliAmps(4.0);
         e["referenceReading"] = MilliAmps(m.trimZeroCurrent);
     }},
    {cmd::TrimOutputFull,
     [](const Model& m, Json& e) {
         e["setValue"] = MilliAmps(20.0);
         e["referenceReading"] = MilliAmps(m.trimFullCurrent);
     }},
    {cmd::WriteSensorTrimZero,
     [](const Model& m, Json& e) {
         e["setValue"] = Quantity(m.trimPoint1Value, RangeUnit(m));
         e["referenceReading"] = Quantity(m.trimPoint1Reading, RangeUnit(m));
     }},
    {cmd::WriteSensorTrimFull,
     [](const Model& m, Json& e) {
         e["setValue"] = Quantity(m.trimPoint2Value, RangeUnit(m));
         e["referenceReading"] = Quantity(m.trimPoint2Reading, RangeUnit(m));
     }},
    {cmd::WriteLowerCalibration,
     [](const Model& m, Json& e) { e["setValue"] = m.lowerCalibValue; }},
    {cmd::WriteUpperCalibration,
     [](const Model& m, Json& e) { e["setValue"] = m.upperCalibValue; }},
    {cmd::ResetTrimming, [](const Model& m, Json& e) { e["reset"] = m.trimResetSelector; }},
};

// These values go into a nested "values" object, apart from the "fields" list that writeEntry
// fills from the command table.
const EntryValues kWriteValues[] = {
    {cmd::WriteCurvePoint,
     [](const Model& m, Json& e) {
         e["values"] =
             Json{{"point", m.curvePointIndex}, {"x", m.curvePointX}, {"y", m.curvePointY}};
     }},
    {cmd::WriteCurvePointCount,
     [](const Model& m, Json& e) {
         e["values"] = Json{{"pointCount", m.curvePointCount}};
     }},
    {cmd::WriteFailMode,
     [](const Model& m, Json& e) {
         e["values"] = Json{{"failMode", m.failMode}};
     }},
    {cmd::FixCurrent,
     [](const Model& m, Json& e) {
         e["values"] = Json{{"current", MilliAmps(m.fixedCurrent)}};
     }},
    {cmd::WriteDeviceId,
     [](const Model& m, Json& e) {
         e["values"] = Json{{"newDeviceId", m.newDeviceId}};
     }},
    {cmd::WriteHardwareRevision,
     [](const Model& m, Json& e) {
         e["values"] = Json{{"newHardwareRevision", m.newHardwareRevision}};
     }},
};

// The first row with the number wins, and a number without a row leaves the entry as it was. So
// callers may pass any command without checking it first.
template <std::size_t N>
void AddValues(const EntryValues (&table)[N], std::uint16_t number, const Model& model,
               Json& entry) {
    for (const auto& row : table) {
        if (row.number == number) {
            row.add(model, entry);
            return;
        }
    }
}

// A variable that is set but empty counts as absent.
std::string EnvironmentOr(const char* name, std::string fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : fallback;
}

}  // namespace

// Keeps the account's text up to the first comma: "Plant Technician,Room 5" gives "Plant
// Technician", and without a comma the whole text stays. An empty result falls back to the login
// name, then to USER, then to "unknown".
std::string UserFullName() {
    const passwd* user = ::getpwuid(::getuid());
    if (user != nullptr && user->pw_gecos != nullptr) {
        std::string name = user->pw_gecos;
        name = name.substr(0, name.find(','));
        if (!name.empty()) {
            return name;
        }
    }
    return user != nullptr && user->pw_name != nullptr ? user->pw_name
                                                       : EnvironmentOr("USER", "unknown");
}

// Leaves simulated false and post empty; a caller that wants either sets it before passing the
// context to enable.
RecordContext LocalRecordContext(std::string program, std::string version) {
    RecordContext context;
    context.program = std::move(program);
    context.version = std::move(version);
    const passwd* user = ::getpwuid(::getuid());
    context.user = user != nullptr && user->pw_name != nullptr ? user->pw_name
                                                               : EnvironmentOr("USER", "unknown");
    // The zeroed buffer is offered one byte short, so its last byte stays zero and ends the string
    // even if a long host name is cut.
    char host[256] = {};
    context.host = ::gethostname(host, sizeof host - 1) == 0 ? host : "unknown";
    context.folder = record::DefaultRecordFolder();
    context.now = [] { return std::chrono::system_clock::now(); };
    return context;
}

// Replaces the session id and the writer, then stores the context. Until the last step enabled()
// does not report this context.
void RecordKeeper::enable(RecordContext context) {
    // The clock must exist before the session id is made, as the id starts with the time.
    if (!context.now) {
        context.now = [] { return std::chrono::system_clock::now(); };
    }
    // The process id keeps two programs apart that start within the same millisecond.
    m_sessionId = IsoUtcMillis(context.now()) + "-" + std::to_string(::getpid());
    m_writer = std::make_shared<record::RecordWriter>();
    if (context.post) {
        // The hook may be gone (the keeper with it) by the time the task runs.
        m_writer->setFailureSink(
            [post = context.post, hook = std::weak_ptr(m_hook)](const std::string&) {
                post([hook] {
                    // Looked up when the task runs, so a hook set after enable is still found and
                    // an empty one is skipped.
                    if (const auto alive = hook.lock(); alive && *alive) {
                        (*alive)();
                    }
                });
            });
    }
    // Moved last: the conditions and the captures above still read from context.
    m_context = std::move(context);
}

std::optional<std::string> RecordKeeper::takeFailure() {
    return m_writer ? m_writer->takeFailure() : std::nullopt;
}

void RecordKeeper::flush() {
    if (m_writer) {
        m_writer->drain();
    }
}

// Puts the common header first and then the given fields, so entries of every kind share their
// leading keys.
void RecordKeeper::append(const char* kind, Json fields) {
    if (!m_context || !m_device) {
        return;
    }
    // One reading of the clock gives both the entry's time and the day in the file name; two
    // readings could fall on either side of midnight.
    const std::string time = IsoUtcMillis(m_context->now());
    Json entry{{"schema", 1},
               {"kind", kind},
               {"time", time},
               {"device", m_deviceJson},
               {"program", m_context->program},
               {"version", m_context->version},
               {"user", m_context->user},
               {"host", m_context->host},
               {"session", m_sessionId}};
    if (m_context->simulated) {
        entry["simulated"] = true;
    }
    // A field named like a header key replaces the header's value, so callers must keep such keys
    // out.
    for (auto& [key, value] : fields.items()) {
        entry[key] = std::move(value);
    }
    // The first ten characters are the UTC date, such as 2025-06-01.
    m_writer->append(m_context->folder, record::RecordFileName(*m_device, time.substr(0, 10)),
                     std::move(entry));
}

// Makes the model's device the current one. When it differs from the last, the known configuration
// and the write mark are cleared, so old values of one device cannot appear in the entries of
// another.
void RecordKeeper::identify(const Model& model) {
    const record::DeviceKey key{model.manufacturerCode, model.deviceType, model.deviceId};
    // The same device answering again changes nothing: its known configuration and its write mark
    // stay.
    if (m_device && *m_device == key) {
        return;
    }
    m_device = key;
    m_deviceConfiguration.reset();
    m_anyWrite = false;
    m_deviceJson =
        Json{{"manufacturer",
              Enumeration(model.manufacturerCode, hart::ManufacturerName(model.manufacturerCode))},
             {"deviceType", Enumeration(model.deviceType, DeviceTypeName(model.deviceType))},
             {"deviceId", model.deviceId}};
    // This list is not cleared by forgetDevice, so a device that comes back gets no second session
    // entry. The device and its JSON are set above because append reads both.
    if (std::find(m_sessionWritten.begin(), m_sessionWritten.end(), key) ==
        m_sessionWritten.end()) {
        m_sessionWritten.push_back(key);
        append("session", Json{{"revisions", Json{{"universal", model.universalRevision},
                                                  {"device", model.deviceRevision},
                                                  {"software", model.softwareRevision},
                                                  {"hardware", model.hardwareRevision}}}});
    }
}

void RecordKeeper::acknowledged(int activity, const hart::HARTCommand& command,
                                const Model& model) {
    // A warning still counts as acknowledged; a communication error or a response class above
    // warning leaves the count and the record untouched.
    if (command.commError != 0 ||
        hart::ResponseClass(command.responseCode) > hart::kResponseWarning) {
        return;
    }
    // Comes before any entry is made, since append needs the device this sets.
    if (command.commandNumber == cmd::ReadUniqueIdentifier ||
        command.commandNumber == cmd::ReadUniqueIdentifierByTag) {
        identify(model);
    }
    ++m_acknowledged;
    const auto* row = device::FindCommand(command.commandNumber);
    m_lastAcknowledged = row ? row->name : std::to_string(command.commandNumber);
    if (row == nullptr || !ChangesTheDevice(*row)) {
        return;
    }
    // From here on a complete read of this device is recorded as as-left instead of as-found.
    m_anyWrite = true;
    // Fixing the current is a loop test only within that activity; elsewhere it falls through to
    // writeEntry. A current of 0 is recorded with "fixed" false, which the text form shows as
    // released.
    if (row->recorded == device::Recorded::FixedCurrent && activity == kLoopTest) {
        append("loop-test", Json{{"activity", ActivityName(activity)},
                                 {"command", CommandJson(command)},
                                 {"current", Quantity(model.fixedCurrent, "mA")},
                                 {"fixed", model.fixedCurrent != 0.0f}});
    } else if (row->recorded == device::Recorded::Trim) {
        trimEntry(command, model);
    } else {
        writeEntry(activity, command, model);
    }
}

// Lists each field the command carries with its value before and after, then brings the known
// configuration up to date. A command without fields gets an empty list and, where kWriteValues
// has a row, its own values.
void RecordKeeper::writeEntry(int activity, const hart::HARTCommand& command, const Model& model) {
    Json entry{{"activity", ActivityName(activity)}, {"command", CommandJson(command)}};
    auto fields = Json::array();
    const auto* row = device::FindCommand(command.commandNumber);
    if (row != nullptr && !row->fields.empty()) {
        for (const char* key : row->fields) {
            // "old" only where this session knows what the device held.
            Json field{{"field", key}};
            if (m_deviceConfiguration) {
                field["old"] = FieldOf(key, *m_deviceConfiguration);
            }
            field["new"] = FieldOf(key, model);
            fields.push_back(std::move(field));
        }
        // Must follow the loop, which reads the old values from the copy that is updated here.
        if (m_deviceConfiguration && row->take != nullptr) {
            row->take(model, *m_deviceConfiguration);
        }
    } else if (row != nullptr && row->recorded == device::Recorded::PresentInput) {
        // The device took its present input: what it holds now is unknown.
        m_deviceConfiguration.reset();
    }
    entry["fields"] = std::move(fields);
    // Writes outside the saved configuration carry their own values.
    AddValues(kWriteValues, command.commandNumber, model, entry);
    append("write", std::move(entry));
}

// Records what was set and what the reference read. It leaves the known configuration alone.
void RecordKeeper::trimEntry(const hart::HARTCommand& command, const Model& model) {
    Json entry{{"command", CommandJson(command)}};
    AddValues(kTrimValues, command.commandNumber, model, entry);
    append("trim", std::move(entry));
}

// The model becomes the base for later old values. Without an acknowledged write since the device
// was identified the entry is as-found, so repeated reads can give several of them.
void RecordKeeper::configurationRead(const Model& model) {
    m_deviceConfiguration = model;
    append(m_anyWrite ? "as-left" : "as-found", Json{{"configuration", ConfigurationJson(model)}});
}

void RecordKeeper::activityEnded(const ActivityEnd& end, const Model& model) {
    // An operation that ends before the device acknowledged anything leaves no outcome entry.
    if (m_acknowledged > 0) {
        // After a complete download the model stands for what the device holds, so it is recorded
        // as as-left without another read, ahead of the outcome.
        if (end.activity == kDownload && end.outcome.ok()) {
            m_deviceConfiguration = model;
            append("as-left", Json{{"configuration", ConfigurationJson(model)}});
        }
        const bool stopped = end.outcome.kind == hart::OutcomeKind::Stopped;
        append("outcome", Json{{"activity", ActivityName(end.activity)},
                               {"outcome", hart::OutcomeName(end.outcome.kind)},
                               {"completed", end.outcome.ok()},
                               {"stopped", stopped},
                               {"text", end.text},
                               {"acknowledged", m_acknowledged},
                               {"lastAcknowledged", m_lastAcknowledged}});
    }
    // Cleared on every path, so the next activity starts counting from 0.
    m_acknowledged = 0;
    m_lastAcknowledged.clear();
}

// An empty list means every compared field was taken.
void RecordKeeper::verified(const std::vector<FieldDifference>& notTaken) {
    append("verify", Json{{"verified", notTaken.empty()},
                          {"notTaken", DifferencesJson(notTaken, "sent", "holds")}});
}

// Identifies the device from the model, so the findings can be recorded without an identification
// reply before them.
void RecordKeeper::calibrated(const Model& model, Json findings) {
    if (!m_context) {
        return;
    }
    identify(model);
    findings.erase("device");  // the entry names its device itself
    append("calibration", std::move(findings));
}

// Borrows the keeper for one other device: forgets the current one, records the writes and then
// the outcome, and forgets again. Afterwards entries are dropped until a device is identified.
void RecordKeeper::universalWritten(const UniversalDevice& device, std::vector<Json> writes,
                                    Json outcome) {
    if (!m_context) {
        return;
    }
    // Only the codes, the id and the revisions are filled in, which is all that identify reads.
    Model identity;
    identity.manufacturerCode = device.identity.manufacturerCode;
    identity.deviceType = device.identity.DeviceTypeCode();
    identity.deviceId = device.identity.deviceId;
    identity.universalRevision = device.identity.universalRevision;
    identity.deviceRevision = device.identity.deviceRevision;
    identity.softwareRevision = device.identity.softwareRevision;
    identity.hardwareRevision = device.identity.hardwareRevision;
    // Another device than the form's: what this session knew of a QTX is not its.
    forgetDevice();
    identify(identity);
    for (auto& entry : writes) {
        append("write", std::move(entry));
    }
    append("outcome", std::move(outcome));
    forgetDevice();
}

// The readBack flag set to false tells this entry from a read-back that succeeded but found
// differences.
void RecordKeeper::notVerified(const std::string& reason) {
    append("verify", Json{{"verified", false}, {"readBack", false}, {"reason", reason}});
}

}  // namespace tsl::session
