/*
 * Steps a configuration download through its stages: Next hands out the work for the current
 * stage, and Take or TakeActivity receives the result and picks the next stage. With a review, a
 * one-address scan comes first, then a read if the device or its changes are not at hand, then the
 * question to the person. With verification, the model is copied before the read-back, compared
 * with what returns, and put back afterwards. The handlers for ended activities set Done first, so
 * any early return finishes the operation.
 */
#include "session/operations/download_and_verify.h"

#include "device/configuration_file.h"
#include "session/controller/session_controller.h"
#include "session/texts/outcome_text.h"
#include "session/texts/translation.h"

namespace tsl::session {

DownloadAndVerify::DownloadAndVerify(SessionController& controller, bool verify,
                                     std::optional<ReviewAsk> review)
    : m_controller(controller), m_verify(verify), m_review(std::move(review)) {
    // Without a review the stage keeps its default, Download, and no scan is made. First and last
    // address are the same, so the scan covers one poll address.
    if (m_review) {
        m_identify = std::make_unique<LoopScan>(m_review->pollAddress, m_review->pollAddress);
        m_stage = Stage::Identify;
    }
}

OperationStep DownloadAndVerify::activity(std::function<bool()> start) {
    auto& c = m_controller;
    return OperationStep::Run({std::move(start), [&c] { c.Stop(); }});
}

OperationStep DownloadAndVerify::Next() {
    auto& c = m_controller;
    switch (m_stage) {
        case Stage::Identify:
            // The scan's own steps are passed on until it is done. identified() then always leaves
            // the Identify stage, so the call to Next() below does not come back here.
            if (auto step = m_identify->Next(); step.kind != OperationStep::Kind::Done) {
                return step;
            }
            identified();
            return Next();
        case Stage::ReadForReview:
            return activity([&c] {
                c.ReadForReview();
                return c.readingForReview() && c.activity() != kIdle;
            });
        case Stage::Download:
            return activity([this, &c] {
                // m_changes is filled only on the review path, so m_review is set whenever it is
                // used here. The question is put when the activity starts, and a no starts
                // nothing.
                if (m_changes && !m_review->ask(*m_changes)) {
                    return false;  // cancelled in the review: nothing is written
                }
                c.Download(m_confirmed);
                return c.activity() != kIdle;
            });
        case Stage::ReadBack:
            // The copy must be taken before Upload(), which replaces the model's values with the
            // device's; afterwards there would be nothing left to compare with.
            m_sent = std::make_unique<device::QTXHartHelper>(c.model());
            return activity([&c] {
                c.Upload();
                return c.activity() != kIdle;
            });
        case Stage::Done:
            break;
    }
    return OperationStep::Done();
}

void DownloadAndVerify::Take(const hart::Outcome& outcome, const hart::HARTCommand& finished) {
    if (m_stage == Stage::Identify) {
        m_identify->Take(outcome, finished);
    }
}

void DownloadAndVerify::identified() {
    const auto& found = m_identify->Found();
    if (found.empty()) {
        // The scan can find nothing without a failure to report; the notice then gives no reason
        // and Failure() stays empty.
        const auto failure = m_identify->Failure();
        m_reviewNotice =
            failure
                ? Say(Tr("Session",
                         "No device answered at poll address %d, so nothing was downloaded: %s"),
                      m_review->pollAddress, DescribeOutcome(*failure).c_str())
                : Say(Tr("Session",
                         "No device answered at poll address %d, so nothing was downloaded."),
                      m_review->pollAddress);
        m_failure = failure;
        m_stage = Stage::Done;
        return;
    }
    // Both must hold to skip the read: the front end recognises the device, and ReviewDownload()
    // returns changes.
    if (m_review->identified(found.front())) {
        if ((m_changes = m_controller.ReviewDownload())) {
            m_stage = Stage::Download;
            return;
        }
    }
    // Not the device last read here: read it, keeping the form.
    m_stage = Stage::ReadForReview;
}

void DownloadAndVerify::TakeActivity(const ActivityEnd* end) {
    switch (m_stage) {
        case Stage::ReadForReview:
            readForReviewEnded(end);
            break;
        case Stage::Download:
            downloadEnded(end);
            break;
        case Stage::ReadBack:
            readBackEnded(end);
            break;
        case Stage::Identify:
        case Stage::Done:
            break;
    }
}

void DownloadAndVerify::readForReviewEnded(const ActivityEnd* end) {
    m_stage = Stage::Done;
    if (end == nullptr || !end->outcome.ok() || !m_controller.record().deviceConfiguration()) {
        m_reviewNotice =
            Tr("Session", "The device could not be read, so nothing was downloaded: ") +
            (end != nullptr ? end->text : std::string());
        if (end != nullptr && !end->outcome.ok()) {
            m_failure = end->outcome;
        }
        return;
    }
    if ((m_changes = m_controller.ReviewDownload())) {
        m_stage = Stage::Download;
    }
}

void DownloadAndVerify::downloadEnded(const ActivityEnd* end) {
    m_stage = Stage::Done;
    if (end == nullptr) {
        // A null end means the download never started, a no in the review included, so it counts
        // as refused and not as a failure.
        m_refused = true;
        return;
    }
    m_downloadEnd = *end;
    if (!end->outcome.ok()) {
        m_failure = end->outcome;
        return;
    }
    m_downloaded = true;
    if (m_verify) {
        m_stage = Stage::ReadBack;
    }
}

void DownloadAndVerify::readBackEnded(const ActivityEnd* end) {
    m_stage = Stage::Done;
    VerifyResult result;
    if (end != nullptr && end->outcome.ok() && m_controller.configurationUploaded()) {
        result.readBack = true;
        m_readBack = m_controller.model();
        // The sent copy goes first, so in each difference left is what was sent and right is what
        // the device holds; NotTakenText relies on this order.
        result.notTaken = CompareConfigurations(*m_sent, m_controller.model());
        m_controller.record().verified(result.notTaken);
    } else {
        result.failure = end != nullptr ? end->text : std::string(Tr("Session", "Stopped."));
        m_controller.record().notVerified(result.failure);
        // A failed read-back sets the operation's failure, yet downloaded() stays true because the
        // download itself went through.
        if (end != nullptr && !end->outcome.ok()) {
            m_failure = end->outcome;
        }
    }
    // The plan goes back into the form.
    device::ReadConfigurationImage(device::WriteConfigurationImage(*m_sent), m_controller.model());
    // Reached after a failed or stopped read-back too, so the form shows the plan in either case.
    m_controller.RefreshForm();
    m_verification = std::move(result);
}

std::string VerifiedText() {
    return Tr("Session", "Verified: the device holds every field sent.");
}

std::string NotTakenText(const FieldDifference& d) {
    return Say(Tr("Session", "%s: sent %s, it holds %s"), d.key.c_str(), FieldText(d.left).c_str(),
               FieldText(d.right).c_str());
}

std::string NotTakenMessage(const std::vector<FieldDifference>& notTaken) {
    std::string text = Tr("Session", "The device did not take every field sent:\n");
    // Each line brings its own leading newline, so two differences give the heading, a blank line
    // and two lines, with no newline at the end.
    for (const auto& d : notTaken) {
        text += "\n" + NotTakenText(d);
    }
    return text;
}

std::string NotVerifiedText(const std::string& endText) {
    return Tr("Session",
              "The configuration could not be read back, so the download is not verified: ") +
           endText;
}

}  // namespace tsl::session
