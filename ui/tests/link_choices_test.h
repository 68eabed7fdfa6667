#pragma once

#include <QObject>

#include "ui/tests/window_fixture.h"

// Choosing the line and the device: the poll address, the master role, the fast
// profile, Find Devices, a network device in place of the COM port, the
// start-up search.
class LinkChoicesTest : public QObject, protected tsl::ui::testing::WindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void thePollAddressIsWhereTheDeviceIsLookedFor();
    void theMasterRoleSetsTheMasterBitOfEveryRequestAndIsKept();
    void theFastProfileIdentifiesAKnownDeviceOnceAndIsKept();
    void findDevicesListsTheLoopAndShowsAnotherMakersDeviceReadOnly();
    void anotherMakersDeviceIsEditedWithAReviewAndReadBack();
    void aNetworkDeviceReplacesTheComPortUntilTheUserGoesBack();
    void closingFindDevicesStopsTheScan();
    void startupSearchUploadsTheStoredPortsTransmitter();
    void cleanupTestCase() { m_device.reset(); }
};
