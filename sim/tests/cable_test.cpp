/*
 * Plays the computer against a simulated cable and checks both of its modes. A break switches the
 * cable to command mode, where text commands are answered with a prompt, and a second break
 * switches it back to carrying HART frames. Each test takes the computer end out of its own cable,
 * sends bytes through it, then compares what comes back with the cable's own view of its mode and
 * settings. The order of steps matters, because an unread answer would be taken as the start of
 * the next one.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "sim/cable.h"

namespace tsl::sim {
namespace {

using namespace std::chrono_literals;

// The computer's side of the exchange, done by hand.
class Computer {
  public:
    explicit Computer(std::unique_ptr<serial::MemoryPort> port) : m_port(std::move(port)) {
        useLine(9600, serial::Parity::None);
    }

    void useLine(std::uint32_t baud, serial::Parity parity) {
        serial::LineSettings line;
        line.baudRate = baud;
        line.parity = parity;
        m_port->applySettings(line);
    }
    void sendBreak() {
        m_port->setBreak(true);
        m_port->setBreak(false);
    }
    void send(const std::string& text) {
        m_port->write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }
    // Asks for count bytes and cuts the string to what arrived, so a timeout shows up as a short
    // or empty string instead of an error.
    std::string receive(std::size_t count, std::chrono::milliseconds perByte = 20ms) {
        std::string text(count, '\0');
        m_port->setReadTimeouts({perByte, 0ms});
        const auto got = m_port->read({reinterpret_cast<std::uint8_t*>(text.data()), count});
        text.resize(got.count);
        return text;
    }
    serial::MemoryPort& port() { return *m_port; }

  private:
    std::unique_ptr<serial::MemoryPort> m_port;
};

// The reading rules of the cable's answer: groups of 4, 4 and 8 hex digits,
// the current group at the end, the stored group just before "Current".
CableSettings parseGroup(const std::string& group) {
    // Base 16 turns "0003006F000004B0" into 3, 0x6F = 111 and 0x4B0 = 1200.
    auto piece = [](const std::string& text) {
        return static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
    };
    return {static_cast<std::uint16_t>(piece(group.substr(0, 4))),
            static_cast<std::uint16_t>(piece(group.substr(4, 4))), piece(group.substr(8, 8))};
}

TEST(SimulatedCable, AnswersTheBreakAndItsCommandsWithAPrompt) {
    SimulatedCable cable;
    Computer computer(cable.takeComputerEnd());
    computer.sendBreak();
    // Asks for far more than two bytes, so the comparison also proves that nothing follows the
    // prompt.
    EXPECT_EQ(computer.receive(54), ":>");
    EXPECT_TRUE(cable.inCommandMode());

    for (const char* command : {"fi t\n", "fb 1200\n", "fp o\n"}) {
        computer.send(command);
        EXPECT_EQ(computer.receive(2, 500ms), ":>") << command;
    }
    // 111 is the character code of the "o" in "fp o". The commands change the current settings,
    // while the stored ones wait for "wr".
    EXPECT_EQ(cable.current(), (CableSettings{3, 111, 1200}));
    EXPECT_EQ(cable.stored(), (CableSettings{1, 0xFFFF, 0xFFFFFFFF}));  // factory state

    computer.send("gs\n");
    const std::string answer = computer.receive(52, 500ms);
    ASSERT_EQ(answer.size(), 52u);
    const auto p = answer.find("Current");
    ASSERT_NE(p, std::string::npos);
    const std::string currentGroup = answer.substr(answer.size() - 16);
    // The character at p - 1 separates the group from "Current". Cutting there leaves the stored
    // group as the last 16 characters.
    const std::string storedGroup = answer.substr(0, p - 1).substr(p - 1 - 16);
    EXPECT_EQ(parseGroup(currentGroup), (CableSettings{3, 111, 1200}));
    EXPECT_EQ(parseGroup(storedGroup), (CableSettings{1, 0xFFFF, 0xFFFFFFFF}));
    EXPECT_EQ(computer.receive(2, 500ms), ":>");

    computer.send("wr\n");
    EXPECT_EQ(computer.receive(2, 500ms), ":>");
    EXPECT_EQ(cable.stored(), (CableSettings{3, 111, 1200}));
    EXPECT_EQ(cable.commands(), (std::vector<std::string>{"fi t", "fb 1200", "fp o", "gs", "wr"}));

    // The second break ends command mode, so no prompt may come back.
    computer.sendBreak();
    EXPECT_EQ(computer.receive(2, 50ms), "");
    EXPECT_FALSE(cable.inCommandMode());
}

TEST(SimulatedCable, SettingsAnswerFactoryGroups) {
    const std::string answer =
        SimulatedCable::settingsAnswer({1, 0xFFFF, 0xFFFFFFFF}, {3, 0xFFFF, 0xFFFF});
    EXPECT_EQ(answer.size(), 52u);
    EXPECT_NE(answer.find("0001FFFFFFFFFFFF"), std::string::npos);
    // The current group fills the last 16 of 52 characters, hence offset 52 - 16 = 36.
    EXPECT_EQ(answer.substr(36), "0003FFFF0000FFFF");
}

TEST(SimulatedCable, OutsideCommandModeItCarriesHart) {
    SimulatedCable cable;
    Computer computer(cable.takeComputerEnd());
    computer.useLine(1200, serial::Parity::Odd);
    // The explicit length keeps the zero bytes, at the first of which a plain literal would end.
    // The last byte is the checksum, 0x02 ^ 0x80 = 0x82.
    computer.send(std::string("\xFF\xFF\xFF\xFF\xFF\x02\x80\x00\x00\x82", 10));
    const std::string reply = computer.receive(24, 50ms);
    ASSERT_GE(reply.size(), 9u);
    EXPECT_EQ(static_cast<std::uint8_t>(reply[5]), 0x06);
    // After 5 preambles come delimiter, address, command, count and two status bytes, so the data
    // starts at 5 + 6 = 11.
    EXPECT_EQ(static_cast<std::uint8_t>(reply[11]), 254);  // identity record

    // At the wrong speed the modem hears noise and nothing comes back.
    computer.useLine(9600, serial::Parity::None);
    computer.send(std::string("\xFF\xFF\xFF\xFF\xFF\x02\x80\x00\x00\x82", 10));
    EXPECT_EQ(computer.receive(24, 10ms), "");
}

TEST(SimulatedCable, APromptNeedsTheCommandLineSettings) {
    SimulatedCable cable;
    Computer computer(cable.takeComputerEnd());
    computer.useLine(1200, serial::Parity::Odd);
    computer.sendBreak();
    EXPECT_EQ(computer.receive(2, 50ms), "");
    // The break takes effect at any line settings tried here; only the prompt is lost at 1200 baud
    // with odd parity.
    EXPECT_TRUE(cable.inCommandMode());
}

}  // namespace
}  // namespace tsl::sim
