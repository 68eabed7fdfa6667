#include "ui/tests/watch_test.h"

#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDockWidget>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <cstring>
#include <fstream>

#include "device/command_table.h"
#include "record/record_store.h"
#include "ui/dialogs/record_dialog.h"
#include "ui/platform/settings.h"
#include "ui/views/frame_view.h"
#include "ui/views/trend_view.h"

using namespace tsl;
using tsl::ui::testing::ScriptedAnswers;

namespace {

// Returns the file's non-empty lines. Empty parts are skipped so that the newline ending the last
// row adds no entry, which makes back() the last row written. A file that cannot be opened gives
// an empty list, just as an empty file does.
QStringList Lines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace

void WatchTest::theTrendDrawsMonitoringLogsItAndPausesWithoutStoppingThePoll() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    const QString csv = m_dir.path() + QStringLiteral("/trend.csv");
    const QString png = m_dir.path() + QStringLiteral("/trend.png");
    std::vector<session::FileDialogRequest> asked;
    w->setFileNameAsker(
        [&](const session::FileDialogRequest& request) -> std::optional<std::string> {
            asked.push_back(request);
            return (request.defaultExtension == "csv" ? csv : png).toStdString();
        });
    w->action(QStringLiteral("monitoringTrend"))->trigger();
    auto& trend = w->trend();
    QVERIFY(trend.isVisible());

