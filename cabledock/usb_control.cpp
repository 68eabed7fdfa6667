/*
 * Configures the cable through its text commands over one serial link. A session opens the port,
 * sends a break, looks for the ":>" prompt, exchanges commands ending in a line feed, then sends a
 * second break and closes. Apply and GetConfiguration each run such a session and return early if
 * the prompt does not come. The command builders and parsers are static and touch no port.
 */
#include "usb_control.h"

#include <cstdio>
#include <thread>

namespace tsl_cabledock {

namespace {

using Clock = std::chrono::steady_clock;

// The prompt has to lie within these first bytes after the break to be noticed.
constexpr std::uint16_t kPromptReadLength = 54;
constexpr std::uint16_t kSettingsAnswerLength = 52;

bool isValidBaudRate(std::int32_t rate) {
    for (std::int32_t allowed : {300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200}) {
        if (rate == allowed) {
            return true;
        }
    }
    return false;
}

// Value of the leading hex digits in either case, ending at the first other character: "006F"
// gives 111, an empty piece 0. Callers pass at most eight digits, which just fill the 32 bits.
std::uint32_t hexPrefix(const std::string& piece) {
    std::uint32_t value = 0;
    for (char c : piece) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            break;
        }
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return value;
}

// The size test comes first because the subtraction would wrap around for a shorter text.
std::string lastChars(const std::string& text, std::size_t count) {
    return text.size() <= count ? text : text.substr(text.size() - count);
}

}  // namespace

TSLUSBControl::TSLUSBControl(tsl::serial::PortOpener opener, CableTiming timing)
    : m_link(std::move(opener)), m_timing(timing) {}

std::string TSLUSBControl::InterfaceCommand(std::int32_t interfaceMode) {
    const char letter = interfaceMode == 2 ? 'r' : interfaceMode == 3 ? 't' : 'a';
    return std::string("fi ") + letter + "\n";
}

std::string TSLUSBControl::BaudRateCommand(std::int32_t baudRate) {
    // A rate outside the list is sent as -1: 9600 gives "fb 9600", 12345 gives "fb -1".
    return "fb " + std::to_string(isValidBaudRate(baudRate) ? baudRate : -1) + "\n";
}

std::string TSLUSBControl::ParityCommand(std::int32_t parity) {
    // The codes are the ASCII values of 'e', 'n' and 'o', so 111 gives "fp o". Any other value
    // puts the byte 0xFF in the letter's place.
    const bool known = parity == 101 || parity == 110 || parity == 111;
    return std::string("fp ") + (known ? static_cast<char>(parity) : '\xFF') + "\n";
}

// A group is 16 hex digits: four for the mode, four for the parity, eight for the rate.
// "0003006F00002580" gives mode 3, parity 111 and rate 9600.
configuration_t TSLUSBControl::ParseGroup(const std::string& group) {
    configuration_t c;
    c.interfaceMode = static_cast<std::int32_t>(
        hexPrefix(group.substr(0, std::min<std::size_t>(4, group.size()))));
    // substr throws when it starts past the end, so a short group yields 0 for its missing fields.
    c.parity =
        static_cast<std::int32_t>(hexPrefix(group.size() > 4 ? group.substr(4, 4) : std::string()));
    // "FFFFFFFF" becomes -1 in the signed field, the value shown as the default rate.
    c.baudRate =
        static_cast<std::int32_t>(hexPrefix(group.size() > 8 ? group.substr(8, 8) : std::string()));
    return c;
}

bool TSLUSBControl::ParseSettingsAnswer(const std::string& answer, full_configuration_t& out) {
    // Timeouts show up here as a short answer; out is left untouched.
    if (answer.size() < kSettingsAnswerLength) {
        return false;
    }
    std::string text = answer.substr(0, kSettingsAnswerLength);
    text = text.substr(0, text.find('\0'));
    const auto found = text.find("Current");
    // Without "Current" the whole answer is the current group and nothing is stored.
    const std::size_t p = found == std::string::npos ? 0 : found;
    const std::string current = lastChars(text.substr(p), 16);
    // The character just before "Current" is a separator and is dropped. With "Current" at 27, the
    // stored group is characters 10 to 25.
    const std::string stored = p >= 1 ? lastChars(text.substr(0, p - 1), 16) : std::string();
    out.volatileConfiguration = ParseGroup(current);
    out.nonVolatileConfiguration =
        found == std::string::npos ? configuration_t{} : ParseGroup(stored);
    return true;
}

