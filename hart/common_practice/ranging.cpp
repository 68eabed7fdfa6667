/*
 * Encodes and decodes the commands that write damping, range, units and transducer serial number.
 * Each constructor sets isWrite, which makes the worker wait settleAfterWrite. Where a command has
 * fields, the reply has the request's layout and is decoded into the same fields, so they end up
 * holding the device's answer.
 */
#include "hart/common_practice/ranging.h"

namespace tsl::hart::common_practice {

CommonPractice034_WritePrimaryVariableDampingValue::
    CommonPractice034_WritePrimaryVariableDampingValue() {
    commandNumber = 34;
    isWrite = true;
}

// Not cleared first: the damping overwrites the first four bytes in place.
void CommonPractice034_WritePrimaryVariableDampingValue::EncodeRequest() {
    PutFloat(0, dampingValue);
}

void CommonPractice034_WritePrimaryVariableDampingValue::DecodeReply() {
    TakeFloat(0, dampingValue);
}

CommonPractice035_WritePrimaryVariableRangevalues::
    CommonPractice035_WritePrimaryVariableRangevalues() {
    commandNumber = 35;
    isWrite = true;
}

void CommonPractice035_WritePrimaryVariableRangevalues::EncodeRequest() {
    // Starts the request anew with one byte, so the floats land at offsets 1 to 4 and 5 to 8, nine
    // bytes in all. The upper value goes before the lower.
    requestData = {rangeUnitsCode};
    PutFloat(1, upperRangeValue);
    PutFloat(5, lowerRangeValue);
}

void CommonPractice035_WritePrimaryVariableRangevalues::DecodeReply() {
    // Each field is taken separately: a five-byte reply updates the units and the upper value and
    // keeps the old lower value.
    TakeU8(0, rangeUnitsCode);
    TakeFloat(1, upperRangeValue);
    TakeFloat(5, lowerRangeValue);
}

CommonPractice036_SetPrimaryVariableUpperRangeValue::
    CommonPractice036_SetPrimaryVariableUpperRangeValue() {
    // Has no encoder, so a new command goes out with an empty request.
    commandNumber = 36;
    isWrite = true;
}

CommonPractice037_SetPrimaryVariableLowerRangeValue::
    CommonPractice037_SetPrimaryVariableLowerRangeValue() {
    commandNumber = 37;
    isWrite = true;
}

CommonPractice044_WritePrimaryVariableUnits::CommonPractice044_WritePrimaryVariableUnits() {
    commandNumber = 44;
    isWrite = true;
}

void CommonPractice044_WritePrimaryVariableUnits::EncodeRequest() {
    requestData = {unitsCode};
}

void CommonPractice044_WritePrimaryVariableUnits::DecodeReply() {
    TakeU8(0, unitsCode);
}

CommonPractice049_WritePrimaryVariableTransducerSerialNumber::
    CommonPractice049_WritePrimaryVariableTransducerSerialNumber() {
    commandNumber = 49;
    isWrite = true;
}

void CommonPractice049_WritePrimaryVariableTransducerSerialNumber::EncodeRequest() {
    // Keeps the request at three bytes on repeated encoding; 0x123456 gives 12 34 56.
    requestData.clear();
    PutU24(0, transducerSerialNumber);
}

void CommonPractice049_WritePrimaryVariableTransducerSerialNumber::DecodeReply() {
    TakeU24(0, transducerSerialNumber);
}

}  // namespace tsl::hart::common_practice
