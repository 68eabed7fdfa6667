#pragma once

#include <functional>
#include <vector>

#include "session/configuration_fields.h"

#include <memory>

class QDialog;
class QWidget;

namespace tsl::ui {

// Before a download: the fields it will change, the device's value beside
// the new one. True when the user chose Download.
using ReviewAnswerer = std::function<bool(const std::vector<session::FieldDifference>&)>;
// Tests answer the review from a script; nullptr: the real dialog.
void SetReviewAnswerer(ReviewAnswerer answerer);

// The dialog itself, not yet shown: Download accepts it, Cancel rejects it.
std::unique_ptr<QDialog> MakeReviewDialog(QWidget* parent,
                                          const std::vector<session::FieldDifference>& changes);
bool ReviewChanges(QWidget* parent, const std::vector<session::FieldDifference>& changes);

}  // namespace tsl::ui
