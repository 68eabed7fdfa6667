// Prints qtx's bash completion, made from its own command line; run by the
// build, not installed.
#include <iostream>

#include "cli/command_line.h"
#include "packaging/completion/bash_completion.h"

int main() {
    tsl::cli::Options options;
    CLI::App app{"", "qtx"};
    tsl::cli::DescribeCommandLine(app, options);
    tsl::completion::WriteBashCompletion(app, "qtx", std::cout);
    return std::cout ? 0 : 1;
}
