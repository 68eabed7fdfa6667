#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "session/devices/universal_device.h"

namespace tsl::session {

enum class BurstAction { Status, Off, On };

// What is known of a device's burst mode.
struct BurstState {
    std::optional<bool> on;  // unknown when neither the device nor the line told
    std::optional<int> command;
    // The device told it (command 105) or took the change (108, 109);
    // otherwise it is what the line showed.
    bool fromDevice = false;
    // The device does not read its burst configuration (no command 105).
    bool unreadable = false;
};

// Reads and sets a device's burst mode: its identity, its burst
// configuration where the device has command 105 (universal revision 6 on),
// then for On the burst command (108, when one is given) and the control
// (109), and reads the configuration back.
class BurstControl final : public Operation {
  public:
    BurstControl(std::uint8_t pollAddress, BurstAction action,
                 std::optional<int> command = std::nullopt);
    OperationStep Next() override;
    void Take(const hart::Outcome& outcome, const hart::HARTCommand& finished) override;
    std::optional<hart::Outcome> Failure() const override { return m_failure; }
    std::string Name() const override { return "Burst mode"; }
    // Cut half-way it would leave the device's burst state unknown; it is short.
    bool MayStop() const override { return false; }

    const BurstState& State() const { return m_state; }
    const UniversalDevice& Device() const { return m_device; }
    // What the line showed settles a state the device could not tell.
    void HeardOnTheLine(std::optional<int> burstCommand);

  private:
    enum class Stage { Identify, ReadConfiguration, WriteCommand, Control, ReadBack, Done };
    Stage after(Stage step) const;

    BurstAction m_action;
    std::optional<int> m_command;
    UniversalDevice m_device;
    Stage m_step = Stage::Identify;
    bool m_readable = false;
    BurstState m_state;
    std::optional<hart::Outcome> m_failure;
};

// "Burst mode: on, command 3 (the device says so)." and its kin.
std::string BurstStateText(const BurstState& state);

}  // namespace tsl::session
