#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tsl::session {

// How the desktop writes numbers: its decimal separator and its group
// separator (UTF-8; French uses a narrow no-break space).
struct NumberFormat {
    std::string decimal = ".";
    std::string group = ",";
};

// A number typed into a field. The desktop's decimal separator and the dot are
// both taken; a group separator never is, in any locale, and a text that could
// be read two ways ("2.500" on a German desktop: 2.5 or 2500) is refused.
// Spaces around the number are ignored; an exponent is allowed; infinities and
// NaN are not numbers.
std::optional<double> ParseNumber(std::string_view text, const NumberFormat& format);
// Whole numbers: an optional sign and digits only.
std::optional<long long> ParseInteger(std::string_view text);

// A value as a field shows it, so that it reads back as the same value: up to
// seven significant digits, the desktop's decimal separator, no grouping.
std::string FormatNumber(double value, const NumberFormat& format);

}  // namespace tsl::session
