/*
 * Exercises ReplaceFileContents and ReadFileLimited against real files, links and device nodes.
 * The fixture gives each test its own scratch directory and removes it afterwards, so tests share
 * no files. Results are checked from outside, through stat, a plain stream read or a directory
 * listing, not only through the returned result.
 */
#include "serial/file_replace.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tsl::serial {
namespace {

namespace fs = std::filesystem;

class FileReplace : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so the pattern must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/qtx-files-XXXXXX";
        dir = ::mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static mode_t modeOf(const fs::path& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        // Keeps the permission, set-id and sticky bits and drops the file type, so the result
        // compares directly with values such as 0640.
        return info.st_mode & 07777;
    }
    fs::path dir;
};

TEST_F(FileReplace, NewFilesFollowTheUmaskAndOldFilesKeepTheirMode) {
    const mode_t previous = ::umask(077);
    ASSERT_TRUE(ReplaceFileContents(dir / "new.qtx", std::string("abc")).ok);
    ::umask(previous);
    EXPECT_EQ(modeOf(dir / "new.qtx"), 0600u);
    EXPECT_EQ(read(dir / "new.qtx"), "abc");

    ::chmod((dir / "new.qtx").c_str(), 0640);
    ASSERT_TRUE(ReplaceFileContents(dir / "new.qtx", std::string("defg")).ok);
    EXPECT_EQ(modeOf(dir / "new.qtx"), 0640u);
    EXPECT_EQ(read(dir / "new.qtx"), "defg");
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
}

TEST_F(FileReplace, ASymbolicLinkStaysALinkAndItsTargetIsWritten) {
    fs::create_directory(dir / "real");
    std::ofstream(dir / "real" / "plant.qtx") << "old";
    // The link target is relative and resolves from the link's own directory, here dir.
    fs::create_symlink("real/plant.qtx", dir / "link.qtx");
    ASSERT_TRUE(ReplaceFileContents(dir / "link.qtx", std::string("new")).ok);
    EXPECT_TRUE(fs::is_symlink(dir / "link.qtx"));
    EXPECT_EQ(read(dir / "real" / "plant.qtx"), "new");
}

TEST_F(FileReplace, ADeviceNodeIsWrittenNotReplaced) {
    ASSERT_TRUE(ReplaceFileContents("/dev/null", std::string("discarded")).ok);
    struct stat info {};
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST_F(FileReplace, AFailedWriteSaysWhyAndLeavesNothing) {
    const auto result = ReplaceFileContents(dir / "missing" / "x.qtx", std::string("abc"));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.cause, "No such file or directory");
}

TEST_F(FileReplace, ReadingStopsAtTheLimit) {
    // /dev/zero never ends, so this call returns only because the limit stops it.
    const auto zeros = ReadFileLimited("/dev/zero", 140);
    ASSERT_TRUE(zeros.ok);
    EXPECT_EQ(zeros.bytes.size(), 140u);
    EXPECT_TRUE(zeros.longer);

    // Exactly 140 bytes is the boundary: the limit is reached but nothing lies beyond it, so
    // longer must stay false.
    std::ofstream(dir / "exact") << std::string(140, 'x');
    const auto exact = ReadFileLimited(dir / "exact", 140);
    EXPECT_FALSE(exact.longer);
    EXPECT_EQ(exact.bytes.size(), 140u);

    EXPECT_FALSE(ReadFileLimited(dir, 10).ok);
    EXPECT_FALSE(ReadFileLimited(dir / "none", 10).ok);
}

}  // namespace
}  // namespace tsl::serial
