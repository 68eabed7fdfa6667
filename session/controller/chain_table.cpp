#include "session/controller/chain_table.h"

#include <algorithm>

#include "device/command_table.h"
#include "session/controller/session_types.h"

namespace tsl::session {

namespace {

using namespace device::cmd;

constexpr ActivitySet kUploading = Activities({kUpload, kMonitor});
constexpr ActivitySet kReadingConfiguration = Activities({kUpload, kMonitor, kSearch});

constexpr ChainRow Next(std::uint16_t reply, ActivitySet activities, std::uint16_t next,
                        int progress = -1) {
    return {reply, activities, next, progress};
}
constexpr ChainRow End(std::uint16_t reply, ActivitySet activities) {
    return {reply, activities, kNoCommand, -1, Step::None, true};
}
constexpr ChainRow Do(std::uint16_t reply, ActivitySet activities, Step step,
                      std::uint16_t next = kNoCommand, int progress = -1, bool ends = false) {
    return {reply, activities, next, progress, step, ends};
}
// A reply that changes nothing in the activity (the user acts next).
constexpr ChainRow Wait(std::uint16_t reply) {
    return {reply, 0};
}

// Read against the chaining table line by line: a reply, the activities the
// line applies to, then what follows. Rows of one reply are tried in order.
const ChainRow kRows[] = {
    // The identification opens every activity; its reply chooses the first command.
    Next(ReadUniqueIdentifier, kUploading, ReadSensorType),
    Do(ReadUniqueIdentifier, Activities({kDownload}), Step::MalfunctionQuestion, WriteSensorType),
    Do(ReadUniqueIdentifier, Activities({kSearch}), Step::SearchBecomesUpload, ReadSensorType),
    Do(ReadUniqueIdentifier, Activities({kUserTrimLow, kFactoryTrimLow}), Step::FixAtLowerOutput,
       FixCurrent),
    Do(ReadUniqueIdentifier, Activities({kUserTrimHigh, kFactoryTrimHigh}), Step::FixAtUpperOutput,
       FixCurrent),
    Next(ReadUniqueIdentifier, Activities({kLoopTest}), FixCurrent),
    Next(ReadUniqueIdentifier, Activities({kResetUserTrim, kResetFactoryTrim}), ResetTrimming),
    Next(ReadUniqueIdentifier, Activities({kSetDeviceId}), WriteDeviceId),
    Next(ReadUniqueIdentifier, Activities({kSetHardwareRevision}), WriteHardwareRevision),
    Do(ReadUniqueIdentifier, Activities({kDownloadTable}), Step::TakeTableCount,
       WriteCurvePointCount),
    Next(ReadUniqueIdentifier, Activities({kDownloadTrimPoints}), WriteSensorTrimPoints),
    Do(ReadUniqueIdentifier, Activities({kTrimPoint1, kTrimPoint2}), Step::SensorTrimReading),
    Next(ReadUniqueIdentifier, Activities({kReadAdditionalStatus}), ReadAdditionalStatus),
    Next(ReadUniqueIdentifier, Activities({kQuickSetTrimming}), WriteConfig3, 50),
    Next(ReadUniqueIdentifier, Activities({kSetCustomCurveRange}), WriteCurveRange),
    Next(ReadUniqueIdentifier, Activities({kReadCustomCurveRange}), ReadCurveRange),
    Next(ReadUniqueIdentifier, Activities({kUploadTable}), ReadCurvePointCount),
    Do(ReadUniqueIdentifier, Activities({kQuickSetCustomCurveMode}), Step::QuickCurveFirst),
    Do(ReadUniqueIdentifier, Activities({kQuickSetScaling}), Step::QuickScalingFirst),
    Do(ReadUniqueIdentifier, Activities({kCaptureLowerRange, kCaptureUpperRange}),
       Step::CaptureUnlessMalfunction),
    Do(ReadUniqueIdentifier, kAnyActivity, Step::UnknownActivity),

    Do(ReadLoopCurrentAndPercent, Activities({kMonitor}), Step::ShowLiveValues,
       ReadDynamicVariables),
    Do(ReadLoopCurrentAndPercent, kAnyActivity, Step::ShowLiveValues),
    Do(ReadDynamicVariables, Activities({kMonitor}), Step::ShowLiveValues,
       ReadLoopCurrentAndPercent),
    Do(ReadDynamicVariables, Activities({kTrimPoint1, kTrimPoint2}), Step::TrimSample),
    Do(ReadDynamicVariables, kAnyActivity, Step::ShowLiveValues),

    // Upload: identification, then each read names the next.
    Do(ReadSensorType, kUploading, Step::SensorLimits, ReadTransducerInformation, 20),
    Next(ReadTransducerInformation, kUploading, ReadDeviceInformation, 30),
    Next(ReadDeviceInformation, kUploading, ReadOutputScaling, 40),
    End(ReadDeviceInformation, Activities({kCaptureLowerRange, kCaptureUpperRange})),
    Next(ReadOutputScaling, kReadingConfiguration, ReadConfig3, 50),
    Next(ReadConfig3, kUploading, ReadAlarmConfig, 55),
    Do(ReadConfig3, Activities({kQuickSetScaling}), Step::ScalingAgainstCurve),
    Next(ReadAlarmConfig, kUploading, ReadScaling, 60),
    Next(ReadScaling, kUploading, ReadDisplayMode, 65),
    Do(ReadScaling, Activities({kQuickSetCustomCurveMode}), Step::CurveAgainstScaling),
    Next(ReadDisplayMode, kUploading, ReadMessage, 75),
    Next(ReadMessage, kUploading, ReadTagDescriptorDate, 80),
    Next(ReadTagDescriptorDate, kReadingConfiguration, ReadCurveRange, 85),
    Next(ReadCurveRange, kReadingConfiguration, ReadSensorTrimPoints, 90),
    End(ReadCurveRange, kAnyActivity),
    Next(ReadSensorTrimPoints, kUploading, ReadCurvePointCount, 100),
    End(ReadSensorTrimPoints, kAnyActivity),
    Next(ReadCurvePointCount, kUploading, ReadAdditionalStatus),
    Do(ReadCurvePointCount, Activities({kUploadTable}), Step::StartTableRead),
    Do(ReadCurvePointCount, kAnyActivity, Step::ConfigurationUploaded, kNoCommand, -1, true),
    Do(ReadAdditionalStatus, Activities({kMonitor}), Step::MonitorConfigurationRead,
       ReadDynamicVariables),
    Do(ReadAdditionalStatus, Activities({kReadAdditionalStatus}), Step::ShowAdditionalStatus,
       kNoCommand, -1, true),
    Do(ReadAdditionalStatus, Activities({kUploadTable}), Step::StartTableRead),
    Do(ReadAdditionalStatus, kAnyActivity, Step::ConfigurationRead, kNoCommand, -1, true),

    // Download: identification, then each write names the next.
    Next(WriteSensorType, Activities({kDownload}), WriteConfig3, 30),
    Next(WriteConfig3, Activities({kDownload}), WriteMessage, 40),
    End(WriteConfig3, Activities({kDownloadTrimPoints, kQuickSetCustomCurveMode})),
    Next(WriteConfig3, Activities({kQuickSetTrimming}), WriteSensorTrimPoints),
    Next(WriteConfig3, Activities({kQuickSetScaling}), WriteScaling, 66),
    Next(WriteMessage, Activities({kDownload}), WriteRangeValues, 50),
    Next(WriteRangeValues, Activities({kDownload}), WriteTagDescriptorDate, 60),
    Next(WriteTagDescriptorDate, Activities({kDownload}), WriteDamping, 65),
    Next(WriteDamping, Activities({kDownload}), WriteOutputScaling, 70),
    Next(WriteOutputScaling, Activities({kDownload}), WriteDisplayMode, 80),
    Next(WriteDisplayMode, Activities({kDownload}), WriteAlarmConfig, 90),
    Next(WriteAlarmConfig, Activities({kDownload}), WriteScaling, 95),
    Next(WriteScaling, Activities({kDownload}), WriteCurveRange, 100),
    Next(WriteScaling, Activities({kQuickSetCustomCurveMode}), WriteConfig3, 66),
    End(WriteScaling, Activities({kQuickSetScaling})),
    Do(WriteCurveRange, Activities({kDownload}), Step::ReleaseFixedCurrent, FixCurrent, 100),
    End(WriteCurveRange, kAnyActivity),
    End(FixCurrent, Activities({kDownload, kLoopTest})),
    Do(FixCurrent, kAnyActivity, Step::FixedCurrentAnswered),

    // Range captures.
    Next(SetUpperRangeValue, Activities({kCaptureUpperRange}), ReadDeviceInformation),
    Next(SetLowerRangeValue, Activities({kCaptureLowerRange}), ReadDeviceInformation),

    // Output trims wait for the user's next reading.
    Wait(TrimLoopCurrentZero),
    Wait(TrimLoopCurrentGain),

    // Sensor trims.
    End(WriteSensorTrimPoints, kAnyActivity),
    Do(WriteSensorTrimZero, kAnyActivity, Step::ShowTrimmedReading, kNoCommand, -1, true),
    Do(WriteSensorTrimFull, kAnyActivity, Step::ShowTrimmedReading, kNoCommand, -1, true),

    // Custom table transfers.
    Do(WriteCurvePointCount, Activities({kDownloadTable}), Step::FirstTablePoint),
    End(WriteCurvePointCount, kAnyActivity),
    Do(WriteCurvePoint, Activities({kDownloadTable}), Step::TablePointWritten),
    Next(SelectCurvePointToRead, Activities({kUploadTable}), ReadCurvePoint),
    Do(ReadCurvePoint, kAnyActivity, Step::TablePointRead),
};

}  // namespace

std::span<const ChainRow> ChainRows() {
    return kRows;
}

const ChainRow* FindChainRow(std::uint16_t reply, int activity) {
    const auto it = std::find_if(std::begin(kRows), std::end(kRows), [&](const ChainRow& row) {
        return row.reply == reply && (row.activities >> activity & 1) != 0;
    });
    return it == std::end(kRows) ? nullptr : &*it;
}

bool HasChainRows(std::uint16_t reply) {
    return std::any_of(std::begin(kRows), std::end(kRows),
                       [&](const ChainRow& row) { return row.reply == reply; });
}

}  // namespace tsl::session
