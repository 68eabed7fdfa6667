/*
 * Checks how FIELD=VALUE items become HART write commands for a device of another maker. The items
 * are parsed into settings, the settings are held against the device as last read to find a reason
 * for refusal, and the write requests are built from both. Afterwards a fresh read is compared
 * with what was sent. Most tests share one sample device and change only the field that matters,
 * so an expected byte that no item explains comes from that device.
 */
#include <gtest/gtest.h>

#include "session/devices/universal_device.h"
#include "session/devices/universal_settings.h"

namespace tsl::session {
namespace {

// The other maker's device as the read before a write finds it.
UniversalDevice Found() {
    // The date packs day, month and years since 1900 into three bytes, here 14 March 2024. These
    // values reappear in the expected requests below, so changing one here changes the bytes
    // there.
    UniversalDevice d;
    d.identity.universalRevision = 7;
    d.pollAddress = 5;
    d.tag = "FT-105";
    d.descriptor = "COOLING WATER";
    d.date = 14 << 16 | 3 << 8 | 124;
    d.rangeUnits = 19;
    d.upperRangeValue = 250.0f;
    d.lowerRangeValue = 0.0f;
    d.damping = 2.0f;
    d.writeProtect = 0;
    return d;
}

// For items that must parse. A refusal marks the test as failed and prints the reason, but the
// test goes on with the settings as they are.
UniversalSettings Parsed(const std::vector<std::string>& items) {
    UniversalSettings s;
    std::string why;
    EXPECT_TRUE(ParseUniversalSettings(items, s, why)) << why;
    return s;
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores,
// and no two cases may share one.
struct WriteCase {
    const char* name;
    std::vector<std::string> items;
    std::uint16_t command;
    std::vector<std::uint8_t> request;
};

class UniversalWriteRequest : public ::testing::TestWithParam<WriteCase> {};

// Each field goes out in its command's request; a write of several fields
// keeps what the device holds of the others.
TEST_P(UniversalWriteRequest, CarriesTheFieldAndKeepsTheRest) {
    const auto& c = GetParam();
    const auto writes = UniversalWrites(Parsed(c.items), Found());
    // Has to stop the test on failure, since the lines below index the first write.
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0]->commandNumber, c.command);
    EXPECT_TRUE(writes[0]->isWrite);
    EXPECT_EQ(writes[0]->requestData, c.request);
}

// The long tag travels as 32 plain bytes filled up with zeros, unlike the short tag, which is
// packed.
std::vector<std::uint8_t> LongTag(const std::string& text) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.resize(32, 0);
    return bytes;
}

