#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "hart/outcome.h"

namespace tsl::cli {

// Exit statuses of qtx.
enum ExitStatus : int {
    kExitOk = 0,
    kExitUsage = 1,
    kExitNoResponse = 2,
    kExitNotQtx = 3,
    kExitFile = 4,
    kExitRefused = 5,
    kExitDiffer = 6,          // the device and the file, or two files, differ
    kExitOutOfTolerance = 7,  // a loop check failed its tolerance
    kExitLintFindings = 8,    // the configuration check found a warning or an error
    kExitRowsFailed = 9,      // a batch's row failed; the others went on
};

// The exit status for how an operation ended.
int ExitStatusFor(const hart::Outcome& outcome);

// Runs one qtx command line (without the program name).
int RunQtx(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tsl::cli
