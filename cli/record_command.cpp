/*
 * Lists, shows and prints the commissioning records kept in the default record folder, without
 * opening a line to a device. The subcommand's callback leaves its name in the options, and
 * RunRecord picks the matching function by it. Listing and showing write either one JSON document
 * or text lines passed through Printable, while the report goes to the PDF writer. Reading can
 * also yield notices, which count as content: a record with notices but no entries is not treated
 * as missing.
 */
#include <CLI/CLI.hpp>
#include <set>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/pdf_output.h"
#include "cli/qtx_session.h"
#include "record/record_reader.h"
#include "session/record/record_text.h"

namespace tsl::cli {

namespace {

void TellNotices(const Options& o, std::ostream& err, const std::vector<std::string>& notices) {
    if (o.json) {
        return;  // they are in the document
    }
    for (const auto& notice : notices) {
        err << "qtx: " << notice << "\n";
    }
}

int List(const Options& o, std::ostream& out) {
    const auto folder = record::DefaultRecordFolder();
    std::vector<record::DeviceRecordFiles> devices;
    for (auto& device : record::ListRecords(folder)) {
        // A device met only on the simulated line is a demo, not a commissioning.
        const auto first = record::FirstEntry(device);
        const auto simulated = first.find("simulated");
        // An entry without the mark, or with anything but true in it, counts as a real device;
        // only an explicit true hides the device unless --all is given.
        if (o.recordAll || simulated == first.end() || *simulated != true) {
            devices.push_back(std::move(device));
        }
    }
    if (o.json) {
        auto doc = Document("record-list");
        doc["folder"] = folder.string();
        auto list = nlohmann::ordered_json::array();
        for (const auto& device : devices) {
            const auto first = record::FirstEntry(device);
            auto identity = first.value("device", nlohmann::ordered_json::object());
            // The default above covers only a missing key. If "device" is there but is, say, a
            // string, value() on it would throw, so an empty object takes its place.
            if (!identity.is_object()) {
                identity = nlohmann::ordered_json::object();
            }
            // Identity fields that are missing come out as null, so each device has the same keys;
            // the device ID comes from the record files and not from the first entry.
            list.push_back(
                {{"manufacturer", identity.value("manufacturer", nlohmann::ordered_json())},
                 {"deviceType", identity.value("deviceType", nlohmann::ordered_json())},
                 {"deviceId", device.device.deviceId},
                 {"days", device.days}});
        }
        doc["devices"] = std::move(list);
        out << JsonLine(doc);
        return kExitOk;
    }
    if (devices.empty()) {
        out << "No device is recorded in " << folder.string()
            << (o.recordAll ? ".\n" : " (demo runs are listed with --all).\n");
    }
    for (const auto& device : devices) {
        out << Printable(session::RecordDeviceLine(device, record::FirstEntry(device))) << "\n";
    }
    return kExitOk;
}

int Show(const Options& o, std::ostream& out, std::ostream& err) {
    const auto folder = record::DefaultRecordFolder();
    std::vector<std::uint32_t> ids;
    if (o.recordDevice) {
        ids.push_back(*o.recordDevice);
    } else {
        for (const auto& device : record::ListRecords(folder)) {
            // Only the previous ID is compared, so equal IDs must stand side by side in the list:
            // 7, 7, 9 gives 7, 9, but 7, 9, 7 would read device 7 twice.
            if (ids.empty() || ids.back() != device.device.deviceId) {
                ids.push_back(device.device.deviceId);
            }
        }
    }
    record::RecordEntries all;
    for (std::uint32_t id : ids) {
        auto read = record::ReadDeviceRecord(folder, id);
        std::move(read.entries.begin(), read.entries.end(), std::back_inserter(all.entries));
        std::move(read.notices.begin(), read.notices.end(), std::back_inserter(all.notices));
    }
    // Finding nothing is a failure only when a device was asked for; showing all of an empty
    // folder succeeds.
    if (o.recordDevice && all.entries.empty() && all.notices.empty()) {
        return Failure(o, out, err, "file",
                       "nothing is recorded for device " + std::to_string(*o.recordDevice) +
                           " in " + folder.string(),
                       kExitFile);
    }
    TellNotices(o, err, all.notices);
    const auto unfinished = record::UnfinishedRuns(all.entries);
    if (o.json) {
        auto doc = Document("record");
        doc["entries"] = all.entries;
        doc["notices"] = all.notices;
        doc["unfinishedRuns"] = unfinished;
        out << JsonLine(doc);
        return kExitOk;
    }
    // The last entry of each unfinished run, found walking backwards.
    std::set<std::string> open(unfinished.begin(), unfinished.end());
    std::vector<bool> endsUnfinished(all.entries.size(), false);
    // The index is tested before it is decremented, so the unsigned value never wraps inside the
    // loop and an empty list runs no step.
    for (std::size_t i = all.entries.size(); i-- > 0;) {
        // erase() returns 1 only the first time a session is met from the end, which is its last
        // entry. With sessions A, B, A and A unfinished, index 2 is marked and index 0 is not.
        endsUnfinished[i] = open.erase(all.entries[i].value("session", std::string())) > 0;
    }
    for (std::size_t i = 0; i < all.entries.size(); ++i) {
        for (const auto& line : session::RecordEntryLines(all.entries[i])) {
            out << Printable(line) << "\n";
        }
        if (endsUnfinished[i]) {
            out << "    the run ended here without an outcome: the program was stopped or lost "
                   "power during the operation\n";
        }
    }
    return kExitOk;
}

int Report(const Options& o, std::ostream& out, std::ostream& err) {
    const auto folder = record::DefaultRecordFolder();
    // Dereferenced without a test because the report subcommand makes --device required.
    const auto read = record::ReadDeviceRecord(folder, *o.recordDevice);
    if (read.entries.empty() && read.notices.empty()) {
        return Failure(o, out, err, "file",
                       "nothing is recorded for device " + std::to_string(*o.recordDevice) +
                           " in " + folder.string(),
                       kExitFile);
    }
    TellNotices(o, err, read.notices);
    const auto pages = session::RecordReportPages(
        read, *o.recordDevice, o.technician.empty() ? session::UserFullName() : o.technician);
    return WritePdf(
        o, out, err,
        {pages, "Commissioning Record", "record-report", "Commissioning record written to"});
}

}  // namespace

void RecordOptions(CLI::App& command, Options& o) {
    // Exactly one subcommand must be given, so a successful parse always sets one of the three
    // actions.
    command.require_subcommand(1, 1);
    auto* list = command.add_subcommand("list", "the devices with a record");
    // Lets options that the subcommand does not know be taken by the parent command, so they may
    // also follow the subcommand's name.
    list->fallthrough();
    list->add_flag("--all", o.recordAll, "also the devices of demo runs on the simulated line");
    list->callback([&o] { o.action = "list"; });
    auto* show = command.add_subcommand("show", "the entries, of one device or of all");
    show->fallthrough();
    show->add_option("--device", o.recordDevice, "the device ID");
    show->callback([&o] { o.action = "show"; });
    auto* report = command.add_subcommand("report", "one device's record as a PDF");
    report->fallthrough();
    report->add_option("--device", o.recordDevice, "the device ID")->required();
    report->add_option("-o,--output", o.output, "the PDF file (- standard output)")->required();
    report->add_option("--technician", o.technician,
                       "the name that signs the record (default: your full name)");
    report->callback([&o] { o.action = "report"; });
}

// The commissioning record of this user; no device is needed.
int RunRecord(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.action == "list") {
        return List(o, out);
    }
    if (o.action == "show") {
        return Show(o, out, err);
    }
    // No test is needed for the last action, as "report" is the only one left.
    return Report(o, out, err);
}

}  // namespace tsl::cli