// Command 18 carries tag, descriptor and date together: 6, 12 and 3 bytes, with four characters
// packed into three bytes at 6 bits each. Setting the tag to FT-101 keeps the descriptor and 14,
// 3, 124, while setting the date keeps FT-105, which shows as 0x58 in place of 0x18 in the fifth
// byte. Command 35 likewise sends unit, upper and lower end at once, as big-endian floats:
// 0x43160000 is 150 and 0x437A0000 is the 250 the device already held.
INSTANTIATE_TEST_SUITE_P(
    Fields, UniversalWriteRequest,
    ::testing::Values(
        WriteCase{"tag", {"tag=FT-101"}, 18, {0x19, 0x4B, 0x71, 0xC3, 0x18, 0x20, 0x0C,
                                              0xF3, 0xCC, 0x24, 0xE1, 0xE0, 0x5C, 0x15,
                                              0x05, 0x4A, 0x08, 0x20, 14,   3,    124}},
        WriteCase{"date", {"date=2027-01-03"}, 18, {0x19, 0x4B, 0x71, 0xC3, 0x58, 0x20, 0x0C,
                                                    0xF3, 0xCC, 0x24, 0xE1, 0xE0, 0x5C, 0x15,
                                                    0x05, 0x4A, 0x08, 0x20, 3,    1,    127}},
        WriteCase{"finalAssemblyNumber", {"finalAssemblyNumber=5512"}, 19, {0x00, 0x15, 0x88}},
        WriteCase{"longTag", {"longTag=FT-105 return"}, 22, LongTag("FT-105 return")},
        WriteCase{"damping", {"damping=2.5"}, 34, {0x40, 0x20, 0x00, 0x00}},
        WriteCase{"upperRange",
                  {"upperRangeValue=150"},
                  35,
                  {19, 0x43, 0x16, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        WriteCase{"rangeUnitsByName",
                  {"rangeUnits=m3/hr"},
                  35,
                  {19, 0x43, 0x7A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        WriteCase{"pvUnitsByCode", {"pvUnits=32"}, 44, {32}},
        WriteCase{"transferFunction", {"transferFunction=square root"}, 47, {1}},
        // HART 7: the loop current mode goes with the address, parked away from 0.
        WriteCase{"pollAddress", {"pollAddress=3"}, 6, {3, 0}},
        WriteCase{"loopCurrentMode", {"loopCurrentMode=enabled"}, 6, {5, 1}}),
    [](const auto& writeCase) { return std::string(writeCase.param.name); });

// In HART 5 command 6 carries the address alone, so the request is one byte where HART 7 sends
// two. For the same reason a loop current mode cannot be sent and is refused.
TEST(UniversalWriteRequestHart5, ThePollAddressAloneDecidesTheCurrent) {
    auto hart5 = Found();
    hart5.identity.universalRevision = 5;
    const auto writes = UniversalWrites(Parsed({"pollAddress=3"}), hart5);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0]->requestData, (std::vector<std::uint8_t>{3}));
    EXPECT_EQ(RefusalFor(Parsed({"loopCurrentMode=disabled"}), hart5),
              "loopCurrentMode: a HART 5 device's current follows its poll address; nothing was "
              "sent.");
}

// What a read's reply adds to the device, the other way of each write.
TEST(UniversalReadReplies, EachReplyGivesTheFieldsItsWriteSets) {
    // Replays one reply without a link: it walks the read steps on a blank HART 7 device, skips
    // steps that make no command, and applies the one whose number matches to a copy holding the
    // reply. The reply is moved out on a match, so a number must belong to a single step.
    const auto apply = [](std::uint16_t command, std::vector<std::uint8_t> reply) {
        UniversalDevice d;
        d.identity.universalRevision = 7;
        for (const auto& step : UniversalSteps()) {
            const auto made = step.make(d);
            if (made && made->commandNumber == command) {
                hart::HARTCommand finished(*made);
                finished.replyData = std::move(reply);
                step.apply(finished, d);
            }
        }
        return d;
    };
    // 15: alarm, transfer function, range units, URV, LRV, damping, write protect.
    const auto info = apply(15, {0, 1, 19, 0x43, 0x16, 0, 0, 0, 0, 0, 0, 0x40, 0x20, 0, 0, 1, 0});
    // The four bytes after the unit, 0x43160000, are the upper end of 150; the next four are the
    // lower end, and 0x40200000 is the damping of 2.5.
    EXPECT_EQ(info.transferFunction, 1);
    EXPECT_EQ(info.rangeUnits, 19);
    EXPECT_EQ(info.upperRangeValue, 150.0f);
    EXPECT_EQ(info.damping, 2.5f);
    EXPECT_EQ(info.writeProtect, 1);
    const auto locked = apply(76, {0x01});
    EXPECT_EQ(locked.locked, true);
    std::vector<std::uint8_t> longTag(32, 0);
    // The zeros that fill up the reply must be cut off, leaving two characters and not 32.
    longTag[0] = 'F';
    longTag[1] = 'T';
    EXPECT_EQ(apply(20, longTag).longTag, std::optional<std::string>("FT"));
}

TEST(UniversalWriteOrder, ThePollAddressGoesLastAndOneWriteCarriesTheRange) {
    // The poll address is given first but its command 6 must come last, so the order is not that
    // of the items. Both range ends share a single command 35, which makes four writes out of five
    // items.
    const auto writes = UniversalWrites(Parsed({"pollAddress=3", "lowerRangeValue=10",
                                                "upperRangeValue=150", "tag=A", "message=M"}),
                                        Found());
    std::vector<std::uint16_t> commands;
    for (const auto& w : writes) {
        commands.push_back(w->commandNumber);
    }
    EXPECT_EQ(commands, (std::vector<std::uint16_t>{18, 17, 35, 6}));
}

struct BadItem {
    std::vector<std::string> items;
    const char* why;
};

TEST(UniversalSettingsParsing, EveryValueIsCheckedBeforeAnythingIsSent) {
    // Several cases sit just past a limit: address 64 after 63, and 16777216, the first number
    // that does not fit in three bytes. The year 2155 is 1900 plus the largest byte. The list with
    // a valid tag before a bad damping shows that an accepted item is dropped again when a later
    // one fails.
    const std::vector<BadItem> cases{
        {{"damping=fast"}, "damping: \"fast\" is not a number (with a decimal point)"},
        {{"tag=A", "damping=2,5"}, "damping: \"2,5\" is not a number (with a decimal point)"},
        {{"damping=-1"}, "damping: a damping is not negative"},
        {{"tag=ft-101"},
         "tag: \"ft-101\" is not 8 characters a HART device can hold (capitals, digits, blanks "
         "and punctuation)"},
        {{"tag=FT-101-LONG"},
         "tag: \"FT-101-LONG\" is not 8 characters a HART device can hold (capitals, digits, "
         "blanks and punctuation)"},
        {{"pollAddress=64"}, "pollAddress: \"64\" is not a poll address from 0 to 63"},
        {{"date=2027-02-30"}, "date: \"2027-02-30\" is not a date from 1900-01-01 to 2155-12-31"},
        {{"finalAssemblyNumber=16777216"},
         "finalAssemblyNumber: \"16777216\" is not a whole number from 0 to 16777215"},
        {{"pvUnits=furlongs"}, "pvUnits: \"furlongs\" is not a HART units code or name"},
        {{"transferFunction=cubic"},
         "transferFunction: \"cubic\" is not a transfer function (linear, square root or a HART "
         "code)"},
        {{"tag"}, "\"tag\" is not FIELD=VALUE"},
        {{}, "nothing to set: give FIELD=VALUE"},
    };
    for (const auto& c : cases) {
        UniversalSettings s;
        std::string why;
        EXPECT_FALSE(ParseUniversalSettings(c.items, s, why));
        EXPECT_EQ(why, c.why);
        EXPECT_TRUE(s.empty()) << c.why << ": nothing is kept of a refused list";
    }
    UniversalSettings s;
    std::string why;
    EXPECT_FALSE(ParseUniversalSettings({"colour=red"}, s, why));
    // Only the start of the message is compared, so the list of field names can grow without
    // touching this test.
    EXPECT_EQ(why.rfind("\"colour\" is not a field qtx set writes (tag, longTag", 0), 0u) << why;
}

TEST(UniversalSettingsRefusal, TheDeviceRulesOutWhatItCannotTakeBeforeAnythingIsSent) {
    // Write protection and a lock are separate fields, learned from different replies, but both
    // lead to the same refusal.
    auto protectedDevice = Found();
    protectedDevice.writeProtect = 1;
    EXPECT_EQ(RefusalFor(Parsed({"damping=1"}), protectedDevice), kWriteProtectedText);
    auto locked = Found();
    locked.locked = true;
    EXPECT_EQ(RefusalFor(Parsed({"damping=1"}), locked), kWriteProtectedText);
    auto hart5 = Found();
    hart5.identity.universalRevision = 5;
    EXPECT_EQ(RefusalFor(Parsed({"longTag=X"}), hart5),
              "longTag: a HART 5 device has no long tag; nothing was sent.");
    auto noRange = Found();
    // Command 35 carries the whole range, so a range write is refused when the device's upper end
    // is unknown. Damping has its own command and still goes through.
    noRange.upperRangeValue.reset();
    EXPECT_NE(RefusalFor(Parsed({"upperRangeValue=1"}), noRange), "");
    EXPECT_EQ(RefusalFor(Parsed({"damping=1"}), noRange), "") << "the damping needs no range";
    EXPECT_EQ(RefusalFor(Parsed({"tag=A", "upperRangeValue=1"}), Found()), "");
}

TEST(UniversalReadBack, AFieldTheDeviceHoldsOtherwiseIsTold) {
    // The device took the tag and the range but kept its damping of 2, so just that field is
    // reported, with both values and the unit. Fields that were not sent, such as the descriptor,
    // are not compared.
    auto after = Found();
    after.tag = "FT-101";
    after.upperRangeValue = 150.0f;
    const auto differ =
        CompareReadBack(Parsed({"tag=FT-101", "damping=2.5", "upperRangeValue=150"}), after);
    ASSERT_EQ(differ.size(), 1u);
    EXPECT_EQ(differ[0].text(), "damping: sent 2.5 s, the device holds 2 s");
    // Once the damping matches too, the same settings leave nothing to report.
    after.damping = 2.5f;
    EXPECT_TRUE(CompareReadBack(Parsed({"tag=FT-101", "damping=2.5", "upperRangeValue=150"}), after)
                    .empty());
}

}  // namespace
}  // namespace tsl::session
