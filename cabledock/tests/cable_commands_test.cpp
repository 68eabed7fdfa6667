/*
 * Runs TSLUSBControl against a simulated cable and checks the command lines sent, the settings the
 * cable ends up with and how its answers are parsed. In the fixture, an open by the control
 * records the port name and connects it to the simulator through reconnect(). Tests also call
 * reconnect() directly, to let the cable's own thread finish with the previous connection before
 * its state is checked. The parsing tests need no cable, and the last tests bring their own
 * openers, or a link that is never opened.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "sim/cable.h"
#include "usb_control.h"

namespace tsl_cabledock {
namespace {

using namespace std::chrono_literals;

// Short waits keep the tests quick; the silent cable test relies on them to fail well within its
// 10 seconds.
CableTiming fastTiming() {
    CableTiming timing;
    timing.readTimeoutMs = 300;
    timing.settle = 1ms;
    timing.promptSilence = 300ms;
    return timing;
}

class CableCommands : public ::testing::Test {
  protected:
    tsl::serial::PortOpener opener() {
        return [this](const std::string& name) {
            opened.push_back(name);
            return tsl::serial::OpenResult{cable.reconnect(), {}};
        };
    }

    // The order of these members matters: the opener in control uses cable and opened, so both are
    // built before control and destroyed after it.
    tsl::sim::SimulatedCable cable;
    std::vector<std::string> opened;
    TSLUSBControl control{opener(), fastTiming()};
};

TEST_F(CableCommands, VolatileSettingsGoOutWithoutStoring) {
    // The fields are interface mode, baud rate and parity. Mode 3 becomes "fi t", rate -1 becomes
    // "fb -1", and parity 111 is the character code of 'o'.
    ASSERT_TRUE(control.Apply(7, {3, -1, 111}, false));
    EXPECT_EQ(cable.commands(), (std::vector<std::string>{"fi t", "fb -1", "fp o"}));
    // CableSettings has parity before baud rate, and the rate -1 appears as its unsigned 32-bit
    // form 0xFFFFFFFF. The stored half below keeps its factory values because nothing sent "wr".
    EXPECT_EQ(cable.current(), (tsl::sim::CableSettings{3, 111, 0xFFFFFFFF}));
    EXPECT_EQ(cable.stored(), (tsl::sim::CableSettings{1, 0xFFFF, 0xFFFFFFFF}));
    // The closing break reaches the cable's own thread a moment later; the
    // next open of the port is after it.
    cable.reconnect();
    EXPECT_FALSE(cable.inCommandMode());
    // Only opens through the control are recorded; the direct reconnect() above does not go
    // through the opener.
    EXPECT_EQ(opened, std::vector<std::string>{"COM7"});
}

TEST(SimulatedCableLine, ALineSentJustBeforeTheClosingBreakIsStillACommand) {
    tsl::sim::SimulatedCable cable;
    auto port = cable.takeComputerEnd();
    tsl::serial::LineSettings commandSettings;
    commandSettings.baudRate = 9600;
    commandSettings.parity = tsl::serial::Parity::None;
    port->applySettings(commandSettings);
    // A break switches the cable into command mode, which it confirms with a two-character prompt.
    // The read below waits up to 5 seconds for it.
    port->setBreak(true);
    port->setBreak(false);
    port->setReadTimeouts({0ms, 5000ms});
    std::uint8_t prompt[2];
    ASSERT_EQ(port->read(prompt).count, 2u);
    // No wait for the prompt: the store and the break leave back to back.
    const std::string store = "fi t\nwr\n";
    port->write({reinterpret_cast<const std::uint8_t*>(store.data()), store.size()});
    // This second break ends command mode right behind the bytes. The cable must still carry out
    // both lines first, or the store would be lost.
    port->setBreak(true);
    port->setBreak(false);
    port->close();
    // Reconnecting waits for the cable to finish with the old connection, so the checks below see
    // the final state.
    cable.reconnect();
    EXPECT_EQ(cable.commands(), (std::vector<std::string>{"fi t", "wr"}));
    EXPECT_EQ(cable.stored().interfaceMode, 3);
    EXPECT_FALSE(cable.inCommandMode());
}

TEST_F(CableCommands, DefaultConfigurationIsStored) {
    // The final true adds "wr", which copies the current settings into the stored half.
    ASSERT_TRUE(control.Apply(7, {1, -1, 110}, true));
    cable.reconnect();  // the store goes out without waiting for the prompt
    EXPECT_EQ(cable.commands(), (std::vector<std::string>{"fi a", "fb -1", "fp n", "wr"}));
    EXPECT_EQ(cable.stored(), (tsl::sim::CableSettings{1, 110, 0xFFFFFFFF}));
}

TEST_F(CableCommands, CommandBytes) {
    struct Case {
        std::string command;
        std::string bytes;
    };
    // Modes 2 and 3 have letters of their own, and 7 falls back to 'a', as mode 1 does. A rate
    // that is not supported, such as 1000, is sent as -1. Parity goes out as one character: 101 is
    // 'e', and 65535 keeps only its low byte, 0xFF.
    const Case cases[] = {
        {TSLUSBControl::InterfaceCommand(2), "fi r\n"},
        {TSLUSBControl::InterfaceCommand(3), "fi t\n"},
        {TSLUSBControl::InterfaceCommand(7), "fi a\n"},
        {TSLUSBControl::BaudRateCommand(1200), "fb 1200\n"},
        {TSLUSBControl::BaudRateCommand(115200), "fb 115200\n"},
        {TSLUSBControl::BaudRateCommand(1000), "fb -1\n"},
        {TSLUSBControl::ParityCommand(101), "fp e\n"},
        {TSLUSBControl::ParityCommand(65535), "fp \xFF\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.command, c.bytes);
    }
    ASSERT_TRUE(control.Apply(7, {1, 1200, 65535}, false));
    EXPECT_EQ(cable.commands()[1], "fb 1200");
    // The single byte 0xFF that was sent is held by the cable as 0xFFFF, so the value comes back
    // as 65535.
    EXPECT_EQ(cable.current().parity, 0xFFFF);
}

TEST_F(CableCommands, SettingsAreReadFromBothGroups) {
    ASSERT_TRUE(control.Apply(7, {3, 1200, 111}, false));
    // Starts with 9 in each field, a value not expected in any of them, so a field left unfilled
    // would show.
    full_configuration_t read{{9, 9, 9}, {9, 9, 9}};
    ASSERT_TRUE(control.GetConfiguration(7, read));
    EXPECT_EQ(read.volatileConfiguration.interfaceMode, 3);
    EXPECT_EQ(read.volatileConfiguration.baudRate, 1200);
    EXPECT_EQ(read.volatileConfiguration.parity, 111);
    // Factory state of the stored half.
    EXPECT_EQ(read.nonVolatileConfiguration.interfaceMode, 1);
    EXPECT_EQ(read.nonVolatileConfiguration.baudRate, -1);
    EXPECT_EQ(read.nonVolatileConfiguration.parity, 65535);
}

TEST(CableParsing, GroupsAndAnswers) {
    // A group is 16 hex digits: four for the mode, four for parity, eight for the rate. Here 0003
    // is 3, FFFF is 65535 and 0000FFFF is 65535. Eight F digits, as in the next group, become -1
    // because the rate is signed.
    const auto a = TSLUSBControl::ParseGroup("0003FFFF0000FFFF");
    EXPECT_EQ(a.interfaceMode, 3);
    EXPECT_EQ(a.parity, 65535);
    EXPECT_EQ(a.baudRate, 65535);
    const auto b = TSLUSBControl::ParseGroup("0001FFFFFFFFFFFF");
    EXPECT_EQ(b.interfaceMode, 1);
    EXPECT_EQ(b.parity, 65535);
    EXPECT_EQ(b.baudRate, -1);
    // The mode digits "00x1" count only up to the 'x', giving 0, and the text ends before the
    // rate, which gives 0 as well.
    const auto partial = TSLUSBControl::ParseGroup("00x1FFFF");
    EXPECT_EQ(partial.interfaceMode, 0);
    EXPECT_EQ(partial.baudRate, 0);

    full_configuration_t out{{5, 5, 5}, {5, 5, 5}};
    // 51 characters are too few and leave the output alone, so the 5s remain. The text further
    // down has 36 + 16 = 52 and is accepted.
    EXPECT_FALSE(TSLUSBControl::ParseSettingsAnswer(std::string(51, 'x'), out));
    EXPECT_EQ(out.volatileConfiguration.interfaceMode, 5);

    // Without "Current": the last 16 characters are the current group, the stored half is zero.
    const std::string noLabel = std::string(36, ' ') + "0003FFFF0000FFFF";
    ASSERT_TRUE(TSLUSBControl::ParseSettingsAnswer(noLabel, out));
    EXPECT_EQ(out.volatileConfiguration.interfaceMode, 3);
    EXPECT_EQ(out.nonVolatileConfiguration.interfaceMode, 0);
    EXPECT_EQ(out.nonVolatileConfiguration.baudRate, 0);
}

TEST(CablePortZero, NothingIsOpenedAndIdentifyStillShowsItsMessage) {
    int opens = 0;
    TSLUSBControl control(
        [&](const std::string&) {
            ++opens;
            return tsl::serial::OpenResult{};
        },
        fastTiming());
    full_configuration_t out{};
    // Port 0 stands for no port: both calls fail before the opener is reached, which the counter
    // shows.
    EXPECT_FALSE(control.Apply(0, {1, -1, 110}, true));
    EXPECT_FALSE(control.GetConfiguration(0, out));
    std::vector<std::string> shown;
    control.IdentifyCable(0, [&](const std::string& text, MessageIcon) { shown.push_back(text); });
    EXPECT_EQ(opens, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0],
              "The Status LED on the selected cable should be blinking green now\n Click on OK "
              "when done");
}

TEST(CableSilence, ACableThatStopsAnsweringFailsApplyInsteadOfHanging) {
    std::unique_ptr<tsl::serial::MemoryPort> deviceEnd;
    TSLUSBControl control(
        [&](const std::string&) {
            auto [computer, device] = tsl::serial::makeMemoryPair();
            const std::string prompt = ":>";
            device->write({reinterpret_cast<const std::uint8_t*>(prompt.data()), prompt.size()});
            // Kept outside the lambda so that the device end outlives the open. The line stays
            // connected and merely falls silent after the first prompt, which is the case under
            // test.
            deviceEnd = std::move(device);
            return tsl::serial::OpenResult{std::move(computer), {}};
        },
        fastTiming());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(control.Apply(3, {1, -1, 110}, false));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

TEST(CableLink, ErrorTexts) {
    CLocalModbus link;
    EXPECT_EQ(link.ErrorText(0), "Ok");
    EXPECT_EQ(link.ErrorText(10), "Modbus: com port not opened");
    // The high bit 0x8000 marks an exception reply and the rest is its code, so 0x8002 reads as 2.
    // Code 4 has no text and gives an empty string.
    EXPECT_EQ(link.ErrorText(0x8002), "Modbus device returned an exception code 2");
    EXPECT_EQ(link.ErrorText(4), "");
    std::uint8_t byte = 0;
    std::uint16_t count = 0;
    // The link was never opened, so both calls must return at once with kLinkNotOpen and not touch
    // a port.
    EXPECT_EQ(link.Read(&byte, 1, count, 10), kLinkNotOpen);
    EXPECT_EQ(link.Write(&byte, 1, 10), kLinkNotOpen);
}

}  // namespace
}  // namespace tsl_cabledock
