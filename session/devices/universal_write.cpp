/*
 * Carries out a set of settings as one operation in four stages: read the device, write, read it
 * again, done. Next() gives the caller the step to run and moves between stages, and Take()
 * records how a sent command ended, so the two are called in turn. The first read decides whether
 * the writes go out and what they hold; the second is compared with the settings. Two further
 * functions turn the operation into JSON entries, tracing command numbers back to field names
 * through one table.
 */
#include "session/devices/universal_write.h"

#include <algorithm>

#include "device/command_table.h"
#include "session/texts/outcome_text.h"
#include "session/texts/translation.h"

namespace tsl::session {

namespace {

constexpr std::uint8_t kNotImplemented = 64;

}  // namespace

// The kind is tested along with the detail, so a 64 carried by another kind of outcome goes to
// DescribeOutcome instead.
std::string WriteOutcomeText(const hart::Outcome& outcome) {
    if (outcome.kind == hart::OutcomeKind::ResponseCode && outcome.detail == kNotImplemented) {
        return Say(Tr("Session", "command %d is not supported by this device"), outcome.command);
    }
    return outcome.ok() ? std::string(Tr("Session", "taken")) : DescribeOutcome(outcome);
}

UniversalWrite::UniversalWrite(std::uint8_t pollAddress, UniversalSettings settings)
    : m_settings(std::move(settings)), m_read(std::make_unique<UniversalRead>(pollAddress)) {}

// The size test shows a stop between writes, where m_writes keeps its full length. After a refused
// write the list is cut to match the outcomes, and the failed outcome itself gives false.
bool UniversalWrite::complete() const {
    if (!m_refusal.empty() || !m_after || !m_heldOtherwise.empty() || m_unsent > 0 ||
        m_outcomes.size() != m_writes.size()) {
        return false;
    }
    for (const auto& o : m_outcomes) {
        if (!o.outcome.ok()) {
            return false;
        }
    }
    return true;
}

// A stage that ends hands over within the same call, so the inner read's Done is swallowed here
// and the caller sees Done once, at the very end.
OperationStep UniversalWrite::Next() {
    for (;;) {
        switch (m_stage) {
            case Stage::ReadBefore:
            case Stage::ReadAfter:
                if (auto step = m_read->Next(); step.kind != OperationStep::Kind::Done) {
                    return step;
                }
                if (m_stage == Stage::ReadBefore) {
                    readBeforeEnded();
                } else {
                    readAfterEnded();
                }
                continue;
            case Stage::Write:
                if (m_next < m_writes.size()) {
                    // The move leaves a null in the slot and m_next advances in Take(), so Take()
                    // must come before the next call. The slot itself stays, because complete()
                    // counts m_writes.
                    return OperationStep::Send(std::move(m_writes[m_next]));
                }
                // The first UniversalRead has run to its end, so a second is built. The setting is
                // taken by presence, not by value: 0 is a poll address too.
                m_read = std::make_unique<UniversalRead>(
                    m_settings.pollAddress.value_or(m_before.pollAddress));
                m_stage = Stage::ReadAfter;
                continue;
            case Stage::Done:
                return OperationStep::Done();
        }
    }
}

void UniversalWrite::readBeforeEnded() {
    // A failed first read is told twice: Failure() gives the outcome, refusal() the words that
    // nothing was sent.
    if (const auto failure = m_read->Failure()) {
        m_failure = failure;
        m_refusal = Tr("Session", "The device could not be read, so nothing was sent: ") +
                    DescribeOutcome(*failure);
        m_stage = Stage::Done;
        return;
    }
    m_before = m_read->Device();
    m_refusal = RefusalFor(m_settings, m_before);
    if (!m_refusal.empty()) {
        m_stage = Stage::Done;
        return;
    }
    // Built after the read, because a command of several fields is filled up from m_before: a new
    // upper range value alone still sends the units and the lower value.
    m_writes = UniversalWrites(m_settings, m_before);
    m_stage = Stage::Write;
}

namespace {

struct WriteCommand {
    std::uint16_t number;
    std::vector<std::string> keys;
};

// Keys are matched as text, so they must be spelled as in KeysOf() and CompareReadBack(). A
// setting missing here would be left out of the record's fields. Callers take begin() and end()
// from separate calls, which works because both refer to the one static vector.
const std::vector<WriteCommand>& WriteCommands() {
    static const std::vector<WriteCommand> commands{
        {device::cmd::WritePollingAddress, {"pollAddress", "loopCurrentMode"}},
        {device::cmd::WriteMessage, {"message"}},
        {device::cmd::WriteTagDescriptorDate, {"tag", "descriptor", "date"}},
        {device::cmd::WriteFinalAssemblyNumber, {"finalAssemblyNumber"}},
        {device::cmd::WriteLongTag, {"longTag"}},
        {device::cmd::WriteDamping, {"damping"}},
        {device::cmd::WriteRangeValues, {"rangeUnits", "upperRangeValue", "lowerRangeValue"}},
        {device::cmd::WritePvUnits, {"pvUnits"}},
        {device::cmd::WritePvTransferFunction, {"transferFunction"}},
    };
    return commands;
}

}  // namespace

// Pass the settings the operation was built with: they decide which fields of a taken command are
// listed. With a new tag alone, command 18 also carries descriptor and date, but its entry names
// the tag.
std::vector<nlohmann::ordered_json> UniversalWriteEntries(const UniversalWrite& write,
                                                          const UniversalSettings& settings) {
    using Json = nlohmann::ordered_json;
    const auto keys = KeysOf(settings);
    std::vector<Json> entries;
    for (const auto& w : write.writes()) {
        if (!w.outcome.ok()) {
            continue;  // refused: the device holds what it held
        }
        const auto command =
            std::find_if(WriteCommands().begin(), WriteCommands().end(),
                         [&w](const WriteCommand& c) { return c.number == w.command; });
        if (command == WriteCommands().end()) {
            continue;
        }
        auto fields = Json::array();
        for (const auto& key : command->keys) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                continue;  // sent as the device held it
            }
            // A braced list of pairs that start with a string becomes a JSON object. Without a
            // read-back, "new" is null.
            fields.push_back(
                {{"field", key},
                 {"old", UniversalFieldJson(write.before(), key)},
                 {"new", write.after() ? UniversalFieldJson(*write.after(), key) : Json()}});
        }
        entries.push_back(
            {{"activity", "set"},
             {"command",
              {{"number", command->number}, {"name", device::FindCommand(command->number)->name}}},
             {"fields", std::move(fields)}});
    }
    return entries;
}

