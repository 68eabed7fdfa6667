/*
 * Declares the reply handlers, which share one signature so that they can be called alike. A
 * handler takes its request and the device state from the Exchange and leaves its result there,
 * returning nothing; a refusal shows only in the Exchange's reply.
 */
#pragma once

#include "sim/transmitter_commands.h"

// The simulated transmitter's answers to the universal and common-practice
// commands (0 to 109); its own commands' answers are beside its table.
namespace tsl::sim::device_commands::universal {

void identify(Exchange& x);
void identifyByTag(Exchange& x);
void readLongTag(Exchange& x);
void writeLongTag(Exchange& x);
void writeTransferFunction(Exchange& x);
void readLockState(Exchange& x);
void readPv(Exchange& x);
void readCurrentAndPercent(Exchange& x);
void readDynamicVariables(Exchange& x);
void writePollingAddress(Exchange& x);
void readMessage(Exchange& x);
void readTagDescriptorDate(Exchange& x);
void readTransducerInformation(Exchange& x);
void readDeviceInformation(Exchange& x);
void readFinalAssemblyNumber(Exchange& x);
void writeMessage(Exchange& x);
void writeTagDescriptorDate(Exchange& x);
void writeFinalAssemblyNumber(Exchange& x);
void writeDamping(Exchange& x);
void writeRangeValues(Exchange& x);
// Serves more than one command, so x.command must be set before the call: 36 moves the upper end,
// any other number the lower.
void setRangeValueFromInput(Exchange& x);
void resetConfigurationChanged(Exchange& x);
void fixCurrent(Exchange& x);
void selfTest(Exchange& x);
void deviceReset(Exchange& x);
void writePvUnits(Exchange& x);
// Also looks at x.command, and refuses unless fixCurrent has put the device in fixed current mode.
void trimOutput(Exchange& x);
void readAdditionalStatus(Exchange& x);
void writeTransducerSerialNumber(Exchange& x);
void writeBurstCommand(Exchange& x);
void burstModeControl(Exchange& x);

}  // namespace tsl::sim::device_commands::universal
