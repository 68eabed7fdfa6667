/*
 * Checks that numbers in JSON, record files and formatted text keep a decimal point while the
 * process runs under German and French locales. A scope guard switches the C and C++ locales for
 * one pass of the loop and puts them back at its end. Within a pass, values go through conversion
 * to JSON, an append to a record file, reading back, and the text helpers.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <locale>

#include "record/record_reader.h"
#include "record/record_store.h"
#include "session/monitor/monitor_log.h"
#include "session/pages/number_text.h"
#include "session/pages/texts.h"
#include "session/record/configuration_fields.h"
#include "session/record/field_json.h"

namespace tsl::session {
namespace {

// Data keeps its decimal point whatever the desktop's locale: a toolkit sets
// both the C library's and the C++ global locale from the environment.
class DesktopLocale {
  public:
    explicit DesktopLocale(const char* name)
        : m_c(std::setlocale(LC_ALL, nullptr)), m_cpp(std::locale()) {
        ok = std::setlocale(LC_ALL, name) != nullptr;
        if (ok) {
            // std::locale throws for an unknown name, so it is constructed after setlocale has
            // accepted that name.
            std::locale::global(std::locale(name));
        }
    }
    ~DesktopLocale() {
        // Setting a named C++ global locale also calls setlocale, so the saved C locale is
        // restored last and has the final word.
        std::locale::global(m_cpp);
        std::setlocale(LC_ALL, m_c.c_str());
    }
    DesktopLocale(const DesktopLocale&) = delete;
    DesktopLocale& operator=(const DesktopLocale&) = delete;
    bool ok = false;

  private:
    std::string m_c;
    std::locale m_cpp;
};

TEST(DataLocale, NumbersInDataKeepTheirPointUnderCommaDecimalLocales) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "qtx-data-locale";
    // Entries are appended, so a file left by an earlier run would break the check for exactly one
    // entry.
    std::filesystem::remove_all(folder);
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
        SCOPED_TRACE(name);
        const DesktopLocale locale(name);
        // install-deps.sh generates both; a missing one would hide the fault.
        ASSERT_TRUE(locale.ok) << name << " is not installed";
        ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");

        FieldValue quantity{FieldValue::Kind::Quantity, 1500.5, {}, "Hz"};
        // Widened to double, 0.1f is about 0.1000000015; the expected "0.1" therefore needs the
        // short form of the float.
        FieldValue number{FieldValue::Kind::Number, 0.1f, {}, {}};
        EXPECT_EQ(FieldJson(quantity).dump(), R"({"value":1500.5,"unit":"Hz"})");
        EXPECT_EQ(FieldJson(number).dump(), "0.1");
        EXPECT_EQ(FieldText(quantity), "1500.5 Hz");

        device::QTXHartHelper model;
        model.damping = 2.5f;
        model.upperRangeValue = 1500.5f;
        const auto fields = ConfigurationJson(model);
        EXPECT_EQ(fields["damping"]["value"].get<double>(), 2.5);
        EXPECT_EQ(fields["upperRangeValue"]["value"].get<double>(), 1500.5);

        // A record entry written and read back under the same desktop.
        const std::string file = std::string("entry-") + name + ".jsonl";
        nlohmann::ordered_json entry{{"kind", "write"},
                                     {"upperRangeValue", FieldJson(quantity)},
                                     {"damping", FieldJson(number)}};
        ASSERT_FALSE(record::AppendEntry(folder, file, entry).has_value());
        const auto read = record::ReadRecordFile(folder / file);
        ASSERT_EQ(read.entries.size(), 1u);
        EXPECT_EQ(read.entries[0]["upperRangeValue"]["value"].get<double>(), 1500.5);
        EXPECT_EQ(read.entries[0]["damping"].get<double>(), 0.1);

        EXPECT_EQ(Format("%.2f", 2.5), "2.50");
        EXPECT_EQ(PlainNumber(12.25f), "12.25");
        EXPECT_EQ(ParseNumber("12.25", NumberFormat{}), 12.25);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tsl::session
