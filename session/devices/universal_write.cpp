#include "session/devices/universal_write.h"

#include <algorithm>

namespace tsl::session {

namespace {

constexpr std::uint8_t kNotImplemented = 64;

}  // namespace

std::string WriteOutcomeText(const hart::Outcome& outcome) {
    if (outcome.kind == hart::OutcomeKind::ResponseCode && outcome.detail == kNotImplemented) {
        return "command " + std::to_string(outcome.command) + " is not supported by this device";
    }
    return outcome.ok() ? std::string("taken") : hart::Describe(outcome);
}

UniversalWrite::UniversalWrite(std::uint8_t pollAddress, UniversalSettings settings)
    : m_settings(std::move(settings)), m_read(std::make_unique<UniversalRead>(pollAddress)) {}

bool UniversalWrite::complete() const {
    if (!m_refusal.empty() || !m_after || !m_heldOtherwise.empty() || m_unsent ||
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
                    return OperationStep::Send(std::move(m_writes[m_next]));
                }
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
    if (const auto failure = m_read->Failure()) {
        m_failure = failure;
        m_refusal =
            "The device could not be read, so nothing was sent: " + hart::Describe(*failure);
        m_stage = Stage::Done;
        return;
    }
    m_before = m_read->Device();
    m_refusal = RefusalFor(m_settings, m_before);
    if (!m_refusal.empty()) {
        m_stage = Stage::Done;
        return;
    }
    m_writes = UniversalWrites(m_settings, m_before);
    m_stage = Stage::Write;
}

void UniversalWrite::readAfterEnded() {
    m_stage = Stage::Done;
    if (const auto failure = m_read->Failure()) {
        m_failure = failure;
        return;
    }
    m_after = m_read->Device();
    m_heldOtherwise = CompareReadBack(m_settings, *m_after);
    if (m_before.identity.universalRevision >= 7 && m_after->identity.universalRevision >= 7) {
        const auto taken = static_cast<std::uint16_t>(
            std::count_if(m_outcomes.begin(), m_outcomes.end(),
                          [](const UniversalWriteOutcome& o) { return o.outcome.ok(); }));
        const auto counted = static_cast<std::uint16_t>(m_after->identity.configChangeCounter -
                                                        m_before.identity.configChangeCounter);
        if (counted > taken) {
            m_changedElsewhere =
                "the configuration changed while this session ran: another master wrote to it "
                "(change counter " +
                std::to_string(m_before.identity.configChangeCounter) + " as found, " +
                std::to_string(m_after->identity.configChangeCounter) + " as left, " +
                std::to_string(taken) + (taken == 1 ? " write" : " writes") + " of ours)";
        }
    }
}

void UniversalWrite::Take(const hart::Outcome& outcome, const hart::HARTCommand& finished) {
    if (m_stage != Stage::Write) {
        m_read->Take(outcome, finished);
        return;
    }
    m_outcomes.push_back({finished.commandNumber, outcome, WriteOutcomeText(outcome)});
    ++m_next;
    if (!outcome.ok()) {
        if (outcome.kind == hart::OutcomeKind::Stopped ||
            outcome.kind == hart::OutcomeKind::PortGone) {
            m_failure = outcome;
            m_stage = Stage::Done;
            return;
        }
        // What the device took so far is read back; the rest is not sent.
        m_writes.resize(m_next);
        m_unsent = true;
    }
}

}  // namespace tsl::session
