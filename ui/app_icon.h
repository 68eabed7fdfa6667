#pragma once

#include <QIcon>

namespace tsl::ui {

// The program's icon, drawn as the installed qtx-config.svg shows it.
QIcon ApplicationIcon();

}  // namespace tsl::ui
