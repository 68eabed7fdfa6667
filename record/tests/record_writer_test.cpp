/*
 * Checks the background writer from the outside: order, drain, failure reporting and the flush on
 * destruction. Each test hands entries to a RecordWriter and then reads the file back with
 * ReadRecordFile, which takes any file name. Reading comes only after drain or the destructor,
 * since until then entries may still be queued.
 */
#include "record/record_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "record/record_reader.h"

namespace tsl::record {
namespace {

class RecordWriterFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/qtx-writer-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root = name;
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

TEST_F(RecordWriterFolder, EntriesLandInTheOrderHandedOverAndDrainWaitsForThem) {
    RecordWriter writer;
    for (int i = 0; i < 50; ++i) {
        // The running number n lets the check below notice swapped entries as well as lost ones.
        writer.append(root / "records", "day.jsonl", {{"kind", "write"}, {"n", i}});
    }
    writer.drain();
    const auto read = ReadRecordFile(root / "records" / "day.jsonl");
    ASSERT_EQ(read.entries.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(read.entries[static_cast<std::size_t>(i)]["n"], i);
    }
    EXPECT_EQ(writer.takeFailure(), std::nullopt);
}

// Failures are forced by putting a plain file where a parent folder is needed.
TEST_F(RecordWriterFolder, AFailureIsToldOnceUntilTakenAndTheEntriesAfterItAreStillTried) {
    std::ofstream(root / "blocker") << "a file where the folder should be";
    // Atomic because the sink runs on the writer's thread. It is declared before the writer so
    // that it outlives the thread using it.
    std::atomic<int> told{0};
    RecordWriter writer;
    writer.setFailureSink([&told](const std::string&) { ++told; });
    writer.append(root / "blocker" / "records", "day.jsonl", {{"kind", "write"}});
    writer.append(root / "blocker" / "records", "day.jsonl", {{"kind", "write"}});
    writer.append(root / "records", "day.jsonl", {{"kind", "outcome"}});
    writer.drain();
    // Two appends failed, but the second found a failure still kept and was not told.
    EXPECT_EQ(told.load(), 1);
    const auto failure = writer.takeFailure();
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("blocker"), std::string::npos) << *failure;
    // The third job was written although two before it had failed.
    EXPECT_EQ(ReadRecordFile(root / "records" / "day.jsonl").entries.size(), 1u);
    // Taken, a new failure is told again.
    writer.append(root / "blocker" / "records", "day.jsonl", {{"kind", "write"}});
    writer.drain();
    EXPECT_EQ(told.load(), 2);
}

TEST_F(RecordWriterFolder, WhatWasHandedOverIsWrittenBeforeTheWriterGoes) {
    {
        // The inner scope destroys the writer without a drain, so the destructor alone must get
        // all 20 entries written before it joins.
        RecordWriter writer;
        for (int i = 0; i < 20; ++i) {
            writer.append(root / "records", "day.jsonl", {{"kind", "write"}, {"n", i}});
        }
    }
    EXPECT_EQ(ReadRecordFile(root / "records" / "day.jsonl").entries.size(), 20u);
}

}  // namespace
}  // namespace tsl::record
