#pragma once

#include <string>
#include <string_view>

namespace tsl::session {

// "PT-101_2026-12-18.csv": what a save dialog offers for a file about one
// device. Characters a file name cannot hold on any desktop become "_"; a
// device without a tag is "QTX".
std::string SuggestedFileName(std::string_view tag, std::string_view day,
                              std::string_view extension);

// A save dialog's file name that is only a pattern ("*.csv") names no file yet.
bool IsFileNamePattern(std::string_view fileName);

}  // namespace tsl::session
