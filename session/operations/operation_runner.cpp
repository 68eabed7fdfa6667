#include "session/operations/operation_runner.h"

#include <algorithm>
#include <utility>

#include "session/universal_device.h"

namespace tsl::session {

bool LineState::idle() const {
    return !running() && std::all_of(held.begin(), held.end(), [](int n) { return n == 0; });
}

OperationRunner::OperationRunner(Send send, Abandon abandon)
    : m_send(std::move(send)), m_abandon(std::move(abandon)) {}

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
    m_state.operation = m_operation->Name();
    m_state.operationMayStop = m_operation->MayStop();
    changed();
    sendNext();
    return true;
}

void OperationRunner::sendNext() {
    if (!m_operation) {
        return;
    }
    auto request = m_operation->Next();
    if (!request) {
        finish();
        return;
    }
    send(std::move(request));
}

void OperationRunner::send(std::unique_ptr<hart::HARTCommand> request) {
    request->senderTag = ++m_tag;
    auto timing = m_timing;
    if (m_operation->Retries() == RetryPolicy::None) {
        timing.retries = 0;
    }
    m_inFlight = std::move(request);
    m_sending = true;
    m_send(*m_inFlight, timing);
    m_sending = false;
    if (auto refused = std::exchange(m_deliveredDuringSend, std::nullopt)) {
        Deliver(refused->first, &refused->second);
    }
}

void OperationRunner::Deliver(bool result, const hart::HARTCommand* finished) {
    // A completion of a request that was abandoned, or of another runner's.
    if (!m_inFlight || (finished != nullptr && finished->senderTag != m_inFlight->senderTag)) {
        return;
    }
    if (m_sending) {
        m_deliveredDuringSend.emplace(result, finished != nullptr ? *finished : *m_inFlight);
        if (finished == nullptr) {
            m_deliveredDuringSend->second.outcome =
                hart::Outcome::of(hart::OutcomeKind::NoResponse, 0, m_inFlight->commandNumber);
        }
        return;
    }
    const auto request = std::move(m_inFlight);
    const hart::HARTCommand& reply = finished != nullptr ? *finished : *request;
    const auto outcome =
        finished != nullptr ? FinishedOutcome(result, finished) : FinishedOutcome(false, nullptr);
    if (m_commandSeen) {
        m_commandSeen(result, reply);
    }
    if (m_stopping) {
        finish();
        return;
    }
    m_operation->Take(outcome, reply);
    if (m_stepped) {
        m_stepped(*m_operation);
    }
    // The observer may have stopped it.
    if (!m_stopping) {
        sendNext();
    }
}

void OperationRunner::Stop() {
    if (!m_operation || m_stopping) {
        return;
    }
    if (m_inFlight) {
        const auto request = std::move(m_inFlight);
        m_abandon();
        m_operation->Take(hart::Outcome::of(hart::OutcomeKind::Stopped, 0, request->commandNumber),
                          *request);
    }
    if (auto undo = m_operation->StopRequest()) {
        m_stopping = true;
        send(std::move(undo));
        return;
    }
    finish();
}

void OperationRunner::Detach() {
    m_finished = nullptr;
    m_stepped = nullptr;
    m_observer = nullptr;
    if (m_inFlight) {
        m_inFlight.reset();
        m_abandon();
    }
    m_operation.reset();
    m_state = {};
}

void OperationRunner::finish() {
    auto operation = std::move(m_operation);
    auto finished = std::move(m_finished);
    m_inFlight.reset();
    m_stopping = false;
    m_state.operation.clear();
    m_state.operationMayStop = false;
    if (finished && operation) {
        finished(*operation);
    }
    changed();
}

void OperationRunner::Hold(LineWork work) {
    ++m_state.held[static_cast<std::size_t>(work)];
    changed();
}

void OperationRunner::Release(LineWork work) {
    auto& count = m_state.held[static_cast<std::size_t>(work)];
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
