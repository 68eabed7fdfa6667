#pragma once

#include <QObject>

#include "ui/tests/window_fixture.h"

// The port and the cable: the stored port at start-up, the Comms menu, a
// cable unplugged and back, the cable's HART set-up and its restore.
class PortAndCableTest : public QObject, protected tsl::ui::testing::WindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void theStoredPortIsCheckedAtStartUp();
    void theCommsMenuListsThePortsAndSetsACableUp();
    void anUnpluggedCableEndsTheOperationAndIsSetUpAgainOnItsReturn();
    void thePortChangeSetsTheSimulatedCableUpThroughCabledockAndRestoresIt();
    void cleanupTestCase() { m_device.reset(); }
};
