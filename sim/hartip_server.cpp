/*
 * Answers HART-IP requests over UDP and TCP from a single thread. serve() polls the sockets, cuts
 * TCP streams into whole messages and hands each to answer(), which keeps the sessions and passes
 * token-passing bodies through tokenPassing() to the device line. Sessions of both transports
 * share one table, keyed by a client string, and one limit. While the thread runs, sessions and
 * connections are its own and need no lock; the counts and the switches for stale replies and
 * refusals are shared under m_mutex.
 */
#include "sim/hartip_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tsl::sim {

namespace {

using Bytes = std::vector<std::uint8_t>;
using std::chrono::milliseconds;

// The wire as the device side reads it; the client's codec is not used here.
constexpr std::size_t kHeader = 8;
enum : std::uint8_t { kRequest = 0, kResponse = 1, kError = 3 };
enum : std::uint8_t { kInitiate = 0, kClose = 1, kKeepAlive = 2, kTokenPassing = 3 };
// Values of the header's status byte.
enum : std::uint8_t {
    kOk = 0,
    kNobodyThere = 2,
    kTooFew = 5,
    kNearest = 8,
    kBadVersion = 14,
    kAllInUse = 15,
};
// Travels in the body of an error message, not in its status byte.
constexpr std::uint8_t kSessionClosed = 0;

// The length field counts the header too, and 16-bit fields go high byte first: a body of 5 bytes
// gives length 13, sent as 0x00 0x0D.
Bytes message(std::uint8_t type, std::uint8_t id, std::uint8_t status, std::uint16_t sequence,
              const Bytes& body) {
    const auto length = static_cast<std::uint16_t>(kHeader + body.size());
    Bytes out(length);
    out[0] = 1;
    out[1] = type;
    out[2] = id;
    out[3] = status;
    out[4] = static_cast<std::uint8_t>(sequence >> 8);
    out[5] = static_cast<std::uint8_t>(sequence);
    out[6] = static_cast<std::uint8_t>(length >> 8);
    out[7] = static_cast<std::uint8_t>(length);
    std::copy(body.begin(), body.end(), out.begin() + kHeader);
    return out;
}

// Needs a full header in the buffer; callers check the size before they ask.
std::uint16_t lengthOf(const Bytes& bytes) {
    return static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
}

// The port is part of the key, so two sockets on one host are two clients. The prefix keeps these
// keys apart from the "tcp:" ones that expireSessions() looks for.
std::string udpClient(const sockaddr_storage& from) {
    char text[INET6_ADDRSTRLEN] = {};
    std::uint16_t port = 0;
    if (from.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&from);
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
    } else {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&from);
        ::inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
        port = ntohs(in6->sin6_port);
    }
    return "udp:" + std::string(text) + ":" + std::to_string(port);
}

}  // namespace

HartIpServer::HartIpServer(std::shared_ptr<DeviceLine> line, HartIpServerOptions options)
    : m_line(std::move(line)), m_options(std::move(options)) {}

// Joins the thread, since destroying a joinable std::thread ends the program, and closes whatever
// a failed start() left open.
HartIpServer::~HartIpServer() {
    stop();
}

bool HartIpServer::start(std::string& error) {
    // Only IPv6 text contains a colon. inet_pton() takes numeric addresses alone, so a host name
    // is refused.
    const bool v6 = m_options.address.find(':') != std::string::npos;
    sockaddr_storage address{};
    socklen_t length = 0;
    if (v6) {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&address);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(m_options.port);
        if (::inet_pton(AF_INET6, m_options.address.c_str(), &in6->sin6_addr) != 1) {
            error = "not an IP address: " + m_options.address;
            return false;
        }
        length = sizeof(sockaddr_in6);
    } else {
        auto* in = reinterpret_cast<sockaddr_in*>(&address);
        in->sin_family = AF_INET;
        in->sin_port = htons(m_options.port);
        if (::inet_pton(AF_INET, m_options.address.c_str(), &in->sin_addr) != 1) {
            error = "not an IP address: " + m_options.address;
            return false;
        }
        length = sizeof(sockaddr_in);
    }
    const int family = v6 ? AF_INET6 : AF_INET;
    m_wake = ::eventfd(0, EFD_CLOEXEC);
    sockaddr_storage bound{};
    // TCP takes the port UDP was given. A port the system picked for UDP may
    // be taken for TCP by someone else: then another is picked.
    constexpr int kPicks = 20;
    for (int pick = 1;; ++pick) {
        m_udp = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        m_listener = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int one = 1;
        ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (m_udp < 0 || m_listener < 0 || m_wake < 0 ||
            ::bind(m_udp, reinterpret_cast<sockaddr*>(&address), length) != 0) {
            error = "cannot listen on UDP port " + std::to_string(m_options.port) + ": " +
                    std::strerror(errno);
            return false;
        }
        // With port 0 the requested address still says 0; the port the system picked has to be
        // read back before TCP can bind to it.
        socklen_t boundLength = sizeof bound;
        ::getsockname(m_udp, reinterpret_cast<sockaddr*>(&bound), &boundLength);
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&bound), boundLength) == 0 &&
            ::listen(m_listener, 8) == 0) {
            break;
        }
        // Saved at once, because later library calls may overwrite errno.
        const int cause = errno;
        // Another round helps only when the system picks the port: a fixed port that is taken
        // would fail again. After 20 picks it gives up.
        if (cause != EADDRINUSE || m_options.port != 0 || pick == kPicks) {
            error = "cannot listen on TCP port: " + std::string(std::strerror(cause));
            return false;
        }
        ::close(m_udp);
        ::close(m_listener);
        m_udp = m_listener = -1;
    }
    m_port = ntohs(bound.ss_family == AF_INET ? reinterpret_cast<sockaddr_in*>(&bound)->sin_port
                                              : reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port);
    // Started last, so the thread finds the sockets and the port already set.
    m_thread = std::thread([this] { serve(); });
    return true;
}

