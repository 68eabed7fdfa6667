/*
 * Runs a list of operator scenarios against a simulated transmitter and compares what happened
 * with a stored transcript for each. A scenario is a function that drives the harness: it sets the
 * device state, queues answers, starts operations and waits for them to finish. Afterwards the
 * received frames, progress, messages, sounds, endings and final control values are written out as
 * text. Depending on an environment variable, that text is compared with the transcript or
 * replaces it. The helper functions hold the waits and setups that several scenarios share.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "session_harness.h"
#include "sim/child_process.h"

// Every operation's frames on the wire, with what the user saw, against
// recorded transcripts: a reshuffle of the vocabulary or the chains that
// changes one byte, one progress step or one message fails here.
// QTX_UPDATE_GOLDEN=1 rewrites the transcripts (review the diff before committing).

namespace tsl::session {
namespace {

using testing::SessionHarness;

// Waits long enough for a loaded machine that a late reply is never a
// missing one, and a retried frame never enters a transcript.
hart::Timing patientTiming() {
    // Starts from the fast test timing and lengthens just these two waits, so the other intervals
    // stay short.
    auto timing = hart::Timing::fast();
    timing.readTimeoutPerByte = std::chrono::milliseconds{20};
    timing.preamblePoll = std::chrono::milliseconds{5};
    return timing;
}

// With frameLimit at 0 the whole run is recorded; any other value keeps that many frames and
// nothing else.
struct Scenario {
    const char* name;
    std::function<void(SessionHarness&)> run;
    // Monitoring runs until stopped: only its first frames are fixed.
    std::size_t frameLimit = 0;
};

// Line breaks inside a message are written as visible escapes, so one message stays on one line of
// the transcript.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string transcript(SessionHarness& h, const Scenario& scenario) {
    std::ostringstream out;
    std::size_t count = 0;
    for (const auto& frame : h.simulator.receivedFrames()) {
        // The counter moves on only when a limit is set. With a limit of 24, the frames counted 0
        // to 23 are written and the next one ends the loop.
        if (scenario.frameLimit != 0 && count++ >= scenario.frameLimit) {
            break;
        }
        out << '>';
        for (std::uint8_t byte : frame.raw) {
            // Room for a space, two hex digits and the terminating zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02X", byte);
            out << hex;
        }
        out << '\n';
    }
    // How far a limited scenario gets before it is stopped depends on timing, so progress,
    // messages and endings are left out.
    if (scenario.frameLimit != 0) {
        return out.str();
    }
    out << "progress:";
    for (int p : h.ui.progress) {
        out << ' ' << p;
    }
    out << '\n';
    for (const auto& shown : h.ui.messages) {
        // The answer is written as its number, as are the sounds below, so reordering either enum
        // changes the transcripts without any change in behaviour.
        out << "message: " << escaped(shown.message.title) << " | " << escaped(shown.message.text)
            << " | " << static_cast<int>(shown.answer) << '\n';
    }
    out << "sounds:";
    for (Sound s : h.ui.sounds) {
        out << ' ' << static_cast<int>(s);
    }
    out << '\n';
    for (const auto& end : h.ui.ends) {
        out << "end: " << end.activity << ' ' << hart::OutcomeName(end.outcome.kind) << " | "
            << escaped(end.text) << '\n';
    }
    out << "caption: " << h.controller.view().caption << '\n';
    out << "trimming: " << h.ui.controls.trimming.trimmedPoint1 << " | "
        << h.ui.controls.trimming.trimmedPoint2 << '\n';
    out << "table: " << h.ui.tableControls.count << ' ' << h.ui.tableControls.status << '\n';
    return out.str();
}

// ASSERT macros need a function that returns void and leave just that function when they fail. The
// scenario carries on after a failure here, and the loop in the test notices it.
void idle(SessionHarness& h) {
    ASSERT_TRUE(h.runUntilIdle());
}

// For operations that pause for the user: the caption shows that the pause has been reached, where
// waiting for idle would not fit.
void untilCaption(SessionHarness& h, const std::string& caption) {
    ASSERT_TRUE(h.runUntil([&] { return h.controller.view().caption == caption; })) << caption;
    h.settle();
}

void upload(SessionHarness& h) {
    h.controller.Upload();
    idle(h);
}

void threePoints(SessionHarness& h) {
    // The dialog is opened before the points are entered, so nothing that opening places in the
    // controls can replace them. The points are 100,10 then 200,20 then 300,30.
    h.controller.OpenCustomTableDialog();
    h.ui.tableControls.count = 3;
    for (int i = 0; i < 3; ++i) {
        h.ui.tableControls.x[static_cast<std::size_t>(i)] = 100.0f * static_cast<float>(i + 1);
        h.ui.tableControls.y[static_cast<std::size_t>(i)] = 10.0f * static_cast<float>(i + 1);
    }
}

void malfunctioning(SessionHarness& h) {
    sim::Faults faults;
    // Bit 0x80 of the HART device status reports a malfunction. Call this before the operation
    // starts, so that its replies already carry the bit.
    faults.extraStatusBits = 0x80;
    h.simulator.setFaults(faults);
}

void sensorTrim(SessionHarness& h, int revision, int point) {
    h.setState([&](sim::TransmitterState& s) {
        s.softwareRevision = static_cast<std::uint8_t>(revision);
        s.inputValue = 42.0f;
    });
    // Any point other than 1 selects the second trim point. The scenarios use revisions 5 and 6 to
    // record the frames for old and new firmware.
    point == 1 ? h.controller.TrimPoint1() : h.controller.TrimPoint2();
    idle(h);
}

const Scenario kScenarios[] = {
    {"search-at-start",
     [](SessionHarness& h) {
         h.controller.OnStartupTimer();
         idle(h);
     }},
    {"search",
     [](SessionHarness& h) {
         h.controller.Search();
         idle(h);
     }},
    {"upload",
     [](SessionHarness& h) {
         // The device is given values that differ from the defaults, so the transcript shows them
         // arriving.
         h.setState([](sim::TransmitterState& s) {
             s.tag = "FT-101";
             s.upperRangeValue = 2000.0f;
         });
         upload(h);
     }},
    {"download-defaults",
     [](SessionHarness& h) {
         h.ui.form.tag = "NEWTAG";
         h.controller.Download();
         idle(h);
     }},
    {"upload-edit-download",
     [](SessionHarness& h) {
         upload(h);
         h.ui.form.descriptor = "SECOND LINE";
         h.ui.form.message = "A MESSAGE OF THE TECHNICIAN";
         h.controller.Download();
         idle(h);
     }},
    {"download-malfunction-declined",
     [](SessionHarness& h) {
         malfunctioning(h);
         // Two questions are accepted and the third is refused, so the transcript fixes how far
         // the download gets before that refusal.
         h.ui.answers = {Answer::Yes, Answer::Yes, Answer::No};
         h.controller.Download();
         idle(h);
     }},
    {"monitor",
     [](SessionHarness& h) {
         h.controller.Monitor();
         // Waits for as many frames as the frameLimit below; if the two numbers differed, the
         // transcript could come out short.
         ASSERT_TRUE(h.runUntil([&] { return h.simulator.receivedFrames().size() >= 24; }));
         h.controller.Stop();
         h.settle();
     },
     24},
    {"user-trim-low",
     [](SessionHarness& h) {
         h.controller.UserTrimLow();
         untilCaption(h, "OUTPUT TRIMMING");
         // The first call leads up to the pause, and this text is the meter reading that the
         // second call takes in.
         h.ui.controls.trimming.readCurrent = "4.01";
         // Counted before the call, so that a completion arriving at once is still noticed.
         const int before = h.completions;
         h.controller.UserTrimLow();
         ASSERT_TRUE(h.runUntil([&] { return h.completions > before; }));
         h.controller.UnfixCurrent();
         idle(h);
     }},
    {"user-trim-high-stopped",
     [](SessionHarness& h) {
         h.controller.UserTrimHigh();
         untilCaption(h, "OUTPUT TRIMMING");
         const int before = h.completions;
         // Stops at the pause without entering a reading, to record how an abandoned trim ends.
         h.controller.Stop();
         ASSERT_TRUE(h.runUntil([&] { return h.completions > before; }));
         h.settle();
     }},
    {"factory-trim-4mA",
     [](SessionHarness& h) {
         h.controller.FactoryTrim4mA();
         untilCaption(h, "FACTORY OUTPUT TRIMMING");
         h.ui.factoryControls.outputCurrent = "4.02";
         h.controller.FactoryTrim4mA();
         idle(h);
     }},
    {"factory-trim-20mA",
     [](SessionHarness& h) {
         h.controller.FactoryTrim20mA();
         untilCaption(h, "FACTORY OUTPUT TRIMMING");
         h.ui.factoryControls.outputCurrent = "19.97";
         h.controller.FactoryTrim20mA();
         idle(h);
     }},
    {"factory-unfix",
     [](SessionHarness& h) {
         h.controller.FactoryTrim4mA();
         untilCaption(h, "FACTORY OUTPUT TRIMMING");
         h.controller.FactoryUnfix();
         idle(h);
     }},
    {"sensor-trim-point1-old-firmware", [](SessionHarness& h) { sensorTrim(h, 5, 1); }},
    {"sensor-trim-point2-new-firmware", [](SessionHarness& h) { sensorTrim(h, 6, 2); }},
    {"download-trim-points",
     [](SessionHarness& h) {
         upload(h);
         h.ui.active = Page::Trimming;
         // Refreshing fills the page from the uploaded model, so the trim points have to be typed
         // afterwards or they would be overwritten.
         h.controller.RefreshForm();
         h.ui.controls.trimming.point1 = 10.0f;
         h.ui.controls.trimming.point2 = 900.0f;
         h.controller.DownloadTrimPoints();
         idle(h);
     }},
    {"capture-upper",
     [](SessionHarness& h) {
         h.setState([](sim::TransmitterState& s) { s.inputValue = 750.0f; });
         h.controller.CaptureUpperRange();
         idle(h);
     }},
    {"capture-lower-malfunction",
     [](SessionHarness& h) {
         malfunctioning(h);
         h.controller.CaptureLowerRange();
         idle(h);
     }},
    {"reset-trimming",
     [](SessionHarness& h) {
         h.controller.ResetTrimming();
         idle(h);
     }},
    {"reset-factory-trim",
     [](SessionHarness& h) {
         h.controller.OpenFactoryDialog();
         h.controller.ResetFactoryTrim();
         idle(h);
     }},
    {"loop-test",
     [](SessionHarness& h) {
         h.ui.controls.trimming.loopTestValue = 12.0f;
         h.ui.active = Page::Trimming;
         h.controller.LoopTestFix();
         idle(h);
         h.controller.LoopTestUnfix();
         idle(h);
     }},
    {"quick-scaling-over-curve-accepted",
     [](SessionHarness& h) {
         // No answer is queued, so the questions are accepted by default. The next scenario has
         // the same setup and refuses the second question, which leaves that answer as the one
         // difference between the two transcripts.
         h.setState([](sim::TransmitterState& s) { s.config3 = 0x81; });
         h.ui.active = Page::Range;
         h.ui.controls.range.scalingEnabled = true;
         h.controller.QuickSetScaling();
         idle(h);
     }},
    {"quick-scaling-over-curve-declined",
     [](SessionHarness& h) {
         h.setState([](sim::TransmitterState& s) { s.config3 = 0x81; });
         h.ui.active = Page::Range;
         h.ui.controls.range.scalingEnabled = true;
         h.ui.answers = {Answer::Yes, Answer::No};
         h.controller.QuickSetScaling();
         idle(h);
     }},
    {"quick-scaling-off",
     [](SessionHarness& h) {
         h.ui.active = Page::Range;
         h.ui.controls.range.scalingEnabled = false;
         h.controller.QuickSetScaling();
         idle(h);
     }},
    {"quick-curve-over-scaling",
     [](SessionHarness& h) {
         // The reverse conflict: scaling is active in the device while the curve is being switched
         // on.
         h.setState([](sim::TransmitterState& s) { s.scalingEnabled = true; });
         h.ui.active = Page::CustomCurve;
         h.ui.controls.customCurve.enabled = true;
         h.controller.QuickSetCustomCurveMode();
         idle(h);
     }},
    {"quick-curve-off",
     [](SessionHarness& h) {
         h.ui.active = Page::CustomCurve;
         h.ui.controls.customCurve.enabled = false;
         h.controller.QuickSetCustomCurveMode();
         idle(h);
     }},
    {"curve-range-write-and-read",
     [](SessionHarness& h) {
         upload(h);
         h.ui.active = Page::CustomCurve;
         h.ui.controls.customCurve.units = "GALLONS";
         h.ui.controls.customCurve.upper = 50.0f;
         h.controller.SetCustomCurveRange();
         idle(h);
         h.controller.ReadCustomCurveRange();
         idle(h);
     }},
    {"quick-trimming",
     [](SessionHarness& h) {
         upload(h);
         h.ui.active = Page::Trimming;
         h.controller.RefreshForm();
         h.controller.QuickSetTrimming();
         idle(h);
     }},
    {"table-download-then-upload",
     [](SessionHarness& h) {
         threePoints(h);
         h.controller.TableDownload();
         idle(h);
         // The controls are emptied between the two transfers, so the point count in the
         // transcript comes from the upload and not from what was typed.
         h.ui.tableControls = TableDialogData{};
         h.controller.TableUpload();
         idle(h);
     }},
    {"table-download-no-points-cancelled",
     [](SessionHarness& h) {
         h.controller.OpenCustomTableDialog();
         h.ui.tableControls.count = 0;
         h.controller.TableDownload();
         // The list is checked for emptiness first, because back() on an empty vector is
         // undefined.
         ASSERT_TRUE(h.runUntil([&] {
             return !h.ui.messages.empty() &&
                    h.ui.messages.back().message.text == "No custom points !!!";
         }));
         h.settle();
         h.controller.TableCancel();
         h.settle();
     }},
    {"factory-settings",
     [](SessionHarness& h) {
         upload(h);
         h.controller.OpenFactoryDialog();
         h.ui.factoryControls.hardwareRevision = 9;
         h.controller.SetHardwareRevision();
         idle(h);
         // The second setting is entered after the first write has become idle, so the two
         // operations do not overlap.
         h.ui.factoryControls.deviceId = 0x123456;
         h.controller.SetDeviceId();
         idle(h);
     }},
    {"additional-status",
     [](SessionHarness& h) {
         sim::Faults faults;
         faults.extraStatusBits = 0x10;
         h.simulator.setFaults(faults);
         h.controller.OpenAdditionalStatusDialog();
         idle(h);
     }},
};

// The scenario name is also the file name, so names must be unique, and renaming a scenario means
// renaming its transcript.
std::string goldenPath(const char* name) {
    return sim::BesideThisProgram(QTX_GOLDEN_BESIDE_TESTS) + "/" + name + ".trace";
}

TEST(GoldenTraces, EveryOperationPutsTheRecordedFramesOnTheWire) {
    // Being set is enough: a value of 0 or an empty value also rewrites the transcripts.
    const bool update = std::getenv("QTX_UPDATE_GOLDEN") != nullptr;
    for (const auto& scenario : kScenarios) {
        SCOPED_TRACE(scenario.name);
        // A new harness for each scenario keeps device state, queued answers and recorded messages
        // from reaching the next one.
        SessionHarness h(patientTiming());
        scenario.run(h);
        // A fatal failure inside a scenario has left just the inner function. Returning here keeps
        // a broken run from being compared or, in update mode, from replacing a good transcript.
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        h.settle();
        const std::string actual = transcript(h, scenario);
        // Checked before the update branch, so a run without any frames cannot be stored as a
        // transcript.
        ASSERT_FALSE(h.simulator.receivedFrames().empty()) << "nothing went on the wire";
        if (update) {
            std::ofstream(goldenPath(scenario.name), std::ios::binary) << actual;
            continue;
        }
        std::ifstream in(goldenPath(scenario.name), std::ios::binary);
        // A missing transcript ends the whole test, while a mismatch below is reported and the
        // next scenario still runs.
        ASSERT_TRUE(in) << "no transcript at " << goldenPath(scenario.name);
        std::stringstream expected;
        expected << in.rdbuf();
        EXPECT_EQ(actual, expected.str());
    }
}

}  // namespace
}  // namespace tsl::session
