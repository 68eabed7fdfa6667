#pragma once

#include <string>
#include <vector>

#include "device/qtx_hart_helper.h"
#include "session/plans/configuration_lint.h"
#include "session/record/configuration_fields.h"

// The review before a download as a technician reads it: each change under
// the page that shows it, with that page's label and units, the values as
// the page shows them (seconds, millivolts, milliamperes, not counts).
namespace tsl::session {

struct ReviewRow {
    std::string page;   // "Input", "Range", ... in the pages' order
    std::string label;  // "Input timeout"
    std::string device;
    std::string sent;
};

// What a download would change: the fields as compared and as shown.
struct PendingReview {
    std::vector<FieldDifference> changes;
    std::vector<ReviewRow> rows;
    // What the configuration check finds in what would be sent.
    std::vector<LintFinding> findings;
};

// Every field the download changes, grouped by page in the pages' order.
std::vector<ReviewRow> ReviewRows(const device::QTXHartHelper& device,
                                  const device::QTXHartHelper& sent);

// The device the download will reach: "PT-101, device ID 1234567, poll
// address 0, COM1".
std::string ReviewDeviceText(const std::string& tag, std::uint32_t deviceId, int pollAddress,
                             const std::string& link);

}  // namespace tsl::session
