#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/qtx_hart_helper.h"
#include "session/devices/universal_device.h"
#include "session/operations/operation.h"
#include "session/record/configuration_fields.h"
#include "session/record/review_rows.h"

namespace tsl::session {

class SessionController;

// What a download's read-back found.
struct VerifyResult {
    bool readBack = false;                  // the whole configuration came back
    std::vector<FieldDifference> notTaken;  // the fields the device holds otherwise
    std::string failure;                    // why it could not be read back (its end text)
};

// The review of a download's changes before it is sent: the front end says
// whether the device that answers is the one whose configuration the session
// last read (else it is read, the form kept), and shows the review.
struct ReviewAsk {
    std::uint8_t pollAddress = 0;
    // Told the device that answered; true when it is the one last read here.
    std::function<bool(const FoundDevice&)> identified;
    // The review shown; true to download.
    std::function<bool(const PendingReview&)> ask;
};

// The download of the form: with a review, the device at the poll address is
// identified (and read when it is not the one last read) and the changes are
// shown first; with `verify` what was sent is read back, compared field by
// field and written to the commissioning record. The form keeps the plan
// afterwards, so a save never writes the device's clamped values over it.
class DownloadAndVerify final : public Operation {
  public:
    DownloadAndVerify(SessionController& controller, bool verify,
                      std::optional<ReviewAsk> review = std::nullopt);

    // The person said yes to the download before (a batch's plan): it is not asked again.
    void confirmAhead() { m_confirmed = true; }

    OperationStep Next() override;
    void Take(const hart::Outcome& outcome, const hart::HARTCommand& finished) override;
    void TakeActivity(const ActivityEnd* end) override;
    std::optional<hart::Outcome> Failure() const override { return m_failure; }
    std::string Name() const override { return "Download"; }
    RetryPolicy Retries() const override { return RetryPolicy::None; }  // the identification's scan

    // The download did not start (refused, or the user said no).
    bool refused() const { return m_refused; }
    bool downloaded() const { return m_downloaded; }
    // How the download ended; nothing ended when it did not start.
    const ActivityEnd& downloadEnd() const { return m_downloadEnd; }
    // Only after a verification was asked for and the download went through.
    const std::optional<VerifyResult>& verification() const { return m_verification; }
    // The configuration the read-back found: what the device holds as left.
    const std::optional<device::QTXHartHelper>& readBack() const { return m_readBack; }
    // Why the review ended before anything was sent (title "Review changes").
    const std::optional<std::string>& reviewNotice() const { return m_reviewNotice; }

  private:
    enum class Stage { Identify, ReadForReview, Download, ReadBack, Done };
    OperationStep activity(std::function<bool()> start);
    void identified();
    void readForReviewEnded(const ActivityEnd* end);
    void downloadEnded(const ActivityEnd* end);
    void readBackEnded(const ActivityEnd* end);

    SessionController& m_controller;
    bool m_verify;
    bool m_confirmed = false;
    std::optional<ReviewAsk> m_review;
    std::unique_ptr<LoopScan> m_identify;
    std::optional<PendingReview> m_changes;
    Stage m_stage = Stage::Download;
    bool m_refused = false;
    bool m_downloaded = false;
    ActivityEnd m_downloadEnd;
    std::unique_ptr<device::QTXHartHelper> m_sent;
    std::optional<VerifyResult> m_verification;
    std::optional<device::QTXHartHelper> m_readBack;
    std::optional<std::string> m_reviewNotice;
    std::optional<hart::Outcome> m_failure;
};

// "Verified: the device holds every field sent."
std::string VerifiedText();
// "<key>: sent <value>, it holds <value>"
std::string NotTakenText(const FieldDifference& difference);
// The window's message: every field the device did not take, one a line.
std::string NotTakenMessage(const std::vector<FieldDifference>& notTaken);
// Why a download is not verified.
std::string NotVerifiedText(const std::string& endText);

}  // namespace tsl::session
