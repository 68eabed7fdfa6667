#pragma once

#include <optional>
#include <string>
#include <vector>

#include "session/devices/universal_device.h"
#include "session/devices/universal_settings.h"
#include "session/pages/number_text.h"
#include "session/record/configuration_fields.h"

// The generic device view's editable fields: what the person typed, turned
// into the settings `qtx set` takes, and the review of them.
namespace tsl::session {

// As the fields show them; numbers in the desktop's format.
struct TypedUniversal {
    std::string tag;
    std::string longTag;
    std::string descriptor;
    std::string message;
    std::string damping;
    std::string upperRangeValue;
    std::string lowerRangeValue;
    bool operator==(const TypedUniversal&) const = default;
};

// The fields filled from what the device holds.
TypedUniversal TypedFrom(const UniversalDevice& device, const NumberFormat& format);

// The settings of every field typed otherwise than the device holds; nothing,
// with `why`, when a field is not a value its command can hold (a number that
// is not one in the desktop's format, a text too long). Empty settings when
// nothing changed.
std::optional<UniversalSettings> TypedChanges(const TypedUniversal& typed,
                                              const UniversalDevice& device,
                                              const NumberFormat& format, std::string& why);

// The changes as the review lists them: each field, the device's value and the one to send.
std::vector<FieldDifference> ReviewOfSettings(const UniversalSettings& settings,
                                              const UniversalDevice& device);

}  // namespace tsl::session
