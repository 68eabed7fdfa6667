/*
 * Writes a loop check out as JSON, as CSV rows and as a plain text table. All three take the
 * as-found result and treat the as-left one as optional or separate, since it exists only after a
 * trim. FixedNumber() supplies the locale-independent decimals here and for the certificate.
 */
#include "session/operations/loop_check_report.h"

#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

#include "hart/reference_tables.h"
#include "session/monitor/monitor_log.h"
#include "session/pages/texts.h"
#include "session/record/field_json.h"

namespace tsl::session {

namespace {

using Json = nlohmann::ordered_json;

// Currents to the microampere, errors to a thousandth of a percent: what a
// bench meter resolves, and a number in the data however the desktop writes them.
// `per` steps to the unit: dividing by a power of ten gives the double nearest the decimal.
double Rounded(double value, double per) {
    // With `per` 1e6, 8.0000004 becomes 8.0.
    return std::round(value * per) / per;
}

Json CheckJson(const LoopCheckResult& result) {
    Json points = Json::array();
    for (const auto& p : result.points) {
        Json point{{"percent", p.percent},
                   {"expectedMa", Rounded(p.expectedMa, 1e6)},
                   {"measuredMa", Rounded(p.measuredMa, 1e6)},
                   {"deviceMa", Rounded(p.deviceMa, 1e6)},
                   {"errorPercent", Rounded(p.errorPercent, 1e4)},
                   {"pass", p.pass}};
        // "settled" is written only when false; a reader must take a missing key as settled.
        if (!p.settled) {
            point["settled"] = false;
        }
        points.push_back(std::move(point));
    }
    return Json{{"points", std::move(points)}, {"pass", result.pass()}};
}

}  // namespace

// The document describes the check as it stands, so after an early end "asFound" holds just the
// points judged until then. "trim" and "asLeft" are present in any case, null without a trim,
// whereas "failure" appears only when there is a text.
Json LoopCheckJson(const LoopCheck& check, const std::string& meterKind,
                   const std::string& connection) {
    const auto& m = check.device();
    // The device pads its tag with blanks or NULs.
    std::string tag = m.tag.substr(0, m.tag.find('\0'));
    tag.erase(tag.find_last_not_of(' ') + 1);
    Json doc{
        {"device", Json{{"manufacturer", Enumeration(m.manufacturerCode,
                                                     hart::ManufacturerName(m.manufacturerCode))},
                        {"deviceType", Enumeration(m.deviceType, DeviceTypeName(m.deviceType))},
                        {"deviceId", m.deviceId},
                        {"tag", tag}}},
        {"meter", Json{{"kind", meterKind},
                       {"identity", check.meter().identity().text()},
                       {"connection", connection}}},
        {"tolerancePercent", check.plan().tolerancePercent},
        {"settleSeconds", static_cast<double>(check.plan().settle.count()) / 1000.0},
        {"asFound", CheckJson(check.asFound())}};
    if (const auto& trim = check.trim()) {
        doc["trim"] = Json{{"zeroReadingMa", Rounded(trim->zeroReadingMa, 1e6)},
                           {"gainReadingMa", Rounded(trim->gainReadingMa, 1e6)}};
    } else {
        doc["trim"] = nullptr;
    }
    doc["asLeft"] = check.asLeft() ? CheckJson(*check.asLeft()) : Json(nullptr);
    // Uses end(), so a stop or a failure outside the points makes this false although "asFound" or
    // "asLeft" may say true for its own points.
    doc["pass"] = check.end() == LoopCheckEnd::Passed;
    if (!check.failureText().empty()) {
        doc["failure"] = check.failureText();
    }
    return doc;
}

std::string FixedNumber(double value, int decimals) {
    // No "-0.000": a value that rounds to nothing is nothing.
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals)) {
        // At 3 decimals the limit is 0.0005: -0.0004 would print as "-0.000" and is set to zero
        // first, giving "0.000".
        value = 0.0;
    }
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.setf(std::ios::fixed);
    text.precision(decimals);
    text << value;
    return text.str();
}

// The names must stay in the order in which LoopCheckCsvRows() joins its values.
const char* LoopCheckCsvHeader() {
    return "check,percent,expected_ma,measured_ma,device_ma,error_percent,pass";
}

// As-found and as-left rows share one list and are told apart by the first column. There is no
// column for settling: a point that never settled shows only as false under pass.
std::vector<std::string> LoopCheckCsvRows(const LoopCheck& check) {
    std::vector<std::string> rows;
    const auto add = [&rows](const char* name, const LoopCheckResult& result) {
        for (const auto& p : result.points) {
            rows.push_back(std::string(name) + "," + PlainNumber(static_cast<float>(p.percent)) +
                           "," + FixedNumber(p.expectedMa, 6) + "," + FixedNumber(p.measuredMa, 6) +
                           "," + FixedNumber(p.deviceMa, 6) + "," + FixedNumber(p.errorPercent, 4) +
                           "," + (p.pass ? "true" : "false"));
        }
    };
    add("as-found", check.asFound());
    if (check.asLeft()) {
        add("as-left", *check.asLeft());
    }
    return rows;
}

// Formats one pass; the caller supplies the title and calls again for the other pass.
std::string LoopCheckTable(const char* title, const LoopCheckResult& result) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << title << "\n";
    // snprintf cuts a row that would not fit in the buffer and still ends it with a NUL.
    char line[160];
    // The heads are as wide as value and unit together: 11 for "%8s mA" and 9 for "%7s %%". Change
    // both formats together to keep the columns in line.
    std::snprintf(line, sizeof line, "  %7s  %11s  %11s  %11s  %9s  %s\n", "point", "expected",
                  "meter", "device", "error", "result");
    out << line;
    for (const auto& p : result.points) {
        const std::string percent = FixedNumber(p.percent, 1) + " %";
        const std::string verdict = !p.settled ? "FAIL (not settled)" : p.pass ? "pass" : "FAIL";
        // The strings FixedNumber() returns live until the end of this statement, so their c_str()
        // pointers hold for the whole call.
        std::snprintf(line, sizeof line, "  %7s  %8s mA  %8s mA  %8s mA  %7s %%  %s\n",
                      percent.c_str(), FixedNumber(p.expectedMa, 4).c_str(),
                      FixedNumber(p.measuredMa, 4).c_str(), FixedNumber(p.deviceMa, 4).c_str(),
                      FixedNumber(p.errorPercent, 3).c_str(), verdict.c_str());
        out << line;
    }
    out << "  " << (result.pass() ? "passed" : "failed") << "\n";
    return out.str();
}

}  // namespace tsl::session
