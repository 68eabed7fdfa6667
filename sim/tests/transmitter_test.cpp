/*
 * Checks the simulated transmitter on two levels. The first tests pass MasterFrame objects
 * straight to a Transmitter and look at the structured reply and the stored state; handle does not
 * check the address, so isAddressedBy has a test of its own. The DeviceLine test sends frames to a
 * loop of two devices and decodes the raw reply bytes with answerOf. Each test builds its own
 * devices, but the steps within a test share them, so their order matters.
 */
#include <gtest/gtest.h>

#include "sim/device_line.h"
#include "sim/foreign_device.h"
#include "sim/transmitter.h"
#include "sim/wire_codec.h"

namespace tsl::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;

// longAddress leaves the top two bits of the first byte clear, so the master bit 0x80 is added
// here. isAddressedBy masks it out again when it compares.
MasterFrame longFrame(const Transmitter& device, std::uint8_t command, Bytes data = {}) {
    MasterFrame frame;
    frame.longFrame = true;
    frame.address = device.longAddress();
    frame.address[0] |= 0x80;
    frame.command = command;
    frame.data = std::move(data);
    return frame;
}

TEST(Transmitter, AnswersOnlyWhenAddressed) {
    Transmitter device;
    MasterFrame shortZero;
    shortZero.address[0] = 0x80;
    EXPECT_TRUE(device.isAddressedBy(shortZero));
    shortZero.address[0] = 0x81;
    EXPECT_FALSE(device.isAddressedBy(shortZero));
    MasterFrame shortOne;
    shortOne.address[0] = 0x80;
    // The polling address is right, but a short frame is accepted with commands 0 and 11 alone.
    shortOne.command = 1;
    EXPECT_FALSE(device.isAddressedBy(shortOne));

    auto own = longFrame(device, 1);
    EXPECT_TRUE(device.isAddressedBy(own));
    // One flipped bit in the last byte of the device id is enough to make it another device's
    // address.
    own.address[4] ^= 1;
    EXPECT_FALSE(device.isAddressedBy(own));

    MasterFrame broadcast;
    broadcast.longFrame = true;
    broadcast.address = {0x80, 0, 0, 0, 0};
    broadcast.command = 11;
    EXPECT_TRUE(device.isAddressedBy(broadcast));
}

TEST(Transmitter, ResponseCodesAsADeviceGivesThem) {
    Transmitter device;
    struct Case {
        const char* name;
        std::uint8_t command;
        Bytes data;
        std::uint8_t code;
    };
    // Command 35 takes one byte and then two floats, the upper end before the lower.
    Bytes range{38};
    wire::appendFloat(range, 26000.0f);
    wire::appendFloat(range, -1.0f);
    Bytes lowerHigh{38};
    wire::appendFloat(lowerHigh, 100.0f);
    wire::appendFloat(lowerHigh, 26000.0f);
    // The cases share one device. That works because a refused command leaves the configuration as
    // it was, so no case affects the next.
    const Case cases[] = {
        {"unknown command", 141, {}, 64},         {"command 50", 50, {}, 64},
        {"too few bytes", 35, {38, 0x42}, 5},     {"both ends out", 35, range, 13},
        {"lower end too high", 35, lowerHigh, 9}, {"point beyond the table", 170, {128}, 3},
        {"bad display mode", 143, {9}, 2},
    };
    for (const auto& c : cases) {
        const auto reply = device.handle(longFrame(device, c.command, c.data));
        EXPECT_EQ(reply.responseCode, c.code) << c.name;
        EXPECT_TRUE(reply.data.empty()) << c.name;
    }

    // update changes the state directly, without a command. With protection on, the write is
    // refused with code 7, while the read command 15 still answers and shows the protection in
    // byte 15.
    device.update([](TransmitterState& s) { s.writeProtect = 1; });
    EXPECT_EQ(device.handle(longFrame(device, 44, {32})).responseCode, 7);
    EXPECT_EQ(device.handle(longFrame(device, 15)).data[15], 1);
}

TEST(Transmitter, WritesStoreAndEchoAndSetTheChangedFlag) {
    Transmitter device;
    const auto first = device.handle(longFrame(device, 1));
    EXPECT_EQ(first.deviceStatus & 0x40, 0);
    const Bytes config{0x83};
    const auto write = device.handle(longFrame(device, 147, config));
    EXPECT_EQ(write.data, config);
    EXPECT_EQ(write.deviceStatus & 0x40, 0x40);
    EXPECT_EQ(device.state().config3, 0x83);
    EXPECT_EQ(device.handle(longFrame(device, 148)).data, config);
    // Command 38 clears the changed flag, which the status of the next reply confirms.
    device.handle(longFrame(device, 38));
    EXPECT_EQ(device.handle(longFrame(device, 1)).deviceStatus & 0x40, 0);
}

