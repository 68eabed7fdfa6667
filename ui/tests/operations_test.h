#pragma once

#include <QObject>

#include "ui/tests/window_fixture.h"

// The operations through the window: download and read back, stop, the pages'
// checks and dialogs, trims and the loop test, custom curve and scaling, the
// table editor, the report.
class OperationsTest : public QObject, protected tsl::ui::testing::WindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void editDownloadAndReadBack();
    void stopDuringAnUploadAndMenuEnabling();
    void pageChecksShowTheirMessagesAndCorrect();
    void dialogsShowTheirTexts();
    void closingDuringAnOperationStopsItAndJoins();
    void aTwoPointUserTrimChangesWhatTheDeviceReports();
    void outputTrimAndLoopTestDriveTheDevice();
    void customCurveAndScalingExcludeEachOther();
    void tableEditorScrollsValidatesSavesAndPastes();
    void stopDuringATableUploadKeepsTheEditorsTable();
    void theReportShowsEachRowAtItsPlace();
    void theConfigurationCheckSpeaksOnDemandAndBesideTheReview();
    void cleanupTestCase() { m_device.reset(); }
};
