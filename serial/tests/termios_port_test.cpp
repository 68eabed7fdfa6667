/*
 * Runs the termios port against pseudo-terminals, with the test holding the master side in the
 * role of the connected device. Most tests open the slave path, act through the Port interface and
 * then look at the master or at the returned error. They cover raw byte transfer, line settings,
 * read time-outs, exclusive opening and the refusal of bad paths and rates. Since an open is
 * exclusive, a port has to be closed before its path can be opened again.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>

#include <chrono>
#include <vector>

#include "pty_fixture.h"
#include "serial/termios_port.h"

namespace tsl::serial {
namespace {

using namespace std::chrono_literals;
using testing::PseudoTerminal;

// Collects up to want bytes, because a single read may return only part of a frame. Each wait is
// limited to 1000 ms, so lost bytes give a short vector and a failed comparison instead of a hang.
std::vector<std::uint8_t> readFromMaster(int fd, std::size_t want) {
    std::vector<std::uint8_t> got;
    while (got.size() < want) {
        pollfd pfd{fd, POLLIN, 0};
        if (::poll(&pfd, 1, 1000) <= 0) {
            break;
        }
        std::uint8_t buffer[64];
        // Never asks for more than is still needed: with 7 wanted and 3 received, the next read
        // takes at most 4 and leaves later bytes in the terminal.
        const auto n = ::read(fd, buffer, std::min(sizeof buffer, want - got.size()));
        if (n <= 0) {
            break;
        }
        got.insert(got.end(), buffer, buffer + n);
    }
    return got;
}

TEST(TermiosPort, WorksOnAPseudoTerminal) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    auto opened = openTermiosPort(pty.slavePath());
    ASSERT_TRUE(opened.ok()) << opened.error.text();
    Port& port = *opened.port;

    LineSettings settings;
    // Starts from the settings in force, so that the speed is the only thing changed.
    ASSERT_FALSE(port.readSettings(settings));
    settings.baudRate = 1200;
    ASSERT_FALSE(port.applySettings(settings));

    // The other side sees the speed; the parity bit a pty silently drops.
    termios seen{};
    // On Linux, tcgetattr on the master reports the settings of the slave, which makes the applied
    // speed visible here.
    ASSERT_EQ(::tcgetattr(pty.master(), &seen), 0);
    EXPECT_EQ(cfgetospeed(&seen), static_cast<speed_t>(B1200));
    LineSettings readBack;
    ASSERT_FALSE(port.readSettings(readBack));
    EXPECT_EQ(readBack.baudRate, 1200u);
    EXPECT_EQ(readBack.dataBits, 8);

    // No modem-control lines on a pty: the calls succeed and do nothing.
    EXPECT_FALSE(port.setRts(true));
    EXPECT_FALSE(port.setDtr(false));
    EXPECT_FALSE(port.setBreak(true));
    EXPECT_FALSE(port.setBreak(false));

    // The frame holds bytes that a terminal outside raw mode may treat specially: 0x0A can gain a
    // carriage return on output, and 0x11 is the XON flow-control character. Equality at the
    // master shows that they pass unchanged.
    const std::vector<std::uint8_t> frame{0xFF, 0x02, 0x80, 0x00, 0x0A, 0x0D, 0x11};
    ASSERT_FALSE(port.write(frame));
    EXPECT_EQ(readFromMaster(pty.master(), frame.size()), frame);

    // The reply contains no newline, so a terminal in canonical mode would hold it back as an
    // unfinished line.
    const std::uint8_t reply[] = {0x06, 0x80, 0x00, 0x02};
    ASSERT_EQ(::write(pty.master(), reply, sizeof reply), static_cast<ssize_t>(sizeof reply));
    std::uint8_t in[4] = {};
    ASSERT_FALSE(port.setReadTimeouts(ReadTimeouts{15ms, 0ms}));
    const auto got = port.read(in);
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(got.count, 4u);
    EXPECT_EQ(std::vector<std::uint8_t>(in, in + 4), std::vector<std::uint8_t>(reply, reply + 4));

    // Only success is checked, because how many bytes are still queued depends on how far the
    // terminal has drained.
    auto queue = port.outputQueueSize();
    EXPECT_TRUE(queue.ok()) << queue.error.text();
    EXPECT_FALSE(port.purge(PurgeTarget::Both));
}

TEST(TermiosPort, OddParityCanBeAppliedAgainOnAPseudoTerminal) {
    // The pty keeps no parity bit; glibc reports that, the line still works.
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    // The second pass opens a terminal that has already been through the first. The port from each
    // pass is destroyed at the end of the loop body, which frees the path for the next open.
    for (int open = 0; open < 2; ++open) {
        auto opened = openTermiosPort(pty.slavePath());
        ASSERT_TRUE(opened.ok());
        LineSettings settings;
        ASSERT_FALSE(opened.port->readSettings(settings));
        settings.baudRate = 1200;
        settings.parity = Parity::Odd;
        EXPECT_FALSE(opened.port->applySettings(settings)) << open;
    }
}

TEST(TermiosPort, ReadWaitsTheWholeTimeOutForMissingBytes) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    auto opened = openTermiosPort(pty.slavePath());
    ASSERT_TRUE(opened.ok());
    ASSERT_FALSE(opened.port->setReadTimeouts(ReadTimeouts{15ms, 0ms}));

    // 0xFF is also a test of raw input: with parity marking on, termios would deliver it as two
    // 0xFF bytes and the count below would be 2.
    const std::uint8_t one = 0xFF;
    ASSERT_EQ(::write(pty.master(), &one, 1), 1);
    std::uint8_t in[4] = {};
    const auto start = std::chrono::steady_clock::now();
    const auto got = opened.port->read(in);
    const auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(got.count, 1u);
    EXPECT_EQ(in[0], 0xFF);
    EXPECT_GE(waited, 60ms);  // 4 bytes × 15 ms
}

TEST(TermiosPort, SecondOpenOfTheSameDeviceIsRefusedAsBusy) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    auto first = openTermiosPort(pty.slavePath());
    ASSERT_TRUE(first.ok());
    // Both opens come from the same process. An flock belongs to the open file description, so the
    // second open conflicts just as one from another program would.
    auto second = openTermiosPort(pty.slavePath());
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error.kind, ErrorKind::Busy);
    EXPECT_NE(second.error.text().find(pty.slavePath()), std::string::npos);

    // An explicit close gives up the device at once, although the port object is still alive.
    first.port->close();
    EXPECT_TRUE(openTermiosPort(pty.slavePath()).ok());
}

TEST(TermiosPort, OpenFailuresKeepTheirCause) {
    auto missing = openTermiosPort("/dev/no-such-serial-port");
    EXPECT_EQ(missing.error.kind, ErrorKind::Missing);
    EXPECT_EQ(missing.error.text(), "no such port on /dev/no-such-serial-port");

    // /dev/null exists and can be opened, but it is not a terminal, so the cause differs from that
    // of a missing path.
    auto notATty = openTermiosPort("/dev/null");
    EXPECT_EQ(notATty.error.kind, ErrorKind::InvalidArgument);

    // Root opens anything, so the permission path is shown through its text.
    EXPECT_EQ(errorFromErrno(EACCES, "/dev/ttyUSB0").text(),
              "permission denied on /dev/ttyUSB0 \u2014 is your user in the dialout group?");
}

TEST(TermiosPort, RatesWithoutALinuxSpeedAreRefused) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    auto opened = openTermiosPort(pty.slavePath());
    ASSERT_TRUE(opened.ok());
    // These rates have no standard Linux speed constant, so applySettings has to report an error
    // instead of choosing a nearby speed.
    for (std::uint32_t rate : {14400u, 56000u, 128000u, 256000u}) {
        LineSettings settings;
        settings.baudRate = rate;
        const auto error = opened.port->applySettings(settings);
        EXPECT_EQ(error.kind, ErrorKind::InvalidArgument) << rate;
    }
    for (std::uint32_t rate :
         {110u, 300u, 600u, 1200u, 2400u, 4800u, 9600u, 19200u, 38400u, 57600u, 115200u}) {
        // Zero can mean "no such speed" because the constant B0 is 0 and stands for hanging up,
        // not for a usable rate.
        EXPECT_NE(termiosSpeedFor(rate), 0u) << rate;
    }
}

}  // namespace
}  // namespace tsl::serial
