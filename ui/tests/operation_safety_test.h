#pragma once

#include <QObject>

#include "ui/tests/window_fixture.h"

// What the user touches while an operation runs: the port, the window's
// close, the form; numbers typed the desktop's way; the keyboard.
class OperationSafetyTest : public QObject, protected tsl::ui::testing::WindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void thePortCannotChangeDuringAnUploadOrATableTransfer();
    void closingDuringADownloadAsksAndNoLetsItFinish();
    void theFormIsReadOnlyWhileAnOperationRuns();
    void aGermanDesktopsCommaIsADecimalComma();
    void eachPageWithTheMainFormHasUniqueMnemonics();
    void smallThingsTheUserSees();
    void theWholeWindowFitsALaptopScreen();
    void cleanupTestCase() { m_device.reset(); }
};
