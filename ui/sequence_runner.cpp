/*
 * Pulls commands from a CommandSequence one at a time. Each goes out with m_target, whose callback
 * lands in take(), and take() hands the answer to the sequence before it asks for the next
 * command. m_running guards the loop: an answer that arrives after stop() or detach() is dropped,
 * and finished() is emitted when the sequence runs dry or on stop().
 */
#include "ui/sequence_runner.h"

#include "hart/command_runner.h"

namespace tsl::ui {

SequenceRunner::SequenceRunner(UiPoster* poster, std::unique_ptr<session::CommandSequence> sequence,
                               hart::Timing timing, QObject* parent)
    : QObject(parent), m_sequence(std::move(sequence)), m_timing(timing) {
    m_target = std::make_shared<QtCompletionTarget>(
        poster, [this](bool result, hart::HARTCommand* command) { take(result, command); });
}

SequenceRunner::~SequenceRunner() {
    detach();
}

void SequenceRunner::detach() {
    if (m_running) {
        m_running = false;
        hart::StopActiveCommand();
    }
    m_target->Close();
}

void SequenceRunner::start() {
    m_running = true;
    sendNext();
}

void SequenceRunner::stop() {
    if (!m_running) {
        return;
    }
    m_running = false;
    hart::StopActiveCommand();
    emit finished();
}

void SequenceRunner::sendNext() {
    auto command = m_sequence->Next();
    if (!command) {
        m_running = false;
        emit finished();
        return;
    }
    hart::StartCommand(*command, m_target, m_timing);
}

void SequenceRunner::take(bool result, hart::HARTCommand* command) {
    if (!m_running) {
        return;
    }
    const auto outcome = session::FinishedOutcome(result, command);
    if (command != nullptr) {
        m_sequence->Take(outcome, *command);
    } else {
        hart::HARTCommand nothing;
        m_sequence->Take(outcome, nothing);
    }
    emit stepped();
    // A slot connected to stepped() may have called stop(), so the flag is read again before
    // another command goes out.
    if (m_running) {
        sendNext();
    }
}

}  // namespace tsl::ui
