/*
 * Builds the requests and decodes the replies of the commands that set and read a custom curve.
 * Each constructor fixes the command number; EncodeRequest lays fields out at byte offsets and
 * InterpretReply takes them from the same offsets. Points are read in two steps: 170 names an
 * index, then 162 fetches that point.
 */
#include "device/curve_commands.h"

#include "device/label.h"

namespace tsl::device {

QTX152_WriteCustomCurveRange::QTX152_WriteCustomCurveRange() {
    commandNumber = 152;
    isWrite = true;
}

void QTX152_WriteCustomCurveRange::EncodeRequest() {
    // Clearing comes first because PutLabel appends: encoding twice without it would put the
    // second label after byte 13 instead of at byte 9.
    requestData.clear();
    PutFloat(0, curveLower);
    PutFloat(4, curveUpper);
    PutU8(8, curveUnits);
    PutLabel(*this, curveLabel);
}

void QTX152_WriteCustomCurveRange::InterpretReply() {
    TakeFloat(0, curveLower);
    TakeFloat(4, curveUpper);
    TakeU8(8, curveUnits);
    curveLabel = TakeLabel(*this, 9);
}

QTX153_ReadCustomCurveRange::QTX153_ReadCustomCurveRange() {
    commandNumber = 153;
}

void QTX153_ReadCustomCurveRange::InterpretReply() {
    TakeFloat(0, curveLower);
    TakeFloat(4, curveUpper);
    TakeU8(8, curveUnits);
    curveLabel = TakeLabel(*this, 9);
}

QTX160_ReadNumberOfCustomCurvePoints::QTX160_ReadNumberOfCustomCurvePoints() {
    commandNumber = 160;
}

void QTX160_ReadNumberOfCustomCurvePoints::InterpretReply() {
    TakeU8(0, curvePointCount);
}

QTX161_WriteNumberOfCustomCurvePoints::QTX161_WriteNumberOfCustomCurvePoints() {
    commandNumber = 161;
    isWrite = true;
}

void QTX161_WriteNumberOfCustomCurvePoints::EncodeRequest() {
    // The braces replace the whole buffer with this one byte; the count is the content, not a
    // size.
    requestData = {curvePointCount};
}

void QTX161_WriteNumberOfCustomCurvePoints::InterpretReply() {
    TakeU8(0, curvePointCount);
}

QTX162_ReadCustomCurvePoint::QTX162_ReadCustomCurvePoint() {
    commandNumber = 162;
}

void QTX162_ReadCustomCurvePoint::InterpretReply() {
    TakeU8(0, curvePointIndex);
    TakeFloat(1, curvePointX);
    TakeFloat(5, curvePointY);
}

QTX163_WriteCustomCurvePoint::QTX163_WriteCustomCurvePoint() {
    commandNumber = 163;
    isWrite = true;
}

void QTX163_WriteCustomCurvePoint::EncodeRequest() {
    // Byte 0 is the index, so the floats start at 1 and 5 and the request is 9 bytes long.
    requestData = {curvePointIndex};
    PutFloat(1, curvePointX);
    PutFloat(5, curvePointY);
}

void QTX163_WriteCustomCurvePoint::InterpretReply() {
    TakeU8(0, curvePointIndex);
    TakeFloat(1, curvePointX);
    TakeFloat(5, curvePointY);
}

QTX170_SpecifyCustomCurvePointToRead::QTX170_SpecifyCustomCurvePointToRead() {
    commandNumber = 170;
}

void QTX170_SpecifyCustomCurvePointToRead::EncodeRequest() {
    requestData = {curvePointIndex};
}

void QTX170_SpecifyCustomCurvePointToRead::InterpretReply() {
    TakeU8(0, curvePointIndex);
}

}  // namespace tsl::device
