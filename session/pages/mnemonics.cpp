/*
 * Finds the Alt letters that an ampersand marks in captions, reports those taken twice, and puts
 * such marks into the output-trim captions.
 */
#include "session/pages/mnemonics.h"

#include "session/texts/translation.h"

#include <cctype>
#include <map>

namespace tsl::session {

std::optional<char> MnemonicOf(std::string_view caption) {
    // Stops one short of the end, so a trailing ampersand marks nothing; "R&&D &Low" gives 'L'.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') {
            continue;
        }
        if (caption[i + 1] == '&') {
            ++i;  // an ampersand shown as such
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
    }
    return std::nullopt;
}

std::vector<char> MnemonicClashes(const std::vector<std::string>& captions,
                                  std::string_view reserved) {
    std::vector<char> clashes;
    std::map<char, int> uses;
    for (char letter : reserved) {
        // A reserved letter counts as used once, so the first caption with it is already a clash.
        uses[letter] = 1;
    }
    for (const auto& caption : captions) {
        const auto letter = MnemonicOf(caption);
        if (!letter) {
            continue;
        }
        // Equal to 2, not above it: a third use adds no second entry.
        if (++uses[*letter] == 2) {
            clashes.push_back(*letter);
        }
    }
    return clashes;
}

std::string TrimButtonCaption(const std::string& caption) {
    static const std::map<std::string, std::string, std::less<>> kWithMnemonic{
        {"Fix Current Low", TrNoop("Session", "Fix Current &Low")},
        {"Fix Current High", TrNoop("Session", "Fix Current H&igh")},
        {"Trim Zero", TrNoop("Session", "Trim &Zero")},
        {"Trim Full", TrNoop("Session", "Tr&im Full")},
    };
    const auto found = kWithMnemonic.find(caption);
    // An unknown caption goes to Tr unchanged.
    return Tr("Session", found != kWithMnemonic.end() ? found->second.c_str() : caption.c_str());
}

}  // namespace tsl::session
