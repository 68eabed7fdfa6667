/*
 * Checks the universal command classes directly on byte arrays, without frames or a serial link.
 * For decoding, a test fills replyData or requestData, calls the decode method and compares the
 * members; for encoding it sets members, calls EncodeRequest and compares requestData. Encoded
 * requests of the write commands also serve as input for the matching read commands. What is
 * encoded or decoded can depend on a revision, which comes from the reply itself, from a member of
 * the command or from the global DefaultRevision, and a test that changes the global must put it
 * back.
 */
#include <gtest/gtest.h>

#include "hart/universal/universal.h"

namespace tsl::hart::universal {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Sets the global DefaultRevision for one scope and restores it in the destructor, also when a
// failed ASSERT leaves the test early. Guards can be nested: they are destroyed in reverse order,
// so each puts back the value it found.
class RevisionGuard {
  public:
    explicit RevisionGuard(int revision) : m_saved(DefaultRevision) { DefaultRevision = revision; }
    ~RevisionGuard() { DefaultRevision = m_saved; }

  private:
    int m_saved;
};

// Storing the commands as HARTCommand cuts off their derived parts. That is enough here, as the
// three checked values are members of the base that the constructors set. Command 38 counts as no
// write although it resets a flag.
TEST(Universal, ConstructorsFixNumberWriteFlagAndAddressMode) {
    struct Case {
        HARTCommand command;
        std::uint16_t number;
        bool isWrite;
        std::uint32_t mode;
    };
    const Case cases[] = {
        {Universal00_ReadUniqueIdentifier(), 0, false, 0},
        {Universal01_ReadPrimaryVariable(), 1, false, 4},
        {Universal02_ReadLoopCurrentAndPercentOfRange(), 2, false, 4},
        {Universal03_ReadDynamicVariablesAndLoopCurrent(), 3, false, 4},
        {Universal06_WritePollingAddress(), 6, true, 4},
        {Universal11_ReadUniqueIdentifierAssociatedWithTag(), 11, false, 2},
        {Universal12_ReadMessage(), 12, false, 4},
        {Universal13_ReadTagDescriptorAndDate(), 13, false, 4},
        {Universal14_ReadPrimaryVariableTransducerInformation(), 14, false, 4},
        {Universal15_ReadDeviceInformation(), 15, false, 4},
        {Universal16_ReadFinalAssemblyNumber(), 16, false, 4},
        {Universal17_WriteMessage(), 17, true, 4},
        {Universal18_WriteTagDescriptorAndDate(), 18, true, 4},
        {Universal19_WriteFinalAssemblyNumber(), 19, true, 4},
        {Universal38_ResetConfigurationChangedFlag(), 38, false, 4},
        {Universal48_ReadAdditionalDeviceStatus(), 48, false, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.command.commandNumber, c.number);
        EXPECT_EQ(c.command.isWrite, c.isWrite) << c.number;
        EXPECT_EQ(c.command.addressMode, c.mode) << c.number;
    }
}

TEST(Universal, IdentityOfARevisionFiveDevice) {
    HARTCommand finished;
    finished.replyData = {254, 0x5F, 0x04, 5, 5, 3, 6, 0x29, 0x01, 0x12, 0x34, 0x56};
    Universal00_ReadUniqueIdentifier identity(finished);
    identity.minPreamblesSlaveToMaster = 99;  // must stay: no revision 6 part
    identity.DecodeReply();
    EXPECT_EQ(identity.expansionCode, 254);
    EXPECT_EQ(identity.expandedDeviceType, 0x5F04);
    // Without the later 16-bit field, the manufacturer is the high byte of the expanded device
    // type: 0x5F04 gives 0x5F and device type 0x04.
    EXPECT_EQ(identity.manufacturerCode, 0x5F);
    EXPECT_EQ(identity.deviceType, 0x04);
    EXPECT_EQ(identity.minPreamblesMasterToSlave, 5);
    EXPECT_EQ(identity.universalRevision, 5);
    EXPECT_EQ(identity.deviceRevision, 3);
    EXPECT_EQ(identity.softwareRevision, 6);
    // One byte holds both values: 0x29 is 00101 001 in binary, so the upper five bits give 5 and
    // the lower three give 1.
    EXPECT_EQ(identity.hardwareRevision, 0x29 >> 3);
    EXPECT_EQ(identity.physicalSignalingCode, 0x29 & 7);
    EXPECT_EQ(identity.flags, 0x01);
    EXPECT_EQ(identity.deviceId, 0x123456u);
    EXPECT_EQ(identity.minPreamblesSlaveToMaster, 99);
    EXPECT_EQ(identity.configChangeCounter, 0);
}

TEST(Universal, IdentityOfARevisionSevenDeviceTakesTheSixteenBitManufacturer) {
    Universal00_ReadUniqueIdentifier identity;
    // 22 bytes with 0xE0 as high byte of the device type and 0x6084 at offsets 17 and 18. The two
    // differ, so the test shows which one ends up in manufacturerCode.
    identity.replyData = {254,  0xE0, 0x9C, 5, 7,    1,    2,    0x08, 0x00, 0x00, 0x00,
                          0x01, 5,    4,    0, 0x11, 0x02, 0x60, 0x84, 0x00, 0x5F, 0x81};
    identity.DecodeReply();
    EXPECT_EQ(identity.manufacturerCode, 0x6084);
    EXPECT_EQ(identity.expandedDeviceType, 0xE09C);
    EXPECT_EQ(identity.minPreamblesSlaveToMaster, 5);
    EXPECT_EQ(identity.maxDeviceVariables, 4);
    EXPECT_EQ(identity.configChangeCounter, 0x0011);
    EXPECT_EQ(identity.extendedDeviceStatus, 0x02);
    EXPECT_EQ(identity.privateLabelDistributor, 0x005F);
    EXPECT_EQ(identity.deviceProfile, 0x81);

    // A revision 7 reply cut short keeps whatever it did not carry.
    Universal00_ReadUniqueIdentifier cut;
    // Sixteen bytes end right after the change counter at offsets 14 and 15. The extended status
    // at 16 is missing and stays 0, and without offsets 17 and 18 the manufacturer falls back to
    // the single byte 0xE0.
    cut.replyData.assign(identity.replyData.begin(), identity.replyData.begin() + 16);
    cut.DecodeReply();
    EXPECT_EQ(cut.manufacturerCode, 0xE0);
    EXPECT_EQ(cut.configChangeCounter, 0x0011);
    EXPECT_EQ(cut.extendedDeviceStatus, 0);
}

TEST(Universal, CommandThreeCountsItsVariables) {
    struct Case {
        std::size_t length;
        std::size_t variables;
    };
    // The loop current takes 4 bytes and each variable 5, with at most four variables. 19 bytes
    // give (19 - 4) / 5 = 3, 8 bytes leave an incomplete variable that is dropped, and 29 bytes
    // would make five but stop at four.
    for (const auto& c :
         {Case{24, 4}, Case{29, 4}, Case{19, 3}, Case{9, 1}, Case{8, 0}, Case{4, 0}, Case{2, 0}}) {
        Universal03_ReadDynamicVariablesAndLoopCurrent cmd;
        // Starts with more entries than a reply can hold, so decoding has to shrink the list and
        // not just fill it.
        cmd.variables.resize(7);
        cmd.replyData.assign(c.length, 0);
        if (c.length >= 9) {
            // The first variable starts at offset 4 with its unit code, followed by the float
            // 0x41200000, which is 10.0. Its two low bytes are already zero.
            cmd.replyData[4] = 39;
            cmd.replyData[5] = 0x41;
            cmd.replyData[6] = 0x20;
        }
        cmd.DecodeReply();
        ASSERT_EQ(cmd.variables.size(), c.variables) << c.length;
        if (c.variables > 0) {
            EXPECT_EQ(cmd.variables[0], (DynamicVariable{10.0f, 39}));
        }
    }
}

TEST(Universal, TextCommandsEncodeToTheirExactSizes) {
    Universal11_ReadUniqueIdentifierAssociatedWithTag eleven;
    eleven.SetTagText("ABCDEFGHIJ");
    EXPECT_EQ(eleven.TagText(), "ABCDEFGH");
    eleven.SetTagText("ABC");
    eleven.EncodeRequest();
    Universal11_ReadUniqueIdentifierAssociatedWithTag padded;
    padded.SetTagText("ABC     ");
    padded.EncodeRequest();
    // Eight characters of 6 bits are 48 bits, or 6 bytes. A short tag is held with NUL padding but
    // packs like one padded with blanks, so both requests are equal.
    EXPECT_EQ(eleven.requestData.size(), 6u);
    EXPECT_EQ(eleven.requestData, padded.requestData);
    eleven.SetTag(Bytes{'X', 'Y'});
    // The explicit length is needed because a string built from the literal alone would end at the
    // first NUL.
    EXPECT_EQ(eleven.TagText(), std::string("XY\0\0\0\0\0\0", 8));

    Universal11_ReadUniqueIdentifierAssociatedWithTag decoded;
    decoded.requestData = padded.requestData;
    decoded.DecodeRequest();
    EXPECT_EQ(decoded.TagText(), std::string("ABC\0\0\0\0\0", 8));
    // A seventh byte makes the size wrong. DecodeRequest then leaves the tag as it was, so the
    // text set beforehand must survive.
    decoded.requestData.push_back(0);
    decoded.SetTagText("KEEP");
    decoded.DecodeRequest();
    EXPECT_EQ(decoded.TagText(), std::string("KEEP\0\0\0\0", 8));

    Universal17_WriteMessage message;
    message.SetMessageText("CALIBRATED 2026-12-16");
    message.EncodeRequest();
    EXPECT_EQ(message.requestData.size(), 24u);
    Universal17_WriteMessage echo;
    echo.requestData = message.requestData;
    echo.DecodeRequest();
    EXPECT_EQ(echo.message, message.message);

    Universal18_WriteTagDescriptorAndDate tagDate;
    tagDate.SetTagText("FT-101");
    tagDate.SetDescriptorText("FLOW TO TANK 3");
    tagDate.SetDate(16, 12, 126);
    tagDate.EncodeRequest();
    // 6 bytes for the 8-character tag, 12 for the 16-character descriptor and 3 plain bytes for
    // day, month and year.
    ASSERT_EQ(tagDate.requestData.size(), 21u);
    EXPECT_EQ(Bytes(tagDate.requestData.end() - 3, tagDate.requestData.end()),
              (Bytes{16, 12, 126}));
    Universal18_WriteTagDescriptorAndDate back;
    back.requestData = tagDate.requestData;
    back.DecodeRequest();
    // Trailing blanks come back as NULs, so the decoded text equals the padded form that the
    // setter stored.
    EXPECT_EQ(back.tag, std::string("FT-101\0\0", 8));
    EXPECT_EQ(back.descriptor, std::string("FLOW TO TANK 3\0\0", 16));
    EXPECT_EQ(back.day, 16);
    EXPECT_EQ(back.month, 12);
    EXPECT_EQ(back.year, 126);

    // Command 13 reads the same layout with the date as one number.
    HARTCommand finished;
    finished.replyData = tagDate.requestData;
    Universal13_ReadTagDescriptorAndDate thirteen(finished);
    thirteen.DecodeReply();
    EXPECT_EQ(thirteen.TagText(), back.tag);
    EXPECT_EQ(thirteen.DescriptorText(), back.descriptor);
    EXPECT_EQ(thirteen.date, (16u << 16) | (12u << 8) | 126u);
}

TEST(Universal, ShortMessageReplyIsPaddedWithZeroBytes) {
    Universal17_WriteMessage source;
    source.SetMessageText("HELLO");
    source.EncodeRequest();
    Universal12_ReadMessage twelve;
    // Drops the last 4 of 24 bytes. DecodeReply fills replyData itself up to full size, so the
    // text still has 32 characters.
    twelve.replyData.assign(source.requestData.begin(), source.requestData.begin() + 20);
    twelve.DecodeReply();
    EXPECT_EQ(twelve.replyData.size(), 24u);
    const std::string text = twelve.MessageText();
    ASSERT_EQ(text.size(), 32u);
    EXPECT_EQ(text.substr(0, 5), "HELLO");
    // The last 4 bytes were added as zeros: 5 full characters of '@' and no NULs.
    EXPECT_EQ(text.substr(27), "@@@@@");
    // 20 bytes are 160 bits: 26 whole characters and 4 bits of the next. A blank is 100000 in
    // binary, so its two lost bits were zero anyway and the character survives the cut.
    EXPECT_EQ(text[26], ' ');
}

TEST(Universal, NumbersAndDeviceInformation) {
    Universal19_WriteFinalAssemblyNumber nineteen;
    // The number has three bytes on the wire, so the top byte 0x01 is dropped.
    nineteen.finalAssemblyNumber = 0x01ABCDEF;
    nineteen.EncodeRequest();
    EXPECT_EQ(nineteen.requestData, (Bytes{0xAB, 0xCD, 0xEF}));

    Universal06_WritePollingAddress six;
    six.newPollingAddress = 3;
    six.loopCurrentMode = 1;
    six.EncodeRequest();
    EXPECT_EQ(six.requestData, (Bytes{3, 1}));

    HARTCommand finished;
    finished.replyData = {0x00, 0x30, 0x39, 38, 0x46, 0x1C, 0x40, 0x00,
                          0,    0,    0,    0,  0x3F, 0x80, 0x00, 0x00};
    Universal14_ReadPrimaryVariableTransducerInformation fourteen(finished);
    fourteen.DecodeReply();
    EXPECT_EQ(fourteen.transducerSerialNumber, 12345u);
    EXPECT_EQ(fourteen.limitsUnitsCode, 38);
    EXPECT_FLOAT_EQ(fourteen.upperTransducerLimit, 10000.0f);
    EXPECT_FLOAT_EQ(fourteen.lowerTransducerLimit, 0.0f);
    EXPECT_FLOAT_EQ(fourteen.minimumSpan, 1.0f);

    const Bytes fifteenReply{0, 1, 38,   0x44, 0x7A, 0, 0,   0,    0,
                             0, 0, 0x3F, 0,    0,    0, 251, 0x5F, 0x07};
    RevisionGuard revisionFive(5);
    Universal15_ReadDeviceInformation fifteen;
    fifteen.replyData = fifteenReply;
    // Preset to a value that must vanish: under revision 5 decoding sets the flags to 0 even
    // though the reply has a last byte of 7. Command 0, in contrast, leaves absent fields
    // untouched.
    fifteen.analogChannelFlags = 9;
    fifteen.DecodeReply();
    EXPECT_EQ(fifteen.transferFunctionCode, 1);
    EXPECT_EQ(fifteen.rangeUnitsCode, 38);
    EXPECT_FLOAT_EQ(fifteen.upperRangeValue, 1000.0f);
    EXPECT_FLOAT_EQ(fifteen.dampingValue, 0.5f);
    EXPECT_EQ(fifteen.writeProtectCode, 251);
    EXPECT_EQ(fifteen.privateLabelDistributor, 0x5F);
    EXPECT_EQ(fifteen.analogChannelFlags, 0);
    {
        // The same object decodes the same bytes again and now takes the flags, so DefaultRevision
        // is consulted at decoding time and not fixed by the constructor.
        RevisionGuard revisionSeven(7);
        fifteen.DecodeReply();
        EXPECT_EQ(fifteen.analogChannelFlags, 7);
    }

    // Reuses the 16-byte reply of command 14. Only the first three bytes, 00 30 39, are taken and
    // the rest is ignored.
    Universal16_ReadFinalAssemblyNumber sixteen(finished);
    sixteen.DecodeReply();
    EXPECT_EQ(sixteen.finalAssemblyNumber, 0x003039u);
}

TEST(Universal, RevisionDependentRequestsOfThirtyEightAndFortyEight) {
    Universal38_ResetConfigurationChangedFlag thirtyEight;
    thirtyEight.configChangeCounter = 0x0102;
    // Below revision 7 the request carries no data. The member on the object decides this, and the
    // counter goes out high byte first.
    thirtyEight.revision = 5;
    thirtyEight.EncodeRequest();
    EXPECT_TRUE(thirtyEight.requestData.empty());
    thirtyEight.revision = 7;
    thirtyEight.EncodeRequest();
    EXPECT_EQ(thirtyEight.requestData, (Bytes{0x01, 0x02}));

    Universal48_ReadAdditionalDeviceStatus status;
    status.replyData = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    status.DecodeReply();
    const auto& data = status.status;
    EXPECT_EQ(data.length, 16);
    EXPECT_EQ(data.deviceSpecificStatus1, (std::array<std::uint8_t, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(data.extendedDeviceStatus, 7);
    EXPECT_EQ(data.deviceOperatingMode, 8);
    // The value 11 is absent here because the saturation byte lies between the second and third
    // standardized status.
    EXPECT_EQ(data.standardizedStatus, (std::array<std::uint8_t, 4>{9, 10, 12, 13}));
    EXPECT_EQ(data.analogChannelSaturated, 11);
    EXPECT_EQ(data.analogChannelFixed, 14);
    EXPECT_EQ(data.deviceSpecificStatus2[0], 15);
    EXPECT_EQ(data.deviceSpecificStatus2[1], 16);
    EXPECT_EQ(data.deviceSpecificStatus2[2], 0);  // padded

    status.revision = 5;
    status.EncodeRequest();
    EXPECT_TRUE(status.requestData.empty());
    status.revision = 7;
    status.EncodeRequest();
    EXPECT_EQ(status.requestData, status.replyData);  // image order restored, cut to 16
    // Nothing was decoded into this one, so even revision 7 has no status bytes to send back.
    Universal48_ReadAdditionalDeviceStatus empty;
    empty.revision = 7;
    empty.EncodeRequest();
    EXPECT_TRUE(empty.requestData.empty());

    Universal48_ReadAdditionalDeviceStatus fromRequest;
    // 30 bytes are cut to the 25 the structure can hold: 14 up to the fixed-channel byte and 11
    // device-specific ones, of which index 10 is the last.
    fromRequest.requestData = Bytes(30, 0xAA);
    fromRequest.DecodeRequest();
    EXPECT_EQ(fromRequest.status.length, 25);
    EXPECT_EQ(fromRequest.status.deviceSpecificStatus2[10], 0xAA);
}

}  // namespace
}  // namespace tsl::hart::universal
