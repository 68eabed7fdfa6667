/*
 * Pairs an array of keys with a function that assigns the matching model members, one pair for
 * each kind of write. The two halves are kept in step by hand, since the compiler cannot tell that
 * a key lacks its assignment. Keys are text and often differ from the member names, so a search
 * for one does not find the other. Members outside the group keep their values in the destination,
 * which lets groups be taken one at a time.
 */
#pragma once

#include "device/qtx_hart_helper.h"

// The configuration fields each write of the command table carries, by the
// keys the record and the files name them with, and how a copy of the
// device's configuration takes them once the device did. For the table only.
namespace tsl::device::written {

using Model = QTXHartHelper;

// inline gives each array a single definition however many source files include the header.
inline constexpr const char* kMessageFields[] = {"message"};
// The one key date stands for dateDay, dateMonth and dateYear, so three keys cover five members in
// takeTag.
inline constexpr const char* kTagFields[] = {"date", "tag", "descriptor"};
inline constexpr const char* kDampingFields[] = {"damping"};
inline constexpr const char* kRangeFields[] = {"upperRangeValue", "lowerRangeValue"};
inline constexpr const char* kSensorTypeFields[] = {"measurementMode", "inputThreshold",
                                                    "inputHysteresis", "inputTimeout",
                                                    "averagingFilter", "inputOptionBits"};
inline constexpr const char* kScalingFields[] = {"scalingUpper", "scalingLower", "scalingEnabled",
                                                 "scalingLabel"};
inline constexpr const char* kDisplayFields[] = {"displayMode"};
inline constexpr const char* kOutputFields[] = {"outputLower", "outputUpper"};
inline constexpr const char* kConfig3Fields[] = {"optionBits"};
inline constexpr const char* kCurveRangeFields[] = {"customCurveUpper", "customCurveLower",
                                                    "customCurveUnits", "customCurveLabel"};
inline constexpr const char* kTrimPointFields[] = {"sensorTrimPoint1", "sensorTrimPoint2"};
inline constexpr const char* kAlarmFields[] = {"overRangeLimit", "underRangeLimit"};

// The source comes first. Both parameters have the same type, so swapped arguments still compile
// when both models can be modified.
inline void takeMessage(const Model& s, Model& d) {
    d.message = s.message;
}
inline void takeTag(const Model& s, Model& d) {
    d.tag = s.tag;
    d.descriptor = s.descriptor;
    d.dateDay = s.dateDay;
    d.dateMonth = s.dateMonth;
    d.dateYear = s.dateYear;
}
inline void takeDamping(const Model& s, Model& d) {
    d.damping = s.damping;
}
// rangeUnits travels with the limits although kRangeFields has no key for it; limits taken without
// their unit would describe a different range.
inline void takeRange(const Model& s, Model& d) {
    d.upperRangeValue = s.upperRangeValue;
    d.lowerRangeValue = s.lowerRangeValue;
    d.rangeUnits = s.rangeUnits;
}
// Seven members go with six keys: inputConfig and debouncePeriod do not appear among the keys
// under those names, and inputOptionBits is a key only.
inline void takeSensorType(const Model& s, Model& d) {
    d.measurementMode = s.measurementMode;
    d.inputConfig = s.inputConfig;
    d.averagingFilter = s.averagingFilter;
    d.inputTimeout = s.inputTimeout;
    d.inputThreshold = s.inputThreshold;
    d.inputHysteresis = s.inputHysteresis;
    d.debouncePeriod = s.debouncePeriod;
}
inline void takeScaling(const Model& s, Model& d) {
    d.scalingEnabled = s.scalingEnabled;
    d.scalingUpper = s.scalingUpper;
    d.scalingLower = s.scalingLower;
    d.scalingLabel = s.scalingLabel;
}
inline void takeDisplay(const Model& s, Model& d) {
    d.displayMode = s.displayMode;
}
inline void takeOutput(const Model& s, Model& d) {
    d.outputLower = s.outputLower;
    d.outputUpper = s.outputUpper;
}
// The member is taken whole under the key optionBits, so its parts cannot be taken separately.
inline void takeConfig3(const Model& s, Model& d) {
    d.config3 = s.config3;
}
inline void takeCurveRange(const Model& s, Model& d) {
    d.curveUpper = s.curveUpper;
    d.curveLower = s.curveLower;
    d.curveUnits = s.curveUnits;
    d.curveLabel = s.curveLabel;
}
inline void takeTrimPoints(const Model& s, Model& d) {
    d.trimPoint1Value = s.trimPoint1Value;
    d.trimPoint2Value = s.trimPoint2Value;
}
inline void takeAlarm(const Model& s, Model& d) {
    d.overRangeLimit = s.overRangeLimit;
    d.underRangeLimit = s.underRangeLimit;
}

}  // namespace tsl::device::written
