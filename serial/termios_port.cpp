/*
 * Drives a Linux terminal device as a Port through termios, ioctl and poll. openTermiosPort opens
 * and locks the device, then passes the descriptor to adoptTermiosPort, which makes the line raw
 * and non-blocking and wraps it in a TermiosPort that owns it until close. Reading and writing try
 * the system call first and wait in poll when nothing can move, so they depend on that
 * non-blocking mode. A hang-up ends a read in one of two ways: an error if the device has left the
 * system, otherwise silence until the time-out.
 */
#include "serial/termios_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace tsl::serial {

namespace {

using Clock = std::chrono::steady_clock;

struct SpeedEntry {
    std::uint32_t rate;
    speed_t speed;
};

// speed_t values are codes, not rates, so this table is searched in both directions. A rate must
// be listed here to be accepted by applySettings or reported by readSettings.
constexpr SpeedEntry kSpeeds[] = {
    {110, B110},     {300, B300},     {600, B600},       {1200, B1200},
    {2400, B2400},   {4800, B4800},   {9600, B9600},     {19200, B19200},
    {38400, B38400}, {57600, B57600}, {115200, B115200},
};

std::uint32_t rateForSpeed(speed_t speed) {
    for (const auto& entry : kSpeeds) {
        if (entry.speed == speed) {
            return entry.rate;
        }
    }
    // A line set by another program to an unlisted speed is reported as baud rate 0, not as an
    // error.
    return 0;
}

// Modem-control and break ioctls fail with ENOTTY or EINVAL on a
// pseudo-terminal; such a port simply has no lines to drive.
bool lacksModemLines(int osError) {
    return osError == ENOTTY || osError == EINVAL;
}

// Owns the descriptor; m_fd is -1 once closed. After that read answers Closed by itself, while the
// other operations that reach a system call get EBADF from it.
class TermiosPort final : public Port {
  public:
    // The sysfs entry is looked up now, while the device is present. After an unplug it could not
    // be told from a device that never had one.
    TermiosPort(int fd, std::string path)
        : m_fd(fd), m_path(std::move(path)), m_sysfsEntry(sysfsEntryOf(fd)) {}
    ~TermiosPort() override { close(); }

    Error readSettings(LineSettings& settings) override {
        termios tio{};
        if (::tcgetattr(m_fd, &tio) != 0) {
            return errorFromErrno(errno, m_path, "cannot read the line settings");
        }
        settings.baudRate = rateForSpeed(cfgetospeed(&tio));
        // CSIZE masks a field of several bits, so the sizes are compared as whole values and not
        // tested as single flags.
        switch (tio.c_cflag & CSIZE) {
            case CS5:
                settings.dataBits = 5;
                break;
            case CS6:
                settings.dataBits = 6;
                break;
            case CS7:
                settings.dataBits = 7;
                break;
            default:
                settings.dataBits = 8;
                break;
        }
        if ((tio.c_cflag & PARENB) == 0) {
            settings.parity = Parity::None;
        } else {
            settings.parity = (tio.c_cflag & PARODD) != 0 ? Parity::Odd : Parity::Even;
        }
        settings.stopBits = (tio.c_cflag & CSTOPB) != 0 ? 2 : 1;
        // Either kind of flow control, hardware or software, counts as on.
        settings.flowControl = (tio.c_cflag & CRTSCTS) != 0 || (tio.c_iflag & (IXON | IXOFF)) != 0;
        return {};
    }

