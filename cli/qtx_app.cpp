#include "cli/qtx_app.h"

#include "cli/cli_commands.h"
#include "cli/command_line.h"
#include "cli/qtx_session.h"

namespace tsl::cli {

int RunQtx(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    if (const auto status = ParseCommandLine(args, o, out, err)) {
        return *status;
    }
    InstallInterruptHandler();
    TraceLost() = false;
    // The parser accepts only the table's names.
    const int status = FindCliCommand(o.command)->run(o, out, err);
    // A trace that lost frames is a failed file, told when it happened.
    return status == kExitOk && TraceLost() ? kExitFile : status;
}

}  // namespace tsl::cli
