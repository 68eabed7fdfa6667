/*
 * Writes a JSON record of what a session does to a device, from acknowledged commands,
 * configuration reads, activity ends and verification results. Entries pass through append, which
 * writes nothing until enable has supplied a context and an identification reply has named the
 * device. The keeper holds its own copy of the device's configuration, so that a write entry can
 * show old values beside new ones; identifying another device drops that copy. Acknowledged
 * commands are counted until activityEnded clears the count. A failed append does not interrupt
 * the session: the first failure waits for takeFailure.
 */
#include "session/record_keeper.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "device/command_table.h"
#include "hart/reference_tables.h"
#include "record/record_store.h"
#include "session/activity_end_text.h"
#include "session/field_json.h"
#include "session/monitor_log.h"
#include "session/texts.h"

namespace tsl::session {

namespace {

using Model = device::QTXHartHelper;
using Json = nlohmann::ordered_json;
namespace cmd = device::cmd;

// The configuration fields each write command carries, and how to bring a
// copy of the device's configuration up to date once the device took it.
struct WrittenFields {
    std::uint16_t number;
    // Each key must match, letter for letter, a key in ConfigurationFields; FieldOf gives null for
    // one that does not.
    std::vector<const char*> keys;
    // A plain function pointer, so the lambdas in the table cannot capture anything. It copies
    // just what the one command carries, because fields that have not been sent yet must keep the
    // device's values in the copy.
    void (*take)(const Model& sent, Model& device);
};

// Keep one row per command number: the lookup stops at the first match. A write without a row
// still gets a record entry, but with an empty field list, and the stored configuration is left as
// it was.
const WrittenFields kWrittenFields[] = {
    {cmd::WriteMessage, {"message"}, [](const Model& s, Model& d) { d.message = s.message; }},
    {cmd::WriteTagDescriptorDate,
     {"date", "tag", "descriptor"},
     [](const Model& s, Model& d) {
         d.tag = s.tag;
         d.descriptor = s.descriptor;
         d.dateDay = s.dateDay;
         d.dateMonth = s.dateMonth;
         d.dateYear = s.dateYear;
     }},
    {cmd::WriteDamping, {"damping"}, [](const Model& s, Model& d) { d.damping = s.damping; }},
    {cmd::WriteRangeValues,
     {"upperRangeValue", "lowerRangeValue"},
     [](const Model& s, Model& d) {
         d.upperRangeValue = s.upperRangeValue;
         d.lowerRangeValue = s.lowerRangeValue;
         // The units go along with the limits; left behind, the copy would pair new numbers with
         // old units.
         d.rangeUnits = s.rangeUnits;
     }},
    {cmd::WriteSensorType,
     {"measurementMode", "inputThreshold", "inputHysteresis", "inputTimeout", "averagingFilter",
      "inputOptionBits"},
     [](const Model& s, Model& d) {
         d.measurementMode = s.measurementMode;
         d.inputConfig = s.inputConfig;
         d.averagingFilter = s.averagingFilter;
         d.inputTimeout = s.inputTimeout;
         d.inputThreshold = s.inputThreshold;
         d.inputHysteresis = s.inputHysteresis;
         d.debouncePeriod = s.debouncePeriod;
     }},
    {cmd::WriteScaling,
     {"scalingUpper", "scalingLower", "scalingEnabled", "scalingLabel"},
     [](const Model& s, Model& d) {
         d.scalingEnabled = s.scalingEnabled;
         d.scalingUpper = s.scalingUpper;
         d.scalingLower = s.scalingLower;
         d.scalingLabel = s.scalingLabel;
     }},
    {cmd::WriteDisplayMode,
     {"displayMode"},
     [](const Model& s, Model& d) { d.displayMode = s.displayMode; }},
    {cmd::WriteOutputScaling,
     {"outputLower", "outputUpper"},
     [](const Model& s, Model& d) {
         d.outputLower = s.outputLower;
         d.outputUpper = s.outputUpper;
     }},
    {cmd::WriteConfig3, {"optionBits"}, [](const Model& s, Model& d) { d.config3 = s.config3; }},
    {cmd::WriteCurveRange,
     {"customCurveUpper", "customCurveLower", "customCurveUnits", "customCurveLabel"},
     [](const Model& s, Model& d) {
         d.curveUpper = s.curveUpper;
         d.curveLower = s.curveLower;
         d.curveUnits = s.curveUnits;
         d.curveLabel = s.curveLabel;
     }},
    {cmd::WriteSensorTrimPoints,
     {"sensorTrimPoint1", "sensorTrimPoint2"},
     [](const Model& s, Model& d) {
         d.trimPoint1Value = s.trimPoint1Value;
         d.trimPoint2Value = s.trimPoint2Value;
     }},
    {cmd::WriteAlarmConfig,
     {"overRangeLimit", "underRangeLimit"},
     [](const Model& s, Model& d) {
         d.overRangeLimit = s.overRangeLimit;
         d.underRangeLimit = s.underRangeLimit;
     }},
};

// The pointer leads into the static table, so it stays valid for the whole run. Null means the
// command has no row, and writeEntry then looks at its special cases.
const WrittenFields* FieldsWrittenBy(std::uint16_t number) {
    const auto it = std::find_if(std::begin(kWrittenFields), std::end(kWrittenFields),
                                 [number](const auto& row) { return row.number == number; });
    return it != std::end(kWrittenFields) ? &*it : nullptr;
}

// Decides whether an acknowledged command is recorded as "trim" or "write". A number added here
// needs a case in trimEntry too, or its entry will name the command and carry no values.
bool IsTrim(std::uint16_t number) {
    switch (number) {
        case cmd::TrimLoopCurrentZero:
        case cmd::TrimLoopCurrentGain:
        case cmd::TrimOutputZero:
        case cmd::TrimOutputFull:
        case cmd::WriteSensorTrimZero:
        case cmd::WriteSensorTrimFull:
        case cmd::WriteLowerCalibration:
        case cmd::WriteUpperCalibration:
        case cmd::ResetTrimming:
            return true;
        default:
            return false;
    }
}

// Commands that change the device although their rows do not count them as
// writes for the settle time.
bool ChangesTheDevice(const device::CommandRow& row) {
    return row.isWrite || IsTrim(row.number) || row.number == cmd::FixCurrent ||
           row.number == cmd::WriteDeviceId || row.number == cmd::PerformDeviceReset;
}

// A number missing from the command table is still recorded, under the name "unknown", so the
// number itself is not lost.
Json CommandJson(const hart::HARTCommand& command) {
    const auto* row = device::FindCommand(command.commandNumber);
    return Json{{"number", command.commandNumber}, {"name", row ? row->name : "unknown"}};
}

// Takes the unit from the measurement mode of the model passed in, so trim values are labelled by
// the mode held at that moment.
std::string RangeUnit(const Model& m) {
    return hart::UnitsLabel(RangeUnitsFor(m.measurementMode));
}

Json FieldOf(const char* key, const Model& model) {
    for (const auto& field : ConfigurationFields()) {
        // The string_view makes this a comparison of characters; comparing the two pointers could
        // fail for equal text.
        if (std::string_view(field.key) == key) {
            return FieldJson(field.read(model));
        }
    }
    // Becomes a JSON null, so the entry keeps the key and shows that there was no value to read.
    return nullptr;
}

// A variable that is set but empty counts as missing, so the fallback is used for both.
std::string EnvironmentOr(const char* name, std::string fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : fallback;
}

}  // namespace

// Tries the full name from the password database first, then the login name, then USER, and ends
// with "unknown", so the caller does not get an empty name from a blank full-name field.
std::string UserFullName() {
    const passwd* user = ::getpwuid(::getuid());
    if (user != nullptr && user->pw_gecos != nullptr) {
        std::string name = user->pw_gecos;
        // The field can hold several parts separated by commas, with the name first: "Full
        // Name,Room 4" becomes "Full Name". Without a comma, find returns npos and substr keeps
        // the whole text.
        name = name.substr(0, name.find(','));
        if (!name.empty()) {
            return name;
        }
    }
    return user != nullptr && user->pw_name != nullptr ? user->pw_name
                                                       : EnvironmentOr("USER", "unknown");
}

// Fills the context from the machine and account the program runs under. The user here is the
// login name, not the full name that UserFullName looks for.
RecordContext LocalRecordContext(std::string program, std::string version) {
    RecordContext context;
    context.program = std::move(program);
    context.version = std::move(version);
    const passwd* user = ::getpwuid(::getuid());
    context.user = user != nullptr && user->pw_name != nullptr ? user->pw_name
                                                               : EnvironmentOr("USER", "unknown");
    char host[256] = {};
    // One byte is held back from gethostname, which need not terminate a name it had to cut. The
    // array starts as zeros, so that last byte ends the string in any case.
    context.host = ::gethostname(host, sizeof host - 1) == 0 ? host : "unknown";
    context.folder = record::DefaultRecordFolder();
    context.now = [] { return std::chrono::system_clock::now(); };
    return context;
}

void RecordKeeper::enable(RecordContext context) {
    // append calls the clock for every entry it writes, and calling an empty std::function throws,
    // so a context without one gets the system clock.
    if (!context.now) {
        context.now = [] { return std::chrono::system_clock::now(); };
    }
    // Has to come before the move below, which takes the clock out of context. The process id
    // tells apart two programs that were enabled in the same millisecond.
    m_sessionId = IsoUtcMillis(context.now()) + "-" + std::to_string(::getpid());
    m_context = std::move(context);
}

// Hands over the stored failure and clears it, so one failure is reported once and append is free
// to keep the next.
std::optional<std::string> RecordKeeper::takeFailure() {
    return std::exchange(m_failure, std::nullopt);
}

// Puts the common fields in front of the caller's and appends the result to the device's file.
// Without a context or an identified device it returns silently, so callers need not check first.
void RecordKeeper::append(const char* kind, Json fields) {
    if (!m_context || !m_device) {
        return;
    }
    // One reading of the clock serves both the entry and the file name. With two readings, an
    // entry made around midnight could land in the file of another day than its own time.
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
        // The key is present for simulated sessions only; its absence stands for a real one.
        entry["simulated"] = true;
    }
    // Added after the common fields, and the ordered JSON type keeps that order. A caller's key
    // that equals a common one, such as "time", would replace its value.
    for (auto& [key, value] : fields.items()) {
        entry[key] = std::move(value);
    }
    const auto failed = record::AppendEntry(
        m_context->folder, record::RecordFileName(*m_device, time.substr(0, 10)), entry);
    // A failure already waiting is kept, since the first one is closest to the cause and later
    // appends often fail for the same reason.
    if (failed && !m_failure) {
        m_failure = *failed;
    }
}

