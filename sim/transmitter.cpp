#include "sim/transmitter.h"

#include <algorithm>
#include <cmath>

#include "sim/wire_codec.h"

namespace tsl::sim {

namespace {

using wire::Bytes;

enum : std::uint8_t {
    kSuccess = 0,
    kInvalidSelection = 2,
    kTooLarge = 3,
    kTooFewBytes = 5,
    kWriteProtected = 7,
    kLowerTooHigh = 9,  // also: applied process too high, not in fixed current mode
    kLowerTooLow = 10,  // also: applied process too low
    kUpperTooHigh = 11,
    kUpperTooLow = 12,
    kBothOutOfLimits = 13,
    kSpanTooSmall = 14,
    kNotImplemented = 64,
};

struct SensorLimits {
    std::uint8_t units;
    float upper;
    float lower;
    float minimumSpan;
};

SensorLimits limitsFor(std::uint8_t mode) {
    switch (mode) {
        case 1:
            return {170, 70.0f, 0.0f, 0.0005f};
        case 2:
        case 3:
            return {51, 70.0f, 0.0f, 0.0005f};
        case 4:
            return {38, 20.0f, 0.0f, 0.1f};
        default:
            return {38, 25000.0f, 0.0f, 25.0f};
    }
}

// Request lengths of the writes; a shorter request earns response code 5.
std::size_t requiredBytes(std::uint8_t command) {
    switch (command) {
        case 6:
            return 1;
        case 11:
            return 6;
        case 17:
            return 24;
        case 18:
            return 21;
        case 19:
            return 3;
        case 34:
            return 4;
        case 35:
            return 9;
        case 40:
            return 4;
        case 44:
            return 1;
        case 45:
        case 46:
            return 4;
        case 49:
            return 3;
        case 108:
            return 1;
        case 109:
            return 1;
        case 129:
            return 10;
        case 131:
            return 1;
        case 132:
            return 14;
        case 134:
            return 3;
        case 135:
            return 1;
        case 137:
            return 1;
        case 138:
            return 21;
        case 140:
            return 1;
        case 143:
            return 1;
        case 144:
            return 4;
        case 147:
            return 1;
        case 149:
        case 150:
            return 4;
        case 152:
            return 14;
        case 161:
            return 1;
        case 163:
            return 9;
        case 165:
            return 8;
        case 166:
        case 167:
        case 168:
        case 169:
            return 4;
        case 170:
            return 1;
        case 171:
            return 8;
        default:
            return 0;
    }
}

std::string labelAt(const Bytes& data, std::size_t at) {
    return std::string(data.begin() + static_cast<long>(at),
                       data.begin() + static_cast<long>(at + 5));
}

void appendLabel(Bytes& out, const std::string& label) {
    for (std::size_t i = 0; i < 5; ++i) {
        out.push_back(static_cast<std::uint8_t>(i < label.size() ? label[i] : ' '));
    }
}

}  // namespace

Transmitter::Transmitter(TransmitterState initial) : m_state(std::move(initial)) {}

TransmitterState Transmitter::state() const {
    std::lock_guard lock(m_mutex);
    return m_state;
}

void Transmitter::update(const std::function<void(TransmitterState&)>& change) {
    std::lock_guard lock(m_mutex);
    change(m_state);
}

std::array<std::uint8_t, 5> Transmitter::longAddress(const IdentityOverride& as) const {
    std::lock_guard lock(m_mutex);
    const std::uint8_t manufacturer = as.manufacturer.value_or(m_state.manufacturerCode);
    return {static_cast<std::uint8_t>(manufacturer & 0x3F),
            as.deviceType.value_or(m_state.deviceType),
            static_cast<std::uint8_t>(m_state.deviceId >> 16),
            static_cast<std::uint8_t>(m_state.deviceId >> 8),
            static_cast<std::uint8_t>(m_state.deviceId)};
}

bool Transmitter::isAddressedBy(const MasterFrame& frame, const IdentityOverride& as) const {
    if (!frame.longFrame) {
        std::lock_guard lock(m_mutex);
        // Short frames carry only identification commands.
        const bool identification = frame.command == 0 || frame.command == 11;
        return identification && (frame.address[0] & 0x3F) == m_state.pollingAddress;
    }
    const auto own = longAddress(as);
    const bool broadcast = std::all_of(frame.address.begin() + 1, frame.address.end(),
                                       [](auto b) { return b == 0; }) &&
                           (frame.address[0] & 0x3F) == 0;
    if (broadcast && frame.command == 11) {
        return true;
    }
    return (frame.address[0] & 0x3F) == own[0] &&
           std::equal(own.begin() + 1, own.end(), frame.address.begin() + 1);
}

SlaveReply Transmitter::handle(const MasterFrame& frame) {
    std::lock_guard lock(m_mutex);
    return execute(frame.command, frame.data);
}

float Transmitter::primaryVariable() {
    std::lock_guard lock(m_mutex);
    return primaryVariableLocked();
}

float Transmitter::percentOfRange() {
    std::lock_guard lock(m_mutex);
    return percentLocked(primaryVariableLocked());
}

float Transmitter::loopCurrent() {
    std::lock_guard lock(m_mutex);
    bool saturated = false;
    return currentLocked(percentLocked(primaryVariableLocked()), saturated);
}

float Transmitter::primaryVariableLocked() {
    float value = m_state.inputValue;
    if (m_state.noiseAmplitude > 0.0f) {
        std::uniform_real_distribution<float> noise(-m_state.noiseAmplitude,
                                                    m_state.noiseAmplitude);
        value += noise(m_noise);
    }
    // User sensor trim: one point shifts, two points map the readings onto the set values.
    if ((m_state.config3 & 0x02) != 0) {
        if ((m_state.config3 & 0x04) != 0 &&
            m_state.trimPoint2Reading != m_state.trimPoint1Reading) {
            const float gain = (m_state.trimPoint2Value - m_state.trimPoint1Value) /
                               (m_state.trimPoint2Reading - m_state.trimPoint1Reading);
            value = m_state.trimPoint1Value + (value - m_state.trimPoint1Reading) * gain;
        } else {
            value += m_state.trimPoint1Value - m_state.trimPoint1Reading;
        }
    }
    return value;
}

float Transmitter::percentLocked(float pv) const {
    const float span = m_state.upperRangeValue - m_state.lowerRangeValue;
    if (span == 0.0f) {
        return 0.0f;
    }
    return (pv - m_state.lowerRangeValue) / span * 100.0f;
}

float Transmitter::currentLocked(float percent, bool& saturated) const {
    saturated = false;
    if (m_state.fixedCurrentMode) {
        return m_state.fixedCurrent;
    }
    const float low = static_cast<float>(m_state.outputLower) / 10.0f;
    const float high = static_cast<float>(m_state.outputUpper) / 10.0f;
    float current = low + (high - low) * percent / 100.0f;
    if (current < 3.8f || current > 20.5f) {
        saturated = true;
        current = std::clamp(current, 3.8f, 20.5f);
    }
    return current;
}

std::uint8_t Transmitter::statusByte(bool saturated) {
    std::uint8_t status = 0;
    if (m_state.configurationChanged) {
        status |= 0x40;
    }
    if (m_state.coldStart) {
        status |= 0x20;
        m_state.coldStart = false;  // reported once, as after power-up
    }
    if (m_state.fixedCurrentMode) {
        status |= 0x08;
    }
    if (saturated) {
        status |= 0x04;
    }
    const auto limits = limitsFor(m_state.measurementMode);
    if (m_state.inputValue > limits.upper || m_state.inputValue < limits.lower) {
        status |= 0x01;
    }
    return status;
}

bool Transmitter::isWriteCommand(std::uint8_t command) const {
    switch (command) {
        case 6:
        case 17:
        case 18:
        case 19:
        case 34:
        case 35:
        case 36:
        case 37:
        case 44:
        case 49:
        case 108:
        case 109:
        case 129:
        case 131:
        case 132:
        case 134:
        case 135:
        case 143:
        case 144:
        case 147:
        case 152:
        case 161:
        case 163:
        case 165:
        case 171:
            return true;
        default:
            return false;
    }
}

SlaveReply Transmitter::execute(std::uint8_t command, const Bytes& in) {
    SlaveReply reply;
    auto& s = m_state;
    const float pv = primaryVariableLocked();
    const float percent = percentLocked(pv);
    bool saturated = false;
    const float current = currentLocked(percent, saturated);

    if (in.size() < requiredBytes(command)) {
        reply.responseCode = kTooFewBytes;
        reply.deviceStatus = statusByte(saturated);
        return reply;
    }
    if (isWriteCommand(command) && s.writeProtect == 1) {
        reply.responseCode = kWriteProtected;
        reply.deviceStatus = statusByte(saturated);
        return reply;
    }
    Bytes& out = reply.data;
    bool changesConfiguration = isWriteCommand(command);

    auto identity = [&] {
        out = {254,
               s.manufacturerCode,
               s.deviceType,
               s.minPreambles,
               s.universalRevision,
               s.deviceRevision,
               s.softwareRevision,
               static_cast<std::uint8_t>((s.hardwareRevision << 3) | (s.physicalSignaling & 7)),
               s.flags};
        wire::appendU24(out, s.deviceId);
    };

    switch (command) {
        case 0:
            identity();
            break;
        case 11: {
            const std::string wanted = wire::unpackText(in, 0, 6);
            std::string own = s.tag.substr(0, 8);
            for (auto& c : own) {
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            while (!own.empty() && own.back() == ' ') {
                own.pop_back();
            }
            if (wanted != own) {
                // Not our tag: a device stays silent.
                reply.silent = true;
                return reply;
            }
            identity();
            break;
        }
        case 1:
            out = {s.rangeUnits};
            wire::appendFloat(out, pv);
            break;
        case 2:
            wire::appendFloat(out, current);
            wire::appendFloat(out, percent);
            break;
        case 3:
            wire::appendFloat(out, current);
            out.push_back(s.rangeUnits);
            wire::appendFloat(out, pv);
            out.push_back(38);  // SV: the raw input frequency
            wire::appendFloat(out, s.measurementMode == 0 || s.measurementMode == 4
                                       ? s.inputValue
                                       : (s.inputValue != 0.0f ? 1.0f / s.inputValue : 0.0f));
            out.push_back(32);  // TV: electronics temperature
            wire::appendFloat(out, 24.5f);
            break;
        case 6:
            s.pollingAddress = in[0] & 0x3F;
            if (in.size() > 1) {
                s.loopCurrentMode = in[1];
            }
            out = {s.pollingAddress, s.loopCurrentMode};
            break;
        case 12:
            out = wire::packText(s.message, 32);
            break;
        case 13:
            out = wire::packText(s.tag, 8);
            for (auto b : wire::packText(s.descriptor, 16)) {
                out.push_back(b);
            }
            out.push_back(s.day);
            out.push_back(s.month);
            out.push_back(s.year);
            break;
        case 14: {
            const auto limits = limitsFor(s.measurementMode);
            wire::appendU24(out, s.transducerSerialNumber);
            out.push_back(limits.units);
            wire::appendFloat(out, limits.upper);
            wire::appendFloat(out, limits.lower);
            wire::appendFloat(out, limits.minimumSpan);
            break;
        }
        case 15:
            out = {s.alarmSelection, s.transferFunction, s.rangeUnits};
            wire::appendFloat(out, s.upperRangeValue);
            wire::appendFloat(out, s.lowerRangeValue);
            wire::appendFloat(out, s.damping);
            out.push_back(s.writeProtect);
            out.push_back(s.privateLabel);
            break;
        case 16:
            wire::appendU24(out, s.finalAssemblyNumber);
            break;
        case 17:
            s.message = wire::unpackText(in, 0, 24);
            out.assign(in.begin(), in.begin() + 24);
            break;
        case 18:
            s.tag = wire::unpackText(in, 0, 6);
            s.descriptor = wire::unpackText(in, 6, 12);
            s.day = in[18];
            s.month = in[19];
            s.year = in[20];
            out.assign(in.begin(), in.begin() + 21);
            break;
        case 19:
            s.finalAssemblyNumber = wire::u24At(in, 0);
            wire::appendU24(out, s.finalAssemblyNumber);
            break;
        case 34:
            s.damping = std::max(0.0f, wire::floatAt(in, 0));
            wire::appendFloat(out, s.damping);
            break;
        case 35: {
            const float upper = wire::floatAt(in, 1);
            const float lower = wire::floatAt(in, 5);
            const auto limits = limitsFor(s.measurementMode);
            const bool lowerHigh = lower > limits.upper;
            const bool lowerLow = lower < limits.lower;
            const bool upperHigh = upper > limits.upper;
            const bool upperLow = upper < limits.lower;
            if ((lowerHigh || lowerLow) && (upperHigh || upperLow)) {
                reply.responseCode = kBothOutOfLimits;
            } else if (lowerHigh) {
                reply.responseCode = kLowerTooHigh;
            } else if (lowerLow) {
                reply.responseCode = kLowerTooLow;
            } else if (upperHigh) {
                reply.responseCode = kUpperTooHigh;
            } else if (upperLow) {
                reply.responseCode = kUpperTooLow;
            }
            if (reply.responseCode != kSuccess) {
                changesConfiguration = false;
                break;
            }
            if (std::fabs(upper - lower) < limits.minimumSpan) {
                reply.responseCode = kSpanTooSmall;  // a warning: the values are taken
            }
            s.rangeUnits = in[0];
            s.upperRangeValue = upper;
            s.lowerRangeValue = lower;
            out.assign(in.begin(), in.begin() + 9);
            break;
        }
        case 36:
        case 37: {
            const auto limits = limitsFor(s.measurementMode);
            if (pv > limits.upper) {
                reply.responseCode = kLowerTooHigh;
                changesConfiguration = false;
                break;
            }
            if (pv < limits.lower) {
                reply.responseCode = kLowerTooLow;
                changesConfiguration = false;
                break;
            }
            (command == 36 ? s.upperRangeValue : s.lowerRangeValue) = pv;
            if (std::fabs(s.upperRangeValue - s.lowerRangeValue) < limits.minimumSpan) {
                reply.responseCode = kSpanTooSmall;
            }
            break;
        }
        case 38:
            s.configurationChanged = false;
            break;
        case 40: {
            const float requested = wire::floatAt(in, 0);
            s.fixedCurrentMode = requested != 0.0f;
            s.fixedCurrent = requested;
            wire::appendFloat(out, requested);
            break;
        }
        case 41:
            break;
        case 42:
            s.fixedCurrentMode = false;
            s.coldStart = true;
            break;
        case 44:
            s.rangeUnits = in[0];
            out = {in[0]};
            break;
        case 45:
        case 46:
        case 149:
        case 150: {
            if (!s.fixedCurrentMode) {
                reply.responseCode = kLowerTooHigh;  // not in proper current mode
                break;
            }
            const float measured = wire::floatAt(in, 0);
            (command == 45 || command == 149 ? s.outputZeroTrim : s.outputGainTrim) = measured;
            wire::appendFloat(out, measured);
            changesConfiguration = true;
            break;
        }
        case 48: {
            out.assign(25, 0);
            out[0] = s.fixedCurrentMode ? 0x01 : 0x00;
            out[1] = (s.config3 & 0x01) != 0 ? 0x01 : 0x00;
            out[6] = 0;                         // extended device status
            out[7] = 0;                         // operating mode
            out[10] = saturated ? 0x01 : 0x00;  // analog channel saturated
            out[13] = s.fixedCurrentMode ? 0x01 : 0x00;
            break;
        }
        case 49:
            s.transducerSerialNumber = wire::u24At(in, 0);
            wire::appendU24(out, s.transducerSerialNumber);
            break;
        case 108:
            s.burstCommand = in.size() >= 2 ? in[1] : in[0];
            out = {s.burstCommand};
            break;
        case 109:
            s.burstModeControl = in[0];
            out = {s.burstModeControl};
            break;
        case 128:
            out = {s.measurementMode, s.inputConfig, s.averagingFilter};
            wire::appendU16(out, s.inputTimeout);
            wire::appendU16(out, s.inputThreshold);
            wire::appendU16(out, s.inputHysteresis);
            wire::appendU16(out, s.reservedWord);
            out.push_back(s.debouncePeriod);
            break;
        case 129:
            if (in[0] > 4) {
                reply.responseCode = kInvalidSelection;
                changesConfiguration = false;
                break;
            }
            s.measurementMode = in[0];
            s.inputConfig = in[1];
            s.averagingFilter = in[2];
            s.inputTimeout = wire::u16At(in, 3);
            s.inputThreshold = wire::u16At(in, 5);
            s.inputHysteresis = wire::u16At(in, 7);
            s.debouncePeriod = in[9];
            out.assign(in.begin(), in.begin() + 10);
            break;
        case 130:
            out = {s.failMode};
            break;
        case 131:
            s.failMode = in[0];
            out = {s.failMode};
            break;
        case 132:
            s.scalingEnabled = in[0] != 0;
            s.scalingUpper = wire::floatAt(in, 1);
            s.scalingLower = wire::floatAt(in, 5);
            s.scalingLabel = labelAt(in, 9);
            out.assign(in.begin(), in.begin() + 14);
            break;
        case 133:
            out = {static_cast<std::uint8_t>(s.scalingEnabled ? 1 : 0)};
            wire::appendFloat(out, s.scalingUpper);
            wire::appendFloat(out, s.scalingLower);
            appendLabel(out, s.scalingLabel);
            break;
        case 134:
            s.deviceId = wire::u24At(in, 0);
            wire::appendU24(out, s.deviceId);
            break;
        case 135:
            s.hardwareRevision = in[0] & 0x1F;
            out = {in[0]};
            break;
        case 136:
            out = {s.displayMode};
            break;
        case 137:
            s.passThrough = in[0];
            out = {s.passThrough};
            break;
        case 138:
            std::copy_n(in.begin(), 21, s.passRequest.begin());
            // Nothing sits behind the simulated device: the answer is empty.
            s.passReplyLength = 0;
            out = {in[0]};
            break;
        case 139:
            out = {s.passReplyLength};
            out.insert(out.end(), s.passReply.begin(), s.passReply.begin() + s.passReplyLength);
            break;
        case 140:
            if (in[0] == 1) {
                s.outputZeroTrim = 4.0f;
                s.outputGainTrim = 20.0f;
            } else if (in[0] == 2) {
                s.trimPoint1Reading = s.trimPoint1Value;
                s.trimPoint2Reading = s.trimPoint2Value;
            } else {
                reply.responseCode = kInvalidSelection;
                break;
            }
            out = {in[0]};
            changesConfiguration = true;
            break;
        case 143:
            if (in[0] > 3) {
                reply.responseCode = kInvalidSelection;
                changesConfiguration = false;
                break;
            }
            s.displayMode = in[0];
            out = {s.displayMode};
            break;
        case 144:
            s.outputLower = wire::u16At(in, 0);
            s.outputUpper = wire::u16At(in, 2);
            out.assign(in.begin(), in.begin() + 4);
            break;
        case 145:
            wire::appendU16(out, s.outputLower);
            wire::appendU16(out, s.outputUpper);
            break;
        case 147:
            s.config3 = in[0];
            s.failMode = (in[0] & 0x80) != 0 ? 1 : 0;
            out = {s.config3};
            break;
        case 148:
            out = {s.config3};
            break;
        case 152:
            s.curveLower = wire::floatAt(in, 0);
            s.curveUpper = wire::floatAt(in, 4);
            s.curveUnits = in[8];
            s.curveLabel = labelAt(in, 9);
            out.assign(in.begin(), in.begin() + 14);
            break;
        case 153:
            wire::appendFloat(out, s.curveLower);
            wire::appendFloat(out, s.curveUpper);
            out.push_back(s.curveUnits);
            appendLabel(out, s.curveLabel);
            break;
        case 160:
            out = {s.curvePointCount};
            break;
        case 161:
            if (in[0] > s.curve.size()) {
                reply.responseCode = kTooLarge;
                changesConfiguration = false;
                break;
            }
            s.curvePointCount = in[0];
            out = {s.curvePointCount};
            break;
        case 162: {
            const auto& point = s.curve[s.curveSelectedIndex];
            out = {s.curveSelectedIndex};
            wire::appendFloat(out, point.x);
            wire::appendFloat(out, point.y);
            break;
        }
        case 163:
            if (in[0] >= s.curve.size()) {
                reply.responseCode = kTooLarge;
                changesConfiguration = false;
                break;
            }
            s.curve[in[0]] = {wire::floatAt(in, 1), wire::floatAt(in, 5)};
            out.assign(in.begin(), in.begin() + 9);
            break;
        case 164:
            wire::appendFloat(out, s.trimPoint1Value);
            wire::appendFloat(out, s.trimPoint2Value);
            break;
        case 165:
            s.trimPoint1Value = wire::floatAt(in, 0);
            s.trimPoint2Value = wire::floatAt(in, 4);
            out.assign(in.begin(), in.begin() + 8);
            break;
        case 166:
        case 167:
        case 168:
        case 169: {
            // From firmware 6 the transmitter measures a trim point itself; an
            // older one takes the reading the master averaged.
            const bool measures = (command == 166 || command == 167) && s.softwareRevision >= 6;
            const float value = measures ? s.inputValue : wire::floatAt(in, 0);
            (command == 166   ? s.trimPoint1Reading
             : command == 167 ? s.trimPoint2Reading
             : command == 168 ? s.lowerCalibValue
                              : s.upperCalibValue) = value;
            wire::appendFloat(out, value);
            changesConfiguration = true;
            break;
        }
        case 170:
            if (in[0] >= s.curve.size()) {
                reply.responseCode = kTooLarge;
                break;
            }
            s.curveSelectedIndex = in[0];
            out = {in[0]};
            break;
        case 171:
            s.underRangeLimit = wire::floatAt(in, 0);
            s.overRangeLimit = wire::floatAt(in, 4);
            out.assign(in.begin(), in.begin() + 8);
            break;
        case 172:
            wire::appendFloat(out, s.underRangeLimit);
            wire::appendFloat(out, s.overRangeLimit);
            break;
        default:
            reply.responseCode = kNotImplemented;
            changesConfiguration = false;
            break;
    }
    if (changesConfiguration &&
        (reply.responseCode == kSuccess || reply.responseCode == kSpanTooSmall)) {
        s.configurationChanged = true;
    }
    // Errors carry no data; warnings keep theirs.
    if (reply.responseCode != kSuccess && reply.responseCode != kSpanTooSmall) {
        out.clear();
    }
    reply.deviceStatus = statusByte(saturated);
    // After a change of mode or range the status reflects the new values.
    if (command == 40 || command == 42) {
        bool nowSaturated = false;
        currentLocked(percentLocked(primaryVariableLocked()), nowSaturated);
        reply.deviceStatus =
            static_cast<std::uint8_t>((reply.deviceStatus & ~0x0C) |
                                      (s.fixedCurrentMode ? 0x08 : 0) | (nowSaturated ? 0x04 : 0));
    }
    return reply;
}

}  // namespace tsl::sim
