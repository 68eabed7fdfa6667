#pragma once

#include "device/qtx_hart_helper.h"

namespace tsl::device::testing {

// A configuration a QTX accepts with every field off its default: what a
// write, a file or a comparison that loses or swaps a field shows at once.
// The tag keeps its padding and the descriptor is short, as files have them.
// Sets them on a model that may already know its device.
inline void SetEveryField(QTXHartHelper& m) {
    m.message = "COMMISSIONED BY THE NIGHT SHIFT";
    m.tag = "FT1     ";
    m.descriptor = "FLOW";
    m.dateDay = 16;
    m.dateMonth = 12;
    m.dateYear = 126;
    m.finalAssemblyNumber = 0x010203;
    m.transducerSerialNumber = 0x040506;
    m.damping = 2.5f;
    m.rangeUnits = 38;
    m.upperRangeValue = 1000.0f;
    m.lowerRangeValue = 10.0f;
    m.measurementMode = 2;
    m.inputConfig = 0x1C;
    m.averagingFilter = 8;
    m.inputTimeout = 300;
    m.inputThreshold = 1760;
    m.inputHysteresis = 2376;
    m.debouncePeriod = 4;
    m.failMode = 1;
    m.scalingEnabled = 1;
    m.scalingUpper = 200.0f;
    m.scalingLower = 10.0f;
    m.scalingLabel = "%";
    m.displayMode = 3;
    m.outputLower = 40;
    m.outputUpper = 200;
    m.config3 = 0x85;
    m.curveLower = 1.0f;
    m.curveUpper = 40.0f;
    m.curveUnits = 57;
    m.curveLabel = "GPM  ";
    m.curvePointCount = 7;
    m.curvePointIndex = 3;
    m.curvePointX = 300.0f;
    m.curvePointY = 30.0f;
    m.trimPoint1Value = 12.0f;
    m.trimPoint2Value = 900.0f;
    m.trimResetSelector = 1;
    m.underRangeLimit = 3.7f;
    m.overRangeLimit = 20.9f;
}

inline QTXHartHelper EveryFieldSet() {
    QTXHartHelper m;
    SetEveryField(m);
    return m;
}

}  // namespace tsl::device::testing
