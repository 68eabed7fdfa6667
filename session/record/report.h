#pragma once

#include <string>
#include <vector>

#include "device/qtx_hart_helper.h"
#include "session/controller/session_types.h"

namespace tsl::session {

// The one-page configuration report as text runs on a 900 x 1200 grid; the
// front ends draw them ("Courier New", 16 high, 10 wide).
enum class ReportFont { Normal, Bold, BoldUnderlined };

struct TextRun {
    int x = 0;
    int y = 0;
    ReportFont font = ReportFont::Normal;
    std::string text;

    bool operator==(const TextRun&) const = default;
};

inline constexpr int kReportWidth = 900;
inline constexpr int kReportHeight = 1200;

// The page for what the form shows now; call after GatherForm.
std::vector<TextRun> BuildReport(const device::QTXHartHelper& model, const Pages& pages,
                                 const ViewState& view, const std::string& fileName);

}  // namespace tsl::session
