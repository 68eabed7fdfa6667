/*
 * Turns the end of an activity into one line for the user: what ended, how, and what that leaves
 * in the device. ActivityEndText chooses the sentence by the outcome first and the activity
 * second. For failures, and for stops other than a monitoring stop, withState appends the warning
 * that deviceState derives from the progress counters. Nothing is kept between calls, so the
 * counters must describe the activity that is passed with them.
 */
#include "session/controller/activity_end_text.h"

#include "session/controller/session_types.h"
#include "session/pages/texts.h"
#include "session/texts/outcome_text.h"
#include "session/texts/translation.h"

namespace tsl::session {

// The name comes back in its source wording; ActivityEndText does the lookup by passing it to Tr
// under the same context. Names start in lower case so that they fit inside a sentence.
std::string ActivityName(int activity) {
    switch (activity) {
        case kUpload:
            return TrNoop("Session", "upload");
        case kDownload:
            return TrNoop("Session", "download");
        case kMonitor:
            return TrNoop("Session", "monitoring");
        case kSearch:
            return TrNoop("Session", "search");
        // Both ends of the output share one name, so the sentence does not tell which end was
        // being trimmed.
        case kUserTrimLow:
        case kUserTrimHigh:
            return TrNoop("Session", "output trim");
        case kResetUserTrim:
            return TrNoop("Session", "trim reset");
        case kSetDeviceId:
            return TrNoop("Session", "setting the device ID");
        case kSetHardwareRevision:
            return TrNoop("Session", "setting the hardware revision");
        case kFactoryTrimLow:
        case kFactoryTrimHigh:
            return TrNoop("Session", "factory output trim");
        case kResetFactoryTrim:
            return TrNoop("Session", "factory trim reset");
        case kDownloadTable:
            return TrNoop("Session", "table download");
        case kDownloadTrimPoints:
            return TrNoop("Session", "trim points download");
        case kTrimPoint1:
        case kTrimPoint2:
            return TrNoop("Session", "sensor trim");
        case kReadAdditionalStatus:
            return TrNoop("Session", "reading the additional status");
        case kLoopTest:
            return TrNoop("Session", "loop test");
        case kQuickSetTrimming:
        case kSetCustomCurveRange:
        case kQuickSetCustomCurveMode:
        case kQuickSetScaling:
            return TrNoop("Session", "quick set");
        case kReadCustomCurveRange:
            return TrNoop("Session", "reading the custom curve range");
        case kUploadTable:
            return TrNoop("Session", "table upload");
        case kCaptureLowerRange:
        case kCaptureUpperRange:
            return TrNoop("Session", "range capture");
        case kPortSetup:
            return TrNoop("Session", "port set-up");
        // A code without a case still gets a usable noun, so callers need no test for an empty
        // name.
        default:
            return TrNoop("Session", "operation");
    }
}

namespace {

// Runs on the translated name and raises only ASCII a to z: "upload" becomes "Upload", while an
// empty text or one that starts with a multi-byte UTF-8 letter comes back unchanged.
std::string capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

// What a write that did not finish leaves behind.
std::string deviceState(int activity, const ActivityProgress& p) {
    if (activity == kDownloadTable) {
        // One confirmed point is enough to call the table mixed. With none confirmed, the text
        // still does not promise an unchanged device.
        if (p.pointsWritten == 0) {
            return Tr("Session",
                      "no point was written, but the point count may have changed — download the "
                      "table again");
        }
        return Tr("Session", "the device holds a mixed table — download it again");
    }
    if (activity == kDownload) {
        return p.writesDone == 0
                   ? std::string(Tr("Session",
                                    "nothing was written: the device's configuration is unchanged"))
                   : std::string(Tr("Session",
                                    "the device holds a mixed configuration — download it again"));
    }
    if (activity == kUpload || activity == kSearch) {
        return Tr("Session", "the configuration was not read completely");
    }
    if (activity == kUploadTable) {
        return Tr("Session", "the table was not read completely");
    }
    // Empty means there is nothing to add, and withState then returns its head alone: monitoring
    // that fails with writesDone 0 gets no tail.
    return p.writesDone == 0 ? std::string()
                             : std::string(Tr("Session", "the device may be partly changed"));
}

std::string withState(const std::string& head, int activity, const ActivityProgress& p) {
    const std::string state = deviceState(activity, p);
    return state.empty() ? head : Say(Tr("Session", "%s: %s"), head.c_str(), state.c_str());
}

}  // namespace

std::string ActivityEndText(int activity, const hart::Outcome& outcome, const ActivityProgress& p) {
    const std::string name = capitalised(Tr("Session", ActivityName(activity).c_str()));
    if (outcome.ok()) {
        if (activity == kDownloadTable) {
            return Say(Tr("Session", "Table download complete: %d points."), p.pointsWritten);
        }
        if (activity == kUploadTable) {
            return Say(Tr("Session", "Table upload complete: %d points."), p.pointsRead);
        }
        return Say(Tr("Session", "%s complete."), name.c_str());
    }
    if (outcome.kind == hart::OutcomeKind::AnotherPrimary) {
        return DescribeOutcome(outcome);  // nothing was sent: the device is as it was
    }
    if (outcome.kind == hart::OutcomeKind::Stopped) {
        // 5 of 21 confirmed points give "Stopped after point 5 of 21" plus the mixed-table
        // warning. With 0 points the general stop sentence below is used, and deviceState words
        // the zero case.
        if (activity == kDownloadTable && p.pointsWritten > 0) {
            return withState(
                Say(Tr("Session", "Stopped after point %d of %d"), p.pointsWritten, p.pointCount),
                activity, p);
        }
        // There is no test for zero here: a stop before the first point reads "Stopped after point
        // 0 of 21".
        if (activity == kUploadTable) {
            return withState(
                Say(Tr("Session", "Stopped after point %d of %d"), p.pointsRead, p.pointCount),
                activity, p);
        }
        // Returns before withState, so no device state is appended, whatever writesDone holds.
        if (activity == kMonitor) {
            return Tr("Session", "Monitoring stopped.");
        }
        return withState(Say(Tr("Session", "%s stopped"), name.c_str()), activity, p);
    }
    const std::string cause = DescribeOutcome(outcome);
    // The position is given only once a point was confirmed; otherwise the head is just the name
    // and the cause. Both forms still get the device state below.
    std::string head = activity == kDownloadTable && p.pointsWritten > 0
                           ? Say(Tr("Session", "%s failed: %s after point %d of %d"), name.c_str(),
                                 cause.c_str(), p.pointsWritten, p.pointCount)
                           : Say(Tr("Session", "%s failed: %s"), name.c_str(), cause.c_str());
    return withState(head, activity, p);
}

}  // namespace tsl::session
