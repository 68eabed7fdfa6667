/*
 * Installs the translators for a locale and connects the session's texts to them. The session gets
 * two callbacks, for texts and for the decimal separator, so it can speak the user's language
 * without calling Qt itself.
 */
#include "ui/platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "session/texts/translation.h"

namespace tsl::ui {

namespace {

// lupdate names a class's texts by the class alone ("MainWindow"); tr() asks
// with its namespace ("tsl::ui::MainWindow").
class BareClassTranslator : public QTranslator {
  public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        const QByteArrayView full(context != nullptr ? context : "");
        // For "tsl::ui::MainWindow" the last "::" is at 7, so the name from 9 on, "MainWindow", is
        // looked up; a context without "::" is used whole.
        const qsizetype cut = full.lastIndexOf("::");
        const QByteArray bare = (cut < 0 ? full : full.sliced(cut + 2)).toByteArray();
        return QTranslator::translate(bare.constData(), sourceText, disambiguation, n);
    }
};

}  // namespace

void SpeakTheDesktopsLanguage() {
    session::Speech speech;
    speech.translate = [](const char* context, const char* source) {
        return QCoreApplication::translate(context, source).toStdString();
    };
    speech.decimalSeparator = [] { return QLocale().decimalPoint().toStdString(); };
    session::SetSpeech(speech);
}

bool InstallTranslations(QCoreApplication& app, const QLocale& locale) {
    SpeakTheDesktopsLanguage();
    auto* qt = new QTranslator(&app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
    } else {
        delete qt;
    }
    // Built into the program, so a translation never goes missing from an install.
    auto* own = new BareClassTranslator(&app);
    // For de_AT this tries qtx-config_de_AT before qtx-config_de. Qt asks the translator installed
    // last first, so the program's own texts take precedence over Qt's.
    if (own->load(locale, QStringLiteral("qtx-config"), QStringLiteral("_"),
                  QStringLiteral(":/i18n"))) {
        QCoreApplication::installTranslator(own);
        return true;
    }
    delete own;
    return false;
}

}  // namespace tsl::ui
