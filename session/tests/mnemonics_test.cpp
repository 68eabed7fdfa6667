/*
 * Checks how a caption's shortcut letter is found from its ampersand, how clashes within a set of
 * captions are reported, and which letter each trim button caption is given.
 */
#include "session/pages/mnemonics.h"

#include <gtest/gtest.h>

namespace tsl::session {
namespace {

TEST(Mnemonics, LettersAmpersandsAndClashes) {
    EXPECT_EQ(MnemonicOf("Fix Current &Low"), 'L');
    EXPECT_EQ(MnemonicOf("t&ag"), 'A');
    // A doubled ampersand is literal text, so it gives no letter.
    EXPECT_EQ(MnemonicOf("Range && Units"), std::nullopt);
    EXPECT_EQ(MnemonicOf("Range && &Units"), 'U');
    EXPECT_EQ(MnemonicOf("Trailing &"), std::nullopt);
    EXPECT_EQ(MnemonicOf("&1"), '1');

    EXPECT_TRUE(MnemonicClashes({"&Low", "&Upper", "No mnemonic"}).empty());
    // Letters are compared in upper case and each clash is listed once, though L occurs three
    // times.
    EXPECT_EQ(MnemonicClashes({"&Low", "&Upper", "Fail &Low", "&upper", "&low"}),
              (std::vector<char>{'L', 'U'}));
    // The menu bar's letters are taken already.
    EXPECT_EQ(MnemonicClashes({"&File name", "E&xit"}), std::vector<char>{'F'});
}

TEST(Mnemonics, TheTrimButtonsKeepTheirLetterAcrossCaptions) {
    EXPECT_EQ(TrimButtonCaption("Fix Current Low"), "Fix Current &Low");
    EXPECT_EQ(TrimButtonCaption("Fix Current High"), "Fix Current H&igh");
    EXPECT_EQ(TrimButtonCaption("Trim Zero"), "Trim &Zero");
    EXPECT_EQ(TrimButtonCaption("Trim Full"), "Tr&im Full");
    EXPECT_EQ(TrimButtonCaption("Something else"), "Something else");
}

}  // namespace
}  // namespace tsl::session
