/*
 * Tests the command layer from the bytes up: reading and writing fields, packed text, response
 * classes, the defaults of a new command, and whole exchanges with a scripted device. The exchange
 * tests share a fixture that points the global ActiveTransport at its own transport and clears it
 * afterwards. ReadWord stands for a concrete command, and the tests compare its Execute with the
 * one in the base class, which judges an error response differently.
 */
#include <gtest/gtest.h>

#include "hart/command.h"
#include "hart/hart_over_serial_comms.h"
#include "hart/packed_ascii.h"
#include "scripted_slave.h"

namespace tsl::hart {
namespace {

using testing::ackFrame;
using testing::Frame;

// Offsets count from the start of the data, high byte first: 41 20 00 00 is the float 10.0, and
// bytes 3 and 4 (00 12) make 0x0012.
TEST(CommandCodec, ReadersAndWritersAreBigEndian) {
    HARTCommand cmd;
    cmd.replyData = {0x41, 0x20, 0x00, 0x00, 0x12};
    EXPECT_FLOAT_EQ(cmd.ReplyFloat(0), 10.0f);
    EXPECT_EQ(cmd.ReplyU16(3), 0x0012);
    EXPECT_EQ(cmd.ReplyU24(2), 0x000012u);
    EXPECT_EQ(cmd.ReplyU24(0), 0x412000u);
    // Past the end: nothing is read and the value is 0.
    EXPECT_EQ(cmd.ReplyU16(4), 0);
    // Offset 3 leaves two bytes where three are needed. The result is 0 and not a value made from
    // the bytes that are there.
    EXPECT_EQ(cmd.ReplyU24(3), 0u);
    EXPECT_FLOAT_EQ(cmd.ReplyFloat(2), 0.0f);
    // An offset beyond the end fails even when zero bytes are asked for.
    EXPECT_FALSE(cmd.ReplyHas(6, 0));

    HARTCommand request;
    request.PutFloat(0, 4.0f);
    EXPECT_EQ(request.requestData, (Frame{0x40, 0x80, 0x00, 0x00}));

    // Writing two bytes at offset 3 into requests of different lengths: a gap is filled with
    // zeros, existing bytes are replaced, the request grows if needed, and a byte after the field
    // stays.
    struct Case {
        Frame before;
        Frame after;
    };
    const Case cases[] = {
        {{}, {0x00, 0x00, 0x00, 0x12, 0x34}},
        {{0x01, 0x02, 0x03, 0x04, 0x05}, {0x01, 0x02, 0x03, 0x12, 0x34}},
        {{0x01, 0x02, 0x03, 0x04}, {0x01, 0x02, 0x03, 0x12, 0x34}},
        {{0x01, 0x02, 0x03, 0x04, 0x05, 0x06}, {0x01, 0x02, 0x03, 0x12, 0x34, 0x06}},
    };
    for (const auto& c : cases) {
        HARTCommand put;
        put.requestData = c.before;
        put.PutU16(3, 0x1234);
        EXPECT_EQ(put.requestData, c.after);
    }
    HARTCommand u24;
    u24.PutU24(1, 0xABCDEF);
    EXPECT_EQ(u24.requestData, (Frame{0x00, 0xAB, 0xCD, 0xEF}));
}

TEST(CommandCodec, PackedAscii) {
    Frame packed;
    PackAscii("ABCD    ", packed);
    // Four characters become three bytes, six bits each. A to D are 1 to 4, so 000001 000010
    // 000011 000100 regroups to 04 20 C4. Four blanks (0x20) give 82 08 20.
    EXPECT_EQ(packed, (Frame{0x04, 0x20, 0xC4, 0x82, 0x08, 0x20}));
    std::string text;
    UnpackAscii(packed, text);
    // Trailing blanks come back as NUL characters, but the length stays 8.
    EXPECT_EQ(text, std::string("ABCD\0\0\0\0", 8));

    PackAscii("ABCDEFG", packed);
    // Only whole groups of four are packed, so E, F and G are dropped.
    EXPECT_EQ(packed.size(), 3u);
    Frame lower;
    PackAscii("abcd", lower);
    Frame upper;
    PackAscii("ABCD", upper);
    EXPECT_EQ(lower, Frame({0x86, 0x28, 0xE4}));  // low six bits, no case folding
    EXPECT_NE(lower, upper);

    // NUL packs as a blank.
    PackAscii(std::string("AB\0\0", 4), packed);
    Frame blanks;
    PackAscii("AB  ", blanks);
    EXPECT_EQ(packed, blanks);

    // 6-bit 0x00 → '@', 0x20 → ' '; an inner blank stays a blank.
    UnpackAscii({0x00, 0x08, 0x01}, text);
    EXPECT_EQ(text, std::string("@@ A"));
    UnpackAscii({0x00, 0x00}, text);
    // Two bytes are less than one group of three. The text left from the call before is cleared.
    EXPECT_TRUE(text.empty());
}

// Success covers code 0 and the warnings as well, so 8 passes while 9, an error, does not.
TEST(CommandCodec, ResponseCodeClasses) {
    for (int code : {0, 8, 14, 24, 96, 127}) {
        EXPECT_TRUE(IsSuccess(static_cast<std::uint8_t>(code))) << code;
    }
    for (int code : {1, 9, 16, 32, 64, 65, 95, 128}) {
        EXPECT_FALSE(IsSuccess(static_cast<std::uint8_t>(code))) << code;
    }
    EXPECT_EQ(ResponseClass(0), kResponseSuccess);
    EXPECT_EQ(ResponseClass(30), kResponseWarning);
    EXPECT_EQ(ResponseClass(28), kResponseError);
    EXPECT_EQ(ResponseClass(0x88), kResponseCommError);
}

TEST(CommandModel, NewCommandsTakeTheDefaultRevisionAndAddressModeFour) {
    HARTCommandData bare;
    EXPECT_EQ(bare.revision, 0u);
    EXPECT_EQ(bare.addressMode, 0u);
    const int saved = DefaultRevision;
    EXPECT_EQ(DefaultRevision, 7);
    DefaultRevision = 5;
    HARTCommand cmd;
    // Restored right after construction, so later tests see the usual default. The command keeps 5
    // because it took the value when it was built.
    DefaultRevision = saved;
    EXPECT_EQ(cmd.revision, 5u);
    EXPECT_EQ(cmd.addressMode, 4u);
    EXPECT_FALSE(cmd.succeeded);
    EXPECT_FALSE(cmd.isWrite);
}

// A reading command with a two-byte reply and a writing one that echoes it.
class ReadWord : public HARTConcreteCommand {
  public:
    ReadWord() { commandNumber = 150; }
    void EncodeRequest() override { PutU16(0, word); }
    void DecodeReply() override {
        // Without this check a short reply would set the word to 0, since readers return 0 past
        // the end.
        if (ReplyHas(0, 2)) {
            word = ReplyU16(0);
        }
    }
    void DecodeRequest() override { DecodeRequestAsReply(); }
    std::uint16_t word = 0;
    int encodes = 0;
};

TEST(CommandModel, ConcreteExecuteWithoutTransportIsAFatalFailure) {
    // The pointer is global, so this test depends on no other test leaving a transport behind.
    ASSERT_EQ(ActiveTransport, nullptr);
    ReadWord cmd;
    EXPECT_FALSE(cmd.Execute());
    EXPECT_FALSE(cmd.succeeded);
    EXPECT_EQ(cmd.statusText, "Fatal failure");

    HARTCommand plain;
    EXPECT_FALSE(plain.Execute());
}

// The request bytes go through DecodeReply, yet the command's own reply must be unchanged
// afterwards.
TEST(CommandModel, DecodeRequestAsReplyLeavesTheReplyAlone) {
    ReadWord cmd;
    cmd.requestData = {0x12, 0x34};
    cmd.replyData = {0xAA, 0xBB, 0xCC};
    cmd.DecodeRequest();
    EXPECT_EQ(cmd.word, 0x1234);
    EXPECT_EQ(cmd.replyData, (Frame{0xAA, 0xBB, 0xCC}));
}

TEST(CommandModel, ShortRepliesKeepThePreviousValue) {
    ReadWord cmd;
    cmd.word = 0x5555;
    cmd.replyData = {0x01};
    cmd.DecodeReply();
    EXPECT_EQ(cmd.word, 0x5555);
}

class CommandOverTransport : public ::testing::Test {
  protected:
    void SetUp() override {
        transport.SetPort(1);
        transport.SetLongAddress({0xA6, 0x04, 0x01, 0x23, 0x45});
        ActiveTransport = &transport;
    }
    // The transport is a member of the fixture and dies with it, so the global pointer must not
    // outlive the test.
    void TearDown() override { ActiveTransport = nullptr; }

