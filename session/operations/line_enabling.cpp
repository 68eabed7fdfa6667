#include "session/operations/line_enabling.h"

#include "session/controller/session_types.h"

namespace tsl::session {

LineEnabling EnablingFor(const LineState& line, int activity, bool closing) {
    LineEnabling enabling;
    enabling.start = line.idle() && !closing;
    // The port must not change under anything that uses it, a listen included.
    enabling.comms = enabling.start;
    enabling.listen = enabling.start || line.holds(LineWork::Listen);
    // Port set-up is not the user's to stop; a port change under an exchange corrupts it.
    const bool stoppableActivity = activity != kIdle && activity != kPortSetup;
    enabling.stop = stoppableActivity || line.holds(LineWork::Listen) ||
                    (line.running() && line.operationMayStop);
    return enabling;
}

}  // namespace tsl::session
