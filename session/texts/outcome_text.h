#pragma once

#include <string>

#include "hart/outcome.h"

namespace tsl::session {

// hart::Describe in the user's language: the same words where nobody
// translates (qtx), the front end's where it does.
std::string DescribeOutcome(const hart::Outcome& outcome);

}  // namespace tsl::session
