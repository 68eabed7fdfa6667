/*
 * Checks the text that ResponseText makes from a command number and a response code. The command
 * matters because one code can mean different things for different commands; where no specific
 * text exists, a fallback names the code and, for codes with several meanings, the command too.
 */
#include <gtest/gtest.h>

#include "hart/response_text.h"

namespace tsl::hart {
namespace {

TEST(ResponseText, EveryKindAndFallback) {
    struct Case {
        std::uint16_t command;
        // With the top bit set the code is a set of communication error flags. 0x8A is 0x80 + 0x08
        // + 0x02, so both checksum and overflow are flagged, and overflow wins; 0x80 and 0x81 hold
        // no flag with a text and give UNKNOWN.
        std::uint8_t code;
        std::string text;
    };
    // Code 9 shows the two levels: command 35 has its own text, command 34 gets the general
    // "Multiple Definition" line. Codes such as 72, 31 and 120 get the "Undefined" form of that
    // line, worded as error or warning. Code 0 gives no text.
    const Case cases[] = {
        {0, 0, ""},
        {0, 1, "Undefined Response Code: 1"},
        {0, 24, "Undefined Response Code: 24"},
        {3, 37, "Undefined Response Code: 37"},
        {3, 100, "Undefined Response Code: 100"},
        {1, 64, "Command Not Implemented"},
        {1, 7,
         "In Write Protect Mode: The field device is Write Protected and cannot accept this "
         "write command"},
        {35, 9,
         "Lower Range Value Too High: Lower Range Value was above the Upper Transducer Limit or "
         "some other physical device limitation is exceeded."},
        {34, 9, "Multiple Definition Error Code 9 returned for command 34"},
        {65, 15,
         "Invalid Analog Channel Code Number: The analog channel does not exist in this "
         "field device."},
        {69, 15,
         "Invalid Analog Channel Code Number: The analog channel does not exist in this "
         "field device."},
        {70, 15, "Multiple Definition Error Code 15 returned for command 70"},
        {1, 71, "Multiple Definition Error Code 71 returned for command 1"},
        {1, 72, "Undefined Multiple Definition Error Code 72 returned for command 1"},
        {48, 8, "Update In Progress:"},
        {48, 14, "Multiple Definition Warning Code 14 returned for command 48"},
        {48, 31, "Undefined Multiple Definition Warning Code 31 returned for command 48"},
        {1, 120, "Undefined Multiple Definition Warning Code 120 returned for command 1"},
        {113, 8,
         "Capture Mode Code set to \"Catch data from BACK messages\": e.g. the Field "
         "Device supports WirelessHART."},
        {0, 0x82, "Communications Error: Buffer Overflow"},
        {0, 0x8A, "Communications Error: Buffer Overflow"},
        {0, 0x88, "Communications Error: Checksum"},
        {0, 0xC0, "Communications Error: Parity"},
        {0, 0x80, "Communications Error: UNKNOWN"},
        {0, 0x81, "Communications Error: UNKNOWN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResponseText(c.command, c.code), c.text)
            << "command " << c.command << " code " << int{c.code};
    }
}

}  // namespace
}  // namespace tsl::hart
