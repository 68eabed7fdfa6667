#pragma once

#include <string>
#include <vector>

#include "device/qtx_hart_helper.h"
#include "session/record/configuration_fields.h"

namespace tsl::session {

// A correction the rules made, to be told to the user ("Data Error").
struct RuleNotice {
    bool sound = true;  // DataErrorSound before the message
    std::string text;
};

struct Date {
    int day = 1;
    int month = 1;  // 1..12
    int yearSince1900 = 0;
};

Date Today();

// Sensor limits, conformance limits and minimum span of the measurement mode.
void SetSensorLimits(device::QTXHartHelper& model);

// The model of a new document; `today` stamps the programmed date.
void ApplyDefaultConfiguration(device::QTXHartHelper& model, const Date& today);

// Presets of a newly chosen measurement mode (before the refresh).
void ApplyModePreset(device::QTXHartHelper& model, int mode);

// The consistency rules in their order; every correction is made in the model
// and returned for the user.
std::vector<RuleNotice> ApplyConsistencyRules(device::QTXHartHelper& model);

// What a download would send in place of the planned values: the fields the
// rules round or correct to what the device can hold (damping in whole
// seconds), the planned value on the left, the sent one on the right.
std::vector<FieldDifference> SentInsteadOfPlanned(const device::QTXHartHelper& planned);

// Round half up to a whole number; NaN counts as 0 and huge values are pinned.
long RoundHalfUp(double value);
// A device count from a page value: NaN and negatives give 0, huge values the
// largest count.
std::uint32_t DeviceCount(double value);
// Truncated toward zero into an int; NaN gives 0, huge values are pinned.
int TruncatedInt(double value);

}  // namespace tsl::session
