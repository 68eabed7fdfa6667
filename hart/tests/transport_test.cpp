/*
 * Exercises HartOverSerialComms from choosing a port to a filled command record, mostly against a
 * scripted device on an in-memory line. Replies are queued on the slave first, then Transact runs,
 * and the test compares the frames the slave heard with the fields the command ended up with. The
 * fixture's opener joins the two: whenever the transport opens a port it makes a new line, gives
 * one end to the slave and records the path. Opening faults come from a port wrapper, and the
 * final test uses the port database with a pseudo-terminal.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "hart/hart_over_serial_comms.h"
#include "hart/packed_ascii.h"
#include "scripted_slave.h"
#include "serial/memory_pair.h"

namespace tsl::hart {
namespace {

using testing::ackFrame;
using testing::Frame;
using testing::identityData;
using testing::ScriptedSlave;

// 0xA6 is the master bit 0x80 plus 0x26, followed by device type 0x04 and the three-byte device id
// 0x012345. It matches identityData(0x26, 0x04, 0x012345) used below.
const Frame kAddress{0xA6, 0x04, 0x01, 0x23, 0x45};

// Lets one step of opening fail, as a port held or misconfigured by another
// program would.
class FailingPort final : public serial::Port {
  public:
    enum class Step { None, ReadSettings, ApplySettings, Timeouts };

    // Takes ownership of the inner port. Calls other than the one chosen step pass straight
    // through to it.
    FailingPort(std::unique_ptr<serial::Port> inner, Step failing)
        : m_inner(std::move(inner)), m_failing(failing) {}

    serial::Error readSettings(serial::LineSettings& s) override {
        // The failing step returns before the inner port is touched, so the line keeps the
        // settings it had.
        return m_failing == Step::ReadSettings ? failure() : m_inner->readSettings(s);
    }
    serial::Error applySettings(const serial::LineSettings& s) override {
        return m_failing == Step::ApplySettings ? failure() : m_inner->applySettings(s);
    }
    serial::Error setReadTimeouts(const serial::ReadTimeouts& t) override {
        return m_failing == Step::Timeouts ? failure() : m_inner->setReadTimeouts(t);
    }
    serial::ReadResult read(std::span<std::uint8_t> b) override { return m_inner->read(b); }
    serial::Error write(std::span<const std::uint8_t> b) override { return m_inner->write(b); }
    serial::Error setRts(bool on) override { return m_inner->setRts(on); }
    serial::Error setDtr(bool on) override { return m_inner->setDtr(on); }
    serial::Error setBreak(bool on) override { return m_inner->setBreak(on); }
    serial::Error purge(serial::PurgeTarget t) override { return m_inner->purge(t); }
    serial::SizeResult outputQueueSize() override { return m_inner->outputQueueSize(); }
    void close() override { m_inner->close(); }

  private:
    // The open-step test checks that this Io kind reaches the failure callback unchanged.
    static serial::Error failure() { return serial::Error{serial::ErrorKind::Io, EIO, "test", {}}; }
    std::unique_ptr<serial::Port> m_inner;
    Step m_failing;
};

class TransportTest : public ::testing::Test {
  protected:
    serial::PortOpener opener() {
        return [this](const std::string& path) {
            // Recorded first, so openedPaths counts attempts to open, including those that a
            // failing step ends later.
            openedPaths.push_back(path);
            auto [master, device] = serial::makeMemoryPair();
            // The slave has to be listening before the port is handed back, since the transport
            // may send its first frame right after opening.
            slave.attach(std::move(device));
            serial::OpenResult result;
            if (failingStep != FailingPort::Step::None) {
                result.port = std::make_unique<FailingPort>(std::move(master), failingStep);
            } else {
                result.port = std::move(master);
            }
            return result;
        };
    }

    // Leaves the other fields at their defaults; a test sets further ones only when it depends on
    // them.
    static HARTCommand command(std::uint16_t number, std::uint32_t mode) {
        HARTCommand cmd;
        cmd.commandNumber = number;
        cmd.addressMode = mode;
        return cmd;
    }

    // These members are declared before transport and so are destroyed after it. The opener and
    // the failure callback capture this and use them for as long as the transport lives.
    ScriptedSlave slave;
    std::vector<std::string> openedPaths;
    std::vector<PortOpenFailure> failures;
    FailingPort::Step failingStep = FailingPort::Step::None;
    HartOverSerialComms transport{opener(), Timing::fast(),
                                  [this](const PortOpenFailure& f) { failures.push_back(f); }};
};

TEST_F(TransportTest, NothingOpensBeforeAPortIsChosen) {
    auto cmd = command(1, 4);
    // Having no port chosen is an ordinary failed exchange, not an open failure: the opener is not
    // called and the callback stays silent.
    EXPECT_FALSE(transport.Transact(cmd));
    EXPECT_TRUE(openedPaths.empty());
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(transport.GetPort(), 1);  // the open number before any SetPort
}

TEST_F(TransportTest, IdentifiesByPollingAddressThenSendsTheCommandLong) {
    // Mode 0 takes two exchanges. The identity in this first reply supplies the long address that
    // the second frame is sent to, so the two answers must be queued in this order.
    slave.answer(ackFrame({0x80}, 0, 0x00, 0x00, identityData(0x26, 0x04, 0x012345)));
    slave.answer(ackFrame(kAddress, 1, 0x00, 0x10, {0x20, 0x41, 0x20, 0x00, 0x00}));
    transport.SetPort(1);
    auto cmd = command(1, 0);
    // Differs from the address in the identification frame on purpose: the transport reports 3
    // afterwards although 0 was polled.
    cmd.pollingAddress = 3;
    ASSERT_TRUE(transport.Transact(cmd));

    const auto frames = slave.frames();
    ASSERT_EQ(frames.size(), 2u);
    // The identification goes to polling address 0 whatever the command asks.
    EXPECT_EQ(frames[0], (Frame{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x80, 0x00, 0x00, 0x82}));
    // The checksum runs from the delimiter: 82 ^ A6 ^ 04 ^ 01 ^ 23 ^ 45 ^ 01 ^ 00 = 46.
    EXPECT_EQ(frames[1], (Frame{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x82, 0xA6, 0x04, 0x01, 0x23, 0x45,
                                0x01, 0x00, 0x46}));
    EXPECT_EQ(transport.GetPollingAddress(), 3);
    EXPECT_EQ(transport.GetLongAddress(), kAddress);
    EXPECT_EQ(openedPaths, std::vector<std::string>{"\\\\.\\COM1"});
    EXPECT_EQ(cmd.commError, 0);
    // The first status byte becomes responseCode and the second deviceStatus. replyData holds only
    // what follows them.
    EXPECT_EQ(cmd.responseCode, 0);
    EXPECT_EQ(cmd.deviceStatus, 0x10);
    EXPECT_EQ(cmd.replyData, (Frame{0x20, 0x41, 0x20, 0x00, 0x00}));

    // Read after the exchange, so this is the state in which the transport leaves an open line,
    // with RTS still on.
    const auto line = slave.lineState();
    EXPECT_EQ(line.settings.baudRate, 1200u);
    EXPECT_EQ(line.settings.parity, serial::Parity::Odd);
    EXPECT_EQ(line.settings.dataBits, 8);
    EXPECT_EQ(line.settings.stopBits, 1);
    EXPECT_TRUE(line.rts);
    EXPECT_FALSE(line.dtr);
}

TEST_F(TransportTest, CommandZeroInModeZeroGoesOutTwice) {
    // Only the low six bits of the manufacturer code fit into the address: 0x5F becomes 0x1F, and
    // with the master bit 0x9F.
    slave.answer(ackFrame({0x80}, 0, 0, 0, identityData(0x5F, 0x04, 0x000102)));
    slave.answer(
        ackFrame({0x9F, 0x04, 0x00, 0x01, 0x02}, 0, 0, 0, identityData(0x5F, 0x04, 0x000102)));
    transport.SetPort(1);
    auto cmd = command(0, 0);
    ASSERT_TRUE(transport.Transact(cmd));
    const auto frames = slave.frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0][5], 0x02);
    EXPECT_EQ(frames[1][5], 0x82);
    // Index 11 is the command byte of a long frame: five preambles, the delimiter and five address
    // bytes come before it.
    EXPECT_EQ(frames[1][11], 0x00);
    EXPECT_EQ(cmd.replyData.size(), 12u);
}

// The fast profile asks a device it knows for its identity once per
// operation; the short frame's reply still says which device answered, and
// a new one is asked in full.
TEST_F(TransportTest, TheFastProfileAsksAKnownDeviceForItsIdentityOnlyInTheShortFrame) {
    // A second transport beside the fixture's own. It shares the opener, so its frames reach the
    // same slave.
    HartOverSerialComms fast{opener(), FastProfile(Timing::fast())};
    fast.SetPort(1);
    const auto identityA = identityData(0x5F, 0x04, 0x000102);
    const auto identityB = identityData(0x5F, 0x04, 0x000777);
    const Frame addressA{0x9F, 0x04, 0x00, 0x01, 0x02};
    const Frame addressB{0x9F, 0x04, 0x00, 0x07, 0x77};
    const auto transact = [&](std::uint16_t number, std::uint8_t search) {
        auto cmd = command(number, 0);
        cmd.searchAddress = search;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this lambda
        // returns the command.
        EXPECT_TRUE(fast.Transact(cmd));
        return cmd;
    };
    const auto lastStartDelimiters = [&](std::size_t count) {
        const auto frames = slave.frames();
        std::vector<std::uint8_t> delimiters;
        // min keeps the start index from wrapping below zero when fewer frames than asked for were
        // heard.
        for (auto at = frames.size() - std::min(count, frames.size()); at < frames.size(); ++at) {
            delimiters.push_back(frames[at][5]);
        }
        return delimiters;
    };
    using Delimiters = std::vector<std::uint8_t>;

    // Not yet known: both frames.
    slave.answer(ackFrame({0x80}, 0, 0, 0, identityA));
    slave.answer(ackFrame(addressA, 0, 0, 0, identityA));
    // Sets the baseline: the device becomes known here, and its identity data is compared with
    // later replies.
    const auto first = transact(0, 0);
    EXPECT_EQ(slave.frames().size(), 2u);

    // Known: the short frame's reply is the command's, status bytes included.
    slave.answer(ackFrame({0x80}, 0, 0, 0x10, identityA));
    // The status 0x10 appears only in this short-frame reply, so finding it in the record proves
    // where the record was filled from.
    const auto second = transact(0, 0);
    EXPECT_EQ(slave.frames().size(), 3u);
    EXPECT_EQ(second.replyData, first.replyData);
    EXPECT_EQ(second.deviceStatus, 0x10);
    EXPECT_TRUE(second.outcome.ok());

    // Another command after it still goes out in the long frame.
    slave.answer(ackFrame({0x80}, 0, 0, 0, identityA));
    slave.answer(ackFrame(addressA, 1, 0, 0, {0x20, 0x41, 0x20, 0x00, 0x00}));
    // Being known saves the repeated command 0 only. The short frame is still sent first, since
    // its reply tells whether the same device is there.
    transact(1, 0);
    EXPECT_EQ(lastStartDelimiters(2), (Delimiters{0x02, 0x82}));

    // Another device at the same address is asked in full, and so is the
    // same device once another poll address was asked.
    slave.answer(ackFrame({0x80}, 0, 0, 0, identityB));
    slave.answer(ackFrame(addressB, 0, 0, 0, identityB));
    const auto other = transact(0, 0);
    EXPECT_EQ(lastStartDelimiters(2), (Delimiters{0x02, 0x82}));
    EXPECT_NE(other.replyData, first.replyData);
    slave.answer(ackFrame({0x81}, 0, 0, 0, identityB));
    slave.answer(ackFrame(addressB, 0, 0, 0, identityB));
    // Device B is known by now, but under polling address 0. Searching at address 1 therefore
    // brings back both frames.
    transact(0, 1);
    EXPECT_EQ(lastStartDelimiters(2), (Delimiters{0x02, 0x82}));
    // 2 for the first contact, 1 for the known device, then 2 for each of the three later
    // operations.
    EXPECT_EQ(slave.frames().size(), 9u);
}

// Without the profile every operation's command 0 goes out twice.
TEST_F(TransportTest, TheDefaultAsksForTheIdentityInBothFramesEveryTime) {
    transport.SetPort(1);
    // The same transport meets the same device twice, so the second round would show any saving: 2
    // operations of 2 frames give 4.
    for (int operation = 0; operation < 2; ++operation) {
        slave.answer(ackFrame({0x80}, 0, 0, 0, identityData(0x5F, 0x04, 0x000102)));
        slave.answer(
            ackFrame({0x9F, 0x04, 0x00, 0x01, 0x02}, 0, 0, 0, identityData(0x5F, 0x04, 0x000102)));
        auto cmd = command(0, 0);
        ASSERT_TRUE(transport.Transact(cmd));
    }
    EXPECT_EQ(slave.frames().size(), 4u);
}

TEST_F(TransportTest, SilentDeviceSeesRetriesPlusOneFramesAndTheRecordStaysAsItWas) {
    transport.SetPort(1);
    transport.SetLongAddress(kAddress);
    auto cmd = command(3, 4);
    // Values no reply has set. They must survive, because a failed exchange leaves the record
    // alone.
    cmd.responseCode = 77;
    cmd.replyData = {9, 9};
    EXPECT_FALSE(transport.Transact(cmd));
    // The default of 2 retries gives 3 frames. With SetRetries(0) one more frame follows, which
    // makes the 4 below.
    EXPECT_EQ(slave.frames().size(), 3u);
    EXPECT_EQ(cmd.responseCode, 77);
    EXPECT_EQ(cmd.replyData, (Frame{9, 9}));

    transport.SetRetries(0);
    EXPECT_FALSE(transport.Transact(cmd));
    EXPECT_EQ(slave.frames().size(), 4u);
}

TEST_F(TransportTest, ACorruptReplyIsRetried) {
    Frame corrupt = ackFrame(kAddress, 2, 0, 0, {1, 2, 3});
    // Inverting the checksum is certain to make it wrong while the frame keeps its length, so the
    // reply is read in full and then refused.
    corrupt.back() ^= 0xFF;
    slave.answer(corrupt);
    slave.answer(ackFrame(kAddress, 2, 0, 0, {4, 5, 6}));
    transport.SetPort(1);
    transport.SetLongAddress(kAddress);
    auto cmd = command(2, 4);
    ASSERT_TRUE(transport.Transact(cmd));
    EXPECT_EQ(slave.frames().size(), 2u);
    EXPECT_EQ(cmd.replyData, (Frame{4, 5, 6}));
}

TEST_F(TransportTest, AReplyForAnotherCommandOrDeviceIsRejectedAndRetried) {
    struct Case {
        const char* name;
        Frame wrong;
    };
    const Case cases[] = {
        {"another command", ackFrame(kAddress, 3, 0, 0, {7, 7, 7})},
        {"another device", ackFrame({0xA6, 0x04, 0x01, 0x23, 0x46}, 2, 0, 0, {7, 7, 7})},
        {"another device type", ackFrame({0xA6, 0x05, 0x01, 0x23, 0x45}, 2, 0, 0, {7, 7, 7})},
    };
    for (const auto& c : cases) {
        // These frames have a correct checksum; only the command or the address tells that they
        // answer something else. The first attempt takes the wrong one and the retry the right
        // one.
        slave.answer(c.wrong);
        // The master and burst bits of the first address byte are not the device's identity.
        slave.answer(ackFrame({0xE6, 0x04, 0x01, 0x23, 0x45}, 2, 0, 0, {4, 5, 6}));
        transport.SetPort(1);
        transport.SetLongAddress(kAddress);
        auto cmd = command(2, 4);
        ASSERT_TRUE(transport.Transact(cmd)) << c.name;
        EXPECT_EQ(cmd.replyData, (Frame{4, 5, 6})) << c.name;
        EXPECT_TRUE(cmd.outcome.ok()) << c.name;

        slave.answer(c.wrong);
        // With no retry left, the wrong reply itself becomes the final outcome, and its data must
        // not reach the record.
        transport.SetRetries(0);
        auto alone = command(2, 4);
        EXPECT_FALSE(transport.Transact(alone)) << c.name;
        EXPECT_EQ(alone.outcome, Outcome::of(OutcomeKind::WrongReply, 0, 2)) << c.name;
        EXPECT_TRUE(alone.replyData.empty()) << c.name;
        // Back to the default, because the next row needs a retry to get past its wrong reply.
        transport.SetRetries(2);
    }
}

// A device in burst mode sends its BACK frames between our request and its
// reply: they are heard and shown, and the reply after them is taken.
TEST_F(TransportTest, ABurstingDevicesFramesAreHeardAndTheReplyTaken) {
    Frame burst = ackFrame(kAddress, 3, 0, 0, {0x20, 0x41, 0x20, 0x00, 0x00});
    // Swaps the delimiter's share of the checksum, and must come before the delimiter itself is
    // replaced.
    burst.back() ^= static_cast<std::uint8_t>(burst[5] ^ kBurstLongDelimiter);
    burst[5] = kBurstLongDelimiter;
    const Frame identity = ackFrame({0x80}, 0, 0x00, 0x00, identityData(0x26, 0x04, 0x012345));
    // The slave gives one scripted answer per request, so the burst and the reply behind it are
    // joined into a single answer.
    Frame first = burst;
    first.insert(first.end(), identity.begin(), identity.end());
    slave.answer(first);
    Frame second = burst;
    const Frame pv = ackFrame(kAddress, 1, 0x00, 0x00, {0x20, 0x41, 0x20, 0x00, 0x00});
    second.insert(second.end(), pv.begin(), pv.end());
    slave.answer(second);
    std::vector<Frame> heard;
    transport.SetFrameObserver([&](FrameDirection direction, const std::vector<std::uint8_t>& f) {
        if (direction == FrameDirection::Received) {
            heard.push_back(f);
        }
    });
    transport.SetPort(1);
    auto cmd = command(1, 0);
    ASSERT_TRUE(transport.Transact(cmd)) << Describe(cmd.outcome);
    EXPECT_EQ(slave.frames().size(), 2u);  // no retry
    EXPECT_EQ(cmd.replyData, (Frame{0x20, 0x41, 0x20, 0x00, 0x00}));
    // Burst, identity, burst, reply. The observer is given each one from its delimiter on, without
    // the preambles, hence the offset of 5 in the comparisons.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0], Frame(burst.begin() + 5, burst.end()));
    EXPECT_EQ(heard[2], Frame(burst.begin() + 5, burst.end()));
}

TEST_F(TransportTest, StaleInputIsDiscardedBeforeEachRequest) {
    transport.SetPort(1);
    transport.SetLongAddress(kAddress);
    slave.answer(ackFrame(kAddress, 2, 0, 0, {4, 5, 6}));
    auto first = command(2, 4);
    ASSERT_TRUE(transport.Transact(first));
    // A frame that arrives between two exchanges, as a late reply would.
    slave.inject(ackFrame(kAddress, 2, 0, 0, {9, 9, 9}));
    slave.answer(ackFrame(kAddress, 2, 0, 0, {1, 2, 3}));
    auto second = command(2, 4);
    ASSERT_TRUE(transport.Transact(second));
    EXPECT_EQ(second.replyData, (Frame{1, 2, 3}));
}

TEST_F(TransportTest, CommunicationErrorReplyCompletesWithTheErrorFlagged) {
    // Bit 7 of the first status byte marks a communication error, so 0x88 is stored as commStatus
    // and not as a response code.
    slave.answer(ackFrame(kAddress, 1, 0x88, 0x40, {}));
    transport.SetPort(1);
    transport.SetLongAddress(kAddress);
    auto cmd = command(1, 4);
    cmd.responseCode = 5;
    cmd.replyData = {1};
    // Transact reports success because a reply did arrive. A caller has to look at commError as
    // well before using replyData, which still holds the old byte here.
    ASSERT_TRUE(transport.Transact(cmd));
    EXPECT_EQ(cmd.commError, 1);
    EXPECT_EQ(cmd.commStatus, 0x88);
    EXPECT_EQ(cmd.deviceStatus, 0x40);
    EXPECT_EQ(cmd.responseCode, 5);
    EXPECT_EQ(cmd.replyData, Frame{1});
}

TEST_F(TransportTest, AddressProblemsFailWithoutBytesOnTheWire) {
    transport.SetPort(1);
    // In turn: mode 4 with no long address set, a mode that does not exist, mode 2 without a tag
    // and mode 3 without a long tag.
    auto noAddress = command(1, 4);
    EXPECT_FALSE(transport.Transact(noAddress));
    transport.SetLongAddress(kAddress);
    auto badMode = command(1, 7);
    EXPECT_FALSE(transport.Transact(badMode));
    auto noTag = command(1, 2);
    EXPECT_FALSE(transport.Transact(noTag));
    auto noLongTag = command(1, 3);
    EXPECT_FALSE(transport.Transact(noLongTag));
    EXPECT_TRUE(slave.frames().empty());
    // The port is opened before the address is worked out, so even these failures leave one open
    // port, which the later calls reuse.
    EXPECT_EQ(openedPaths.size(), 1u);
}

TEST_F(TransportTest, IdentifiesByTagWithCommandEleven) {
    const std::string tag = "FT-101  ";
    // The tag is stored as plain characters and packed on sending: 8 characters of 6 bits make 48
    // bits, the 6 bytes announced in the expected frame.
    transport.SetTag(Frame(tag.begin(), tag.end()));
    slave.answer(ackFrame({0x80}, 11, 0, 0, identityData(0x5F, 0x04, 0x0A0B0C)));
    slave.answer(ackFrame({0x9F, 0x04, 0x0A, 0x0B, 0x0C}, 1, 0, 0, {0x01}));
    transport.SetPort(1);
    auto cmd = command(1, 2);
    ASSERT_TRUE(transport.Transact(cmd));
    const auto frames = slave.frames();
    ASSERT_EQ(frames.size(), 2u);
    Frame packed;
    PackAscii(tag, packed);
    Frame expected{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x80, 11, 6};
    expected.insert(expected.end(), packed.begin(), packed.end());
    // Computed here rather than written out, because the packed bytes come from PackAscii. The
    // preambles are left out, as on the line.
    std::uint8_t checksum = 0;
    for (std::size_t i = 5; i < expected.size(); ++i) {
        checksum ^= expected[i];
    }
    expected.push_back(checksum);
    EXPECT_EQ(frames[0], expected);
    EXPECT_EQ(transport.GetLongAddress(), (Frame{0x9F, 0x04, 0x0A, 0x0B, 0x0C}));

    // Command 11 itself needs no identification first.
    slave.answer(ackFrame({0x9F, 0x04, 0x0A, 0x0B, 0x0C}, 11, 0, 0, {0x01}));
    // The tag mode would normally cost two frames, but only one is added, sent to the long address
    // learned just before.
    auto eleven = command(11, 2);
    ASSERT_TRUE(transport.Transact(eleven));
    EXPECT_EQ(slave.frames().size(), 3u);
}

TEST_F(TransportTest, PortChangeClosesAndReopensAtTheNextExchange) {
    transport.SetRetries(0);
    transport.SetLongAddress(kAddress);
    transport.SetPort(1);
    auto cmd = command(1, 4);
    // The result is ignored: the slave has no answer queued, and only the opening of the port
    // matters here.
    transport.Transact(cmd);
    EXPECT_EQ(transport.GetPort(), 1);
    transport.SetPort(3);
    EXPECT_TRUE(transport.IsPortOpen());  // closed only when the next exchange starts
    transport.Transact(cmd);
    EXPECT_EQ(openedPaths, (std::vector<std::string>{"\\\\.\\COM1", "\\\\.\\COM3"}));
    EXPECT_EQ(transport.GetPort(), 3);
    // Port 0 closes at once, while changing to another number waits for the next exchange.
    transport.SetPort(0);
    EXPECT_FALSE(transport.IsPortOpen());
    EXPECT_EQ(transport.GetPort(), 0);
    EXPECT_FALSE(transport.Transact(cmd));
    EXPECT_EQ(openedPaths.size(), 2u);
}

TEST_F(TransportTest, BaudRateMustBeOneOfTheListAndAppliesAtTheNextOpen) {
    // A refused rate leaves the previous one in force, here the default of 1200.
    EXPECT_FALSE(transport.SetBaudRate(1000));
    EXPECT_EQ(transport.GetBaudRate(), 1200u);
    EXPECT_TRUE(transport.SetBaudRate(9600));
    transport.SetRetries(0);
    transport.SetLongAddress(kAddress);
    transport.SetPort(2);
    auto cmd = command(1, 4);
    // The device stays silent and the exchange fails, but the line settings were applied when the
    // port opened, and they are what is checked.
    transport.Transact(cmd);
    EXPECT_EQ(slave.lineState().settings.baudRate, 9600u);
}

TEST_F(TransportTest, EachOpenStepFailsWithItsMessageAndTheNextExchangeTriesAgain) {
    struct Case {
        FailingPort::Step step;
        const char* message;
    };
    const Case cases[] = {
        {FailingPort::Step::ReadSettings, open_messages::kReadSettings},
        {FailingPort::Step::ApplySettings, open_messages::kWriteSettings},
        {FailingPort::Step::Timeouts, open_messages::kWriteTimeouts},
    };
    transport.SetLongAddress(kAddress);
    transport.SetRetries(0);
    for (const auto& c : cases) {
        // failures and openedPaths are cleared for each row, so the counts below belong to that
        // row alone.
        failingStep = c.step;
        failures.clear();
        openedPaths.clear();
        transport.SetPort(4);
        auto cmd = command(1, 4);
        EXPECT_FALSE(transport.Transact(cmd));
        // A port that opened but could not be set up must not stay open, or the next exchange
        // would run on a half-configured line.
        EXPECT_FALSE(transport.IsPortOpen());
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].message, c.message);
        EXPECT_EQ(failures[0].cause.kind, serial::ErrorKind::Io);

        failingStep = FailingPort::Step::None;
        // The same command again, without a new SetPort: the port number is still remembered, so
        // the attempt opens a second path and no further failure is added.
        transport.Transact(cmd);
        EXPECT_EQ(openedPaths.size(), 2u);
        EXPECT_TRUE(transport.IsPortOpen());
        EXPECT_EQ(failures.size(), 1u);
        // Closes the port so that the next row goes through the opening steps again.
        transport.SetPort(0);
    }
}

TEST_F(TransportTest, ComNumbersAboveNinetyNineAreRefused) {
    transport.SetPort(100);
    auto cmd = command(1, 4);
    EXPECT_FALSE(transport.Transact(cmd));
    // The number is refused before the opener is called, yet it is reported with the same message
    // as a port that could not be created.
    EXPECT_TRUE(openedPaths.empty());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].message, open_messages::kCreate);
    EXPECT_NE(failures[0].cause.text().find("COM100"), std::string::npos);
}

TEST(TransportOnRealPorts, MissingAndUnusableDevicesReportTheirCause) {
    // mkdtemp writes the chosen name into this array, so it has to be writable.
    char pattern[] = "/tmp/qtx-transport-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    const auto database = dir / "comports";

    // O_NOCTTY keeps the terminal from becoming the test's controlling terminal. grantpt and
    // unlockpt have to succeed before the other end can be opened by name.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    serial::PortDatabase ports(database);
    ports.put({5, serial::PortTargetKind::PseudoTerminal, ::ptsname(master)});
    ports.put({6, serial::PortTargetKind::Device, "/dev/no-such-modem"});
    // save returns its error, so false means the database was written. It has to happen first,
    // because the opener below is given the path and not this object.
    ASSERT_FALSE(ports.save());

    std::vector<PortOpenFailure> failures;
    HartOverSerialComms transport(serial::databasePortOpener(database), Timing::fast(),
                                  [&](const PortOpenFailure& f) { failures.push_back(f); });
    transport.SetLongAddress(kAddress);
    HARTCommand cmd;

    // Three causes in turn: a listed device that does not exist, a number not in the database, and
    // a port that opens but cannot take the baud rate.
    transport.SetPort(6);
    EXPECT_FALSE(transport.Transact(cmd));
    transport.SetPort(7);
    EXPECT_FALSE(transport.Transact(cmd));
    // Linux has no 14400 baud.
    ASSERT_TRUE(transport.SetBaudRate(14400));
    // SetBaudRate only checks its own list, so 14400 passes there and fails when the settings are
    // applied to this port.
    transport.SetPort(5);
    EXPECT_FALSE(transport.Transact(cmd));

    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures[0].message, open_messages::kCreate);
    EXPECT_EQ(failures[0].cause.text(), "no such port on /dev/no-such-modem");
    EXPECT_EQ(failures[1].message, open_messages::kCreate);
    EXPECT_NE(failures[1].cause.text().find("COM7"), std::string::npos);
    EXPECT_EQ(failures[2].message, open_messages::kWriteSettings);
    EXPECT_NE(failures[2].cause.text().find("14400"), std::string::npos);

    ::close(master);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tsl::hart
