/*
 * Declares the commands that read the primary variable, the loop current with percent of range,
 * and up to four dynamic variables. Each is built fresh or from a finished command, and its fields
 * hold the reply's values after DecodeReply.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "hart/command.h"

namespace tsl::hart::universal {

class Universal01_ReadPrimaryVariable : public HARTConcreteCommand {
  public:
    Universal01_ReadPrimaryVariable();
    explicit Universal01_ReadPrimaryVariable(const HARTCommand& finished);
    void DecodeReply() override;

    std::uint8_t unitsCode = 0;
    float primaryVariable = 0.0f;
};

class Universal02_ReadLoopCurrentAndPercentOfRange : public HARTConcreteCommand {
  public:
    Universal02_ReadLoopCurrentAndPercentOfRange();
    explicit Universal02_ReadLoopCurrentAndPercentOfRange(const HARTCommand& finished);
    void DecodeReply() override;

    float loopCurrent = 0.0f;  // mA
    float percentOfRange = 0.0f;
};

// Command 3 fills this by position, value first, so the member order must match that code.
struct DynamicVariable {
    float value = 0.0f;
    std::uint8_t unitsCode = 0;

    // Compares floats exactly, so a NaN value makes a variable unequal even to itself.
    bool operator==(const DynamicVariable&) const = default;
};

class Universal03_ReadDynamicVariablesAndLoopCurrent : public HARTConcreteCommand {
  public:
    static constexpr std::size_t kMaxVariables = 4;

    Universal03_ReadDynamicVariablesAndLoopCurrent();
    explicit Universal03_ReadDynamicVariablesAndLoopCurrent(const HARTCommand& finished);
    void DecodeReply() override;

    float loopCurrent = 0.0f;
    // Position tells which variable it is; check the size before indexing, as a short reply leaves
    // this empty.
    std::vector<DynamicVariable> variables;  // PV, SV, TV, QV as far as sent
};

}  // namespace tsl::hart::universal
