#include "sim/foreign_device.h"

namespace tsl::sim {

TransmitterState ForeignDeviceState(std::uint8_t pollAddress) {
    TransmitterState s;
    s.universalRevision = 7;
    // Expanded device type 0x115A; its first byte is not the maker (a HART 5
    // reader would take it for Endress+Hauser), the two-byte ID is.
    s.manufacturerCode = 0x11;
    s.deviceType = 0x5A;
    s.manufacturerId = 0x6002;
    s.deviceRevision = 3;
    s.softwareRevision = 12;
    s.hardwareRevision = 4;
    s.deviceId = 0x3C4D5E;
    s.pollingAddress = pollAddress;
    s.configChangeCounter = 17;
    s.universalOnly = true;
    s.tag = "FT-105";
    s.longTag = "FT-105 COOLING WATER RETURN";
    s.descriptor = "COOLING WATER";
    s.message = "LINE 4 RETURN FLOW";
    s.day = 14;
    s.month = 3;
    s.year = 124;
    s.finalAssemblyNumber = 5512;
    s.rangeUnits = 19;  // m3/h
    s.upperRangeValue = 250.0f;
    s.lowerRangeValue = 0.0f;
    s.inputValue = 112.5f;
    s.damping = 2.0f;
    // Its damping goes no higher than 2 s: a write above it is taken and clamped.
    s.dampingClamp = 2.0f;
    return s;
}

}  // namespace tsl::sim
