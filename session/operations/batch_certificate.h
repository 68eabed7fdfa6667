#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "session/record/report.h"

namespace tsl::session {

// Where the batch ran, for each device's certificate.
struct BatchCertificateContext {
    std::string plan;  // the plan's file name
    std::string time;  // "2027-01-03T17:02:11.250Z"
    bool simulated = false;
};

// A device's commissioning certificate, drawn from its result document (so a
// resumed batch draws the same): the device, what was found and changed, the
// verification, the loop check when there was one, and a line to sign.
std::vector<std::vector<TextRun>> BatchCertificatePages(const nlohmann::ordered_json& result,
                                                        const BatchCertificateContext& context);

// The file names of a row's certificate and result in the folder:
// "row-03-FT-101-0x00A1B2.pdf" and ".json"; the tag made safe for a file name.
std::string BatchResultStem(const nlohmann::ordered_json& result);

}  // namespace tsl::session
