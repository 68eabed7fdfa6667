#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "device/qtx_hart_helper.h"

namespace tsl::device {

// The .qtx file: a fixed 140-byte little-endian image of selected model
// fields, with no header, version or checksum.
inline constexpr std::size_t kConfigurationImageSize = 140;

using ConfigurationImage = std::array<std::uint8_t, kConfigurationImageSize>;

ConfigurationImage WriteConfigurationImage(const QTXHartHelper& model);
// Accepts any bytes: fields beyond a short image keep their model values.
void ReadConfigurationImage(std::span<const std::uint8_t> image, QTXHartHelper& model);

struct FileResult {
    bool ok = false;
    std::string cause;  // what the operating system said, for the detail line
};

FileResult LoadConfigurationFile(const std::filesystem::path& path, QTXHartHelper& model);
// Writes a temporary file beside the target and renames it over the target
// only once it is complete, so a failed save never destroys the old file.
FileResult SaveConfigurationFile(const std::filesystem::path& path, const QTXHartHelper& model);

}  // namespace tsl::device
