/*
 * Drives one operation at a time through its steps: next asks for a step and starts it, its end
 * comes back through Deliver, ActivityEnded or a callback, the operation takes the result, and
 * afterStep asks for the next. m_waiting says which kind of end is awaited; m_generation and the
 * request's tag tell a late end of an old step from the current one's. Stop cuts the step short
 * and may send one last request, whose reply leads to finish.
 */
#include "session/operations/operation_runner.h"

#include <algorithm>
#include <utility>

#include "session/devices/universal_device.h"

namespace tsl::session {

bool LineState::idle() const {
    return !running() && std::all_of(held.begin(), held.end(), [](int n) { return n == 0; });
}

OperationRunner::OperationRunner(Send send, Abandon abandon, Schedule schedule)
    : m_send(std::move(send)), m_abandon(std::move(abandon)), m_schedule(std::move(schedule)) {}

void OperationRunner::SetStateObserver(std::function<void(const LineState&)> observer) {
    m_observer = std::move(observer);
}

bool OperationRunner::Run(std::shared_ptr<Operation> operation, Finished finished) {
    if (!operation || !Idle()) {
        return false;
    }
    m_operation = std::move(operation);
    m_finished = std::move(finished);
    m_stopping = false;
    m_waiting = Waiting::Nothing;
    m_state.operation = m_operation->Name();
    m_state.operationMayStop = m_operation->MayStop();
    // Told before the first step, since next can run the operation to its end and the observer
    // would otherwise hear of the end alone.
    changed();
    next();
    return true;
}

void OperationRunner::next() {
    // An operation stopped while it was taking a result may already have gone through finish.
    if (!m_operation) {
        return;
    }
    const auto keep = m_operation;
    auto step = keep->Next();
    // A new number per step makes timers and callbacks of earlier steps fail their comparison and
    // return.
    const auto generation = ++m_generation;
    switch (step.kind) {
        case OperationStep::Kind::Done:
            finish();
            return;
        case OperationStep::Kind::Request:
            send(std::move(step.request), step.deadline);
            return;
        case OperationStep::Kind::Wait:
        case OperationStep::Kind::Activity:
        case OperationStep::Kind::Await:
            if (!m_schedule) {
                // A front end without a timer cannot run these steps.
                finish();
                return;
            }
            break;
    }
    if (step.kind == OperationStep::Kind::Wait) {
        m_waiting = Waiting::Timer;
        later(step.wait, [this, generation] {
            if (generation != m_generation || m_waiting != Waiting::Timer) {
                return;
            }
            m_waiting = Waiting::Nothing;
            // A copy keeps the operation alive should Waited stop it and finish drop the runner's
            // share.
            const auto waited = m_operation;
            waited->Waited(false);
            afterStep();
        });
        return;
    }
    if (step.kind == OperationStep::Kind::Await) {
        m_waiting = Waiting::Awaited;
        m_awaited = std::move(step.awaited);
        // Called on the owner's thread by the front end; a stale one is ignored.
        m_awaited.start([this, generation, alive = std::weak_ptr<int>(m_alive)] {
            if (!alive.lock() || generation != m_generation || m_waiting != Waiting::Awaited) {
                return;
            }
            m_waiting = Waiting::Nothing;
            const auto awaited = m_operation;
            awaited->Waited(false);
            afterStep();
        });
        return;
    }
    // Started once the handling of the reply before is done: an activity
    // asks questions and sends through the controller.
    m_waiting = Waiting::Activity;
    m_activityStarted = false;
    m_activity = std::move(step.activity);
    later(std::chrono::milliseconds{0}, [this, generation] { startActivity(generation); });
}

void OperationRunner::startActivity(std::uint32_t generation) {
    if (generation != m_generation || m_waiting != Waiting::Activity) {
        return;
    }
    m_activityStarted = true;  // its end may come inside start
    const bool started = m_activity.start && m_activity.start();
    // It may have ended inside start (a port that refused at once).
    if (generation != m_generation || m_waiting != Waiting::Activity) {
        return;
    }
    if (!started) {
        m_waiting = Waiting::Nothing;
        m_operation->TakeActivity(nullptr);
        afterStep();
    }
}

void OperationRunner::ActivityEnded(const ActivityEnd& end) {
    if (!m_operation || m_waiting != Waiting::Activity || end.activity == kIdle) {
        return;
    }
    m_waiting = Waiting::Nothing;
    ++m_generation;
    m_operation->TakeActivity(&end);
    // While stopping, this call comes from inside m_activity.stop, and Stop itself carries on with
    // the ending.
    if (!m_stopping) {
        afterStep();
    }
}

void OperationRunner::afterStep() {
    if (m_stepped && m_operation) {
        m_stepped(*m_operation);
    }
    // The observer may have stopped it.
    if (!m_stopping) {
        next();
    }
}

void OperationRunner::later(std::chrono::milliseconds delay, std::function<void()> task) {
    m_schedule(delay, [alive = std::weak_ptr<int>(m_alive), task = std::move(task)] {
        if (alive.lock()) {
            task();
        }
    });
}

void OperationRunner::send(std::unique_ptr<hart::HARTCommand> request,
                           std::optional<std::chrono::milliseconds> deadline) {
    const auto tag = ++m_tag;
    request->senderTag = tag;
    auto timing = m_timing;
    if (m_operation->Retries() == RetryPolicy::None) {
        timing.retries = 0;
    }
    m_inFlight = std::move(request);
    m_waiting = Waiting::Reply;
    m_sending = true;
    m_send(*m_inFlight, timing);
    m_sending = false;
    // Emptied before Deliver, because Deliver may run the next step and come back into send. A
    // refused request is over, so its deadline is not scheduled.
    if (auto refused = std::exchange(m_deliveredDuringSend, std::nullopt)) {
        Deliver(refused->first, &refused->second);
        return;
    }
    if (deadline && m_schedule) {
        later(*deadline, [this, tag] { overdue(tag); });
    }
}

void OperationRunner::overdue(std::uint32_t tag) {
    if (!m_operation || m_stopping || m_waiting != Waiting::Reply || !m_inFlight ||
        m_inFlight->senderTag != tag) {
        return;  // answered in time, or another step's
    }
    // Taken out before the abandon, so that a completion arriving during it finds no request in
    // flight and Deliver drops it.
    const auto request = std::move(m_inFlight);
    m_waiting = Waiting::Nothing;
    // Returns once the wire is free; nothing of the request comes back after it.
    m_abandon();
    if (m_commandSeen) {
        request->outcome =
            hart::Outcome::of(hart::OutcomeKind::NoResponse, 0, request->commandNumber);
        m_commandSeen(false, *request);
    }
    const auto keep = m_operation;
    keep->Overdue(*request);
    afterStep();
}

// With tag 7 in flight, a finished copy tagged 6 is dropped. A null `finished` has no tag to
// compare and counts for the request in flight.
void OperationRunner::Deliver(bool result, const hart::HARTCommand* finished) {
    // A completion of a request that was abandoned, or of another runner's.
    if (!m_inFlight || (finished != nullptr && finished->senderTag != m_inFlight->senderTag)) {
        return;
    }
    // Inside Send the result is only copied and kept: acting on it here could start the next send
    // before this one has returned.
    if (m_sending) {
        m_deliveredDuringSend.emplace(result, finished != nullptr ? *finished : *m_inFlight);
        if (finished == nullptr) {
            m_deliveredDuringSend->second.outcome =
                hart::Outcome::of(hart::OutcomeKind::NoResponse, 0, m_inFlight->commandNumber);
        }
        return;
    }
    const auto request = std::move(m_inFlight);
    m_waiting = Waiting::Nothing;
    const hart::HARTCommand& reply = finished != nullptr ? *finished : *request;
    const auto outcome = FinishedOutcome(result, finished);
    if (m_commandSeen) {
        m_commandSeen(result, reply);
    }
    // This is the reply to the stop request: whatever it says, the operation is not told of it and
    // ends.
    if (m_stopping) {
        finish();
        return;
    }
    // What the operation does with the reply may stop it (a sink's refusal).
    const auto keep = m_operation;
    keep->Take(outcome, reply);
    afterStep();
}

void OperationRunner::Stop() {
    if (!m_operation || m_stopping) {
        return;
    }
    m_stopping = true;  // no further step; a reply from now on is the stop request's
    const auto waiting = std::exchange(m_waiting, Waiting::Nothing);
    // Makes a pending timer, activity start or awaited `done` stale, so a `done` called from
    // inside cancel does nothing.
    ++m_generation;
    if (waiting == Waiting::Reply && m_inFlight) {
        const auto request = std::move(m_inFlight);
        m_abandon();
        m_operation->Take(hart::Outcome::of(hart::OutcomeKind::Stopped, 0, request->commandNumber),
                          *request);
    } else if (waiting == Waiting::Timer) {
        m_operation->Waited(true);
    } else if (waiting == Waiting::Awaited) {
        if (m_awaited.cancel) {
            m_awaited.cancel();
        }
        m_operation->Waited(true);
    } else if (waiting == Waiting::Activity) {
        // A started activity ends as stopped and tells it through ActivityEnded.
        m_waiting = Waiting::Activity;
        if (m_activityStarted && m_activity.stop) {
            m_activity.stop();
        }
        // Still Activity here means that no end came from inside stop. The operation then gets a
        // Stopped end made here, so it hears of one either way.
        if (m_waiting == Waiting::Activity) {
            m_waiting = Waiting::Nothing;
            const ActivityEnd stopped{kIdle, hart::Outcome::of(hart::OutcomeKind::Stopped),
                                      "Stopped."};
            m_operation->TakeActivity(&stopped);
        }
    }
    if (!m_operation) {
        return;
    }
    // m_stopping stays set while this request is out, so a second Stop returns at once and Deliver
    // finishes on the reply.
    if (auto undo = m_operation->StopRequest()) {
        send(std::move(undo));
        return;
    }
    finish();
}

// The callbacks go first, so nothing below can reach the front end through them. The operation is
// dropped without a Take, a Waited or a call of `finished`.
void OperationRunner::Detach() {
    m_finished = nullptr;
    m_stepped = nullptr;
    m_observer = nullptr;
    ++m_generation;
    if (m_inFlight) {
        m_inFlight.reset();
        m_abandon();
    }
    if (m_waiting == Waiting::Awaited && m_awaited.cancel) {
        m_awaited.cancel();
    }
    m_awaited = {};
    m_operation.reset();
    m_waiting = Waiting::Nothing;
    m_state = {};
}

// The members are cleared before `finished` is called, so that it may start the next operation
// with Run. changed comes last and reports the state as it is by then, a new operation's included.
void OperationRunner::finish() {
    auto operation = std::move(m_operation);
    auto finished = std::move(m_finished);
    m_inFlight.reset();
    m_activity = {};
    m_awaited = {};
    m_waiting = Waiting::Nothing;
    m_stopping = false;
    m_state.operation.clear();
    m_state.operationMayStop = false;
    if (finished && operation) {
        finished(*operation);
    }
    changed();
}

// Holds are counted: two Holds of Listen need two Releases before the line can be idle.
void OperationRunner::Hold(LineWork work) {
    ++m_state.held[static_cast<std::size_t>(work)];
    changed();
}

void OperationRunner::Release(LineWork work) {
    auto& count = m_state.held[static_cast<std::size_t>(work)];
    // A Release without a Hold is ignored, since idle tests for exactly 0 and a count of -1 would
    // read as busy.
    if (count > 0) {
        --count;
        changed();
    }
}

void OperationRunner::changed() {
    if (m_observer) {
        m_observer(m_state);
    }
}

}  // namespace tsl::session
