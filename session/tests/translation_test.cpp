// The session's speech: English where nobody translates, the front end's
// words and decimal separator where it does.
#include "session/texts/translation.h"

#include <gtest/gtest.h>

#include <string>

#include "hart/outcome.h"
#include "session/texts/outcome_text.h"

namespace tsl::session {
namespace {

// A front end with a comma and a translation of one text.
class SpeechTest : public ::testing::Test {
  protected:
    void TearDown() override { SetSpeech({}); }
    static void Speak() {
        Speech speech;
        speech.translate = [](const char*, const char* source) {
            return std::string(source) == "Damping : %2.1f Secs" ? std::string("Dämpfung : %2.1f s")
                                                                 : std::string(source);
        };
        speech.decimalSeparator = [] { return std::string(","); };
        SetSpeech(speech);
    }
};

TEST_F(SpeechTest, SayWritesEachFloatWithTheSeparatorAndLeavesTheRest) {
    Speak();
    struct Case {
        std::string said;
        std::string expected;
    };
    const Case cases[] = {
        {Say("%2.1f to %.3f mA", 2.5, 12.25), "2,5 to 12,250 mA"},
        {Say("%g %e", 0.5, 1500.0), "0,5 1,500000e+03"},
        // Integers, hexadecimal, texts with points and a literal percent stay.
        {Say("v1.2 %d %02X %s %%", -3, 0xABu, "a.b"), "v1.2 -3 AB a.b %"},
        {Say("%zu of %ld, %lu", static_cast<std::size_t>(7), -8L, 9UL), "7 of -8, 9"},
        {Say("%.5s|%c", "abcdefg", 'x'), "abcde|x"},
        {Say("[%*.*f]", 7, 2, 3.14159), "[   3,14]"},
        {ForPerson("12.5"), "12,5"},
        {ForPerson("12"), "12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.said, c.expected);
    }
    EXPECT_EQ(Say(Tr("Session", "Damping : %2.1f Secs"), 2.5), "Dämpfung : 2,5 s");
}

TEST_F(SpeechTest, WithoutAFrontEndTheSourceAndAPoint) {
    EXPECT_EQ(Say(Tr("Session", "Damping : %2.1f Secs"), 2.5), "Damping : 2.5 Secs");
    EXPECT_EQ(DecimalSeparator(), ".");
}

TEST_F(SpeechTest, ATranslationOutlivesTheNextSpeech) {
    Speak();
    const char* german = Tr("Session", "Damping : %2.1f Secs");
    SetSpeech({});
    EXPECT_STREQ(german, "Dämpfung : %2.1f s");
    EXPECT_STREQ(Tr("Session", "Damping : %2.1f Secs"), "Damping : %2.1f Secs");
}

// The session's words for an outcome are hart's where nobody translates, so
// qtx and the window tell the same causes.
TEST(OutcomeText, EveryOutcomeInTheWordsOfHart) {
    for (int kind = 0; kind <= static_cast<int>(hart::OutcomeKind::AnotherPrimary); ++kind) {
        for (const int command : {-1, 35}) {
            for (const char* cause : {"", "read: Input/output error"}) {
                auto outcome = hart::Outcome::of(static_cast<hart::OutcomeKind>(kind), 16, command);
                outcome.cause = cause;
                EXPECT_EQ(DescribeOutcome(outcome), hart::Describe(outcome)) << kind << cause;
            }
        }
    }
}

}  // namespace
}  // namespace tsl::session
