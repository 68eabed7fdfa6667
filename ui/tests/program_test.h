#pragma once

#include <QObject>

#include "ui/tests/window_fixture.h"

// The program on the desktop: its settings and options, files handed over by a
// second start, the language, recent files and the window's place, one
// instance, the manual, the menus.
class ProgramTest : public QObject, protected tsl::ui::testing::WindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void settingsAgreeWithTheCommandLine();
    void theVersionOptionsAreTheCommandLinesOnes();
    void aFileHandedOverByASecondStartOpensWhenTheWindowIsFree();
    void theWindowSpeaksTheDesktopsLanguage();
    void everyTranslationIsFoundAsTheCodeAsksAndKeepsItsArguments();
    void theSessionSpeaksTheDesktopsLanguageAndNumbers();
    void theLastFilesAreInTheFileMenuAndTheWindowKeepsItsPlace();
    void aSecondInstanceIsRefused();
    void theManualAndAFileFromTheCommandLine();
    void everyMenuItemWithItsTextAndAccelerator();
    void theManualNamesEveryMenuItemPageAndDialog();
    void cleanupTestCase() { m_device.reset(); }
};
