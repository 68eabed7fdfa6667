/*
 * Lays out a finished row's result document as certificate pages and derives the stem of its file
 * names. Everything about the device comes from the JSON document, and the context adds just the
 * plan, the time and the simulation note. The sections are set from top to bottom through one page
 * setter, whose pages are taken at the end, after the signature. The document must hold the keys
 * changes, notTaken, loopCheck, findings and asLeft, if need be as null, because indexing a const
 * JSON object with an absent key is undefined.
 */
#include "session/operations/batch_certificate.h"

#include <cstdio>

#include "session/operations/loop_check_report.h"
#include "session/record/page_setter.h"

namespace tsl::session {

namespace {

using Json = nlohmann::ordered_json;

// A document's field value as the record prints it: {value, unit}, {code, name}, text.
std::string ValueText(const Json& v) {
    if (v.is_null()) {
        return "(none)";
    }
    if (v.is_string()) {
        return "\"" + v.get<std::string>() + "\"";
    }
    if (v.is_boolean()) {
        return v.get<bool>() ? "on" : "off";
    }
    // The number is printed as JSON writes it and the unit follows if there is one: value 4.0 with
    // unit "mA" gives "4.0 mA". An object with both a value and a name takes this branch.
    if (v.is_object() && v.contains("value")) {
        return v["value"].dump() + (v.value("unit", "").empty() ? "" : " " + v.value("unit", ""));
    }
    if (v.is_object() && v.contains("name")) {
        return v.value("name", "") + " (" + v["code"].dump() + ")";
    }
    return v.dump();
}

// A half of the check that was not measured, null or without points, prints nothing, not even its
// title.
void PointsTable(PageSetter& pages, const char* title, const Json& check) {
    if (!check.is_object() || !check.contains("points")) {
        return;
    }
    pages.gap();
    // One line for each point, plus the title and the column heads.
    pages.keep(static_cast<int>(check["points"].size()) + 2);
    pages.line(std::string(title) + ": " + (check.value("pass", false) ? "pass" : "FAIL"),
               ReportFont::Bold);
    pages.line("    %    expected mA   meter mA   device mA   error % span", ReportFont::Bold);
    for (const auto& p : check["points"]) {
        char line[96];
        // The widths here line up with the column heads above; change both together.
        std::snprintf(line, sizeof line, "%5s   %11s  %9s  %10s  %8s   %s",
                      FixedNumber(p.value("percent", 0.0), 0).c_str(),
                      FixedNumber(p.value("expectedMa", 0.0), 4).c_str(),
                      FixedNumber(p.value("measuredMa", 0.0), 4).c_str(),
                      FixedNumber(p.value("deviceMa", 0.0), 4).c_str(),
                      FixedNumber(p.value("errorPercent", 0.0), 3).c_str(),
                      p.value("pass", false) ? "pass" : "FAIL");
        pages.line(line);
    }
}

}  // namespace

std::vector<std::vector<TextRun>> BatchCertificatePages(const Json& result,
                                                        const BatchCertificateContext& context) {
    PageSetter pages;
    const auto tag = result.value("tag", "");
    pages.line(tag.empty() ? std::string("Commissioning Certificate")
                           : "Commissioning Certificate: " + tag,
               ReportFont::BoldUnderlined);
    pages.gap();
    pages.line("Plan: " + context.plan + ", row " + std::to_string(result.value("row", 0)));
    pages.line("Device ID " + result.value("deviceId", "") + " at poll address " +
               std::to_string(result.value("address", 0)));
    if (context.simulated) {
        pages.line("Simulated transmitter (demonstration)");
    }
    // The length check covers both cuts below: "2027-01-03T17:02:11.250Z" gives "2027-01-03
    // 17:02". A shorter or empty time leaves the date line out.
    if (context.time.size() >= 16) {
        pages.line("Date: " + context.time.substr(0, 10) + " " + context.time.substr(11, 5) +
                   " UTC");
    }
    pages.gap();
    const auto& changes = result["changes"];
    if (changes.is_array() && !changes.empty()) {
        pages.line("Written (as found -> as planned)", ReportFont::Bold);
        for (const auto& c : changes) {
            pages.line(c.value("field", "") + ": " + ValueText(c["found"]) + " -> " +
                       ValueText(c["planned"]));
        }
    } else {
        pages.line("The device held its row as found: nothing was written.", ReportFont::Bold);
    }
    pages.gap();
    const auto& notTaken = result["notTaken"];
    // Just an empty list counts as verified; a null one, where no comparison was recorded, prints
    // as not verified.
    pages.line(notTaken.is_array() && notTaken.empty()
                   ? std::string("Verified: the device holds every field of its row.")
                   : std::string("Not verified: the device holds other values."),
               ReportFont::Bold);
    // Null when the batch ran without a loop check, and then the section is left out.
    if (const auto& check = result["loopCheck"]; check.is_object()) {
        pages.gap();
        pages.line("Loop check against " + check["meter"].value("identity", "") + " (" +
                       check["meter"].value("connection", "") + "), tolerance " +
                       FixedNumber(check.value("tolerancePercent", 0.0), 3) + " % of span",
                   ReportFont::Bold);
        PointsTable(pages, "As found", check["asFound"]);
        PointsTable(pages, "As left", check["asLeft"]);
    }
    const auto& findings = result["findings"];
    if (findings.is_array() && !findings.empty()) {
        pages.gap();
        pages.line("Configuration check", ReportFont::Bold);
        for (const auto& f : findings) {
            pages.line(f.value("level", "") + ": " + f.value("text", ""));
        }
    }
    pages.gap();
    // One line for each field, plus the heading.
    pages.keep(static_cast<int>(result["asLeft"].size()) + 1);
    pages.line("As left", ReportFont::Bold);
    if (result["asLeft"].is_object()) {
        for (const auto& [key, value] : result["asLeft"].items()) {
            pages.line(key + ": " + ValueText(value), ReportFont::Normal, 60);
        }
    }
    pages.signature();
    return pages.take();
}

// The row number and device ID keep the names apart when two rows share a tag. An empty tag drops
// out with its dash: "row-03-0x00A1B2".
std::string BatchResultStem(const Json& result) {
    std::string tag;
    for (const char c : result.value("tag", "")) {
        // Anything but ASCII letters, digits, dash, underscore and point becomes an underscore,
        // byte by byte: "FT 101/A" gives "FT_101_A", and a two-byte UTF-8 letter gives two
        // underscores.
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        tag += plain ? c : '_';
    }
    // Leading points go, so "..A" becomes "A" and a tag of points alone counts as empty.
    while (!tag.empty() && tag.front() == '.') {
        tag.erase(0, 1);
    }
    char row[16];
    // Two digits at least: row 3 gives "row-03", row 120 gives "row-120".
    std::snprintf(row, sizeof row, "row-%02d", result.value("row", 0));
    return std::string(row) + (tag.empty() ? "" : "-" + tag) + "-" + result.value("deviceId", "");
}

}  // namespace tsl::session
