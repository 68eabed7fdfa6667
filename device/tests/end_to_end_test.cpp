/*
 * Runs the model against the simulated transmitter over the whole path, from encoding a request
 * through frames and timing to the decoded fields. A test sets fields in loop.model, runs a
 * command number and then looks at the completion, the model or the simulator's own state.
 * Identification comes first in each test, since the other commands need the device's address.
 * Model, device state and simulator settings last for the whole test, so later steps build on
 * earlier ones.
 */
#include <gtest/gtest.h>

#include "simulated_loop.h"

namespace tsl::device {
namespace {

using testing::SimulatedLoop;

TEST(EndToEnd, IdentifyReadsTheSimulatedIdentity) {
    SimulatedLoop loop;
    ASSERT_TRUE(loop.run(0).result);
    EXPECT_EQ(loop.model.manufacturerCode, 0x5F);
    EXPECT_EQ(loop.model.deviceType, 4);
    EXPECT_EQ(loop.model.universalRevision, 5);
    // Compared with the simulator's state instead of a constant, so the test holds for whatever id
    // the simulator starts with.
    EXPECT_EQ(loop.model.deviceId, loop.simulator.transmitter().state().deviceId);
}

TEST(EndToEnd, WriteThenReadBackThroughTheDevice) {
    SimulatedLoop loop;
    ASSERT_TRUE(loop.run(0).result);

    loop.model.tag = "FT-101  ";
    loop.model.descriptor = "FLOW TO TANK 3  ";
    loop.model.dateDay = 16;
    loop.model.dateMonth = 12;
    loop.model.dateYear = 126;
    ASSERT_TRUE(loop.run(18).result);
    loop.model.measurementMode = 1;
    loop.model.inputConfig = 0x10;
    loop.model.inputThreshold = 1760;
    loop.model.debouncePeriod = 4;
    ASSERT_TRUE(loop.run(129).result);
    loop.model.outputLower = 38;
    loop.model.outputUpper = 205;
    ASSERT_TRUE(loop.run(144).result);

    QTXHartHelper& m = loop.model;
    // Wiped so that the values checked below must have come from the three reads and not from what
    // was set before the writes.
    m.tag.clear();
    m.measurementMode = 0;
    m.debouncePeriod = 0;
    m.outputLower = 0;
    ASSERT_TRUE(loop.run(13).result);
    ASSERT_TRUE(loop.run(128).result);
    ASSERT_TRUE(loop.run(145).result);
    // The tag was sent with two trailing blanks and comes back with two NULs, because decoding
    // replaces the padding; the length stays eight.
    EXPECT_EQ(m.tag, std::string("FT-101\0\0", 8));
    EXPECT_EQ(m.descriptor, std::string("FLOW TO TANK 3\0\0", 16));
    EXPECT_EQ(m.dateDay, 16);
    EXPECT_EQ(m.measurementMode, 1);
    EXPECT_EQ(m.inputConfig, 0x10);
    EXPECT_EQ(m.debouncePeriod, 4);
    EXPECT_EQ(m.outputLower, 38u);
    EXPECT_EQ(m.outputUpper, 205u);
}

TEST(EndToEnd, ACurvePointGoesOutAndComesBackThroughSelectAndRead) {
    SimulatedLoop loop;
    ASSERT_TRUE(loop.run(0).result);
    QTXHartHelper& m = loop.model;
    // The number of points is written before the points themselves.
    m.curvePointCount = 2;
    ASSERT_TRUE(loop.run(161).result);
    for (std::uint8_t i = 0; i < 2; ++i) {
        m.curvePointIndex = i;
        // Yields (100, 10) for index 0 and (200, 20) for index 1, so reading the wrong point can't
        // go unnoticed.
        m.curvePointX = 100.0f * (i + 1);
        m.curvePointY = 10.0f * (i + 1);
        ASSERT_TRUE(loop.run(163).result);
    }
    m.curvePointX = 0.0f;
    m.curvePointY = 0.0f;
    m.curvePointIndex = 1;
    // Reading takes two commands: 170 tells the device which point is meant, and 162 then fetches
    // it into the model.
    ASSERT_TRUE(loop.run(170).result);
    ASSERT_TRUE(loop.run(162).result);
    EXPECT_EQ(m.curvePointIndex, 1);
    EXPECT_FLOAT_EQ(m.curvePointX, 200.0f);
    EXPECT_FLOAT_EQ(m.curvePointY, 20.0f);
    ASSERT_TRUE(loop.run(160).result);
    EXPECT_EQ(m.curvePointCount, 2);
}

TEST(EndToEnd, LiveValuesFollowTheInputAndFixedCurrent) {
    SimulatedLoop loop;
    ASSERT_TRUE(loop.run(0).result);
    // Changes the device behind the model's back. An input of 250 in a range of 0 to 1000 is a
    // quarter of the span, so the current is 4 + 0.25 * 16 = 8 mA.
    loop.simulator.transmitter().update([](sim::TransmitterState& s) {
        s.inputValue = 250.0f;
        s.lowerRangeValue = 0.0f;
        s.upperRangeValue = 1000.0f;
    });
    ASSERT_TRUE(loop.run(3).result);
    EXPECT_FLOAT_EQ(loop.model.pvValue, 250.0f);
    EXPECT_FLOAT_EQ(loop.model.loopCurrent, 8.0f);
    EXPECT_EQ(loop.model.pvUnits, 38);

    loop.model.fixedCurrent = 12.0f;
    const auto fixed = loop.run(40);
    ASSERT_TRUE(fixed.result);
    // Bit 0x08 of the HART device status says that the loop current is fixed. It already shows in
    // the reply to the command that fixes it.
    EXPECT_EQ(fixed.command.deviceStatus & 0x08, 0x08);
    ASSERT_TRUE(loop.run(2).result);
    // The input is still at 250, which would give 8 mA; the fixed value takes precedence.
    EXPECT_FLOAT_EQ(loop.model.loopCurrent, 12.0f);
    // Zero doesn't mean a current of 0 mA: it releases the output, and the status bit goes off
    // again.
    loop.model.fixedCurrent = 0.0f;
    const auto released = loop.run(40);
    EXPECT_EQ(released.command.deviceStatus & 0x08, 0);
}

TEST(EndToEnd, FaultsProduceTheFailuresTheMasterMustSee) {
    SimulatedLoop loop;
    ASSERT_TRUE(loop.run(0).result);
    // result tells whether the exchange counts as successful, responseCode and commError hold what
    // the device reported, and outcome gives the master's verdict. They are listed separately
    // because they can disagree: a parity error reported by the device ends with result true and
    // commError 1.
    struct Case {
        const char* name;
        sim::Faults faults;
        bool result;
        std::uint8_t responseCode;
        std::uint8_t commError;
        hart::OutcomeKind outcome;
    };
    // Starts from default Faults for each case, so exactly one thing is changed at a time.
    auto with = [](auto set) {
        sim::Faults f;
        set(f);
        return f;
    };
    // The two preamble cases mark the limit: the device normally sends five, so 15 extra make the
    // 20 still accepted, and 16 extra make 21, one too many.
    const Case cases[] = {
        {"silent", with([](sim::Faults& f) { f.noReply = true; }), false, 0, 0,
         hart::OutcomeKind::NoResponse},
        {"wrong checksum", with([](sim::Faults& f) { f.wrongChecksum = true; }), false, 0, 0,
         hart::OutcomeKind::BadFrame},
        {"echo first", with([](sim::Faults& f) { f.echoRequest = true; }), false, 0, 0,
         hart::OutcomeKind::BadFrame},
        {"busy", with([](sim::Faults& f) { f.busy = true; }), false, 32, 0,
         hart::OutcomeKind::Busy},
        {"parity error", with([](sim::Faults& f) { f.communicationError = 0x40; }), true, 0, 1,
         hart::OutcomeKind::CommunicationError},
        {"twenty preambles", with([](sim::Faults& f) { f.extraPreambles = 15; }), true, 0, 0,
         hart::OutcomeKind::Completed},
        {"too many preambles", with([](sim::Faults& f) { f.extraPreambles = 16; }), false, 0, 0,
         hart::OutcomeKind::BadFrame},
        {"answers another command", with([](sim::Faults& f) { f.wrongCommand = true; }), false, 0,
         0, hart::OutcomeKind::WrongReply},
    };
    for (const auto& c : cases) {
        // Settings stay in force until replaced, so each case overwrites the one before it.
        loop.simulator.setFaults(c.faults);
        const auto done = loop.run(1);
        EXPECT_EQ(done.result, c.result) << c.name;
        EXPECT_EQ(done.command.responseCode, c.responseCode) << c.name;
        EXPECT_EQ(done.command.commError, c.commError) << c.name;
        EXPECT_EQ(done.command.outcome.kind, c.outcome) << c.name;
    }

    loop.simulator.setFaults(with([](sim::Faults& f) {
        f.foreignManufacturer = 0x26;
        f.extraStatusBits = 0x80;
    }));
    // Identification accepts another manufacturer's code and stores it, and the additional status
    // bit reaches the caller unchanged.
    const auto foreign = loop.run(0);
    EXPECT_TRUE(foreign.result);
    EXPECT_EQ(loop.model.manufacturerCode, 0x26);
    EXPECT_EQ(foreign.command.deviceStatus & 0x80, 0x80);
}

TEST(EndToEnd, TheDeviceRefusesWhatARealOneRefuses) {
    SimulatedLoop loop;
    ASSERT_TRUE(loop.run(0).result);
    loop.model.rangeUnits = 38;
    loop.model.upperRangeValue = 30000.0f;
    loop.model.lowerRangeValue = 0.0f;
    EXPECT_EQ(loop.run(35).command.responseCode, 11);
    loop.model.upperRangeValue = 10.0f;
    // Code 14 comes with a successful result, unlike the refusal with 11 above, so a nonzero
    // response code alone doesn't mean failure.
    EXPECT_EQ(loop.run(35).command.responseCode, 14);  // span below 25 Hz: a warning
    EXPECT_TRUE(loop.completions.back().result);

    // Write protection is set directly in the device; from here on 34 is refused with 7.
    loop.simulator.transmitter().update([](sim::TransmitterState& s) { s.writeProtect = 1; });
    EXPECT_EQ(loop.run(34).command.responseCode, 7);
    EXPECT_EQ(loop.run(168).command.responseCode, 0);  // not a write in the device's book
}

TEST(EndToEnd, ALateDevicesRepliesAreNeverTakenForTheNextRequest) {
    SimulatedLoop loop;
    ASSERT_TRUE(loop.run(0).result);
    // Later than the whole receive window of the fast profile.
    sim::Faults late;
    late.replyDelay = std::chrono::milliseconds(150);
    loop.simulator.setFaults(late);
    // Neighbouring commands have replies of different length and content, so a late answer to 12
    // that was accepted for 13 would fail the checks below.
    for (const int number : {12, 13, 15, 14, 12, 13}) {
        const auto n = static_cast<std::uint16_t>(number);
        const auto done = loop.run(n);
        // Timing out is allowed here, but a failed run must not be reported as Completed.
        if (!done.result) {
            EXPECT_NE(done.command.outcome.kind, hart::OutcomeKind::Completed) << n;
            continue;
        }
        // Whatever came back answers this command: its size and content fit.
        if (n == 12) {
            // 32 characters at six bits each take 24 bytes.
            EXPECT_EQ(done.command.replyData.size(), 24u);
            EXPECT_EQ(loop.model.message.substr(0, 13), "TESSALINE QTX");
        } else if (n == 13) {
            // Six bytes of tag, twelve of descriptor and three of date.
            EXPECT_EQ(done.command.replyData.size(), 21u);
            EXPECT_EQ(loop.model.tag.substr(0, 3), "QTX");
        }
    }
    loop.simulator.setFaults({});
    loop.run(1);  // lets the last late replies drain
    ASSERT_TRUE(loop.run(13).result);
    EXPECT_EQ(loop.model.tag.substr(0, 3), "QTX");
}

}  // namespace
}  // namespace tsl::device
