#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "device/qtx_hart_helper.h"
#include "session/plans/configuration_lint.h"

// A plan for commissioning many devices: a template configuration and a CSV
// whose header names fields by the configuration document's keys, a row per
// device, plus how the row finds its device.
namespace tsl::session {

// How the plan's rows find their devices.
enum class PlanBinding {
    DeviceId,  // a "deviceId" column: the loop is scanned for each
    Address,   // an "address" column: the poll address on a multidrop or HART-IP loop
    Bench,     // neither: one device at a time on the bench, connected as asked
};

struct PlanRow {
    int row = 0;  // as a spreadsheet numbers it: the header is row 1
    std::vector<std::pair<std::string, std::string>> values;  // the CSV's columns, in order
    device::QTXHartHelper planned;                            // the template with the row's values
    std::optional<std::uint32_t> deviceId;
    std::optional<std::uint8_t> address;
    std::vector<LintFinding> findings;  // warnings and notes; an error refuses the plan
    std::string tag() const;
};

struct BatchPlan {
    PlanBinding binding = PlanBinding::Bench;
    std::vector<std::string> columns;
    std::vector<PlanRow> rows;
    // Identifies the plan and the template, so a journal of another plan is refused.
    std::string fingerprint;
};

// Why a plan is refused: "row 3, column damping: ..."; row 0 is the file as a whole.
struct PlanProblem {
    int row = 0;
    std::string column;
    std::string text;
    std::string describe() const;
};

struct PlanReading {
    std::optional<BatchPlan> plan;      // only when there is no problem
    std::vector<PlanProblem> problems;  // every one found, in row order
};

// Every row merged with the template, checked with the pages' rules (a value
// the pages would correct is refused, not corrected) and linted; nothing of it
// touches a line.
PlanReading ReadBatchPlan(std::string_view csv, const device::QTXHartHelper& templateModel);

}  // namespace tsl::session
