#pragma once

#include <QLocale>

class QCoreApplication;

namespace tsl::ui {

// Loads Qt's own translations (buttons, standard dialogs) and the program's
// for the locale, where there are any; English needs none. Returns whether
// the program's own translation was found.
bool InstallTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());

}  // namespace tsl::ui
