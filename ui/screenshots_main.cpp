// Saves a picture of the main window with each page active, running on the
// built-in simulated transmitter: qtx-config-screenshots FOLDER
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "ui/dialogs/batch_dialog.h"
#include "ui/dialogs/device_dialogs.h"
#include "ui/dialogs/loop_check_dialog.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/dialogs/record_dialog.h"
#include "ui/dialogs/review_dialog.h"
#include "ui/dialogs/select_port_dialog.h"
#include "ui/platform/app_icon.h"
#include "ui/platform/translations.h"
#include "ui/views/trend_view.h"
#include "ui/window/main_window.h"

namespace {

// Runs the event loop in slices of up to 20 ms until done() is true or the time is up. done() is
// asked first, so a condition that already holds returns without handling a single event. A
// condition that is false throughout makes it a plain pause during which the window still paints
// and the simulator's answers still arrive. It does not report a timeout, so callers look at the
// state again afterwards.
void waitFor(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

}  // namespace

// Plays the scenes in order on one window; each starts from the state the one before left, so
// moving a scene changes later pictures. Returns 1 for a wrong call or a folder that cannot be
// made, 2 when a picture failed or the device was not read, and otherwise 0.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    (void)tsl::ui::InstallTranslations(app);  // LANG=de_DE.UTF-8 takes German pictures
    QApplication::setWindowIcon(tsl::ui::ApplicationIcon());
    // Two arguments are the program's name and the folder. QApplication has already taken out the
    // options it knows itself, such as -platform, so these do not count here.
    if (argc != 2) {
        qCritical("usage: qtx-config-screenshots FOLDER");
        return 1;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath(".") makes the folder itself with any missing parents, and also succeeds when it is
    // already there.
    if (!folder.mkpath(QStringLiteral("."))) {
        qCritical("cannot create %s", argv[1]);
        return 1;
    }
    tsl::ui::WindowOptions options;
    options.demo = true;
    tsl::ui::MainWindow window(options);
    window.resize(1100, 700);
    window.show();
    window.startSession();
    // The start-up search identifies and uploads the simulated transmitter.
    waitFor([&] { return window.controller().configurationUploaded(); }, 30000);
    // The pictures need the device read; the batch at the end leaves the form
    // with its last row's device, which may be another maker's.
    const bool uploaded = window.controller().configurationUploaded();
    // Lets the form repaint with the uploaded values before the first grab.
    waitFor([] { return false; }, 300);
    // In the order of the tabs, since the loop below uses one index for both: page 0 becomes
    // main-window-input.png, page 4 main-window-custom-curve.png.
    const char* names[] = {"input", "range", "output", "trimming", "custom-curve"};
    int failures = 0;
    for (int page = 0; page < 5; ++page) {
        window.form().pages->setCurrentIndex(page);
        waitFor([] { return false; }, 200);
        const QString file = folder.filePath(QStringLiteral("main-window-%1.png").arg(names[page]));
        // A picture that cannot be written is counted and the run goes on, so one failure does not
        // cost the remaining pictures.
        if (!window.grab().save(file)) {
            qCritical("cannot write %s", qPrintable(file));
            ++failures;
        } else {
            qInfo("%s", qPrintable(file));
        }
    }
    // The table editor with a curve of its own, one point out of order.
    auto& table = window.controller().tableDialog();
    // Filled before the dialog opens. The loop gives x = 0, 100 ... 1100 and y = 0, 1, 4 ... 121.
    table.count = 12;
    for (int i = 0; i < 12; ++i) {
        table.x[static_cast<std::size_t>(i)] = static_cast<float>(i * 100);
        table.y[static_cast<std::size_t>(i)] = static_cast<float>(i * i);
    }
    // This x was 700; at 550 it lies below its left neighbour's 600, which breaks the rising order
    // at this one point.
    table.x[7] = 550.0f;
    window.controller().OpenCustomTableDialog();
    waitFor([] { return false; }, 300);
    // The editor is looked up by its object name among the window's children; not finding it
    // counts as a failed picture.
    if (auto* editor = window.findChild<QDialog*>(QStringLiteral("customTableDialog"))) {
        editor->resize(1000, 620);
        waitFor([] { return false; }, 200);
        const QString file = folder.filePath(QStringLiteral("custom-table-editor.png"));
        if (!editor->grab().save(file)) {
            ++failures;
        } else {
            qInfo("%s", qPrintable(file));
        }
    } else {
        ++failures;
    }
    // The port dialog as a technician with the cable and two other ports sees it.
    {
        tsl::ui::SelectPortDialog dialog({{1, "Communications Port on /dev/ttyS0 (COM1)", 0, 1},
                                          {3, "FT232R USB UART on /dev/ttyUSB1 (COM3)", 1, 2},
                                          {4, "USB HART Modem on /dev/ttyUSB0 (COM4)", 2, 1}},
                                         4, &window);
        dialog.show();
        waitFor([] { return false; }, 200);
        const QString file = folder.filePath(QStringLiteral("select-com-port.png"));
        if (!dialog.grab().save(file)) {
            ++failures;
        } else {
            qInfo("%s", qPrintable(file));
        }
    }
    // The whole screen of the most common field laptop, 1366x768, less a
    // 48 px desktop panel: the window with its status bar must fit.
    {
        // The next picture is of the whole screen, not of one widget, so the table editor must be
        // gone or it could cover the window.
        window.controller().CloseDialog(tsl::session::Dialog::CustomTable);
        window.form().pages->setCurrentIndex(1);
        // 768 - 48 leaves a height of 720.
        window.setGeometry(0, 0, 1366, 768 - 48);
        waitFor([] { return false; }, 300);
        QScreen* screen = QGuiApplication::primaryScreen();
        const QString file = folder.filePath(QStringLiteral("screen-1366x768.png"));
        // grabWindow(0) takes the whole screen as it is displayed, unlike the grab() of the other
        // scenes, which renders a single widget. Without a screen there is nothing to grab, and
        // that counts as a failure.
        if (screen == nullptr || !screen->grabWindow(0).save(file)) {
            ++failures;
        } else {
            qInfo("%s", qPrintable(file));
        }
    }
    // The trend of a swinging input with one missed poll, and the frames
    // of the last operation in their dock.
    {
        // Back to the size of the first pictures, for the frame view and the scenes after it.
        window.setGeometry(0, 0, 1100, 700);
        tsl::sim::PvScript swing;
        swing.shape = tsl::sim::PvScript::Shape::Sine;
        swing.amplitude = 150.0;
        swing.period = 12.0;
        window.simulator()->transmitter().setScript(swing);
        window.action(QStringLiteral("viewFrames"))->trigger();
        window.action(QStringLiteral("monitoringTrend"))->trigger();
        auto& trend = window.trend();
        // One minute holds the whole run: 14 s of monitoring, at most 10 s of waiting for the
        // missed poll, 9 s more and at most 10 s to stop make 43 s.
        trend.setSpanMinutes(1);
        trend.move(40, 40);
        // Starts monitoring and lets it run for the given time, but does not end it: the first run
        // ends through the silent device, the second through the Stop action.
        auto monitorFor = [&](int milliseconds) {
            window.action(QStringLiteral("monitoringMonitor"))->trigger();
            waitFor([] { return false; }, milliseconds);
        };
        monitorFor(14000);
        // With no reply coming, the poll fails and monitoring falls back to idle by itself. The
        // faults are cleared only after that, or the device might answer again before a poll was
        // missed.
        tsl::sim::Faults silent;
        silent.noReply = true;
        window.simulator()->setFaults(silent);
        waitFor([&] { return window.controller().activity() == tsl::session::kIdle; }, 10000);
        window.simulator()->setFaults({});
        monitorFor(9000);
        window.action(QStringLiteral("monitoringStop"))->trigger();
        // Stopping is not taken as immediate; the trend is redrawn once the session is idle, so
        // that no further sample changes it between the two pictures.
        waitFor([&] { return window.controller().activity() == tsl::session::kIdle; }, 10000);
        trend.redraw();
        waitFor([] { return false; }, 300);
        // The trend is grabbed on its own, then the main window with the frames.
        const std::pair<QWidget*, const char*> shots[] = {{&trend, "trend.png"},
                                                          {&window, "frame-view.png"}};
        for (const auto& [widget, name] : shots) {
            const QString file = folder.filePath(QString::fromLatin1(name));
            if (!widget->grab().save(file)) {
                ++failures;
            } else {
                qInfo("%s", qPrintable(file));
            }
        }
    }
    // A device in burst mode: its frames among an upload's in the frame
    // view, and the notice in the status bar.
    {
        // Burst mode is switched on in the simulated device's own state, not by a command over the
        // line, so the frames in the picture are those of the upload and the bursts.
        window.simulator()->transmitter().update([](tsl::sim::TransmitterState& s) {
            s.burstCommand = 3;
            s.burstModeControl = 1;
        });
        window.action(QStringLiteral("transferUpload"))->trigger();
        waitFor([&] { return window.controller().activity() == tsl::session::kIdle; }, 20000);
        waitFor([] { return false; }, 300);
        const QString file = folder.filePath(QStringLiteral("burst-frames.png"));
        if (!window.grab().save(file)) {
            ++failures;
        } else {
            qInfo("%s", qPrintable(file));
        }
        // Burst mode goes off again, or its frames would run on among the exchanges of the scenes
        // below.
        window.simulator()->transmitter().update(
            [](tsl::sim::TransmitterState& s) { s.burstModeControl = 0; });
    }
    // A download's review, then the record it leaves.
    {
        window.action(QStringLiteral("viewFrames"))->trigger();
        // Two values are changed in the model so that the download has differences to review; the
        // form is then refreshed to match the model.
        window.controller().model().damping = 4.0f;
        window.controller().model().upperRangeValue = 1500.0f;
        window.controller().RefreshForm();
        // Messages are answered Yes by script, because nobody is there to click and a waiting box
        // would hold up the run.
        tsl::ui::SetMessageAnswerer(
            [](const tsl::session::Message&) { return tsl::session::Answer::Yes; });
        // Stands in for the user at the review: it shows the dialog without blocking, grabs it and
        // lets it go on return. It refers to locals of main, so it is taken out again at the end
        // of this scene.
        tsl::ui::SetReviewAnswerer([&](const tsl::ui::ReviewRequest& request) {
            auto dialog = tsl::ui::MakeReviewDialog(&window, request);
            dialog->show();
            waitFor([] { return false; }, 300);
            const QString file = folder.filePath(QStringLiteral("review-changes.png"));
            if (!dialog->grab().save(file)) {
                ++failures;
            } else {
                qInfo("%s", qPrintable(file));
            }
            // True means Download, even if the picture could not be saved, so the record below
            // still has a download to show.
            return true;
        });
        window.action(QStringLiteral("transferDownload"))->trigger();
        // Waits for the download to begin. Without this, the next wait could meet the idle state
        // from before the start and end at once.
        waitFor([&] { return window.controller().activity() != tsl::session::kIdle; }, 5000);
        // The download, then its read-back.
        waitFor([&] { return window.controller().activity() == tsl::session::kIdle; }, 30000);
        // Between the download and its read-back the session may be idle for a moment; the pause
        // gives the read-back time to begin before idle is awaited again.
        waitFor([] { return false; }, 500);
        waitFor([&] { return window.controller().activity() == tsl::session::kIdle; }, 30000);
        window.action(QStringLiteral("fileRecord"))->trigger();
        waitFor([] { return false; }, 300);
        auto* record = window.findChild<tsl::ui::RecordDialog*>(QStringLiteral("recordDialog"));
        const QString file = folder.filePath(QStringLiteral("commissioning-record.png"));
        if (record == nullptr || !record->grab().save(file)) {
            ++failures;
        } else {
            qInfo("%s", qPrintable(file));
        }
        // nullptr brings back the real dialogs; later scenes set their own answers.
        tsl::ui::SetReviewAnswerer(nullptr);
        tsl::ui::SetMessageAnswerer(nullptr);
        record->hide();
    }
    {
        // The demonstration loop's two devices, and the other maker's one read-only.
        auto* find = window.liveLoop().findDevices();
        waitFor([&] { return find != nullptr && !find->scanning(); }, 120000);
        const QString file = folder.filePath(QStringLiteral("find-devices.png"));
        if (find == nullptr || !find->grab().save(file)) {
            ++failures;
        } else {
            qInfo("%s", qPrintable(file));
        }
        // The device is used only if the scan found address 5. Otherwise no generic dialog opens,
        // the wait below runs out and the picture counts as failed.
        if (find != nullptr && find->selectAddress(5)) {
            find->useSelected();
        }
        waitFor([&] { return window.liveLoop().genericDeviceDialog() != nullptr; }, 30000);
        waitFor([] { return false; }, 300);
        auto* generic = window.liveLoop().genericDeviceDialog();
        const QString genericFile = folder.filePath(QStringLiteral("generic-device.png"));
        if (generic == nullptr || !generic->grab().save(genericFile)) {
            ++failures;
        } else {
            qInfo("%s", qPrintable(genericFile));
        }
    }
    {
        // A loop check against the demonstration's meter, trimmed and checked again.
        if (auto* generic = window.liveLoop().genericDeviceDialog()) {
            generic->hide();
        }
        tsl::ui::SetMessageAnswerer(
            [](const tsl::session::Message&) { return tsl::session::Answer::Yes; });
        window.controller().model().searchAddress = 0;  // the QTX, not the other maker's device
        auto* check = window.liveLoop().loopCheck();
        check->findChild<QDoubleSpinBox*>(QStringLiteral("loopCheckSettle"))->setValue(0.2);
        check->findChild<QCheckBox*>(QStringLiteral("loopCheckTrim"))->setChecked(true);
        // run() tells whether the check began; the check itself goes on through the event loop
        // until running() turns false.
        const bool started = check->run();
        waitFor([&] { return started && !check->running(); }, 120000);
        waitFor([] { return false; }, 300);
        const QString file = folder.filePath(QStringLiteral("loop-check.png"));
        if (!started || !check->grab().save(file)) {
            ++failures;
        } else {
            qInfo("%s", qPrintable(file));
        }
        tsl::ui::SetMessageAnswerer(nullptr);
        check->hide();
    }
    {
        // A batch of the demonstration line: the QTX commissioned, the other
        // maker's device refused, a warning beside its row.
        tsl::ui::SetMessageAnswerer(
            [](const tsl::session::Message&) { return tsl::session::Answer::Yes; });
        const QString plan = folder.filePath(QStringLiteral("batch-plan.csv"));
        QFile csv(plan);
        const bool written = csv.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                             csv.write(
                                 "address,tag,descriptor,upperRangeValue,outputUpper\n"
                                 "0,FT-101,\"FLOW, LINE 1\",1500,20.8\n"
                                 "5,FT-105,OTHER MAKER,1000,20\n") > 0;
        csv.close();
        auto* batch = window.files().batch();
        // Each step needs the one before: an unwritten plan is not opened, and an unopened one is
        // not run.
        const bool started = written && batch->openPlan(plan.toStdString()) && batch->run();
        waitFor([&] { return started && !batch->running(); }, 120000);
        waitFor([] { return false; }, 300);
        const QString file = folder.filePath(QStringLiteral("batch.png"));
        if (!started || !batch->grab().save(file)) {
            ++failures;
        } else {
            qInfo("%s", qPrintable(file));
        }
        // Removes the plan and the batch's files named after it, leaving the pictures in the
        // folder.
        QFile::remove(plan);
        QFile::remove(folder.filePath(QStringLiteral("batch-plan.jsonl")));
        QDir(folder.filePath(QStringLiteral("batch-plan-certificates"))).removeRecursively();
        tsl::ui::SetMessageAnswerer(nullptr);
    }
    return failures == 0 && uploaded ? 0 : 2;
}
