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
    EXPECT_EQ(StoredCommPort(dir / "none.conf"), 0);
    struct Case {
        const char* text;
        int port;
    };
    const Case cases[] = {
        {"[Help]\nComm%20Port=9\n\n[Communications]\nComm%20Port=7\n", 7},
        {"[Communications]\r\nComm Port=12\r\n", 12},
        {"[Communications]\nComm%20Port=\"5\"\n", 5},  // as QSettings quotes it
        {"[Communications]\nComm%20Port=300\n", 0},    // out of range is unset
        {"[Communications]\nComm%20Port=seven\n", 0},
    };
    // A file of its own each: QSettings caches a file by its time and size.
    int n = 0;
    for (const auto& c : cases) {
        const auto file = dir / ("case" + std::to_string(++n) + ".conf");
        std::ofstream(file) << c.text;
        EXPECT_EQ(StoredCommPort(file), c.port) << c.text;
    }
    std::filesystem::remove_all(dir);
}

TEST(ConsoleUi, TerminalLines) {
    EXPECT_EQ(ConsoleUi::TerminalText("a\r\r\nb\r\nc"), "a\nb\nc");
}

TEST(ConsoleUi, DeviceTextCannotDriveTheTerminal) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"%\x1b[31mRED", "%?[31mRED"},  // escape sequence from a scaling label
        {"\x9b"
         "2J",
         "?2J"},  // a raw 8-bit CSI
        {"a\xc2\x9b"
         "b",
         "a?"
         "?b"},                                                    // a C1 control in UTF-8
        {"\x07\x08\x7f", "???"},                                   // bell, backspace, delete
        {"caf\xc3\xa9 \xe2\x80\x94", "caf\xc3\xa9 \xe2\x80\x94"},  // real UTF-8 stays
        {"\xc3", "?"},                                             // a cut sequence
        {"tab\tand\nline", "tab\tand\nline"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConsoleUi::TerminalText(c.in), c.out) << c.in;
    }
}

}  // namespace
}  // namespace tsl::cli
