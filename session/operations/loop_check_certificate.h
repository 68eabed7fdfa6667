#pragma once

#include <string>
#include <vector>

#include "session/operations/loop_check.h"
#include "session/record/report.h"

namespace tsl::session {

// Where and when the check was made, for its certificate.
struct CertificateContext {
    std::string meterKind;   // "scpi", "usbtmc", "sigrok", "typed"
    std::string connection;  // the meter's description as given
    std::string time;        // "2027-01-03T17:02:11.250Z"
    bool simulated = false;  // the demonstration's transmitter
};

// The calibration certificate of a loop check on the report's grid, in the
// report's style: the device, the reference meter, the tolerance, both
// checks, the trim readings, the result and a line to sign.
std::vector<std::vector<TextRun>> LoopCheckCertificatePages(const LoopCheck& check,
                                                            const CertificateContext& context);

}  // namespace tsl::session
