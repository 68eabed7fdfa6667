#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "cli/console_ui.h"
#include "cli/stored_settings.h"

namespace tsl::cli {
namespace {

TEST(StoredSettings, CommPortFromTheDesktopProgramsFile) {
    char pattern[] = "/tmp/qtx-settings-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    const auto file = dir / "QTX Configuration.conf";
    EXPECT_EQ(StoredCommPort(file), 0);
    std::ofstream(file) << "[Help]\nComm%20Port=9\n\n[Communications]\nComm%20Port=7\n";
    EXPECT_EQ(StoredCommPort(file), 7);
    std::ofstream(file) << "[Communications]\r\nComm Port=12\r\n";
    EXPECT_EQ(StoredCommPort(file), 12);
    std::filesystem::remove_all(dir);
}

TEST(ConsoleUi, TerminalLines) {
    EXPECT_EQ(ConsoleUi::TerminalText("a\r\r\nb\r\nc"), "a\nb\nc");
}

}  // namespace
}  // namespace tsl::cli
