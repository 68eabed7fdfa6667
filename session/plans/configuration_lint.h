#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "device/qtx_hart_helper.h"
#include "session/controller/session_types.h"

// A configuration checked against the plant's signal conventions (NAMUR NE 43:
// measuring information within 3.8 to 20.5 mA, failure at or below 3.6 or at
// or above 21.0 mA) and against itself, before it is written. One rule table;
// each rule a finding with a level, the field it is about and a sentence.
namespace tsl::session {

enum class LintLevel { Info, Warning, Error };

struct LintFinding {
    std::string rule;  // "output-failure-band"
    LintLevel level = LintLevel::Warning;
    std::string field;  // the configuration document's key: "outputUpper"
    std::string text;

    bool operator==(const LintFinding&) const = default;
};

// The custom curve's points (input, output %), when they are known.
struct CurvePoints {
    std::vector<float> x;
    std::vector<float> y;
};

// The custom curve's points from the table editor's data, when the curve is
// on and the table holds points; nothing otherwise.
std::optional<CurvePoints> CurveOf(const device::QTXHartHelper& model,
                                   const TableDialogData& table);

std::vector<LintFinding> LintConfiguration(const device::QTXHartHelper& model,
                                           const std::optional<CurvePoints>& curve = {});
// "error", "warning", "info".
const char* LintLevelName(LintLevel level);
// [{"rule","level","field","text"}], as the lint's document and a batch's result carry them.
nlohmann::ordered_json LintFindingsJson(const std::vector<LintFinding>& findings);
// A warning or an error among them: the configuration should not go out as it is.
bool LintFindsTrouble(const std::vector<LintFinding>& findings);

}  // namespace tsl::session