    w->action(QStringLiteral("monitoringMonitor"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(trend.series().points().size() >= 3, 15000);
    trend.redraw();
    for (int chart = 0; chart < 3; ++chart) {
        QVERIFY(trend.drawnPoints(chart) >= 2);
        // The newest reading is at the line's end.
        QCOMPARE(trend.lastDrawnTime(chart), trend.series().points().back().t);
    }

    // Paused, the view stands still while the poll goes on.
    trend.findChild<QPushButton*>(QStringLiteral("trendPause"))->click();
    QVERIFY(trend.paused());
    const double drawn = trend.lastDrawnTime(0);
    const auto polled = trend.series().points().size();
    QTRY_VERIFY_WITH_TIMEOUT(trend.series().points().size() >= polled + 3, 15000);
    QVERIFY(!trend.redrawPending());
    QCOMPARE(trend.lastDrawnTime(0), drawn);
    trend.findChild<QPushButton*>(QStringLiteral("trendPause"))->click();
    QVERIFY(trend.lastDrawnTime(0) > drawn);
    QCOMPARE(w->controller().activity(), session::kMonitor);

    // The cursor reads the point under it.
    const auto& last = trend.series().points().back();
    QVERIFY2(trend.cursorText(last.t).contains(QStringLiteral("Hz")),
             qPrintable(trend.cursorText(last.t)));
    // The keyboard reads them too: End is the latest reading, Left the one before.
    auto* cursor = trend.findChild<QLabel*>(QStringLiteral("trendCursor"));
    auto* pvChart = trend.findChildren<QChartView*>().front();
    const auto points = trend.series().points();  // a copy: monitoring adds more meanwhile
    QTest::keyClick(pvChart, Qt::Key_End);
    QCOMPARE(cursor->text(), trend.cursorText(points.back().t));
    QTest::keyClick(pvChart, Qt::Key_Left);
    QCOMPARE(cursor->text(), trend.cursorText(points[points.size() - 2].t));
    // A screen reader hears the latest reading with the chart.
    trend.redraw();
    QVERIFY2(pvChart->accessibleDescription().contains(QStringLiteral("Latest: ")),
             qPrintable(pvChart->accessibleDescription()));

    // The log takes the line over from monitoring and polls on its own schedule.
    trend.findChild<QPushButton*>(QStringLiteral("trendLog"))->click();
    QVERIFY(trend.logging());
    QTRY_VERIFY_WITH_TIMEOUT(Lines(csv).size() >= 4, 15000);
    QCOMPARE(w->controller().activity(), session::kIdle);
    QVERIFY(!w->action(QStringLiteral("transferUpload"))->isEnabled());  // the line is the log's
    trend.findChild<QPushButton*>(QStringLiteral("trendLog"))->click();
    QVERIFY(!trend.logging());
    QTRY_VERIFY(w->action(QStringLiteral("transferUpload"))->isEnabled());
    const QStringList rows = Lines(csv);
    QVERIFY(rows.size() >= 4);
    QCOMPARE(rows.front(), QStringLiteral("time,elapsed_s,pv,pv_unit,loop_current_ma,"
                                          "percent_range,device_status,outcome"));
    QVERIFY2(rows[1].endsWith(QStringLiteral(",completed")), qPrintable(rows[1]));
    QCOMPARE(rows[1].split(QLatin1Char(',')).size(), 8);

    trend.findChild<QPushButton*>(QStringLiteral("trendPicture"))->click();
    // Offered a name from the tag and the day, in the folder last used.
    const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
    QCOMPARE(asked.size(), std::size_t{2});
    QCOMPARE(asked[0].fileName, "QTX_" + today + ".csv");
    QCOMPARE(asked[1].fileName, "QTX_" + today + ".png");
    QCOMPARE(asked[1].folder, m_dir.path().toStdString());
    QImage picture(png);
    QVERIFY(!picture.isNull());
    QVERIFY(picture.width() > 300);
    QVERIFY(answers.shown.empty());

    // A status byte reads in hexadecimal capitals; the words keep their case.
    session::MonitorSample flagged;
    flagged.time = session::WallClock::now();
    flagged.pv = 1.0f;
    flagged.pvUnit = "Hz";
    flagged.loopCurrent = 4.0f;
    flagged.percentRange = 0.0f;
    flagged.deviceStatus = 0x4A;
    trend.addSample(flagged);
    const QString read = trend.cursorText(trend.series().points().back().t);
    QVERIFY2(read.contains(QStringLiteral("status 0x4A")), qPrintable(read));
}

void WatchTest::aMissedPollIsAGapInTheTrendAndARowOfItsOwn() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    auto& trend = w->trend();
    // Monitoring ends at a missed poll; the trend shows the gap.
    w->action(QStringLiteral("monitoringMonitor"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(trend.series().points().size() >= 2, 15000);
    sim::Faults silent;
    silent.noReply = true;
    m_device->setFaults(silent);
    waitIdle(*w);
    m_device->setFaults(sim::Faults{});
    QCOMPARE(trend.series().gaps().back().outcome, std::string("no-response"));
    trend.redraw();
    QCOMPARE(trend.drawnGapMarks(0), 1);

    // The log is unattended: a missed poll is a row and a gap, and it goes on.
    const QString csv = m_dir.path() + QStringLiteral("/gap.csv");
    std::string cause;
    QVERIFY(trend.startLogTo(csv.toStdString(), cause));
    QTRY_VERIFY_WITH_TIMEOUT(Lines(csv).size() >= 3, 15000);
    m_device->setFaults(silent);
    QTRY_VERIFY_WITH_TIMEOUT(Lines(csv).back().endsWith(QStringLiteral(",,,,,,no-response")),
                             15000);
    m_device->setFaults(sim::Faults{});
    QTRY_VERIFY_WITH_TIMEOUT(Lines(csv).back().endsWith(QStringLiteral(",completed")), 15000);
    QVERIFY(trend.logging());
    trend.stopLog();
    QTRY_VERIFY(w->action(QStringLiteral("transferUpload"))->isEnabled());
    // Elapsed time counts from the file's first row and never starts again in it.
    const QStringList rows = Lines(csv);
    double previous = -1.0;
    for (int i = 1; i < rows.size(); ++i) {
        const double elapsed = rows[i].split(QLatin1Char(','))[1].toDouble();
        if (i == 1) {
            QVERIFY2(elapsed < 0.5, qPrintable(rows[i]));
        }
        QVERIFY2(elapsed > previous, qPrintable(rows[i]));
        previous = elapsed;
    }
    // The log holds the line as any operation: Stop ends it too.
    QVERIFY(trend.startLogTo((m_dir.path() + QStringLiteral("/stopped.csv")).toStdString(), cause));
    QTRY_VERIFY(w->action(QStringLiteral("monitoringStop"))->isEnabled());
    QVERIFY(!w->action(QStringLiteral("transferUpload"))->isEnabled());
    w->action(QStringLiteral("monitoringStop"))->trigger();
    QTRY_VERIFY(!trend.logging());
    QTRY_VERIFY(w->action(QStringLiteral("transferUpload"))->isEnabled());
    QVERIFY(answers.shown.empty());
}

void WatchTest::aLogThatCannotBeWrittenIsToldAndNothingElseStops() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    auto& trend = w->trend();
    std::string cause;
    // The parent directories do not exist, so opening must fail with a cause; the log does not
    // create them.
    QVERIFY(!trend.startLogTo((m_dir.path() + QStringLiteral("/no/such/dir/x.csv")).toStdString(),
                              cause));
    QVERIFY(!cause.empty());
    QVERIFY(!trend.logging());
    // A full disk: the header does not fit, so no log is said to run.
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        // On Linux this device opens normally and fails only when written to, so startLogTo has to
        // push the header out and check the result before it reports success. The cause must
        // replace the text left by the failure above, since the comparison is exact.
        QVERIFY(!trend.startLogTo("/dev/full", cause));
        QCOMPARE(cause, std::string(std::strerror(ENOSPC)));
        QVERIFY(!trend.logging());
    }
    // Through the button, the user is told.
    w->setFileNameAsker([](const session::FileDialogRequest&) -> std::optional<std::string> {
        // Directories cannot be created under /proc, even by root, so this fails whoever runs the
        // tests.
        return "/proc/no-such-place/x.csv";
    });
    trend.findChild<QPushButton*>(QStringLiteral("trendLog"))->click();
    QCOMPARE(answers.shown.size(), std::size_t{1});
    // Only the start of the message is compared; the system's own wording of the cause follows the
    // colon.
    QVERIFY2(
        answers.shown.back().text.find("Cannot write the log to /proc/no-such-place/x.csv: ") == 0,
        answers.shown.back().text.c_str());
    QVERIFY(!trend.logging());
    // Monitoring is not the log's business.
    w->action(QStringLiteral("monitoringMonitor"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(trend.series().points().size() >= 1, 15000);
    w->action(QStringLiteral("monitoringStop"))->trigger();
    waitIdle(*w);
}

void WatchTest::theFrameViewListsDecodedFramesOnlyWhileShownAndSavesACapture() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    auto& frames = w->frameView();
    QVERIFY(!frames.isVisible());
    QCOMPARE(frames.log().frames().size(), std::size_t{0});  // off by default: nothing kept

    w->action(QStringLiteral("viewFrames"))->trigger();
    QTRY_VERIFY(frames.isVisible());
    w->action(QStringLiteral("transferUpload"))->trigger();
    waitIdle(*w);
    // Requests and replies are counted separately, so 32 frames are 16 complete exchanges. The
    // wait comes on top of waitIdle because the view may receive frames after the transfer has
    // ended.
    QTRY_VERIFY_WITH_TIMEOUT(frames.log().frames().size() >= 32, 5000);
    QVERIFY(frames.rowText(0).contains(QStringLiteral("->")));
    QVERIFY2(frames.rowText(0).contains(QStringLiteral("cmd 0")), qPrintable(frames.rowText(0)));
    QVERIFY(frames.rowText(1).contains(QStringLiteral("<-")));

    // The filter takes a command number. From here rowText counts visible rows, so row 0 is the
    // request of command 13 and no longer the first frame logged.
    frames.setFilter(13);
    QCOMPARE(frames.visibleRows(), 2);  // the request and its reply
    QVERIFY(frames.rowText(0).contains(QStringLiteral("read tag, descriptor, date")));
    frames.copyRows();
    // Every copied row ends in a newline, the last one included, and only the two rows left by the
    // filter are copied.
    QCOMPARE(QApplication::clipboard()->text().count(QLatin1Char('\n')), 2);
    frames.setFilter(std::nullopt);
    QCOMPARE(static_cast<std::size_t>(frames.visibleRows()), frames.log().frames().size());

    const QString capture = m_dir.path() + QStringLiteral("/window.pcapng");
    w->setFileNameAsker([&](const session::FileDialogRequest&) -> std::optional<std::string> {
        return capture.toStdString();
    });
    frames.findChild<QPushButton*>(QStringLiteral("frameSaveCapture"))->click();
    QFile file(capture);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(4);
    QCOMPARE(head, QByteArray::fromHex("0a0d0d0a"));  // a pcapng section header
    QVERIFY(answers.shown.empty());

    // Hidden again, it keeps what it has and takes nothing more.
    w->action(QStringLiteral("viewFrames"))->trigger();
    QTRY_VERIFY(!frames.isVisible());
    // Counted once the view is hidden; a whole second upload must then leave the number unchanged.
    const auto kept = frames.log().frames().size();
    w->action(QStringLiteral("transferUpload"))->trigger();
    waitIdle(*w);
    QCOMPARE(frames.log().frames().size(), kept);
}

void WatchTest::aDownloadIsReadBackAndWhatTheDeviceDidNotTakeIsNamed() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    QVERIFY(w->action(QStringLiteral("transferVerify"))->isChecked());  // on by default
    // The device keeps at most 2 s of damping and says it took what it was sent.
    m_device->transmitter().update([](sim::TransmitterState& s) { s.dampingClamp = 2.0f; });
    w->controller().model().damping = 5.0f;
    w->controller().RefreshForm();
    const auto before = m_device->receivedFrames().size();
    w->action(QStringLiteral("transferDownload"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(answers.shown.size() >= 2, 30000);
    waitIdle(*w);
    const auto& told = answers.shown.back();
    QCOMPARE(told.title, std::string("Verify"));
    QVERIFY2(told.text.find("damping: sent 5 s, it holds 2 s") != std::string::npos,
             told.text.c_str());
    // The read-back is an upload: the device heard its reads after the writes.
    QVERIFY(m_device->receivedFrames().size() > before);
    // The document is still the plan: what the device holds is shown, not saved over it.
    QCOMPARE(w->controller().model().damping, 5.0f);

    // Turned off, a download is not read back.
    w->action(QStringLiteral("transferVerify"))->trigger();
    QVERIFY(!w->action(QStringLiteral("transferVerify"))->isChecked());
    answers.shown.clear();
    w->action(QStringLiteral("transferDownload"))->trigger();
    waitIdle(*w);
    QTest::qWait(0);
    QCOMPARE(w->controller().activity(), session::kIdle);
    for (const auto& shown : answers.shown) {
        QVERIFY(shown.title != "Verify");
    }
    w->action(QStringLiteral("transferVerify"))->trigger();  // the setting back for the next tests
}

namespace {

// True if the review has an entry for key with the device's value on the left and the value to be
// sent on the right. Values are compared as displayed, unit included, such as "1 s" and "5 s".
// Other differences in the review do not matter.
bool Lists(const std::vector<session::FieldDifference>& review, const std::string& key,
           const std::string& device, const std::string& sent) {
    return std::any_of(review.begin(), review.end(), [&](const session::FieldDifference& d) {
        return d.key == key && session::FieldText(d.left) == device &&
               session::FieldText(d.right) == sent;
    });
}

// Looks only at frames from index from onwards; callers pass the frame count taken before the step
// under test. With no newer frames the answer is false. A command that is not in the table counts
// as no write.
bool AnyWrite(const std::vector<sim::MasterFrame>& frames, std::size_t from) {
    for (std::size_t i = from; i < frames.size(); ++i) {
        const auto* row = device::FindCommand(static_cast<std::uint16_t>(frames[i].command));
        if (row != nullptr && row->isWrite) {
            return true;
        }
    }
    return false;
}

}  // namespace

void WatchTest::aDownloadIsReviewedFirstAndTheRecordShowsWhatItChanged() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    QVERIFY(w->action(QStringLiteral("transferReview"))->isChecked());  // on by default
    w->controller().model().damping = 5.0f;
    w->controller().RefreshForm();

    // Cancelled in the review: nothing is written, not even the question asked.
    answers.reviewAnswers = {false};
    const auto before = m_device->receivedFrames().size();
    w->action(QStringLiteral("transferDownload"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(answers.reviews.size(), std::size_t{1}, 15000);
    QVERIFY(Lists(answers.reviews[0], "damping", "1 s", "5 s"));
    // Named as the device the download reaches, with the page's label and unit.
    const auto& asked = answers.reviewRequests[0];
    QCOMPARE(asked.device, "QTX, device ID " +
                               std::to_string(m_device->transmitter().state().deviceId) +
                               ", poll address 0, COM1");
    // Grouped by page in the pages' order: the date the download stamps, then damping.
    QCOMPARE(asked.rows.size(), std::size_t{2});
    QCOMPARE(asked.rows[0].page + "/" + asked.rows[0].label, std::string("Main/Date"));
    QCOMPARE(asked.rows[1].page + "/" + asked.rows[1].label, std::string("Output/PV damping"));
    QCOMPARE(asked.rows[1].device + " -> " + asked.rows[1].sent, std::string("1 s -> 5 s"));
    QVERIFY(answers.shown.empty());
    QCOMPARE(w->controller().activity(), session::kIdle);
    QVERIFY(!AnyWrite(m_device->receivedFrames(), before));

    // Chosen: the download asks its own question, writes, and is read back.
    w->action(QStringLiteral("transferDownload"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(answers.reviews.size(), std::size_t{2}, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(m_device->transmitter().state().damping == 5.0f, 15000);
    waitIdle(*w);
    auto* lastEnd = w->findChild<QLabel*>(QStringLiteral("lastOperation"));
    QVERIFY(lastEnd != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(lastEnd->text().startsWith(QStringLiteral("Verified")), 15000);
    waitIdle(*w);
    QCOMPARE(answers.shown.front().text, std::string("Do you really want to do this ?"));

    // The record has the write with the device's old value, and the verification.
    const QString pdf = m_dir.path() + QStringLiteral("/record.pdf");
    w->setFileNameAsker([&](const session::FileDialogRequest&) -> std::optional<std::string> {
        return pdf.toStdString();
    });
    w->action(QStringLiteral("fileRecord"))->trigger();
    auto* dialog = w->findChild<ui::RecordDialog*>(QStringLiteral("recordDialog"));
    QVERIFY(dialog != nullptr && dialog->isVisible());
    QCOMPARE(dialog->chosenDevice(),
             std::optional<std::uint32_t>(m_device->transmitter().state().deviceId));
    QTRY_VERIFY(!dialog->busy());
    const QString text = dialog->shownText();
    QVERIFY2(text.contains(QStringLiteral("damping 1 s -> 5 s")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("verify  the device holds every field sent")),
             qPrintable(text));
    dialog->findChild<QLineEdit*>(QStringLiteral("recordTechnician"))
        ->setText(QStringLiteral("A. Tech"));
    dialog->findChild<QPushButton*>(QStringLiteral("recordExport"))->click();
    QTRY_VERIFY(!dialog->busy());
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(5), QByteArray("%PDF-"));
    QCOMPARE(ui::ReadTechnician(*ui::OpenSettings()), QStringLiteral("A. Tech"));
    dialog->close();

    // A record of ten thousand entries is read while the window goes on.
    const auto id = m_device->transmitter().state().deviceId;
    const auto folder = record::DefaultRecordFolder();
    std::string lines;
    for (int i = 0; i < 10000; ++i) {
        lines +=
            R"({"kind":"outcome","session":"big","time":"2026-12-01T08:00:00.000Z","activity":"upload","text":"Upload complete."})"
            "\n";
    }
    std::ofstream(folder / record::RecordFileName({0x5F, 4, id}, "2026-12-01")) << lines;
    w->action(QStringLiteral("fileRecord"))->trigger();
    QVERIFY(dialog->busy());  // the window's thread returned before the file was read
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), 30000);
    QVERIFY(dialog->shownText().count(QStringLiteral("Upload complete.")) >= 10000);
    dialog->close();
}

void WatchTest::anotherDeviceIsReadBeforeItsReviewAndTheFormStays() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    // The technician moves to another transmitter; monitoring meets it first.
    m_device->transmitter().update([](sim::TransmitterState& s) {
        s.deviceId = 0x0C0FFE;
        s.damping = 3.0f;
    });
    w->action(QStringLiteral("monitoringMonitor"))->trigger();
    waitForFrames(3);
    w->action(QStringLiteral("monitoringStop"))->trigger();
    waitIdle(*w);
    w->controller().model().damping = 5.0f;
    w->controller().RefreshForm();

    answers.reviewAnswers = {false};
    const auto before = m_device->receivedFrames().size();
    w->action(QStringLiteral("transferDownload"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(answers.reviews.size() == 1, 15000);
    QVERIFY(Lists(answers.reviews[0], "damping", "3 s", "5 s"));
    // Only read: the form keeps what the user set, the device what it had.
    QVERIFY(!AnyWrite(m_device->receivedFrames(), before));
    QCOMPARE(w->controller().model().damping, 5.0f);
    QCOMPARE(m_device->transmitter().state().damping, 3.0f);
    QCOMPARE(w->controller().activity(), session::kIdle);
}

// The review is of the device at the address and link now, not of the one
// last read: a transmitter swapped behind the window's back, another poll
// address on the same loop.
void WatchTest::theReviewIsOfTheDeviceTheDownloadWillReach() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    w->action(QStringLiteral("transferUpload"))->trigger();
    waitIdle(*w);
    QVERIFY(w->controller().configurationUploaded());

    // Swapped at the same address with no operation between.
    m_device->transmitter().update([](sim::TransmitterState& s) {
        s.deviceId = 0x0BEEF0;
        s.damping = 3.0f;
    });
    w->controller().model().damping = 5.0f;
    w->controller().RefreshForm();
    answers.reviewAnswers = {false};
    auto before = m_device->receivedFrames().size();
    w->action(QStringLiteral("transferDownload"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(answers.reviews.size(), std::size_t{1}, 15000);
    QVERIFY(Lists(answers.reviews[0], "damping", "3 s", "5 s"));
    QVERIFY2(answers.reviewRequests[0].device.find("device ID " + std::to_string(0x0BEEF0)) !=
                 std::string::npos,
             answers.reviewRequests[0].device.c_str());
    QVERIFY(!AnyWrite(m_device->receivedFrames(), before));
    QCOMPARE(w->controller().model().damping, 5.0f);  // the form stays

    // A second transmitter at poll address 3 of the same loop.
    sim::TransmitterState other;
    other.pollingAddress = 3;
    other.deviceId = 0x033333;
    other.tag = "FT-3";
    other.damping = 7.0f;
    m_device->addDevice(std::make_shared<sim::Transmitter>(other));
    w->link().setPollAddressAsker([](int) { return std::optional<int>(3); });
    emit w->findChild<QMenu*>(QStringLiteral("commsMenu"))->aboutToShow();
    w->action(QStringLiteral("commsPollAddress"))->trigger();
    QCOMPARE(w->controller().model().searchAddress, 3);
    answers.reviewAnswers = {false};
    before = m_device->receivedFrames().size();
    w->action(QStringLiteral("transferDownload"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(answers.reviews.size(), std::size_t{2}, 15000);
    QVERIFY(Lists(answers.reviews[1], "damping", "7 s", "5 s"));
    QCOMPARE(answers.reviewRequests[1].device,
             "FT-3, device ID " + std::to_string(0x033333) + ", poll address 3, COM1");
    QVERIFY(!AnyWrite(m_device->receivedFrames(), before));
    ui::WritePollAddress(*ui::OpenSettings(), 0);
    QVERIFY(answers.shown.empty());
}
