/*
 * Tests the byte image of a configuration and the file that carries it. One test pins the image's
 * offsets and byte order, the next saves and loads a full model, and the last two feed in cut,
 * random and empty input and paths that cannot be read or written. Each test works in its own
 * temporary folder, which lets it count the entries there to find leftovers of a save. Images are
 * compared instead of models where only the stored fields matter.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "device/configuration_file.h"
#include "every_field_set.h"

namespace tsl::device {
namespace {

class ConfigurationFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's, so the pattern must be a writable array;
        // dir takes its own copy before the array goes out of scope.
        char pattern[] = "/tmp/qtx-file-XXXXXX";
        dir = ::mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::vector<std::uint8_t> bytesOf(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir;
};

TEST_F(ConfigurationFileTest, ImageLayoutIsLittleEndianAtFixedOffsets) {
    const auto image = WriteConfigurationImage(testing::EveryFieldSet());
    EXPECT_EQ(image[0], 16);
    EXPECT_EQ(image[2], 126);
    // 1000.0f = 0x447A0000, least significant byte first.
    EXPECT_EQ((std::vector<std::uint8_t>(image.begin() + 3, image.begin() + 7)),
              (std::vector<std::uint8_t>{0x00, 0x00, 0x7A, 0x44}));
    EXPECT_EQ(image[15], 2);
    EXPECT_EQ(image[16], 40);
    EXPECT_EQ(image[17], 0);
    EXPECT_EQ(image[20], 200);
    EXPECT_EQ(image[24], 0x85);
    // The 32-byte message fills 26 to 57, the 8-byte tag 58 to 65 and the 16-byte descriptor 66 to
    // 81, so the first letter of a field also proves the length of the one before it.
    EXPECT_EQ(image[26], 'C');
    EXPECT_EQ(image[58], 'F');
    EXPECT_EQ(image[61], ' ');  // padded tag keeps its blanks
    EXPECT_EQ(image[66], 'F');
    EXPECT_EQ(image[70], 0);  // short descriptor: NUL, then zeros
    EXPECT_EQ(image[81], 0);
    EXPECT_EQ(image[90], 57);
    EXPECT_EQ(image[91], 'G');
    EXPECT_EQ(image[104], 0xE0);  // 1760 = 0x06E0
    EXPECT_EQ(image[105], 0x06);
    EXPECT_EQ(image[116], 8);
    EXPECT_EQ(image[117], 0x1C);
    EXPECT_EQ(image[134], 1);
    EXPECT_EQ(image[135], '%');
    EXPECT_EQ(image[136], 0);
}

TEST_F(ConfigurationFileTest, SaveAndOpenGiveBackTheSameFields) {
    const auto path = dir / "plant.qtx";
    const QTXHartHelper saved = testing::EveryFieldSet();
    ASSERT_TRUE(SaveConfigurationFile(path, saved).ok);
    EXPECT_EQ(std::filesystem::file_size(path), 140u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              1);  // no temporary left behind

    QTXHartHelper opened;
    opened.failMode = 1;
    // This 7 and the 51 below differ from the saved 4 and 38, so a load that touched either field
    // would show.
    opened.debouncePeriod = 7;
    opened.rangeUnits = 51;
    ASSERT_TRUE(LoadConfigurationFile(path, opened).ok);
    EXPECT_EQ(WriteConfigurationImage(opened), WriteConfigurationImage(saved));
    EXPECT_EQ(opened.tag, "FT1     ");
    EXPECT_EQ(opened.descriptor, "FLOW");
    EXPECT_EQ(opened.message, saved.message);
    EXPECT_FLOAT_EQ(opened.trimPoint2Value, 900.0f);
    // Not in the file: kept as they were.
    EXPECT_EQ(opened.failMode, 1);
    EXPECT_EQ(opened.debouncePeriod, 7);
    EXPECT_EQ(opened.rangeUnits, 51);
}

TEST_F(ConfigurationFileTest, ShortFilesAndGarbageAreReadAsFarAsTheyGo) {
    const auto full = WriteConfigurationImage(testing::EveryFieldSet());
    const auto path = dir / "short.qtx";
    {
        std::ofstream out(path, std::ios::binary);
        // The message starts at offset 26, so 30 bytes hold only 4 of its 32 and nothing of the
        // tag.
        out.write(reinterpret_cast<const char*>(full.data()), 30);  // into the message
    }
    QTXHartHelper model;
    model.message = "KEPT";
    model.tag = "OLD";
    ASSERT_TRUE(LoadConfigurationFile(path, model).ok);
    EXPECT_EQ(model.displayMode, 3);
    EXPECT_EQ(model.message, "KEPT");  // a field cut by the end of the file stays
    EXPECT_EQ(model.tag, "OLD");

    std::vector<std::uint8_t> garbage(500);
    for (std::size_t i = 0; i < garbage.size(); ++i) {
        // The factor 37 is odd, so the bytes run through all 256 values (11, 48, 85 and on) and
        // the text fields get no NUL where one would be expected; 500 bytes also exceed the 140 of
        // a saved file.
        garbage[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    QTXHartHelper any;
    ReadConfigurationImage(garbage, any);
    EXPECT_LE(any.tag.size(), 8u);
    EXPECT_LE(any.message.size(), 32u);
    EXPECT_LE(any.curveLabel.size(), 5u);
    ReadConfigurationImage({}, any);
}

TEST_F(ConfigurationFileTest, FailuresSayWhyAndLeaveTheOldFile) {
    QTXHartHelper model;
    const auto missing = LoadConfigurationFile(dir / "none.qtx", model);
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.cause.empty());

    const auto nowhere = SaveConfigurationFile(dir / "no-such-folder" / "x.qtx", model);
    EXPECT_FALSE(nowhere.ok);
    EXPECT_FALSE(nowhere.cause.empty());

    // A target that cannot be replaced (here: a folder) keeps what was there.
    const auto blocked = dir / "blocked.qtx";
    std::filesystem::create_directory(blocked);
    std::ofstream(blocked / "keep") << "x";
    EXPECT_FALSE(SaveConfigurationFile(blocked, testing::EveryFieldSet()).ok);
    EXPECT_TRUE(std::filesystem::exists(blocked / "keep"));
    // The one entry is the blocked folder itself: a failed save must clear away whatever it wrote
    // beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
}  // namespace tsl::device
