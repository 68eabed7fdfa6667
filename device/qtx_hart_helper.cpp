#include "device/qtx_hart_helper.h"

#include <algorithm>

#include "device/qtx_commands.h"
#include "hart/command_runner.h"
#include "hart/common_practice/common_practice.h"
#include "hart/universal/universal.h"

namespace tsl::device {

using namespace hart::universal;
using namespace hart::common_practice;

QTXHartHelper::QTXHartHelper() {
    hart::DefaultRevision = 5;
}

void QTXHartHelper::Start(hart::HARTCommand& command) {
    command.senderTag = sendTag;
    hart::StartCommand(command, notifyWindow, timing);
}

bool QTXHartHelper::IsSendable(std::uint16_t n) {
    switch (n) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 6:
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
        case 18:
        case 19:
        case 34:
        case 35:
        case 36:
        case 37:
        case 38:
        case 40:
        case 41:
        case 42:
        case 44:
        case 45:
        case 46:
        case 48:
        case 49:
        case 108:
        case 109:
            return true;
        default:
            return n >= 128 && n <= 172 && n != 141 && n != 142 && n != 146 && n != 151 &&
                   !(n >= 154 && n <= 159);
    }
}

void QTXHartHelper::SendCommand(std::uint16_t n) {
    switch (n) {
        case 0: {
            Universal00_ReadUniqueIdentifier c;
            c.pollingAddress = 0;
            Start(c);
            break;
        }
        case 1: {
            Universal01_ReadPrimaryVariable c;
            Start(c);
            break;
        }
        case 2: {
            Universal02_ReadLoopCurrentAndPercentOfRange c;
            Start(c);
            break;
        }
        case 3: {
            Universal03_ReadDynamicVariablesAndLoopCurrent c;
            Start(c);
            break;
        }
        case 6: {
            Universal06_WritePollingAddress c;
            c.newPollingAddress = pollingAddress;
            Start(c);
            break;
        }
        case 11: {
            Universal11_ReadUniqueIdentifierAssociatedWithTag c;
            c.SetTagText(tag);
            Start(c);
            break;
        }
        case 12: {
            Universal12_ReadMessage c;
            Start(c);
            break;
        }
        case 13: {
            Universal13_ReadTagDescriptorAndDate c;
            Start(c);
            break;
        }
        case 14: {
            Universal14_ReadPrimaryVariableTransducerInformation c;
            Start(c);
            break;
        }
        case 15: {
            Universal15_ReadDeviceInformation c;
            Start(c);
            break;
        }
        case 16: {
            Universal16_ReadFinalAssemblyNumber c;
            Start(c);
            break;
        }
        case 17: {
            Universal17_WriteMessage c;
            c.SetMessageText(message);
            Start(c);
            break;
        }
        case 18: {
            Universal18_WriteTagDescriptorAndDate c;
            c.SetTagText(tag);
            c.SetDescriptorText(descriptor);
            c.SetDate(dateDay, dateMonth, dateYear);
            Start(c);
            break;
        }
        case 19: {
            Universal19_WriteFinalAssemblyNumber c;
            c.finalAssemblyNumber = finalAssemblyNumber;
            Start(c);
            break;
        }
        case 34: {
            CommonPractice034_WritePrimaryVariableDampingValue c;
            c.dampingValue = damping;
            Start(c);
            break;
        }
        case 35: {
            CommonPractice035_WritePrimaryVariableRangevalues c;
            c.rangeUnitsCode = rangeUnits;
            c.upperRangeValue = upperRangeValue;
            c.lowerRangeValue = lowerRangeValue;
            Start(c);
            break;
        }
        case 36: {
            CommonPractice036_SetPrimaryVariableUpperRangeValue c;
            Start(c);
            break;
        }
        case 37: {
            CommonPractice037_SetPrimaryVariableLowerRangeValue c;
            Start(c);
            break;
        }
        case 38: {
            Universal38_ResetConfigurationChangedFlag c;
            Start(c);
            break;
        }
        case 40: {
            CommonPractice040_EnterExitFixedCurrentMode c;
            c.loopCurrent = fixedCurrent;
            Start(c);
            break;
        }
        case 41: {
            CommonPractice041_PerformSelfTest c;
            Start(c);
            break;
        }
        case 42: {
            CommonPractice042_PerformDeviceReset c;
            Start(c);
            break;
        }
        case 44: {
            CommonPractice044_WritePrimaryVariableUnits c;
            c.unitsCode = pvUnits;
            Start(c);
            break;
        }
        case 45: {
            CommonPractice045_TrimLoopCurrentZero c;
            c.loopCurrent = trimZeroCurrent;
            Start(c);
            break;
        }
        case 46: {
            CommonPractice046_TrimLoopCurrentGain c;
            c.loopCurrent = trimFullCurrent;
            Start(c);
            break;
        }
        case 48: {
            Universal48_ReadAdditionalDeviceStatus c;
            Start(c);
            break;
        }
        case 49: {
            CommonPractice049_WritePrimaryVariableTransducerSerialNumber c;
            c.transducerSerialNumber = transducerSerialNumber;
            Start(c);
            break;
        }
        case 108: {
            CommonPractice108_WriteBurstModeCommandNumber c;
            c.burstCommandNumber = burstCommand;
            Start(c);
            break;
        }
        case 109: {
            CommonPractice109_BurstModeControl c;
            c.burstModeControlCode = burstModeControl;
            Start(c);
            break;
        }
        case 128: {
            QTX128_ReadSensorType c;
            Start(c);
            break;
        }
        case 129: {
            QTX129_WriteSensorType c;
            c.measurementMode = measurementMode;
            c.inputConfig = inputConfig;
            c.averagingFilter = averagingFilter;
            c.inputTimeout = static_cast<std::uint16_t>(inputTimeout);
            c.inputThreshold = static_cast<std::uint16_t>(inputThreshold);
            c.inputHysteresis = static_cast<std::uint16_t>(inputHysteresis);
            c.debouncePeriod = debouncePeriod;
            Start(c);
            break;
        }
        case 130: {
            QTX130_ReadFailMode c;
            Start(c);
            break;
        }
        case 131: {
            QTX131_WriteFailMode c;
            c.failMode = failMode;
            Start(c);
            break;
        }
        case 132: {
            QTX132_WriteScalingInformation c;
            c.scalingEnabled = scalingEnabled != 0;
            c.scalingUpper = scalingUpper;
            c.scalingLower = scalingLower;
            c.scalingLabel = scalingLabel;
            Start(c);
            break;
        }
        case 133: {
            QTX133_ReadScalingInformation c;
            Start(c);
            break;
        }
        case 134: {
            QTX134_WriteDeviceId c;
            c.newDeviceId = newDeviceId;
            Start(c);
            break;
        }
        case 135: {
            QTX135_WriteHardwareRevision c;
            c.newHardwareRevision = newHardwareRevision;
            Start(c);
            break;
        }
        case 136: {
            QTX137_ReadDisplayMode c;
            Start(c);
            break;
        }
        case 137: {
            QTX136_EnterExitPassThrough c;
            c.passThroughControl = passThroughControl;
            Start(c);
            break;
        }
        case 138: {
            QTX138_PassCommand c;
            c.passRequestLength = passRequestLength;
            c.passRequest.assign(passRequest.begin(), passRequest.end());
            Start(c);
            break;
        }
        case 139: {
            QTX139_ReadPassResponse c;
            Start(c);
            break;
        }
        case 140: {
            QTX140_ResetTrimmingValues c;
            c.trimResetSelector = trimResetSelector;
            Start(c);
            break;
        }
        case 143: {
            QTX143_WriteDisplayMode c;
            c.displayMode = displayMode;
            Start(c);
            break;
        }
        case 144: {
            QTX144_WriteOutputScaling c;
            c.outputLower = static_cast<std::uint16_t>(outputLower);
            c.outputUpper = static_cast<std::uint16_t>(outputUpper);
            Start(c);
            break;
        }
        case 145: {
            QTX145_ReadOutputScaling c;
            Start(c);
            break;
        }
        case 147: {
            QTX147_WriteConfig3 c;
            c.config3 = config3;
            Start(c);
            break;
        }
        case 148: {
            QTX148_ReadConfig3 c;
            Start(c);
            break;
        }
        case 149: {
            QTX149_TrimAnalogOutputZero c;
            c.trimZeroCurrent = trimZeroCurrent;
            Start(c);
            break;
        }
        case 150: {
            QTX150_TrimAnalogOutputFull c;
            c.trimFullCurrent = trimFullCurrent;
            Start(c);
            break;
        }
        case 152: {
            QTX152_WriteCustomCurveRange c;
            c.curveLower = curveLower;
            c.curveUpper = curveUpper;
            c.curveUnits = curveUnits;
            c.curveLabel = curveLabel;
            Start(c);
            break;
        }
        case 153: {
            QTX153_ReadCustomCurveRange c;
            Start(c);
            break;
        }
        case 160: {
            QTX160_ReadNumberOfCustomCurvePoints c;
            Start(c);
            break;
        }
        case 161: {
            QTX161_WriteNumberOfCustomCurvePoints c;
            c.curvePointCount = curvePointCount;
            Start(c);
            break;
        }
        case 162: {
            QTX162_ReadCustomCurvePoint c;
            Start(c);
            break;
        }
        case 163: {
            QTX163_WriteCustomCurvePoint c;
            c.curvePointIndex = curvePointIndex;
            c.curvePointX = curvePointX;
            c.curvePointY = curvePointY;
            Start(c);
            break;
        }
        case 164: {
            QTX164_ReadSensorTrimPoints c;
            Start(c);
            break;
        }
        case 165: {
            QTX165_WriteSensorTrimPoints c;
            c.trimPoint1Value = trimPoint1Value;
            c.trimPoint2Value = trimPoint2Value;
            Start(c);
            break;
        }
        case 166: {
            QTX166_WriteSensorTrimZero c;
            c.trimPoint1Reading = trimPoint1Reading;
            Start(c);
            break;
        }
        case 167: {
            QTX167_WriteSensorTrimFull c;
            c.trimPoint2Reading = trimPoint2Reading;
            Start(c);
            break;
        }
        case 168: {
            QTX168_WriteLowerCalibValue c;
            c.lowerCalibValue = lowerCalibValue;
            Start(c);
            break;
        }
        case 169: {
            QTX169_WriteUpperCalibValue c;
            c.upperCalibValue = upperCalibValue;
            Start(c);
            break;
        }
        case 170: {
            QTX170_SpecifyCustomCurvePointToRead c;
            c.curvePointIndex = curvePointIndex;
            Start(c);
            break;
        }
        case 171: {
            QTX171_WriteAlarmConfig c;
            c.underRangeLimit = underRangeLimit;
            c.overRangeLimit = overRangeLimit;
            Start(c);
            break;
        }
        case 172: {
            QTX172_ReadAlarmConfig c;
            Start(c);
            break;
        }
        default:
            break;
    }
}