// Makes the device in model the one that later entries belong to. The key is manufacturer, type
// and id together, so equal ids from different device types stay separate.
void RecordKeeper::identify(const Model& model) {
    const record::DeviceKey key{model.manufacturerCode, model.deviceType, model.deviceId};
    // The same device may identify itself again at the start of an activity. Returning here keeps
    // the configuration copy and the write flag, which the lines below would throw away.
    if (m_device && *m_device == key) {
        return;
    }
    m_device = key;
    // What was known belonged to the previous device; kept, it would appear as false "old" values
    // for this one.
    m_deviceConfiguration.reset();
    m_anyWrite = false;
    m_deviceJson =
        Json{{"manufacturer",
              Enumeration(model.manufacturerCode, hart::ManufacturerName(model.manufacturerCode))},
             {"deviceType", Enumeration(model.deviceType, DeviceTypeName(model.deviceType))},
             {"deviceId", model.deviceId}};
    // One "session" entry per device, even when the user goes from one device to a second and
    // back. The return still clears m_anyWrite above, so the next configuration read counts as
    // "as-found" again.
    if (std::find(m_sessionWritten.begin(), m_sessionWritten.end(), key) ==
        m_sessionWritten.end()) {
        m_sessionWritten.push_back(key);
        // append needs m_device and m_deviceJson, which is why both are set before this call.
        append("session", Json{{"revisions", Json{{"universal", model.universalRevision},
                                                  {"device", model.deviceRevision},
                                                  {"software", model.softwareRevision},
                                                  {"hardware", model.hardwareRevision}}}});
    }
}

