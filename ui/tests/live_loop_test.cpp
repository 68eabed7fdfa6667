#include "ui/tests/live_loop_test.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <cstring>
#include <fstream>
#include "device/command_table.h"
#include "record/record_store.h"
#include "sim/meter_server.h"
#include "ui/dialogs/batch_dialog.h"
#include "ui/dialogs/loop_check_dialog.h"
#include "ui/dialogs/record_dialog.h"
#include "ui/platform/settings.h"
#include "ui/views/frame_view.h"
#include "ui/views/trend_view.h"

using namespace tsl;
using tsl::ui::testing::ScriptedAnswers;

// A device in burst mode: the status area offers to stop it; stopped, it
// bursts the same command again when the window closes.
void LiveLoopTest::aBurstIsStoppedOnRequestAndStartedAgainWhenTheWindowCloses() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    m_device->transmitter().update([](sim::TransmitterState& s) {
        s.burstCommand = 3;
        s.burstModeControl = 1;
    });
    // The link hears burst frames while it exchanges: an upload or two.
    QPushButton* stop = nullptr;
    for (int upload = 0; upload < 5 && stop == nullptr; ++upload) {
        w->action(QStringLiteral("transferUpload"))->trigger();
        waitIdle(*w);
        (void)QTest::qWaitFor(
            [&] {
                stop = w->findChild<QPushButton*>(QStringLiteral("stopBurst"));
                return stop != nullptr;
            },
            500);
    }
    QVERIFY2(stop != nullptr, "no burst offer after five uploads");
    QVERIFY(w->statusBar()->currentMessage().startsWith(
        QStringLiteral("The device is in burst mode: command 3")));
    QVERIFY(!stop->accessibleName().isEmpty());
    QTRY_VERIFY(stop->isEnabled());
    stop->click();
    QTRY_VERIFY_WITH_TIMEOUT(m_device->transmitter().state().burstModeControl == 0, 10000);
    waitIdle(*w);
    QCOMPARE(w->statusBar()->currentMessage(),
             QStringLiteral("Burst mode stopped; command 3 bursts again when the program closes."));
    QTRY_VERIFY(w->findChild<QPushButton*>(QStringLiteral("stopBurst")) == nullptr);

    m_device->transmitter().update([](sim::TransmitterState& s) { s.burstCommand = 1; });
    w->close();
    QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 10000);
    QCOMPARE(m_device->transmitter().state().burstModeControl, std::uint8_t{1});
    QCOMPARE(m_device->transmitter().state().burstCommand, std::uint8_t{3});
    QVERIFY(answers.shown.empty());
}

