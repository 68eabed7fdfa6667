/*
 * Lays out a loop check as a printable certificate, line by line through a PageSetter. The heading
 * and conditions come first, then the as-found table, the trim readings and as-left table where
 * there are any, the overall result and the signature. Everything is read from the LoopCheck,
 * apart from the context's time, connection and meter kind. Columns are made by padding with
 * blanks.
 */
#include "session/operations/loop_check_certificate.h"
#include "session/operations/loop_check_report.h"

#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

#include "hart/reference_tables.h"
#include "session/pages/texts.h"
#include "session/record/page_setter.h"

namespace tsl::session {

namespace {

// Pads on the left: "pass" at width 6 gets two blanks. Text that is already as wide is returned
// whole, never cut, and then pushes its row to the right.
std::string RightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

void CheckTable(PageSetter& pages, const char* title, const LoopCheckResult& result) {
    pages.gap();
    // One line for each point plus three for the title, the column heads and the result: 8 for
    // five points.
    pages.keep(static_cast<int>(result.points.size()) + 3);
    pages.line(title, ReportFont::Bold);
    pages.line(RightAligned("Point", 8) + RightAligned("Expected", 13) +
               RightAligned("Reference", 13) + RightAligned("Device", 13) +
               RightAligned("Error", 11) + "   Result");
    for (const auto& p : result.points) {
        pages.line(RightAligned(FixedNumber(p.percent, 1) + " %", 8) +
                   RightAligned(FixedNumber(p.expectedMa, 4) + " mA", 13) +
                   RightAligned(FixedNumber(p.measuredMa, 4) + " mA", 13) +
                   RightAligned(FixedNumber(p.deviceMa, 4) + " mA", 13) +
                   RightAligned(FixedNumber(p.errorPercent, 3) + " %", 11) + "   " +
                   (!p.settled ? "fail (not settled)"
                    : p.pass   ? "pass"
                               : "FAIL"));
    }
    pages.line(std::string("Result: ") + (result.pass() ? "within tolerance" : "out of tolerance"));
}

}  // namespace

std::vector<std::vector<TextRun>> LoopCheckCertificatePages(const LoopCheck& check,
                                                            const CertificateContext& context) {
    const auto& m = check.device();
    const auto& plan = check.plan();
    // The tag ends at its first NUL, then loses its trailing blanks. For a tag of blanks only,
    // find_last_not_of gives npos, and npos + 1 is 0, so all of it is erased and the heading goes
    // without a tag.
    std::string tag = m.tag.substr(0, m.tag.find('\0'));
    tag.erase(tag.find_last_not_of(' ') + 1);
    PageSetter pages;
    pages.line(tag.empty() ? std::string("Loop Calibration Certificate")
                           : "Loop Calibration Certificate: " + tag,
               ReportFont::BoldUnderlined);
    pages.gap();
    pages.line("Device: " + hart::ManufacturerName(m.manufacturerCode) + " " +
               DeviceTypeName(m.deviceType) + ", device ID " + std::to_string(m.deviceId) +
               (tag.empty() ? std::string() : ", tag " + tag));
    if (context.simulated) {
        pages.line("Simulated transmitter (demonstration)");
    }
    // Cuts by position, so the time must have the form shown in CertificateContext:
    // "2027-01-03T17:02:11.250Z" prints as "2027-01-03 17:02 UTC". With fewer than 11 characters
    // the second substr throws.
    pages.line("Date: " + context.time.substr(0, 10) + " " + context.time.substr(11, 5) + " UTC");
    pages.line("Reference meter: " + check.meter().identity().text());
    pages.line("Connection: " + context.connection + " (" + context.meterKind + ")");
    pages.line("Output span: " + FixedNumber(check.span().lowerMa, 3) + " to " +
               FixedNumber(check.span().upperMa, 3) + " mA");
    // 0.1 % of a 16 mA span is 0.016 mA, printed as 16.0 µA.
    pages.line("Tolerance: " + FixedNumber(plan.tolerancePercent, 3) + " % of span (" +
               FixedNumber(check.span().toleranceMa(plan.tolerancePercent) * 1000.0, 1) +
               " µA); settle " + FixedNumber(static_cast<double>(plan.settle.count()) / 1000.0, 1) +
               " s; " + std::to_string(plan.readings) + " readings a point");
    CheckTable(pages, "As found", check.asFound());
    if (const auto& trim = check.trim()) {
        pages.gap();
        pages.line("Output trimmed: zero read " + FixedNumber(trim->zeroReadingMa, 4) +
                       " mA, gain read " + FixedNumber(trim->gainReadingMa, 4) + " mA",
                   ReportFont::Bold);
    }
    if (const auto& left = check.asLeft()) {
        CheckTable(pages, "As left", *left);
    }
    pages.gap();
    // Taken from end(), not pass(), so a check that was stopped or could not release the current
    // prints FAILED even if its points passed.
    const bool passed = check.end() == LoopCheckEnd::Passed;
    pages.line(std::string("Overall result: ") + (passed ? "PASSED" : "FAILED"), ReportFont::Bold);
    if (!check.failureText().empty()) {
        std::string why = check.failureText();
        // The trim window's message has a line break inside; each becomes one blank so that the
        // reason is set as a single line.
        for (std::size_t at; (at = why.find("\r\r\n")) != std::string::npos;) {
            why.replace(at, 3, " ");
        }
        pages.line(why);
    }
    pages.signature();
    return pages.take();
}

}  // namespace tsl::session
