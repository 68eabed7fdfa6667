// The lines a SCPI meter is reached through: a TCP socket (port 5025 as
// bench meters listen on), and the kernel's USB-TMC device.
#include <fcntl.h>
#include <linux/usb/tmc.h>
#include <netdb.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "meter/scpi_meter.h"

namespace tsl::meter {

namespace {

// Text for the current errno, so it has to be called before another system call, such as close(),
// can change it.
std::string Cause() {
    return std::strerror(errno);
}

// Keeps the socket non-blocking and waits in poll(), which is how the timeout bounds connecting,
// sending and receiving. m_fd is -1 until open() succeeds; the channel owns it and closes it on
// destruction.
class TcpChannel final : public ScpiChannel {
  public:
    TcpChannel(std::string host, int port, std::chrono::milliseconds timeout)
        : m_host(std::move(host)), m_port(port), m_timeout(timeout) {}
    ~TcpChannel() override {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }

    std::string where() const override { return m_host + ":" + std::to_string(m_port); }

    // Tries the resolved addresses in order until one connects, and reports the last cause if none
    // does. Each attempt may wait the full timeout, so with 3000 ms and two silent addresses the
    // call can take about 6 seconds, besides the name lookup.
    std::optional<Error> open() override {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const std::string service = std::to_string(m_port);
        if (const int rc = ::getaddrinfo(m_host.c_str(), service.c_str(), &hints, &found);
            rc != 0) {
            return Error{ErrorKind::Unreachable,
                         "the meter " + where() + " cannot be found: " + ::gai_strerror(rc)};
        }
        std::string cause = "no address";
        for (addrinfo* a = found; a != nullptr && m_fd < 0; a = a->ai_next) {
            const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                                    a->ai_protocol);
            if (fd < 0) {
                cause = Cause();
                continue;
            }
            int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
            // A non-blocking connect usually returns EINPROGRESS, and the socket turns writable
            // when the attempt ends, whether it worked or not. SO_ERROR then tells which, so a
            // successful poll() alone isn't enough.
            if (rc != 0 && errno == EINPROGRESS) {
                pollfd p{fd, POLLOUT, 0};
                rc = ::poll(&p, 1, static_cast<int>(m_timeout.count())) > 0 ? 0 : -1;
                int error = rc == 0 ? 0 : ETIMEDOUT;
                socklen_t length = sizeof error;
                if (rc == 0) {
                    (void)::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
                }
                // Puts the outcome in errno, where Cause() looks: ETIMEDOUT after an expired wait,
                // or for example ECONNREFUSED from SO_ERROR.
                errno = error;
                rc = error == 0 ? 0 : -1;
            }
            if (rc != 0) {
                cause = Cause();
                ::close(fd);
                continue;
            }
            m_fd = fd;
        }
        ::freeaddrinfo(found);
        if (m_fd < 0) {
            return Error{ErrorKind::Unreachable,
                         "the meter at " + where() + " cannot be reached: " + cause};
        }
        return std::nullopt;
    }

    // Needs an open socket. The timeout applies to each wait for room, not to the line as a whole.
    std::optional<Error> send(const std::string& line) override {
        const std::string out = line + "\n";
        std::size_t sent = 0;
        while (sent < out.size()) {
            // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error; otherwise
            // SIGPIPE would by default end the process. send() may take only part of the line, and
            // sent marks where the next call goes on.
            const auto n = ::send(m_fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EAGAIN) {
                pollfd p{m_fd, POLLOUT, 0};
                if (::poll(&p, 1, static_cast<int>(m_timeout.count())) <= 0) {
                    return Error{ErrorKind::Silent, "the meter at " + where() + " takes nothing"};
                }
                continue;
            }
            if (n <= 0) {
                return Error{ErrorKind::Silent,
                             "the meter at " + where() + " closed the connection: " + Cause()};
            }
            sent += static_cast<std::size_t>(n);
        }
        return std::nullopt;
    }

