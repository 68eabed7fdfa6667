#pragma once

#include <optional>
#include <string>
#include <vector>

#include "device/qtx_hart_helper.h"
#include "session/plans/configuration_lint.h"

// How a configuration turns its input into the loop current: the range (and
// the custom curve when it is on), the output's ends, the alarm limits and
// the fail current. Between a range end and an alarm limit the Parts do not
// say how the device saturates: that stretch is marked undefined.
namespace tsl::session {

enum class PreviewSegment { Range, Undefined, Fail };

struct PreviewPoint {
    double input = 0.0;
    double currentMa = 0.0;
    PreviewSegment segment = PreviewSegment::Range;
};

struct TransferPreview {
    std::vector<PreviewPoint> points;  // in input order
    double inputLow = 0.0;
    double inputHigh = 0.0;
    std::string inputUnit;  // "Hz", "s"
    double failMa = 23.6;
};

TransferPreview PreviewTransfer(const device::QTXHartHelper& model,
                                const std::optional<CurvePoints>& curve = {});
// "input,current_ma,segment" and one row a point; numbers with a point.
std::string PreviewCsv(const TransferPreview& preview);
// The plot as an SVG document: NE 43's bands shaded, the undefined stretch
// dashed and labelled so, the fail current marked.
std::string PreviewSvg(const TransferPreview& preview, const std::string& title);

}  // namespace tsl::session