// Expects model to hold the reply already, as both the identification and the recorded values are
// read from it. Reads are only counted; commands that change the device also get an entry.
void RecordKeeper::acknowledged(int activity, const hart::HARTCommand& command,
                                const Model& model) {
    // A reply with a communication error, or with a response class above warning, proves no change
    // in the device. A warning still counts as accepted.
    if (command.commError != 0 ||
        hart::ResponseClass(command.responseCode) > hart::kResponseWarning) {
        return;
    }
    if (command.commandNumber == cmd::ReadUniqueIdentifier ||
        command.commandNumber == cmd::ReadUniqueIdentifierByTag) {
        // Done before any entry is made for this reply, so that nothing is filed under the device
        // that was connected before.
        identify(model);
    }
    ++m_acknowledged;
    const auto* row = device::FindCommand(command.commandNumber);
    m_lastAcknowledged = row ? row->name : std::to_string(command.commandNumber);
    if (row == nullptr || !ChangesTheDevice(*row)) {
        return;
    }
    // From here on, a configuration read of this device is recorded as "as-left".
    m_anyWrite = true;
    // Outside a loop test the same command goes on to writeEntry, for example the one that ends a
    // download with a current of 0 mA.
    if (command.commandNumber == cmd::FixCurrent && activity == kLoopTest) {
        append("loop-test", Json{{"activity", ActivityName(activity)},
                                 {"command", CommandJson(command)},
                                 {"current", Quantity(model.fixedCurrent, "mA")},
                                 {"fixed", model.fixedCurrent != 0.0f}});
    } else if (IsTrim(command.commandNumber)) {
        trimEntry(command, model);
    } else {
        writeEntry(activity, command, model);
    }
}