    Error applySettings(const LineSettings& settings) override {
        const speed_t speed = termiosSpeedFor(settings.baudRate);
        if (speed == 0) {
            return Error{
                ErrorKind::InvalidArgument, 0, m_path,
                "baud rate " + std::to_string(settings.baudRate) + " is not available on Linux"};
        }
        // Starts from the current attributes so that fields not touched below keep their values.
        termios tio{};
        if (::tcgetattr(m_fd, &tio) != 0) {
            return errorFromErrno(errno, m_path, "cannot read the line settings");
        }
        // Must come before the framing: cfmakeraw itself selects eight data bits and no parity,
        // and would undo what is set below.
        cfmakeraw(&tio);
        // The size bits have to be cleared before a new size is ORed in, or the old and new codes
        // would mix. A leftover PARODD would likewise turn Even into Odd.
        tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
        switch (settings.dataBits) {
            case 5:
                tio.c_cflag |= CS5;
                break;
            case 6:
                tio.c_cflag |= CS6;
                break;
            case 7:
                tio.c_cflag |= CS7;
                break;
            default:
                tio.c_cflag |= CS8;
                break;
        }
        if (settings.parity != Parity::None) {
            tio.c_cflag |= PARENB;
            if (settings.parity == Parity::Odd) {
                tio.c_cflag |= PARODD;
            }
        }
        if (settings.stopBits == 2) {
            tio.c_cflag |= CSTOPB;
        }
        // CLOCAL: the modem has no carrier line worth waiting for.
        tio.c_cflag |= CLOCAL | CREAD;
        if (settings.flowControl) {
            tio.c_cflag |= CRTSCTS;
            tio.c_iflag |= IXON | IXOFF;
        } else {
            tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
        }
        // Reads are paced by poll(), never by the line discipline.
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        cfsetispeed(&tio, speed);
        cfsetospeed(&tio, speed);
        if (::tcsetattr(m_fd, TCSANOW, &tio) != 0) {
            // errno is saved first because onlyParityDropped makes a system call that can
            // overwrite it. EINVAL is forgiven only when reading the settings back shows that the
            // rest took effect.
            const int cause = errno;
            if (cause != EINVAL || !onlyParityDropped(tio)) {
                return errorFromErrno(cause, m_path, "cannot write the line settings");
            }
        }
        return {};
    }

    Error setReadTimeouts(const ReadTimeouts& timeouts) override {
        // A negative part could put the deadline of a read before its start.
        if (timeouts.perByte.count() < 0 || timeouts.constant.count() < 0) {
            return Error{ErrorKind::InvalidArgument, 0, m_path, "negative read time-out"};
        }
        m_timeouts = timeouts;
        return {};
    }

    ReadResult read(std::span<std::uint8_t> buffer) override {
        ReadResult result;
        if (m_fd < 0) {
            result.error = Error{ErrorKind::Closed, EBADF, m_path, {}};
            return result;
        }
        // One deadline covers the whole request, and arriving bytes do not extend it. With 15 ms
        // per byte and no constant, a read of 10 bytes ends after about 150 ms even if the ninth
        // came just before.
        const auto deadline = Clock::now() + m_timeouts.totalFor(buffer.size());
        while (result.count < buffer.size()) {
            // Reading comes before any look at the clock, so bytes already queued are returned
            // even with a time-out of zero. A result of 0 is no end of file here: with VMIN and
            // VTIME at 0 it means that nothing is waiting, and the code goes on to poll.
            const ssize_t got =
                ::read(m_fd, buffer.data() + result.count, buffer.size() - result.count);
            if (got > 0) {
                result.count += static_cast<std::size_t>(got);
                continue;
            }
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0 && errno != EAGAIN) {
                // A pseudo-terminal whose other side is closed reports EIO: to
                // the transport that is a silent line, not a broken port.
                if (errno == EIO) {
                    if (deviceRemoved()) {
                        result.error = removedError();
                        return result;
                    }
                    // Sleeping keeps the caller's timing and avoids a busy loop, as read would
                    // fail again at once. Bytes collected earlier are still returned.
                    std::this_thread::sleep_until(deadline);
                    break;
                }
                result.error = errorFromErrno(errno, m_path, "read failed");
                return result;
            }
            const auto now = Clock::now();
            // Checked after the read attempt, so bytes that arrive during the last wait are still
            // picked up.
            if (now >= deadline) {
                break;
            }
            // The cast rounds down, so 0.4 ms would become a poll of 0 ms and the loop would spin
            // until the deadline. Adding 1 makes it 1 ms, at the cost of waiting up to 1 ms too
            // long.
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1;
            pollfd pfd{m_fd, POLLIN, 0};
            const int ready = ::poll(&pfd, 1, static_cast<int>(left));
            if (ready < 0 && errno != EINTR) {
                result.error = errorFromErrno(errno, m_path, "poll failed");
                return result;
            }
            // When POLLIN is set along with the hang-up, the loop goes back to read and drains the
            // remaining bytes before it treats the line as gone.
            if (ready > 0 && (pfd.revents & (POLLHUP | POLLERR)) != 0 &&
                (pfd.revents & POLLIN) == 0) {
                if (deviceRemoved()) {
                    result.error = removedError();
                    return result;
                }
                // Peer gone: wait out the time-out like a silent line would.
                std::this_thread::sleep_until(deadline);
                break;
            }
        }
        return result;
    }