nlohmann::ordered_json UniversalWriteOutcomeEntry(const UniversalWrite& write) {
    using Json = nlohmann::ordered_json;
    std::string text = "Read back: the device holds every field sent.";
    if (!write.after()) {
        text = "The device could not be read back.";
    } else if (!write.heldOtherwise().empty()) {
        text.clear();
        for (const auto& h : write.heldOtherwise()) {
            text += (text.empty() ? "" : "; ") + h.text();
        }
    }
    // The words of a failed write replace the read-back text. With two writes taken and the third
    // refused, the count is 2 and the last number is the second's; with none taken it is an empty
    // string.
    std::size_t taken = 0;
    std::string last;
    for (const auto& w : write.writes()) {
        if (w.outcome.ok()) {
            ++taken;
            last = std::to_string(w.command);
        } else {
            text = "command " + std::to_string(w.command) + ": " + w.text;
        }
    }
    Json entry{{"activity", "set"},
               {"outcome", write.complete() ? "completed" : "incomplete"},
               {"completed", write.complete()},
               {"stopped", write.Failure() && write.Failure()->kind == hart::OutcomeKind::Stopped},
               {"text", text},
               {"acknowledged", taken},
               {"lastAcknowledged", last}};
    if (write.before().identity.universalRevision >= 7 && write.after()) {
        entry["changeCounter"] = {{"found", write.before().identity.configChangeCounter},
                                  {"left", write.after()->identity.configChangeCounter}};
    }
    if (!write.changedElsewhere().empty()) {
        entry["changedElsewhere"] = write.changedElsewhere();
    }
    return entry;
}

// The stage is set first so that a failed read ends the operation too, with m_after left empty.
void UniversalWrite::readAfterEnded() {
    m_stage = Stage::Done;
    if (const auto failure = m_read->Failure()) {
        m_failure = failure;
        return;
    }
    m_after = m_read->Device();
    m_heldOtherwise = CompareReadBack(m_settings, *m_after);
    // A field whose write was refused or not sent is told by its write, not again here.
    std::erase_if(m_heldOtherwise, [this](const HeldOtherwise& h) {
        // True drops the difference. If command 34 was refused, no good outcome has that number
        // and "damping" leaves the list; if it was taken, the difference stays.
        for (const auto& c : WriteCommands()) {
            if (std::find(c.keys.begin(), c.keys.end(), h.key) == c.keys.end()) {
                continue;
            }
            return std::none_of(m_outcomes.begin(), m_outcomes.end(),
                                [&c](const UniversalWriteOutcome& o) {
                                    return o.command == c.number && o.outcome.ok();
                                });
        }
        return false;
    });
    if (m_before.identity.universalRevision >= 7 && m_after->identity.universalRevision >= 7) {
        const auto taken = static_cast<std::uint16_t>(
            std::count_if(m_outcomes.begin(), m_outcomes.end(),
                          [](const UniversalWriteOutcome& o) { return o.outcome.ok(); }));
        // The cast back to 16 bits keeps the count right when the counter wraps: 65535 before and
        // 1 after gives 2, which is more than one write of ours explains.
        const auto counted = static_cast<std::uint16_t>(m_after->identity.configChangeCounter -
                                                        m_before.identity.configChangeCounter);
        if (counted > taken) {
            m_changedElsewhere = Say(
                taken == 1 ? Tr("Session",
                                "the configuration changed while this session ran: another "
                                "master wrote to it (change counter %d as found, %d as left, "
                                "%d write of ours)")
                           : Tr("Session",
                                "the configuration changed while this session ran: another "
                                "master wrote to it (change counter %d as found, %d as left, "
                                "%d writes of ours)"),
                static_cast<int>(m_before.identity.configChangeCounter),
                static_cast<int>(m_after->identity.configChangeCounter), static_cast<int>(taken));
        }
    }
}

void UniversalWrite::Take(const hart::Outcome& outcome, const hart::HARTCommand& finished) {
    if (m_stage != Stage::Write) {
        m_read->Take(outcome, finished);
        return;
    }
    m_outcomes.push_back({finished.commandNumber, outcome, WriteOutcomeText(outcome)});
    // Counted before the outcome is judged, so m_next includes a failed write: with the second of
    // four refused it is 2, and two are unsent.
    ++m_next;
    if (!outcome.ok()) {
        // These two end the operation at once, without a read-back. Other failed outcomes leave
        // m_failure empty.
        if (outcome.kind == hart::OutcomeKind::Stopped ||
            outcome.kind == hart::OutcomeKind::PortGone) {
            m_failure = outcome;
            m_stage = Stage::Done;
            return;
        }
        // What the device took so far is read back; the rest is not sent.
        m_unsent = m_writes.size() - m_next;
        // With the list cut, Next() finds no more writes and goes on to the read-back. The unsent
        // count must be taken before this.
        m_writes.resize(m_next);
    }
}

}  // namespace tsl::session
