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
    std::string cause;      // why not, for the detail line
    std::size_t bytes = 0;  // what a loaded file held; below the image size for older files
};

// Refuses an empty file and one longer than the image (neither is a
// configuration) without touching the model; a shorter file loads what it
// has, and bytes tells how much that was.
FileResult LoadConfigurationFile(const std::filesystem::path& path, QTXHartHelper& model);
// Replaces the file atomically, so a failed save never destroys the old file.
FileResult SaveConfigurationFile(const std::filesystem::path& path, const QTXHartHelper& model);

}  // namespace tsl::device
