#pragma once

#include <algorithm>

#include "device/qtx_commands.h"
#include "device/qtx_hart_helper.h"
#include "hart/common_practice/common_practice.h"
#include "hart/universal/universal.h"

// The command table's replies that need more than pairs of fields to reach
// the model. For the table only.
namespace tsl::device::appliers {

using namespace hart::universal;
using Model = QTXHartHelper;

// Loads a command's fields from the model before decoding, so a field whose
// bytes did not arrive keeps the model's value.
struct Preload {
    template <typename Field, typename Value>
    void operator()(Field& command, const Value& model) const {
        command = static_cast<Field>(model);
    }
};
struct Take {
    template <typename Field, typename Value>
    void operator()(const Field& command, Value& model) const {
        model = static_cast<Value>(command);
    }
};

template <typename Identity>
inline void applyIdentity(const hart::HARTCommand& finished, Model& m) {
    Identity c(finished);
    c.InterpretReply();
    // Only a HART 5+ identity record (expansion code 254) is believed.
    if (!c.succeeded || finished.replyData.empty() || finished.replyData[0] != 254) {
        return;
    }
    m.manufacturerCode = c.manufacturerCode;
    m.deviceType = finished.replyData.size() > 2 ? c.DeviceTypeCode() : m.deviceType;
    m.preambleCount = c.minPreamblesMasterToSlave;
    m.universalRevision = c.universalRevision;
    m.deviceRevision = c.deviceRevision;
    m.softwareRevision = c.softwareRevision;
    m.deviceFlags = c.flags;
    m.deviceId = c.deviceId;
    m.hardwareRevision = c.hardwareRevision;
}

inline void applyDynamicVariables(const hart::HARTCommand& finished, Model& m) {
    Universal03_ReadDynamicVariablesAndLoopCurrent c(finished);
    c.loopCurrent = m.loopCurrent;
    c.InterpretReply();
    if (!c.succeeded) {
        return;
    }
    m.loopCurrent = c.loopCurrent;
    if (c.variables.size() > 0) {
        m.pvUnits = c.variables[0].unitsCode;
        m.pvValue = c.variables[0].value;
    }
    if (c.variables.size() > 1) {
        m.svUnits = c.variables[1].unitsCode;
        m.svValue = c.variables[1].value;
    }
    if (c.variables.size() > 2) {
        m.tvUnits = c.variables[2].unitsCode;
        m.tvValue = c.variables[2].value;
    }
}

inline void applyMessage(const hart::HARTCommand& finished, Model& m) {
    Universal12_ReadMessage c(finished);
    c.message = m.message;
    c.InterpretReply();
    if (c.succeeded) {
        m.message = c.MessageText();
    }
}

inline void applyTagDescriptorDate(const hart::HARTCommand& finished, Model& m) {
    Universal13_ReadTagDescriptorAndDate c(finished);
    c.tag = m.tag;
    c.descriptor = m.descriptor;
    c.date = (std::uint32_t{m.dateDay} << 16) | (std::uint32_t{m.dateMonth} << 8) | m.dateYear;
    c.InterpretReply();
    if (c.succeeded) {
        m.tag = c.TagText();
        m.descriptor = c.DescriptorText();
        m.dateDay = static_cast<std::uint8_t>(c.date >> 16);
        m.dateMonth = static_cast<std::uint8_t>(c.date >> 8);
        m.dateYear = static_cast<std::uint8_t>(c.date);
    }
}

inline void applyDeviceInformation(const hart::HARTCommand& finished, Model& m) {
    constexpr auto fields = [](auto& c, auto& model, auto field) {
        field(c.alarmSelectionCode, model.alarmSelection);
        field(c.transferFunctionCode, model.transferFunction);
        field(c.rangeUnitsCode, model.rangeUnits);
        field(c.upperRangeValue, model.upperRangeValue);
        field(c.lowerRangeValue, model.lowerRangeValue);
        field(c.dampingValue, model.damping);
        field(c.writeProtectCode, model.writeProtect);
        field(c.privateLabelDistributor, model.privateLabelDistributor);
    };
    Universal15_ReadDeviceInformation c(finished);
    fields(c, m, Preload{});
    c.InterpretReply();
    if (c.succeeded) {
        fields(c, m, Take{});
        m.pvUnits = c.rangeUnitsCode;  // the range and the PV share their units
    }
}

// Taken raw: the status bytes mean what the transmitter says they mean.
inline void applyAdditionalStatus(const hart::HARTCommand& finished, Model& m) {
    const std::size_t count = std::min(finished.replyData.size(), m.additionalStatus.size());
    m.additionalStatusLength = static_cast<std::int16_t>(count);
    std::copy_n(finished.replyData.begin(), count, m.additionalStatus.begin());
}

// The label is not loaded first: a reply without it clears it.
inline void applyScaling(const hart::HARTCommand& finished, Model& m) {
    QTX133_ReadScalingInformation c(finished);
    c.scalingEnabled = m.scalingEnabled != 0;
    c.scalingUpper = m.scalingUpper;
    c.scalingLower = m.scalingLower;
    c.InterpretReply();
    m.scalingEnabled = c.scalingEnabled ? 1 : 0;
    m.scalingUpper = c.scalingUpper;
    m.scalingLower = c.scalingLower;
    m.scalingLabel = c.scalingLabel;
}

inline void applyCurveRange(const hart::HARTCommand& finished, Model& m) {
    QTX153_ReadCustomCurveRange c(finished);
    c.curveLower = m.curveLower;
    c.curveUpper = m.curveUpper;
    c.curveUnits = m.curveUnits;
    c.InterpretReply();
    m.curveLower = c.curveLower;
    m.curveUpper = c.curveUpper;
    m.curveUnits = c.curveUnits;
    m.curveLabel = c.curveLabel;
}

inline void applyPassResponse(const hart::HARTCommand& finished, Model& m) {
    QTX139_ReadPassResponse c(finished);
    c.passReplyLength = m.passReplyLength;
    c.InterpretReply();
    m.passReplyLength = c.passReplyLength;
    std::copy(c.passReply.begin(), c.passReply.end(), m.passReply.begin());
}

}  // namespace tsl::device::appliers
