/*
 * Drives the session controller through whole operations against a simulated transmitter, then
 * checks what was sent and what the user was shown. A test sets the simulator's state or faults,
 * queues answers for the questions, starts an operation and runs the harness until the controller
 * is idle or a condition holds. Starting an operation only begins it, so checks placed before the
 * run see its first state, and those after it see its end. Results come from the sent command
 * numbers, the controller's view and the recorded messages, sounds, indicators and progress.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "hart/reference_tables.h"
#include "session/pages/texts.h"
#include "session_harness.h"

namespace tsl::session {
namespace {

using testing::SessionHarness;

// Progress values shown after each reply, without the 0 of the start and the
// final reset.
std::vector<int> between(const std::vector<int>& shown) {
    // The list must hold at least one value, because the copy starts behind the first. For example
    // {0, 10, 100, 100, 0} becomes {10, 100, 100}.
    std::vector<int> values(shown.begin() + 1, shown.end());
    // Zeros go from the end only: a 0 in the middle of an operation stays in the list and makes
    // the comparison fail.
    while (!values.empty() && values.back() == 0) {
        values.pop_back();
    }
    return values;
}

TEST(Chains, UploadReadsTheWholeConfigurationInOrder) {
    SessionHarness h;
    // The tag and range are set on the device, not in the model, so finding them in the view and
    // model later proves they were read.
    h.setState([](sim::TransmitterState& s) {
        s.tag = "FT-101";
        s.upperRangeValue = 2000.0f;
        s.lowerRangeValue = 100.0f;
    });
    h.controller.Upload();
    // These two checks must come before the run: the activity and caption change as soon as the
    // operation starts and are back to idle when it ends.
    EXPECT_EQ(h.controller.activity(), kUpload);
    EXPECT_EQ(h.controller.view().caption, "UPLOADING");
    ASSERT_TRUE(h.runUntilIdle());
    EXPECT_EQ(h.commands(), (std::vector<int>{0, 128, 14, 15, 145, 148, 172, 133, 136, 12, 13, 153,
                                              164, 160, 48}));
    // Fourteen values stand against fifteen commands, so the list can't be matched to the commands
    // one by one.
    EXPECT_EQ(between(h.ui.progress),
              (std::vector<int>{10, 20, 30, 40, 50, 55, 60, 65, 75, 80, 85, 90, 100, 100}));
    // The helper has dropped the closing 0, so the reset of the bar needs its own check.
    EXPECT_EQ(h.ui.progress.back(), 0);
    EXPECT_EQ(h.controller.view().caption, "IDLE");
    EXPECT_TRUE(h.controller.configurationUploaded());
    EXPECT_EQ(h.controller.view().tag, "FT-101");
    EXPECT_FLOAT_EQ(h.controller.model().upperRangeValue, 2000.0f);
    EXPECT_EQ(h.controller.view().comms, "Comms OK");
    EXPECT_EQ(h.controller.view().identity,
              "Tessaline\r\r\nQTX\r\r\nDevice ID = " +
                  std::to_string(h.simulator.transmitter().state().deviceId));
    EXPECT_TRUE(h.ui.sounds.empty());
    EXPECT_EQ(h.ui.indicators.back(), Indicator::DarkGreen);  // 15 good replies: the toggle is 1
}

TEST(Chains, DownloadWritesTheModelAndStampsTheDate) {
    SessionHarness h;
    // The new tag is put in the form alone; the device can only get it if the download takes the
    // form's contents over before writing.
    h.ui.form.tag = "NEWTAG";
    h.controller.Download();
    ASSERT_TRUE(h.runUntilIdle());
    EXPECT_EQ(h.ui.messages.at(0).message.title, "Download configuration");
    EXPECT_EQ(h.ui.messages.at(0).message.text, "Do you really want to do this ?");
    EXPECT_EQ(h.commands(),
              (std::vector<int>{0, 129, 147, 17, 35, 18, 34, 144, 143, 171, 132, 152, 40}));
    EXPECT_EQ(between(h.ui.progress),
              (std::vector<int>{10, 30, 40, 50, 60, 65, 70, 80, 90, 95, 100, 100}));
    const auto device = h.simulator.transmitter().state();
    EXPECT_EQ(device.tag, "NEWTAG");
    EXPECT_EQ(device.day, 16);
    EXPECT_EQ(device.month, 12);
    // HART counts years from 1900, so 126 is 2026.
    EXPECT_EQ(device.year, 126);
    EXPECT_FALSE(device.fixedCurrentMode);
    EXPECT_EQ(h.controller.view().month, "Dec");
    EXPECT_EQ(h.controller.view().caption, "IDLE");
}

TEST(Chains, DownloadAnsweredNoSendsNothing) {
    SessionHarness h;
    h.ui.answers = {Answer::No};
    h.controller.Download();
    // Settling gives a command sent in spite of the answer time to show up before the list is
    // checked.
    h.settle();
    EXPECT_TRUE(h.commands().empty());
    EXPECT_EQ(h.controller.activity(), kIdle);
}

TEST(Chains, MalfunctionAtDownloadAsksFirst) {
    SessionHarness h;
    sim::Faults faults;
    faults.extraStatusBits = 0x80;
    h.simulator.setFaults(faults);
    // The answers are used in the order of the questions: the general confirmation, the form that
    // was not read completely, then the malfunction.
    h.ui.answers = {Answer::Yes, Answer::Yes, Answer::No};
    h.controller.Download();
    ASSERT_TRUE(h.runUntilIdle());
    // The malfunction is known only from the device's reply, so command 0 has gone out before the
    // last question. The No then stops the chain ahead of the first write.
    EXPECT_EQ(h.commands(), std::vector<int>{0});
    ASSERT_EQ(h.ui.messages.size(), 3u);
    EXPECT_EQ(h.ui.messages[1].message.text, kIncompleteFormText);
    EXPECT_EQ(h.ui.messages[2].message.text,
              "Device Malfunction.\r\r\nDownload might not complete successfully\r\nand device may "
              "not take configuration.\r\r\rCheck additional status information.\r\r\nDo you wish "
              "to continue ?");
    EXPECT_EQ(h.ui.sounds, std::vector<Sound>{Sound::Warning});
    EXPECT_EQ(h.controller.view().caption, "IDLE");
    EXPECT_EQ(h.controller.view().deviceStatus, "Device Malfunction");
}

// A failed upload leaves the device's identity over default values: sending
// those is asked about, until the form holds a whole configuration again.
TEST(Chains, ADownloadOfAFormNotReadCompletelyAsksFirst) {
    SessionHarness h;
    sim::Faults silent;
    silent.noReply = true;
    h.simulator.setFaults(silent);
    h.controller.Upload();
    ASSERT_TRUE(h.runUntilIdle());
    // The rest means something only if this upload really failed, so the test stops here
    // otherwise.
    ASSERT_FALSE(h.controller.lastEnd().outcome.ok());
    h.simulator.setFaults({});
    // The failed upload has left its own commands in the list, so the download is judged by the
    // count not growing, not by an empty list.
    const auto sentBefore = h.commands().size();
    // Without this, messages from the upload would shift the indexes checked below.
    h.ui.messages.clear();
    h.ui.answers = {Answer::Yes, Answer::No};
    h.controller.Download();
    ASSERT_TRUE(h.runUntilIdle());
    ASSERT_EQ(h.ui.messages.size(), 2u);
    EXPECT_EQ(h.ui.messages[0].message.text, "Do you really want to do this ?");
    EXPECT_EQ(h.ui.messages[1].message.text,
              "The configuration was not read completely; downloading will write the values "
              "shown.");
    EXPECT_EQ(h.ui.messages[1].message.buttons, Buttons::YesNo);
    EXPECT_EQ(h.commands().size(), sentBefore);  // nothing sent

    // A complete upload lifts the condition: the next download asks only the general question,
    // which is why one message is expected and one answer is enough.
    h.controller.Upload();
    ASSERT_TRUE(h.runUntilIdle());
    ASSERT_TRUE(h.controller.lastEnd().outcome.ok());
    h.ui.messages.clear();
    h.ui.answers = {Answer::Yes};
    h.controller.Download();
    ASSERT_TRUE(h.runUntilIdle());
    ASSERT_EQ(h.ui.messages.size(), 1u);
    EXPECT_TRUE(h.controller.lastEnd().outcome.ok()) << h.controller.lastEnd().text;
}

TEST(Chains, MonitoringAlternatesThreeAndTwoUntilStop) {
    SessionHarness h;
    // An input of 250 Hz reads as 25 % of the range, and 25 % of the 4 to 20 mA span is 4 + 0.25 *
    // 16 = 8 mA, the current expected below.
    h.setState([](sim::TransmitterState& s) { s.inputValue = 250.0f; });
    h.controller.Monitor();
    // Monitoring has no end of its own, so the run waits for a count: 15 commands of the opening
    // upload and three pairs of readings make 21.
    ASSERT_TRUE(h.runUntil([&] { return h.commands().size() >= 21; }));
    h.controller.Stop();
    h.runUntilIdle();
    auto sent = h.commands();
    const std::vector<int> upload{0,   128, 14, 15,  145, 148, 172, 133,
                                  136, 12,  13, 153, 164, 160, 48};
    ASSERT_GE(sent.size(), 21u);
    EXPECT_EQ(std::vector<int>(sent.begin(), sent.begin() + 15), upload);
    // Index 15 is the first reading and must be command 3, index 16 command 2, and so on. The loop
    // runs to the end of the list, so commands sent after the 21st must keep the alternation too.
    for (std::size_t i = 15; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i], (i - 15) % 2 == 0 ? 3 : 2) << i;
    }
    EXPECT_EQ(h.controller.view().pvText, "250.00 Hz");
    EXPECT_EQ(h.controller.view().currentText, "8.00 mA");
    EXPECT_EQ(h.controller.view().percentText, "25.00 %");
    EXPECT_EQ(h.controller.view().caption, "IDLE");
    // Nothing more is sent once stopped.
    const auto count = h.commands().size();
    h.settle();
    EXPECT_EQ(h.commands().size(), count);
}

TEST(Chains, SearchFindingAForeignDeviceEndsWithItsName) {
    SessionHarness h;
    sim::Faults faults;
    faults.foreignManufacturer = 0x26;
    h.simulator.setFaults(faults);
    h.controller.Search();
    EXPECT_EQ(h.controller.view().caption, "SEARCHING");
    ASSERT_TRUE(h.runUntilIdle());
    // Identification alone settles it: no further command goes to a device of another maker.
    EXPECT_EQ(h.commands(), std::vector<int>{0});
    EXPECT_EQ(h.ui.sounds, std::vector<Sound>{Sound::SystemExclamation});
    ASSERT_EQ(h.ui.messages.size(), 1u);
    EXPECT_EQ(h.ui.messages[0].message.title, "Error - device type");
    EXPECT_EQ(h.ui.messages[0].message.text,
              "Device is not a Tessaline QTX\n\nDetected device:  QTX");
    // The lines of the identity are parted by carriage returns, so the text before the first one
    // is the manufacturer's name.
    EXPECT_EQ(h.controller.view().identity.substr(0, h.controller.view().identity.find('\r')),
              hart::ManufacturerName(0x26));
    EXPECT_EQ(h.controller.view().caption, "IDLE");
}

TEST(Chains, ASearchThatFindsAQtxBecomesAnUpload) {
    SessionHarness h;
    h.controller.Search();
    ASSERT_TRUE(h.runUntilIdle());
    // Fifteen is the length of a plain upload, so the search's identification serves as its first
    // command and is not sent a second time.
    EXPECT_EQ(h.commands().size(), 15u);
    EXPECT_TRUE(h.controller.configurationUploaded());
}

TEST(Chains, NoReplyEndsSearchAndUploadWithTheirSounds) {
    struct Case {
        const char* name;
        std::function<void(SessionController&)> start;
        Sound sound;
    };
    const Case cases[] = {
        {"search", [](SessionController& c) { c.Search(); }, Sound::SystemExclamation},
        {"upload", [](SessionController& c) { c.Upload(); }, Sound::Warning},
        {"monitor", [](SessionController& c) { c.Monitor(); }, Sound::Warning},
    };
    for (const auto& c : cases) {
        // A new harness for each case keeps the sounds and indicators of one from counting in the
        // next.
        SessionHarness h;
        sim::Faults faults;
        faults.noReply = true;
        h.simulator.setFaults(faults);
        // With no retries a case fails after its first unanswered attempt, which keeps the test
        // short.
        h.transport->SetRetries(0);
        c.start(h.controller);
        ASSERT_TRUE(h.runUntilIdle()) << c.name;
        EXPECT_EQ(h.ui.sounds, std::vector<Sound>{c.sound}) << c.name;
        EXPECT_EQ(h.controller.view().comms, "No Response") << c.name;
        EXPECT_EQ(h.controller.view().caption, "IDLE") << c.name;
        EXPECT_EQ(h.ui.indicators.back(), Indicator::DarkRed) << c.name;
        EXPECT_EQ(h.ui.progress.back(), 0) << c.name;
    }
}

TEST(Chains, ACommunicationErrorFreezesTheActivityUntilStop) {
    SessionHarness h;
    h.controller.Upload();
    // The fault is set only after the third command, so the error meets an upload already under
    // way.
    ASSERT_TRUE(h.runUntil([&] { return h.commands().size() >= 3; }));
    sim::Faults faults;
    faults.communicationError = 0x08;
    h.simulator.setFaults(faults);
    const int before = h.completions;
    // Waiting for idle would not work here, since the activity stays on after this error until it
    // is stopped.
    ASSERT_TRUE(h.runUntil([&] { return h.controller.view().comms == "Communication Error"; }));
    h.settle();
    EXPECT_EQ(h.controller.activity(), kUpload);
    EXPECT_EQ(h.controller.view().caption, "UPLOADING");
    EXPECT_EQ(h.ui.indicators.back(), Indicator::Red);
    // Two completions are allowed for exchanges near the moment the fault is set; a chain that
    // went on would exceed them while settling.
    EXPECT_LE(h.completions, before + 2);
    EXPECT_TRUE(h.controller.StopEnabled());
    h.controller.Stop();
    EXPECT_EQ(h.controller.activity(), kIdle);
    EXPECT_EQ(h.controller.view().caption, "IDLE");
    // The stop ends it, but the communication error is what happened.
    ASSERT_FALSE(h.ui.ends.empty());
    EXPECT_EQ(h.ui.ends.back().outcome.kind, hart::OutcomeKind::CommunicationError);
    // The status byte has its top bit set to mark a communication error, so the fault 0x08 arrives
    // as 0x80 | 0x08 = 0x88.
    EXPECT_EQ(h.ui.ends.back().outcome.detail, 0x88);
    EXPECT_NE(h.ui.ends.back().text.find("Upload failed: the device reported a communication "
                                         "error, status 0x88: Communications Error: Checksum"),
              std::string::npos)
        << h.ui.ends.back().text;
}

TEST(Chains, AnUnpluggedModemEndsTheOperationAtOnceAndIsTakenAgainWhenBack) {
    SessionHarness h;
    // Atomics let the observer count on another thread than the one running the test.
    std::atomic<int> sentAfterUnplug{0};
    std::atomic<bool> unplugged{false};
    h.transport->SetFrameObserver([&](hart::FrameDirection direction, const hart::Bytes&) {
        if (direction == hart::FrameDirection::Sent && unplugged) {
            ++sentAfterUnplug;
        }
    });
    h.controller.Upload();
    ASSERT_TRUE(h.runUntil([&] { return h.commands().size() >= 4; }));
    // The flag goes up before the port disappears, so no frame sent after the unplugging is
    // missed. One frame may still fall in between, hence the limit of 1 below.
    unplugged = true;
    h.simulator.unplug();
    ASSERT_TRUE(h.runUntilIdle());
    ASSERT_FALSE(h.ui.ends.empty());
    EXPECT_EQ(h.ui.ends.back().outcome.kind, hart::OutcomeKind::PortGone);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with these words.
    EXPECT_EQ(h.ui.ends.back().text.rfind("Upload failed: the port failed during the exchange", 0),
              0u)
        << h.ui.ends.back().text;
    // No retry is spent on a vanished port, and the port is let go.
    EXPECT_LE(sentAfterUnplug.load(), 1);
    EXPECT_FALSE(h.transport->IsPortOpen());

    h.simulator.plugIn();
    h.forget();
    // The port was closed above, so a successful upload shows that it is opened again once the
    // modem is back.
    h.controller.Upload();
    ASSERT_TRUE(h.runUntilIdle());
    EXPECT_TRUE(h.controller.lastEnd().outcome.ok()) << h.controller.lastEnd().text;
    EXPECT_TRUE(h.controller.configurationUploaded());
}

TEST(Chains, OperationsAreRefusedWhileAnotherRuns) {
    SessionHarness h;
    h.controller.Upload();
    // Nothing runs the harness between these calls, so the first upload is still active for each
    // of them. The refusals are listed in the order of the calls.
    h.controller.Download();
    h.controller.Monitor();
    h.controller.Search();
    h.controller.Upload();
    EXPECT_EQ(h.ui.messageTexts(),
              (std::vector<std::string>{
                  "Must be idle before downloading.", "Must be idle before monitoring.",
                  "Must be idle before performing search.", "Must be idle before uploading."}));
    EXPECT_EQ(h.ui.sounds.size(), 4u);
    EXPECT_EQ(h.ui.messages[0].message.title, "Warning");
    h.runUntilIdle();

    // Locking the menus takes an activity of its own: idle commands are off as in an operation,
    // yet there is nothing to stop.
    h.controller.LockMenus();
    EXPECT_EQ(h.controller.activity(), kPortSetup);
    EXPECT_FALSE(h.controller.StopEnabled());
    EXPECT_FALSE(h.controller.IdleCommandsEnabled());
    h.controller.UnlockMenus();
    EXPECT_EQ(h.controller.activity(), kIdle);
    EXPECT_TRUE(h.controller.IdleCommandsEnabled());
}

TEST(Chains, StartupTimerSearchesWithTheUploadCaption) {
    SessionHarness h;
    h.controller.InitialUpdate(false);
    EXPECT_TRUE(h.ui.timers.empty());
    h.controller.InitialUpdate(true);
    ASSERT_EQ(h.ui.timers.size(), 1u);
    EXPECT_EQ(h.ui.timers[0], std::chrono::milliseconds(1000));
    // The harness records the timer but the test fires it by hand, so there is no wait of a
    // second.
    h.controller.OnStartupTimer();
    // Caption and activity differ on purpose here: a search started by the user shows SEARCHING
    // instead.
    EXPECT_EQ(h.controller.view().caption, "UPLOADING");
    EXPECT_EQ(h.controller.activity(), kSearch);
    ASSERT_TRUE(h.runUntilIdle());
    EXPECT_TRUE(h.controller.configurationUploaded());
}

}  // namespace
}  // namespace tsl::session
