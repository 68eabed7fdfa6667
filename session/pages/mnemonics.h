#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tsl::session {

// The letters the menu bar takes with Alt: File, View, Transfer, Comms,
// Monitoring, Help.
inline constexpr std::string_view kMenuLetters = "FVTCMH";

// The mnemonic of a caption ("Fix Current &Low" → 'L'; "&&" is a plain
// ampersand), upper case; nothing when it has none.
std::optional<char> MnemonicOf(std::string_view caption);

// Letters that more than one caption takes, or that the menu bar takes; each
// once, in order of first clash.
std::vector<char> MnemonicClashes(const std::vector<std::string>& captions,
                                  std::string_view reserved = kMenuLetters);

// The output-trim buttons' captions come from the controller without a
// mnemonic; this gives each the one of its button.
std::string TrimButtonCaption(const std::string& caption);

}  // namespace tsl::session
