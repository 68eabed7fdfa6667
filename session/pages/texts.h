#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "device/qtx_hart_helper.h"
#include "session/texts/translation.h"

namespace tsl::session {

// The title of every message box about a value out of its limits.
inline constexpr const char* kIncorrectValueTitle = TrNoop("Session", "Error Incorrect Value");

// printf-style formatting into a string.
std::string Format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

// "Jan" ... "Dec" for 1..12; empty otherwise.
std::string MonthAbbreviation(int month);

// "QTX" for type 4, "RBW" for 5, "Unknown" otherwise.
std::string DeviceTypeName(std::uint16_t deviceType);
// Manufacturer, device type and device ID, joined by "\r\r\n".
std::string IdentityText(const device::QTXHartHelper& model);
// Whether the identified device is a Tessaline QTX: only one goes on.
bool IsQtx(const device::QTXHartHelper& model);

// The device status line of a good reply; nothing when it keeps its old text.
std::optional<std::string> DeviceStatusText(std::uint8_t responseCode, std::uint8_t status);

std::string SummaryText(const device::QTXHartHelper& model);
std::string AdditionalStatusHexLine(const device::QTXHartHelper& model);
std::string AdditionalStatusText(const device::QTXHartHelper& model);
std::string DeviceInformationText(const device::QTXHartHelper& model);
// The window title for a document file name.
std::string WindowTitle(const std::string& fileName);

// The PV display of monitoring, trimming and captures.
std::string PvText(const device::QTXHartHelper& model);
std::string CurrentText(float milliamperes);
std::string PercentText(float percent);

// Asked before a download while the form does not hold a whole configuration.
inline constexpr const char* kIncompleteFormText =
    TrNoop("Session",
           "The configuration was not read completely; downloading will write the values shown.");

// Asked when the window is closed while an operation runs.
inline constexpr const char* kStopAndCloseQuestion =
    TrNoop("Session",
           "An operation is running. Stop it and close? The device may keep part of the new "
           "configuration.");
// An operation that only reads leaves the device as it was.
inline constexpr const char* kStopReadingAndCloseQuestion = TrNoop(
    "Session",
    "An operation is running. Stop it and close? It only reads the device, which stays as it "
    "was.");

// Whether stopping the activity half-way can leave the device half-changed.
bool ActivityChangesTheDevice(int activity);
// The close question for the activity under way (its source text).
const char* StopAndCloseQuestion(int activity);

}  // namespace tsl::session
