#include "session/controller/activity_end_text.h"

#include "session/controller/session_types.h"
#include "session/pages/texts.h"

namespace tsl::session {

std::string ActivityName(int activity) {
    switch (activity) {
        case kUpload:
            return "upload";
        case kDownload:
            return "download";
        case kMonitor:
            return "monitoring";
        case kSearch:
            return "search";
        case kUserTrimLow:
        case kUserTrimHigh:
            return "output trim";
        case kResetUserTrim:
            return "trim reset";
        case kSetDeviceId:
            return "setting the device ID";
        case kSetHardwareRevision:
            return "setting the hardware revision";
        case kFactoryTrimLow:
        case kFactoryTrimHigh:
            return "factory output trim";
        case kResetFactoryTrim:
            return "factory trim reset";
        case kDownloadTable:
            return "table download";
        case kDownloadTrimPoints:
            return "trim points download";
        case kTrimPoint1:
        case kTrimPoint2:
            return "sensor trim";
        case kReadAdditionalStatus:
            return "reading the additional status";
        case kLoopTest:
            return "loop test";
        case kQuickSetTrimming:
        case kSetCustomCurveRange:
        case kQuickSetCustomCurveMode:
        case kQuickSetScaling:
            return "quick set";
        case kReadCustomCurveRange:
            return "reading the custom curve range";
        case kUploadTable:
            return "table upload";
        case kCaptureLowerRange:
        case kCaptureUpperRange:
            return "range capture";
        case kPortSetup:
            return "port set-up";
        default:
            return "operation";
    }
}

namespace {

std::string capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

// What a write that did not finish leaves behind.
std::string deviceState(int activity, const ActivityProgress& p) {
    if (activity == kDownloadTable) {
        if (p.pointsWritten == 0) {
            return "no point was written, but the point count may have changed — download the "
                   "table again";
        }
        return "the device holds a mixed table — download it again";
    }
    if (activity == kDownload) {
        return p.writesDone == 0
                   ? std::string("nothing was written: the device's configuration is unchanged")
                   : std::string("the device holds a mixed configuration — download it again");
    }
    if (activity == kUpload || activity == kSearch) {
        return "the configuration was not read completely";
    }
    if (activity == kUploadTable) {
        return "the table was not read completely";
    }
    return p.writesDone == 0 ? std::string() : std::string("the device may be partly changed");
}

std::string withState(const std::string& head, int activity, const ActivityProgress& p) {
    const std::string state = deviceState(activity, p);
    return state.empty() ? head : head + ": " + state;
}

}  // namespace

std::string ActivityEndText(int activity, const hart::Outcome& outcome, const ActivityProgress& p) {
    const std::string name = ActivityName(activity);
    if (outcome.ok()) {
        if (activity == kDownloadTable) {
            return Format("Table download complete: %d points.", p.pointsWritten);
        }
        if (activity == kUploadTable) {
            return Format("Table upload complete: %d points.", p.pointsRead);
        }
        return capitalised(name) + " complete.";
    }
    if (outcome.kind == hart::OutcomeKind::AnotherPrimary) {
        return hart::Describe(outcome);  // nothing was sent: the device is as it was
    }
    if (outcome.kind == hart::OutcomeKind::Stopped) {
        if (activity == kDownloadTable && p.pointsWritten > 0) {
            return withState(Format("Stopped after point %d of %d", p.pointsWritten, p.pointCount),
                             activity, p);
        }
        if (activity == kUploadTable) {
            return withState(Format("Stopped after point %d of %d", p.pointsRead, p.pointCount),
                             activity, p);
        }
        if (activity == kMonitor) {
            return "Monitoring stopped.";
        }
        return withState(capitalised(name) + " stopped", activity, p);
    }
    std::string head = capitalised(name) + " failed: " + hart::Describe(outcome);
    if (activity == kDownloadTable && p.pointsWritten > 0) {
        head += Format(" after point %d of %d", p.pointsWritten, p.pointCount);
    }
    return withState(head, activity, p);
}

}  // namespace tsl::session
