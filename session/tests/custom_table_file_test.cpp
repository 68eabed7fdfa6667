/*
 * Exercises writing, reading and validating the two-column CSV form of a custom table. A fixture
 * gives each test a fresh temporary directory; the tests pass path strings in and judge the
 * returned result, the table and the collected messages. Reading is driven by a list of inputs
 * with the expected point count and message texts side by side, while validation works on a table
 * in memory. The last test switches the process to a locale with a decimal comma and checks that
 * the written bytes and the values read back stay the same.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "session/files/custom_table_file.h"

namespace tsl::session {
namespace {

class TableFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array.
        // The assignment to dir copies the name before this local array goes away.
        char pattern[] = "/tmp/qtx-csv-XXXXXX";
        dir = ::mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string file(const std::string& content) {
        const auto path = (dir / "t.csv").string();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a reader opens it. A second call overwrites the same t.csv.
        std::ofstream(path) << content;
        return path;
    }
    std::filesystem::path dir;
};

TEST_F(TableFiles, WritingTheDefaultTable) {
    TableDialogData table;
    ResetTable(table);
    std::vector<Message> messages;
    const auto path = (dir / "out.csv").string();
    ASSERT_TRUE(WriteTableCsv(path, table, messages));
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "0.000000,0.000000\r\n100.000000,100.000000\r\n");
    EXPECT_FALSE(WriteTableCsv((dir / "no" / "x.csv").string(), table, messages));
    EXPECT_EQ(messages.back().text, "Unable to open file");
}

TEST_F(TableFiles, ReadingRulesAndDefaulting) {
    struct Case {
        const char* name;
        std::string content;
        int count;
        std::vector<std::string> messages;
    };
    std::string many;
    // Builds the rows 0,0 to 128,128, one more than the limit of 128. The "128 pairs" case cuts
    // the text at the last "128," and so keeps rows 0 to 127.
    for (int i = 0; i < 129; ++i) {
        many += std::to_string(i) + "," + std::to_string(i) + "\n";
    }
    const Case cases[] = {
        {"three values on a line", "1,2,3\n4,5\n", 2, {}},
        {"blank after the comma", "1,2\n3, 4\n", 2, {"Mismatched pair, defaulting (line 2)"}},
        {"no comma", "1,2\n\n\n34\n", 2, {"Corrupt data, defaulting (line 4)"}},
        {"one pair", "1,2\n", 2, {"Less than 2 points detected in file; defaulting points"}},
        {"129 pairs",
         many,
         128,
         {"More than 128 points detected in the file; points beyond 128 are truncated"}},
        {"128 pairs", many.substr(0, many.rfind("128,")), 128, {}},
        {"text is no number", "0,0\nabc,def\n1,1\n", 2, {"Corrupt data, defaulting (line 2)"}},
        {"NaN", "0,0\nnan,1\n", 2, {"Corrupt data, defaulting (line 2)"}},
        {"infinity", "0,0\n1,inf\n", 2, {"Corrupt data, defaulting (line 2)"}},
        {"huge", "0,0\n1,1e39\n", 2, {"Corrupt data, defaulting (line 2)"}},
        {"trailing letters", "0,0\n1.5abc,1\n", 2, {"Corrupt data, defaulting (line 2)"}},
        {"byte order mark",
         "\xEF\xBB\xBF"
         "1,2\n+3,-4\n5,6e1\n",
         3,
         {}},
        {"empty file", "", 2, {"Less than 2 points detected in file; defaulting points"}},
        // A German spreadsheet's CSV: semicolons between, decimal commas inside.
        {"semicolons", "0;0\r\n10,5;20,25\r\n30;40\r\n", 3, {}},
        {"semicolon, blank after", "0;0\n1;\n", 2, {"Mismatched pair, defaulting (line 2)"}},
    };
    for (const auto& c : cases) {
        TableDialogData table;
        std::vector<Message> messages;
        const auto result = ReadTableCsv(file(c.content), table, messages);
        EXPECT_TRUE(result.opened);
        EXPECT_EQ(table.count, c.count) << c.name;
        std::vector<std::string> texts;
        for (const auto& m : messages) {
            texts.push_back(m.text);
        }
        // Comparing the whole list also catches an extra message, for instance a second one after
        // defaulting.
        EXPECT_EQ(texts, c.messages) << c.name;
    }
    // Unlike in the loop, one table is kept across the next reads, so the last of them can show
    // what defaulting leaves alone.
    TableDialogData table;
    std::vector<Message> messages;
    ReadTableCsv(file("1,2,3\n4,5\n"), table, messages);
    EXPECT_FLOAT_EQ(table.x[0], 1.0f);
    EXPECT_FLOAT_EQ(table.y[0], 2.0f);
    ReadTableCsv(file("0;0\n10,5;20,25\n"), table, messages);
    EXPECT_FLOAT_EQ(table.x[1], 10.5f);
    EXPECT_FLOAT_EQ(table.y[1], 20.25f);
    // Defaulting keeps the points from index 2 on.
    table.x[5] = 7.0f;
    ReadTableCsv(file("1,1\n"), table, messages);
    EXPECT_FLOAT_EQ(table.x[1], 100.0f);
    EXPECT_FLOAT_EQ(table.x[5], 7.0f);
    EXPECT_FALSE(ReadTableCsv((dir / "none.csv").string(), table, messages).opened);
}

TEST_F(TableFiles, Validation) {
    TableDialogData table;
    ResetTable(table);
    EXPECT_EQ(ValidateTable(table), std::nullopt);
    table.y[1] = std::nanf("");  // a NaN must never reach the device
    EXPECT_EQ(ValidateTable(table)->text, "Y value out of range (-99999 to 99999) !");
    table.y[1] = 100.0f;
    // Both x values are now 0, which shows that equal neighbours are refused as well as falling
    // ones.
    table.x[1] = 0.0f;
    EXPECT_EQ(ValidateTable(table)->text, "X points must increment !");
    table.x[1] = 100000.0f;
    EXPECT_EQ(ValidateTable(table)->text, "X value out of range (-99999 to 99999) !");
    table.x[1] = 10.0f;
    table.y[0] = -100000.0f;
    EXPECT_EQ(ValidateTable(table)->text, "Y value out of range (-99999 to 99999) !");
    EXPECT_EQ(ValidateTable(table)->title, "ERROR");
}

// The files use a decimal point whatever the desktop's locale is.
TEST_F(TableFiles, RoundTripIsTheSameUnderACommaDecimalLocale) {
    // The name is copied into a string because a later setlocale call may overwrite the storage it
    // points to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    }
    TableDialogData table;
    ResetTable(table);
    table.count = 3;
    // These values are exact in binary and in six decimals, so the round trip can be compared for
    // equality without a tolerance.
    table.x = {0.5f, 1.25f, 99999.0f};
    table.y = {-0.125f, 2.5f, -3.75f};
    std::vector<Message> messages;
    const auto path = (dir / "locale.csv").string();
    ASSERT_TRUE(WriteTableCsv(path, table, messages));
    TableDialogData back;
    ReadTableCsv(path, back, messages);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(back.count, 3);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.x[i], table.x[i]);
        EXPECT_EQ(back.y[i], table.y[i]);
    }
    std::ifstream in(path, std::ios::binary);
    std::string first;
    // getline removes just the line feed, so the carriage return of the row ending stays in the
    // expected text.
    std::getline(in, first);
    EXPECT_EQ(first, "0.500000,-0.125000\r");
}

}  // namespace
}  // namespace tsl::session
