/*
 * Builds the JSON documents that the commands print. Each builder starts from Document, which sets
 * the schema and the kind, then adds its keys in the order they are to appear; JsonLine turns the
 * result into text. The builders take what was already read and talk to no device. They treat a
 * missing value in two ways: the universal data leaves the key out, while scan entries and log
 * rows keep the key and write null.
 */
#include "cli/json_documents.h"

#include <cstdio>

#include <chrono>
#include <ctime>

#include "hart/reference_tables.h"
#include "session/devices/device_status_words.h"
#include "session/devices/universal_settings.h"
#include "session/pages/texts.h"
#include "session/record/configuration_fields.h"

namespace tsl::cli {

// An indent of -1 gives the compact form, and line breaks inside strings are escaped, so the
// newline added here is the only one. With the library's default error handler, dump would throw
// on bytes that are not UTF-8.
std::string JsonLine(const nlohmann::ordered_json& document) {
    // A device's bytes need not be UTF-8; they never make the output invalid.
    return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// ordered_json keeps the order of insertion, so schema and kind come first in every document built
// on this.
nlohmann::ordered_json Document(const char* kind) {
    return nlohmann::ordered_json{{"schema", kJsonSchema}, {"kind", kind}};
}

nlohmann::ordered_json IsoDate(int day, int month, int yearsSince1900) {
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before the day because it indexes kDays; a month of 0 or 13 would read
    // outside the array. Day 16, month 12 and year 126 pass and give 126 + 1900 = 2026, so
    // "2026-12-16".
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) {
        return nullptr;
    }
    return session::Format("%04d-%02d-%02d", yearsSince1900 + 1900, month, day);
}

std::string MeasurementModeName(int mode) {
    return session::MeasurementModeName(mode);
}

nlohmann::ordered_json IdentityDocument(const device::QTXHartHelper& m,
                                        const std::string& identity) {
    auto doc = Document("identity");
    doc["identity"] = identity;
    doc["manufacturer"] =
        Enumeration(m.manufacturerCode, hart::ManufacturerName(m.manufacturerCode));
    doc["deviceType"] = Enumeration(m.deviceType, session::DeviceTypeName(m.deviceType));
    doc["deviceId"] = m.deviceId;
    doc["softwareRevision"] = m.softwareRevision;
    doc["hardwareRevision"] = m.hardwareRevision;
    doc["qtx"] = session::IsQtx(m);
    return doc;
}

namespace {

// The code is written whatever the name: a QTX gets the fixed name, any other device the text made
// from its identity.
nlohmann::ordered_json DeviceTypeJson(const hart::universal::IdentityRecord& id) {
    const auto code = session::DeviceTypeCode(id);
    return Enumeration(
        code, session::IsQtxIdentity(id) ? std::string("QTX") : session::DeviceTypeText(id));
}

}  // namespace

nlohmann::ordered_json UniversalDeviceDocument(const session::UniversalDevice& d) {
    const auto& id = d.identity;
    auto doc = Document("info");
    doc["manufacturer"] =
        Enumeration(id.manufacturerCode, hart::ManufacturerName(id.manufacturerCode));
    doc["deviceType"] = DeviceTypeJson(id);
    doc["deviceId"] = id.deviceId;
    doc["pollAddress"] = d.pollAddress;
    doc["universalRevision"] = id.universalRevision;
    doc["deviceRevision"] = id.deviceRevision;
    doc["softwareRevision"] = id.softwareRevision;
    doc["hardwareRevision"] = id.hardwareRevision;
    doc["qtx"] = session::IsQtxIdentity(id);
    // Adds the key only when there is a value. A string that is present but empty is still
    // written, so a reader can tell it from one the device did not give.
    const auto text = [&](const char* key, const std::optional<std::string>& value) {
        if (value) {
            doc[key] = *value;
        }
    };
    text("tag", d.tag);
    text("longTag", d.longTag);
    text("descriptor", d.descriptor);
    text("message", d.message);
    // The date is packed in one number, the day in bits 16 to 23, the month in bits 8 to 15 and
    // the years since 1900 in the low byte: 0x100C7E gives 16, 12 and 126. An impossible date
    // leaves the key with null, whereas no date leaves no key.
    if (d.date) {
        doc["date"] =
            IsoDate(static_cast<int>((*d.date >> 16) & 0xFF),
                    static_cast<int>((*d.date >> 8) & 0xFF), static_cast<int>(*d.date & 0xFF));
    }
    if (d.pv) {
        doc["pv"] = Quantity(d.pv->value, session::TrimmedText(hart::UnitsLabel(d.pv->units)));
        doc["pvUnits"] =
            Enumeration(d.pv->units, session::TrimmedText(hart::UnitsLabel(d.pv->units)));
    }
    if (d.loopCurrent) {
        doc["loopCurrent"] = Quantity(*d.loopCurrent, "mA");
    }
    if (d.percentRange) {
        doc["percentRange"] = Quantity(*d.percentRange, "%");
    }
    if (d.rangeUnits) {
        doc["rangeUnits"] =
            Enumeration(*d.rangeUnits, session::TrimmedText(hart::UnitsLabel(*d.rangeUnits)));
    }
    if (d.upperRangeValue) {
        doc["upperRangeValue"] = *d.upperRangeValue;
    }
    if (d.lowerRangeValue) {
        doc["lowerRangeValue"] = *d.lowerRangeValue;
    }
    if (d.damping) {
        doc["damping"] = *d.damping;
    }
    if (d.transferFunction) {
        doc["transferFunction"] =
            Enumeration(*d.transferFunction, session::TransferFunctionName(*d.transferFunction));
    }
    // Only the code 1 gives true; any other code that was read gives false.
    if (d.writeProtect) {
        doc["writeProtected"] = *d.writeProtect == 1;
    }
    if (d.locked) {
        doc["locked"] = *d.locked;
    }
    if (d.finalAssemblyNumber) {
        doc["finalAssemblyNumber"] = *d.finalAssemblyNumber;
    }
    if (d.additionalStatus) {
        doc["additionalStatus"] = session::HexText(*d.additionalStatus);
    }
    // The whole status object depends on the extended status. When that is there but the
    // additional status is not, standardized is an empty array, so its type stays the same for a
    // reader.
    if (const auto extended = session::ExtendedDeviceStatus(d)) {
        nlohmann::ordered_json status{
            {"ne107", session::Ne107Name(session::Ne107Class(*extended))},
            {"extended", session::ExtendedStatusSentences(*extended)},
            {"standardized", d.additionalStatus
                                 ? session::StandardizedStatusSentences(*d.additionalStatus)
                                 : std::vector<std::string>{}}};
        doc["status"] = std::move(status);
    }
    // What `qtx set` can write to it.
    doc["writable"] = session::WritableKeys(d);
    return doc;
}

nlohmann::ordered_json ScanDocument(const std::vector<session::FoundDevice>& found) {
    auto doc = Document("scan");
    // Made as an array from the start, so a scan that found nothing gives [] and not null.
    auto devices = nlohmann::ordered_json::array();
    for (const auto& f : found) {
        nlohmann::ordered_json device;
        device["address"] = f.address ? nlohmann::ordered_json(*f.address) : nullptr;
        device["manufacturer"] = Enumeration(f.identity.manufacturerCode,
                                             hart::ManufacturerName(f.identity.manufacturerCode));
        device["deviceType"] = DeviceTypeJson(f.identity);
        device["deviceId"] = f.identity.deviceId;
        device["tag"] = f.tag;
        device["qtx"] = session::IsQtxIdentity(f.identity);
        devices.push_back(device);
    }
    doc["devices"] = devices;
    return doc;
}

nlohmann::ordered_json ConfigurationDocument(const device::QTXHartHelper& m,
                                             const std::string& identity,
                                             const std::string& summary) {
    auto doc = Document("configuration");
    doc["identity"] = identity;
    doc["rangeUnits"] = Enumeration(m.rangeUnits, hart::UnitsLabel(m.rangeUnits));
    // Keys and their order come from the field table, the one --ignore of diff takes its names
    // from, so a field added there appears here by itself.
    for (const auto& field : session::ConfigurationFields()) {
        doc[field.key] = FieldJson(field.read(m));
    }
    doc["summary"] = summary;
    return doc;
}

nlohmann::ordered_json SampleDocument(const device::QTXHartHelper& m) {
    auto doc = Document("sample");
    doc["time"] = session::IsoUtcMillis(std::chrono::system_clock::now());
    doc["pv"] = Quantity(m.pvValue, hart::UnitsLabel(m.pvUnits));
    doc["current"] = Quantity(m.loopCurrent, "mA");
    doc["percentOfRange"] = Quantity(m.percentOfRange, "%");
    return doc;
}

nlohmann::ordered_json LogSampleDocument(const session::MonitorSample& s) {
    auto doc = Document("sample");
    doc["time"] = session::IsoUtcMillis(s.time);
    // The cast comes before the division to keep the fraction: a count of 1500 gives 1.5.
    doc["elapsedSeconds"] = static_cast<double>(s.elapsed.count()) / 1000.0;
    // A missing value becomes null under its usual key, so every row of a log has the same keys,
    // also when the poll failed.
    const auto quantity = [](const std::optional<float>& value, const std::string& unit) {
        return value ? Quantity(*value, unit) : nlohmann::ordered_json();
    };
    doc["pv"] = quantity(s.pv, s.pvUnit);
    doc["current"] = quantity(s.loopCurrent, "mA");
    doc["percentOfRange"] = quantity(s.percentRange, "%");
    doc["deviceStatus"] = s.deviceStatus ? nlohmann::ordered_json(*s.deviceStatus) : nullptr;
    doc["outcome"] = s.outcome;
    return doc;
}

nlohmann::ordered_json ErrorDocument(const std::string& outcome, const std::string& text) {
    auto doc = Document("error");
    doc["outcome"] = outcome;
    doc["text"] = text;
    return doc;
}

}  // namespace tsl::cli
