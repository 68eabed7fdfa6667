/*
 * Checks the texts looked up for manufacturer and unit codes, including what codes without a name
 * give.
 */
#include <gtest/gtest.h>

#include "hart/reference_tables.h"

namespace tsl::hart {
namespace {

TEST(ReferenceTables, ManufacturerNames) {
    EXPECT_EQ(ManufacturerName(0x5F), "Tessaline");
    EXPECT_EQ(ManufacturerName(0x01), "ACROMAG");
    EXPECT_EQ(ManufacturerName(0x603E), "Dinel, s.r.o.");
    // Codes without a name are shown in hexadecimal without padding, so 0 gives 0x0.
    EXPECT_EQ(ManufacturerName(0xFFFF), "Manufacturer: 0xFFFF");
    EXPECT_EQ(ManufacturerName(0x6095), "Manufacturer: 0x6095");
    EXPECT_EQ(ManufacturerName(0), "Manufacturer: 0x0");
}

TEST(ReferenceTables, UnitsLabels) {
    struct Case {
        std::uint8_t code;
        const char* label;
    };
    // Two kinds of blank label are kept apart: 157 and 159 give an empty string, 170, 250 and 255
    // five spaces.
    const Case cases[] = {
        {0, "-"},         {1, "in H20"}, {6, "PSI"},     {32, "deg C"},  {38, "Hz"},     {39, "mA"},
        {51, "s"},        {57, "%"},     {58, "volts"},  {12, "kPa"},    {157, ""},      {159, ""},
        {160, "% Plato"}, {169, "ppb"},  {170, "     "}, {250, "     "}, {255, "     "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnitsLabel(c.code), c.label) << int{c.code};
    }
}

}  // namespace
}  // namespace tsl::hart