namespace {

template <typename Identity>
void applyIdentity(const hart::HARTCommand& finished, QTXHartHelper& model) {
    Identity c(finished);
    c.InterpretReply();
    // Only a HART 5+ identity record (expansion code 254) is believed.
    if (!c.succeeded || finished.replyData.empty() || finished.replyData[0] != 254) {
        return;
    }
    model.manufacturerCode = static_cast<std::uint8_t>(c.manufacturerCode & 0xFF);
    model.deviceType = finished.replyData.size() > 2 ? finished.replyData[2] : model.deviceType;
    model.preambleCount = c.minPreamblesMasterToSlave;
    model.universalRevision = c.universalRevision;
    model.deviceRevision = c.deviceRevision;
    model.softwareRevision = c.softwareRevision;
    model.deviceFlags = c.flags;
    model.deviceId = c.deviceId;
    model.hardwareRevision = c.hardwareRevision;
}

// The universal classes decode only replies that succeeded.
template <typename Command>
bool decodeUniversal(Command& c) {
    c.InterpretReply();
    return c.succeeded;
}

}  // namespace

void QTXHartHelper::ApplyReply(const hart::HARTCommand& command) {
    if (command.commError != 0 || command.responseCode == 32) {
        return;
    }
    switch (command.commandNumber) {
        case 0:
            applyIdentity<Universal00_ReadUniqueIdentifier>(command, *this);
            break;
        case 11:
            applyIdentity<Universal11_ReadUniqueIdentifierAssociatedWithTag>(command, *this);
            break;
        case 1: {
            Universal01_ReadPrimaryVariable c(command);
            c.unitsCode = pvUnits;
            c.primaryVariable = pvValue;
            if (decodeUniversal(c)) {
                pvUnits = c.unitsCode;
                pvValue = c.primaryVariable;
            }
            break;
        }
        case 2: {
            Universal02_ReadLoopCurrentAndPercentOfRange c(command);
            c.loopCurrent = loopCurrent;
            c.percentOfRange = percentOfRange;
            if (decodeUniversal(c)) {
                loopCurrent = c.loopCurrent;
                percentOfRange = c.percentOfRange;
            }
            break;
        }
        case 3: {
            Universal03_ReadDynamicVariablesAndLoopCurrent c(command);
            c.loopCurrent = loopCurrent;
            if (!decodeUniversal(c)) {
                break;
            }
            loopCurrent = c.loopCurrent;
            if (c.variables.size() > 0) {
                pvUnits = c.variables[0].unitsCode;
                pvValue = c.variables[0].value;
            }
            if (c.variables.size() > 1) {
                svUnits = c.variables[1].unitsCode;
                svValue = c.variables[1].value;
            }
            if (c.variables.size() > 2) {
                tvUnits = c.variables[2].unitsCode;
                tvValue = c.variables[2].value;
            }
            break;
        }
        case 12: {
            Universal12_ReadMessage c(command);
            c.message = message;
            if (decodeUniversal(c)) {
                message = c.MessageText();
            }
            break;
        }
        case 13: {
            Universal13_ReadTagDescriptorAndDate c(command);
            c.tag = tag;
            c.descriptor = descriptor;
            c.date = (std::uint32_t{dateDay} << 16) | (std::uint32_t{dateMonth} << 8) | dateYear;
            if (decodeUniversal(c)) {
                tag = c.TagText();
                descriptor = c.DescriptorText();
                dateDay = static_cast<std::uint8_t>(c.date >> 16);
                dateMonth = static_cast<std::uint8_t>(c.date >> 8);
                dateYear = static_cast<std::uint8_t>(c.date);
            }
            break;
        }
        case 14: {
            Universal14_ReadPrimaryVariableTransducerInformation c(command);
            c.transducerSerialNumber = transducerSerialNumber;
            c.limitsUnitsCode = sensorLimitUnits;
            c.upperTransducerLimit = upperSensorLimit;
            c.lowerTransducerLimit = lowerSensorLimit;
            c.minimumSpan = minimumSpan;
            if (decodeUniversal(c)) {
                transducerSerialNumber = c.transducerSerialNumber;
                sensorLimitUnits = c.limitsUnitsCode;
                upperSensorLimit = c.upperTransducerLimit;
                lowerSensorLimit = c.lowerTransducerLimit;
                minimumSpan = c.minimumSpan;
            }
            break;
        }
        case 15: {
            Universal15_ReadDeviceInformation c(command);
            c.alarmSelectionCode = alarmSelection;
            c.transferFunctionCode = transferFunction;
            c.rangeUnitsCode = rangeUnits;
            c.upperRangeValue = upperRangeValue;
            c.lowerRangeValue = lowerRangeValue;
            c.dampingValue = damping;
            c.writeProtectCode = writeProtect;
            c.privateLabelDistributor = privateLabelDistributor;
            if (decodeUniversal(c)) {
                alarmSelection = c.alarmSelectionCode;
                transferFunction = c.transferFunctionCode;
                rangeUnits = c.rangeUnitsCode;
                upperRangeValue = c.upperRangeValue;
                lowerRangeValue = c.lowerRangeValue;
                damping = c.dampingValue;
                writeProtect = c.writeProtectCode;
                privateLabelDistributor = c.privateLabelDistributor;
                pvUnits = c.rangeUnitsCode;
            }
            break;
        }
        case 16: {
            Universal16_ReadFinalAssemblyNumber c(command);
            c.finalAssemblyNumber = finalAssemblyNumber;
            if (decodeUniversal(c)) {
                finalAssemblyNumber = c.finalAssemblyNumber;
            }
            break;
        }
        case 48: {
            // Taken raw: the status bytes mean what the transmitter says they mean.
            const std::size_t count = std::min(command.replyData.size(), additionalStatus.size());
            additionalStatusLength = static_cast<std::int16_t>(count);
            std::copy_n(command.replyData.begin(), count, additionalStatus.begin());
            break;
        }
        case 128: {
            QTX128_ReadSensorType c(command);
            c.measurementMode = measurementMode;
            c.inputConfig = inputConfig;
            c.averagingFilter = averagingFilter;
            c.inputTimeout = static_cast<std::uint16_t>(inputTimeout);
            c.inputThreshold = static_cast<std::uint16_t>(inputThreshold);
            c.inputHysteresis = static_cast<std::uint16_t>(inputHysteresis);
            c.debouncePeriod = debouncePeriod;
            c.InterpretReply();
            measurementMode = c.measurementMode;
            inputConfig = c.inputConfig;
            averagingFilter = c.averagingFilter;
            inputTimeout = c.inputTimeout;
            inputThreshold = c.inputThreshold;
            inputHysteresis = c.inputHysteresis;
            debouncePeriod = c.debouncePeriod;
            break;
        }
        case 130: {
            QTX130_ReadFailMode c(command);
            c.failMode = failMode;
            c.InterpretReply();
            failMode = c.failMode;
            break;
        }
        case 133: {
            QTX133_ReadScalingInformation c(command);
            c.scalingEnabled = scalingEnabled != 0;
            c.scalingUpper = scalingUpper;
            c.scalingLower = scalingLower;
            c.InterpretReply();
            scalingEnabled = c.scalingEnabled ? 1 : 0;
            scalingUpper = c.scalingUpper;
            scalingLower = c.scalingLower;
            scalingLabel = c.scalingLabel;
            break;
        }
        case 136: {
            QTX137_ReadDisplayMode c(command);
            c.displayMode = displayMode;
            c.InterpretReply();
            displayMode = c.displayMode;
            break;
        }
        case 139: {
            QTX139_ReadPassResponse c(command);
            c.passReplyLength = passReplyLength;
            c.InterpretReply();
            passReplyLength = c.passReplyLength;
            std::copy(c.passReply.begin(), c.passReply.end(), passReply.begin());
            break;
        }
        case 145: {
            QTX145_ReadOutputScaling c(command);
            c.outputLower = static_cast<std::uint16_t>(outputLower);
            c.outputUpper = static_cast<std::uint16_t>(outputUpper);
            c.InterpretReply();
            outputLower = c.outputLower;
            outputUpper = c.outputUpper;
            break;
        }
        case 148: {
            QTX148_ReadConfig3 c(command);
            c.config3 = config3;
            c.InterpretReply();
            config3 = c.config3;
            break;
        }
        case 153: {
            QTX153_ReadCustomCurveRange c(command);
            c.curveLower = curveLower;
            c.curveUpper = curveUpper;
            c.curveUnits = curveUnits;
            c.InterpretReply();
            curveLower = c.curveLower;
            curveUpper = c.curveUpper;
            curveUnits = c.curveUnits;
            curveLabel = c.curveLabel;
            break;
        }
        case 160: {
            QTX160_ReadNumberOfCustomCurvePoints c(command);
            c.curvePointCount = curvePointCount;
            c.InterpretReply();
            curvePointCount = c.curvePointCount;
            break;
        }
        case 162: {
            QTX162_ReadCustomCurvePoint c(command);
            c.curvePointIndex = curvePointIndex;
            c.curvePointX = curvePointX;
            c.curvePointY = curvePointY;
            c.InterpretReply();
            curvePointIndex = c.curvePointIndex;
            curvePointX = c.curvePointX;
            curvePointY = c.curvePointY;
            break;
        }
        case 164: {
            QTX164_ReadSensorTrimPoints c(command);
            c.trimPoint1Value = trimPoint1Value;
            c.trimPoint2Value = trimPoint2Value;
            c.InterpretReply();
            trimPoint1Value = c.trimPoint1Value;
            trimPoint2Value = c.trimPoint2Value;
            break;
        }
        case 172: {
            QTX172_ReadAlarmConfig c(command);
            c.underRangeLimit = underRangeLimit;
            c.overRangeLimit = overRangeLimit;
            c.InterpretReply();
            underRangeLimit = c.underRangeLimit;
            overRangeLimit = c.overRangeLimit;
            break;
        }
        default:
            break;  // writes are never read back from their own reply
    }
}

}  // namespace tsl::device
