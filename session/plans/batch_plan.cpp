/*
 * Turns a CSV and a template model into rows ready to commission, or into the list of reasons why
 * not. The header is checked first and settles how rows find their devices. Each row then starts
 * as a copy of the template, takes its cells with the measurement mode first, goes through a
 * controller's refresh and the page checks, and is linted if those two raised nothing. Problems
 * gather in one list for the whole file, and a plan with its fingerprint is handed out only when
 * that list stays empty.
 */
#include "session/plans/batch_plan.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <sstream>

#include "device/configuration_file.h"
#include "session/controller/session_controller.h"
#include "session/pages/page_checks.h"
#include "session/plans/csv_records.h"
#include "session/plans/plan_fields.h"
#include "session/texts/translation.h"

namespace tsl::session {

namespace {

// The controller's refresh turns a model into the pages' values; its notices
// are gathered here rather than shown.
class NoticeGatherer final : public UserInterface {
  public:
    // Answers at once, so a refresh can run with nobody there to press a button; the text is kept
    // for CheckWithPages to report.
    Answer showMessage(const Message& message) override {
        notices.push_back(message.text);
        return Answer::Ok;
    }
    std::vector<std::string> notices;
};

// The keys must match the CSV's header names, since ColumnFor compares them with the row's
// columns. Without a default label, a compiler can warn when a new field is left out here.
const char* KeyOf(PageField field) {
    switch (field) {
        case PageField::LowerRange:
            return "lowerRangeValue";
        case PageField::UpperRange:
            return "upperRangeValue";
        case PageField::OverRange:
            return "overRangeLimit";
        case PageField::UnderRange:
            return "underRangeLimit";
        case PageField::LowerScaling:
            return "scalingLower";
        case PageField::UpperScaling:
            return "scalingUpper";
        case PageField::Damping:
            return "damping";
        case PageField::LowerCurrent:
            return "outputLower";
        case PageField::UpperCurrent:
            return "outputUpper";
        case PageField::Hysteresis:
            return "inputHysteresis";
        case PageField::Threshold:
            return "inputThreshold";
        case PageField::Timeout:
            return "inputTimeout";
        case PageField::Averaging:
            return "averagingFilter";
        case PageField::TrimPoint1:
            return "sensorTrimPoint1";
        case PageField::TrimPoint2:
            return "sensorTrimPoint2";
        case PageField::CurveUpper:
            return "customCurveUpper";
        case PageField::CurveLower:
            return "customCurveLower";
    }
    return "";
}

// One check of a page as the page runs it when the field is left.
struct PageRule {
    // The field to blame when the check's result names no focus of its own.
    PageField field;
    // Takes the pages by plain reference, so a check is free to change them; the caller hands it a
    // copy.
    std::function<CheckResult(Pages&)> check;
};

// Built once, on the first call. The order of the rules is the order in which a row's problems are
// reported.
const std::vector<PageRule>& PageRules() {
    static const std::vector<PageRule> rules{
        {PageField::UpperRange, [](Pages& p) { return CheckRangeValue(p.range, Side::Upper); }},
        {PageField::LowerRange, [](Pages& p) { return CheckRangeValue(p.range, Side::Lower); }},
        {PageField::OverRange, [](Pages& p) { return CheckOverRange(p.range); }},
        {PageField::UnderRange, [](Pages& p) { return CheckUnderRange(p.range); }},
        {PageField::UpperScaling,
         [](Pages& p) {
             // The scaling pair is checked only while scaling is on; otherwise a default result
             // stands in for the check.
             return p.range.scalingEnabled ? CheckScalingPair(p.range, Side::Upper) : CheckResult{};
         }},
        {PageField::LowerCurrent, [](Pages& p) { return CheckLowerCurrent(p.output); }},
        {PageField::UpperCurrent, [](Pages& p) { return CheckUpperCurrent(p.output); }},
        {PageField::Damping, [](Pages& p) { return CheckDamping(p.output); }},
        {PageField::Threshold, [](Pages& p) { return CheckThreshold(p.input); }},
        {PageField::Hysteresis, [](Pages& p) { return CheckHysteresis(p.input); }},
        {PageField::Timeout, [](Pages& p) { return CheckTimeout(p.input); }},
    };
    return rules;
}

// The key a notice is about: the row's own column when it has one of them.
std::string ColumnFor(const std::vector<std::string>& candidates, const PlanRow& row) {
    // The candidates' order decides, not the CSV's: the first candidate that is a column of the
    // row wins. If the row has none of them, the first candidate is named anyway, since the value
    // then came from the template.
    for (const auto& key : candidates) {
        for (const auto& [column, value] : row.values) {
            if (column == key) {
                return key;
            }
        }
    }
    return candidates.empty() ? std::string() : candidates.front();
}

// Finds what the pages would say about the row in two passes: first the notices of the
// controller's refresh, then each page rule on the values that the refresh left.
void CheckWithPages(PlanRow& row, std::vector<PlanProblem>& problems) {
    NoticeGatherer gatherer;
    SessionController controller(gatherer);
    controller.model() = row.planned;
    controller.RefreshForm();
    if (!gatherer.notices.empty()) {
        // A consistency rule changed the row: it cannot be written as planned.
        std::vector<std::string> changed;
        // The refresh worked on the controller's copy, so comparing it with the untouched plan
        // shows which keys were changed.
        for (const auto& d : CompareConfigurations(row.planned, controller.model())) {
            changed.push_back(d.key);
        }
        // The notices do not say which key they belong to, so all of them share this one column.
        const auto column = ColumnFor(changed, row);
        for (const auto& notice : gatherer.notices) {
            problems.push_back({row.row, column, notice});
        }
    }
    const Pages shown = controller.pages();
    for (const auto& rule : PageRules()) {
        // A fresh copy for each rule, so that a value corrected by one check cannot hide a problem
        // from the next.
        Pages pages = shown;
        const auto result = rule.check(pages);
        for (const auto& notice : result.notices) {
            const auto field = result.focus.value_or(rule.field);
            // The focused field is tried before the rule's own. If the upper range check focuses
            // the lower range but the CSV has only upperRangeValue, the problem is put under
            // upperRangeValue.
            problems.push_back(
                {row.row, ColumnFor({KeyOf(field), KeyOf(rule.field)}, row), notice.message.text});
        }
    }
}

// Reads a decimal or 0x-prefixed number of at most 24 bits: "0x1A2B" gives 6699, "16777215" is the
// largest accepted and "16777216" is refused.
std::optional<std::uint32_t> DeviceIdFrom(const std::string& text) {
    std::uint32_t value = 0;
    std::string_view digits = text;
    int base = 10;
    // A bare "0x" is too short for the prefix rule, stays decimal, stops at the x and is refused
    // below.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
        base = 16;
    }
    const auto [stop, ec] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // The parse must end exactly at the end of the text, so "12a" and "12 " are refused rather
    // than read as 12.
    if (digits.empty() || ec != std::errc() || stop != digits.data() + digits.size() ||
        value > 0xFFFFFF) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint8_t> AddressFrom(const std::string& text) {
    int value = -1;
    // Parsed as an int, so that "-1" and "300" reach the range check as they are instead of
    // wrapping into a byte.
    const auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || stop != text.data() + text.size() || value < 0 ||
        value > 63) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(value);
}

// Works on the raw bytes, so even a changed line ending gives another fingerprint, and
// BatchJournal::open then refuses the old journal.
std::string Fingerprint(std::string_view csv, const device::QTXHartHelper& templateModel) {
    // FNV-1a over the plan's bytes and the template's image: enough to tell plans apart.
    std::uint64_t hash = 1469598103934665603ULL;
    const auto mix = [&hash](unsigned char byte) {
        // FNV-1a needs the XOR before the multiplication; the product wraps at 64 bits by design.
        hash ^= byte;
        hash *= 1099511628211ULL;
    };
    for (const char c : csv) {
        mix(static_cast<unsigned char>(c));
    }
    for (const auto byte : device::WriteConfigurationImage(templateModel)) {
        mix(byte);
    }
    std::ostringstream text;
    text << std::hex << hash;
    return text.str();
}

// The measurement mode first: it decides what the range values mean.
std::vector<std::size_t> ApplyOrder(const std::vector<std::string>& header) {
    std::vector<std::size_t> order(header.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Stable, so the other columns keep the file's order: for damping, measurementMode,
    // upperRangeValue the result is 1, 0, 2.
    std::stable_partition(order.begin(), order.end(),
                          [&header](std::size_t i) { return header[i] == "measurementMode"; });
    return order;
}

}  // namespace

std::string PlanRow::tag() const {
    auto text = planned.tag;
    // For a tag of spaces only, the search gives npos and npos + 1 is 0, so the whole text is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string PlanProblem::describe() const {
    // Either part may be missing; a problem with neither row nor column is its bare text.
    std::string where;
    if (row > 0) {
        where = Tr("Session", "row ") + std::to_string(row);
    }
    if (!column.empty()) {
        where += (where.empty() ? "" : ", ") + std::string(Tr("Session", "column ")) + column;
    }
    return where.empty() ? text : where + ": " + text;
}

PlanReading ReadBatchPlan(std::string_view csv, const device::QTXHartHelper& templateModel) {
    PlanReading reading;
    auto& problems = reading.problems;
    const auto records = ReadCsvRecords(csv);
    if (!records.error.empty()) {
        problems.push_back({0, "", records.error});
        return reading;
    }
    // One record is the header alone, so at least two are needed.
    if (records.records.size() < 2) {
        problems.push_back(
            {0, "", Tr("Session", "the plan has no rows: a header and a row per device")});
        return reading;
    }
    BatchPlan plan;
    plan.columns = records.records.front();
    // Spreadsheets that use the comma as decimal mark separate fields with semicolons, so the
    // delimiter tells how numbers in the cells are written. The flag goes along to
    // SetFieldFromText.
    const bool comma = records.delimiter == ';';
    // -1 means that the header has no such column; no cell index can equal it in the loop below.
    int deviceIdColumn = -1;
    int addressColumn = -1;
    std::map<std::string, int> seen;
    for (std::size_t i = 0; i < plan.columns.size(); ++i) {
        const auto& name = plan.columns[i];
        // Header problems do not stop the reading, so the rows are still checked and one run
        // reports as much as it can.
        if (seen.count(name) > 0) {
            problems.push_back({1, name, Tr("Session", "the column is named twice")});
        }
        seen[name] = static_cast<int>(i);
        if (name == "deviceId") {
            deviceIdColumn = static_cast<int>(i);
        } else if (name == "address") {
            addressColumn = static_cast<int>(i);
        } else if (name == "date") {
            problems.push_back(
                {1, name,
                 Tr("Session", "a download stamps the day it writes; a plan cannot set the date")});
        } else if (!IsConfigurationKey(name)) {
            problems.push_back({1, name,
                                Tr("Session",
                                   "not a field of the configuration document, nor deviceId or "
                                   "address")});
        }
    }
    if (deviceIdColumn >= 0 && addressColumn >= 0) {
        problems.push_back(
            {1, "address",
             Tr("Session", "a row finds its device by deviceId or by address, not both")});
    }
    // If both columns are there, deviceId is taken just to go on; the problem added above already
    // refuses the plan.
    plan.binding = deviceIdColumn >= 0  ? PlanBinding::DeviceId
                   : addressColumn >= 0 ? PlanBinding::Address
                                        : PlanBinding::Bench;
    const auto order = ApplyOrder(plan.columns);
    // These remember the first row that claimed each device. As emplace never overwrites, rows 5
    // and 7 repeating row 2's ID are both reported against row 2.
    std::map<std::uint32_t, int> rowOfDevice;
    std::map<int, int> rowOfAddress;
    for (std::size_t r = 1; r < records.records.size(); ++r) {
        const auto& record = records.records[r];
        PlanRow row;
        // Record 0 is the header, which is row 1, so record 1 is row 2.
        row.row = static_cast<int>(r) + 1;
        // With a wrong field count the cells cannot be matched to columns, so the row gets this
        // one problem and no further checks.
        if (record.size() != plan.columns.size()) {
            problems.push_back({row.row, "",
                                Say(Tr("Session", "the row has %zu fields, the header %zu"),
                                    record.size(), plan.columns.size())});
            continue;
        }
        // Columns that the CSV lacks keep the template's values.
        row.planned = templateModel;
        for (const auto i : order) {
            const auto& column = plan.columns[i];
            const auto& text = record[i];
            row.values.emplace_back(column, text);
            std::string why;
            if (static_cast<int>(i) == deviceIdColumn) {
                // Duplicates are found by number, not by text, so "255" and "0xFF" count as the
                // same device.
                row.deviceId = DeviceIdFrom(text);
                if (!row.deviceId) {
                    problems.push_back(
                        {row.row, column,
                         "\"" + text + Tr("Session", "\" is not a device ID (0 to 0xFFFFFF)")});
                } else if (const auto [it, fresh] = rowOfDevice.emplace(*row.deviceId, row.row);
                           !fresh) {
                    problems.push_back({row.row, column,
                                        Say(Tr("Session", "device ID %s is row %d's device too"),
                                            text.c_str(), static_cast<int>(it->second))});
                }
            } else if (static_cast<int>(i) == addressColumn) {
                row.address = AddressFrom(text);
                if (!row.address) {
                    problems.push_back(
                        {row.row, column,
                         "\"" + text + Tr("Session", "\" is not a poll address (0 to 63)")});
                } else if (const auto [it, fresh] = rowOfAddress.emplace(*row.address, row.row);
                           !fresh) {
                    problems.push_back({row.row, column,
                                        Say(Tr("Session", "poll address %s is row %d's device too"),
                                            text.c_str(), static_cast<int>(it->second))});
                }
            } else if (IsConfigurationKey(column) &&
                       !SetFieldFromText(row.planned, column, text, comma, why)) {
                problems.push_back({row.row, column, why});
            }
        }
        // The pages' sensor limits for the row's mode, as a download would send them.
        const std::size_t before = problems.size();
        CheckWithPages(row, problems);
        if (problems.size() == before) {
            for (auto& finding : LintConfiguration(row.planned)) {
                // An error refuses the plan like any other problem; warnings and notes stay with
                // the row.
                if (finding.level == LintLevel::Error) {
                    problems.push_back({row.row, ColumnFor({finding.field}, row), finding.text});
                } else {
                    row.findings.push_back(std::move(finding));
                }
            }
        }
        plan.rows.push_back(std::move(row));
    }
    // One problem anywhere withholds the whole plan, so a caller never gets just the good rows.
    if (problems.empty()) {
        plan.fingerprint = Fingerprint(csv, templateModel);
        reading.plan = std::move(plan);
    }
    return reading;
}

}  // namespace tsl::session
