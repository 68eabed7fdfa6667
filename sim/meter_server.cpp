/*
 * Runs a small SCPI meter over TCP on one background thread and answers readings from the current
 * callback it was given. start() opens the listening socket and a wake pipe, then launches
 * serve(), which polls them together with the clients, cuts the received bytes into commands and
 * sends back what answer() returns. The fault can change while the meter serves, so setFault() and
 * answer() share m_mutex. stop() writes to the pipe, joins the thread and then closes the
 * descriptors, in that order.
 */
#include "sim/meter_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace tsl::sim {

namespace {

std::string Upper(std::string text) {
    // The unsigned char parameter matters: toupper is undefined for negative values other than
    // EOF, and a client may send bytes above 0x7F.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// "+1.20000000E-02" with a point whatever locale the process runs in (the
// window's demonstration runs under the desktop's).
std::string Scientific(double value) {
    char text[32];
    const auto [end, ec] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 8);
    std::string out(text, ec == std::errc() ? end : text);
    const auto e = out.find('e');
    if (e != std::string::npos) {
        out[e] = 'E';
    }
    // to_chars writes a minus sign but no plus, so the plus is added here.
    return value >= 0 ? "+" + out : out;
}

}  // namespace

MeterServer::MeterServer(TrueCurrent current, MeterServerOptions options)
    : m_current(std::move(current)), m_options(std::move(options)), m_fault(m_options.fault) {}

MeterServer::~MeterServer() {
    stop();
}

bool MeterServer::start(std::string& error) {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    (void)::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(m_options.port);
    // The address must be a numeric IPv4 one; a host name does not parse. After a failure here,
    // the descriptors already opened stay in the members until stop() or the destructor closes
    // them.
    if (m_listener < 0 || ::inet_pton(AF_INET, m_options.address.c_str(), &address.sin_addr) != 1 ||
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 4) != 0 || ::pipe2(m_wake, O_CLOEXEC) != 0) {
        error = "the meter cannot listen on " + m_options.address + ":" +
                std::to_string(m_options.port) + ": " + std::strerror(errno);
        return false;
    }
    // With port 0 the system has picked one at bind, so the real port is read back before the
    // thread starts.
    socklen_t length = sizeof address;
    (void)::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
    return true;
}

void MeterServer::stop() {
    // The thread must be joined before its descriptors are closed, because serve() still polls
    // them. A second call finds no joinable thread and descriptors of -1, and does nothing.
    if (m_thread.joinable()) {
        const char quit = 0;
        [[maybe_unused]] const auto written = ::write(m_wake[1], &quit, 1);
        m_thread.join();
    }
    for (int* fd : {&m_listener, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
}

void MeterServer::setFault(MeterFault fault) {
    std::lock_guard lock(m_mutex);
    m_fault = fault;
}

std::string MeterServer::answer(const std::string& line) {
    // The lock is held while m_current runs, so that callback must not call setFault() on this
    // meter: the mutex is not recursive.
    std::lock_guard lock(m_mutex);
    const std::string command = Upper(line);
    const bool volts = m_fault == MeterFault::Volts;
    if (command == "*OPC?") {
        return "1";  // every operation is complete at once
    }
    if (command == "*IDN?") {
        return "Agilent Technologies,34405A,QTXSIM0001,1.00-1.00";
    }
    if (command == "CONF?" || command.rfind("CONF? ", 0) == 0) {
        return volts ? "\"VOLT +1.000000E+01,+1.000000E-05\""
                     : "\"" + m_function + " +1.000000E-01,+1.000000E-06\"";
    }
    if (command == "FUNC?" || command == ":FUNC?" || command == "SENS:FUNC?") {
        return volts ? "\"VOLT\"" : "\"" + m_function + "\"";
    }
    if (command.rfind("CONF:", 0) == 0) {
        // "CONF:CURR:DC 0.1" stores "CURR:DC", which CONF? and FUNC? then report. Without a space
        // or comma the count is huge and substr takes the rest.
        m_function = command.substr(5, command.find_first_of(" ,", 5) - 5);
        return {};
    }
    if (command == "READ?" || command == "FETC?" || command == "MEAS?" ||
        command.rfind("MEAS:CURR", 0) == 0) {
        // A silent meter returns before the count, so its unanswered readings do not show in
        // readings(); overloads and volts do.
        if (m_fault == MeterFault::Silent) {
            return {};
        }
        ++m_readings;
        if (m_fault == MeterFault::Overload) {
            return "+9.90000000E+37";
        }
        if (volts) {
            return Scientific(10.0);
        }
        // A small generator of its own: the peer shares nothing with the tests.
        m_noiseState = m_noiseState * 1103515245u + 12345u;
        // Sixteen bits of the state, 0 to 65535, map onto -1 to 1. The first reading draws 56342,
        // which gives about +0.72 of the noise amplitude.
        const double unit = static_cast<double>((m_noiseState >> 8) & 0xFFFF) / 32767.5 - 1.0;
        const double ma = m_current() + unit * m_options.noiseMicroamps / 1000.0;
        // The callback gives milliamps and the meter answers in amps: 12 mA goes out as
        // +1.20000000E-02.
        return Scientific(ma / 1000.0);
    }
    if (!command.empty() && command.back() == '?') {
        return "0";  // a query it does not know still gets an answer, as meters give one
    }
    return {};  // *RST, *CLS, SYST:REM, INIT, ABOR: nothing to say
}

void MeterServer::serve() {
    // Holds the bytes of a line not yet ended, by client descriptor.
    std::map<int, std::string> clients;
    for (;;) {
        std::vector<pollfd> watched{{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
        for (const auto& [fd, buffer] : clients) {
            watched.push_back({fd, POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) {
            break;
        }
        if ((watched[0].revents & POLLIN) != 0) {
            break;
        }
        if ((watched[1].revents & POLLIN) != 0) {
            const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                clients[fd];
            }
        }
        // Entries 0 and 1 are the pipe and the listener. A client accepted in this pass is not in
        // the list yet and is polled in the next one.
        for (std::size_t i = 2; i < watched.size(); ++i) {
            if ((watched[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                continue;
            }
            const int fd = watched[i].fd;
            char chunk[512];
            const auto n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) {
                ::close(fd);
                clients.erase(fd);
                continue;
            }
            auto& buffer = clients[fd];
            buffer.append(chunk, static_cast<std::size_t>(n));
            for (auto end = buffer.find('\n'); end != std::string::npos; end = buffer.find('\n')) {
                std::string line = buffer.substr(0, end);
                buffer.erase(0, end + 1);
                line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
                // Several commands on a line, as SCPI allows.
                std::size_t start = 0;
                // A trailing semicolon leaves start equal to the size, which yields an empty
                // command and no reply.
                while (start <= line.size()) {
                    const auto semicolon = line.find(';', start);
                    std::string one = line.substr(start, semicolon - start);
                    one.erase(0, one.find_first_not_of(' '));
                    if (const std::string reply = answer(one); !reply.empty()) {
                        const std::string out = reply + "\n";
                        (void)::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
                    }
                    if (semicolon == std::string::npos) {
                        break;
                    }
                    start = semicolon + 1;
                }
            }
        }
    }
    for (const auto& [fd, buffer] : clients) {
        ::close(fd);
    }
}

}  // namespace tsl::sim
