#pragma once

#include <string>

#include "hart/outcome.h"

namespace tsl::session {

// How far an activity got before it ended.
struct ActivityProgress {
    int writesDone = 0;     // write commands the device confirmed
    int pointsWritten = 0;  // table points the device confirmed
    int pointsRead = 0;     // table points read
    int pointCount = 0;     // points the table transfer was to move
};

// What an activity's end means, in one line: a completion says so, a stop or
// a failure says what state the device is left in.
std::string ActivityEndText(int activity, const hart::Outcome& outcome,
                            const ActivityProgress& progress);

// "upload", "table download", ... for the activity codes.
std::string ActivityName(int activity);

}  // namespace tsl::session
