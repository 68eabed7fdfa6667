/*
 * Answers HART commands as a simulated device would. A handler works on one Exchange: request
 * bytes come from x.in, device state lives in x.s, and reply data goes to x.out, with the response
 * code, silence and changesConfiguration set beside it. What the write handlers store is what the
 * read handlers later report. A refusal returns before device state or x.out is touched. Several
 * handlers append to x.out instead of assigning it, so it must arrive empty, and many index x.in
 * directly, so the request length must be settled before the call.
 */
#include "sim/universal_replies.h"

#include <algorithm>
#include <cmath>

#include "sim/wire_codec.h"

namespace tsl::sim::device_commands::universal {

namespace {

using wire::Bytes;

// Shared by both identify commands. The reply grows with the universal revision: 12 bytes below 6,
// 14 at 6 and 22 from 7 on. Later fields go strictly after earlier ones, so a master that knows
// only the short form still finds its bytes in place.
void appendIdentity(Exchange& x) {
    const auto& s = x.s;
    // Hardware revision and signaling share the eighth byte, revision in the upper five bits:
    // revision 2 with signaling 1 gives 17. A revision above 31 loses its high bits.
    x.out = {254,
             s.manufacturerCode,
             s.deviceType,
             s.minPreambles,
             s.universalRevision,
             s.deviceRevision,
             s.softwareRevision,
             static_cast<std::uint8_t>((s.hardwareRevision << 3) | (s.physicalSignaling & 7)),
             s.flags};
    wire::appendU24(x.out, s.deviceId);
    if (s.universalRevision >= 6) {
        x.out.push_back(s.minPreambles);  // slave to master
        x.out.push_back(4);               // device variables
    }
    if (s.universalRevision >= 7) {
        x.out.push_back(static_cast<std::uint8_t>(s.configChangeCounter >> 8));
        x.out.push_back(static_cast<std::uint8_t>(s.configChangeCounter));
        x.out.push_back(0);  // extended device status
        x.out.push_back(static_cast<std::uint8_t>(s.manufacturerId >> 8));
        x.out.push_back(static_cast<std::uint8_t>(s.manufacturerId));
        x.out.push_back(static_cast<std::uint8_t>(s.manufacturerId >> 8));  // private label
        x.out.push_back(static_cast<std::uint8_t>(s.manufacturerId));
        x.out.push_back(1);  // device profile: process automation
    }
}

}  // namespace

void identify(Exchange& x) {
    appendIdentity(x);
}

void identifyByTag(Exchange& x) {
    // Six packed bytes hold eight characters, and unpackText drops trailing blanks. The device's
    // own tag is cut, upper-cased and trimmed the same way below, or a stored "pt-101" would never
    // match a request for "PT-101".
    const std::string wanted = wire::unpackText(x.in, 0, 6);
    std::string own = x.s.tag.substr(0, 8);
    for (auto& c : own) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    while (!own.empty() && own.back() == ' ') {
        own.pop_back();
    }
    if (wanted != own) {
        // Not our tag: a device stays silent.
        x.reply.silent = true;
        return;
    }
    appendIdentity(x);
}

void readLongTag(Exchange& x) {
    if (x.s.universalRevision < 6) {
        x.reply.responseCode = kNotImplemented;
        return;
    }
    // The reply is 32 bytes whatever the tag's length: a shorter tag is followed by zeros, a
    // longer one is cut.
    x.out.assign(32, 0);
    std::copy_n(x.s.longTag.begin(), std::min<std::size_t>(x.s.longTag.size(), 32), x.out.begin());
}

void writeLongTag(Exchange& x) {
    if (x.s.universalRevision < 6) {
        x.reply.responseCode = kNotImplemented;
        // A refused write must not count as a configuration change, so the refusing paths of the
        // write handlers clear this flag.
        x.changesConfiguration = false;
        return;
    }
    std::string text(x.in.begin(), x.in.begin() + 32);
    // The stored tag ends at the first zero byte, but the reply echoes all 32 bytes as received,
    // including those after that zero.
    text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
    x.s.longTag = text;
    x.out.assign(x.in.begin(), x.in.begin() + 32);
}

void readLockState(Exchange& x) {
    if (x.s.universalRevision < 7) {
        x.reply.responseCode = kNotImplemented;
        return;
    }
    x.out = {static_cast<std::uint8_t>(x.s.locked ? 0x01 : 0x00)};
}

void writeTransferFunction(Exchange& x) {
    // Linear and square root are the transfer functions this device knows.
    if (x.in[0] > 1) {
        x.reply.responseCode = kInvalidSelection;
        x.changesConfiguration = false;
        return;
    }
    x.s.transferFunction = x.in[0];
    x.out = {x.in[0]};
}

void readPv(Exchange& x) {
    x.out = {x.s.rangeUnits};
    wire::appendFloat(x.out, x.pv);
}

void readCurrentAndPercent(Exchange& x) {
    wire::appendFloat(x.out, x.current);
    wire::appendFloat(x.out, x.percent);
}

void readDynamicVariables(Exchange& x) {
    wire::appendFloat(x.out, x.current);
    x.out.push_back(x.s.rangeUnits);
    wire::appendFloat(x.out, x.pv);
    x.out.push_back(38);  // SV: the raw input frequency
    // In modes 0 and 4 the input value is sent as it is; in the others it is inverted, so 0.004 is
    // reported as 250. Zero stays zero, which avoids a division by zero.
    wire::appendFloat(x.out, x.s.measurementMode == 0 || x.s.measurementMode == 4
                                 ? x.s.inputValue
                                 : (x.s.inputValue != 0.0f ? 1.0f / x.s.inputValue : 0.0f));
    x.out.push_back(32);  // TV: electronics temperature
    wire::appendFloat(x.out, 24.5f);
}

void writePollingAddress(Exchange& x) {
    // Only the low six bits count, giving 0 to 63: a request byte of 0x45 stores address 5. A
    // one-byte request leaves the loop current mode alone, yet the reply still reports it.
    x.s.pollingAddress = x.in[0] & 0x3F;
    if (x.in.size() > 1) {
        x.s.loopCurrentMode = x.in[1];
    }
    x.out = {x.s.pollingAddress, x.s.loopCurrentMode};
}

void readMessage(Exchange& x) {
    x.out = wire::packText(x.s.message, 32);
}

// The reply is 21 bytes: 6 for the tag, 12 for the descriptor, 3 for the date.
// writeTagDescriptorDate reads the same layout, so the two must change together.
void readTagDescriptorDate(Exchange& x) {
    x.out = wire::packText(x.s.tag, 8);
    for (auto b : wire::packText(x.s.descriptor, 16)) {
        x.out.push_back(b);
    }
    x.out.push_back(x.s.day);
    x.out.push_back(x.s.month);
    x.out.push_back(x.s.year);
}

void readTransducerInformation(Exchange& x) {
    const auto limits = limitsFor(x.s.measurementMode);
    wire::appendU24(x.out, x.s.transducerSerialNumber);
    x.out.push_back(limits.units);
    wire::appendFloat(x.out, limits.upper);
    wire::appendFloat(x.out, limits.lower);
    wire::appendFloat(x.out, limits.minimumSpan);
}

void readDeviceInformation(Exchange& x) {
    x.out = {x.s.alarmSelection, x.s.transferFunction, x.s.rangeUnits};
    wire::appendFloat(x.out, x.s.upperRangeValue);
    wire::appendFloat(x.out, x.s.lowerRangeValue);
    wire::appendFloat(x.out, x.s.damping);
    x.out.push_back(x.s.writeProtect);
    x.out.push_back(x.s.privateLabel);
}

void readFinalAssemblyNumber(Exchange& x) {
    wire::appendU24(x.out, x.s.finalAssemblyNumber);
}

void writeMessage(Exchange& x) {
    x.s.message = wire::unpackText(x.in, 0, 24);
    x.out.assign(x.in.begin(), x.in.begin() + 24);
}

void writeTagDescriptorDate(Exchange& x) {
    x.s.tag = wire::unpackText(x.in, 0, 6);
    x.s.descriptor = wire::unpackText(x.in, 6, 12);
    x.s.day = x.in[18];
    x.s.month = x.in[19];
    x.s.year = x.in[20];
    x.out.assign(x.in.begin(), x.in.begin() + 21);
}

void writeFinalAssemblyNumber(Exchange& x) {
    x.s.finalAssemblyNumber = wire::u24At(x.in, 0);
    wire::appendU24(x.out, x.s.finalAssemblyNumber);
}

void writeDamping(Exchange& x) {
    // Negative requests become 0. The argument order matters: std::max returns its first argument
    // when the comparison is false, so a NaN also becomes 0.
    const float asked = std::max(0.0f, wire::floatAt(x.in, 0));
    // A minute is more than any device here can damp.
    if (asked > 60.0f) {
        x.reply.responseCode = kTooLarge;
        x.changesConfiguration = false;
        return;
    }
    // A device that lies keeps less than it was given and says it took it all.
    x.s.damping = x.s.dampingClamp ? std::min(asked, *x.s.dampingClamp) : asked;
    // The reply gives the requested value, not the stored one. With a clamp of 5, a request for 10
    // stores 5 and answers 10; only readDeviceInformation then shows the 5.
    wire::appendFloat(x.out, asked);
}

// The request is nine bytes: units, then upper, then lower. Both ends are checked before anything
// is stored, so a refused request leaves the old range whole.
void writeRangeValues(Exchange& x) {
    const float upper = wire::floatAt(x.in, 1);
    const float lower = wire::floatAt(x.in, 5);
    const auto limits = limitsFor(x.s.measurementMode);
    const bool lowerHigh = lower > limits.upper;
    const bool lowerLow = lower < limits.lower;
    const bool upperHigh = upper > limits.upper;
    const bool upperLow = upper < limits.lower;
    // This case has to come first, since the single-end tests below would otherwise report only
    // one of two bad ends.
    if ((lowerHigh || lowerLow) && (upperHigh || upperLow)) {
        x.reply.responseCode = kBothOutOfLimits;
    } else if (lowerHigh) {
        x.reply.responseCode = kLowerTooHigh;
    } else if (lowerLow) {
        x.reply.responseCode = kLowerTooLow;
    } else if (upperHigh) {
        x.reply.responseCode = kUpperTooHigh;
    } else if (upperLow) {
        x.reply.responseCode = kUpperTooLow;
    }
    // Relies on the response code arriving as kSuccess; any other value on entry would refuse a
    // valid range.
    if (x.reply.responseCode != kSuccess) {
        x.changesConfiguration = false;
        return;
    }
    // The absolute difference lets a reversed range, with upper below lower, pass as long as it is
    // wide enough.
    if (std::fabs(upper - lower) < limits.minimumSpan) {
        x.reply.responseCode = kSpanTooSmall;  // a warning: the values are taken
    }
    x.s.rangeUnits = x.in[0];
    x.s.upperRangeValue = upper;
    x.s.lowerRangeValue = lower;
    x.out.assign(x.in.begin(), x.in.begin() + 9);
}

// Takes the present process value as one end of the range: the upper for command 36, the lower for
// any other number. The other end stays put, so the span is checked after the store and a small
// one only warns.
void setRangeValueFromInput(Exchange& x) {
    const auto limits = limitsFor(x.s.measurementMode);
    if (x.pv > limits.upper) {
        x.reply.responseCode = kLowerTooHigh;
        x.changesConfiguration = false;
        return;
    }
    if (x.pv < limits.lower) {
        x.reply.responseCode = kLowerTooLow;
        x.changesConfiguration = false;
        return;
    }
    (x.command == 36 ? x.s.upperRangeValue : x.s.lowerRangeValue) = x.pv;
    if (std::fabs(x.s.upperRangeValue - x.s.lowerRangeValue) < limits.minimumSpan) {
        x.reply.responseCode = kSpanTooSmall;
    }
}

void resetConfigurationChanged(Exchange& x) {
    x.s.configurationChanged = false;
}

void fixCurrent(Exchange& x) {
    // Before HART 6 a poll address other than 0 parks the current at 4 mA.
    if (x.s.pollingAddress != 0 && x.s.universalRevision < 6) {
        x.reply.responseCode = kInMultidropMode;
        return;
    }
    const float requested = wire::floatAt(x.in, 0);
    // A request for 0 leaves fixed current mode; any other value enters it. trimOutput depends on
    // this mode and on the stored current.
    x.s.fixedCurrentMode = requested != 0.0f;
    x.s.fixedCurrent = requested;
    wire::appendFloat(x.out, requested);
}

void selfTest(Exchange&) {}

void deviceReset(Exchange& x) {
    x.s.fixedCurrentMode = false;
    x.s.coldStart = true;
}

void writePvUnits(Exchange& x) {
    x.s.rangeUnits = x.in[0];
    x.out = {x.in[0]};
}

void trimOutput(Exchange& x) {
    if (!x.s.fixedCurrentMode) {
        x.reply.responseCode = kLowerTooHigh;  // not in proper current mode
        return;
    }
    const float measured = wire::floatAt(x.in, 0);
    // Commands 45 and 149 trim the zero; any other number reaching this handler trims the gain.
    const bool zero = x.command == 45 || x.command == 149;
    (zero ? x.s.outputZeroTrim : x.s.outputGainTrim) = measured;
    // As a real output stage is trimmed: the zero moves the whole line by what
    // the reading was off; the gain turns it about the zero point.
    const float meant = x.s.fixedCurrent;
    if (zero) {
        x.s.trimOffset += meant - measured;
    } else {
        const float zeroPoint =
            x.command == 150 ? 4.0f : static_cast<float>(x.s.outputLower) / 10.0f;
        // With 20 mA fixed, 19.2 measured and a zero point of 4, turn is 0.8 / 16 = 0.05. The
        // slope gains 0.05 and the offset loses 0.2, which cancel at 4 mA and add 0.8 at 20. At
        // the zero point itself the divisor would be 0, so the line is left alone.
        if (meant != zeroPoint) {
            const float turn = (meant - measured) / (meant - zeroPoint);
            x.s.trimSlope += turn;
            x.s.trimOffset -= turn * zeroPoint;
        }
    }
    wire::appendFloat(x.out, measured);
    x.changesConfiguration = true;
}

void readAdditionalStatus(Exchange& x) {
    // The zero fill matters: bytes not set below must read as no status. Fixed current is reported
    // twice, in bytes 0 and 13.
    x.out.assign(25, 0);
    x.out[0] = x.s.fixedCurrentMode ? 0x01 : 0x00;
    x.out[1] = (x.s.config3 & 0x01) != 0 ? 0x01 : 0x00;
    x.out[6] = 0;                           // extended device status
    x.out[7] = 0;                           // operating mode
    x.out[10] = x.saturated ? 0x01 : 0x00;  // analog channel saturated
    x.out[13] = x.s.fixedCurrentMode ? 0x01 : 0x00;
}

void writeTransducerSerialNumber(Exchange& x) {
    x.s.transducerSerialNumber = wire::u24At(x.in, 0);
    wire::appendU24(x.out, x.s.transducerSerialNumber);
}

void writeBurstCommand(Exchange& x) {
    // A request of two or more bytes carries the command number in its second byte, a single byte
    // carries it directly: 0, 9 stores 9, and 3 alone stores 3.
    x.s.burstCommand = x.in.size() >= 2 ? x.in[1] : x.in[0];
    x.out = {x.s.burstCommand};
}

void burstModeControl(Exchange& x) {
    x.s.burstModeControl = x.in[0];
    x.out = {x.s.burstModeControl};
}

}  // namespace tsl::sim::device_commands::universal