bool TSLUSBControl::EnterCommandMode(std::uint8_t port) {
    if (port == 0 || !m_link.Open(port, 9600, 0)) {
        return false;
    }
    m_link.SendBreak();
    std::uint8_t buffer[kPromptReadLength] = {};
    std::uint16_t count = 0;
    m_link.LockedRead(buffer, kPromptReadLength, count, m_timing.readTimeoutMs);
    const std::string received(reinterpret_cast<const char*>(buffer), count);
    // Searched for, not compared, because other text may surround the prompt.
    return received.find(":>") != std::string::npos;
}

void TSLUSBControl::LeaveCommandMode() {
    m_link.SendBreak();
    m_link.Close();
}

// Reads single bytes so that nothing after the prompt is consumed.
bool TSLUSBControl::WaitForPrompt() {
    auto lastByte = Clock::now();
    bool colon = false;
    for (;;) {
        std::uint8_t byte = 0;
        std::uint16_t count = 0;
        if (m_link.LockedRead(&byte, 1, count, m_timing.readTimeoutMs) != kLinkOk) {
            return false;
        }
        if (count == 0) {
            // The silence is counted from the last byte, not from the call, so a cable that keeps
            // sending is waited for.
            if (Clock::now() - lastByte >= m_timing.promptSilence) {
                return false;
            }
            continue;
        }
        lastByte = Clock::now();
        if (colon && byte == '>') {
            return true;
        }
        // Updated at every byte: "::>" still matches, while ":x>" does not.
        colon = byte == ':';
    }
}

bool TSLUSBControl::sendCommand(const std::string& command) {
    const auto code =
        m_link.LockedWrite(reinterpret_cast<const std::uint8_t*>(command.data()),
                           static_cast<std::uint16_t>(command.size()), m_timing.readTimeoutMs);
    return code == kLinkOk && WaitForPrompt();
}

bool TSLUSBControl::Apply(std::uint8_t port, const configuration_t& configuration, bool store) {
    if (!EnterCommandMode(port)) {
        return false;
    }
    // Every step runs even after a failure, as before; the result tells the truth.
    bool ok = sendCommand(InterfaceCommand(configuration.interfaceMode));
    // The call stands left of && so that it runs even when ok is already false.
    ok = sendCommand(BaudRateCommand(configuration.baudRate)) && ok;
    ok = sendCommand(ParityCommand(configuration.parity)) && ok;
    std::this_thread::sleep_for(m_timing.settle);
    if (store) {
        const std::string command = "wr\n";
        // No prompt is awaited after "wr": the result covers its write, and a fixed pause follows.
        ok = m_link.LockedWrite(reinterpret_cast<const std::uint8_t*>(command.data()),
                                static_cast<std::uint16_t>(command.size()),
                                m_timing.readTimeoutMs) == kLinkOk &&
             ok;
        std::this_thread::sleep_for(m_timing.settle);
    }
    LeaveCommandMode();
    return ok;
}

bool TSLUSBControl::GetConfiguration(std::uint8_t port, full_configuration_t& out) {
    if (!EnterCommandMode(port)) {
        return false;
    }
    const std::string command = "gs\n";
    std::uint8_t buffer[kSettingsAnswerLength] = {};
    std::uint16_t count = 0;
    // The link's result needs no check, since an incomplete answer is refused by its length.
    m_link.Transact(reinterpret_cast<const std::uint8_t*>(command.data()),
                    static_cast<std::uint16_t>(command.size()), buffer, kSettingsAnswerLength,
                    count, m_timing.readTimeoutMs);
    LeaveCommandMode();
    return ParseSettingsAnswer(std::string(reinterpret_cast<const char*>(buffer), count), out);
}

void TSLUSBControl::IdentifyCable(std::uint8_t port, const MessageNotifier& notify) {
    (void)EnterCommandMode(port);
    // The notifier has to block for as long as the light should blink, because command mode is
    // left as soon as it returns.
    notify(kIdentifyCableText, MessageIcon::None);
    LeaveCommandMode();
}

}  // namespace tsl_cabledock
