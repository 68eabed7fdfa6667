#pragma once

#include "session/controller/session_types.h"

namespace tsl::ui {

// The named sounds as the desktop's event sounds; nothing where no sound
// server runs.
void PlaySound(session::Sound sound);

}  // namespace tsl::ui