    // The driver may take only part of the bytes, so done marks where the next attempt starts.
    // Success means that the kernel accepted all bytes, not that they have left the line;
    // outputQueueSize tells what is still pending.
    Error write(std::span<const std::uint8_t> bytes) override {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t put = ::write(m_fd, bytes.data() + done, bytes.size() - done);
            if (put > 0) {
                done += static_cast<std::size_t>(put);
                continue;
            }
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put < 0 && errno == EAGAIN) {
                pollfd pfd{m_fd, POLLOUT, 0};
                // There is no time limit: a line held by flow control blocks the caller here. The
                // returned events need no check, because after a hang-up the next write reports
                // the error.
                if (::poll(&pfd, 1, -1) < 0 && errno != EINTR) {
                    return errorFromErrno(errno, m_path, "poll failed");
                }
                continue;
            }
            return errorFromErrno(errno, m_path, "write failed");
        }
        return {};
    }

    Error setRts(bool raised) override { return setModemLine(TIOCM_RTS, raised); }
    Error setDtr(bool raised) override { return setModemLine(TIOCM_DTR, raised); }

    Error setBreak(bool on) override {
        // The break lasts until a call with false ends it; the caller does the timing.
        if (::ioctl(m_fd, on ? TIOCSBRK : TIOCCBRK) != 0 && !lacksModemLines(errno)) {
            return errorFromErrno(errno, m_path, "break failed");
        }
        return {};
    }

    Error purge(PurgeTarget target) override {
        // Input drops bytes received but not yet read, Output drops bytes written but not yet
        // transmitted.
        const int queue = target == PurgeTarget::Input    ? TCIFLUSH
                          : target == PurgeTarget::Output ? TCOFLUSH
                                                          : TCIOFLUSH;
        if (::tcflush(m_fd, queue) != 0) {
            return errorFromErrno(errno, m_path, "purge failed");
        }
        return {};
    }

    SizeResult outputQueueSize() override {
        SizeResult result;
        int pending = 0;
        if (::ioctl(m_fd, TIOCOUTQ, &pending) != 0) {
            result.error = errorFromErrno(errno, m_path, "cannot read the output queue");
        } else {
            result.value = static_cast<std::size_t>(pending);
        }
        return result;
    }

    // May be called repeatedly, as the destructor calls it again after an explicit close. The
    // flock belongs to the open file description, so unlocking first frees the port even if a
    // duplicate of the descriptor is still open elsewhere.
    void close() override {
        if (m_fd >= 0) {
            ::flock(m_fd, LOCK_UN);
            ::close(m_fd);
            m_fd = -1;
        }
    }

  private:
    // A pseudo-terminal takes everything but the parity bit, and glibc reports
    // that as EINVAL; the bytes still flow, which is all a pty is used for.
    bool onlyParityDropped(const termios& wanted) const {
        termios now{};
        if (::tcgetattr(m_fd, &now) != 0) {
            return false;
        }
        // Masks out both parity bits before comparing. If 8 data bits with odd parity were wanted
        // and 8 bits without parity came out, the rest is equal and the answer is true; a
        // different size, stop bit or speed gives false.
        const tcflag_t kept = static_cast<tcflag_t>(~(PARENB | PARODD));
        return (now.c_cflag & kept) == (wanted.c_cflag & kept) &&
               cfgetospeed(&now) == cfgetospeed(&wanted);
    }

    Error setModemLine(int line, bool raised) {
        // TIOCMBIS and TIOCMBIC change only the bits passed in, so driving RTS leaves DTR as it
        // was and the reverse.
        if (::ioctl(m_fd, raised ? TIOCMBIS : TIOCMBIC, &line) != 0 && !lacksModemLines(errno)) {
            return errorFromErrno(errno, m_path, "cannot drive the modem-control lines");
        }
        return {};
    }

    int m_fd;
    // A hung-up line whose device left sysfs was unplugged; a pseudo-terminal
    // has no entry and its closed peer stays a silent line.
    bool deviceRemoved() const {
        // An empty path means there is nothing to check, so the device never counts as removed.
        return !m_sysfsEntry.empty() && ::access(m_sysfsEntry.c_str(), F_OK) != 0;
    }
    Error removedError() const {
        return Error{ErrorKind::Closed, ENODEV, m_path, "the device was removed"};
    }
    static std::string sysfsEntryOf(int fd) {
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode)) {
            return {};
        }
        // A device with major 188 and minor 0 gives "/sys/dev/char/188:0". The kernel removes that
        // entry with the device, even while this descriptor is still open.
        std::string entry = "/sys/dev/char/" + std::to_string(major(info.st_rdev)) + ":" +
                            std::to_string(minor(info.st_rdev));
        return ::access(entry.c_str(), F_OK) == 0 ? entry : std::string{};
    }

    std::string m_path;
    std::string m_sysfsEntry;
    ReadTimeouts m_timeouts;
};

}  // namespace

