#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "hart/command.h"
#include "hart/universal/identity.h"
#include "session/operations/operation.h"

namespace tsl::session {

struct Reading {
    float value = 0.0f;
    std::uint8_t units = 0;  // a HART units code
};

// What the universal commands tell of any HART device; a field stays empty
// when its command was not answered or the device's revision lacks it.
struct UniversalDevice {
    std::uint8_t pollAddress = 0;
    hart::universal::IdentityRecord identity;
    std::optional<std::string> tag;
    std::optional<std::string> longTag;
    std::optional<std::string> descriptor;
    std::optional<std::string> message;
    std::optional<std::uint32_t> date;  // day << 16 | month << 8 | years since 1900
    std::optional<Reading> pv;
    std::optional<float> loopCurrent;   // mA
    std::optional<float> percentRange;  // %
    std::optional<std::uint8_t> rangeUnits;
    std::optional<float> upperRangeValue;
    std::optional<float> lowerRangeValue;
    std::optional<float> damping;                  // s
    std::optional<std::uint8_t> transferFunction;  // a HART code: 0 linear, 1 square root
    std::optional<std::uint8_t> writeProtect;      // 0 no, 1 yes, 250 not used
    std::optional<bool> locked;                    // HART 7: another master locked it (76)
    std::optional<std::uint32_t> finalAssemblyNumber;
    std::optional<std::vector<std::uint8_t>> additionalStatus;
};

// A device that answered a scan; the address is unknown when it was found by tag.
struct FoundDevice {
    std::optional<int> address;
    hart::universal::IdentityRecord identity;
    std::string tag;
};

// A device's text field: NULs and trailing blanks are not the text.
std::string TrimmedText(std::string text);

// Bytes as two hexadecimal digits each, nothing between.
std::string HexText(const std::vector<std::uint8_t>& bytes);

// What became of a command handed to a worker: its outcome, or no response
// when it came back without an answer (a communication error included).
hart::Outcome FinishedOutcome(bool result, const hart::HARTCommand* finished);

// The device type as the device states it: the expanded 16-bit type from
// universal revision 7 on, the one byte before.
std::uint16_t DeviceTypeCode(const hart::universal::IdentityRecord& identity);
bool IsQtxIdentity(const hart::universal::IdentityRecord& identity);
// "QTX", or the code in hexadecimal for a type we do not know.
std::string DeviceTypeText(const hart::universal::IdentityRecord& identity);

// One step of reading a device: the command to send (its request encoded
// when sent; null when the device's revision lacks it) and what its answer
// adds to the record.
struct UniversalStep {
    std::function<std::unique_ptr<hart::HARTCommand>(const UniversalDevice&)> make;
    std::function<void(const hart::HARTCommand& finished, UniversalDevice&)> apply;
    bool needed = true;  // false: an unanswered step leaves its fields empty
};

// Command 0 at the poll address first, then the universal reads by long address.
std::span<const UniversalStep> UniversalSteps();

// Reads one device's universal data. Over when the identity did not come
// (Failure says why) or every step was asked.
class UniversalRead final : public Operation {
  public:
    explicit UniversalRead(std::uint8_t pollAddress);
    OperationStep Next() override;
    void Take(const hart::Outcome& outcome, const hart::HARTCommand& finished) override;
    std::optional<hart::Outcome> Failure() const override { return m_failure; }
    std::string Name() const override { return "Reading the device"; }
    const UniversalDevice& Device() const { return m_device; }

  private:
    UniversalDevice m_device;
    std::size_t m_step = 0;
    std::optional<hart::Outcome> m_failure;
};

// Asks each poll address from first to last for its identity (command 0) and
// an answering device for its tag (command 13). A silent address costs one
// time-out, not the link's whole retry ladder.
class LoopScan final : public Operation {
  public:
    LoopScan(int first, int last);
    OperationStep Next() override;
    void Take(const hart::Outcome& outcome, const hart::HARTCommand& finished) override;
    std::optional<hart::Outcome> Failure() const override { return m_failure; }
    std::string Name() const override { return "Scanning the loop"; }
    RetryPolicy Retries() const override { return RetryPolicy::None; }
    const std::vector<FoundDevice>& Found() const { return m_found; }
    int Address() const { return m_address; }
    int Percent() const;
    // Every address of the range was asked.
    bool Complete() const { return !m_failure && m_address > m_last; }

  private:
    int m_first;
    int m_last;
    int m_address;
    bool m_askTag = false;
    std::optional<hart::Outcome> m_failure;
    std::vector<FoundDevice> m_found;
};

// HART 6 and later: the extended device status, from command 48 (byte 6)
// or, failing it, the identity (HART 7); nothing before HART 6.
std::optional<std::uint8_t> ExtendedDeviceStatus(const UniversalDevice& device);

// "linear", "square root", or "code N".
std::string TransferFunctionName(std::uint8_t code);

// The record as named values, in reading order, the empty ones left out.
std::vector<std::pair<std::string, std::string>> UniversalDeviceRows(const UniversalDevice& device);
// The same as text, one "Name: value" line each.
std::string UniversalDeviceText(const UniversalDevice& device);

}  // namespace tsl::session
