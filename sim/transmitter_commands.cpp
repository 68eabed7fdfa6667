/*
 * Looks up a command number in a constant table and supplies the handlers that carry out the
 * device's own commands on its state. A row ties a number to a handler, the request bytes that
 * handler needs and whether it is a write. The handlers here decode x.in at fixed offsets without
 * checking its length, so a request shorter than its row's count has to be refused before the
 * call. They read or change x.s and put the reply data in x.out, which must start empty because
 * several of them only append. A refusal sets reply.responseCode and leaves both x.s and x.out as
 * they were.
 */
#include "sim/transmitter_commands.h"

#include <algorithm>
#include <cmath>

#include "sim/universal_replies.h"
#include "sim/wire_codec.h"

namespace tsl::sim::device_commands {

namespace {

using namespace universal;
using wire::Bytes;

// Takes exactly five characters, padding included, so data must hold at least at + 5 bytes. With
// at = 9 it reads bytes 9 to 13, the end of a 14-byte request.
std::string labelAt(const Bytes& data, std::size_t at) {
    return std::string(data.begin() + static_cast<long>(at),
                       data.begin() + static_cast<long>(at + 5));
}

// Keeps the label field five bytes wide whatever the string's length: "mA" goes out followed by
// three spaces, and a sixth character is dropped. Without the padding a short label would shorten
// the reply.
void appendLabel(Bytes& out, const std::string& label) {
    for (std::size_t i = 0; i < 5; ++i) {
        out.push_back(static_cast<std::uint8_t>(i < label.size() ? label[i] : ' '));
    }
}

// The reply is 12 bytes, two more than writeSensorType takes: reservedWord sits between the
// hysteresis and the debounce period here and has no place in the write request. The two layouts
// are therefore not interchangeable.
void readSensorType(Exchange& x) {
    x.out = {x.s.measurementMode, x.s.inputConfig, x.s.averagingFilter};
    wire::appendU16(x.out, x.s.inputTimeout);
    wire::appendU16(x.out, x.s.inputThreshold);
    wire::appendU16(x.out, x.s.inputHysteresis);
    wire::appendU16(x.out, x.s.reservedWord);
    x.out.push_back(x.s.debouncePeriod);
}

void writeSensorType(Exchange& x) {
    // Checked before the first assignment, so a refused mode leaves all the input settings alone.
    // Modes 0 to 4 pass; limitsFor gives 0 its default limits.
    if (x.in[0] > 4) {
        x.reply.responseCode = kInvalidSelection;
        // The row is marked as a write, so the flag arrives true and has to be cleared when
        // nothing was stored.
        x.changesConfiguration = false;
        return;
    }
    x.s.measurementMode = x.in[0];
    x.s.inputConfig = x.in[1];
    x.s.averagingFilter = x.in[2];
    x.s.inputTimeout = wire::u16At(x.in, 3);
    x.s.inputThreshold = wire::u16At(x.in, 5);
    x.s.inputHysteresis = wire::u16At(x.in, 7);
    x.s.debouncePeriod = x.in[9];
    // Echoes the ten bytes that were used; anything the master sent after them is not repeated.
    x.out.assign(x.in.begin(), x.in.begin() + 10);
}

void readFailMode(Exchange& x) {
    x.out = {x.s.failMode};
}

void writeFailMode(Exchange& x) {
    x.s.failMode = x.in[0];
    x.out = {x.s.failMode};
}

void writeScaling(Exchange& x) {
    // Any nonzero byte enables scaling, but the reply echoes the byte as sent. After a write of 7
    // the reply starts with 7, while readScaling answers 1.
    x.s.scalingEnabled = x.in[0] != 0;
    x.s.scalingUpper = wire::floatAt(x.in, 1);
    x.s.scalingLower = wire::floatAt(x.in, 5);
    x.s.scalingLabel = labelAt(x.in, 9);
    x.out.assign(x.in.begin(), x.in.begin() + 14);
}

void readScaling(Exchange& x) {
    x.out = {static_cast<std::uint8_t>(x.s.scalingEnabled ? 1 : 0)};
    wire::appendFloat(x.out, x.s.scalingUpper);
    wire::appendFloat(x.out, x.s.scalingLower);
    appendLabel(x.out, x.s.scalingLabel);
}

void writeDeviceId(Exchange& x) {
    x.s.deviceId = wire::u24At(x.in, 0);
    wire::appendU24(x.out, x.s.deviceId);
}

void writeHardwareRevision(Exchange& x) {
    x.s.hardwareRevision = x.in[0] & 0x1F;
    x.out = {x.in[0]};
}

void readDisplayMode(Exchange& x) {
    x.out = {x.s.displayMode};
}

void passThroughMode(Exchange& x) {
    x.s.passThrough = x.in[0];
    x.out = {x.s.passThrough};
}

void passCommand(Exchange& x) {
    // Copies the whole request into the 21-byte passRequest, which is why the row for command 138
    // asks for 21 bytes.
    std::copy_n(x.in.begin(), 21, x.s.passRequest.begin());
    // Nothing sits behind the simulated device: the answer is empty.
    x.s.passReplyLength = 0;
    x.out = {x.in[0]};
}

void readPassResponse(Exchange& x) {
    x.out = {x.s.passReplyLength};
    // passReplyLength must not exceed the 20 bytes of passReply, as it sets the end of the copied
    // range. After passCommand it is 0, and the reply is the length byte alone.
    x.out.insert(x.out.end(), x.s.passReply.begin(), x.s.passReply.begin() + x.s.passReplyLength);
}

void resetTrimming(Exchange& x) {
    if (x.in[0] == 1) {
        // With offset 0 and slope 1 the trim passes the current through unchanged. dacOffset and
        // dacGain stay, so the loop may still differ from the reported current: with dacOffset 0.1
        // and dacGain 1, a meant 12 mA flows as 12.1 mA.
        x.s.outputZeroTrim = 4.0f;
        x.s.outputGainTrim = 20.0f;
        x.s.trimOffset = 0.0f;
        x.s.trimSlope = 1.0f;
    } else if (x.in[0] == 2) {
        // Makes each reading equal to its trim point's value, so the input trim has no difference
        // left to correct.
        x.s.trimPoint1Reading = x.s.trimPoint1Value;
        x.s.trimPoint2Reading = x.s.trimPoint2Value;
    } else {
        x.reply.responseCode = kInvalidSelection;
        return;
    }
    x.out = {x.in[0]};
    // The row for command 140 is not marked as a write, so a successful reset reports the
    // configuration change itself. The refusal above returns before this and leaves the flag
    // false.
    x.changesConfiguration = true;
}

void writeDisplayMode(Exchange& x) {
    if (x.in[0] > 3) {
        x.reply.responseCode = kInvalidSelection;
        x.changesConfiguration = false;
        return;
    }
    x.s.displayMode = x.in[0];
    x.out = {x.s.displayMode};
}

void writeOutputScaling(Exchange& x) {
    x.s.outputLower = wire::u16At(x.in, 0);
    x.s.outputUpper = wire::u16At(x.in, 2);
    x.out.assign(x.in.begin(), x.in.begin() + 4);
}

void readOutputScaling(Exchange& x) {
    wire::appendU16(x.out, x.s.outputLower);
    wire::appendU16(x.out, x.s.outputUpper);
}

void writeConfig3(Exchange& x) {
    x.s.config3 = x.in[0];
    // The top bit also drives failMode: 0x81 stores config3 as 0x81 and sets failMode to 1, while
    // 0x01 sets it to 0.
    x.s.failMode = (x.in[0] & 0x80) != 0 ? 1 : 0;
    x.out = {x.s.config3};
}

void readConfig3(Exchange& x) {
    x.out = {x.s.config3};
}

void writeCurveRange(Exchange& x) {
    x.s.curveLower = wire::floatAt(x.in, 0);
    x.s.curveUpper = wire::floatAt(x.in, 4);
    x.s.curveUnits = x.in[8];
    x.s.curveLabel = labelAt(x.in, 9);
    x.out.assign(x.in.begin(), x.in.begin() + 14);
}

void readCurveRange(Exchange& x) {
    wire::appendFloat(x.out, x.s.curveLower);
    wire::appendFloat(x.out, x.s.curveUpper);
    x.out.push_back(x.s.curveUnits);
    appendLabel(x.out, x.s.curveLabel);
}

void readCurvePointCount(Exchange& x) {
    x.out = {x.s.curvePointCount};
}

void writeCurvePointCount(Exchange& x) {
    // This is a count, not an index, so the array's full size is allowed: 128 is stored and 129 is
    // refused. Zero is accepted too.
    if (x.in[0] > x.s.curve.size()) {
        x.reply.responseCode = kTooLarge;
        x.changesConfiguration = false;
        return;
    }
    x.s.curvePointCount = x.in[0];
    x.out = {x.s.curvePointCount};
}

void readCurvePoint(Exchange& x) {
    // The index is used unchecked and relies on the bound in selectCurvePoint, which admits 0 to
    // 127. The master selects a point with command 170, then reads it with 162.
    const auto& point = x.s.curve[x.s.curveSelectedIndex];
    x.out = {x.s.curveSelectedIndex};
    wire::appendFloat(x.out, point.x);
    wire::appendFloat(x.out, point.y);
}

void writeCurvePoint(Exchange& x) {
    // Here the byte is an index, so 128 is already too large. Writing a point changes neither
    // curvePointCount nor the selected index.
    if (x.in[0] >= x.s.curve.size()) {
        x.reply.responseCode = kTooLarge;
        x.changesConfiguration = false;
        return;
    }
    x.s.curve[x.in[0]] = {wire::floatAt(x.in, 1), wire::floatAt(x.in, 5)};
    x.out.assign(x.in.begin(), x.in.begin() + 9);
}

void readTrimPoints(Exchange& x) {
    wire::appendFloat(x.out, x.s.trimPoint1Value);
    wire::appendFloat(x.out, x.s.trimPoint2Value);
}

void writeTrimPoints(Exchange& x) {
    x.s.trimPoint1Value = wire::floatAt(x.in, 0);
    x.s.trimPoint2Value = wire::floatAt(x.in, 4);
    x.out.assign(x.in.begin(), x.in.begin() + 8);
}

void trimPointOrCalibration(Exchange& x) {
    // From firmware 6 the transmitter measures a trim point itself; an
    // older one takes the reading the master averaged.
    const bool measures = (x.command == 166 || x.command == 167) && x.s.softwareRevision >= 6;
    // With softwareRevision 6 and an input of 500, command 166 stores 500 and ignores the float in
    // the request. Commands 168 and 169 take the request's float at any revision.
    const float value = measures ? x.s.inputValue : wire::floatAt(x.in, 0);
    (x.command == 166   ? x.s.trimPoint1Reading
     : x.command == 167 ? x.s.trimPoint2Reading
     : x.command == 168 ? x.s.lowerCalibValue
                        : x.s.upperCalibValue) = value;
    // Returns the value that was stored, which is how the master learns a reading the device
    // measured itself.
    wire::appendFloat(x.out, value);
    x.changesConfiguration = true;
}

void selectCurvePoint(Exchange& x) {
    if (x.in[0] >= x.s.curve.size()) {
        x.reply.responseCode = kTooLarge;
        return;
    }
    // Kept in the device state between exchanges, so it stays in force for later reads until
    // another selection. The row is not a write, so selecting a point does not mark the
    // configuration as changed.
    x.s.curveSelectedIndex = x.in[0];
    x.out = {x.in[0]};
}

void writeAlarmConfig(Exchange& x) {
    x.s.underRangeLimit = wire::floatAt(x.in, 0);
    x.s.overRangeLimit = wire::floatAt(x.in, 4);
    x.out.assign(x.in.begin(), x.in.begin() + 8);
}

void readAlarmConfig(Exchange& x) {
    wire::appendFloat(x.out, x.s.underRangeLimit);
    wire::appendFloat(x.out, x.s.overRangeLimit);
}

// The search is linear, so the rows need no order, but a number must appear once because the first
// match wins. The byte counts have to cover what the handlers read: writeCurvePoint takes an index
// and two 4-byte floats, hence 9. Rows 140 and 166 to 169 are not marked as writes although they
// change settings; their handlers set changesConfiguration themselves.
const SimCommand kCommands[] = {
    {0, 0, false, &identify},
    {1, 0, false, &readPv},
    {2, 0, false, &readCurrentAndPercent},
    {3, 0, false, &readDynamicVariables},
    {6, 1, true, &writePollingAddress},
    {11, 6, false, &identifyByTag},
    {12, 0, false, &readMessage},
    {13, 0, false, &readTagDescriptorDate},
    {14, 0, false, &readTransducerInformation},
    {15, 0, false, &readDeviceInformation},
    {16, 0, false, &readFinalAssemblyNumber},
    {17, 24, true, &writeMessage},
    {18, 21, true, &writeTagDescriptorDate},
    {19, 3, true, &writeFinalAssemblyNumber},
    {20, 0, false, &readLongTag},
    {22, 32, true, &writeLongTag},
    {34, 4, true, &writeDamping},
    {35, 9, true, &writeRangeValues},
    {36, 0, true, &setRangeValueFromInput},
    {37, 0, true, &setRangeValueFromInput},
    {38, 0, false, &resetConfigurationChanged},
    {40, 4, false, &fixCurrent, true},
    {41, 0, false, &selfTest},
    {42, 0, false, &deviceReset, true},
    {44, 1, true, &writePvUnits},
    {45, 4, false, &trimOutput},
    {46, 4, false, &trimOutput},
    {47, 1, true, &writeTransferFunction},
    {48, 0, false, &readAdditionalStatus},
    {76, 0, false, &readLockState},
    {49, 3, true, &writeTransducerSerialNumber},
    {108, 1, true, &writeBurstCommand},
    {109, 1, true, &burstModeControl},
    {128, 0, false, &readSensorType},
    {129, 10, true, &writeSensorType},
    {130, 0, false, &readFailMode},
    {131, 1, true, &writeFailMode},
    {132, 14, true, &writeScaling},
    {133, 0, false, &readScaling},
    {134, 3, true, &writeDeviceId},
    {135, 1, true, &writeHardwareRevision},
    {136, 0, false, &readDisplayMode},
    {137, 1, false, &passThroughMode},
    {138, 21, false, &passCommand},
    {139, 0, false, &readPassResponse},
    {140, 1, false, &resetTrimming},
    {143, 1, true, &writeDisplayMode},
    {144, 4, true, &writeOutputScaling},
    {145, 0, false, &readOutputScaling},
    {147, 1, true, &writeConfig3},
    {148, 0, false, &readConfig3},
    {149, 4, false, &trimOutput},
    {150, 4, false, &trimOutput},
    {152, 14, true, &writeCurveRange},
    {153, 0, false, &readCurveRange},
    {160, 0, false, &readCurvePointCount},
    {161, 1, true, &writeCurvePointCount},
    {162, 0, false, &readCurvePoint},
    {163, 9, true, &writeCurvePoint},
    {164, 0, false, &readTrimPoints},
    {165, 8, true, &writeTrimPoints},
    {166, 4, false, &trimPointOrCalibration},
    {167, 4, false, &trimPointOrCalibration},
    {168, 4, false, &trimPointOrCalibration},
    {169, 4, false, &trimPointOrCalibration},
    {170, 1, false, &selectCurvePoint},
    {171, 8, true, &writeAlarmConfig},
    {172, 0, false, &readAlarmConfig},
};

}  // namespace

// The pointer refers to a row of the constant table, so it stays valid and the caller must not
// free it. A number without a row, such as 141, gives null.
const SimCommand* FindSimCommand(std::uint8_t number) {
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands),
                                 [&](const SimCommand& c) { return c.number == number; });
    return it == std::end(kCommands) ? nullptr : &*it;
}

}  // namespace tsl::sim::device_commands
