/*
 * Checks the list of configuration fields that comparison, display texts and JSON documents share.
 * A table holds one change for each field key; applying a change to a full configuration and
 * sending both through a saved file must show that field as the difference. The other tests read
 * fields directly and check their texts, units and number types. A new field needs an entry in the
 * table, or the first test fails.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "device/configuration_file.h"
#include "device/tests/every_field_set.h"
#include "session/record/configuration_fields.h"
#include "session/record/field_json.h"

namespace tsl::session {
namespace {

using Model = device::QTXHartHelper;

// The plant's configuration: every field off its default.
Model Plant() {
    // Starting off the defaults matters: a field that the file failed to keep would come back as
    // its default and show up as a difference.
    return device::testing::EveryFieldSet();
}

// One change to each field of a saved configuration, by its key.
const std::map<std::string, std::function<void(Model&)>>& Mutations() {
    // Built once and shared by reference. Each new value has to differ from the plant's, or the
    // comparison finds nothing: the option bits, for example, are 133 (0x85) there and become 0x81
    // here.
    static const std::map<std::string, std::function<void(Model&)>> kMutations = {
        {"date", [](Model& m) { m.dateDay = 17; }},
        {"upperRangeValue", [](Model& m) { m.upperRangeValue = 999.5f; }},
        {"lowerRangeValue", [](Model& m) { m.lowerRangeValue = 0.0f; }},
        {"damping", [](Model& m) { m.damping = 1.0f; }},
        // Another period mode counts seconds too, so only the mode changes.
        {"measurementMode", [](Model& m) { m.measurementMode = 1; }},
        {"outputLower", [](Model& m) { m.outputLower = 38; }},
        {"outputUpper", [](Model& m) { m.outputUpper = 205; }},
        {"optionBits", [](Model& m) { m.config3 = 0x81; }},
        {"displayMode", [](Model& m) { m.displayMode = 2; }},
        {"message", [](Model& m) { m.message = "TESSALINE QTX 2"; }},
        {"tag", [](Model& m) { m.tag = "LOOP-8"; }},
        {"descriptor", [](Model& m) { m.descriptor = "FEED PUMP B"; }},
        {"customCurveUpper", [](Model& m) { m.curveUpper = 120.0f; }},
        {"customCurveLower", [](Model& m) { m.curveLower = 2.0f; }},
        {"customCurveUnits", [](Model& m) { m.curveUnits = 38; }},
        {"customCurveLabel", [](Model& m) { m.curveLabel = "gal"; }},
        {"sensorTrimPoint1", [](Model& m) { m.trimPoint1Value = 101.0f; }},
        {"sensorTrimPoint2", [](Model& m) { m.trimPoint2Value = 901.0f; }},
        {"inputThreshold", [](Model& m) { m.inputThreshold = 1800; }},
        {"inputHysteresis", [](Model& m) { m.inputHysteresis = 198; }},
        {"inputTimeout", [](Model& m) { m.inputTimeout = 200; }},
        {"averagingFilter", [](Model& m) { m.averagingFilter = 4; }},
        {"inputOptionBits", [](Model& m) { m.inputConfig = 0x10; }},
        {"overRangeLimit", [](Model& m) { m.overRangeLimit = 1200.0f; }},
        {"underRangeLimit", [](Model& m) { m.underRangeLimit = -1.0f; }},
        {"scalingUpper", [](Model& m) { m.scalingUpper = 60.0f; }},
        {"scalingLower", [](Model& m) { m.scalingLower = 5.0f; }},
        {"scalingEnabled", [](Model& m) { m.scalingEnabled = 0; }},
        {"scalingLabel", [](Model& m) { m.scalingLabel = "m3/h"; }},
    };
    return kMutations;
}

TEST(ConfigurationFields, EveryFieldOfTheFileHasOneStableKeyAndAMutationHere) {
    std::set<std::string> keys;
    for (const auto& field : ConfigurationFields()) {
        // Inserting into a set reports false for a key already present, which is how a duplicate
        // is caught.
        EXPECT_TRUE(keys.insert(field.key).second) << field.key << " twice";
        EXPECT_TRUE(Mutations().count(field.key)) << field.key << " has no mutation in this test";
    }
    // Every field is known by now to have a unique key and a mutation, so equal sizes also rule
    // out a mutation whose field no longer exists.
    EXPECT_EQ(keys.size(), Mutations().size());
    // The keys the upload document had before stay.
    for (const char* kept :
         {"tag", "descriptor", "message", "date", "measurementMode", "upperRangeValue",
          "lowerRangeValue", "damping", "outputLower", "outputUpper"}) {
        EXPECT_TRUE(keys.count(kept)) << kept;
    }
}

class FileDiff : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/qtx-fields-XXXXXX";
        dir = ::mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The model as a file gives it back.
    Model ThroughFile(const Model& m, const char* name) {
        const auto path = dir / name;
        // EXPECT is used because ASSERT returns without a value and so can't stand in a function
        // that returns a model.
        EXPECT_TRUE(device::SaveConfigurationFile(path, m).ok);
        Model back;
        EXPECT_TRUE(device::LoadConfigurationFile(path, back).ok);
        return back;
    }
    std::filesystem::path dir;
};

TEST_F(FileDiff, EachOneFieldChangeIsThatFieldAloneAfterTheFile) {
    // Both sides of the comparison pass through a file, so whatever saving and loading does to a
    // value happens to both and is not taken for a change.
    const Model plant = ThroughFile(Plant(), "plant.qtx");
    EXPECT_TRUE(CompareConfigurations(plant, plant).empty());
    for (const auto& [key, mutate] : Mutations()) {
        // Each round starts from a new plant; otherwise the changes would pile up and later rounds
        // would report earlier fields as well.
        Model changed = Plant();
        mutate(changed);
        const auto differences = CompareConfigurations(plant, ThroughFile(changed, "changed.qtx"));
        // The keys are joined in the order of the comparison, each followed by a space, so the
        // expected text ends in a space and fixes the order too.
        std::string seen;
        for (const auto& d : differences) {
            seen += d.key + " ";
        }
        // The curve's range is in the curve's units: it reads differently with them.
        const std::string expected = key == "customCurveUnits"
                                         ? "customCurveUpper customCurveLower customCurveUnits "
                                         : key + " ";
        EXPECT_EQ(seen, expected);
        for (const auto& d : differences) {
            // A difference must also be visible to a reader: two unequal values with the same text
            // would look like no change.
            EXPECT_NE(FieldText(d.left), FieldText(d.right)) << key;
        }
    }
}

TEST(ConfigurationFields, TextsCarryTheirUnitsAndNames) {
    Model m = Plant();
    struct Case {
        const char* key;
        const char* text;
    } cases[] = {
        {"damping", "2.5 s"},
        {"upperRangeValue", "1000 s"},  // the period modes count seconds
        {"measurementMode", "pulse width high (2)"},
        {"outputLower", "4 mA"},
        {"date", "2026-12-16"},
        {"tag", "\"FT1\""},
        {"scalingEnabled", "on"},
        {"optionBits", "133"},
    };
    for (const auto& c : cases) {
        for (const auto& field : ConfigurationFields()) {
            if (std::string(field.key) == c.key) {
                EXPECT_EQ(FieldText(field.read(m)), c.text) << c.key;
            }
        }
    }
    // The stored 1000 stays as it is; only the mode changes, and the unit in the text follows it.
    m.measurementMode = 0;
    for (const auto& field : ConfigurationFields()) {
        if (std::string(field.key) == "upperRangeValue") {
            EXPECT_EQ(FieldText(field.read(m)), "1000 Hz") << "the frequency modes count hertz";
        }
    }
    m.dateMonth = 13;
    // The date has to be the first field of the list for this index to be right. Month 13 must
    // give a plain text, not a malformed date.
    EXPECT_EQ(FieldText(ConfigurationFields()[0].read(m)), "no valid date");
}

// Whole numbers are integers in the documents, and a 32-bit one keeps every
// digit (a float would round 16777217 to 16777216); the floats stay floats.
TEST(ConfigurationFields, WholeNumbersAreIntegersAndKeepEveryDigit) {
    Model m = Plant();
    m.config3 = 128;
    // This is 2^24 + 1, the first whole number a 32-bit float can't hold.
    m.inputThreshold = 16777217;
    m.scalingUpper = 2.0f;
    const auto json = ConfigurationJson(m);
    EXPECT_EQ(json["optionBits"].dump(), "128");
    EXPECT_EQ(json["inputThreshold"].dump(), "16777217");
    // The decimal point keeps a float recognisable as one even when its value is whole.
    EXPECT_EQ(json["scalingUpper"].dump(), "2.0");
    for (const auto& field : ConfigurationFields()) {
        if (std::string(field.key) == "inputThreshold") {
            EXPECT_EQ(FieldText(field.read(m)), "16777217");
        }
    }
}

}  // namespace
}  // namespace tsl::session
