#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sim/device_line.h"

namespace tsl::sim {

struct HartIpServerOptions {
    std::string address = "127.0.0.1";  // loopback unless told
    std::uint16_t port = 0;             // 0: one the system picks
    std::size_t maxSessions = 4;
    std::chrono::milliseconds longestTimer{3600000};
};

// Serves a device line over HART-IP version 1, on UDP and TCP at the same
// port: sessions with an inactivity timer, keep-alives, token-passing
// requests carried to the line. It is the peer: it shares no code with the
// client. An address nobody answers at gets a short error reply at once, as
// gateways give one.
class HartIpServer {
  public:
    HartIpServer(std::shared_ptr<DeviceLine> line, HartIpServerOptions options = {});
    ~HartIpServer();
    HartIpServer(const HartIpServer&) = delete;
    HartIpServer& operator=(const HartIpServer&) = delete;

    // Binds both sockets and starts serving; false with the cause.
    bool start(std::string& error);
    std::uint16_t port() const { return m_port; }
    // Stops answering and closes every socket, as a server that goes away.
    void stop();

    struct Counts {
        int initiates = 0;
        int keepAlives = 0;
        int closes = 0;
        int expired = 0;
        int tokenPassing = 0;
        int staleReplies = 0;
    };
    Counts counts() const;
    // Waits until the counts satisfy the condition; false after the time-out.
    bool waitFor(const std::function<bool(const Counts&)>& condition,
                 std::chrono::milliseconds timeout);
    // Before each answer, a copy with another sequence number and other data.
    void setStaleReplyFirst(bool on);
    // Token-passing requests are answered with this error code instead of the
    // device's reply (2: service unavailable); nothing: served as usual.
    void setRefusal(std::optional<std::uint8_t> errorCode);

  private:
    using Clock = std::chrono::steady_clock;
    struct Session {
        Clock::time_point lastHeard;
        std::chrono::milliseconds timer{0};
    };
    struct Connection {
        std::vector<std::uint8_t> stream;
    };

    void serve();
    // The messages to send back for one request from a client.
    std::vector<std::vector<std::uint8_t>> answer(const std::string& client,
                                                  const std::vector<std::uint8_t>& request,
                                                  bool& closeConnection);
    std::vector<std::uint8_t> tokenPassing(const std::vector<std::uint8_t>& pdu);
    void expireSessions(std::vector<int>& tcpToClose);
    int nextTimeout() const;

    std::shared_ptr<DeviceLine> m_line;
    HartIpServerOptions m_options;
    std::uint16_t m_port = 0;
    int m_udp = -1;
    int m_listener = -1;
    int m_wake = -1;  // eventfd: stop
    std::map<int, Connection> m_connections;
    std::map<std::string, Session> m_sessions;  // by client: "udp:addr" or "tcp:fd"

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    Counts m_counts;
    bool m_staleReplyFirst = false;
    std::optional<std::uint8_t> m_refusal;
    std::thread m_thread;
};

}  // namespace tsl::sim