    // Declared before the transport, whose opener uses it, and therefore destroyed after it.
    testing::ScriptedSlave slave;
    // Opening a port creates a connected pair in memory: the slave gets the device end and the
    // transport the master end.
    HartOverSerialComms transport{[this](const std::string&) {
                                      auto [master, device] = serial::makeMemoryPair();
                                      slave.attach(std::move(device));
                                      return serial::OpenResult{std::move(master), {}};
                                  },
                                  Timing::fast()};
};

TEST_F(CommandOverTransport, ConcreteExecuteEncodesExchangesAndInterprets) {
    const Frame address{0xA6, 0x04, 0x01, 0x23, 0x45};
    // The answers are used in order, one for each Execute below. The fourth call finds none left.
    slave.answer(ackFrame(address, 150, 0, 0, {0xBE, 0xEF}));
    slave.answer(ackFrame(address, 150, 64, 0, {}));
    slave.answer(ackFrame(address, 150, 0x88, 0, {}));

    ReadWord cmd;
    cmd.word = 0x0102;
    ASSERT_TRUE(cmd.Execute());
    // Index 13 is the first data byte: 5 preambles, 1 delimiter, 5 address bytes, the command and
    // the byte count come before it.
    EXPECT_EQ(slave.frames().at(0).at(13), 0x01);  // request encoded before sending
    EXPECT_TRUE(cmd.succeeded);
    EXPECT_EQ(cmd.word, 0xBEEF);
    EXPECT_EQ(cmd.statusText, "");

    // An error response completes the exchange; the reply is not interpreted
    // here, the caller judges it (and InterpretReply would set only the text).
    EXPECT_TRUE(cmd.Execute());
    EXPECT_FALSE(cmd.succeeded);
    EXPECT_EQ(cmd.statusText, "");
    EXPECT_EQ(cmd.word, 0xBEEF);
    cmd.InterpretReply();
    EXPECT_EQ(cmd.statusText, "Command Not Implemented");
    EXPECT_EQ(cmd.word, 0xBEEF);

    // A communication error is judged by the caller; nothing is interpreted.
    cmd.responseCode = 0;
    EXPECT_TRUE(cmd.Execute());
    EXPECT_EQ(cmd.commError, 1);
    // This text is left from the InterpretReply call above, which shows that the exchange did not
    // touch it.
    EXPECT_EQ(cmd.statusText, "Command Not Implemented");

    // Silence: the exchange failed.
    EXPECT_FALSE(cmd.Execute());
    EXPECT_EQ(cmd.statusText, "Fatal failure");
}

TEST_F(CommandOverTransport, BaseExecuteSendsTheRequestAsEncoded) {
    const Frame address{0xA6, 0x04, 0x01, 0x23, 0x45};
    slave.answer(ackFrame(address, 150, 8, 0, {0x00, 0x01}));
    HARTCommand cmd;
    cmd.commandNumber = 150;
    cmd.requestData = {0x77};
    EXPECT_TRUE(cmd.Execute());
    EXPECT_TRUE(cmd.succeeded);  // a warning still succeeds
    EXPECT_EQ(slave.frames().at(0).at(13), 0x77);
    EXPECT_EQ(cmd.replyData, (Frame{0x00, 0x01}));

    slave.answer(ackFrame(address, 150, 9, 0, {}));
    // Here an error code makes Execute return false, whereas ReadWord above returned true for code
    // 64 and left the verdict to succeeded.
    EXPECT_FALSE(cmd.Execute());
    EXPECT_FALSE(cmd.ExecuteOn(nullptr));
}

}  // namespace
}  // namespace tsl::hart
