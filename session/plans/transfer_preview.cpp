/*
 * Computes a sampled input-to-current curve and writes it out. PreviewTransfer picks the input
 * window, then gives each of its evenly spaced points a current and a segment; PreviewCsv and
 * PreviewSvg only format that result and do not go back to the model. A point's segment comes from
 * the alarm limits first and then from the range, and it decides the word in the CSV and the style
 * of the line in the plot. Numbers are written in the classic locale, so the program's locale
 * cannot put a comma into them.
 */
#include "session/plans/transfer_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

namespace tsl::session {

namespace {

constexpr int kSteps = 200;  // points across the range

// A value that would round to nothing is written as plain 0, so no "-0.0" appears: with one
// decimal, -0.04 is nearer to 0 than 0.05 and gives "0.0".
std::string Plain(double value, int decimals) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.setf(std::ios::fixed);
    text.precision(decimals);
    text << (std::abs(value) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : value);
    return text.str();
}

// A text from a file inside the document: markup in it stays text.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                // Control characters, which XML mostly forbids, are dropped, tabs and line breaks
                // included. The cast keeps the bytes of UTF-8 characters, which would be negative
                // in a signed char.
                if (static_cast<unsigned char>(c) >= 0x20) {
                    out += c;
                }
        }
    }
    return out;
}

const char* SegmentName(PreviewSegment segment) {
    switch (segment) {
        case PreviewSegment::Range:
            return "range";
        case PreviewSegment::Undefined:
            return "undefined";
        case PreviewSegment::Fail:
            break;
    }
    return "fail";
}

// The custom curve's output for an input, in % of its Y range; nothing outside its points.
std::optional<double> CurvePercent(const CurvePoints& c, double x, double yLow, double yHigh) {
    // One point makes no line, and equal Y ends would divide by zero.
    if (c.x.size() < 2 || yHigh == yLow) {
        return std::nullopt;
    }
    // The first pair of points around x is interpolated; c.y must be as long as c.x. Pairs whose
    // input does not rise are passed over, which also avoids a division by zero. With points (0,
    // 0) and (10, 50) and a Y range of 0 to 100, x = 4 gives y = 20 and so 20 %.
    for (std::size_t i = 1; i < c.x.size(); ++i) {
        if (x >= c.x[i - 1] && x <= c.x[i] && c.x[i] > c.x[i - 1]) {
            const double y =
                c.y[i - 1] + (x - c.x[i - 1]) / (c.x[i] - c.x[i - 1]) * (c.y[i] - c.y[i - 1]);
            return (y - yLow) / (yHigh - yLow) * 100.0;
        }
    }
    return std::nullopt;
}

}  // namespace

TransferPreview PreviewTransfer(const device::QTXHartHelper& m,
                                const std::optional<CurvePoints>& curve) {
    TransferPreview p;
    p.inputUnit = m.measurementMode >= 1 && m.measurementMode <= 3 ? "s" : "Hz";
    p.failMa = (m.config3 & 0x80) != 0 ? 23.6 : 3.6;
    const double lrv = m.lowerRangeValue;
    const double urv = m.upperRangeValue;
    // The range may be reversed, with the lower value above the upper. low and high put its ends
    // in order for the window and the tests, while currentAt uses lrv and urv as they are to keep
    // the direction.
    const double low = std::min(lrv, urv);
    const double high = std::max(lrv, urv);
    const double lowerMa = static_cast<double>(m.outputLower) / 10.0;
    const double upperMa = static_cast<double>(m.outputUpper) / 10.0;
    const bool overAlarm = (m.config3 & 0x20) != 0;
    const bool underAlarm = (m.config3 & 0x10) != 0;
    const bool curveOn = (m.config3 & 0x01) != 0 && curve;
    const double span = high - low;
    // Shown beyond the range: to the alarm limits when they are on, a fifth of the span otherwise.
    p.inputLow =
        underAlarm ? std::min<double>(m.underRangeLimit, low) - span * 0.1 : low - span * 0.2;
    // For 0 to 1000 Hz the window ends at 1200 without the alarm, and at 1300 + 100 = 1400 with a
    // limit of 1300. max keeps the whole range in view even when the limit lies inside it.
    p.inputHigh =
        overAlarm ? std::max<double>(m.overRangeLimit, high) + span * 0.1 : high + span * 0.2;
    if (p.inputUnit == "s" || low >= 0.0) {
        p.inputLow = std::max(p.inputLow, 0.0);  // no negative frequency or period
    }
    // With 0 to 1000 Hz on 4 to 20 mA, 250 Hz is 25 % and 4 + 0.25 * 16 = 8 mA; with 1000 to 0 Hz
    // it is 75 % and 16 mA. A range without width counts as 0 %.
    const auto currentAt = [&](double x) {
        double percent = urv == lrv ? 0.0 : (x - lrv) / (urv - lrv) * 100.0;
        if (curveOn) {
            // Outside the curve's points the straight line's percent stays.
            if (const auto c = CurvePercent(*curve, x, m.curveLower, m.curveUpper)) {
                percent = *c;
            }
        }
        return lowerMa + percent / 100.0 * (upperMa - lowerMa);
    };
    const double step = (p.inputHigh - p.inputLow) / kSteps;
    for (int i = 0; i <= kSteps; ++i) {
        const double x = p.inputLow + step * i;
        PreviewPoint point{x, 0.0, PreviewSegment::Range};
        // Tested before the range, so an alarm limit inside the range wins; a point exactly on a
        // limit is not yet a failure.
        if ((overAlarm && x > m.overRangeLimit) || (underAlarm && x < m.underRangeLimit)) {
            point.segment = PreviewSegment::Fail;
            point.currentMa = p.failMa;
        } else if (x < low || x > high) {
            // Held at the range end's current: how the device saturates is not defined.
            point.segment = PreviewSegment::Undefined;
            point.currentMa = currentAt(x < low ? low : high);
        } else {
            point.currentMa = currentAt(x);
        }
        p.points.push_back(point);
    }
    return p;
}