// The order matters: wake the thread, join it, then close. serve() uses the descriptors and the
// connection map without a lock, and a number closed too early could be reused while it still
// polls it. A second call finds nothing left to do.
void HartIpServer::stop() {
    if (m_wake >= 0) {
        // An eventfd takes writes of eight bytes, hence the 64-bit value.
        const std::uint64_t one = 1;
        if (::write(m_wake, &one, sizeof one) < 0) {
            // An eventfd takes a write unless its counter is full: it is awake already.
        }
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
    for (int* fd : {&m_udp, &m_listener, &m_wake}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
    for (const auto& [fd, connection] : m_connections) {
        ::close(fd);
    }
    m_connections.clear();
}

HartIpServer::Counts HartIpServer::counts() const {
    std::lock_guard lock(m_mutex);
    return m_counts;
}

// The condition runs with m_mutex held, so it must use the counts it is given; calling counts() or
// a setter from it would deadlock. If it already holds, the call returns at once.
bool HartIpServer::waitFor(const std::function<bool(const Counts&)>& condition,
                           std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return condition(m_counts); });
}

void HartIpServer::setStaleReplyFirst(bool on) {
    std::lock_guard lock(m_mutex);
    m_staleReplyFirst = on;
}

void HartIpServer::setRefusal(std::optional<std::uint8_t> errorCode) {
    std::lock_guard lock(m_mutex);
    m_refusal = errorCode;
}

// Milliseconds until the first session runs out, at most about a second. The added 1 makes up for
// the cast rounding down: with 0.4 ms left, a time-out of 0 would make poll() spin. A session
// overdue by 5 ms gives -4, raised to 0.
int HartIpServer::nextTimeout() const {
    auto soonest = Clock::now() + milliseconds{1000};
    for (const auto& [client, session] : m_sessions) {
        soonest = std::min(soonest, session.lastHeard + session.timer);
    }
    const auto left = std::chrono::duration_cast<milliseconds>(soonest - Clock::now()).count() + 1;
    return static_cast<int>(std::max<long>(left, 0));
}

void HartIpServer::expireSessions(std::vector<int>& tcpToClose) {
    const auto now = Clock::now();
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        if (now < it->second.lastHeard + it->second.timer) {
            ++it;
            continue;
        }
        // The descriptor is read from the key, "tcp:7" giving 7, before the entry is erased. The
        // caller closes it, as serve() may still have it in its poll list.
        if (it->first.rfind("tcp:", 0) == 0) {
            tcpToClose.push_back(std::stoi(it->first.substr(4)));
        }
        it = m_sessions.erase(it);
        std::lock_guard lock(m_mutex);
        ++m_counts.expired;
        m_changed.notify_all();
    }
}

