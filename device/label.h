#pragma once

#include <cstddef>
#include <string>

#include "hart/command.h"

namespace tsl::device {

// Units and scaling labels travel as five plain-ASCII characters.
inline constexpr std::size_t kLabelLength = 5;

// Appends the label to the request: cut to five, or filled with blanks.
void PutLabel(hart::HARTCommand& command, const std::string& label);
// Reply bytes [offset, offset + 5) as text; characters the reply lacks are blanks.
std::string TakeLabel(const hart::HARTCommand& command, std::size_t offset);

}  // namespace tsl::device
