// The bus's own timers and the waits built on them: a scanned address is
// silent after the request and RT1, a retry waits for a quiet line. The
// line here is a timed stand-in on a clock of the test's own, so the waits
// are measured exactly and take no real time.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "hart/bus_timing.h"
#include "hart/hart_over_serial_comms.h"
#include "hart/line_waits.h"
#include "scripted_slave.h"

namespace tsl::hart {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using testing::ackFrame;
using testing::Frame;
using testing::identityData;

struct SilentWaitCase {
    MasterRole role;
    LineKind line;
    std::size_t requestBytes;
    std::optional<microseconds> wait;
};

TEST(BusTiming, ASilentAddressCostsTheRequestAndTheRolesRt1) {
    // 11 bits a character at 1200 bit/s, rounded up to the microsecond.
    const SilentWaitCase cases[] = {
        {MasterRole::Primary, LineKind::Serial, 10, microseconds{91'667 + 302'500}},
        {MasterRole::Secondary, LineKind::Serial, 10, microseconds{91'667 + 375'834}},
        {MasterRole::Primary, LineKind::Serial, 14, microseconds{128'334 + 302'500}},
        {MasterRole::Primary, LineKind::Network, 10, std::nullopt},
        {MasterRole::Secondary, LineKind::Network, 10, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BusTiming(1200, c.role).SilentAddressWait(c.line, c.requestBytes), c.wait)
            << "role " << static_cast<int>(c.role) << ", line " << static_cast<int>(c.line);
    }
    EXPECT_EQ(BusTiming(1200).Rt2(), microseconds{73'334});
    EXPECT_EQ(BusTiming(2400, MasterRole::Secondary).Rt1(), microseconds{187'917});
}

// A line on the test's clock: a read takes its byte when one is due, or
// waits up to one byte's time-out for the next and moves the clock on.
class TimedLine final : public serial::Port {
  public:
    explicit TimedLine(SteadyTime& now) : m_now(now) {}

    // Bytes the other end sends, the first `after` from now, one a character.
    void send(const Frame& bytes, microseconds after) {
        auto at = m_now + after;
        for (auto byte : bytes) {
            m_due.push_back({at, byte});
            at += BusTiming(1200).Characters(1);
        }
        m_sendEnds.push_back(at - BusTiming(1200).Characters(1));
        std::sort(m_due.begin(), m_due.end());
    }
    // When the last byte of the i-th thing sent is on the line.
    SteadyTime sendEnd(std::size_t i) const { return m_sendEnds.at(i); }
    // What the device answers to each request it hears, and how late.
    void answerEachRequest(std::function<void(const Frame&)> answer) {
        m_answer = std::move(answer);
    }
    const std::vector<std::pair<SteadyTime, Frame>>& writes() const { return m_writes; }
    SteadyTime lastByteDue() const { return m_lastDue; }

    serial::Error readSettings(serial::LineSettings&) override { return {}; }
    serial::Error applySettings(const serial::LineSettings&) override { return {}; }
    serial::Error setReadTimeouts(const serial::ReadTimeouts& t) override {
        m_perByte = t.perByte;
        return {};
    }
    serial::ReadResult read(std::span<std::uint8_t> buffer) override {
        std::size_t count = 0;
        const auto deadline = m_now + m_perByte * static_cast<long>(buffer.size());
        while (count < buffer.size()) {
            if (m_due.empty() || m_due.front().first > deadline) {
                m_now = deadline;
                break;
            }
            m_now = std::max(m_now, m_due.front().first);
            m_lastDue = m_due.front().first;
            buffer[count++] = m_due.front().second;
            m_due.pop_front();
        }
        return {count, {}};
    }
    serial::Error write(std::span<const std::uint8_t> bytes) override {
        // Nothing may be written while another party's frame is on the line:
        // its next character is due within a character time.
        if (!m_due.empty() && m_due.front().first <= m_now + BusTiming(1200).Characters(1)) {
            ++m_talkedOver;
        }
        m_writes.push_back({m_now, Frame(bytes.begin(), bytes.end())});
        if (m_answer) {
            m_answer(m_writes.back().second);
        }
        return {};
    }
    int talkedOver() const { return m_talkedOver; }
    serial::Error setRts(bool) override { return {}; }
    serial::Error setDtr(bool) override { return {}; }
    serial::Error setBreak(bool) override { return {}; }
    serial::Error purge(serial::PurgeTarget) override {
        // Input already on the line is dropped; what is still to come comes.
        while (!m_due.empty() && m_due.front().first <= m_now) {
            m_due.pop_front();
        }
        return {};
    }
    serial::SizeResult outputQueueSize() override { return {0, {}}; }
    void close() override {}

  private:
    SteadyTime& m_now;
    std::deque<std::pair<SteadyTime, std::uint8_t>> m_due;
    std::vector<std::pair<SteadyTime, Frame>> m_writes;
    std::vector<SteadyTime> m_sendEnds;
    std::function<void(const Frame&)> m_answer;
    milliseconds m_perByte{15};
    SteadyTime m_lastDue{};
    int m_talkedOver = 0;
};

TEST(LineWaits, TheFirstByteIsWaitedForUntilTheDeadlineOnly) {
    SteadyTime now{};
    const SteadyClock clock = [&] { return now; };
    TimedLine line(now);
    const auto silent = FirstByteBefore(line, now + microseconds{394'167}, nullptr, clock);
    EXPECT_FALSE(silent.byte);
    // One read slice past the deadline at most.
    EXPECT_GE(now.time_since_epoch(), microseconds{394'167});
    EXPECT_LT(now.time_since_epoch(), microseconds{394'167} + milliseconds{15});

    line.send({0xFF}, milliseconds{40});
    const auto start = now;
    const auto heard = FirstByteBefore(line, now + microseconds{394'167}, nullptr, clock);
    ASSERT_TRUE(heard.byte);
    EXPECT_EQ(*heard.byte, 0xFF);
    EXPECT_EQ(now - start, milliseconds{40});

    StopSignal stop;
    stop.Request();
    EXPECT_TRUE(FirstByteBefore(line, now + milliseconds{500}, &stop, clock).stopped);
}

TEST(LineWaits, QuietMeansNoByteForTheWholeQuietTime) {
    SteadyTime now{};
    const SteadyClock clock = [&] { return now; };
    TimedLine line(now);
    line.send(Frame(30, 0x55), milliseconds{0});
    const auto quiet = BusTiming(1200).Rt1();
    const auto waited = WaitForQuiet(line, quiet, now + std::chrono::seconds{3}, nullptr, clock);
    EXPECT_FALSE(waited.stopped);
    EXPECT_GE(now - line.lastByteDue(), quiet);
    EXPECT_LT(now - line.lastByteDue(), quiet + milliseconds{15});

    // A line that never falls quiet is given up at the deadline.
    line.send(Frame(1000, 0x55), milliseconds{0});
    const auto start = now;
    WaitForQuiet(line, quiet, now + std::chrono::seconds{2}, nullptr, clock);
    EXPECT_GE(now - start, std::chrono::seconds{2});
    EXPECT_LT(now - start, std::chrono::seconds{2} + milliseconds{15});
}

class PacedTransport : public ::testing::Test {
  protected:
    PacedTransport() { make(MasterRole::Primary); }

    void make(MasterRole role) {
        auto timing = Timing::fast();
        timing.role = role;
        // The bus's own figures and the port's real read time-out; on this
        // clock they cost no real time.
        timing.readTimeoutPerByte = milliseconds{15};
        timing.silentAddressWait.reset();
        timing.quietBeforeRetry.reset();
        timing.quietBeforeFirst.reset();
        timing.otherMastersSlot.reset();
        transport = std::make_unique<HartOverSerialComms>(
            [this](const std::string&) {
                serial::OpenResult opened;
                auto port = std::make_unique<TimedLine>(now);
                line = port.get();
                if (setUp) {
                    setUp(*line);
                }
                opened.port = std::move(port);
                return opened;
            },
            timing, [](const PortOpenFailure&) {});
        transport->SetClock([this] { return now; });
        transport->SetPort(1);
    }

    HARTCommand scanIdentify(std::uint8_t address) {
        HARTCommand cmd;
        cmd.commandNumber = 0;
        cmd.addressMode = 0;
        cmd.pollingAddress = address;
        cmd.searchAddress = address;
        cmd.silenceMeansAbsent = true;
        return cmd;
    }

    SteadyTime now{};
    TimedLine* line = nullptr;
    std::function<void(TimedLine&)> setUp;
    std::unique_ptr<HartOverSerialComms> transport;
};

TEST_F(PacedTransport, ASilentScannedAddressCostsTheRequestAndRt1) {
    transport->SetRetries(0);
    auto cmd = scanIdentify(7);
    EXPECT_FALSE(transport->Transact(cmd));
    EXPECT_EQ(cmd.outcome.kind, OutcomeKind::NoResponse);
    ASSERT_EQ(line->writes().size(), 1u);
    const auto cost = now - line->writes()[0].first;
    const auto limit = *BusTiming(1200).SilentAddressWait(LineKind::Serial, 10);
    EXPECT_GE(cost, limit);
    EXPECT_LT(cost, limit + milliseconds{15});
}

TEST_F(PacedTransport, AScannedAddressThatAnswersIsReadInFull) {
    setUp = [](TimedLine& l) {
        l.answerEachRequest([&l](const Frame& request) {
            const auto address = static_cast<std::uint8_t>(request[6] & 0x3F);
            if (request[5] == 0x02) {
                l.send(ackFrame({static_cast<std::uint8_t>(0x80 | address)}, 0, 0, 0,
                                identityData(0x26, 0x04, 0x012345)),
                       milliseconds{20});
            } else {
                l.send(ackFrame({0xA6, 0x04, 0x01, 0x23, 0x45}, 0, 0, 0,
                                identityData(0x26, 0x04, 0x012345)),
                       milliseconds{20});
            }
        });
    };
    transport->SetRetries(0);
    auto cmd = scanIdentify(5);
    ASSERT_TRUE(transport->Transact(cmd)) << Describe(cmd.outcome);
    EXPECT_EQ(line->writes().size(), 2u);  // the short frame, then the long command 0
    EXPECT_EQ(cmd.replyData.size(), 12u);
    EXPECT_EQ(line->talkedOver(), 0);
}

// The device's late reply is still on the line when the master's receive
// has given up: the retry waits until the line has been quiet for RT1.
TEST_F(PacedTransport, ARetryNeverTalksOverALateReply) {
    setUp = [](TimedLine& l) {
        l.answerEachRequest([&l, first = true](const Frame&) mutable {
            if (first) {
                // Noise that never makes a frame, long after the receive's own waits.
                l.send(Frame(60, 0x00), milliseconds{30});
                first = false;
            }
        });
    };
    transport->SetRetries(1);
    HARTCommand cmd;
    cmd.commandNumber = 0;
    cmd.addressMode = 0;
    EXPECT_FALSE(transport->Transact(cmd));
    ASSERT_EQ(line->writes().size(), 2u);
    EXPECT_EQ(line->talkedOver(), 0);
    EXPECT_GE(line->writes()[1].first - line->lastByteDue(), BusTiming(1200).Rt1());
}

// A device that answers every request, echoing the request's address byte
// (and so its master bit), as a HART device does.
void answerEchoing(TimedLine& l, std::function<std::uint8_t(const Frame&)> masterBit = nullptr) {
    l.answerEachRequest([&l, masterBit](const Frame& request) {
        const auto bit = masterBit ? masterBit(request) : request[6] & 0x80;
        if (request[5] == 0x02) {
            l.send(ackFrame({static_cast<std::uint8_t>(bit | (request[6] & 0x3F))}, request[7], 0,
                            0, identityData(0x26, 0x04, 0x012345)),
                   milliseconds{20});
        } else {
            l.send(ackFrame({static_cast<std::uint8_t>(bit | 0x26), 0x04, 0x01, 0x23, 0x45},
                            request[11], 0, 0, {0x20, 0x41, 0x20, 0x00, 0x00}),
                   milliseconds{20});
        }
    });
}

bool checksumRight(const Frame& frame) {
    std::uint8_t parity = 0;
    for (std::size_t i = 5; i + 1 < frame.size(); ++i) {
        parity ^= frame[i];
    }
    return parity == frame.back();
}

// A line not yet followed is listened to for longer than any master's RT1.
const microseconds kListenFirst =
    BusTiming(1200, MasterRole::Secondary).Rt1() + BusTiming(1200).Rt2();

TEST_F(PacedTransport, EachRoleSendsWithItsMasterBitAndListensFirst) {
    struct Case {
        MasterRole role;
        std::uint8_t bit;
        microseconds quietFirst;
    };
    const Case cases[] = {{MasterRole::Primary, 0x80, kListenFirst},
                          {MasterRole::Secondary, 0x00, kListenFirst}};
    for (const auto& c : cases) {
        make(c.role);
        setUp = [](TimedLine& l) { answerEchoing(l); };
        now = SteadyTime{};
        HARTCommand cmd;
        cmd.commandNumber = 1;
        cmd.addressMode = 0;
        ASSERT_TRUE(transport->Transact(cmd)) << Describe(cmd.outcome);
        ASSERT_EQ(line->writes().size(), 2u);
        for (const auto& [when, frame] : line->writes()) {
            EXPECT_EQ(frame[6] & 0x80, c.bit);
            EXPECT_TRUE(checksumRight(frame));
        }
        EXPECT_GE(line->writes()[0].first - SteadyTime{}, c.quietFirst);
        EXPECT_LT(line->writes()[0].first - SteadyTime{}, c.quietFirst + milliseconds{15});
        EXPECT_EQ(line->talkedOver(), 0);
    }
}

// Beside a primary that is polling: the secondary's request goes in the slot
// after the device's reply to the primary, never over a frame.
TEST_F(PacedTransport, TheSecondaryTakesTheSlotAfterThePrimarysTransaction) {
    make(MasterRole::Secondary);
    setUp = [](TimedLine& l) {
        Frame poll{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x80, 0x01, 0x00};
        poll.push_back(static_cast<std::uint8_t>(0x02 ^ 0x80 ^ 0x01 ^ 0x00));
        l.send(poll, milliseconds{0});
        const auto pollEnd = BusTiming(1200).Characters(poll.size());
        l.send(ackFrame({0x80}, 1, 0, 0, {0x07, 0x42, 0x48, 0x00, 0x00}),
               pollEnd + milliseconds{20});
        answerEchoing(l);
    };
    HARTCommand cmd;
    cmd.commandNumber = 1;
    cmd.addressMode = 0;
    ASSERT_TRUE(transport->Transact(cmd)) << Describe(cmd.outcome);
    EXPECT_EQ(line->talkedOver(), 0);
    // Its slot: at the end of the primary's reply, long before RT1 of quiet.
    const auto first = line->writes().front().first;
    EXPECT_GE(first, line->sendEnd(1));
    EXPECT_LT(first - line->sendEnd(1), milliseconds{15});
}

// An answer with the primary's master bit answers the primary, not us.
TEST_F(PacedTransport, ASecondaryTakesNoAnswerMeantForThePrimary) {
    make(MasterRole::Secondary);
    setUp = [](TimedLine& l) {
        answerEchoing(l, [asked = 0](const Frame& request) mutable {
            return static_cast<std::uint8_t>(++asked == 1 ? 0x80 : request[6] & 0x80);
        });
    };
    transport->SetRetries(1);
    HARTCommand cmd;
    cmd.commandNumber = 1;
    cmd.addressMode = 0;
    ASSERT_TRUE(transport->Transact(cmd)) << Describe(cmd.outcome);
    EXPECT_EQ(line->writes().size(), 3u);  // the identification asked twice
}

// A primary that hears another primary's request stops before its first
// byte; one that hears a secondary's request waits for its transaction.
TEST_F(PacedTransport, APrimaryBesideAnotherPrimaryStopsAndBesideASecondaryWaits) {
    struct Case {
        std::uint8_t otherMasterBit;
        bool refused;
    };
    for (const Case c : {Case{0x80, true}, Case{0x00, false}}) {
        make(MasterRole::Primary);
        setUp = [c](TimedLine& l) {
            Frame poll{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, c.otherMasterBit, 0x03, 0x00};
            poll.push_back(static_cast<std::uint8_t>(0x02 ^ c.otherMasterBit ^ 0x03));
            l.send(poll, milliseconds{40});
            const auto pollEnd = milliseconds{40} + BusTiming(1200).Characters(poll.size());
            l.send(ackFrame({c.otherMasterBit}, 3, 0, 0, {0x07, 0x42, 0x48, 0x00, 0x00}),
                   pollEnd + milliseconds{20});
            answerEchoing(l);
        };
        now = SteadyTime{};
        HARTCommand cmd;
        cmd.commandNumber = 1;
        cmd.addressMode = 0;
        const bool done = transport->Transact(cmd);
        EXPECT_EQ(line->talkedOver(), 0);
        if (c.refused) {
            EXPECT_FALSE(done);
            EXPECT_EQ(cmd.outcome.kind, OutcomeKind::AnotherPrimary);
            EXPECT_TRUE(line->writes().empty()) << "not a byte may go out";
        } else {
            ASSERT_TRUE(done) << Describe(cmd.outcome);
            EXPECT_GE(line->writes().front().first, line->sendEnd(1));
        }
    }
}

// After our own transaction the other master has RT2; when it lets the slot
// pass, our next request goes without waiting for RT1.
TEST_F(PacedTransport, AfterItsOwnTransactionAMasterWaitsOnlyTheOtherMastersSlot) {
    for (const auto role : {MasterRole::Primary, MasterRole::Secondary}) {
        make(role);
        setUp = [](TimedLine& l) { answerEchoing(l); };
        now = SteadyTime{};
        HARTCommand cmd;
        cmd.commandNumber = 1;
        cmd.addressMode = 0;
        ASSERT_TRUE(transport->Transact(cmd)) << Describe(cmd.outcome);
        const auto ended = now;
        ASSERT_TRUE(transport->Transact(cmd)) << Describe(cmd.outcome);
        const auto next = line->writes()[2].first - ended;
        EXPECT_GE(next, BusTiming(1200).Rt2());
        EXPECT_LT(next, BusTiming(1200).Rt2() + milliseconds{20});
        EXPECT_EQ(line->talkedOver(), 0);
    }
}

}  // namespace
}  // namespace tsl::hart
