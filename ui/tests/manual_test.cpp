// The manual tells the program as it is: every menu item, page and dialog of
// the window is named in it, in English and in German.
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTranslator>
#include <QtTest>

#include "ui/platform/settings.h"
#include "ui/platform/translations.h"
#include "ui/tests/program_test.h"

using namespace tsl;
using tsl::ui::testing::ScriptedAnswers;

namespace {

// What a person reads: no mnemonic, no trailing ellipsis.
QString Shown(QString text) {
    // The lookahead spares an ampersand that another one follows, so "&File" gives "File", and
    // "Save && Close" gives "Save & Close" already here: of a pair, the second goes.
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    text.remove(QRegularExpression(QStringLiteral("(\\.\\.\\.|…)$")));
    return text.trimmed();
}

// Walks the menu depth first. A submenu adds its own title through the recursive call, so the text
// of the action that opens it is not added as well.
void MenuItems(const QMenu* menu, QStringList& names) {
    names << Shown(menu->title());
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            continue;
        }
        if (a->menu() != nullptr) {
            MenuItems(a->menu(), names);
        } else if (!a->objectName().isEmpty() &&
                   !a->text().contains(QRegularExpression(QStringLiteral("^COM\\d")))) {
            // The recent files and the machine's ports are the user's.
            names << Shown(a->text());
        }
    }
}

// The manual's words, tags and entities gone, spaces as one.
QString ManualText(const QString& path) {
    QFile file(path);
    // An unreadable manual gives an empty text, which the test reports with the file's path.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Collapsing the white space lets a name of two words match where the HTML breaks the line
    // between them.
    return QTextDocumentFragment::fromHtml(QString::fromUtf8(file.readAll()))
        .toPlainText()
        .simplified();
}

}  // namespace

// Gathers the names from the live window, not from a list kept by hand, so a new menu item, tab,
// dialog or dock that one of the manuals leaves out fails here.
void ProgramTest::theManualNamesEveryMenuItemPageAndDialog() {
    struct Language {
        QLocale locale;
        QString manual;
    };
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/manual/");
    const Language languages[] = {
        {QLocale(QLocale::English), folder + QStringLiteral("index.html")},
        {QLocale(QLocale::German, QLocale::Germany), folder + QStringLiteral("de/index.html")},
    };
    for (const auto& language : languages) {
        // Help opens the manual in the desktop's language.
        QCOMPARE(ui::DefaultManualPath(QCoreApplication::applicationDirPath(), language.locale),
                 QDir::cleanPath(language.manual));
        // The translation has to be in place before the window is built, as the names are read
        // from that window's captions.
        if (language.locale.language() != QLocale::English) {
            QVERIFY(ui::InstallTranslations(*qApp, language.locale));
        }
        ScriptedAnswers answers;
        auto w = makeWindow();
        QStringList names;
        for (QAction* menu : w->menuBar()->actions()) {
            MenuItems(menu->menu(), names);
        }
        for (auto* tabs : w->findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                names << Shown(tabs->tabText(i));
            }
        }
        for (auto* dialog : w->findChildren<QDialog*>()) {
            names << Shown(dialog->windowTitle());
        }
        for (auto* dock : w->findChildren<QDockWidget*>()) {
            names << Shown(dock->windowTitle());
        }
        // The names are copies by now, so the window can go first and the translation after it;
        // the next language starts with neither.
        w.reset();
        removeTranslations();
        // An untitled tab or dock yields an empty name, which any text contains, so looking for it
        // would prove nothing.
        names.removeAll(QString());
        names.removeDuplicates();
        if (qEnvironmentVariableIsSet("QTX_LIST_MANUAL_NAMES")) {
            qInfo("%s", qPrintable(names.join(QStringLiteral("\n"))));
        }
        const QString manual = ManualText(language.manual);
        QVERIFY2(!manual.isEmpty(), qPrintable(language.manual));
        // The gaps are collected first, so that one failure lists all the names a manual lacks.
        QStringList missing;
        for (const auto& name : names) {
            if (!manual.contains(name, Qt::CaseInsensitive)) {
                missing << name;
            }
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(language.manual + QStringLiteral(" does not name: ") +
                            missing.join(QStringLiteral(" | "))));
    }
}
