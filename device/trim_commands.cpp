/*
 * Packs and unpacks the data bytes of the trim and calibration commands. EncodeRequest copies a
 * command's public fields into requestData, and InterpretReply writes the device's answer into the
 * same fields, so afterwards they hold what the device reported; 164 only reads and encodes
 * nothing of its own. HARTCommand's Execute calls neither method, so whoever sends the command has
 * to call them before and after. A field the reply is too short to hold keeps its value.
 */
#include "device/trim_commands.h"

namespace tsl::device {

namespace {

// Clears first because PutFloat can grow the buffer but does not cut off what follows. A command
// object used again thus still sends exactly four bytes, high byte first: 4.0 becomes 40 80 00 00.
void encodeFloat(HARTCommand& command, float value) {
    command.requestData.clear();
    command.PutFloat(0, value);
}

}  // namespace

QTX140_ResetTrimmingValues::QTX140_ResetTrimmingValues() {
    commandNumber = 140;
}

void QTX140_ResetTrimmingValues::EncodeRequest() {
    requestData = {trimResetSelector};
}

void QTX140_ResetTrimmingValues::InterpretReply() {
    TakeU8(0, trimResetSelector);
}

QTX149_TrimAnalogOutputZero::QTX149_TrimAnalogOutputZero() {
    commandNumber = 149;
}

void QTX149_TrimAnalogOutputZero::EncodeRequest() {
    encodeFloat(*this, trimZeroCurrent);
}

void QTX149_TrimAnalogOutputZero::InterpretReply() {
    TakeFloat(0, trimZeroCurrent);
}

QTX150_TrimAnalogOutputFull::QTX150_TrimAnalogOutputFull() {
    commandNumber = 150;
}

void QTX150_TrimAnalogOutputFull::EncodeRequest() {
    encodeFloat(*this, trimFullCurrent);
}

void QTX150_TrimAnalogOutputFull::InterpretReply() {
    TakeFloat(0, trimFullCurrent);
}

QTX164_ReadSensorTrimPoints::QTX164_ReadSensorTrimPoints() {
    commandNumber = 164;
}

void QTX164_ReadSensorTrimPoints::InterpretReply() {
    // The two values are checked separately: a six-byte reply updates point 1 and leaves point 2
    // as it was.
    TakeFloat(0, trimPoint1Value);
    TakeFloat(4, trimPoint2Value);
}

QTX165_WriteSensorTrimPoints::QTX165_WriteSensorTrimPoints() {
    commandNumber = 165;
    isWrite = true;
}

void QTX165_WriteSensorTrimPoints::EncodeRequest() {
    // Without the clear, bytes past the eighth left in requestData would be sent as well.
    requestData.clear();
    PutFloat(0, trimPoint1Value);
    PutFloat(4, trimPoint2Value);
}

void QTX165_WriteSensorTrimPoints::InterpretReply() {
    TakeFloat(0, trimPoint1Value);
    TakeFloat(4, trimPoint2Value);
}

QTX166_WriteSensorTrimZero::QTX166_WriteSensorTrimZero() {
    commandNumber = 166;
    isWrite = true;
}

void QTX166_WriteSensorTrimZero::EncodeRequest() {
    encodeFloat(*this, trimPoint1Reading);
}

void QTX166_WriteSensorTrimZero::InterpretReply() {
    TakeFloat(0, trimPoint1Reading);
}

QTX167_WriteSensorTrimFull::QTX167_WriteSensorTrimFull() {
    commandNumber = 167;
    isWrite = true;
}

void QTX167_WriteSensorTrimFull::EncodeRequest() {
    encodeFloat(*this, trimPoint2Reading);
}

void QTX167_WriteSensorTrimFull::InterpretReply() {
    TakeFloat(0, trimPoint2Reading);
}

QTX168_WriteLowerCalibValue::QTX168_WriteLowerCalibValue() {
    commandNumber = 168;
    isWrite = true;
}

void QTX168_WriteLowerCalibValue::EncodeRequest() {
    encodeFloat(*this, lowerCalibValue);
}

void QTX168_WriteLowerCalibValue::InterpretReply() {
    TakeFloat(0, lowerCalibValue);
}

QTX169_WriteUpperCalibValue::QTX169_WriteUpperCalibValue() {
    commandNumber = 169;
    isWrite = true;
}

void QTX169_WriteUpperCalibValue::EncodeRequest() {
    encodeFloat(*this, upperCalibValue);
}

void QTX169_WriteUpperCalibValue::InterpretReply() {
    TakeFloat(0, upperCalibValue);
}

}  // namespace tsl::device
