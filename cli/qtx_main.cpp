/*
 * Passes the arguments after the program name to RunQtx.
 */
#include <iostream>

#include "cli/qtx_app.h"

int main(int argc, char** argv) {
    return tsl::cli::RunQtx(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