void HartIpServer::serve() {
    // Larger than any UDP datagram, so none is cut short.
    std::vector<std::uint8_t> buffer(65536);
    for (;;) {
        // The first three places are fixed and the connections follow from index 3, where the loop
        // below starts. The list is rebuilt each round because connections come and go.
        std::vector<pollfd> fds{{m_wake, POLLIN, 0}, {m_udp, POLLIN, 0}, {m_listener, POLLIN, 0}};
        for (const auto& [fd, connection] : m_connections) {
            fds.push_back({fd, POLLIN, 0});
        }
        const int ready = ::poll(fds.data(), fds.size(), nextTimeout());
        // An interrupted poll() carries on with all revents still zero, so that round only expires
        // sessions.
        if (ready < 0 && errno != EINTR) {
            return;
        }
        if (fds[0].revents != 0) {
            return;  // stop
        }
        // Connections are closed at the end of the round. Closing one earlier would let accept4()
        // hand out the same number while fds still lists the old connection.
        std::vector<int> toClose;
        // Runs before any request is read, so a message that comes after the timer ran out finds
        // its session gone.
        expireSessions(toClose);
        if (fds[1].revents & POLLIN) {
            sockaddr_storage from{};
            socklen_t fromLength = sizeof from;
            const auto n = ::recvfrom(m_udp, buffer.data(), buffer.size(), 0,
                                      reinterpret_cast<sockaddr*>(&from), &fromLength);
            if (n >= static_cast<long>(kHeader)) {
                // UDP has no connection to close, so the flag is dropped.
                bool ignored = false;
                const Bytes request(buffer.begin(), buffer.begin() + n);
                for (const auto& reply : answer(udpClient(from), request, ignored)) {
                    ::sendto(m_udp, reply.data(), reply.size(), 0,
                             reinterpret_cast<sockaddr*>(&from), fromLength);
                }
            }
        }
        if (fds[2].revents & POLLIN) {
            const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                // Not in fds yet; its first bytes are read in the next round.
                m_connections[fd] = {};
            }
        }
        for (std::size_t i = 3; i < fds.size(); ++i) {
            // A hang-up or error sets revents without POLLIN too; recv() then reports it and the
            // connection is closed.
            if (fds[i].revents == 0) {
                continue;
            }
            const int fd = fds[i].fd;
            const auto n = ::recv(fd, buffer.data(), buffer.size(), 0);
            if (n <= 0) {
                toClose.push_back(fd);
                continue;
            }
            // One recv() may bring part of a message or several. With 20 bytes buffered and a
            // length of 13, one message is answered and 7 bytes wait for more.
            auto& stream = m_connections[fd].stream;
            stream.insert(stream.end(), buffer.begin(), buffer.begin() + n);
            while (stream.size() >= kHeader && stream.size() >= lengthOf(stream)) {
                // A length below 8 cannot even cover the header, and with 0 the erase would remove
                // nothing and the loop would never end.
                if (lengthOf(stream) < kHeader) {
                    toClose.push_back(fd);  // not HART-IP: the connection goes
                    break;
                }
                const Bytes request(stream.begin(), stream.begin() + lengthOf(stream));
                stream.erase(stream.begin(), stream.begin() + lengthOf(stream));
                bool closeIt = false;
                // MSG_NOSIGNAL makes a send to a vanished peer fail instead of raising SIGPIPE,
                // which would by default end the process.
                for (const auto& reply : answer("tcp:" + std::to_string(fd), request, closeIt)) {
                    (void)::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
                }
                if (closeIt) {
                    toClose.push_back(fd);
                    break;
                }
            }
        }
        // A descriptor can be listed twice, for instance expired and hung up in one round; erase()
        // returns 0 the second time, so it is closed once. The session goes as well, or the next
        // client given this number would inherit it.
        for (const int fd : toClose) {
            if (m_connections.erase(fd) > 0) {
                ::close(fd);
            }
            m_sessions.erase("tcp:" + std::to_string(fd));
        }
    }
}

