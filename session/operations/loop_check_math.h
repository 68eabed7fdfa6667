#pragma once

#include <cmath>
#include <string>
#include <vector>

// The arithmetic of a loop check, without a wire or a meter.
namespace tsl::session {

// One point of a check, in % of the device's output span.
struct LoopPoint {
    double percent = 0.0;
    double expectedMa = 0.0;
    double measuredMa = 0.0;  // the meter's mean
    double deviceMa = 0.0;    // what the device says it drives (command 2)
    double errorPercent = 0.0;
    bool settled = true;  // the readings agreed within a tenth of the tolerance
    bool pass = false;
};

struct LoopCheckResult {
    std::vector<LoopPoint> points;
    bool pass() const;
};

// The output span in mA from the device's ends in tenths of mA (40, 200).
struct OutputSpan {
    double lowerMa = 4.0;
    double upperMa = 20.0;
    double span() const { return upperMa - lowerMa; }
    // outputLower + p/100 × (outputUpper − outputLower).
    double expectedAt(double percent) const { return lowerMa + percent / 100.0 * span(); }
    // The tolerance in mA for a tolerance in % of span.
    double toleranceMa(double percent) const { return percent / 100.0 * std::abs(span()); }
};

// (measured − expected) / span × 100.
double ErrorPercent(double measuredMa, double expectedMa, const OutputSpan& span);
// The readings agree when they spread no more than a tenth of the tolerance.
bool Settled(const std::vector<double>& readingsMa, double toleranceMa);
double Mean(const std::vector<double>& readingsMa);
// A point with the readings taken: its error and whether it passes.
LoopPoint Judge(double percent, const std::vector<double>& readingsMa, double deviceMa,
                bool settled, const OutputSpan& span, double tolerancePercent);

// "0,25,50,75,100" → the points; false with why for text that is not a list
// of percentages from 0 to 100.
bool ParsePoints(const std::string& text, std::vector<double>& points, std::string& why);
// The same from a person's field: points apart by ";" or blanks, and by ","
// too where the desktop's decimal separator is the point ("12,5; 50" on a
// German desktop is 12.5 and 50).
bool ParseTypedPoints(const std::string& text, bool decimalComma, std::vector<double>& points,
                      std::string& why);

}  // namespace tsl::session
