#pragma once

#include <QObject>

#include "ui/tests/window_fixture.h"

// Watching the device: the trend of monitoring with its CSV log and picture,
// the frame view with its filter, copy and capture, the review before a
// download, the read-back that verifies it and the commissioning record.
class WatchTest : public QObject, protected tsl::ui::testing::WindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void theTrendDrawsMonitoringLogsItAndPausesWithoutStoppingThePoll();
    void aMissedPollIsAGapInTheTrendAndARowOfItsOwn();
    void aLogThatCannotBeWrittenIsToldAndNothingElseStops();
    void theFrameViewListsDecodedFramesOnlyWhileShownAndSavesACapture();
    void aDownloadIsReadBackAndWhatTheDeviceDidNotTakeIsNamed();
    void aDownloadIsReviewedFirstAndTheRecordShowsWhatItChanged();
    void anotherDeviceIsReadBeforeItsReviewAndTheFormStays();
    void theReviewIsOfTheDeviceTheDownloadWillReach();
    void cleanupTestCase() { m_device.reset(); }
};
