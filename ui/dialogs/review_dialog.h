#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "session/record/review_rows.h"

class QDialog;
class QWidget;

namespace tsl::ui {

// Before a download: the device it will reach and what it will change there.
struct ReviewRequest {
    std::string device;  // "PT-101, device ID 1234567, poll address 0, COM1"
    std::vector<session::FieldDifference> changes;
    std::vector<session::ReviewRow> rows;
    // The configuration check's findings in what would be sent, shown beside the changes.
    std::vector<session::LintFinding> findings;
};

// A finding's level in the user's words.
QString LintLevelText(session::LintLevel level);
// The configuration check's findings as lines a person reads ("Warning: ...").
QString LintFindingsText(const std::vector<session::LintFinding>& findings);

// True when the user chose Download.
using ReviewAnswerer = std::function<bool(const ReviewRequest&)>;
// Tests answer the review from a script; nullptr: the real dialog.
void SetReviewAnswerer(ReviewAnswerer answerer);

// The dialog itself, not yet shown: Download accepts it, Cancel rejects it.
std::unique_ptr<QDialog> MakeReviewDialog(QWidget* parent, const ReviewRequest& request);
bool ReviewChanges(QWidget* parent, const ReviewRequest& request);

}  // namespace tsl::ui
