/*
 * Checks the record files end to end on a real temporary folder: names, appending, reading back,
 * damaged lines and unfinished runs. Most tests write through AppendEntry or plant raw bytes with
 * writeRaw, then compare what the reader returns. The last one kills a writing process to see what
 * a sudden stop leaves behind.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "record/record_reader.h"
#include "record/record_store.h"

namespace tsl::record {
namespace {

class RecordFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char name[] = "/tmp/qtx-record-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        // This subfolder is not created here, so AppendEntry has to make it itself.
        folder = std::filesystem::path(name) / "records";
    }
    void TearDown() override { std::filesystem::remove_all(folder.parent_path()); }
    void writeRaw(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories(folder);
        // Opening truncates, so a second call with the same name replaces the earlier bytes; the
        // temporary stream is flushed and closed at the end of the statement.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    std::filesystem::path folder;
};

nlohmann::ordered_json Entry(const char* kind, const char* time) {
    return {{"schema", 1}, {"kind", kind}, {"time", time}};
}

TEST(RecordFileNames, RoundTripAndStrangersAreRefused) {
    const DeviceKey key{62, 165, 1234567};
    const auto name = RecordFileName(key, "2026-12-17");
    EXPECT_EQ(name, "62-165-1234567-2026-12-17.jsonl");
    const auto parsed = ParseRecordFileName(name);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->device, key);
    EXPECT_EQ(parsed->day, "2026-12-17");
    // Each name breaks a different rule. "62-165-2026-12-17.jsonl" has no ID: with the day and its
    // dash removed, "62-165" holds only one dash. "62-165--1-…" leaves "-1", which an unsigned ID
    // cannot take, and 99999999999 exceeds 32 bits.
    for (const char* stranger :
         {"notes.txt", "62-165-2026-12-17.jsonl", "x-165-1-2026-12-17.jsonl",
          "62-165-1-2026-1-17.jsonl", "62-165-1-2026-12-17.json", "62-165--1-2026-12-17.jsonl",
          "62-165-99999999999-2026-12-17.jsonl", ".jsonl"}) {
        EXPECT_FALSE(ParseRecordFileName(stranger)) << stranger;
    }
}

TEST_F(RecordFolder, EntriesAreAppendedAndReadBackInOrderPerDevice) {
    const DeviceKey a{62, 165, 7}, b{62, 165, 8};
    // AppendEntry returns the cause of a failure, so an empty result, read as false, means
    // success.
    ASSERT_FALSE(AppendEntry(folder, RecordFileName(a, "2026-12-17"),
                             Entry("session", "2026-12-17T08:00:00.000Z")));
    ASSERT_FALSE(AppendEntry(folder, RecordFileName(b, "2026-12-17"),
                             Entry("session", "2026-12-17T08:00:01.000Z")));
    ASSERT_FALSE(AppendEntry(folder, RecordFileName(a, "2026-12-17"),
                             Entry("write", "2026-12-17T08:00:02.000Z")));
    // The earlier day is appended last, so the checks below show that order comes from the day and
    // not from when a file was made.
    ASSERT_FALSE(AppendEntry(folder, RecordFileName(a, "2026-12-16"),
                             Entry("as-found", "2026-12-16T23:59:59.999Z")));
    writeRaw("README.txt", "not a record\n");

    const auto list = ListRecords(folder);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].device, a);
    EXPECT_EQ(list[0].days, (std::vector<std::string>{"2026-12-16", "2026-12-17"}));

    const auto read = ReadDeviceRecord(folder, 7);
    EXPECT_TRUE(read.notices.empty());
    ASSERT_EQ(read.entries.size(), 3u);
    EXPECT_EQ(read.entries[0]["kind"], "as-found");
    EXPECT_EQ(read.entries[1]["kind"], "session");
    EXPECT_EQ(read.entries[2]["kind"], "write");
    EXPECT_TRUE(ReadDeviceRecord(folder, 9).entries.empty());
}

TEST_F(RecordFolder, DamagedLinesAreSkippedWithANotice) {
    struct Case {
        const char* bytes;
        std::size_t entries;
        const char* notice;  // part of the one notice expected, or null
    };
    // The second case holds a complete object and still counts as cut, because its newline is
    // missing. In the last case the cut line does end in a newline, and is recognised by its
    // opening brace without a closing one.
    const Case cases[] = {
        {"{\"kind\":\"session\"}\n{\"kind\":\"wri", 1, "cut off"},
        {"{\"kind\":\"session\"}\n{\"kind\":\"write\"}", 1, "cut off"},  // its line end missing
        {"{\"kind\":\"session\"}\ngarbage\n{\"kind\":\"write\"}\n", 2,
         "line 2: not a record entry"},
        {"[1,2]\n", 0, "not a record entry"},
        {"{\"kind\":3}\n", 0, "not a record entry"},
        {"", 0, nullptr},
        {"\n\n{\"kind\":\"outcome\"}\n", 1, nullptr},
        // A later run went on after a cut line.
        {"{\"kind\":\"session\"}\n{\"kind\":\"wri\n{\"kind\":\"write\"}\n", 2,
         "line 2: the entry was cut off"},
    };
    for (const auto& c : cases) {
        writeRaw("1-2-3-2026-12-17.jsonl", c.bytes);
        const auto read = ReadRecordFile(folder / "1-2-3-2026-12-17.jsonl");
        EXPECT_EQ(read.entries.size(), c.entries) << c.bytes;
        if (c.notice == nullptr) {
            EXPECT_TRUE(read.notices.empty()) << c.bytes;
        } else {
            // Exactly one notice is expected, so a damaged line must not be reported twice.
            ASSERT_EQ(read.notices.size(), 1u) << c.bytes;
            EXPECT_NE(read.notices[0].find(c.notice), std::string::npos) << read.notices[0];
        }
    }
}

TEST_F(RecordFolder, AnEntryAfterACutLineStartsALineOfItsOwn) {
    writeRaw("1-2-3-2026-12-17.jsonl", "{\"kind\":\"session\"}\n{\"kind\":\"wri");
    ASSERT_FALSE(AppendEntry(folder, "1-2-3-2026-12-17.jsonl", Entry("session", "t")));
    const auto read = ReadRecordFile(folder / "1-2-3-2026-12-17.jsonl");
    // The append first ends the broken line, leaving three lines: the old entry, the cut one,
    // which gives the notice, and the new entry.
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries[1]["time"], "t");
    EXPECT_EQ(read.notices.size(), 1u);
}

TEST(RecordRuns, ARunWhoseLastEntryIsNotAnEndIsUnfinished) {
    using Json = nlohmann::ordered_json;
    // The last entries are outcome for a, write for b, verify for c and as-found for d. Only
    // outcome and verify end a run, so b and d remain, sorted by session.
    const std::vector<Json> entries{
        {{"kind", "session"}, {"session", "a"}}, {{"kind", "session"}, {"session", "b"}},
        {{"kind", "outcome"}, {"session", "a"}}, {{"kind", "write"}, {"session", "b"}},
        {{"kind", "outcome"}, {"session", "c"}}, {{"kind", "verify"}, {"session", "c"}},
        {{"kind", "as-found"}, {"session", "d"}}};
    EXPECT_EQ(UnfinishedRuns(entries), (std::vector<std::string>{"b", "d"}));
}

TEST_F(RecordFolder, AFolderThatCannotBeMadeIsAFailureWithItsCause) {
    // A plain file named x stands where a folder is needed, so create_directories fails whatever
    // the user's rights.
    writeRaw("x", "");
    const auto cause =
        AppendEntry(folder / "x" / "deeper", "1-2-3-2026-12-17.jsonl", Entry("session", "t"));
    ASSERT_TRUE(cause);
    EXPECT_NE(cause->find("deeper"), std::string::npos) << *cause;
}

TEST_F(RecordFolder, AWriterKilledMidStreamLeavesARecordThatReads) {
    // A child appends until it is killed; whatever it left must read, with at
    // most the last line reported.
    int ready[2];
    // The pipe lets the child say that enough entries are on the disk, so the parent need not
    // guess with a sleep.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        // The padding makes each line about 4 KB, which gives the kill more of a chance to land
        // inside an append.
        const std::string big(4000, 'x');
        // The loop has no end, so the child never returns into the test framework; only the signal
        // stops it.
        for (int i = 0;; ++i) {
            auto entry = Entry("write", "2026-12-17T08:00:00.000Z");
            entry["padding"] = big;
            (void)AppendEntry(folder, "1-2-3-2026-12-17.jsonl", entry);
            // At i == 3 four appends have returned, which is where the lower bound of four entries
            // below comes from.
            if (i == 3) {
                (void)!::write(ready[1], "r", 1);
            }
        }
    }
    ::close(ready[1]);
    char byte = 0;
    // Blocks until the child reports. The parent has closed its own write end, so if the child
    // dies early, read returns 0 and the test fails instead of hanging.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::kill(child, SIGKILL);
    // The child must be gone before the file is read, or it could still be growing.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    const auto read = ReadRecordFile(folder / "1-2-3-2026-12-17.jsonl");
    EXPECT_GE(read.entries.size(), 4u);
    // Only the append under way at the kill can be torn, so one notice at most.
    EXPECT_LE(read.notices.size(), 1u);
    for (const auto& entry : read.entries) {
        // A full padding shows that no shortened entry passed as a whole one.
        EXPECT_EQ(entry["padding"].get<std::string>().size(), 4000u);
    }
}

}  // namespace
}  // namespace tsl::record
