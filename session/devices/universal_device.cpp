/*
 * Reads any HART device with universal commands, scans a loop for devices and lays the results out
 * as rows of text. Both operations work by turns: Next hands out a command, Take digests its
 * outcome and moves on, until Next reports that it is done or a failure has been kept.
 * UniversalRead walks a table of steps in which each entry builds its command and stores the reply
 * in UniversalDevice. Fields that were not read stay empty, and the row functions leave them out.
 */
#include "session/devices/universal_device.h"

#include <algorithm>
#include <array>

#include "device/command_table.h"
#include "hart/reference_tables.h"
#include "hart/universal/universal.h"
#include "session/devices/device_status_words.h"
#include "session/pages/texts.h"
#include "session/texts/translation.h"

namespace tsl::session {

namespace {

using namespace hart::universal;

constexpr std::uint8_t kTessaline = 0x5F;
constexpr std::uint8_t kQtxType = 4;
// Builds any command that is sent to the long address. The device parameter is unused but gives
// the function the signature of a step's maker, so it can stand in the table directly.
template <typename Command>
std::unique_ptr<hart::HARTCommand> ByLongAddress(const UniversalDevice&) {
    auto command = std::make_unique<Command>();
    command->addressMode = 1;  // the identification before found the long address
    return command;
}

// Command 76, HART 7's lock state: byte 0 bit 0 set while the device is locked.
class ReadLockDeviceState final : public hart::HARTConcreteCommand {
  public:
    // The request has no data and decoding does nothing: the step that uses this command reads the
    // raw reply byte itself.
    ReadLockDeviceState() { commandNumber = device::cmd::ReadLockDeviceState; }
    void EncodeRequest() override { requestData.clear(); }
    void DecodeReply() override {}
};

// Each entry holds the maker, the function that stores the reply, and whether the read must
// succeed. The identification has to stay first: the later commands use the long address it finds,
// and two makers look at the universal revision it stores. It is also the only needed step. The
// loop current comes from command 3 and again from command 2, so the later answer stands when both
// succeed.
const std::array<UniversalStep, 10> kSteps{{
    {[](const UniversalDevice& d) -> std::unique_ptr<hart::HARTCommand> {
         auto command = std::make_unique<Universal00_ReadUniqueIdentifier>();
         command->pollingAddress = d.pollAddress;
         command->searchAddress = d.pollAddress;
         return command;
     },
     [](const hart::HARTCommand& f, UniversalDevice& d) {
         Universal00_ReadUniqueIdentifier reply(f);
         reply.DecodeReply();
         d.identity = reply;
     },
     true},
    {ByLongAddress<Universal13_ReadTagDescriptorAndDate>,
     [](const hart::HARTCommand& f, UniversalDevice& d) {
         Universal13_ReadTagDescriptorAndDate reply(f);
         reply.DecodeReply();
         d.tag = TrimmedText(reply.TagText());
         d.descriptor = TrimmedText(reply.DescriptorText());
         d.date = reply.date;
     },
     false},
    {ByLongAddress<Universal12_ReadMessage>,
     [](const hart::HARTCommand& f, UniversalDevice& d) {
         Universal12_ReadMessage reply(f);
         reply.DecodeReply();
         d.message = TrimmedText(reply.MessageText());
     },
     false},
    {ByLongAddress<Universal03_ReadDynamicVariablesAndLoopCurrent>,
     [](const hart::HARTCommand& f, UniversalDevice& d) {
         Universal03_ReadDynamicVariablesAndLoopCurrent reply(f);
         reply.DecodeReply();
         d.loopCurrent = reply.loopCurrent;
         if (!reply.variables.empty()) {
             d.pv = Reading{reply.variables[0].value, reply.variables[0].unitsCode};
         }
     },
     false},
    {ByLongAddress<Universal02_ReadLoopCurrentAndPercentOfRange>,
     [](const hart::HARTCommand& f, UniversalDevice& d) {
         Universal02_ReadLoopCurrentAndPercentOfRange reply(f);
         reply.DecodeReply();
         d.loopCurrent = reply.loopCurrent;
         d.percentRange = reply.percentOfRange;
     },
     false},
    {ByLongAddress<Universal15_ReadDeviceInformation>,
     [](const hart::HARTCommand& f, UniversalDevice& d) {
         Universal15_ReadDeviceInformation reply(f);
         reply.DecodeReply();
         d.rangeUnits = reply.rangeUnitsCode;
         d.upperRangeValue = reply.upperRangeValue;
         d.lowerRangeValue = reply.lowerRangeValue;
         d.damping = reply.dampingValue;
         d.transferFunction = reply.transferFunctionCode;
         d.writeProtect = reply.writeProtectCode;
     },
     false},
    {ByLongAddress<Universal16_ReadFinalAssemblyNumber>,
     [](const hart::HARTCommand& f, UniversalDevice& d) {
         Universal16_ReadFinalAssemblyNumber reply(f);
         reply.DecodeReply();
         d.finalAssemblyNumber = reply.finalAssemblyNumber;
     },
     false},
    {[](const UniversalDevice& d) -> std::unique_ptr<hart::HARTCommand> {
         // A null command tells UniversalRead::Next to pass over this step.
         if (d.identity.universalRevision < 6) {
             return nullptr;
         }
         return ByLongAddress<Universal20_ReadLongTag>(d);
     },
     [](const hart::HARTCommand& f, UniversalDevice& d) {
         Universal20_ReadLongTag reply(f);
         reply.DecodeReply();
         // An empty text leaves the field unset, so no row appears for it.
         if (!reply.LongTagText().empty()) {
             d.longTag = TrimmedText(reply.LongTagText());
         }
     },
     false},
    {[](const UniversalDevice& d) -> std::unique_ptr<hart::HARTCommand> {
         if (d.identity.universalRevision < 7) {
             return nullptr;
         }
         return ByLongAddress<ReadLockDeviceState>(d);
     },
     [](const hart::HARTCommand& f, UniversalDevice& d) {
         // Without a status byte the lock state stays unknown rather than reading as unlocked.
         if (!f.replyData.empty()) {
             d.locked = (f.replyData[0] & 0x01) != 0;
         }
     },
     false},
    {ByLongAddress<Universal48_ReadAdditionalDeviceStatus>,
     [](const hart::HARTCommand& f, UniversalDevice& d) { d.additionalStatus = f.replyData; },
     false},
}};

// No further command can get through: the user stopped, or the line is gone or taken.
bool EndsTheSequence(hart::OutcomeKind kind) {
    // A silent device or a refused command is not in this list, so one missing answer does not
    // stop the remaining reads.
    return kind == hart::OutcomeKind::Stopped || kind == hart::OutcomeKind::PortGone ||
           kind == hart::OutcomeKind::PortUnavailable || kind == hart::OutcomeKind::LineBusy;
}

std::string Number(float value) {
    return Say("%g", static_cast<double>(value));
}

}  // namespace

// Turns zero bytes into blanks before trimming, so that trailing zeros go as well: "AB" followed
// by two zeros becomes "AB". Blanks at the start and in the middle stay.
std::string TrimmedText(std::string text) {
    for (auto& c : text) {
        if (c == '\0') {
            c = ' ';
        }
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

std::string HexText(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (const auto b : bytes) {
        text += Format("%02X", b);
    }
    return text;
}

// Settles one outcome for an exchange. Without a finished command it is LineBusy, which ends a
// whole sequence. An outcome that claims success is turned into NoResponse when the call returned
// false or a communication error was recorded, so callers can rely on ok() alone. Other outcomes
// pass unchanged.
hart::Outcome FinishedOutcome(bool result, const hart::HARTCommand* finished) {
    if (finished == nullptr) {
        return hart::Outcome::of(hart::OutcomeKind::LineBusy);
    }
    if (finished->outcome.ok() && (!result || finished->commError != 0)) {
        return hart::Outcome::of(hart::OutcomeKind::NoResponse, 0, finished->commandNumber);
    }
    return finished->outcome;
}

std::uint16_t DeviceTypeCode(const IdentityRecord& identity) {
    return identity.DeviceTypeCode();
}

// All three conditions must hold; from universal revision 7 on, the same two codes are not taken
// for a QTX, and DeviceTypeText shows the hexadecimal type code.
bool IsQtxIdentity(const IdentityRecord& identity) {
    return identity.universalRevision < 7 && identity.manufacturerCode == kTessaline &&
           identity.deviceType == kQtxType;
}

std::string DeviceTypeText(const IdentityRecord& identity) {
    if (IsQtxIdentity(identity)) {
        return "QTX";
    }
    return Format("0x%04X", DeviceTypeCode(identity));
}

// The span points at a constant table that lasts as long as the program, so it may be kept.
std::span<const UniversalStep> UniversalSteps() {
    return kSteps;
}

UniversalRead::UniversalRead(std::uint8_t pollAddress) {
    m_device.pollAddress = pollAddress;
}

// Sending does not advance the step; Take does that once the outcome is in. Calling Next again
// before Take would therefore build the same command again.
OperationStep UniversalRead::Next() {
    while (!m_failure && m_step < kSteps.size()) {
        if (auto command = kSteps[m_step].make(m_device)) {
            return OperationStep::Send(std::move(command));
        }
        // No Take follows a skipped step, so it must be passed here. A revision 5 device skips
        // entries 7 and 8 in one call and goes on to command 48 at entry 9.
        ++m_step;  // not in this device's revision
    }
    return OperationStep::Done();
}

void UniversalRead::Take(const hart::Outcome& outcome, const hart::HARTCommand& finished) {
    if (m_step >= kSteps.size()) {
        return;
    }
    // The step counts as done whatever its outcome, so a failed read is not repeated.
    const auto& step = kSteps[m_step++];
    // Only an outcome that ends the sequence, or a failed identification, becomes the operation's
    // failure. Another failed read just leaves its fields empty.
    if (EndsTheSequence(outcome.kind) || (step.needed && !outcome.ok())) {
        m_failure = outcome;
        return;
    }
    if (outcome.ok()) {
        step.apply(finished, m_device);
    }
}

// Both ends of the address range are included.
LoopScan::LoopScan(int first, int last) : m_first(first), m_last(last), m_address(first) {}

OperationStep LoopScan::Next() {
    if (m_failure || m_address > m_last) {
        return OperationStep::Done();
    }
    // Each device found costs two exchanges: the identification, then its tag. m_askTag says which
    // of the two is due, and Take switches it.
    if (m_askTag) {
        auto tag = std::make_unique<Universal13_ReadTagDescriptorAndDate>();
        // The tag goes by the long address learnt from the identification just before, so no other
        // exchange may come between them.
        tag->addressMode = 1;
        return OperationStep::Send(std::move(tag));
    }
    auto identify = std::make_unique<Universal00_ReadUniqueIdentifier>();
    identify->pollingAddress = static_cast<std::uint8_t>(m_address);
    identify->searchAddress = static_cast<std::uint8_t>(m_address);
    identify->silenceMeansAbsent = true;
    return OperationStep::Send(std::move(identify));
}

void LoopScan::Take(const hart::Outcome& outcome, const hart::HARTCommand& finished) {
    // Tested before either kind of reply is looked at. The devices found so far stay in the list,
    // the last one without a tag if the scan ended while asking for it.
    if (EndsTheSequence(outcome.kind)) {
        m_failure = outcome;
        return;
    }
    if (m_askTag) {
        if (outcome.ok()) {
            Universal13_ReadTagDescriptorAndDate reply(finished);
            reply.DecodeReply();
            // The last entry is the device being asked, since m_askTag is set only after an entry
            // was added. If the tag cannot be read, the device stays listed with an empty one.
            m_found.back().tag = TrimmedText(reply.TagText());
        }
        m_askTag = false;
        ++m_address;
        return;
    }
    // An address whose identification fails is passed over as having no device to list.
    if (!outcome.ok()) {
        ++m_address;
        return;
    }
    Universal00_ReadUniqueIdentifier reply(finished);
    reply.DecodeReply();
    m_found.push_back({m_address, reply, {}});
    // The address does not advance yet; that happens once the tag exchange is over.
    m_askTag = true;
}

// Counts finished addresses: for 0 to 15, standing at address 4 gives 400 / 16 = 25. A reversed
// range counts as complete, which also avoids dividing by zero.
int LoopScan::Percent() const {
    const int count = m_last - m_first + 1;
    return count <= 0 ? 100 : std::min(100, (m_address - m_first) * 100 / count);
}

std::string UniversalDeviceText(const UniversalDevice& device) {
    std::string text;
    for (const auto& [name, value] : UniversalDeviceRows(device)) {
        text += name + ": " + value + "\n";
    }
    return text;
}

// Picks the extended status from the best source available. Byte 6 of command 48's reply comes
// first; if that reply is missing or too short, revision 7 falls back on the value from the
// identification, while revision 6 yields nothing. Below revision 6 there is no such status, even
// if command 48 answered with enough bytes.
std::optional<std::uint8_t> ExtendedDeviceStatus(const UniversalDevice& d) {
    if (d.identity.universalRevision < 6) {
        return std::nullopt;
    }
    if (d.additionalStatus && d.additionalStatus->size() > 6) {
        return (*d.additionalStatus)[6];
    }
    if (d.identity.universalRevision >= 7) {
        return d.identity.extendedDeviceStatus;
    }
    return std::nullopt;
}

// The two names are untranslated keys, to be passed through Tr by the caller; other codes are
// shown by number.
std::string TransferFunctionName(std::uint8_t code) {
    switch (code) {
        case 0:
            return TrNoop("Session", "linear");
        case 1:
            return TrNoop("Session", "square root");
        default:
            return "code " + std::to_string(code);
    }
}

// Lays out what is known in a fixed order. The identity rows are always present; the others need
// their field to have been read. Names and fixed words are translated here, while the device's own
// texts are shown as stored.
std::vector<std::pair<std::string, std::string>> UniversalDeviceRows(const UniversalDevice& d) {
    const auto& id = d.identity;
    std::vector<std::pair<std::string, std::string>> rows;
    const auto line = [&](const char* name, const std::string& value) {
        rows.emplace_back(name, value);
    };
    line(Tr("Session", "Poll address"), std::to_string(d.pollAddress));
    line(Tr("Session", "Manufacturer"), hart::ManufacturerName(id.manufacturerCode));
    line(Tr("Session", "Device type"), DeviceTypeText(id));
    line(Tr("Session", "Device ID"), std::to_string(id.deviceId));
    line(Tr("Session", "Revisions"),
         Say(Tr("Session", "universal %d, device %d, software %d, hardware %d"),
             id.universalRevision, id.deviceRevision, id.softwareRevision, id.hardwareRevision));
    if (d.tag) {
        line(Tr("Session", "Tag"), *d.tag);
    }
    if (d.longTag) {
        line(Tr("Session", "Long tag"), *d.longTag);
    }
    if (d.descriptor) {
        line(Tr("Session", "Descriptor"), *d.descriptor);
    }
    if (d.message) {
        line(Tr("Session", "Message"), *d.message);
    }
    if (d.date) {
        // The date is packed with the year since 1900 in the low byte, then the month, then the
        // day: 0x0F067C gives 124 + 1900, 6 and 15, shown as 2024-06-15.
        line(Tr("Session", "Date"), Format("%04u-%02u-%02u", (*d.date & 0xFF) + 1900,
                                           (*d.date >> 8) & 0xFF, (*d.date >> 16) & 0xFF));
    }
    if (d.pv) {
        line(Tr("Session", "PV"),
             Number(d.pv->value) + " " + TrimmedText(hart::UnitsLabel(d.pv->units)));
    }
    if (d.loopCurrent) {
        line(Tr("Session", "Loop current"), Number(*d.loopCurrent) + " mA");
    }
    if (d.percentRange) {
        line(Tr("Session", "Percent of range"), Number(*d.percentRange) + " %");
    }
    // The range needs both limits and their unit, which one reply to command 15 sets together.
    if (d.upperRangeValue && d.lowerRangeValue && d.rangeUnits) {
        const auto units = TrimmedText(hart::UnitsLabel(*d.rangeUnits));
        line(Tr("Session", "Range"),
             Say(Tr("Session", "%s to %s %s"), Number(*d.lowerRangeValue).c_str(),
                 Number(*d.upperRangeValue).c_str(), units.c_str()));
    }
    if (d.damping) {
        line(Tr("Session", "Damping"), Number(*d.damping) + " s");
    }
    if (d.transferFunction) {
        // The temporary name lives until the whole statement ends, so the pointer passed to Tr
        // stays valid while line copies the text.
        line(Tr("Session", "Transfer function"),
             Tr("Session", TransferFunctionName(*d.transferFunction).c_str()));
    }
    if (d.writeProtect) {
        // Only code 1 reads as protected; every other code shows as "no".
        line(Tr("Session", "Write protected"),
             *d.writeProtect == 1 ? Tr("Session", "yes") : Tr("Session", "no"));
    }
    if (d.locked) {
        line(Tr("Session", "Locked"), *d.locked ? Tr("Session", "yes") : Tr("Session", "no"));
    }
    if (d.finalAssemblyNumber) {
        line(Tr("Session", "Final assembly number"), std::to_string(*d.finalAssemblyNumber));
    }
    if (d.additionalStatus) {
        const auto bytes = HexText(*d.additionalStatus);
        // An answered command 48 without bytes shows "none", whereas an unanswered one has no row
        // at all.
        line(Tr("Session", "Additional status"), bytes.empty() ? Tr("Session", "none") : bytes);
    }
    // The sentences depend on the extended status being known. A revision 5 device therefore shows
    // its command 48 bytes only as hexadecimal text above, since their meaning here applies from
    // revision 6 on.
    if (const auto extended = ExtendedDeviceStatus(d)) {
        line(Tr("Session", "Status (NE 107)"), Tr("Session", Ne107Name(Ne107Class(*extended))));
        for (const auto& sentence : ExtendedStatusSentences(*extended)) {
            line(Tr("Session", "Device status"), sentence);
        }
        if (d.additionalStatus) {
            for (const auto& sentence : StandardizedStatusSentences(*d.additionalStatus)) {
                line(Tr("Session", "Standardized status"), sentence);
            }
        }
    }
    return rows;
}

}  // namespace tsl::session
