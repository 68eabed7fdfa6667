#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hart/command.h"
#include "session/devices/universal_device.h"
#include "session/texts/translation.h"

// The settings any HART device takes through the universal and common-practice
// commands, by the names of `qtx info`'s document.
namespace tsl::session {

struct UniversalSettings {
    std::optional<std::string> tag;         // 8 characters (command 18)
    std::optional<std::string> descriptor;  // 16 (18)
    std::optional<std::uint32_t> date;      // day << 16 | month << 8 | years since 1900 (18)
    std::optional<std::string> message;     // 32 (17)
    std::optional<std::uint32_t> finalAssemblyNumber;  // 24 bits (19)
    std::optional<std::string> longTag;                // 32, HART 6 and later (22)
    std::optional<std::uint8_t> pollAddress;           // 0 to 63 (6)
    // HART 6 and later, with the poll address (6): 1 the current stays live, 0 parked at 4 mA.
    std::optional<std::uint8_t> loopCurrentMode;
    std::optional<float> damping;          // s (34)
    std::optional<float> upperRangeValue;  // in the range units (35)
    std::optional<float> lowerRangeValue;
    std::optional<std::uint8_t> rangeUnits;
    std::optional<std::uint8_t> pvUnits;           // (44)
    std::optional<std::uint8_t> transferFunction;  // (47)
    bool empty() const;
};

// "FIELD=VALUE" items into settings: every one read, or none (`why` names the
// first that is not a value its command can hold). Units by code or by name.
bool ParseUniversalSettings(const std::vector<std::string>& items, UniversalSettings& settings,
                            std::string& why);

// What the device itself rules out before anything is sent: a long tag before
// HART 6, a write-protected device. Empty when the settings may go.
std::string RefusalFor(const UniversalSettings& settings, const UniversalDevice& device);
inline constexpr const char* kWriteProtectedText =
    TrNoop("Session", "The device is write-protected; nothing was sent.");

// The writes the settings take, in order, each by the long address; a write
// of several fields (18, 35) keeps what the device holds of the others.
std::vector<std::unique_ptr<hart::HARTCommand>> UniversalWrites(const UniversalSettings& settings,
                                                                const UniversalDevice& device);

// A field sent whose read-back differs: "damping: sent 2.5 s, the device holds 2.0 s".
struct HeldOtherwise {
    std::string key;
    std::string sent;
    std::string held;
    std::string text() const { return key + ": sent " + sent + ", the device holds " + held; }
};
// Each field of the settings against the device as read back.
std::vector<HeldOtherwise> CompareReadBack(const UniversalSettings& settings,
                                           const UniversalDevice& after);

// The keys the settings set, in the order of UniversalSettingKeys.
std::vector<std::string> KeysOf(const UniversalSettings& settings);
// A field of the device as the documents and the record write it; null when
// the device did not tell it.
nlohmann::ordered_json UniversalFieldJson(const UniversalDevice& device, const std::string& key);

// The keys `qtx set` takes, in the order of `qtx info`'s document.
const std::vector<std::string>& UniversalSettingKeys();
// Those this device can take: none when it is write-protected, no long tag before HART 6.
std::vector<std::string> WritableKeys(const UniversalDevice& device);

}  // namespace tsl::session
