#pragma once

#include <span>
#include <string>
#include <vector>

#include "device/qtx_hart_helper.h"

// Every field of a saved configuration under one stable name: what the JSON
// documents, the comparison of a device with a file and the record share.
namespace tsl::session {

struct FieldValue {
    // A Number is the device's float; an Integer one of its whole numbers
    // (bits, counts, a 32-bit threshold), which no float may round.
    enum class Kind { Text, Number, Quantity, Enumeration, Date, Flag, Integer };
    Kind kind = Kind::Number;
    double number = 0.0;  // a Number, Integer or Quantity; an Enumeration's code; a Flag as 0 or 1
    std::string text;     // a Text; an Enumeration's name; a Date as ISO 8601, empty when invalid
    std::string unit;     // a Quantity's

    bool operator==(const FieldValue&) const = default;
};

struct ConfigurationField {
    const char* key;  // camelCase, stable
    FieldValue (*read)(const device::QTXHartHelper& model);
};

// The fields of the .qtx file, in the file's order; the date's three bytes
// are one field.
std::span<const ConfigurationField> ConfigurationFields();

// The shortest text that reads back as the same float, with a decimal point.
std::string ShortestFloatText(double value);

// "0.5 s", "frequency (0)", "2025-06-01", "QTX-7", "on".
std::string FieldText(const FieldValue& value);

// The units of the range values for a measurement mode: the file holds the
// mode, not the units.
std::uint8_t RangeUnitsFor(int measurementMode);
std::string MeasurementModeName(int mode);

struct FieldDifference {
    std::string key;
    FieldValue left;
    FieldValue right;
};
// The fields whose values differ, in the table's order.
std::vector<FieldDifference> CompareConfigurations(const device::QTXHartHelper& left,
                                                   const device::QTXHartHelper& right);

}  // namespace tsl::session