std::vector<Bytes> HartIpServer::answer(const std::string& client, const Bytes& request,
                                        bool& closeConnection) {
    if (request[1] != kRequest) {
        return {};
    }
    const std::uint8_t id = request[2];
    // Echoed in the reply, so that the client can match it to its request.
    const auto sequence = static_cast<std::uint16_t>((request[4] << 8) | request[5]);
    const Bytes body(request.begin() + kHeader, request.begin() + lengthOf(request));
    const auto session = m_sessions.find(client);
    const bool open = session != m_sessions.end();
    const auto count = [&](int Counts::*field) {
        std::lock_guard lock(m_mutex);
        ++(m_counts.*field);
        m_changed.notify_all();
    };
    // Checked before any session work: a request of another version neither opens a session nor
    // keeps one alive.
    if (request[0] != 1) {
        return {message(kResponse, id, kBadVersion, sequence, {})};
    }
    switch (id) {
        case kInitiate: {
            // One byte that is echoed back, then the timer as 32 bits.
            if (body.size() < 5) {
                return {message(kResponse, id, kTooFew, sequence, {})};
            }
            // A client that already has a session may initiate again at the limit, since that
            // replaces its entry instead of adding one.
            if (!open && m_sessions.size() >= m_options.maxSessions) {
                return {message(kResponse, id, kAllInUse, sequence, {})};
            }
            // High byte first, in milliseconds: 00 00 75 30 is 30000. The bytes are widened before
            // the shift, as a plain int could overflow into its sign bit.
            const milliseconds asked{(std::uint32_t{body[1]} << 24) |
                                     (std::uint32_t{body[2]} << 16) |
                                     (std::uint32_t{body[3]} << 8) | body[4]};
            // Asking for 7200000 ms under the default limit grants 3600000, and the status then
            // says that the nearest value was taken.
            const auto granted = std::min(asked, m_options.longestTimer);
            m_sessions[client] = {Clock::now(), granted};
            count(&Counts::initiates);
            const auto ms = static_cast<std::uint32_t>(granted.count());
            return {message(
                kResponse, id, granted == asked ? kOk : kNearest, sequence,
                {body[0], static_cast<std::uint8_t>(ms >> 24), static_cast<std::uint8_t>(ms >> 16),
                 static_cast<std::uint8_t>(ms >> 8), static_cast<std::uint8_t>(ms)})};
        }
        case kClose:
            // A close without a session gets the same OK but is not counted.
            if (open) {
                m_sessions.erase(session);
                count(&Counts::closes);
            }
            closeConnection = true;
            return {message(kResponse, id, kOk, sequence, {})};
        case kKeepAlive:
            if (!open) {
                return {message(kError, id, kOk, sequence, {kSessionClosed})};
            }
            session->second.lastHeard = Clock::now();
            count(&Counts::keepAlives);
            return {message(kResponse, id, kOk, sequence, {})};
        case kTokenPassing: {
            if (!open) {
                return {message(kError, id, kOk, sequence, {kSessionClosed})};
            }
            // Refreshed before the refusal and the line are consulted, so requests that get no
            // device data keep the session alive too.
            session->second.lastHeard = Clock::now();
            count(&Counts::tokenPassing);
            std::optional<std::uint8_t> refusal;
            {
                std::lock_guard lock(m_mutex);
                refusal = m_refusal;
            }
            // A refused request is counted but never reaches the line, so it leaves no trace among
            // the received frames.
            if (refusal) {
                return {message(kError, id, kOk, sequence, {*refusal})};
            }
            const Bytes reply = tokenPassing(body);
            // Empty when the body held no complete frame, no device was addressed or the device
            // kept silent.
            if (reply.empty()) {
                return {message(kResponse, id, kNobodyThere, sequence, {})};
            }
            std::vector<Bytes> out;
            bool stale = false;
            {
                std::lock_guard lock(m_mutex);
                stale = m_staleReplyFirst;
            }
            // Changing two bytes by the same value leaves their XOR alone: 0x10 and checksum 0x20
            // become 0x45 and 0x75, both pairs giving 0x30. The sequence number wraps from 65535
            // to 0.
            if (stale && reply.size() > 2) {
                // The same frame with its last data byte changed, checksum kept right.
                Bytes other = reply;
                other[other.size() - 2] ^= 0x55;
                other.back() ^= 0x55;
                out.push_back(
                    message(kResponse, id, kOk, static_cast<std::uint16_t>(sequence + 1), other));
                count(&Counts::staleReplies);
            }
            out.push_back(message(kResponse, id, kOk, sequence, reply));
            return out;
        }
        default:
            return {message(kError, id, kOk, sequence, {2})};
    }
}

// The parser is new for each call, so an incomplete PDU leaves nothing behind for the next. Five
// 0xFF bytes go in first, in place of the preambles that a token-passing body does not carry.
Bytes HartIpServer::tokenPassing(const Bytes& pdu) {
    MasterFrameParser parser;
    std::optional<MasterFrame> frame;
    for (int i = 0; i < 5; ++i) {
        (void)parser.feed(0xFF);
    }
    // If the body holds more than one complete frame, the last one counts.
    for (const auto byte : pdu) {
        if (auto done = parser.feed(byte)) {
            frame = std::move(done);
        }
    }
    if (!frame) {
        return {};
    }
    auto reply = m_line->respond(*frame);
    if (!reply.empty()) {
        m_line->logSent(reply);
    }
    // The reply comes with preambles, which HART-IP leaves out. The delimiter is 0x86 or 0x06, so
    // the first byte other than 0xFF starts the frame; the log above still saw the preambles.
    const auto start = std::find_if(reply.begin(), reply.end(), [](auto b) { return b != 0xFF; });
    return Bytes(start, reply.end());
}

}  // namespace tsl::sim
