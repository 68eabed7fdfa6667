/*
 * Takes batch plans from spreadsheet text to a journal on disk and checks each stage on its own.
 * CSV text is split into records, field texts are set into a device model, and whole plans are
 * read over a template, which gives either a plan or a list of problems. The journal tests work on
 * real files in a temporary directory, where a journal is opened with a plan's fingerprint, takes
 * steps by row number, and is opened again to see what survived. Row numbers count the header as
 * row 1, so the first device is row 2.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "device/tests/every_field_set.h"
#include "session/pages/rules.h"
#include "session/plans/batch_journal.h"
#include "session/plans/batch_plan.h"
#include "session/plans/csv_records.h"
#include "session/plans/plan_fields.h"
#include "session/record/configuration_fields.h"

namespace tsl::session {
namespace {

// Built anew on each call, so a test can merge a plan with one copy and compare the result with
// another.
device::QTXHartHelper Template() {
    device::QTXHartHelper model;
    ApplyDefaultConfiguration(model, {1, 6, 125});
    return model;
}

TEST(CsvRecords, QuotesCommasAndLineBreaksReadAsOneField) {
    // The bytes EF BB BF are the UTF-8 byte-order mark. The escape \xBF ends only because "t" is
    // not a hexadecimal digit; a column name starting with a to f would need its own string
    // literal. Inside quotes, a doubled quote stands for one and the line break belongs to the
    // field, hence two records from three lines of text.
    const auto r = ReadCsvRecords("\xEF\xBB\xBFtag,descriptor\nFT-1,\"FLOW, \"\"A\"\"\nLINE\"\n");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.records.size(), 2u);
    EXPECT_EQ(r.records[0][0], "tag") << "the byte-order mark is not the column's name";
    EXPECT_EQ(r.records[1][1], "FLOW, \"A\"\nLINE");
    // A quote still open at the end of the text is an error, not a field that runs to the end.
    EXPECT_NE(ReadCsvRecords("tag\n\"open").error, "");
    // The header decides the delimiter here: it has a semicolon and no comma, so the comma in
    // "2,5" stays part of the value.
    EXPECT_EQ(ReadCsvRecords("tag;damping\nA;2,5\n").delimiter, ';');
}

// Every field of the document can be planned: its own text sets it back.
TEST(PlanFields, EveryDocumentFieldSetsFromItsOwnText) {
    device::QTXHartHelper planned;
    device::testing::SetEveryField(planned);
    for (const auto& field : ConfigurationFields()) {
        ASSERT_TRUE(IsConfigurationKey(field.key)) << field.key;
        const auto value = field.read(planned);
        std::string text = value.text;
        // These kinds go through FieldText to get a text that can be typed into a plan; the other
        // kinds use their own text as it is.
        if (value.kind == FieldValue::Kind::Number || value.kind == FieldValue::Kind::Quantity ||
            value.kind == FieldValue::Kind::Integer || value.kind == FieldValue::Kind::Flag ||
            value.kind == FieldValue::Kind::Enumeration) {
            text = FieldText(value);
            // Without a blank, find gives npos and substr keeps the whole text.
            text = text.substr(0, text.find(' '));  // "2.5 s" is planned as 2.5
            // An enumeration is planned by its number, which replaces the text cut above.
            if (value.kind == FieldValue::Kind::Enumeration) {
                text = std::to_string(static_cast<int>(value.number));
            }
            if (value.kind == FieldValue::Kind::Flag) {
                text = value.number != 0 ? "on" : "off";
            }
        }
        // The mode and the curve's units decide the other fields' units.
        device::QTXHartHelper model;
        // Each field gets a fresh model, so what one field sets cannot hide that another failed.
        // Only these two are copied beforehand; without them the same number could be read back in
        // another unit and the comparison would fail.
        model.measurementMode = planned.measurementMode;
        model.curveUnits = planned.curveUnits;
        std::string why;
        ASSERT_TRUE(SetFieldFromText(model, field.key, text, false, why))
            << field.key << " from \"" << text << "\": " << why;
        // A setter that returns true is not enough: the value must come back equal through the
        // same reader that produced the text.
        EXPECT_EQ(field.read(model), value) << field.key << " from \"" << text << "\"";
    }
}

// The name ends up in the test's name, so it must be unique and made of letters, digits or
// underscores.
struct PlanCase {
    const char* name;
    const char* csv;
    const char* problem;  // the first problem, or empty when the plan is good
};

class PlanReadingTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanReadingTest, RefusesTheWholePlanNamingRowAndColumn) {
    const auto& c = GetParam();
    const auto reading = ReadBatchPlan(c.csv, Template());
    if (std::string(c.problem).empty()) {
        // The message is evaluated only when the assertion fails, so front() is not called on the
        // empty list of a good plan.
        ASSERT_TRUE(reading.plan) << reading.problems.front().describe();
        EXPECT_TRUE(reading.problems.empty());
    } else {
        EXPECT_FALSE(reading.plan);
        // An ASSERT, because front() on the next line needs at least one problem. Only the first
        // is compared; a case may raise more.
        ASSERT_FALSE(reading.problems.empty());
        EXPECT_EQ(reading.problems.front().describe(), c.problem);
    }
}

// Some cases work in pairs. "2,5" is a number where semicolons separate the columns, but not as a
// quoted field between commas. 41394 and 0xA1B2 are the same device ID in two notations, so
// duplicates are found by value and not by text. "FT-1000-A" has 9 characters, one more than a tag
// holds.
INSTANTIATE_TEST_SUITE_P(
    Plans, PlanReadingTest,
    ::testing::Values(
        PlanCase{"good", "address,tag,upperRangeValue\n1,FT-101,1500\n2,FT-102,1200\n", ""},
        PlanCase{"quotedComma", "deviceId,descriptor\n0xA1B2,\"FLOW, LINE 1\"\n", ""},
        PlanCase{"germanSpreadsheet", "tag;damping\nFT-1;2,5\n", ""},
        PlanCase{"badValue", "address,damping\n1,fast\n",
                 "row 2, column damping: \"fast\" is not a number"},
        PlanCase{"decimalCommaInCommaCsv", "address,damping\n1,\"2,5\"\n",
                 "row 2, column damping: \"2,5\" is not a number"},
        PlanCase{"duplicateDeviceId", "deviceId,tag\n41394,A\n0xA1B2,B\n",
                 "row 3, column deviceId: device ID 0xA1B2 is row 2's device too"},
        PlanCase{"duplicateAddress", "address,tag\n1,A\n1,B\n",
                 "row 3, column address: poll address 1 is row 2's device too"},
        PlanCase{"unknownColumn", "address,colour\n1,red\n",
                 "row 1, column colour: not a field of the configuration document, nor deviceId "
                 "or address"},
        PlanCase{"dateColumn", "address,date\n1,2027-01-03\n",
                 "row 1, column date: a download stamps the day it writes; a plan cannot set the "
                 "date"},
        PlanCase{"bothBindings", "address,deviceId\n1,5\n",
                 "row 1, column address: a row finds its device by deviceId or by address, not "
                 "both"},
        PlanCase{"shortRow", "address,tag\n1\n", "row 2: the row has 1 fields, the header 2"},
        PlanCase{"noRows", "address,tag\n", "the plan has no rows: a header and a row per device"},
        PlanCase{"longTag", "tag\nFT-1000-A\n",
                 "row 2, column tag: \"FT-1000-A\" is longer than 8 characters"},
        PlanCase{"lowerCaseTag", "tag\nft-1\n",
                 "row 2, column tag: \"ft-1\" has characters a HART device cannot hold (capitals, "
                 "digits, blanks and punctuation only)"},
        PlanCase{"addressOutOfRange", "address\n64\n",
                 "row 2, column address: \"64\" is not a poll address (0 to 63)"},
        // The pages' own rule: a range value beyond the sensor's limit is refused, not clamped.
        PlanCase{"beyondSensorLimit", "tag,upperRangeValue\nA,99999\n",
                 "row 2, column upperRangeValue: PV Range Adjusted to limits"},
        // Linted: an output end in NE 43's failure band is an error of the row.
        PlanCase{"failureBand", "tag,outputUpper\nA,21.2\n",
                 "row 2, column outputUpper: The output's upper end, 21.2 mA, is in NE 43's "
                 "failure band (21.0 mA and above): a control system takes a full-scale reading "
                 "for a failed transmitter."}),
    [](const auto& planCase) { return std::string(planCase.param.name); });

// A warning is the row's to show; it does not refuse the plan.
TEST(PlanReading, AWarningGoesWithTheRow) {
    // 20.8 mA lies below the 21.0 mA at which the failureBand case is refused, but is still high
    // enough for a warning.
    const auto warned = ReadBatchPlan("tag,outputUpper\nA,20.8\n", Template());
    ASSERT_TRUE(warned.plan);
    ASSERT_FALSE(warned.plan->rows.front().findings.empty());
    EXPECT_EQ(warned.plan->rows.front().findings.front().level, LintLevel::Warning);
}

TEST(PlanReading, RowsMergeWithTheTemplateAndBindTheirDevices) {
    const auto reading = ReadBatchPlan(
        "deviceId,tag,descriptor,damping,outputLower\n0x00A1B2,FT-1,\"FLOW, 1\",2,4.5\n",
        Template());
    ASSERT_TRUE(reading.plan) << reading.problems.front().describe();
    const auto& plan = *reading.plan;
    EXPECT_EQ(plan.binding, PlanBinding::DeviceId);
    const auto& row = plan.rows.front();
    EXPECT_EQ(row.row, 2);
    // Leading zeros do not matter: 0x00A1B2 is 0xA1B2.
    EXPECT_EQ(row.deviceId, 0xA1B2u);
    EXPECT_EQ(row.tag(), "FT-1");
    // The model holds texts padded with blanks, the tag to 8 characters and the descriptor to 16,
    // while tag() gives the text without the padding.
    EXPECT_EQ(row.planned.tag, "FT-1    ");
    EXPECT_EQ(row.planned.descriptor, "FLOW, 1         ");
    EXPECT_EQ(row.planned.damping, 2.0f);
    // Held in tenths: 4.5 in the plan becomes 45.
    EXPECT_EQ(row.planned.outputLower, 45u);
    EXPECT_EQ(row.planned.upperRangeValue, Template().upperRangeValue) << "kept from the template";
    // With neither a deviceId nor an address column, the plan binds as Bench.
    EXPECT_EQ(ReadBatchPlan("tag\nA\n", Template()).plan->binding, PlanBinding::Bench);
    // One differing cell is enough to change the fingerprint.
    EXPECT_NE(ReadBatchPlan("tag\nA\n", Template()).plan->fingerprint,
              ReadBatchPlan("tag\nB\n", Template()).plan->fingerprint);
}

class JournalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the directory's name over the X's, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/qtx-journal-XXXXXX";
        dir = ::mkdtemp(pattern);
        // Only a name so far; the file appears when a journal is opened on it.
        path = dir / "plan.jsonl";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string text() const {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path dir;
    std::filesystem::path path;
};

TEST_F(JournalTest, AnEntryIsOnTheDiskAndReadBackByRow) {
    std::string why;
    {
        // The block destroys the first journal before the file is opened again, so the answers
        // below come from the disk and not from memory.
        BatchJournal journal;
        ASSERT_TRUE(journal.open(path, "f1", why)) << why;
        ASSERT_TRUE(journal.append(2, "bound", {{"deviceId", "0x00A1B2"}}, why));
        ASSERT_TRUE(journal.append(2, "done", {{"result", {{"row", 2}}}}, why));
        ASSERT_TRUE(journal.append(3, "writing", nlohmann::ordered_json::object(), why));
    }
    BatchJournal again;
    ASSERT_TRUE(again.open(path, "f1", why)) << why;
    EXPECT_EQ(again.lastStep(2), "done");
    // The default 0 differs from the expected 2, so a result without "row" fails here.
    EXPECT_EQ(again.result(2)->value("row", 0), 2);
    EXPECT_EQ(again.lastStep(3), "writing");
    // Row 3 stopped at "writing" and has no result; row 4 below was never journaled and gives an
    // empty step.
    EXPECT_FALSE(again.result(3));
    EXPECT_EQ(again.lastStep(4), "");
    BatchJournal other;
    EXPECT_FALSE(other.open(path, "f2", why));
    EXPECT_NE(why.find("belongs to another plan"), std::string::npos) << why;
}

TEST_F(JournalTest, ALineTornByAKillIsCutAndADamagedOneRefused) {
    std::string why;
    {
        BatchJournal journal;
        ASSERT_TRUE(journal.open(path, "f1", why)) << why;
        ASSERT_TRUE(journal.append(2, "bound", nlohmann::ordered_json::object(), why));
    }
    const auto whole = text();
    // The temporary stream is closed at the end of this statement, so the half line, which has no
    // line break, is in the file before the journal opens it.
    std::ofstream(path, std::ios::app) << "{\"row\":2,\"step\":\"do";
    {
        BatchJournal journal;
        ASSERT_TRUE(journal.open(path, "f1", why)) << why;
        EXPECT_EQ(journal.lastStep(2), "bound");
        EXPECT_EQ(text(), whole) << "the torn line is gone before anything is appended";
        // Had the torn text stayed, this entry would join it on one line and both would be
        // unreadable.
        ASSERT_TRUE(journal.append(2, "asFound", nlohmann::ordered_json::object(), why));
    }
    BatchJournal reread;
    ASSERT_TRUE(reread.open(path, "f1", why)) << why;
    EXPECT_EQ(reread.lastStep(2), "asFound");

    // Keeps the first line with its line break and puts a complete but unreadable line after it.
    // Unlike a torn tail it ends in a line break and has an entry behind it, so opening fails
    // instead of cutting it off.
    std::ofstream(path, std::ios::trunc) << whole.substr(0, whole.find('\n') + 1) << "garbage\n"
                                         << "{\"row\":2,\"step\":\"bound\"}\n";
    BatchJournal damaged;
    EXPECT_FALSE(damaged.open(path, "f1", why));
    EXPECT_NE(why.find("damaged at line 2"), std::string::npos) << why;
}

TEST_F(JournalTest, AJournalThatCannotBeWrittenSaysWhy) {
    std::string why;
    BatchJournal journal;
    // Missing parent directories are not created.
    EXPECT_FALSE(journal.open(dir / "no" / "such" / "j.jsonl", "f1", why));
    EXPECT_NE(why.find("cannot write the journal"), std::string::npos) << why;
    BatchJournal device;
    // On Linux /dev/full can be opened, but each write to it fails for lack of space. The refusal
    // is expected from open itself, before any entry is appended.
    EXPECT_FALSE(device.open("/dev/full", "f1", why));
    EXPECT_NE(why.find("not a file"), std::string::npos) << why;
}

}  // namespace
}  // namespace tsl::session
