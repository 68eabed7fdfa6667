#include "device/command_table.h"

#include <algorithm>

#include "device/qtx_commands.h"
#include "device/qtx_hart_helper.h"
#include "device/reply_appliers.h"
#include "device/written_fields.h"
#include "hart/common_practice/common_practice.h"
#include "hart/universal/universal.h"

namespace tsl::device {

namespace {

using namespace hart::universal;
using namespace hart::common_practice;
using Built = std::unique_ptr<hart::HARTCommand>;
using Model = QTXHartHelper;
using namespace written;
using namespace appliers;

// A read row lists its fields once, as (command field, model field) pairs;
// the same list loads the command from the model before decoding (Preload)
// and takes it back after (Take).
constexpr auto kNoFields = [](auto&, const Model&) {};

// Each pairing of a class and a fill function yields a plain function of its own, whose address
// fits CommandRow::build. The fill function is a template argument because a bare function pointer
// could not carry it along at run time.
template <typename C, auto fill>
Built buildWith(const Model& m) {
    auto c = std::make_unique<C>();
    // The fields belong to C and cannot be reached through the base type, so they are set before
    // the pointer is converted to Built and ownership passes to the caller.
    fill(*c, m);
    return c;
}

// The order is construct, load, decode, take. Loading after InterpretReply would overwrite what
// was just decoded. If the model holds a limit of 20.0 and the reply ends before that field, the
// object holds 20.0 from the load and Take writes 20.0 back.
template <typename C, auto fields, bool onlyOnSuccess>
void applyFields(const hart::HARTCommand& finished, Model& m) {
    // The finished command arrives as a const reference to the base type, so decoding is done on a
    // local object of the concrete class.
    C c(finished);
    fields(c, m, Preload{});
    c.InterpretReply();
    // The universal classes decode only replies that succeeded.
    if (onlyOnSuccess && !c.succeeded) {
        return;
    }
    fields(c, m, Take{});
}

// A read changes nothing in the device; a write is recorded as one unless its
// row says more.
constexpr Recorded WriteOrNothing(bool isWrite) {
    return isWrite ? Recorded::Write : Recorded::Nothing;
}
constexpr CommandRow As(Recorded recorded, CommandRow row) {
    row.recorded = recorded;
    return row;
}
// A write of configuration fields.
constexpr CommandRow Writes(CommandRow row, std::span<const char* const> fields,
                            void (*take)(const Model& sent, Model& device)) {
    row.fields = fields;
    row.take = take;
    return row;
}

// A transmitter-specific read.
template <typename C, auto fields>
constexpr CommandRow Read(std::uint16_t n, const char* name) {
    return {n, name, false, &buildWith<C, kNoFields>, &applyFields<C, fields, false>};
}
// A universal or common-practice read.
template <typename C, auto fields>
constexpr CommandRow ReadUniversal(std::uint16_t n, const char* name) {
    return {n, name, false, &buildWith<C, kNoFields>, &applyFields<C, fields, true>};
}
// A read whose reply needs more than pairs of fields.
template <typename C>
constexpr CommandRow ReadWith(std::uint16_t n, const char* name,
                              void (*apply)(const hart::HARTCommand&, Model&)) {
    return {n, name, false, &buildWith<C, kNoFields>, apply};
}
// A command whose reply the model ignores. The write flag is the class's own:
// it decides the settle time on the wire.
template <typename C, auto fill = kNoFields>
constexpr CommandRow Send(std::uint16_t n, const char* name, bool isWrite) {
    return {n, name, isWrite, &buildWith<C, fill>, nullptr, WriteOrNothing(isWrite)};
}
constexpr CommandRow Named(std::uint16_t n, const char* name) {
    return {n, name, false, nullptr, nullptr};
}

const CommandRow kCommands[] = {
    {cmd::ReadUniqueIdentifier, "read unique identifier", false,
     &buildWith<Universal00_ReadUniqueIdentifier,
                [](auto& c, const Model&) { c.pollingAddress = 0; }>,
     &applyIdentity<Universal00_ReadUniqueIdentifier>},
    ReadUniversal<Universal01_ReadPrimaryVariable,
                  [](auto& c, auto& m, auto field) {
                      // Called twice, first with Preload and then with Take, so one list serves
                      // both directions. The PV units are also set by the replies to commands 3
                      // and 15, and command 44 sends them, so the latest reply decides what that
                      // write carries.
                      field(c.unitsCode, m.pvUnits);
                      field(c.primaryVariable, m.pvValue);
                  }>(cmd::ReadPrimaryVariable, "read primary variable"),
    ReadUniversal<Universal02_ReadLoopCurrentAndPercentOfRange,
                  [](auto& c, auto& m, auto field) {
                      field(c.loopCurrent, m.loopCurrent);
                      field(c.percentOfRange, m.percentOfRange);
                  }>(cmd::ReadLoopCurrentAndPercent, "read loop current and percent of range"),
    ReadWith<Universal03_ReadDynamicVariablesAndLoopCurrent>(
        cmd::ReadDynamicVariables, "read dynamic variables and loop current",
        &applyDynamicVariables),
    Send<Universal06_WritePollingAddress,
         [](auto& c, const Model& m) { c.newPollingAddress = m.pollingAddress; }>(
        cmd::WritePollingAddress, "write polling address", true),
    {cmd::ReadUniqueIdentifierByTag, "read unique identifier by tag", false,
     &buildWith<Universal11_ReadUniqueIdentifierAssociatedWithTag,
                [](auto& c, const Model& m) { c.SetTagText(m.tag); }>,
     &applyIdentity<Universal11_ReadUniqueIdentifierAssociatedWithTag>},
    ReadWith<Universal12_ReadMessage>(cmd::ReadMessage, "read message", &applyMessage),
    ReadWith<Universal13_ReadTagDescriptorAndDate>(
        cmd::ReadTagDescriptorDate, "read tag, descriptor, date", &applyTagDescriptorDate),
    ReadUniversal<Universal14_ReadPrimaryVariableTransducerInformation,
                  [](auto& c, auto& m, auto field) {
                      field(c.transducerSerialNumber, m.transducerSerialNumber);
                      field(c.limitsUnitsCode, m.sensorLimitUnits);
                      field(c.upperTransducerLimit, m.upperSensorLimit);
                      field(c.lowerTransducerLimit, m.lowerSensorLimit);
                      field(c.minimumSpan, m.minimumSpan);
                  }>(cmd::ReadTransducerInformation,
                     "read primary variable transducer information"),
    ReadWith<Universal15_ReadDeviceInformation>(cmd::ReadDeviceInformation,
                                                "read device information", &applyDeviceInformation),
    ReadUniversal<Universal16_ReadFinalAssemblyNumber,
                  [](auto& c, auto& m, auto field) {
                      field(c.finalAssemblyNumber, m.finalAssemblyNumber);
                  }>(cmd::ReadFinalAssemblyNumber, "read final assembly number"),
    Writes(Send<Universal17_WriteMessage,
                [](auto& c, const Model& m) { c.SetMessageText(m.message); }>(
               cmd::WriteMessage, "write message", true),
           kMessageFields, &takeMessage),
    Writes(Send<Universal18_WriteTagDescriptorAndDate,
                [](auto& c, const Model& m) {
                    c.SetTagText(m.tag);
                    c.SetDescriptorText(m.descriptor);
                    c.SetDate(m.dateDay, m.dateMonth, m.dateYear);
                }>(cmd::WriteTagDescriptorDate, "write tag, descriptor, date", true),
           kTagFields, &takeTag),
    Send<Universal19_WriteFinalAssemblyNumber,
         [](auto& c, const Model& m) { c.finalAssemblyNumber = m.finalAssemblyNumber; }>(
        cmd::WriteFinalAssemblyNumber, "write final assembly number", true),
    // Not part of the QTX's configuration: the generic device's reads name them.
    Send<Universal20_ReadLongTag>(cmd::ReadLongTag, "read long tag", false),
    Named(cmd::ReadUniqueIdentifierByLongTag, "read unique identifier by long tag"),
    Named(cmd::WriteLongTag, "write long tag"),
    Writes(Send<CommonPractice034_WritePrimaryVariableDampingValue,
                [](auto& c, const Model& m) { c.dampingValue = m.damping; }>(
               cmd::WriteDamping, "write primary variable damping value", true),
           kDampingFields, &takeDamping),
    Writes(Send<CommonPractice035_WritePrimaryVariableRangevalues,
                [](auto& c, const Model& m) {
                    c.rangeUnitsCode = m.rangeUnits;
                    c.upperRangeValue = m.upperRangeValue;
                    c.lowerRangeValue = m.lowerRangeValue;
                }>(cmd::WriteRangeValues, "write primary variable range values", true),
           kRangeFields, &takeRange),
    As(Recorded::PresentInput,
       Send<CommonPractice036_SetPrimaryVariableUpperRangeValue>(
           cmd::SetUpperRangeValue, "set primary variable upper range value", true)),
    As(Recorded::PresentInput,
       Send<CommonPractice037_SetPrimaryVariableLowerRangeValue>(
           cmd::SetLowerRangeValue, "set primary variable lower range value", true)),
    Send<Universal38_ResetConfigurationChangedFlag>(cmd::ResetConfigurationChanged,
                                                    "reset configuration changed flag", false),
    As(Recorded::FixedCurrent,
       Send<CommonPractice040_EnterExitFixedCurrentMode,
            [](auto& c, const Model& m) { c.loopCurrent = m.fixedCurrent; }>(
           cmd::FixCurrent, "enter/exit fixed current mode", false)),
    Send<CommonPractice041_PerformSelfTest>(cmd::PerformSelfTest, "perform self test", false),
    As(Recorded::Write, Send<CommonPractice042_PerformDeviceReset>(cmd::PerformDeviceReset,
                                                                   "perform device reset", false)),
    Send<CommonPractice044_WritePrimaryVariableUnits,
         [](auto& c, const Model& m) { c.unitsCode = m.pvUnits; }>(
        cmd::WritePvUnits, "write primary variable units", true),
    As(Recorded::Trim, Send<CommonPractice045_TrimLoopCurrentZero,
                            [](auto& c, const Model& m) { c.loopCurrent = m.trimZeroCurrent; }>(
                           cmd::TrimLoopCurrentZero, "trim loop current zero", false)),
    As(Recorded::Trim, Send<CommonPractice046_TrimLoopCurrentGain,
                            [](auto& c, const Model& m) { c.loopCurrent = m.trimFullCurrent; }>(
                           cmd::TrimLoopCurrentGain, "trim loop current gain", false)),
    Named(cmd::WritePvTransferFunction, "write primary variable transfer function"),
    ReadWith<Universal48_ReadAdditionalDeviceStatus>(
        cmd::ReadAdditionalStatus, "read additional device status", &applyAdditionalStatus),
    Send<CommonPractice049_WritePrimaryVariableTransducerSerialNumber,
         [](auto& c, const Model& m) { c.transducerSerialNumber = m.transducerSerialNumber; }>(
        cmd::WriteTransducerSerialNumber, "write transducer serial number", true),
    Named(cmd::WriteResponsePreambles, "write number of response preambles"),
    Named(cmd::ReadLockDeviceState, "read lock device state"),
    Send<CommonPractice105_ReadBurstModeConfiguration>(cmd::ReadBurstModeConfiguration,
                                                       "read burst mode configuration", false),
    Send<CommonPractice108_WriteBurstModeCommandNumber,
         [](auto& c, const Model& m) { c.burstCommandNumber = m.burstCommand; }>(
        cmd::WriteBurstCommand, "write burst mode command number", true),
    Send<CommonPractice109_BurstModeControl,
         [](auto& c, const Model& m) { c.burstModeControlCode = m.burstModeControl; }>(
        cmd::BurstModeControl, "burst mode control", true),
    Read<QTX128_ReadSensorType,
         [](auto& c, auto& m, auto field) {
             field(c.measurementMode, m.measurementMode);
             field(c.inputConfig, m.inputConfig);
             field(c.averagingFilter, m.averagingFilter);
             field(c.inputTimeout, m.inputTimeout);
             field(c.inputThreshold, m.inputThreshold);
             field(c.inputHysteresis, m.inputHysteresis);
             field(c.debouncePeriod, m.debouncePeriod);
         }>(cmd::ReadSensorType, "read sensor type"),
    Writes(Send<QTX129_WriteSensorType,
                [](auto& c, const Model& m) {
                    c.measurementMode = m.measurementMode;
                    c.inputConfig = m.inputConfig;
                    c.averagingFilter = m.averagingFilter;
                    c.inputTimeout = static_cast<std::uint16_t>(m.inputTimeout);
                    c.inputThreshold = static_cast<std::uint16_t>(m.inputThreshold);
                    c.inputHysteresis = static_cast<std::uint16_t>(m.inputHysteresis);
                    c.debouncePeriod = m.debouncePeriod;
                }>(cmd::WriteSensorType, "write sensor type", true),
           kSensorTypeFields, &takeSensorType),
    Read<QTX130_ReadFailMode, [](auto& c, auto& m, auto field) { field(c.failMode, m.failMode); }>(
        cmd::ReadFailMode, "read fail mode"),
    Send<QTX131_WriteFailMode, [](auto& c, const Model& m) { c.failMode = m.failMode; }>(
        cmd::WriteFailMode, "write fail mode", true),
    Writes(Send<QTX132_WriteScalingInformation,
                [](auto& c, const Model& m) {
                    c.scalingEnabled = m.scalingEnabled != 0;
                    c.scalingUpper = m.scalingUpper;
                    c.scalingLower = m.scalingLower;
                    c.scalingLabel = m.scalingLabel;
                }>(cmd::WriteScaling, "write scaling information", true),
           kScalingFields, &takeScaling),
    ReadWith<QTX133_ReadScalingInformation>(cmd::ReadScaling, "read scaling information",
                                            &applyScaling),
    As(Recorded::Write,
       Send<QTX134_WriteDeviceId, [](auto& c, const Model& m) { c.newDeviceId = m.newDeviceId; }>(
           cmd::WriteDeviceId, "write device identifier", false)),
    Send<QTX135_WriteHardwareRevision,
         [](auto& c, const Model& m) { c.newHardwareRevision = m.newHardwareRevision; }>(
        cmd::WriteHardwareRevision, "write hardware revision", true),
    // The device's 136 reads the display mode, its 137 enters pass-through.
    Read<QTX137_ReadDisplayMode,
         [](auto& c, auto& m, auto field) { field(c.displayMode, m.displayMode); }>(
        cmd::ReadDisplayMode, "read display mode"),
    Send<QTX136_EnterExitPassThrough,
         [](auto& c, const Model& m) { c.passThroughControl = m.passThroughControl; }>(
        cmd::EnterExitPassThrough, "enter/exit pass-through", false),
    Send<QTX138_PassCommand,
         [](auto& c, const Model& m) {
             c.passRequestLength = m.passRequestLength;
             c.passRequest.assign(m.passRequest.begin(), m.passRequest.end());
         }>(cmd::PassCommand, "pass command", false),
    ReadWith<QTX139_ReadPassResponse>(cmd::ReadPassResponse, "read pass response",
                                      &applyPassResponse),
    As(Recorded::Trim,
       Send<QTX140_ResetTrimmingValues,
            [](auto& c, const Model& m) { c.trimResetSelector = m.trimResetSelector; }>(
           cmd::ResetTrimming, "reset trimming values", false)),
    Writes(Send<QTX143_WriteDisplayMode,
                [](auto& c, const Model& m) { c.displayMode = m.displayMode; }>(
               cmd::WriteDisplayMode, "write display mode", true),
           kDisplayFields, &takeDisplay),
    Writes(Send<QTX144_WriteOutputScaling,
                [](auto& c, const Model& m) {
                    c.outputLower = static_cast<std::uint16_t>(m.outputLower);
                    c.outputUpper = static_cast<std::uint16_t>(m.outputUpper);
                }>(cmd::WriteOutputScaling, "write output scaling", true),
           kOutputFields, &takeOutput),
    Read<QTX145_ReadOutputScaling,
         [](auto& c, auto& m, auto field) {
             field(c.outputLower, m.outputLower);
             field(c.outputUpper, m.outputUpper);
         }>(cmd::ReadOutputScaling, "read output scaling"),
    Writes(Send<QTX147_WriteConfig3, [](auto& c, const Model& m) { c.config3 = m.config3; }>(
               cmd::WriteConfig3, "write configuration 3", true),
           kConfig3Fields, &takeConfig3),
    Read<QTX148_ReadConfig3, [](auto& c, auto& m, auto field) { field(c.config3, m.config3); }>(
        cmd::ReadConfig3, "read configuration 3"),
    As(Recorded::Trim, Send<QTX149_TrimAnalogOutputZero,
                            [](auto& c, const Model& m) { c.trimZeroCurrent = m.trimZeroCurrent; }>(
                           cmd::TrimOutputZero, "trim analog output zero", false)),
    As(Recorded::Trim, Send<QTX150_TrimAnalogOutputFull,
                            [](auto& c, const Model& m) { c.trimFullCurrent = m.trimFullCurrent; }>(
                           cmd::TrimOutputFull, "trim analog output full", false)),
    Writes(Send<QTX152_WriteCustomCurveRange,
                [](auto& c, const Model& m) {
                    c.curveLower = m.curveLower;
                    c.curveUpper = m.curveUpper;
                    c.curveUnits = m.curveUnits;
                    c.curveLabel = m.curveLabel;
                }>(cmd::WriteCurveRange, "write custom curve range", true),
           kCurveRangeFields, &takeCurveRange),
    ReadWith<QTX153_ReadCustomCurveRange>(cmd::ReadCurveRange, "read custom curve range",
                                          &applyCurveRange),
    Read<QTX160_ReadNumberOfCustomCurvePoints,
         [](auto& c, auto& m, auto field) { field(c.curvePointCount, m.curvePointCount); }>(
        cmd::ReadCurvePointCount, "read number of custom curve points"),
    Send<QTX161_WriteNumberOfCustomCurvePoints,
         [](auto& c, const Model& m) { c.curvePointCount = m.curvePointCount; }>(
        cmd::WriteCurvePointCount, "write number of custom curve points", true),
    Read<QTX162_ReadCustomCurvePoint,
         [](auto& c, auto& m, auto field) {
             field(c.curvePointIndex, m.curvePointIndex);
             field(c.curvePointX, m.curvePointX);
             field(c.curvePointY, m.curvePointY);
         }>(cmd::ReadCurvePoint, "read custom curve point"),
    Send<QTX163_WriteCustomCurvePoint,
         [](auto& c, const Model& m) {
             c.curvePointIndex = m.curvePointIndex;
             c.curvePointX = m.curvePointX;
             c.curvePointY = m.curvePointY;
         }>(cmd::WriteCurvePoint, "write custom curve point", true),
    Read<QTX164_ReadSensorTrimPoints,
         [](auto& c, auto& m, auto field) {
             field(c.trimPoint1Value, m.trimPoint1Value);
             field(c.trimPoint2Value, m.trimPoint2Value);
         }>(cmd::ReadSensorTrimPoints, "read sensor trim points"),
    Writes(Send<QTX165_WriteSensorTrimPoints,
                [](auto& c, const Model& m) {
                    c.trimPoint1Value = m.trimPoint1Value;
                    c.trimPoint2Value = m.trimPoint2Value;
                }>(cmd::WriteSensorTrimPoints, "write sensor trim points", true),
           kTrimPointFields, &takeTrimPoints),
    As(Recorded::Trim,
       Send<QTX166_WriteSensorTrimZero,
            [](auto& c, const Model& m) { c.trimPoint1Reading = m.trimPoint1Reading; }>(
           cmd::WriteSensorTrimZero, "write sensor trim zero", true)),
    As(Recorded::Trim,
       Send<QTX167_WriteSensorTrimFull,
            [](auto& c, const Model& m) { c.trimPoint2Reading = m.trimPoint2Reading; }>(
           cmd::WriteSensorTrimFull, "write sensor trim full", true)),
    As(Recorded::Trim, Send<QTX168_WriteLowerCalibValue,
                            [](auto& c, const Model& m) { c.lowerCalibValue = m.lowerCalibValue; }>(
                           cmd::WriteLowerCalibration, "write lower calibration value", true)),
    As(Recorded::Trim, Send<QTX169_WriteUpperCalibValue,
                            [](auto& c, const Model& m) { c.upperCalibValue = m.upperCalibValue; }>(
                           cmd::WriteUpperCalibration, "write upper calibration value", true)),
    Send<QTX170_SpecifyCustomCurvePointToRead,
         [](auto& c, const Model& m) { c.curvePointIndex = m.curvePointIndex; }>(
        cmd::SelectCurvePointToRead, "specify custom curve point to read", false),
    Writes(Send<QTX171_WriteAlarmConfig,
                [](auto& c, const Model& m) {
                    c.underRangeLimit = m.underRangeLimit;
                    c.overRangeLimit = m.overRangeLimit;
                }>(cmd::WriteAlarmConfig, "write alarm configuration", true),
           kAlarmFields, &takeAlarm),
    Read<QTX172_ReadAlarmConfig,
         [](auto& c, auto& m, auto field) {
             field(c.underRangeLimit, m.underRangeLimit);
             field(c.overRangeLimit, m.overRangeLimit);
         }>(cmd::ReadAlarmConfig, "read alarm configuration"),
};

}  // namespace

// The span refers to a table that lasts as long as the program, so callers may keep it or pointers
// to its rows. It includes the rows that are only named.
std::span<const CommandRow> Commands() {
    return kCommands;
}

// Takes the first row whose number is not below the one asked for, then checks that it is an exact
// match. Asking for 4 lands on row 6 and gives null; asking for 6 gives that row.
const CommandRow* FindCommand(std::uint16_t number) {
    const auto it =
        std::lower_bound(std::begin(kCommands), std::end(kCommands), number,
                         [](const CommandRow& row, std::uint16_t n) { return row.number < n; });
    // The end test must come first: 200 is above the last number, 172, so the search returns the
    // end, which may not be dereferenced.
    return it != std::end(kCommands) && it->number == number ? &*it : nullptr;
}

}  // namespace tsl::device
