#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "hartip/endpoint.h"
#include "hartip/header.h"
#include "serial/port.h"
#include "serial/termios_port.h"

namespace tsl::hartip {

// Sees every HART-IP message sent and received, whole; for captures.
using MessageObserver = std::function<void(bool sent, const std::vector<std::uint8_t>& message)>;

struct SessionOptions {
    // Asked of the server at session initiate; the server may choose another.
    std::chrono::milliseconds inactivityTimer{60000};
    bool keepAlive = true;  // tests switch it off to let a session expire
    // How long a session message (initiate, close, a probe) may take.
    std::chrono::milliseconds answerTimeout{3000};
    // After this long without a word from the server while waiting for an
    // answer, a keep-alive asks whether it is still there.
    std::chrono::milliseconds silenceLimit{3000};
    MessageObserver observer;
};

// A HART-IP session with a server, as the transport sees a serial line: a
// frame written goes out as a token-passing request with the next sequence
// number; the answer with that number comes back as bytes to read, after two
// preambles. A reply with another sequence number is no answer. A server
// that ended the session gets one new session initiate and the request
// again; one that is gone makes the port fail. Keep-alives go out on their
// own thread before the inactivity timer runs out.
class SessionPort final : public serial::Port {
  public:
    // Connects, initiates the session as primary master; the error's detail
    // says what the server answered.
    static serial::OpenResult Open(const Endpoint& endpoint, SessionOptions options = {});
    ~SessionPort() override;

    serial::Error readSettings(serial::LineSettings& settings) override;
    serial::Error applySettings(const serial::LineSettings& settings) override;
    serial::Error setReadTimeouts(const serial::ReadTimeouts& timeouts) override;
    serial::ReadResult read(std::span<std::uint8_t> buffer) override;
    serial::Error write(std::span<const std::uint8_t> bytes) override;
    serial::Error setRts(bool) override { return {}; }
    serial::Error setDtr(bool) override { return {}; }
    serial::Error setBreak(bool) override { return {}; }
    serial::Error purge(serial::PurgeTarget target) override;
    serial::SizeResult outputQueueSize() override { return {}; }
    // Closes the session (session close) and the socket.
    void close() override;
    // The server's reason when it refused the last request for its device.
    std::string takeNotice() override;

    // The inactivity timer the server granted.
    std::chrono::milliseconds inactivityTimer() const;

  private:
    using Clock = std::chrono::steady_clock;
    SessionPort(Endpoint endpoint, SessionOptions options);

    enum class Received { Message, Timeout, Failed };
    serial::Error Connect();
    serial::Error Initiate();
    // Sends a message with the next sequence number, which it returns.
    std::optional<std::uint16_t> Send(MessageId id, const std::vector<std::uint8_t>& body,
                                      serial::Error& error);
    Received Receive(Clock::time_point deadline, Message& message, serial::Error& error);
    // A new session after the server ended one, and the request again.
    bool Reinitiate(serial::Error& error);
    bool Probe();
    void KeepAnswer(const std::vector<std::uint8_t>& frame);
    serial::Error Fail(serial::Error error);
    void Observe(bool sent, const std::vector<std::uint8_t>& message);
    void KeepAlive();
    void StopKeepAlive();
    serial::Error Failure(int osError, const std::string& detail) const;

    Endpoint m_endpoint;
    SessionOptions m_options;
    int m_fd = -1;
    serial::ReadTimeouts m_timeouts{std::chrono::milliseconds{100}, std::chrono::milliseconds{0}};
    std::vector<std::uint8_t> m_stream;  // TCP bytes not yet a whole message

    // The request waiting for its answer.
    std::optional<std::uint16_t> m_outstanding;
    std::vector<std::uint8_t> m_request;
    bool m_resent = false;
    std::deque<std::uint8_t> m_answer;
    serial::Error m_broken;
    std::string m_notice;
    Clock::time_point m_lastHeard = Clock::now();

    mutable std::mutex m_sendMutex;  // the socket's sending side, the sequence and the timer
    std::uint16_t m_sequence = 0;
    std::chrono::milliseconds m_granted{0};
    Clock::time_point m_lastSent = Clock::now();
    std::mutex m_observerMutex;

    std::mutex m_keepAliveMutex;
    std::condition_variable m_keepAliveWake;
    bool m_stopKeepAlive = false;
    std::thread m_keepAliveThread;
};

}  // namespace tsl::hartip