// Records one write with its fields, old and new, then brings the stored configuration up to date,
// so that a second write of the same field shows the first one's value as old.
void RecordKeeper::writeEntry(int activity, const hart::HARTCommand& command, const Model& model) {
    Json entry{{"activity", ActivityName(activity)}, {"command", CommandJson(command)}};
    auto fields = Json::array();
    if (const auto* written = FieldsWrittenBy(command.commandNumber)) {
        for (const char* key : written->keys) {
            // "old" only where this session knows what the device held.
            Json field{{"field", key}};
            if (m_deviceConfiguration) {
                field["old"] = FieldOf(key, *m_deviceConfiguration);
            }
            field["new"] = FieldOf(key, model);
            fields.push_back(std::move(field));
        }
        if (m_deviceConfiguration) {
            // Runs after the loop has read every old value. Moved up, it would make "old" equal to
            // "new".
            written->take(model, *m_deviceConfiguration);
        }
    } else if (command.commandNumber == cmd::SetUpperRangeValue ||
               command.commandNumber == cmd::SetLowerRangeValue) {
        // The device took its present input: what it holds now is unknown.
        m_deviceConfiguration.reset();
    }
    // Stays an empty array for commands without a table row, so a reader of the record finds the
    // key in every write entry.
    entry["fields"] = std::move(fields);
    // Writes outside the saved configuration carry their own values.
    switch (command.commandNumber) {
        case cmd::WriteCurvePoint:
            entry["values"] = Json{{"point", model.curvePointIndex},
                                   {"x", model.curvePointX},
                                   {"y", model.curvePointY}};
            break;
        case cmd::WriteCurvePointCount:
            entry["values"] = Json{{"pointCount", model.curvePointCount}};
            break;
        case cmd::WriteFailMode:
            entry["values"] = Json{{"failMode", model.failMode}};
            break;
        case cmd::FixCurrent:
            entry["values"] = Json{{"current", Quantity(model.fixedCurrent, "mA")}};
            break;
        case cmd::WriteDeviceId:
            entry["values"] = Json{{"newDeviceId", model.newDeviceId}};
            break;
        case cmd::WriteHardwareRevision:
            entry["values"] = Json{{"newHardwareRevision", model.newHardwareRevision}};
            break;
        default:
            break;
    }
    append("write", std::move(entry));
}

