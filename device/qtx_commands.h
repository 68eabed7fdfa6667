#pragma once

// Every command of the transmitter's own set.
#include "device/curve_commands.h"
#include "device/display_commands.h"
#include "device/sensor_commands.h"
#include "device/trim_commands.h"