unsigned int termiosSpeedFor(std::uint32_t baudRate) {
    for (const auto& entry : kSpeeds) {
        if (entry.rate == baudRate) {
            return entry.speed;
        }
    }
    // 0 can mean "not listed" because none of the speeds in the table has that code.
    return 0;
}

OpenResult openTermiosPort(const std::string& devicePath) {
    OpenResult result;
    // O_NONBLOCK also keeps open from waiting for a carrier signal, and O_NOCTTY keeps the port
    // from becoming the controlling terminal of the process.
    const int fd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.error = errorFromErrno(errno, devicePath);
        return result;
    }
    // Locked before any setting is touched, so a port in use by another holder of the lock is
    // reported as Busy with its line undisturbed. Until adoptTermiosPort takes over, each failure
    // path has to close fd itself.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may overwrite errno.
        const int cause = errno;
        ::close(fd);
        result.error = cause == EWOULDBLOCK ? Error{ErrorKind::Busy, cause, devicePath, {}}
                                            : errorFromErrno(cause, devicePath);
        return result;
    }
    if (!::isatty(fd)) {
        ::close(fd);
        result.error = Error{ErrorKind::InvalidArgument, ENOTTY, devicePath, "not a serial port"};
        return result;
    }
    // Best effort: a program that ignores flock is kept out by the kernel.
    (void)::ioctl(fd, TIOCEXCL);
    return adoptTermiosPort(fd, devicePath);
}

OpenResult adoptTermiosPort(int fd, const std::string& name) {
    // A serial port is a binary line from the first byte on, as on Windows;
    // the speed and framing stay what they were until settings are applied.
    termios tio{};
    // A failure here does not stop the open; the same call fails again, with an error, once
    // settings are read or applied.
    if (::tcgetattr(fd, &tio) == 0) {
        cfmakeraw(&tio);
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
        (void)::tcsetattr(fd, TCSANOW, &tio);
    }
    // An adopted descriptor may have been opened in blocking mode, in which a write could block
    // inside the system call. The current flags are read first so that the others survive.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        (void)::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    }
    OpenResult result;
    // From here the port closes fd, so the caller must not.
    result.port = std::make_unique<TermiosPort>(fd, name);
    return result;
}

}  // namespace tsl::serial
