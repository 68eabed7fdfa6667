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
    // The parser accepts only the table's names.
    return FindCliCommand(o.command)->run(o, out, err);
}

}  // namespace tsl::cli
