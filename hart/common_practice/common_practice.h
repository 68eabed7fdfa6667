#pragma once

// Every common-practice command class.
#include "hart/common_practice/burst.h"
#include "hart/common_practice/loop_current.h"
#include "hart/common_practice/ranging.h"
