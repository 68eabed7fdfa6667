/*
 * Builds the session exchanges on two primitives: Send, which numbers a message, and Receive,
 * which waits up to a deadline. Initiate matches the server's answer by id and sequence number and
 * stores the granted timer under m_sendMutex, where inactivityTimer reads it. Reinitiate runs
 * Initiate again, over a new connection for TCP, and then resends m_request. Probe shares
 * m_outstanding with it and may find the awaited answer itself, which it then queues for reading.
 */
#include "hartip/session_port.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

// Keeping the HART-IP session: initiate, initiate again after the server let
// it lapse, a probe of an idle session, and the keep-alives between commands.
namespace tsl::hartip {

namespace {

using std::chrono::milliseconds;

// The timer goes out high byte first after the master type: 60000 ms is 0x0000EA60, so the body
// ends in 0, 0, 0xEA, 0x60.
std::vector<std::uint8_t> InitiateBody(milliseconds timer) {
    const auto ms = static_cast<std::uint32_t>(timer.count());
    return {kPrimaryMaster, static_cast<std::uint8_t>(ms >> 24),
            static_cast<std::uint8_t>(ms >> 16), static_cast<std::uint8_t>(ms >> 8),
            static_cast<std::uint8_t>(ms)};
}

}  // namespace

serial::Error SessionPort::Initiate() {
    serial::Error error;
    const auto sequence =
        Send(MessageId::SessionInitiate, InitiateBody(m_options.inactivityTimer), error);
    if (!sequence) {
        return error;
    }
    // Fixed once before the loop, so messages that are skipped do not lengthen the wait.
    const auto deadline = Clock::now() + m_options.answerTimeout;
    for (;;) {
        Message answer;
        const auto got = Receive(deadline, answer, error);
        if (got == Received::Failed) {
            return error;
        }
        if (got == Received::Timeout) {
            return Failure(ETIMEDOUT, "no answer to the session initiate");
        }
        const auto& h = answer.header;
        if (h.id != MessageId::SessionInitiate || h.sequence != *sequence) {
            continue;
        }
        // The first body byte, if there is one, is the more specific reason; without a body only
        // the header's status can explain the refusal.
        if (h.type == MessageType::Error || h.type == MessageType::Nak) {
            return Failure(0, answer.body.empty() ? StatusText(h.id, h.status)
                                                  : ErrorCodeText(answer.body[0]));
        }
        if (h.type != MessageType::Response) {
            continue;
        }
        if (h.version != kVersion) {
            return Failure(0, StatusText(h.id, status::kVersionNotSupported));
        }
        if (!IsAccepted(h.status)) {
            return Failure(0, StatusText(h.id, h.status));
        }
        std::lock_guard lock(m_sendMutex);
        m_granted = m_options.inactivityTimer;
        // The server's timer replaces the one asked for; a body under five bytes leaves the
        // requested value. Each byte is widened before its shift: 0, 0, 0xEA, 0x60 gives 59904 +
        // 96 = 60000 ms.
        if (answer.body.size() >= 5) {
            m_granted = milliseconds{(std::uint32_t{answer.body[1]} << 24) |
                                     (std::uint32_t{answer.body[2]} << 16) |
                                     (std::uint32_t{answer.body[3]} << 8) | answer.body[4]};
        }
        return {};
    }
}

std::chrono::milliseconds SessionPort::inactivityTimer() const {
    std::lock_guard lock(m_sendMutex);
    return m_granted;
}

bool SessionPort::Reinitiate(serial::Error& error) {
    // One new session per request: a second call returns false and leaves error as the caller
    // passed it.
    if (m_resent) {
        return false;
    }
    m_resent = true;
    if (m_endpoint.tcp) {
        {
            // Closing and clearing m_fd are one step to other holders of the mutex. The scope ends
            // before Initiate, which locks the same non-recursive mutex.
            std::lock_guard lock(m_sendMutex);
            ::close(m_fd);
            m_fd = -1;
        }
        if ((error = Connect())) {
            return false;
        }
    }
    if ((error = Initiate())) {
        return false;
    }
    const auto sequence = Send(MessageId::TokenPassing, m_request, error);
    if (!sequence) {
        return false;
    }
    // The resent request has a new number, so a late reply to the first sending no longer matches.
    m_outstanding = sequence;
    return true;
}

bool SessionPort::Probe() {
    serial::Error error;
    if (!Send(MessageId::KeepAlive, {}, error)) {
        return false;
    }
    const auto deadline = Clock::now() + m_options.answerTimeout;
    Message message;
    for (;;) {
        const auto got = Receive(deadline, message, error);
        if (got != Received::Message) {
            return false;
        }
        if (message.header.id == MessageId::KeepAlive) {
            return true;
        }
        // The awaited answer proves the server alive as well as a keep-alive reply does. Only a
        // Response leaves bytes to read, but any type ends the wait for this request.
        if (message.header.id == MessageId::TokenPassing && m_outstanding &&
            message.header.sequence == *m_outstanding) {
            // The answer came late: keep it for the read that follows.
            if (message.header.type == MessageType::Response) {
                KeepAnswer(message.body);
            }
            m_outstanding.reset();
            return true;
        }
    }
}

}  // namespace tsl::hartip
