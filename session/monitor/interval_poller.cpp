/*
 * Polls at fixed slots through callbacks: poll sends the first command and sets a deadline,
 * onReply sends the second and completes the sample, and deadline gives up on a poll still open.
 * Whichever ends the poll clears m_polling, which turns the others away. Timers are never
 * cancelled; the generation and the poll number make old ones run out without effect. Their
 * callbacks hold a bare this, so the poller has to outlive them.
 */
#include "session/monitor/interval_poller.h"

#include "device/command_table.h"
#include "device/qtx_hart_helper.h"
#include "hart/reference_tables.h"

namespace tsl::session {

using std::chrono::milliseconds;

IntervalPoller::IntervalPoller(device::QTXHartHelper& model, Timer timer, Sink sink,
                               AbandonCommand abandon, Clocks clocks)
    : m_model(model),
      m_timer(std::move(timer)),
      m_sink(std::move(sink)),
      m_abandon(std::move(abandon)),
      m_clocks(std::move(clocks)) {}

void IntervalPoller::start(milliseconds interval, std::optional<std::uint64_t> slots) {
    // Timers left from an earlier run carry the old number and do nothing when they fire.
    ++m_generation;
    m_schedule.emplace(m_clocks.steady(), interval);
    m_wallStart = m_clocks.wall();
    m_slotLimit = slots;
    m_slot = 0;
    m_samples = 0;
    m_polling = false;
    m_stopped = false;
    // A limit of 0 slots finishes at once, with no poll and no sample.
    m_finished = limitReached(0);
    if (!m_finished) {
        poll(0);
    }
}

void IntervalPoller::stop() {
    // The generation stays as it is, so pending timers still get through to poll and deadline,
    // where this flag stops them.
    m_stopped = true;
    m_polling = false;
    m_finished = true;
}

bool IntervalPoller::limitReached(std::uint64_t slot) const {
    return m_slotLimit && slot >= *m_slotLimit;
}

void IntervalPoller::poll(std::uint64_t slot) {
    if (m_stopped) {
        return;
    }
    m_slot = slot;
    m_polling = true;
    m_current = {};
    m_current.time = m_clocks.wall();
    m_current.elapsed =
        std::chrono::duration_cast<milliseconds>(m_clocks.steady() - m_schedule->start());
    // Not reset by start, so a reply from before a restart does not match the new run's polls.
    const std::uint64_t thisPoll = ++m_polls;
    // One deadline covers both commands of the poll; onReply sets no further one for the second.
    m_timer(m_schedule->due(slot + 1), [this, thisPoll, generation = m_generation] {
        if (generation == m_generation) {
            deadline(thisPoll);
        }
    });
    // A late reply to an abandoned poll is known by its tag.
    m_model.sendTag = static_cast<std::uint32_t>(thisPoll);
    m_model.SendCommand(device::cmd::ReadPrimaryVariable);
}

void IntervalPoller::deadline(std::uint64_t poll) {
    // After a poll that ended in time, the next one can be due at the same moment as the old
    // deadline. If it has already begun, the number keeps this call from ending it.
    if (!m_polling || m_stopped || poll != m_polls) {
        return;
    }
    // Whatever comes later belongs to a time this row does not stand for.
    m_polling = false;
    // By now m_polling is false, so an onReply made from within this call is ignored and the slot
    // gets just one sample.
    if (m_abandon) {
        m_abandon();
    }
    MonitorSample late;
    late.time = m_current.time;
    late.elapsed = m_current.elapsed;
    late.outcome = hart::OutcomeName(hart::OutcomeKind::NoResponse);
    // The wire took a moment to come free: the next slot is still this one's.
    endPoll(late, m_schedule->due(m_slot + 1));
}

void IntervalPoller::onReply(bool result, const hart::HARTCommand* command) {
    // A null command has no tag to compare; it goes on and ends the poll as a failure.
    if (!m_polling || m_stopped ||
        (command != nullptr && command->senderTag != static_cast<std::uint32_t>(m_polls))) {
        return;
    }
    const bool good = result && command != nullptr && command->commError == 0 &&
                      command->outcome.ok() && hart::IsSuccess(command->responseCode);
    if (!good) {
        MonitorSample failed;
        failed.time = m_current.time;
        failed.elapsed = m_current.elapsed;
        // A failed outcome keeps its own name. A null command, or a commError under an ok outcome,
        // becomes NoResponse, unless the response code below says otherwise.
        failed.outcome = hart::OutcomeName(command != nullptr && !command->outcome.ok()
                                               ? command->outcome.kind
                                               : hart::OutcomeKind::NoResponse);
        if (command != nullptr && command->outcome.ok() &&
            !hart::IsSuccess(command->responseCode)) {
            failed.outcome = hart::OutcomeName(hart::OutcomeKind::ResponseCode);
        }
        endPoll(failed);
        return;
    }
    m_model.ApplyReply(*command);
    m_current.deviceStatus = command->deviceStatus;
    // The command number tells which half of the poll was answered; the PV stays in m_current
    // until the second reply.
    if (command->commandNumber == device::cmd::ReadPrimaryVariable) {
        m_current.pv = m_model.pvValue;
        m_current.pvUnit = hart::UnitsLabel(m_model.pvUnits);
        m_model.SendCommand(device::cmd::ReadLoopCurrentAndPercent);
        return;
    }
    m_current.loopCurrent = m_model.loopCurrent;
    m_current.percentRange = m_model.percentOfRange;
    endPoll(m_current);
}

void IntervalPoller::endPoll(MonitorSample sample, std::optional<SteadyClock::time_point> now) {
    // Cleared before the sink runs, so a reply or deadline arriving meanwhile cannot end this poll
    // twice.
    m_polling = false;
    deliver(sample);
    scheduleAfter(m_slot, now.value_or(m_clocks.steady()));
}

void IntervalPoller::deliver(const MonitorSample& sample) {
    ++m_samples;
    if (m_sink) {
        m_sink(sample);
    }
}

void IntervalPoller::scheduleAfter(std::uint64_t slot, SteadyClock::time_point now) {
    // The sink may have called stop during deliver; without this check a new timer would be set.
    if (m_stopped) {
        return;
    }
    const std::uint64_t next = m_schedule->nextSlot(slot, now);
    // Missed slots are reported before the next timer is set: from slot 0 to next 3, slots 1 and 2
    // go out as skipped.
    for (std::uint64_t missed = slot + 1; missed < next && !limitReached(missed); ++missed) {
        MonitorSample skipped;
        const auto offset = m_schedule->due(missed) - m_schedule->start();
        skipped.time = m_wallStart + std::chrono::duration_cast<WallClock::duration>(offset);
        skipped.elapsed = std::chrono::duration_cast<milliseconds>(offset);
        skipped.outcome = kSkippedOutcome;
        deliver(skipped);
    }
    if (limitReached(next)) {
        m_finished = true;
        return;
    }
    m_timer(m_schedule->due(next), [this, next, generation = m_generation] {
        if (generation == m_generation) {
            poll(next);
        }
    });
}

}  // namespace tsl::session
