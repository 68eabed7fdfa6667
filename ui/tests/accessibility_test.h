#pragma once

#include <QObject>

#include "ui/tests/window_fixture.h"

// For a screen reader and the keyboard: every control named as it reads,
// Select Com Port with Enter alone, operations announced.
class AccessibilityTest : public QObject, protected tsl::ui::testing::WindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void everyControlHasANameAScreenReaderCanSay();
    void selectComPortChoosesTheOnePortWithEnter();
    void operationsAreAnnouncedToAScreenReader();
    void eachPageIsOneChordAway();
    void tabReachesOnlyControlsOneCanSee();
    void cleanupTestCase() { m_device.reset(); }
};
