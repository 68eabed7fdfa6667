#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

namespace tsl::command_line_docs {

// "January 2027": the month of SOURCE_DATE_EPOCH when the build sets it (a
// reproducible package), else of now; English month names whatever the locale.
inline std::string ManDate() {
    static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
    std::time_t when = std::time(nullptr);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        when = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
    }
    std::tm parts{};
    gmtime_r(&when, &parts);
    return std::string(kMonths[parts.tm_mon]) + " " + std::to_string(1900 + parts.tm_year);
}

}  // namespace tsl::command_line_docs
