#pragma once

#include <QIcon>

namespace tsl::ui {

// The program's icon, drawn as the installed qtx-config.svg shows it.
QIcon ApplicationIcon();
// One size of it, for the PNG icons installed beside the SVG.
QPixmap ApplicationIconPixmap(int size);

}  // namespace tsl::ui
