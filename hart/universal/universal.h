#pragma once

// Every universal command class.
#include "hart/universal/device_settings.h"
#include "hart/universal/device_texts.h"
#include "hart/universal/identity.h"
#include "hart/universal/process_values.h"
