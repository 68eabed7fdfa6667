#pragma once

#include <string>
#include <string_view>

#include "device/qtx_hart_helper.h"

namespace tsl::session {

// A configuration field set from a text, by the configuration document's key
// and in the document's units (Hz or s for the range, s for damping, mA for the
// output ends). Data, not the desktop's: a number has a decimal point, and a
// comma only where the plan's delimiter is a semicolon (`decimalComma`).
// False with the reason in `why` (the field unchanged) when the text is not a
// value the field can hold.
bool SetFieldFromText(device::QTXHartHelper& model, std::string_view key, std::string_view text,
                      bool decimalComma, std::string& why);

// Whether the key names a field of the configuration document.
bool IsConfigurationKey(std::string_view key);

}  // namespace tsl::session
