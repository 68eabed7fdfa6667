/*
 * Checks the preview of input frequency against loop current, built from a transmitter's settings
 * alone. Each test starts from the same plain transmitter, changes a few fields, computes the
 * preview and looks up points near chosen inputs. The last test follows the same points into the
 * CSV and SVG texts.
 */
#include "session/plans/transfer_preview.h"

#include <gtest/gtest.h>

namespace tsl::session {
namespace {

// A linear 0 to 1000 Hz range on 4 to 20 mA: the output ends are in tenths of a milliampere, so 40
// is 4.0 mA. Bit 0x80 selects the high fail current.
device::QTXHartHelper PlainTransmitter() {
    device::QTXHartHelper m;
    m.measurementMode = 0;
    m.lowerRangeValue = 0.0f;
    m.upperRangeValue = 1000.0f;
    m.outputLower = 40;
    m.outputUpper = 200;
    m.config3 = 0x80;
    m.overRangeLimit = 1100.0f;
    m.underRangeLimit = 0.0f;
    return m;
}

// Needs at least one point, and on a tie keeps the earlier one. The result refers into the
// preview, so a temporary preview may only be used within the same expression.
const PreviewPoint& NearestPoint(const TransferPreview& p, double input) {
    const PreviewPoint* best = &p.points.front();
    for (const auto& point : p.points) {
        if (std::abs(point.input - input) < std::abs(best->input - input)) {
            best = &point;
        }
    }
    return *best;
}

TEST(TransferPreview, TheRangeTheUndefinedStretchAndTheFailCurrent) {
    auto m = PlainTransmitter();
    auto p = PreviewTransfer(m);
    EXPECT_EQ(p.inputUnit, "Hz");
    const auto& mid = NearestPoint(p, 500);
    // The expected current is worked out from the point's own input, as the grid need not hit 500
    // Hz exactly; there it would be 12 mA.
    EXPECT_NEAR(mid.currentMa, 4.0 + 16.0 * mid.input / 1000.0, 1e-6);
    EXPECT_EQ(NearestPoint(p, 500).segment, PreviewSegment::Range);
    // Beyond the range with no alarm: held at 20 mA, but the Parts do not say so.
    EXPECT_EQ(NearestPoint(p, 1150).segment, PreviewSegment::Undefined);
    EXPECT_NEAR(NearestPoint(p, 1150).currentMa, 20.0, 1e-6);
    EXPECT_GE(p.points.front().input, 0.0);  // no negative frequency

    // 1050 Hz lies past the range end at 1000 but below the limit at 1100, so it stays undefined;
    // 1150 Hz is past both and fails.
    m.config3 = 0x80 | 0x20;  // the over-range alarm on at 1100 Hz
    p = PreviewTransfer(m);
    EXPECT_EQ(NearestPoint(p, 1050).segment, PreviewSegment::Undefined);
    EXPECT_EQ(NearestPoint(p, 1150).segment, PreviewSegment::Fail);
    EXPECT_DOUBLE_EQ(NearestPoint(p, 1150).currentMa, 23.6);
    m.config3 = 0x20;  // fail low
    EXPECT_DOUBLE_EQ(NearestPoint(PreviewTransfer(m), 1150).currentMa, 3.6);

    // Reverse acting: 20 mA at the low end.
    m = PlainTransmitter();
    m.outputLower = 200;
    m.outputUpper = 40;
    EXPECT_NEAR(NearestPoint(PreviewTransfer(m), 0).currentMa, 20.0, 1e-6);  // 0 Hz is a grid point
}

TEST(TransferPreview, TheCustomCurveShapesTheRange) {
    auto m = PlainTransmitter();
    m.config3 |= 0x01;
    m.curveLower = 0.0f;
    m.curveUpper = 100.0f;
    // 500 Hz gives 80 % or 16.8 mA, so 250 Hz gives 40 % or 10.4 mA and 750 Hz gives 90 % or 18.4
    // mA.
    const CurvePoints curve{{0, 500, 1000}, {0, 80, 100}};  // steep, then flat
    const auto p = PreviewTransfer(m, curve);
    // 80 % of the curve's range at 500 Hz, by straight lines between the points.
    const auto& low = NearestPoint(p, 250);
    EXPECT_NEAR(low.currentMa, 4.0 + 16.0 * (0.8 * low.input / 500.0), 1e-3);
    const auto& high = NearestPoint(p, 750);
    EXPECT_NEAR(high.currentMa, 4.0 + 16.0 * (0.8 + 0.2 * (high.input - 500.0) / 500.0), 1e-3);
}

TEST(TransferPreview, TheFilesKeepThePointAndTheTitleStaysText) {
    const auto p = PreviewTransfer(PlainTransmitter());
    const std::string csv = PreviewCsv(p);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // header and the first row.
    EXPECT_EQ(csv.rfind("input,current_ma,segment\n0.000000,4.0000,range\n", 0), 0u) << csv;
    EXPECT_NE(csv.find(",undefined\n"), std::string::npos);
    // The markup characters must come out escaped, and the control character must vanish, since
    // XML 1.0 does not allow it.
    const std::string svg = PreviewSvg(p, "plant <b>&</b>\x01.qtx");
    EXPECT_NE(svg.find("plant &lt;b&gt;&amp;&lt;/b&gt;.qtx"), std::string::npos);
    EXPECT_NE(svg.find("stroke-dasharray"), std::string::npos);
    EXPECT_NE(svg.find("not defined: saturation"), std::string::npos);
    EXPECT_NE(svg.find("NE 43 measuring band (3.8 to 20.5 mA)"), std::string::npos);
}

}  // namespace
}  // namespace tsl::session
