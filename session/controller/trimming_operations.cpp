/*
 * Runs the current trims, loop test, sensor trims and range captures, putting the values a command
 * needs into m_model before sending it or starting an activity. The user and factory current trims
 * take two presses of the same button: the first fixes the loop current, the second reads the
 * meter value the user typed, checks it and sends the trim. m_activity tells the two presses
 * apart, so it must stay on the trim's own activity between them. The unfix methods release the
 * loop by sending a fixed current of 0.
 */
#include <cmath>

#include "device/command_table.h"
#include "session/controller/session_controller.h"
#include "session/pages/number_text.h"
#include "session/pages/texts.h"
#include "session/texts/translation.h"

namespace tsl::session {

using namespace device::cmd;

namespace {

// Up to 20 characters of an edit, read as a decimal number (a point, whatever
// the locale); text that is not a number reads as 0, and so do NaN and
// infinities, which no meter shows.
float readNumber(const std::string& text) {
    // "4,02" is not 4: a number followed by anything else reads as no number.
    const auto value = ParseNumber(text.substr(0, 20), {".", ""});
    const float reading = value ? static_cast<float>(*value) : 0.0f;
    return std::isfinite(reading) ? reading : 0.0f;
}

}  // namespace

// Serves both presses for one end of the range. It goes ahead when idle (first press) or when this
// end's own activity runs (second press); a trim of the other end under way is refused.
void SessionController::userTrim(bool high) {
    const int activity = high ? kUserTrimHigh : kUserTrimLow;
    if (refuseUnless({kIdle, activity}, Tr("Session", "Must be idle before monitoring."))) {
        return;
    }
    auto& t = m_pages.trimming;
    // Taken before setActivity() below, since the later branches must still know how this press
    // began.
    const bool firstPress = m_activity == kIdle;
    // The read current is taken from its edit as the user left it.
    m_ui.readPage(Page::Trimming, m_pages);
    // The other end's button is disabled while this end is being trimmed, and this button's
    // caption changes to what its second press does. For the high end, lowEnabled goes false and
    // highCaption becomes "Trim Full".
    if (firstPress) {
        (high ? t.lowEnabled : t.highEnabled) = false;
        (high ? t.highCaption : t.lowCaption) = high ? "Trim Full" : "Trim Zero";
        t.unfixEnabled = true;
    }
    t.prompt = TrNoop("Session", "Enter read current");
    m_ui.writePage(Page::Trimming, m_pages);
    readView();
    if (firstPress) {
        setActivity(activity);
        m_view.caption = Tr("Session", "FIXING CURRENT");
        send(ReadUniqueIdentifier);
        setProgress(40);
        writeView();
        return;
    }
    m_view.caption = Tr("Session", "TRIMMING CURRENT");
    setProgress(60);
    writeView();
    const float read = readNumber(t.readCurrent);
    (high ? m_model.trimFullCurrent : m_model.trimZeroCurrent) = read;
    // The model holds the output limits in tenths of a milliampere: an outputUpper of 200 gives a
    // centre of 20.0 and accepts readings from 19.5 to 20.5, both ends included.
    const float centre =
        static_cast<float>(high ? m_model.outputUpper : m_model.outputLower) / 10.0f;
    const float low = centre - 0.5f;
    const float highEnd = centre + 0.5f;
    // A NaN would pass both comparisons, so this check relies on readNumber() turning it into 0.
    if (read < low || read > highEnd) {
        m_ui.playSound(Sound::Warning);
        warn(Tr("Session", "Error"),
             Say(Tr("Session",
                    "The value entered is not within the allowable range\r\r\n(%.2f to "
                    "%.2f mA)"),
                 static_cast<double>(low), static_cast<double>(highEnd)));
        // The activity is left as it is, so the next press counts as a second press again and the
        // user can correct the reading without fixing the current anew.
        return;
    }
    send(high ? TrimLoopCurrentGain : TrimLoopCurrentZero);
}

void SessionController::UserTrimLow() {
    userTrim(false);
}
void SessionController::UserTrimHigh() {
    userTrim(true);
}

// Has no idle check, so it can be used in the middle of a trim. It puts the buttons, captions and
// prompt back to their state before a first press, then releases the loop.
void SessionController::UnfixCurrent() {
    auto& t = m_pages.trimming;
    t.lowEnabled = t.highEnabled = true;
    t.unfixEnabled = false;
    t.lowCaption = "Fix Current Low";  // translated where it is shown
    t.highCaption = "Fix Current High";
    t.prompt = TrNoop("Session", "Fix current first");
    m_ui.writePage(Page::Trimming, m_pages);
    // Zero releases the loop and does not fix it at 0 mA; LoopTestFix() reads an entered 0 the
    // same way.
    m_model.fixedCurrent = 0.0f;
    // Releasing the loop comes first: a trim still settling on the line is
    // given up rather than the release refused.
    if (awaitingReply()) {
        abandonCommandInFlight();
    }
    send(FixCurrent);
    setBusy(true);
    writeView();
}

void SessionController::LoopTestFix() {
    if (refuseUnless({kIdle, kUserTrimLow}, Tr("Session", "Must be idle before monitoring."))) {
        return;
    }
    // The page is read first because the entered loopTestValue decides everything below.
    m_ui.readPage(Page::Trimming, m_pages);
    auto& t = m_pages.trimming;
    // An entered 0 makes this a release. A value of 12 disables both fix buttons and enables
    // unfix; 0 does the reverse and sends the same zero current as LoopTestUnfix().
    const bool releasing = t.loopTestValue == 0.0f;
    t.lowEnabled = t.highEnabled = releasing;
    t.unfixEnabled = !releasing;
    m_ui.writePage(Page::Trimming, m_pages);
    m_model.fixedCurrent = t.loopTestValue;
    readView();
    start(kLoopTest, Tr("Session", "FIXING CURRENT"), 40);
    setBusy(true);
}

// Runs the same kLoopTest activity as LoopTestFix(), with the current forced to 0 whatever the
// edit holds. Captions and prompt stay as they are, unlike in UnfixCurrent().
void SessionController::LoopTestUnfix() {
    if (refuseUnless({kIdle, kUserTrimLow}, Tr("Session", "Must be idle before monitoring."))) {
        return;
    }
    auto& t = m_pages.trimming;
    t.lowEnabled = t.highEnabled = true;
    t.unfixEnabled = false;
    m_ui.writePage(Page::Trimming, m_pages);
    m_model.fixedCurrent = 0.0f;
    readView();
    start(kLoopTest, Tr("Session", "FIXING CURRENT"), 40);
    setBusy(true);
}

void SessionController::ResetTrimming() {
    if (refuseUnless({kIdle, kUserTrimLow, kUserTrimHigh},
                     Tr("Session", "Must be idle before reseting trim values."))) {
        return;
    }
    if (ask(Tr("Session", "Warning"),
            Tr("Session", "Do you really want to reset the trimming ?")) != Answer::Yes) {
        return;
    }
    // The selector field is shared with ResetFactoryTrim(), which sets it to 2, so each reset must
    // set its own value before start().
    m_model.trimResetSelector = 1;
    readView();
    start(kResetUserTrim, Tr("Session", "RESET TRIM"), 0, true);
}

// Works in two presses as userTrim() does, but on the factory dialog and with fixed limits in
// place of the model's output range.
void SessionController::factoryTrim(bool high) {
    const int activity = high ? kFactoryTrimHigh : kFactoryTrimLow;
    if (refuseUnless({kIdle, activity}, Tr("Session", "Must be idle before monitoring."))) {
        return;
    }
    auto& f = m_factory;
    if (m_activity == kIdle) {
        (high ? f.lowEnabled : f.highEnabled) = false;
        (high ? f.highCaption : f.lowCaption) =
            high ? Tr("Session", "Trim 20mA") : Tr("Session", "Trim 4mA");
        f.unfixEnabled = true;
        m_ui.writeFactoryDialog(f);
        readView();
        start(activity, Tr("Session", "FIXING CURRENT"), 40);
        return;
    }
    readView();
    // Read on the second press only, as the first one uses nothing the user types.
    m_ui.readFactoryDialog(f);
    m_view.caption = Tr("Session", "TRIMMING CURRENT");
    setProgress(60);
    writeView();
    const float read = readNumber(f.outputCurrent);
    (high ? m_model.trimFullCurrent : m_model.trimZeroCurrent) = read;
    // The limits are included and are not centred on the nominal current: 4.5 passes for the low
    // end and 4.6 is refused. Text that is not a number reads as 0, which lies outside both
    // ranges, so it needs no check of its own.
    const bool inside = high ? (read >= 18.5f && read <= 21.5f) : (read >= 3.6f && read <= 4.5f);
    if (!inside) {
        m_ui.playSound(Sound::Warning);
        warn(Tr("Session", "Error"),
             high
                 ? Tr("Session", "The read value does not match allowable range (18.5 to 21.5mA) .")
                 : Tr("Session", "The read value does not match allowable range (3.6 to 4.5mA) ."));
        // As in userTrim(), the activity is kept, so a corrected reading can be sent with another
        // press.
        return;
    }
    send(high ? TrimOutputFull : TrimOutputZero);
}

void SessionController::FactoryTrim4mA() {
    factoryTrim(false);
}
void SessionController::FactoryTrim20mA() {
    factoryTrim(true);
}

// The factory dialog's counterpart of UnfixCurrent(): it too runs whatever the activity is, and
// gives up a command still awaiting its reply so that the release can go out.
void SessionController::FactoryUnfix() {
    auto& f = m_factory;
    f.lowEnabled = f.highEnabled = true;
    f.unfixEnabled = false;
    f.lowCaption = Tr("Session", "Fix Current @ 4mA");
    f.highCaption = Tr("Session", "Fix Current @ 20mA");
    m_ui.writeFactoryDialog(f);
    m_model.fixedCurrent = 0.0f;
    if (awaitingReply()) {
        abandonCommandInFlight();
    }
    send(FixCurrent);
    writeView();
}

void SessionController::ResetFactoryTrim() {
    if (refuseUnless({kIdle, kFactoryTrimLow, kFactoryTrimHigh},
                     Tr("Session", "Must be idle before reseting trim values."))) {
        return;
    }
    m_model.trimResetSelector = 2;
    readView();
    start(kResetFactoryTrim, Tr("Session", "RESET FACTORY TRIM"), 0, true);
}

// Handles both trim points in a single press; any value other than 1 is taken as point 2.
void SessionController::sensorTrim(int point) {
    if (refuseUnless({kIdle}, Tr("Session", "Must be idle before changing trim mode."))) {
        return;
    }
    GatherForm();
    warn(point == 1 ? Tr("Session", "Trim Point 1") : Tr("Session", "Trim Point 2"),
         point == 1 ? Tr("Session", "Adjust input signal to point 1 set value.")
                    : Tr("Session", "Adjust input signal to point 2 set value."));
    readView();
    // Reset before start(), so that a new trim does not carry on from the sample index an earlier
    // one reached.
    m_sampleIndex = 0;
    start(point == 1 ? kTrimPoint1 : kTrimPoint2,
          point == 1 ? Tr("Session", "TRIMMING POINT 1") : Tr("Session", "TRIMMING POINT 2"), 0,
          true);
}

void SessionController::TrimPoint1() {
    sensorTrim(1);
}
void SessionController::TrimPoint2() {
    sensorTrim(2);
}

void SessionController::DownloadTrimPoints() {
    if (refuseUnless({kIdle}, Tr("Session", "Must be idle before changing trim points."))) {
        return;
    }
    if (m_configurationUploaded == 0) {
        m_ui.playSound(Sound::Warning);
        warn(Tr("Session", "Warning"), Tr("Session", "Must connect to a device first."));
        return;
    }
    // The form is gathered before the comparison, so that the check sees the trim points as the
    // user left them.
    GatherForm();
    const float lrv = m_model.lowerRangeValue;
    const float urv = m_model.upperRangeValue;
    // The check applies only to a rising range. With 0 to 100, a trim point of 100 passes and
    // 100.5 is refused; with a reversed range of 100 to 0, or equal ends, the points go out
    // unchecked.
    if (lrv < urv) {
        const auto inside = [&](float v) { return v >= lrv && v <= urv; };
        if (!inside(m_model.trimPoint1Value) || !inside(m_model.trimPoint2Value)) {
            warn(Tr("Session", "ERROR"),
                 Tr("Session", "Trim points are not within configured range."));
            return;
        }
    }
    readView();
    start(kDownloadTrimPoints, Tr("Session", "DOWNLOAD TRIM PTS"));
}

void SessionController::capture(bool upper) {
    if (refuseUnless({kIdle}, Tr("Session", "Must be idle before changing trim mode."))) {
        return;
    }
    warn(upper ? Tr("Session", "Sensor Upper Range Capture")
               : Tr("Session", "Sensor Lower Range Capture"),
         upper ? Tr("Session", "Adjust sensor input to the upper range value.\r\r\nThen press OK.")
               : Tr("Session", "Adjust sensor input to the lower range value.\r\r\nThen press OK."),
         Icon::Information);
    // Reached only after warn() has returned, since the message asks the user to set the input
    // before pressing OK.
    readView();
    start(upper ? kCaptureUpperRange : kCaptureLowerRange,
          upper ? Tr("Session", "CAPTURING UPPER RANGE") : Tr("Session", "CAPTURING LOWER RANGE"));
}

void SessionController::CaptureLowerRange() {
    capture(false);
}
void SessionController::CaptureUpperRange() {
    capture(true);
}

}  // namespace tsl::session
