/*
 * Tests the text file that maps COM numbers to devices, pseudo-terminals and peers, from parsing a
 * single line up to updates by two processes at once. Most tests write or save a file in a
 * temporary directory, load it into a PortDatabase and compare its entries or the resulting text.
 * Changes made by put and remove reach the disk through save, so the round-trip test loads the
 * file again through a second object. Updates that may overlap take the lock before load and keep
 * it until save is done.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "serial/port_database.h"

namespace tsl::serial {
namespace {

// Owns a unique directory for one test. The destructor removes it even when a failed ASSERT
// returns from the test early.
class TempDir {
  public:
    TempDir() {
        char pattern[] = "/tmp/qtx-serial-XXXXXX";
        m_path = ::mkdtemp(pattern);
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PortDatabase, ParsesLinesOfEveryKind) {
    struct Case {
        const char* line;
        std::optional<PortEntry> expected;
    };
    // Fields may be separated by blanks or tabs, and blanks around the line are dropped, but
    // blanks inside a target are kept, as in "qtx sim one". Numbers run from 1 to 255, so COM0 and
    // COM256 are refused on either side. An unknown kind or a missing target gives no entry.
    const Case cases[] = {
        {"COM1 device /dev/serial/by-id/usb-Tessaline_HART-if00",
         PortEntry{1, PortTargetKind::Device, "/dev/serial/by-id/usb-Tessaline_HART-if00"}},
        {"COM12\tpty\t/dev/pts/4  ", PortEntry{12, PortTargetKind::PseudoTerminal, "/dev/pts/4"}},
        {"  COM3 peer qtx sim one", PortEntry{3, PortTargetKind::Peer, "qtx sim one"}},
        {"COM255 device /dev/ttyS0", PortEntry{255, PortTargetKind::Device, "/dev/ttyS0"}},
        {"# COM1 device /dev/ttyS0", std::nullopt},
        {"", std::nullopt},
        {"COM0 device /dev/ttyS0", std::nullopt},
        {"COM256 device /dev/ttyS0", std::nullopt},
        {"COMX device /dev/ttyS0", std::nullopt},
        {"COM4 socket /tmp/x", std::nullopt},
        {"COM4 device", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PortDatabase::parseLine(c.line), c.expected) << c.line;
    }
}

TEST(PortDatabase, ComNamesInBothForms) {
    EXPECT_EQ(comNumberFromName("COM7"), 7);
    // Without the C++ escapes this is \\.\COM42, the Windows device form. In both forms digits
    // must follow COM and nothing may follow the digits.
    EXPECT_EQ(comNumberFromName("\\\\.\\COM42"), 42);
    EXPECT_EQ(comNumberFromName("/dev/ttyUSB0"), std::nullopt);
    EXPECT_EQ(comNumberFromName("COM"), std::nullopt);
    EXPECT_EQ(comNumberFromName("COM7a"), std::nullopt);
}

TEST(PortDatabase, MissingFileIsEmptyAndSavingCreatesIt) {
    TempDir dir;
    const auto file = dir.path() / "sub" / "comports";
    PortDatabase ports(file);
    // A missing file is not an error: load succeeds and leaves the database empty, which lets a
    // first registration start from nothing.
    EXPECT_FALSE(ports.load());
    EXPECT_TRUE(ports.entries().empty());
    EXPECT_EQ(ports.firstFreeNumber(), 1);

    ports.put({1, PortTargetKind::Device, "/dev/ttyS0"});
    ports.put({3, PortTargetKind::PseudoTerminal, "/dev/pts/9"});
    // The directory "sub" does not exist yet, so save has to create it as well as the file.
    ASSERT_FALSE(ports.save());

    PortDatabase again(file);
    ASSERT_FALSE(again.load());
    EXPECT_EQ(again.entries(), ports.entries());
    // Numbers 1 and 3 are taken, so the lowest gap, 2, is offered rather than 4.
    EXPECT_EQ(again.firstFreeNumber(), 2);
    EXPECT_EQ(again.findByTarget("/dev/pts/9")->number, 3);
}

TEST(PortDatabase, RewriteKeepsCommentsAndLinesItCannotRead) {
    TempDir dir;
    const auto file = dir.path() / "comports";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before load reads it.
    std::ofstream(file)
        << "# mine\nCOM2 device /dev/ttyS1\nCOM9 modem /dev/x\nCOM2 pty /dev/pts/1\n";

    PortDatabase ports(file);
    ASSERT_FALSE(ports.load());
    // A number listed twice: the first line is the one that counts.
    ASSERT_EQ(ports.entries().size(), 1u);
    EXPECT_EQ(ports.find(2)->target, "/dev/ttyS1");

    ports.put({2, PortTargetKind::Device, "/dev/ttyS2"});
    // The result tells whether the number was assigned: 2 was, 5 was not.
    EXPECT_TRUE(ports.remove(2));
    EXPECT_FALSE(ports.remove(5));
    ports.put({4, PortTargetKind::Peer, "sim"});
    ASSERT_FALSE(ports.save());
    // Removing number 2 drops both of its lines, the one that counted and the duplicate. The
    // comment and the unreadable COM9 line stay as written and in place, and the new entry is
    // appended with tabs between its fields.
    EXPECT_EQ(readAll(file), "# mine\nCOM9 modem /dev/x\nCOM4\tpeer\tsim\n");
}

// Two programs registering at once: each read-modify-write holds the lock, so
// no registration is lost. Processes, as in the field (a lock held by one
// process keeps another out).
TEST(PortDatabase, ConcurrentUpdatersLoseNothing) {
    TempDir dir;
    const auto file = dir.path() / "comports";
    constexpr int kRounds = 50;
    auto registerMany = [&](int first) {
        for (int n = first; n < first + kRounds; ++n) {
            PortDatabase ports(file);
            // The lock must come before load. If both processes loaded first, each would save a
            // list without the other's newest entry. The variable lives to the end of the round
            // and so covers the save too.
            const auto updating = ports.lockForUpdate();
            ASSERT_TRUE(updating.held());
            ASSERT_FALSE(ports.load());
            ports.put({n, PortTargetKind::Peer, "peer-" + std::to_string(n)});
            ASSERT_FALSE(ports.save());
        }
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child registers 101 to 150 and the parent 1 to 50, so the numbers never collide and
        // the final count is 2 × 50 = 100. The child leaves through _exit, which skips
        // destructors: otherwise its copy of dir would delete the directory while the parent still
        // uses it.
        registerMany(101);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    registerMany(1);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    PortDatabase ports(file);
    ASSERT_FALSE(ports.load());
    EXPECT_EQ(ports.entries().size(), 2u * kRounds);
}

TEST(PortDatabase, AHugeFileIsRefusedNotRead) {
    TempDir dir;
    const auto file = dir.path() / "comports";
    // One byte over the limit. The content is a single comment line, so only its size can be the
    // reason for the refusal.
    std::ofstream(file) << std::string(PortDatabase::kMaxFileSize + 1, '#');
    PortDatabase ports(file);
    const auto error = ports.load();
    ASSERT_TRUE(error);
    EXPECT_NE(error.text().find("larger than 1 MiB"), std::string::npos) << error.text();
    EXPECT_TRUE(ports.entries().empty());
}

}  // namespace
}  // namespace tsl::serial