// Monitoring › Listen follows the line without a byte sent: the bursting
// device's frames are counted and shown; Stop ends it and the window works
// as before.
void LiveLoopTest::listeningSendsNothingCountsEveryFrameAndStops() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    m_device->transmitter().update([](sim::TransmitterState& s) {
        s.burstCommand = 3;
        s.burstModeControl = 1;
    });
    const auto sentBefore = m_device->receivedFrames().size();
    auto* listen = w->action(QStringLiteral("monitoringListen"));
    QVERIFY(listen->isEnabled());
    listen->trigger();
    QVERIFY(w->listening());
    QVERIFY(w->lineBusy());
    QVERIFY(!w->action(QStringLiteral("transferUpload"))->isEnabled());
    QVERIFY(w->action(QStringLiteral("toolStop"))->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(w->frameView().log().frames().size() >= 2, 10000);
    QTRY_VERIFY(w->statusBar()->currentMessage().startsWith(QStringLiteral("Listening: ")));
    w->action(QStringLiteral("toolStop"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!w->listening(), 5000);
    QVERIFY(!listen->isChecked());
    const QString ended = w->statusBar()->currentMessage();
    QVERIFY2(ended.startsWith(QStringLiteral("Listening ended: ")) &&
                 ended.endsWith(QStringLiteral("; nothing was sent.")) &&
                 ended.contains(QStringLiteral("secondary 0")),
             qPrintable(ended));
    QCOMPARE(m_device->receivedFrames().size(), sentBefore);

    m_device->transmitter().update([](sim::TransmitterState& s) { s.burstModeControl = 0; });
    w->action(QStringLiteral("transferUpload"))->trigger();
    waitIdle(*w);
    QVERIFY2(w->controller().lastEnd().outcome.ok(), w->controller().lastEnd().text.c_str());
    QVERIFY(answers.shown.empty());
}

// Monitoring › Loop Check against a meter that reads the simulated loop's
// true current: the table fills point by point, a trim corrects the output,
// the certificate is written, and a close during a check lets the current go
// before the window goes.
void LiveLoopTest::aLoopCheckFillsItsTableTrimsAndClosingLetsTheCurrentGo() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    m_device->transmitter().update([](sim::TransmitterState& s) {
        s.dacOffset = 0.05f;
        s.fixedCurrentMode = false;
    });
    sim::MeterServer meter([this] { return double{m_device->transmitter().trueLoopCurrent()}; });
    std::string error;
    QVERIFY2(meter.start(error), error.c_str());
    w->action(QStringLiteral("monitoringLoopCheck"))->trigger();
    auto* dialog = w->findChild<ui::LoopCheckDialog*>(QStringLiteral("loopCheckDialog"));
    QVERIFY(dialog != nullptr);
    dialog->findChild<QLineEdit*>(QStringLiteral("loopCheckMeter"))
        ->setText(QStringLiteral("scpi:tcp://127.0.0.1:%1").arg(meter.port()));
    dialog->findChild<QDoubleSpinBox*>(QStringLiteral("loopCheckSettle"))->setValue(0.0);
    dialog->findChild<QCheckBox*>(QStringLiteral("loopCheckTrim"))->setChecked(true);
    dialog->findChild<QPushButton*>(QStringLiteral("loopCheckRun"))->click();
    QVERIFY(dialog->running());
    QCOMPARE(answers.shown.back().text, std::string(session::kLoopCheckWarning));
    // While it runs only Stop is open, and nothing else may take the line.
    QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("loopCheckStop"))->isEnabled());
    QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("loopCheckRun"))->isEnabled());
    QVERIFY(!w->action(QStringLiteral("transferUpload"))->isEnabled());
    auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("loopCheckTable"));
    QTRY_VERIFY_WITH_TIMEOUT(table->rowCount() >= 1, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->running(), 30000);
    QCOMPARE(table->rowCount(), 10);  // five as found, five as left
    QCOMPARE(table->item(0, 6)->text(), QStringLiteral("FAIL"));
    QCOMPARE(table->item(9, 6)->text(), QStringLiteral("pass"));
    QVERIFY(dialog->check()->trim().has_value());
    QCOMPARE(dialog->check()->end(), session::LoopCheckEnd::Passed);
    QVERIFY(!m_device->transmitter().state().fixedCurrentMode);
    const QString pdf = m_dir.path() + QStringLiteral("/certificate.pdf");
    w->setFileNameAsker([&](const session::FileDialogRequest&) -> std::optional<std::string> {
        return pdf.toStdString();
    });
    dialog->findChild<QPushButton*>(QStringLiteral("loopCheckSaveCertificate"))->click();
    QVERIFY(QFileInfo(pdf).size() > 0);

    // Closing the window during a check: the current is let go first.
    dialog->findChild<QDoubleSpinBox*>(QStringLiteral("loopCheckSettle"))->setValue(1.0);
    dialog->findChild<QCheckBox*>(QStringLiteral("loopCheckTrim"))->setChecked(false);
    QVERIFY(dialog->run());
    QTRY_VERIFY_WITH_TIMEOUT(m_device->transmitter().state().fixedCurrentMode, 15000);
    w->close();
    QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 15000);
    QVERIFY(!m_device->transmitter().state().fixedCurrentMode);
}

