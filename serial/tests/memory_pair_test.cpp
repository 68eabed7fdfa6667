/*
 * Checks the in-memory port pair, in which bytes written to one end are read at the other and the
 * device end can also observe what the master does to its line. Each test makes a fresh pair, sets
 * short read time-outs where a read is expected to come up short, and drives both ends itself.
 * Tests that need a blocked reader or waiter to be woken act on the other end from a second
 * thread. An Error converts to true when it holds a failure, so ASSERT_FALSE around a call means
 * that the call succeeded.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "serial/memory_pair.h"

namespace tsl::serial {
namespace {

using namespace std::chrono_literals;

TEST(MemoryPair, CarriesBytesBothWays) {
    auto [master, device] = makeMemoryPair();
    const std::vector<std::uint8_t> request{1, 2, 3};
    ASSERT_FALSE(master->write(request));
    std::vector<std::uint8_t> in(3);
    auto got = device->read(in);
    EXPECT_EQ(got.count, 3u);
    EXPECT_EQ(in, request);

    const std::vector<std::uint8_t> reply{9, 8};
    ASSERT_FALSE(device->write(reply));
    std::vector<std::uint8_t> back(2);
    EXPECT_EQ(master->read(back).count, 2u);
    EXPECT_EQ(back, reply);
}

TEST(MemoryPair, ReadReturnsWhatArrivedWhenTheTimeOutPasses) {
    auto [master, device] = makeMemoryPair();
    // The first time-out value counts per requested byte: a 3-byte read at 5 ms each may wait 3 ×
    // 5 = 15 ms, which is the lower bound checked below. The single byte already waiting must not
    // end the read early.
    ASSERT_FALSE(master->setReadTimeouts(ReadTimeouts{5ms, 0ms}));
    const std::uint8_t one = 0x42;
    ASSERT_FALSE(device->write({&one, 1}));
    std::uint8_t in[3] = {};
    const auto start = std::chrono::steady_clock::now();
    const auto got = master->read(in);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 15ms);
    EXPECT_TRUE(got.ok());
    EXPECT_EQ(got.count, 1u);
    EXPECT_EQ(in[0], 0x42);
}

TEST(MemoryPair, ReadWakesWhenTheLastByteArrives) {  // long before the time-out
    auto [master, device] = makeMemoryPair();
    // Two bytes at 10000 ms each allow 20 seconds, so a read that slept through its time-out would
    // be plain from the test's duration.
    ASSERT_FALSE(master->setReadTimeouts(ReadTimeouts{10000ms, 0ms}));
    // The init-capture gives the thread a named reference to the port, because C++17 does not let
    // a lambda capture a structured binding directly. The port must outlive the thread, which the
    // join below ensures.
    std::thread writer([&port = *device] {
        const std::uint8_t bytes[] = {1, 2};
        port.write({bytes, 1});
        port.write({bytes + 1, 1});
    });
    std::uint8_t in[2] = {};
    const auto got = master->read(in);
    writer.join();
    EXPECT_EQ(got.count, 2u);
}

TEST(MemoryPair, ThePeerSeesLineSettingsModemLinesBreakAndPurge) {
    auto [master, device] = makeMemoryPair();
    LineSettings settings;
    settings.baudRate = 9600;
    settings.parity = Parity::Even;
    ASSERT_FALSE(master->applySettings(settings));
    ASSERT_FALSE(master->setRts(true));
    ASSERT_FALSE(master->setDtr(false));
    ASSERT_FALSE(master->setBreak(true));
    ASSERT_FALSE(master->purge(PurgeTarget::Input));

    // The line state is a snapshot of the latest values, while the events taken below keep the
    // order in which the calls were made.
    const LineState state = device->peerLineState();
    EXPECT_EQ(state.settings.baudRate, 9600u);
    EXPECT_EQ(state.settings.parity, Parity::Even);
    EXPECT_TRUE(state.rts);
    EXPECT_FALSE(state.dtr);
    EXPECT_TRUE(state.breakOn);

    const auto events = device->takePeerEvents();
    // One event for each of the five successful calls above, including the setDtr(false) call.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, LineEventKind::Settings);
    EXPECT_EQ(events[1].kind, LineEventKind::Rts);
    EXPECT_TRUE(events[1].on);
    EXPECT_EQ(events[2].kind, LineEventKind::Dtr);
    EXPECT_FALSE(events[2].on);
    EXPECT_EQ(events[3].kind, LineEventKind::Break);
    EXPECT_EQ(events[4].kind, LineEventKind::Purge);
    EXPECT_EQ(events[4].purge, PurgeTarget::Input);
    // Taking the events empties the list, so a second take finds nothing.
    EXPECT_TRUE(device->takePeerEvents().empty());
}

TEST(MemoryPair, APeerWakesForBytesAndForLineEvents) {
    auto [master, device] = makeMemoryPair();
    // Nothing has been sent or changed yet, so the wait runs out and returns false.
    EXPECT_FALSE(device->waitForActivity(1ms));
    std::thread breaker([&port = *master] { port.setBreak(true); });
    EXPECT_TRUE(device->waitForActivity(10000ms));
    breaker.join();
    // Pending events count as activity. Without this drain the 1 ms wait below would return true
    // at once because of the break already seen.
    device->takePeerEvents();
    EXPECT_FALSE(device->waitForActivity(1ms));
    const std::uint8_t byte = 1;
    master->write({&byte, 1});
    EXPECT_TRUE(device->waitForActivity(10000ms));
}

TEST(MemoryPair, APeerCanTellWhichBytesCameBeforeALineEvent) {
    auto [master, device] = makeMemoryPair();
    // With both time-outs at zero the reads do not wait for more, and each one here asks for no
    // more than is already queued.
    ASSERT_FALSE(device->setReadTimeouts(ReadTimeouts{0ms, 0ms}));
    const std::uint8_t first[] = {1, 2, 3};
    const std::uint8_t second[] = {4, 5};
    master->write(first);
    master->setBreak(true);
    master->write(second);
    master->setBreak(false);

    std::uint8_t in[2];
    ASSERT_EQ(device->read(in).count, 2u);  // one byte sent before the break is still waiting
    // The stream is 1 2 3, break on, 4 5, break off. After two bytes are read, byte 3 is ahead of
    // the first event, and bytes 3, 4 and 5 are ahead of the second. Taking the events leaves the
    // unread bytes in place.
    const auto events = device->takePeerEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(device->bytesAheadOf(events[0]), 1u);
    EXPECT_EQ(device->bytesAheadOf(events[1]), 3u);
    // Once read past, an event has nothing ahead of it.
    std::uint8_t rest[3];
    ASSERT_EQ(device->read(rest).count, 3u);
    EXPECT_EQ(device->bytesAheadOf(events[1]), 0u);
}

TEST(MemoryPair, PurgeDropsUnreadInput) {
    auto [master, device] = makeMemoryPair();
    ASSERT_FALSE(master->setReadTimeouts(ReadTimeouts{1ms, 0ms}));
    const std::uint8_t stale[] = {7, 7, 7};
    ASSERT_FALSE(device->write(stale));
    // The purge acts on the caller's own unread input: the three bytes the device wrote are gone,
    // and the read below times out with a count of 0.
    ASSERT_FALSE(master->purge(PurgeTarget::Both));
    std::uint8_t in[3];
    EXPECT_EQ(master->read(in).count, 0u);
}

TEST(MemoryPair, AClosedEndReportsClosedAndIsASilentLineToItsPeer) {
    auto [master, device] = makeMemoryPair();
    ASSERT_FALSE(device->setReadTimeouts(ReadTimeouts{1ms, 0ms}));
    master->close();
    std::uint8_t in[1];
    // To the end still open, a closed peer looks like a quiet line: the read times out without an
    // error. Only peerClosed tells the two apart, whereas calls on the closed end itself fail with
    // Closed.
    const auto got = device->read(in);
    EXPECT_TRUE(got.ok());
    EXPECT_EQ(got.count, 0u);
    EXPECT_TRUE(device->peerClosed());
    EXPECT_EQ(master->write(in).kind, ErrorKind::Closed);
    EXPECT_EQ(master->read(in).error.kind, ErrorKind::Closed);
}

}  // namespace
}  // namespace tsl::serial
