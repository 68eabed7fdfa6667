// Prints qtx's bash completion or man page, made from its own command line;
// run by the build, not installed.
//     qtx-docs bash-completion
//     qtx-docs man-page TITLE SECTIONS.h2m
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

#include "cli/command_line.h"
#include "packaging/command_line_docs/bash_completion.h"
#include "packaging/command_line_docs/man_date.h"
#include "packaging/command_line_docs/man_page.h"
#include "qtx_version.h"

int main(int argc, char** argv) {
    tsl::cli::Options options;
    CLI::App app{"Configures a QTX frequency-input HART transmitter over a HART modem.", "qtx"};
    tsl::cli::DescribeCommandLine(app, options);
    // Without an argument this is an empty view, which matches neither mode and so ends in the
    // usage text.
    const std::string_view what = argc > 1 ? argv[1] : "";
    // The counts include the program name, so completion takes nothing further and the man page
    // exactly two more arguments; a surplus argument is refused rather than ignored.
    if (what == "bash-completion" && argc == 2) {
        tsl::command_line_docs::WriteBashCompletion(app, "qtx", std::cout);
    } else if (what == "man-page" && argc == 4) {
        std::ifstream sections(argv[3]);
        // Checked before anything is written, so an unreadable sections file leaves standard
        // output empty.
        if (!sections) {
            std::cerr << "qtx-docs: cannot read " << argv[3] << "\n";
            return 1;
        }
        std::ostringstream text;
        text << sections.rdbuf();
        tsl::command_line_docs::WriteManPage(app, "qtx", argv[2], "qtx-configuration " QTX_VERSION,
                                             tsl::command_line_docs::ManDate(), text.str(),
                                             std::cout);
    } else {
        std::cerr << "usage: qtx-docs bash-completion | man-page TITLE SECTIONS\n";
        return 1;
    }
    // Both modes end here, and a failed write to standard output becomes status 1, which the build
    // can see.
    return std::cout ? 0 : 1;
}