// With no meter to read, the person types each reading in the dialog's field;
// Stop while a reading is asked for ends the wait and lets the current go.
void LiveLoopTest::aTypedReadingIsAskedInTheDialogAndStopEndsTheWait() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    auto* dialog = w->liveLoop().loopCheck();
    dialog->findChild<QLineEdit*>(QStringLiteral("loopCheckMeter"))
        ->setText(QStringLiteral("typed"));
    dialog->findChild<QLineEdit*>(QStringLiteral("loopCheckPoints"))->setText(QStringLiteral("50"));
    dialog->findChild<QDoubleSpinBox*>(QStringLiteral("loopCheckSettle"))->setValue(0.0);
    dialog->findChild<QCheckBox*>(QStringLiteral("loopCheckTrim"))->setChecked(false);
    auto* take = dialog->findChild<QPushButton*>(QStringLiteral("loopCheckTakeReading"));
    auto* typed = dialog->findChild<QLineEdit*>(QStringLiteral("loopCheckTypedReading"));
    QVERIFY(dialog->run());
    QTRY_VERIFY_WITH_TIMEOUT(take->isEnabled(), 15000);
    QVERIFY(m_device->transmitter().state().fixedCurrentMode);
    typed->setText(QLocale().toString(12.004, 'f', 3));
    take->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->running(), 15000);
    QCOMPARE(dialog->check()->end(), session::LoopCheckEnd::Passed);
    QCOMPARE(dialog->check()->asFound().points.front().measuredMa, 12.004);
    QVERIFY(!m_device->transmitter().state().fixedCurrentMode);

    QVERIFY(dialog->run());
    QTRY_VERIFY_WITH_TIMEOUT(take->isEnabled(), 15000);
    dialog->findChild<QPushButton*>(QStringLiteral("loopCheckStop"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->running(), 15000);
    QCOMPARE(dialog->check()->end(), session::LoopCheckEnd::Stopped);
    QVERIFY(!take->isEnabled());
    QTRY_VERIFY(!m_device->transmitter().state().fixedCurrentMode);
}

// File › Batch on the window's line: the plan's rows with their states, the
// device that answers commissioned and its certificate written beside the
// plan, the row whose device is missing failed and told; run again, the
// finished row is left alone.
void LiveLoopTest::aBatchRunsItsRowsWithTheirStatesAndACertificateEach() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    const QString plan = m_dir.path() + QStringLiteral("/plan.csv");
    std::ofstream(plan.toStdString()) << "address,tag,descriptor,damping\n"
                                         "0,FT-101,\"FLOW, LINE 1\",2\n"
                                         "7,FT-107,NOBODY,1\n";
    w->action(QStringLiteral("fileBatch"))->trigger();
    auto* dialog = w->findChild<ui::BatchDialog*>(QStringLiteral("batchDialog"));
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->openPlan(plan.toStdString()));
    auto* table = dialog->table();
    QCOMPARE(table->rowCount(), 2);
    QVERIFY(dialog->run());
    QCOMPARE(answers.shown.back().title, std::string("Batch"));
    // While it runs nothing else may take the line, nor may the plan change.
    QVERIFY(!w->action(QStringLiteral("transferUpload"))->isEnabled());
    QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("batchOpenPlan"))->isEnabled());
    QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("batchRun"))->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->running(), 60000);
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("done"));
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("failed"));
    QVERIFY2(table->item(1, 4)->text().contains(QStringLiteral("poll address 7")),
             qPrintable(table->item(1, 4)->text()));
    const auto state = m_device->transmitter().state();
    QCOMPARE(QString::fromStdString(state.tag).trimmed(), QStringLiteral("FT-101"));
    QCOMPARE(QString::fromStdString(state.descriptor).trimmed(), QStringLiteral("FLOW, LINE 1"));
    const QDir certificates(m_dir.path() + QStringLiteral("/plan-certificates"));
    QCOMPARE(certificates.entryList({QStringLiteral("row-02-FT-101-*.pdf")}, QDir::Files).size(),
             1);
    QCOMPARE(certificates.entryList({QStringLiteral("*.json")}, QDir::Files).size(), 1);
    QVERIFY(QFileInfo::exists(m_dir.path() + QStringLiteral("/plan.jsonl")));
    QVERIFY(w->action(QStringLiteral("transferUpload"))->isEnabled());

    const auto heard = m_device->receivedFrames().size();
    QVERIFY(dialog->run());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->running(), 60000);
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("done"));
    QCOMPARE(table->item(0, 4)->text(), QStringLiteral("done before"));
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("failed"));
    const auto frames = m_device->receivedFrames();
    for (auto i = heard; i < frames.size(); ++i) {
        QVERIFY2(!frames[i].longFrame && (frames[i].address[0] & 0x3F) == 7,
                 "the finished row's device was asked again");
    }

    // Closing the window while a batch runs stops it; nothing of it outlives the window.
    QVERIFY(dialog->run());
    w->close();
    QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 15000);
    w.reset();
}
