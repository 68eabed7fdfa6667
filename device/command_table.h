#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "hart/command.h"

namespace tsl::device {

class QTXHartHelper;

// The transmitter's command numbers by name. With the rows of Commands() this
// is the one place that lists them; everything else says cmd::WriteFailMode.
namespace cmd {
enum : std::uint16_t {
    ReadUniqueIdentifier = 0,
    ReadPrimaryVariable = 1,
    ReadLoopCurrentAndPercent = 2,
    ReadDynamicVariables = 3,
    WritePollingAddress = 6,
    ReadUniqueIdentifierByTag = 11,
    ReadMessage = 12,
    ReadTagDescriptorDate = 13,
    ReadTransducerInformation = 14,
    ReadDeviceInformation = 15,
    ReadFinalAssemblyNumber = 16,
    WriteMessage = 17,
    WriteTagDescriptorDate = 18,
    WriteFinalAssemblyNumber = 19,
    ReadLongTag = 20,
    ReadUniqueIdentifierByLongTag = 21,
    WriteLongTag = 22,
    WriteDamping = 34,
    WriteRangeValues = 35,
    SetUpperRangeValue = 36,
    SetLowerRangeValue = 37,
    ResetConfigurationChanged = 38,
    FixCurrent = 40,
    PerformSelfTest = 41,
    PerformDeviceReset = 42,
    WritePvUnits = 44,
    TrimLoopCurrentZero = 45,
    TrimLoopCurrentGain = 46,
    WritePvTransferFunction = 47,
    ReadAdditionalStatus = 48,
    WriteTransducerSerialNumber = 49,
    WriteResponsePreambles = 59,
    ReadLockDeviceState = 76,
    ReadBurstModeConfiguration = 105,
    WriteBurstCommand = 108,
    BurstModeControl = 109,
    ReadSensorType = 128,
    WriteSensorType = 129,
    ReadFailMode = 130,
    WriteFailMode = 131,
    WriteScaling = 132,
    ReadScaling = 133,
    WriteDeviceId = 134,
    WriteHardwareRevision = 135,
    ReadDisplayMode = 136,
    EnterExitPassThrough = 137,
    PassCommand = 138,
    ReadPassResponse = 139,
    ResetTrimming = 140,
    WriteDisplayMode = 143,
    WriteOutputScaling = 144,
    ReadOutputScaling = 145,
    WriteConfig3 = 147,
    ReadConfig3 = 148,
    TrimOutputZero = 149,
    TrimOutputFull = 150,
    WriteCurveRange = 152,
    ReadCurveRange = 153,
    ReadCurvePointCount = 160,
    WriteCurvePointCount = 161,
    ReadCurvePoint = 162,
    WriteCurvePoint = 163,
    ReadSensorTrimPoints = 164,
    WriteSensorTrimPoints = 165,
    WriteSensorTrimZero = 166,
    WriteSensorTrimFull = 167,
    WriteLowerCalibration = 168,
    WriteUpperCalibration = 169,
    SelectCurvePointToRead = 170,
    WriteAlarmConfig = 171,
    ReadAlarmConfig = 172,
};
}  // namespace cmd

// One row per command: what it is called, whether it writes, how it is built
// from the model and what a good reply changes in the model.
// What the commissioning record makes of a command the device acknowledged.
enum class Recorded : std::uint8_t {
    Nothing,
    Write,         // a change of the device: its configuration fields, old and new
    PresentInput,  // the device took its present input: what it holds now is unknown
    FixedCurrent,  // the loop current fixed or let go (a loop test's own entry)
    Trim,          // a trim, with the reference's reading
};

struct CommandRow {
    std::uint16_t number;
    const char* name;  // trace lines, logs, JSON
    bool isWrite;      // settle time on the wire
    // Null for a command only named (another master's, seen in a trace).
    std::unique_ptr<hart::HARTCommand> (*build)(const QTXHartHelper& model);
    // Null for a command whose reply changes nothing in the model.
    void (*apply)(const hart::HARTCommand& finished, QTXHartHelper& model);
    Recorded recorded = Recorded::Nothing;
    // The configuration fields a write carries (their keys in the record and
    // the files), and how a copy of the device's configuration takes them
    // once the device did.
    std::span<const char* const> fields = {};
    void (*take)(const QTXHartHelper& sent, QTXHartHelper& device) = nullptr;
};

// Sorted by number.
std::span<const CommandRow> Commands();
// Null: not a command this program knows.
const CommandRow* FindCommand(std::uint16_t number);

}  // namespace tsl::device