// Records the value a trim aimed at beside the reading it was corrected with; the two calibration
// writes carry a value alone and the reset its selector.
void RecordKeeper::trimEntry(const hart::HARTCommand& command, const Model& model) {
    Json entry{{"command", CommandJson(command)}};
    const auto mA = [](double value) { return Quantity(value, "mA"); };
    switch (command.commandNumber) {
        case cmd::TrimLoopCurrentZero:
            // The output limits are kept in tenths of a milliampere: 38 becomes 3.8 mA. Dividing
            // by 10.0 rather than 10 keeps the fraction.
            entry["setValue"] = mA(model.outputLower / 10.0);
            entry["referenceReading"] = mA(model.trimZeroCurrent);
            break;
        case cmd::TrimLoopCurrentGain:
            entry["setValue"] = mA(model.outputUpper / 10.0);
            entry["referenceReading"] = mA(model.trimFullCurrent);
            break;
        case cmd::TrimOutputZero:
            // This trim and the next work at fixed points of 4 and 20 mA, whatever output limits
            // are configured.
            entry["setValue"] = mA(4.0);
            entry["referenceReading"] = mA(model.trimZeroCurrent);
            break;
        case cmd::TrimOutputFull:
            entry["setValue"] = mA(20.0);
            entry["referenceReading"] = mA(model.trimFullCurrent);
            break;
        case cmd::WriteSensorTrimZero:
            entry["setValue"] = Quantity(model.trimPoint1Value, RangeUnit(model));
            entry["referenceReading"] = Quantity(model.trimPoint1Reading, RangeUnit(model));
            break;
        case cmd::WriteSensorTrimFull:
            entry["setValue"] = Quantity(model.trimPoint2Value, RangeUnit(model));
            entry["referenceReading"] = Quantity(model.trimPoint2Reading, RangeUnit(model));
            break;
        case cmd::WriteLowerCalibration:
            entry["setValue"] = model.lowerCalibValue;
            break;
        case cmd::WriteUpperCalibration:
            entry["setValue"] = model.upperCalibValue;
            break;
        case cmd::ResetTrimming:
            entry["reset"] = model.trimResetSelector;
            break;
        default:
            break;
    }
    append("trim", std::move(entry));
}

// Takes the whole model as the device's present state, which makes "old" values available again
// after a range capture had dropped the copy.
void RecordKeeper::configurationRead(const Model& model) {
    m_deviceConfiguration = model;
    // The choice depends on whether this device has acknowledged a change since it was last
    // identified as a new one, not on which activity did the read.
    append(m_anyWrite ? "as-left" : "as-found", Json{{"configuration", ConfigurationJson(model)}});
}

void RecordKeeper::activityEnded(const ActivityEnd& end, const Model& model) {
    // An activity in which the device acknowledged nothing leaves no outcome entry.
    if (m_acknowledged > 0) {
        if (end.activity == kDownload && end.outcome.ok()) {
            // After a completed download the model is taken as what the device holds, without
            // reading it back. A comparison with the device is recorded separately, by verified or
            // notVerified.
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
    // Cleared even when nothing was recorded, so that the next activity starts counting from zero.
    m_acknowledged = 0;
    m_lastAcknowledged.clear();
}

// An empty list means that the device holds everything that was sent. Otherwise each difference is
// stored with the sent value and the held one.
void RecordKeeper::verified(const std::vector<FieldDifference>& notTaken) {
    append("verify", Json{{"verified", notTaken.empty()},
                          {"notTaken", DifferencesJson(notTaken, "sent", "holds")}});
}

// The "readBack" key set to false separates "could not be checked" from a check that found
// differences; both have "verified" false.
void RecordKeeper::notVerified(const std::string& reason) {
    append("verify", Json{{"verified", false}, {"readBack", false}, {"reason", reason}});
}

}  // namespace tsl::session