    // One deadline covers the whole answer, so a meter that sends a byte now and then can't extend
    // the wait.
    std::optional<Error> receive(std::string& answer) override {
        const auto deadline = std::chrono::steady_clock::now() + m_timeout;
        for (;;) {
            // Looks in the buffer before waiting, since one recv() may bring more than one line:
            // with "1\n2\n" buffered, this call returns "1" and the next returns "2" without
            // touching the socket. A carriage return before the newline stays in the answer;
            // ScpiMeter's parsing trims it.
            if (const auto end = m_buffer.find('\n'); end != std::string::npos) {
                answer = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return std::nullopt;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{m_fd, POLLIN, 0};
            // The count is tested first because poll() treats a negative timeout as no limit.
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
                return Error{ErrorKind::Silent, "the meter at " + where() + " did not answer"};
            }
            char chunk[512];
            const auto n = ::recv(m_fd, chunk, sizeof chunk, 0);
            // Zero means the peer closed. EAGAIN and EINTR only mean no data this time, so the
            // loop goes back to the deadline.
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
                return Error{ErrorKind::Silent,
                             "the meter at " + where() + " closed the connection"};
            }
            if (n > 0) {
                m_buffer.append(chunk, static_cast<std::size_t>(n));
            }
        }
    }

  private:
    std::string m_host;
    int m_port;
    std::chrono::milliseconds m_timeout;
    int m_fd = -1;
    std::string m_buffer;
};

// Uses plain reads and writes on the kernel device, with the wait set in the driver instead of
// poll(). Owns m_fd, which is -1 while no device has been opened.
class UsbTmcChannel final : public ScpiChannel {
  public:
    UsbTmcChannel(std::string path, std::chrono::milliseconds timeout)
        : m_path(std::move(path)), m_timeout(timeout) {}
    ~UsbTmcChannel() override {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }

    std::string where() const override { return m_path; }

    std::optional<Error> open() override {
        m_fd = ::open(m_path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
        if (m_fd < 0) {
            return Error{ErrorKind::Unreachable,
                         "the meter " + m_path + " cannot be opened: " + Cause()};
        }
        // The driver's own wait is 5 s; the meter's answers come sooner or not at all.
        auto milliseconds = static_cast<__u32>(m_timeout.count());
        (void)::ioctl(m_fd, USBTMC_IOCTL_SET_TIMEOUT, &milliseconds);
        return std::nullopt;
    }

    std::optional<Error> send(const std::string& line) override {
        const std::string out = line + "\n";
        if (::write(m_fd, out.data(), out.size()) != static_cast<ssize_t>(out.size())) {
            return Error{ErrorKind::Silent, "the meter " + m_path + " takes nothing: " + Cause()};
        }
        return std::nullopt;
    }

    // Takes the answer from a single read of up to 4096 bytes and keeps nothing between calls.
    // Trailing line ends are stripped, so "CURR\r\n" becomes "CURR".
    std::optional<Error> receive(std::string& answer) override {
        char buffer[4096];
        const auto n = ::read(m_fd, buffer, sizeof buffer);
        if (n <= 0) {
            return Error{ErrorKind::Silent, "the meter " + m_path + " did not answer"};
        }
        answer.assign(buffer, static_cast<std::size_t>(n));
        while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) {
            answer.pop_back();
        }
        return std::nullopt;
    }

  private:
    std::string m_path;
    std::chrono::milliseconds m_timeout;
    int m_fd = -1;
};

}  // namespace

// The channel belongs to the ScpiMeter, and that to the caller.
std::unique_ptr<Meter> MakeScpiTcpMeter(const std::string& host, int port,
                                        std::chrono::milliseconds timeout) {
    return std::make_unique<ScpiMeter>(std::make_unique<TcpChannel>(host, port, timeout));
}

std::unique_ptr<Meter> MakeUsbTmcMeter(const std::string& path, std::chrono::milliseconds timeout) {
    return std::make_unique<ScpiMeter>(std::make_unique<UsbTmcChannel>(path, timeout));
}

}  // namespace tsl::meter
