/*
 * Presents a HART-IP session over UDP or TCP as a serial port, so a master can write frames and
 * read answers as through a modem. Open connects, initiates the session and may start a keep-alive
 * thread. write strips the preambles and sends the frame as a token-passing request; read waits
 * for the answer with the same sequence number and hands it out from m_answer, as many bytes as
 * asked for. m_sendMutex guards the socket's sending side between caller and keep-alive thread. A
 * lasting failure is kept in m_broken and returned by every later read or write.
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

namespace tsl::hartip {

namespace {

using std::chrono::milliseconds;

constexpr std::uint8_t kPreamble = 0xFF;
// Applies to each address of the host in turn, so a name with two silent addresses can take ten
// seconds.
constexpr milliseconds kConnectTimeout{5000};
constexpr milliseconds kCloseTimeout{500};
constexpr milliseconds kShortestKeepAlive{50};

int Remaining(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
    // Clamped at zero because poll takes a negative time-out as waiting without end; a deadline
    // already passed makes it return at once.
    return static_cast<int>(std::max<long>(0, left.count()));
}

}  // namespace

SessionPort::SessionPort(Endpoint endpoint, SessionOptions options)
    : m_endpoint(std::move(endpoint)), m_options(std::move(options)) {}

SessionPort::~SessionPort() {
    close();
}

serial::OpenResult SessionPort::Open(const Endpoint& endpoint, SessionOptions options) {
    std::unique_ptr<SessionPort> port(new SessionPort(endpoint, std::move(options)));
    if (auto error = port->Connect()) {
        return {nullptr, error};
    }
    if (auto error = port->Initiate()) {
        // The socket is closed here and m_fd set to -1 so that the destructor's close() returns
        // early and does not send a session close for a session that was never opened.
        port->StopKeepAlive();
        ::close(port->m_fd);
        port->m_fd = -1;
        return {nullptr, error};
    }
    if (port->m_options.keepAlive) {
        // Started only once the session stands. The raw pointer stays valid when the unique_ptr is
        // moved, since the object itself does not move, and close() joins the thread before the
        // object goes.
        port->m_keepAliveThread = std::thread([p = port.get()] { p->KeepAlive(); });
    }
    return {std::move(port), {}};
}

serial::Error SessionPort::Failure(int osError, const std::string& detail) const {
    return serial::Error{serial::ErrorKind::Io, osError, EndpointText(m_endpoint), detail};
}

serial::Error SessionPort::Connect() {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = m_endpoint.tcp ? SOCK_STREAM : SOCK_DGRAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(m_endpoint.port);
    if (const int code = ::getaddrinfo(m_endpoint.host.c_str(), service.c_str(), &hints, &found)) {
        return Failure(0, std::string("cannot find the host: ") + ::gai_strerror(code));
    }
    int lastError = 0;
    // Addresses are tried in the resolver's order and the first that connects wins; only the last
    // failure is reported.
    for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
        const int fd =
            ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) {
            lastError = errno;
            continue;
        }
        // A connected UDP socket takes datagrams from the server only.
        int result = ::connect(fd, a->ai_addr, a->ai_addrlen);
        // The socket is non-blocking, so a TCP connect usually ends later. Becoming writable does
        // not yet mean success: SO_ERROR holds the outcome, and it is put into errno for the
        // common failure path below.
        if (result < 0 && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            result = ::poll(&p, 1, static_cast<int>(kConnectTimeout.count()));
            int soError = result == 0 ? ETIMEDOUT : 0;
            socklen_t length = sizeof soError;
            if (result > 0) {
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &length);
            }
            errno = soError;
            result = soError == 0 ? 0 : -1;
        }
        if (result == 0) {
            if (m_endpoint.tcp) {
                const int one = 1;
                ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            }
            ::freeaddrinfo(found);
            // Send checks and uses m_fd under this same lock. The stream is emptied because a
            // partial message from an earlier connection cannot be continued on this one.
            std::lock_guard lock(m_sendMutex);
            m_fd = fd;
            m_stream.clear();
            return {};
        }
        lastError = errno;
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return Failure(lastError, std::strerror(lastError));
}

void SessionPort::Observe(bool sent, const std::vector<std::uint8_t>& message) {
    if (m_options.observer) {
        // Messages are reported from the keep-alive thread as well as the caller's, and the lock
        // keeps the observer from running twice at once. From Send it also runs under m_sendMutex,
        // so an observer that writes to or closes this port would deadlock.
        std::lock_guard lock(m_observerMutex);
        m_options.observer(sent, message);
    }
}

std::optional<std::uint16_t> SessionPort::Send(MessageId id, const std::vector<std::uint8_t>& body,
                                               serial::Error& error) {
    std::lock_guard lock(m_sendMutex);
    if (m_fd < 0) {
        error = Failure(0, "the connection is closed");
        return std::nullopt;
    }
    Header header;
    header.type = MessageType::Request;
    header.id = id;
    // Counted under the lock, so a keep-alive and a request sent at the same time get different
    // numbers; read depends on that to tell their answers apart.
    header.sequence = ++m_sequence;
    const auto message = Encode(header, body);
    // Reported before sending, so the observer also sees a message whose sending then fails.
    Observe(true, message);
    std::size_t sent = 0;
    while (sent < message.size()) {
        // A TCP socket may take only part of the message, hence the loop from sent onwards.
        // MSG_NOSIGNAL turns a connection closed by the server into an error instead of a SIGPIPE
        // that would end the program.
        const auto n = ::send(m_fd, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{m_fd, POLLOUT, 0};
            if (::poll(&p, 1, static_cast<int>(m_options.answerTimeout.count())) > 0) {
                continue;
            }
            error = Failure(ETIMEDOUT, "the server takes nothing");
            return std::nullopt;
        }
        if (n < 0) {
            error = Failure(errno, std::strerror(errno));
            return std::nullopt;
        }
        sent += static_cast<std::size_t>(n);
    }
    // Set only after the whole message has gone; the keep-alive thread measures idleness from
    // here.
    m_lastSent = Clock::now();
    return header.sequence;
}

SessionPort::Received SessionPort::Receive(Clock::time_point deadline, Message& message,
                                           serial::Error& error) {
    // recv drops whatever part of a datagram does not fit, so the UDP buffer holds the largest
    // one; TCP keeps its remainder for the next call.
    std::vector<std::uint8_t> buffer(m_endpoint.tcp ? 2048 : 65536);
    for (;;) {
        if (m_endpoint.tcp) {
            bool broken = false;
            // Tried before polling, because one recv can bring several messages and the socket
            // would not become readable again for those already in m_stream.
            if (auto taken = TakeMessage(m_stream, broken)) {
                message = std::move(*taken);
                Observe(false, Encode(message.header, message.body));
                return Received::Message;
            }
            if (broken) {
                error = Failure(0, "the server sent something that is not HART-IP");
                return Received::Failed;
            }
        }
        pollfd p{m_fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, Remaining(deadline));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready == 0) {
            return Received::Timeout;
        }
        const auto n = ::recv(m_fd, buffer.data(), buffer.size(), 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
            continue;
        }
        if (n < 0) {
            error = Failure(errno, std::strerror(errno));
            return Received::Failed;
        }
        // Zero bytes end a TCP stream, but over UDP they are an empty datagram, which is dropped
        // below as no message.
        if (n == 0 && m_endpoint.tcp) {
            error = Failure(0, "the server closed the connection");
            return Received::Failed;
        }
        // Anything received counts as a sign of life, even a datagram that is then dropped; read
        // compares this time with silenceLimit.
        m_lastHeard = Clock::now();
        if (m_endpoint.tcp) {
            m_stream.insert(m_stream.end(), buffer.begin(), buffer.begin() + n);
            continue;
        }
        auto taken = DatagramMessage({buffer.data(), static_cast<std::size_t>(n)});
        if (!taken) {
            continue;  // not HART-IP, or cut short: not an answer
        }
        message = std::move(*taken);
        Observe(false, Encode(message.header, message.body));
        return Received::Message;
    }
}

// The frame is read after two preambles, as from a modem. An empty answer
// (nobody at that address, told at once instead of silence) leaves nothing.
void SessionPort::KeepAnswer(const std::vector<std::uint8_t>& frame) {
    if (!frame.empty()) {
        m_answer.assign({kPreamble, kPreamble});
        m_answer.insert(m_answer.end(), frame.begin(), frame.end());
    }
}

serial::Error SessionPort::Fail(serial::Error error) {
    // From here read and write return this error without touching the socket, and close() skips
    // the session close.
    m_broken = error;
    m_outstanding.reset();
    return error;
}

serial::ReadResult SessionPort::read(std::span<std::uint8_t> buffer) {
    if (m_broken) {
        return {0, m_broken};
    }
    const auto take = [&] {
        const std::size_t count = std::min(buffer.size(), m_answer.size());
        std::copy_n(m_answer.begin(), count, buffer.begin());
        m_answer.erase(m_answer.begin(), m_answer.begin() + static_cast<long>(count));
        return serial::ReadResult{count, {}};
    };
    // Held bytes go out first without waiting. With none held and no request outstanding, the
    // result is zero bytes at once. A frame of 10 bytes is held as 12 with its preambles, so
    // reading one byte leaves 11.
    if (!m_answer.empty() || !m_outstanding) {
        return take();
    }
    // One deadline for the whole call: unrelated messages in between do not extend it.
    const auto deadline = Clock::now() + m_timeouts.totalFor(buffer.size());
    while (m_outstanding) {
        Message message;
        serial::Error error;
        const auto got = Receive(deadline, message, error);
        if (got == Received::Failed) {
            // A server that went away, or a connection it closed with the session.
            if (!Reinitiate(error)) {
                return {0, Fail(error)};
            }
            continue;
        }
        if (got == Received::Timeout) {
            // A time-out alone is no failure, as the device may just be slow: m_outstanding stays
            // set and a later read can still take the answer. Only after silenceLimit without any
            // bytes does Probe decide whether the server is gone.
            if (Clock::now() - m_lastHeard >= m_options.silenceLimit && !Probe()) {
                return {0, Fail(Failure(ETIMEDOUT, "the server stopped answering"))};
            }
            return take();
        }
        const auto& h = message.header;
        if (h.id != MessageId::TokenPassing || h.sequence != *m_outstanding) {
            continue;  // a keep-alive's answer, or a late one to an earlier request
        }
        // Checked after the sequence number, so only the answer to the current request can end the
        // session this way.
        if (h.version != kVersion) {
            // As at the session's start: another version is another protocol.
            return {0, Fail(Failure(0, StatusText(h.id, status::kVersionNotSupported) +
                                           " (the server answered in version " +
                                           std::to_string(h.version) + ")"))};
        }
        if (h.type == MessageType::Error || h.type == MessageType::Nak) {
            // An error without a body is treated like error code 0, a closed session. Other codes
            // skip Reinitiate, leave error unset and end as a refusal, after which the port
            // remains usable.
            const bool closed =
                message.body.empty() || message.body[0] == error_code::kSessionClosed;
            if (closed && Reinitiate(error)) {
                continue;
            }
            if (error) {
                return {0, Fail(error)};
            }
            m_outstanding.reset();  // refused: no device answer to give
            // The server's own reason, for the user instead of a bare "no response".
            m_notice = "the server refused the request: " + (message.body.empty()
                                                                 ? StatusText(h.id, h.status)
                                                                 : ErrorCodeText(message.body[0]));
            break;
        }
        if (h.type != MessageType::Response) {
            continue;
        }
        // Ends the loop even when the body is empty, so the caller gets zero bytes now instead of
        // waiting for the deadline.
        m_outstanding.reset();
        KeepAnswer(message.body);
    }
    return take();
}

std::string SessionPort::takeNotice() {
    // Emptied as it is handed over, so each refusal is told once; write also clears it, so a
    // notice never outlives its request.
    return std::exchange(m_notice, std::string());
}

serial::Error SessionPort::write(std::span<const std::uint8_t> bytes) {
    if (m_broken) {
        return m_broken;
    }
    m_notice.clear();
    // Only the leading preambles go: FF FF FF 82 is sent from 82 on, while an FF further inside
    // the frame stays.
    const auto start =
        std::find_if(bytes.begin(), bytes.end(), [](auto b) { return b != kPreamble; });
    m_request.assign(start, bytes.end());
    m_answer.clear();
    m_resent = false;
    serial::Error error;
    auto sequence = Send(MessageId::TokenPassing, m_request, error);
    if (!sequence) {
        if (!Reinitiate(error)) {
            return Fail(error);
        }
        return {};
    }
    // Replaces the number of any earlier request, so that one's late answer no longer matches and
    // read drops it.
    m_outstanding = sequence;
    return {};
}

serial::Error SessionPort::purge(serial::PurgeTarget target) {
    // Only bytes already held are dropped; an outstanding request stays so, and its answer can
    // still arrive.
    if (target != serial::PurgeTarget::Output) {
        m_answer.clear();
    }
    return {};
}

serial::Error SessionPort::readSettings(serial::LineSettings& settings) {
    settings = serial::LineSettings{};
    return {};
}

serial::Error SessionPort::applySettings(const serial::LineSettings&) {
    return {};  // the server's line is its own
}

serial::Error SessionPort::setReadTimeouts(const serial::ReadTimeouts& timeouts) {
    m_timeouts = timeouts;
    return {};
}

void SessionPort::KeepAlive() {
    std::unique_lock lock(m_keepAliveMutex);
    while (!m_stopKeepAlive) {
        Clock::time_point due;
        {
            std::lock_guard sending(m_sendMutex);
            // Due after half of m_granted without sending, but never sooner than 50 ms: 30 s gives
            // 15 s, and 60 ms gives 50 ms, not 30. Any message sent counts, so a busy session
            // needs no keep-alives.
            due = m_lastSent + std::max(kShortestKeepAlive, m_granted / 2);
        }
        if (m_keepAliveWake.wait_until(lock, due, [&] { return m_stopKeepAlive; })) {
            return;
        }
        bool idle = false;
        {
            std::lock_guard sending(m_sendMutex);
            // Asked again because a request may have gone out during the wait; then the loop
            // computes a new due time instead of sending.
            idle = Clock::now() >= m_lastSent + std::max(kShortestKeepAlive, m_granted / 2);
        }
        if (idle) {
            serial::Error error;
            (void)Send(MessageId::KeepAlive, {}, error);  // its answer is read, or dropped, later
        }
    }
}

void SessionPort::StopKeepAlive() {
    {
        std::lock_guard lock(m_keepAliveMutex);
        // Set under the mutex so the thread cannot miss it between testing the flag and starting
        // to wait. Calling this twice is harmless, as the thread is joined only while joinable;
        // the keep-alive thread itself must not call it.
        m_stopKeepAlive = true;
    }
    m_keepAliveWake.notify_all();
    if (m_keepAliveThread.joinable()) {
        m_keepAliveThread.join();
    }
}

void SessionPort::close() {
    // The thread goes first, so nothing else sends while the session is being closed. A second
    // call, such as the destructor's, finds m_fd at -1 and returns.
    StopKeepAlive();
    if (m_fd < 0) {
        return;
    }
    if (!m_broken) {
        serial::Error error;
        if (const auto sequence = Send(MessageId::SessionClose, {}, error)) {
            const auto deadline = Clock::now() + kCloseTimeout;
            Message message;
            // Waits at most 500 ms for the matching answer and discards others, such as a late
            // device answer. A time-out or failure here is ignored, since the socket is closed
            // either way.
            while (Receive(deadline, message, error) == Received::Message) {
                if (message.header.id == MessageId::SessionClose &&
                    message.header.sequence == *sequence) {
                    break;
                }
            }
        }
    }
    std::lock_guard lock(m_sendMutex);
    ::close(m_fd);
    m_fd = -1;
}

}  // namespace tsl::hartip
