#pragma once

#include <QObject>

#include "ui/tests/window_fixture.h"

// Beside a control system on a live loop: a device in burst mode stopped on
// request and started again at the close, and a listen that sends nothing.
class LiveLoopTest : public QObject, protected tsl::ui::testing::WindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void aBurstIsStoppedOnRequestAndStartedAgainWhenTheWindowCloses();
    void listeningSendsNothingCountsEveryFrameAndStops();
    void aLoopCheckFillsItsTableTrimsAndClosingLetsTheCurrentGo();
    void aTypedReadingIsAskedInTheDialogAndStopEndsTheWait();
    void aBatchRunsItsRowsWithTheirStatesAndACertificateEach();
    void cleanupTestCase() { m_device.reset(); }
};