TEST(Transmitter, RangeEndsTakeThePresentInput) {
    Transmitter device;
    device.update([](TransmitterState& s) { s.inputValue = 750.0f; });
    EXPECT_EQ(device.handle(longFrame(device, 36)).responseCode, 0);
    EXPECT_FLOAT_EQ(device.state().upperRangeValue, 750.0f);
    device.update([](TransmitterState& s) { s.inputValue = 740.0f; });
    // The span is now 750 - 740 = 10. Code 14 is a warning and not a refusal, so the new lower end
    // is stored all the same.
    EXPECT_EQ(device.handle(longFrame(device, 37)).responseCode, 14);  // span below 25 Hz
    EXPECT_FLOAT_EQ(device.state().lowerRangeValue, 740.0f);
}

TEST(Transmitter, TagSearchAnswersOnlyItsOwnTag) {
    Transmitter device;
    MasterFrame search;
    search.address[0] = 0x80;
    search.command = 11;
    search.data = wire::packText("QTX", 8);
    EXPECT_FALSE(device.handle(search).silent);
    search.data = wire::packText("OTHER", 8);
    // A device with another tag must stay silent instead of sending an error, since on a shared
    // loop its reply would disturb the one that matches.
    EXPECT_TRUE(device.handle(search).silent);
}

}  // namespace
}  // namespace tsl::sim

namespace tsl::sim {
namespace {

MasterFrame shortFrame(std::uint8_t address, std::uint8_t command, Bytes data = {}) {
    MasterFrame frame;
    frame.address[0] = static_cast<std::uint8_t>(0x80 | address);
    frame.command = command;
    frame.data = std::move(data);
    return frame;
}

// The reply's response code, command and data, from the bytes after the preambles.
struct Answer {
    // Stays 0xFF if no frame is found, so an empty reply can't pass for success, which is 0.
    std::uint8_t responseCode = 0xFF;
    Bytes data;
};
// Skips the preambles and uses bit 0x80 of the delimiter to choose five address bytes or one. The
// count includes the two status bytes, so a count of 14 gives 12 bytes of data. The reply must be
// complete, as nothing here checks its length.
Answer answerOf(const Bytes& reply) {
    Answer answer;
    auto at = std::find_if(reply.begin(), reply.end(), [](auto b) { return b != 0xFF; });
    if (at == reply.end()) {
        return answer;
    }
    const std::size_t address = (*at & 0x80) != 0 ? 5 : 1;
    const auto count = *(at + 1 + static_cast<long>(address) + 1);
    const auto body = at + 1 + static_cast<long>(address) + 2;
    answer.responseCode = *body;
    answer.data.assign(body + 2, body + count);
    return answer;
}

TEST(DeviceLine, EachDeviceOfAMultidropLoopAnswersAtItsOwnAddress) {
    DeviceLine line(std::make_shared<Transmitter>());
    auto foreign = std::make_shared<Transmitter>(ForeignDeviceState(5));
    line.addDevice(foreign);

    const auto qtx = answerOf(line.respond(shortFrame(0, 0)));
    ASSERT_EQ(qtx.data.size(), 12u);  // revision 5 identity
    EXPECT_EQ(qtx.data[1], 0x5F);
    const auto other = answerOf(line.respond(shortFrame(5, 0)));
    ASSERT_EQ(other.data.size(), 22u);  // revision 7: manufacturer in bytes 17..18
    EXPECT_EQ(other.data[4], 7);
    EXPECT_EQ((other.data[1] << 8) | other.data[2], 0x115A);
    EXPECT_EQ((other.data[17] << 8) | other.data[18], 0x6002);
    // No device has polling address 9, so the line gives back no bytes at all.
    EXPECT_TRUE(line.respond(shortFrame(9, 0)).empty());

    MasterFrame own;
    own.longFrame = true;
    own.address = foreign->longAddress();
    own.address[0] |= 0x80;
    own.command = 128;  // the QTX's own vocabulary
    EXPECT_EQ(answerOf(line.respond(own)).responseCode, 64);
    own.command = 20;
    const auto longTag = answerOf(line.respond(own));
    ASSERT_EQ(longTag.data.size(), 32u);
    EXPECT_EQ(std::string(longTag.data.begin(), longTag.data.begin() + 6), "FT-105");

    // Found by its tag through the broadcast address, though the QTX hears it too.
    MasterFrame byTag;
    byTag.longFrame = true;
    byTag.address = {0x80, 0, 0, 0, 0};
    byTag.command = 11;
    byTag.data = wire::packText("FT-105", 8);
    const auto found = answerOf(line.respond(byTag));
    ASSERT_GE(found.data.size(), 12u);
    // In an identity reply byte 9 starts the device id, which shows that the foreign device
    // answered.
    EXPECT_EQ(found.data[9], 0x3C);
}

}  // namespace
}  // namespace tsl::sim
