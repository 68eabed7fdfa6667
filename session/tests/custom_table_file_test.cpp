#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "session/custom_table_file.h"

namespace tsl::session {
namespace {

class TableFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/qtx-csv-XXXXXX";
        dir = ::mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string file(const std::string& content) {
        const auto path = (dir / "t.csv").string();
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
    for (int i = 0; i < 129; ++i) {
        many += std::to_string(i) + "," + std::to_string(i) + "\n";
    }
    const Case cases[] = {
        {"three values on a line", "1,2,3\n4,5\n", 2, {}},
        {"blank after the comma", "1,2\n3, 4\n", 2, {"Mismatched pair, defaulting"}},
        {"no comma", "1,2\n34\n", 2, {"Corrupt data, defaulting"}},
        {"one pair", "1,2\n", 2, {"Less than 2 points detected in file; defaulting points"}},
        {"129 pairs",
         many,
         128,
         {"More than 128 points detected in the file; points beyond 128 are truncated"}},
        {"128 pairs", many.substr(0, many.rfind("128,")), 128, {}},
        {"text reads as 0", "a,b\n1,1\n", 2, {}},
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
        EXPECT_EQ(texts, c.messages) << c.name;
    }
    TableDialogData table;
    std::vector<Message> messages;
    ReadTableCsv(file("1,2,3\n4,5\n"), table, messages);
    EXPECT_FLOAT_EQ(table.x[0], 1.0f);
    EXPECT_FLOAT_EQ(table.y[0], 2.0f);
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
    table.x[1] = 0.0f;
    EXPECT_EQ(ValidateTable(table)->text, "X points must increment !");
    table.x[1] = 100000.0f;
    EXPECT_EQ(ValidateTable(table)->text, "X value out of range (-99999 to 99999) !");
    table.x[1] = 10.0f;
    table.y[0] = -100000.0f;
    EXPECT_EQ(ValidateTable(table)->text, "Y value out of range (-99999 to 99999) !");
    EXPECT_EQ(ValidateTable(table)->title, "ERROR");
}

}  // namespace
}  // namespace tsl::session
