#pragma once

#include <chrono>
#include <string>

#include "cabledock/cabledock.h"
#include "local_modbus.h"

namespace tsl_cabledock {

// Waits of the cable protocol; the defaults are the cable's figures.
struct CableTiming {
    std::uint32_t readTimeoutMs = 1000;             // each read of the command mode
    std::chrono::milliseconds settle{500};          // after the parity command and after storing
    std::chrono::milliseconds promptSilence{3000};  // a cable quiet this long has stopped answering
};

// The cable's text command interface: a break enters command mode (prompt
// ":>"), short commands set and report the settings, a second break leaves.
class TSLUSBControl {
  public:
    explicit TSLUSBControl(tsl::serial::PortOpener opener = tsl::serial::databasePortOpener(),
                           CableTiming timing = {});

    bool EnterCommandMode(std::uint8_t port);
    void LeaveCommandMode();
    // True once ":>" arrived; false after promptSilence without a byte.
    bool WaitForPrompt();
    // False when the cable does not enter command mode, a command cannot be
    // written or its prompt never comes.
    bool Apply(std::uint8_t port, const configuration_t& configuration, bool store);
    bool GetConfiguration(std::uint8_t port, full_configuration_t& out);
    // The LED blinks while the notifier's message box is open.
    void IdentifyCable(std::uint8_t port, const MessageNotifier& notify);

    // The command bytes, each ending with a line feed.
    static std::string InterfaceCommand(std::int32_t interfaceMode);
    static std::string BaudRateCommand(std::int32_t baudRate);
    static std::string ParityCommand(std::int32_t parity);
    // Both groups of a 52-byte settings answer; false when it is shorter.
    static bool ParseSettingsAnswer(const std::string& answer, full_configuration_t& out);
    static configuration_t ParseGroup(const std::string& group);

  private:
    bool sendCommand(const std::string& command);

    CLocalModbus m_link;
    CableTiming m_timing;
};

inline constexpr const char* kIdentifyCableText =
    "The Status LED on the selected cable should be blinking green now\n Click on OK when done";

}  // namespace tsl_cabledock