std::string PreviewCsv(const TransferPreview& preview) {
    std::string out = "input,current_ma,segment\n";
    for (const auto& point : preview.points) {
        out += Plain(point.input, 6) + "," + Plain(point.currentMa, 4) + "," +
               SegmentName(point.segment) + "\n";
    }
    return out;
}

std::string PreviewSvg(const TransferPreview& preview, const std::string& title) {
    constexpr double kWidth = 640, kHeight = 400, kLeft = 60, kRight = 20, kTop = 40, kBottom = 50;
    constexpr double kLowMa = 0.0, kHighMa = 25.0;
    const double x0 = preview.inputLow;
    // A range without width can leave both ends of the window equal; one unit of width then keeps
    // px from dividing by zero.
    const double x1 = preview.inputHigh > x0 ? preview.inputHigh : x0 + 1.0;
    const auto px = [&](double x) {
        return kLeft + (x - x0) / (x1 - x0) * (kWidth - kLeft - kRight);
    };
    // SVG's y grows downwards, so the highest current maps to the top: 25 mA to 40, 12.5 mA to 195
    // and 0 mA to 350.
    const auto py = [&](double ma) {
        return kTop + (kHighMa - ma) / (kHighMa - kLowMa) * (kHeight - kTop - kBottom);
    };
    std::ostringstream svg;
    svg.imbue(std::locale::classic());
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\""
        << kHeight << "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    // NE 43: failure at or below 3.6 and at or above 21.0 mA; measuring 3.8 to 20.5 mA.
    const auto band = [&](double fromMa, double toMa, const char* colour, const char* label) {
        svg << "<rect x=\"" << kLeft << "\" y=\"" << py(toMa) << "\" width=\""
            << kWidth - kLeft - kRight << "\" height=\"" << py(fromMa) - py(toMa) << "\" fill=\""
            << colour << "\" fill-opacity=\"0.25\"/>\n";
        svg << "<text x=\"" << kLeft + 4 << "\" y=\"" << py(toMa) + 12 << "\" fill=\"#555\">"
            << label << "</text>\n";
    };
    band(21.0, kHighMa, "#d33", "NE 43 failure (21.0 mA and above)");
    band(kLowMa, 3.6, "#d33", "NE 43 failure (3.6 mA and below)");
    band(3.8, 20.5, "#3a3", "NE 43 measuring band (3.8 to 20.5 mA)");
    for (double ma = 0; ma <= kHighMa; ma += 4) {
        svg << "<text x=\"" << kLeft - 6 << "\" y=\"" << py(ma) + 4 << "\" text-anchor=\"end\">"
            << Plain(ma, 0) << "</text>\n";
    }
    svg << "<text x=\"14\" y=\"" << kTop + (kHeight - kTop - kBottom) / 2
        << "\" transform=\"rotate(-90 14 " << kTop + (kHeight - kTop - kBottom) / 2
        << ")\" text-anchor=\"middle\">mA</text>\n";
    for (int i = 0; i <= 4; ++i) {
        const double x = x0 + (x1 - x0) * i / 4;
        svg << "<text x=\"" << px(x) << "\" y=\"" << kHeight - kBottom + 16
            << "\" text-anchor=\"middle\">" << Plain(x, x1 - x0 < 10 ? 3 : 0) << "</text>\n";
    }
    svg << "<text x=\"" << (kLeft + kWidth - kRight) / 2 << "\" y=\"" << kHeight - 12
        << "\" text-anchor=\"middle\">input (" << preview.inputUnit << ")</text>\n";
    svg << "<text x=\"" << kLeft << "\" y=\"22\" font-size=\"13\">" << Escaped(title)
        << "</text>\n";
    // Each run of one segment is one line: solid, dashed where undefined, red for the fail current.
    std::size_t start = 0;
    bool undefinedLabelled = false;
    while (start < preview.points.size()) {
        std::size_t end = start;
        while (end + 1 < preview.points.size() &&
               preview.points[end + 1].segment == preview.points[start].segment) {
            ++end;
        }
        const auto segment = preview.points[start].segment;
        svg << "<polyline fill=\"none\" stroke-width=\"2\" stroke=\""
            << (segment == PreviewSegment::Fail ? "#c00" : "#124") << "\""
            << (segment == PreviewSegment::Undefined ? " stroke-dasharray=\"6 4\"" : "")
            << " points=\"";
        // Runs share no point, so the line has a gap of one step where the segment changes.
        for (std::size_t i = start; i <= end; ++i) {
            svg << Plain(px(preview.points[i].input), 1) << ","
                << Plain(py(preview.points[i].currentMa), 1) << " ";
        }
        svg << "\"/>\n";
        // Only the first undefined stretch gets the label, even when there is one on either side.
        if (segment == PreviewSegment::Undefined && !undefinedLabelled) {
            undefinedLabelled = true;
            // Inside the plot, on the side the stretch is on, under the line.
            const bool right = preview.points[start].input > (x0 + x1) / 2;
            const auto& at = preview.points[right ? end : start];
            svg << "<text x=\"" << px(at.input) + (right ? -4 : 4) << "\" y=\""
                << py(at.currentMa) + 16 << "\" text-anchor=\"" << (right ? "end" : "start")
                << "\" fill=\"#555\">not defined: saturation</text>\n";
        }
        start = end + 1;
    }
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace tsl::session
