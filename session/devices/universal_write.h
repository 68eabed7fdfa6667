#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "session/devices/universal_device.h"
#include "session/devices/universal_settings.h"
#include "session/operations/operation.h"

namespace tsl::session {

// How one write of the settings went.
struct UniversalWriteOutcome {
    std::uint16_t command = 0;
    hart::Outcome outcome;
    std::string text;  // "not supported by this device", or the response code's words
};

// Writes settings to any HART device: the device is read first (its identity,
// texts, range and write protection), refused before anything is sent when it
// is write-protected or lacks what a setting needs, then each write goes out
// and the device is read again, every field sent compared with what it holds.
// A write the device refuses ends the writes; what it did take is read back.
class UniversalWrite final : public Operation {
  public:
    UniversalWrite(std::uint8_t pollAddress, UniversalSettings settings);

    OperationStep Next() override;
    void Take(const hart::Outcome& outcome, const hart::HARTCommand& finished) override;
    std::optional<hart::Outcome> Failure() const override { return m_failure; }
    std::string Name() const override { return "Writing the device"; }

    const UniversalDevice& before() const { return m_before; }
    const std::optional<UniversalDevice>& after() const { return m_after; }
    // Why nothing was sent; empty when the writes went out.
    const std::string& refusal() const { return m_refusal; }
    const std::vector<UniversalWriteOutcome>& writes() const { return m_outcomes; }
    // The writes not sent after one the device refused.
    std::size_t unsent() const { return m_unsent; }
    const std::vector<HeldOtherwise>& heldOtherwise() const { return m_heldOtherwise; }
    // Every write taken and every field read back as sent.
    bool complete() const;
    // HART 7: the configuration change counter as found and as left counts
    // more changes than this write made. Empty otherwise.
    const std::string& changedElsewhere() const { return m_changedElsewhere; }

  private:
    enum class Stage { ReadBefore, Write, ReadAfter, Done };
    void readBeforeEnded();
    void readAfterEnded();

    UniversalSettings m_settings;
    Stage m_stage = Stage::ReadBefore;
    std::unique_ptr<UniversalRead> m_read;
    UniversalDevice m_before;
    std::optional<UniversalDevice> m_after;
    std::vector<std::unique_ptr<hart::HARTCommand>> m_writes;
    std::size_t m_next = 0;
    std::size_t m_unsent = 0;  // writes not sent after one the device refused
    std::vector<UniversalWriteOutcome> m_outcomes;
    std::vector<HeldOtherwise> m_heldOtherwise;
    std::string m_refusal;
    std::string m_changedElsewhere;
    std::optional<hart::Outcome> m_failure;
};

// The commissioning record's entries of a write that went out: a "write" for
// each command the device took, its fields with their values before and
// after; then the "outcome", the change counter as found and left included.
std::vector<nlohmann::ordered_json> UniversalWriteEntries(const UniversalWrite& write,
                                                          const UniversalSettings& settings);
nlohmann::ordered_json UniversalWriteOutcomeEntry(const UniversalWrite& write);

// "not supported by this device" for response code 64, the outcome's words otherwise.
std::string WriteOutcomeText(const hart::Outcome& outcome);

}  // namespace tsl::session
