#pragma once

#include <QLocale>

class QCoreApplication;

namespace tsl::ui {

// Loads Qt's own translations (buttons, standard dialogs) and the program's
// for the locale, where there are any; English needs none. Returns whether
// the program's own translation was found.
// The session's texts through Qt's translator, its numbers in the desktop's
// decimal separator (both as they are at the time of each text).
void SpeakTheDesktopsLanguage();

bool InstallTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());

}  // namespace tsl::ui
