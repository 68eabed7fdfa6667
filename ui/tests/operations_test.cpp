/*
 * Plays through the window's operations from end to end: a test clicks the real widgets and
 * actions, the controller exchanges frames with the simulated transmitter, and the test then
 * compares the form, the messages and the device's own state. Since the exchange goes on beside
 * the user interface, a test waits for idle or polls before it looks at a result. ScriptedAnswers
 * replies to the questions and records them; a test clears the record before it compares the whole
 * list. Files go to the fixture's temporary directory.
 */
#include "ui/tests/operations_test.h"

#include <stdlib.h>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>
#include <deque>
#include <map>
#include <set>
#include <thread>
#include <tuple>
#include "cabledock/usb_control.h"
#include "cli/stored_settings.h"
#include "hart/hart_over_serial_comms.h"
#include "serial/peer_registry.h"
#include "serial/port_database.h"
#include "session/pages/texts.h"
#include "sim/cable.h"
#include "sim/device_line.h"
#include "sim/foreign_device.h"
#include "sim/hartip_server.h"
#include "sim/in_process.h"
#include "ui/dialogs/custom_table_dialog.h"
#include "ui/dialogs/device_dialogs.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/dialogs/record_dialog.h"
#include "ui/dialogs/review_dialog.h"
#include "ui/dialogs/select_port_dialog.h"
#include "ui/pages/number_edit.h"
#include "ui/platform/instance_handoff.h"
#include "ui/platform/instance_lock.h"
#include "ui/platform/settings.h"
#include "ui/platform/translations.h"
#include "ui/platform/widget_helpers.h"
#include "ui/tests/window_fixture.h"
#include "ui/views/frame_view.h"
#include "ui/views/transfer_preview_view.h"
#include "ui/views/trend_view.h"
#include "ui/window/main_window.h"

using namespace tsl;
using namespace tsl::ui::testing;

// Sends an edited range and tag to the device and reads them back, so that both directions are
// covered by one pass.
void OperationsTest::editDownloadAndReadBack() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    w->controller().Upload();
    waitIdle(*w);
    w->form().pages->setCurrentIndex(1);  // Range
    typeAndLeave(*w, QStringLiteral("upperRangeValue"), QStringLiteral("2000"));
    QVERIFY(answers.shown.empty());
    w->form().tag->setText(QStringLiteral("LOOP-7"));
    w->action(QStringLiteral("transferDownload"))->trigger();
    waitIdle(*w, 30000);
    // The first message recorded is the confirmation, so nothing was shown before the download
    // asked.
    QCOMPARE(answers.shown.front().text, std::string("Do you really want to do this ?"));
    QCOMPARE(m_device->transmitter().state().upperRangeValue, 2000.0f);
    // Spoils the tag on the form alone. Without this, the "LOOP-7" expected below could be the
    // text typed before and would not prove that the upload filled the field.
    w->form().tag->setText(QStringLiteral("X"));
    w->action(QStringLiteral("transferUpload"))->trigger();
    waitIdle(*w);
    QCOMPARE(w->form().tag->text(), QStringLiteral("LOOP-7"));
    QCOMPARE(w->findChild<ui::NumberEdit*>(QStringLiteral("upperRangeValue"))->text(),
             QStringLiteral("2000"));
}

// Follows the enabling of the commands through a stopped upload: upload and download go grey as it
// starts while Stop wakes, and Stop turns that round again.
void OperationsTest::stopDuringAnUploadAndMenuEnabling() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    auto* upload = w->action(QStringLiteral("transferUpload"));
    auto* stop = w->action(QStringLiteral("monitoringStop"));
    QVERIFY(upload->isEnabled());
    QVERIFY(!stop->isEnabled());
    // Slow, but well inside the wait for a reply.
    sim::Faults slow;
    slow.replyDelay = std::chrono::milliseconds(20);
    m_device->setFaults(slow);
    upload->trigger();
    // Checked straight after the trigger, with no events processed between: the commands have to
    // be grey before a second click can arrive.
    QVERIFY(!upload->isEnabled());
    QVERIFY(!w->action(QStringLiteral("toolDownload"))->isEnabled());
    QVERIFY(stop->isEnabled());
    waitForFrames(2);  // under way, not finished
    w->action(QStringLiteral("toolStop"))->trigger();
    // No waiting here either: when Stop returns, the controller is idle, although a reply may
    // still be on its way.
    QCOMPARE(w->controller().activity(), int{session::kIdle});
    QVERIFY(upload->isEnabled());
    QCOMPARE(w->form().caption->text(), QStringLiteral("IDLE"));
    const QString last = w->findChild<QLabel*>(QStringLiteral("lastOperation"))->text();
    QVERIFY2(last.startsWith(QStringLiteral("Upload stopped")), qPrintable(last));
}

// Shows the two kinds of page check. A number out of limits is replaced by the nearest limit with
// a message; a text that is no number stays, keeps the focus and holds the page until it is put
// right.
void OperationsTest::pageChecksShowTheirMessagesAndCorrect() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    w->form().pages->setCurrentIndex(2);  // Output
    // 2 mA lies below the lower limit of 3.8 mA, so the message appears and the field becomes 3.8.
    typeAndLeave(*w, QStringLiteral("lowerRangeOutputCurrent"), QStringLiteral("2"));
    QCOMPARE(answers.texts(),
             (std::vector<std::string>{"Output zero current value is out of limits.\rAllowable "
                                       "range = 3.8mA to 17.6mA"}));
    QCOMPARE(w->findChild<ui::NumberEdit*>(QStringLiteral("lowerRangeOutputCurrent"))->text(),
             QStringLiteral("3.8"));
    answers.shown.clear();
    typeAndLeave(*w, QStringLiteral("pvDamping"), QStringLiteral("abc"));
    QCOMPARE(answers.texts(), (std::vector<std::string>{"Please enter a number."}));
    QVERIFY(w->findChild<ui::NumberEdit*>(QStringLiteral("pvDamping"))->hasFocus());
    // The page with a field that is no number cannot be left.
    w->form().pages->setCurrentIndex(0);
    // The tab change was taken back, so the index is that of the Output page again.
    QCOMPARE(w->form().pages->currentIndex(), 2);

    answers.shown.clear();
    // A valid number has to stand here first, or the next page change would be refused as well.
    w->findChild<ui::NumberEdit*>(QStringLiteral("pvDamping"))->setText(QStringLiteral("2"));
    w->form().pages->setCurrentIndex(0);  // Input
    // Choosing DC also fills in a hysteresis and opens the threshold field. The record is not
    // cleared afterwards, so the comparison below shows too that the choice itself raised no
    // message.
    w->findChild<QRadioButton*>(QStringLiteral("dc"))->click();
    QCOMPARE(w->findChild<ui::NumberEdit*>(QStringLiteral("inputHysteresis"))->text(),
             QStringLiteral("1200"));
    QVERIFY(w->findChild<ui::NumberEdit*>(QStringLiteral("inputThreshold"))->isEnabled());
    // 0.2 s is under the minimum and is raised to 0.5.
    typeAndLeave(*w, QStringLiteral("timeoutPeriod"), QStringLiteral("0.2"));
    QCOMPARE(answers.texts(),
             (std::vector<std::string>{"Timeout period set to minimum value (0.5s)."}));
    QCOMPARE(w->findChild<ui::NumberEdit*>(QStringLiteral("timeoutPeriod"))->text(),
             QStringLiteral("0.5"));
}

// Opens the device information, the status dialog and the factory dialog in turn and compares
// their texts, including the refusals while monitoring and for a number out of range.
void OperationsTest::dialogsShowTheirTexts() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    w->controller().Upload();
    waitIdle(*w);
    w->action(QStringLiteral("viewDeviceInfo"))->trigger();
    QCOMPARE(answers.shown.back().title, std::string("Device Information"));
    // Compared character by character, so the unusual line ends belong to the expected text.
    QCOMPARE(answers.shown.back().text,
             std::string("Software (firmware) Rev. : 6\r\r\nHardware Revision : 2\r\r\n"));

    w->action(QStringLiteral("viewAdditionalStatus"))->trigger();
    auto* dialog = w->findChild<QDialog*>(QStringLiteral("additionalStatusDialog"));
    QVERIFY(dialog->isVisible());
    // Opening the dialog starts a read of its own; the bytes are there once that has ended.
    waitIdle(*w);
    QTRY_VERIFY(!w->findChild<QLineEdit*>(QStringLiteral("statusBytes"))->text().isEmpty());
    QVERIFY(w->findChild<QLineEdit*>(QStringLiteral("statusBytes"))
                ->text()
                .startsWith(QStringLiteral("00 ")));
    dialog->findChild<QPushButton*>(QStringLiteral("close"))->click();
    QVERIFY(!dialog->isVisible());

    // While monitoring, the status dialog is refused.
    w->controller().Monitor();
    answers.shown.clear();
    w->action(QStringLiteral("viewAdditionalStatus"))->trigger();
    // The record was cleared after monitoring began, so this refusal is the only message the click
    // caused.
    QCOMPARE(answers.texts(),
             (std::vector<std::string>{"Must be idle before reading additional information."}));
    QVERIFY(!dialog->isVisible());
    w->controller().Stop();

    // The factory dialog: only the controller's command opens it.
    w->controller().OpenFactoryDialog();
    auto* factory = w->findChild<QDialog*>(QStringLiteral("factoryDialog"));
    QVERIFY(factory->isVisible());
    QCOMPARE(factory->findChild<ui::NumberEdit*>(QStringLiteral("deviceId"))->text(),
             QStringLiteral("41394"));
    // 300 does not fit the range from 0 to 255, so the dialog asks again; the 9 set next is what
    // reaches the device.
    factory->findChild<ui::NumberEdit*>(QStringLiteral("hardwareRevision"))
        ->setText(QStringLiteral("300"));
    factory->findChild<QPushButton*>(QStringLiteral("setHardwareRevision"))->click();
    QCOMPARE(answers.shown.back().text, std::string("Please enter an integer between 0 and 255."));
    factory->findChild<ui::NumberEdit*>(QStringLiteral("hardwareRevision"))
        ->setText(QStringLiteral("9"));
    factory->findChild<QPushButton*>(QStringLiteral("setHardwareRevision"))->click();
    waitIdle(*w);
    // Widened to int, so that the comparison is between numbers and a failure prints them as such.
    QCOMPARE(int{m_device->transmitter().state().hardwareRevision}, 9);
    factory->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
    QVERIFY(!factory->isVisible());

    QCOMPARE(ui::VersionText(), QStringLiteral("Version 1.0.00"));
    ui::AboutDialog about(w.get());
    QCOMPARE(about.windowTitle(), QStringLiteral("About QTX Configuration Program"));
}

// Closes the window during an upload and lets the question be answered with Yes. The wording
// differs from that of a download, because here nothing on the device can be left half done.
void OperationsTest::closingDuringAnOperationStopsItAndJoins() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    sim::Faults slow;
    slow.replyDelay = std::chrono::milliseconds(20);
    m_device->setFaults(slow);
    w->controller().Upload();
    // Two frames prove that the upload has reached the line; closing any earlier might find
    // nothing to stop.
    waitForFrames(2);
    w->close();  // asked first; Yes stops the upload, gives the port back, then closes
    // An upload only reads: no word of a half-written device.
    QCOMPARE(answers.texts(), (std::vector<std::string>{session::kStopReadingAndCloseQuestion}));
    QCOMPARE(w->controller().activity() == session::kUpload, false);
    // The window stays until the operation has let go, so its closing is waited for.
    QTRY_VERIFY(!w->isVisible());
    w.reset();  // joins the worker; nothing is delivered to a window that is gone
}

// Goes through a user trim in the order the page demands: switch from factory to user trim, choose
// two points, send the set values, then trim each point with its input applied. The last lines
// check the effect on the transmitter's own reading.
void OperationsTest::aTwoPointUserTrimChangesWhatTheDeviceReports() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    w->form().pages->setCurrentIndex(3);  // Trimming
    auto* user = w->findChild<QRadioButton*>(QStringLiteral("trimUser"));
    auto* two = w->findChild<QRadioButton*>(QStringLiteral("twoPoints"));
    auto* trim1 = w->findChild<QPushButton*>(QStringLiteral("trimPoint1"));
    auto* trim2 = w->findChild<QPushButton*>(QStringLiteral("trimPoint2"));
    QVERIFY(!trim1->isEnabled());  // factory trim: nothing to trim
    // Declines the switch once. The radio button has already moved with the click, so the page has
    // to put it back to the factory setting.
    answers.answers = {session::Answer::No};
    user->click();
    QVERIFY(w->findChild<QRadioButton*>(QStringLiteral("trimFactory"))->isChecked());
    user->click();  // Yes this time
    waitIdle(*w);
    // The mask looks at the one bit this click should set and ignores the rest of the byte; the
    // choice of two points sets 0x04 in the same way.
    QCOMPARE(m_device->transmitter().state().config3 & 0x02, 0x02);
    two->click();
    waitIdle(*w);
    QCOMPARE(m_device->transmitter().state().config3 & 0x04, 0x04);
    QVERIFY(trim2->isEnabled());

    // New set values: the trim buttons wait until "Set" has sent them.
    auto* set1 = w->findChild<ui::NumberEdit*>(QStringLiteral("point1SetValue"));
    set1->setFocus();
    set1->setText(QStringLiteral("100"));
    // setText() does not count as leaving the field, so the signal is sent by hand to make the
    // page take over the new value.
    emit set1->left();
    QVERIFY(!trim1->isEnabled());
    auto* set2 = w->findChild<ui::NumberEdit*>(QStringLiteral("point2SetValue"));
    set2->setText(QStringLiteral("900"));
    w->findChild<QPushButton*>(QStringLiteral("setPoint2"))->click();
    waitIdle(*w);
    // One click on the second point's button, and both set values are in the device; after that
    // both trim buttons are free.
    QCOMPARE(m_device->transmitter().state().trimPoint1Value, 100.0f);
    QCOMPARE(m_device->transmitter().state().trimPoint2Value, 900.0f);
    QVERIFY(trim1->isEnabled() && trim2->isEnabled());

    // The loop reads 120 Hz at point 1 and 880 Hz at point 2.
    m_device->transmitter().update([](sim::TransmitterState& st) { st.inputValue = 120.0f; });
    trim1->click();
    waitIdle(*w);
    QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("point1Trim"))->text(),
             QStringLiteral("120.00000"));
    m_device->transmitter().update([](sim::TransmitterState& st) { st.inputValue = 880.0f; });
    trim2->click();
    waitIdle(*w);
    QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("point2Trim"))->text(),
             QStringLiteral("880.00000"));
    // The trimmed transmitter now reports the set values at those inputs.
    QCOMPARE(m_device->transmitter().primaryVariable(), 900.0f);
    m_device->transmitter().update([](sim::TransmitterState& st) { st.inputValue = 120.0f; });
    QCOMPARE(m_device->transmitter().primaryVariable(), 100.0f);
}

// Covers both uses of a fixed loop current: the loop test, which fixes a chosen value and releases
// it, and the trim of the low output, where one button first fixes the current and then sends the
// meter's reading.
void OperationsTest::outputTrimAndLoopTestDriveTheDevice() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    w->form().pages->setCurrentIndex(3);
    auto* loop = w->findChild<ui::NumberEdit*>(QStringLiteral("loopTestValue"));
    // 3 lies below the allowed 4 to 21 and draws the message; 12 is accepted and appears as the
    // device's loop current.
    loop->setText(QStringLiteral("3"));
    w->findChild<QPushButton*>(QStringLiteral("loopFix"))->click();
    QCOMPARE(answers.shown.back().text, std::string("Please enter a number between 4 and 21."));
    loop->setText(QStringLiteral("12"));
    w->findChild<QPushButton*>(QStringLiteral("loopFix"))->click();
    waitIdle(*w);
    QVERIFY(m_device->transmitter().state().fixedCurrentMode);
    QCOMPARE(m_device->transmitter().loopCurrent(), 12.0f);
    QVERIFY(w->form().deviceStatus->text().contains(QStringLiteral("Fixed"), Qt::CaseInsensitive));
    w->findChild<QPushButton*>(QStringLiteral("loopUnfix"))->click();
    waitIdle(*w);
    QVERIFY(!m_device->transmitter().state().fixedCurrentMode);

    // Output trim at the low end: fix, read 4.02 mA on the meter, trim, unfix.
    auto* low = w->findChild<QPushButton*>(QStringLiteral("fixCurrentLow"));
    low->click();
    QTRY_VERIFY_WITH_TIMEOUT(m_device->transmitter().state().fixedCurrentMode, 10000);
    // The button changes its task along with its caption. The second click has to wait for the new
    // caption, or it would come before the trim is on offer.
    QTRY_COMPARE_WITH_TIMEOUT(low->text(), QStringLiteral("Trim &Zero"), 10000);
    // What the user reads on the meter, here 0.02 mA above the nominal 4, is what the trim sends.
    w->findChild<QLineEdit*>(QStringLiteral("outputCurrent"))->setText(QStringLiteral("4.02"));
    low->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_device->transmitter().state().outputZeroTrim, 4.02f, 10000);
    // At once, while the trim's write may still be settling: the release wins.
    w->findChild<QPushButton*>(QStringLiteral("unfixCurrent"))->click();
    waitIdle(*w);
    QVERIFY(!m_device->transmitter().state().fixedCurrentMode);
}

// Tries the exclusion from both sides: with scaling on, the custom curve is refused; with the
// curve on, scaling is refused. Between the two, scaling is switched off and the curve goes on
// without a message.
void OperationsTest::customCurveAndScalingExcludeEachOther() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    w->form().pages->setCurrentIndex(1);  // Range: switch scaling on
    w->findChild<QCheckBox*>(QStringLiteral("scalingEnabled"))->click();
    QVERIFY(w->controller().pages().range.scalingEnabled);
    w->form().pages->setCurrentIndex(4);  // Custom Curve
    auto* enabled = w->findChild<QCheckBox*>(QStringLiteral("customCurveEnabled"));
    enabled->click();
    QCOMPARE(answers.shown.back().title, std::string("Setting Error"));
    // rfind() with position 0 can match only at the very start, so this compares the beginning of
    // the text and leaves the rest open.
    QVERIFY(answers.shown.back().text.rfind("The Custom Curve feature is disabled while the "
                                            "Scaling feature is enabled.",
                                            0) == 0);
    // The click had already ticked the box, so the refusal has to clear it again, and the button
    // that depends on it must stay grey.
    QVERIFY(!enabled->isChecked());
    QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("setCurveRange"))->isEnabled());

    w->form().pages->setCurrentIndex(1);
    w->findChild<QCheckBox*>(QStringLiteral("scalingEnabled"))->click();  // off
    w->form().pages->setCurrentIndex(4);
    answers.shown.clear();
    enabled->click();
    QVERIFY(answers.shown.empty());
    QVERIFY(enabled->isChecked());
    QVERIFY(w->findChild<QPushButton*>(QStringLiteral("setCurveRange"))->isEnabled());
    w->form().pages->setCurrentIndex(1);
    w->findChild<QCheckBox*>(QStringLiteral("scalingEnabled"))->click();  // on again: refused
    QCOMPARE(answers.shown.back().title, std::string("Setting Error"));
    // The model is asked and not the check box, as the model is what a download would be built
    // from.
    QVERIFY(!w->controller().pages().range.scalingEnabled);
}

// Takes the table editor through its whole range: growing and scrolling to the limits, the check
// before a download, a paste from the clipboard, saving and opening a file, and a round trip
// through the device. Each step starts from the table the step before left behind.
void OperationsTest::tableEditorScrollsValidatesSavesAndPastes() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    w->form().pages->setCurrentIndex(4);
    w->findChild<QPushButton*>(QStringLiteral("editTable"))->click();
    auto* editor = w->findChild<ui::CustomTableDialog*>(QStringLiteral("customTableDialog"));
    QVERIFY(editor->isVisible());
    auto* on = editor->findChild<QToolButton*>(QStringLiteral("pageOn"));
    on->click();
    QCOMPARE(editor->block(), 0);  // two points: nowhere to scroll
    auto* up = editor->findChild<QToolButton*>(QStringLiteral("countUp"));
    // From 2 points to 128 takes 126 clicks; the other 14 show that the count stops at its limit.
    for (int i = 0; i < 140; ++i) {
        up->click();
    }
    QCOMPARE(editor->table().count, 128);
    for (int i = 0; i < 10; ++i) {
        on->click();
    }
    // More clicks than there are blocks: the view stops at the last one, and its last row still
    // belongs to a point in use.
    QCOMPARE(editor->block(), 6);
    QVERIFY(editor->findChild<ui::NumberEdit*>(QStringLiteral("x32"))->isEnabled());

    // Validation before a download: X must increase.
    w->controller().tableDialog() = editor->table();
    editor->findChild<QPushButton*>(QStringLiteral("tableDownload"))->click();
    QCOMPARE(answers.shown.back().text, std::string("X points must increment !"));

    // Paste ten rows from a spreadsheet at point 0.
    editor->findChild<QToolButton*>(QStringLiteral("pageBack"))->click();
    // Together with the click before, eleven steps back from block 6, more than enough to reach
    // block 0, where row 1 is point 0.
    for (int i = 0; i < 10; ++i) {
        editor->findChild<QToolButton*>(QStringLiteral("pageBack"))->click();
    }
    QString rows;
    for (int i = 0; i < 10; ++i) {
        // Row i holds 10 * i and 2.5 * i with a tab between, as a spreadsheet copies cells: the
        // tenth row, i = 9, is 90 and 22.5.
        rows += QStringLiteral("%1\t%2\n").arg(i * 10).arg(i * 2.5);
    }
    QApplication::clipboard()->setText(rows);
    // Shrinks the table first, so that the count of 10 below shows the paste itself making room
    // for its rows.
    for (int i = 0; i < 140; ++i) {
        editor->findChild<QToolButton*>(QStringLiteral("countDown"))->click();
    }
    auto* x1 = editor->findChild<ui::NumberEdit*>(QStringLiteral("x1"));
    x1->setFocus();
    QTest::keySequence(x1, QKeySequence::Paste);
    QCOMPARE(editor->table().count, 10);
    // The table counts from 0 and the fields on screen from 1, so x[9] and the field y10 belong to
    // the same point.
    QCOMPARE(editor->table().x[9], 90.0f);
    QCOMPARE(editor->table().y[3], 7.5f);
    QCOMPARE(editor->findChild<ui::NumberEdit*>(QStringLiteral("y10"))->text(),
             QStringLiteral("22.5"));

    // Save, clear, open: the same table bit for bit.
    const QString file = m_dir.path() + QStringLiteral("/curve.csv");
    // Answers the file dialog with one fixed path, for saving and for opening alike.
    w->setFileNameAsker([&](const session::FileDialogRequest&) {
        return std::optional<std::string>(file.toStdString());
    });
    const auto saved = editor->table();
    editor->findChild<QAction*>(QStringLiteral("tableSave"))->trigger();
    // The table is emptied to its two points, so what is compared afterwards can have come from
    // the file alone.
    editor->findChild<QPushButton*>(QStringLiteral("clearTable"))->click();
    QCOMPARE(editor->table().count, 2);
    editor->findChild<QAction*>(QStringLiteral("tableOpen"))->trigger();
    QCOMPARE(editor->table().count, saved.count);
    QCOMPARE(editor->table().x, saved.x);
    QCOMPARE(editor->table().y, saved.y);

    // Down to the device and back up again.
    editor->findChild<QPushButton*>(QStringLiteral("tableDownload"))->click();
    waitIdle(*w, 30000);
    QCOMPARE(int{m_device->transmitter().state().curvePointCount}, 10);
    // Cleared again for the same reason: ten points can now come only from the device.
    editor->findChild<QPushButton*>(QStringLiteral("clearTable"))->click();
    editor->findChild<QPushButton*>(QStringLiteral("tableUpload"))->click();
    waitIdle(*w, 30000);
    QCOMPARE(editor->table().count, 10);
    QCOMPARE(editor->table().y, saved.y);
    QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("tableStatus"))->text(),
             QStringLiteral("Upload complete."));
}

// Stops a table upload half way and expects the editor's own table untouched, then shows that a
// busy line refuses a transfer even though the controller is idle.
void OperationsTest::stopDuringATableUploadKeepsTheEditorsTable() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    m_device->transmitter().update([](sim::TransmitterState& st) {
        st.curvePointCount = 40;
        for (std::size_t i = 0; i < 40; ++i) {
            st.curve[i] = {static_cast<float>(i), 5.0f};
        }
    });
    sim::Faults slow;
    // With 40 points and 10 ms before each reply, the upload lasts long enough to be caught in the
    // middle.
    slow.replyDelay = std::chrono::milliseconds(10);
    m_device->setFaults(slow);
    w->controller().OpenCustomTableDialog();
    auto* editor = w->findChild<ui::CustomTableDialog*>(QStringLiteral("customTableDialog"));
    const auto before = editor->table();
    editor->findChild<QPushButton*>(QStringLiteral("tableUpload"))->click();
    auto* stop = editor->findChild<QPushButton*>(QStringLiteral("stopTransfer"));
    QTRY_VERIFY(stop->isVisible());
    // Waits until points have really arrived. Stopped any earlier, the test could not tell whether
    // a partial table is kept out of the editor.
    QTRY_VERIFY(w->controller().tablePoints().first >= 2);
    stop->click();
    QCOMPARE(w->controller().activity(), int{session::kIdle});
    QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("tableStatus"))->text(),
             QStringLiteral("Transfer Cancelled."));
    QVERIFY(!stop->isVisible());
    QCOMPARE(editor->table().count, before.count);
    QCOMPARE(editor->table().x, before.x);
    // The controller is idle at once, but the line is released later; the log below needs it free.
    QTRY_VERIFY(!w->lineBusy());

    // While the trend's log holds the line, a transfer is refused with the reason.
    std::string cause;
    // The log occupies the line without being an operation of the controller, so the refusal has
    // to look at the line as well as at the activity.
    QVERIFY(
        w->trend().startLogTo((m_dir.path() + QStringLiteral("/busy.csv")).toStdString(), cause));
    QTRY_VERIFY(w->lineBusy());
    answers.shown.clear();
    editor->findChild<QPushButton*>(QStringLiteral("tableUpload"))->click();
    QCOMPARE(answers.shown.size(), std::size_t{1});
    QCOMPARE(answers.shown.back().text, std::string("Must be idle before uploading."));
    QCOMPARE(w->controller().activity(), int{session::kIdle});
    w->trend().stopLog();
    QTRY_VERIFY(!w->lineBusy());
}

// Exports the report as a PDF, turns it back into text and looks for the rows in their order, for
// three measurement modes whose rows and units differ.
void OperationsTest::theReportShowsEachRowAtItsPlace() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QSKIP("pdftotext (poppler-utils) is not installed");
    }
    ScriptedAnswers answers;
    auto w = makeWindow();
    const QString pdf = m_dir.path() + QStringLiteral("/report.pdf");
    w->setFileNameAsker([&](const session::FileDialogRequest&) {
        return std::optional<std::string>(pdf.toStdString());
    });
    auto text = [&] {
        // Removes the report of the call before, so that a failed export gives an empty text and
        // not the old rows.
        QFile::remove(pdf);
        w->exportPdf();
        QProcess convert;
        // The layout option keeps a caption and its value on one line, and the dash sends the text
        // to standard output.
        convert.start(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        convert.waitForFinished(10000);
        return QString::fromUtf8(convert.readAllStandardOutput());
    };
    auto inOrder = [](const QString& page, const QStringList& rows) {
        qsizetype at = 0;
        for (const auto& row : rows) {
            // The layout fills the gap between caption and value with a varying number of spaces.
            // After escaping, each space therefore becomes "one or more", while points and
            // brackets stay literal.
            const QRegularExpression pattern(QRegularExpression::escape(row).replace(
                QStringLiteral("\\ "), QStringLiteral("\\s+")));
            const auto match = pattern.match(page, at);
            if (!match.hasMatch()) {
                qWarning("missing or out of order: %s", qPrintable(row));
                return false;
            }
            // The next search starts behind this match, so a row that stands too early on the page
            // counts as missing.
            at = match.capturedEnd();
        }
        return true;
    };
    // Frequency, AC input, factory trim, as the transmitter was uploaded.
    QString page = text();
    QVERIFY(inOrder(
        page, {"TESSALINE - QTX Configuration", "Configuration File: untitled.qtx",
               "Device ID (S/N): 41394", "Measurement Mode: Frequency", "Input Hysteresis: 10 mV",
               "Input Type: AC", "PV Range: 0.00 to 1000.00 Hz", "Input Trim Mode: Factory"}));
    QVERIFY(!page.contains(QStringLiteral("Input Threshold:")));
    // Contact closure with an invalid programmed date.
    w->controller().ModeChanged(4);
    // No month has the number 0, so the report has to write "Invalid" in place of a date.
    w->controller().model().dateMonth = 0;
    page = text();
    QVERIFY(inOrder(page, {"Programmed Date: Invalid", "Measurement Mode: Contact Closure",
                           "Input Threshold:", "Minimum Debounce Period:"}));
    QVERIFY(!page.contains(QStringLiteral("Low Pass Filter:")));
    // Period: the range in ms.
    w->controller().ModeChanged(1);
    page = text();
    QVERIFY(inOrder(page, {"Measurement Mode: Period", "PV Range:"}));
    // Just the form of the row and its unit are checked, as the numbers depend on the converted
    // range.
    QVERIFY(
        page.contains(QRegularExpression(QStringLiteral("PV Range:\\s+[0-9.]+ to [0-9.]+ ms"))));
}

// Transfer › Check Configuration tells what NE 43 would make of the form; the
// review before a download shows the same beside the changes.
void OperationsTest::theConfigurationCheckSpeaksOnDemandAndBesideTheReview() {
    // Asks for the findings twice, by the menu command and through the review before a download,
    // and between the two looks at the Output page's drawing of the same configuration.
    ScriptedAnswers answers;
    auto w = makeWindow();
    w->action(QStringLiteral("transferUpload"))->trigger();
    waitIdle(*w);
    answers.shown.clear();
    w->action(QStringLiteral("transferCheck"))->trigger();
    QCOMPARE(answers.shown.size(), std::size_t{1});
    QCOMPARE(answers.shown.back().text, std::string("No findings."));

    w->controller().model().outputUpper = 210;  // 21.0 mA: NE 43's failure band
    // The model was changed behind the form's back; the refresh brings the fields into line before
    // the check is run.
    w->controller().RefreshForm();
    w->action(QStringLiteral("transferCheck"))->trigger();
    QCOMPARE(answers.shown.size(), std::size_t{2});
    QVERIFY2(answers.shown.back().text.find("in NE 43's failure band") != std::string::npos,
             answers.shown.back().text.c_str());
    QCOMPARE(answers.shown.back().icon, session::Icon::Exclamation);

    // The Output page draws the same configuration: the over-range alarm on at
    // the range's end sends the current to its fail level beyond it.
    w->controller().model().config3 |= 0x20;
    w->controller().model().overRangeLimit = w->controller().model().upperRangeValue;
    w->controller().RefreshForm();
    auto* pages = w->findChild<QTabWidget*>();
    // Goes by way of another page, so that the Output page is entered afresh; choosing the page
    // that is already current would change nothing and signal nothing.
    pages->setCurrentIndex(static_cast<int>(session::Page::Range));
    pages->setCurrentIndex(static_cast<int>(session::Page::Output));
    auto* preview = w->findChild<ui::TransferPreviewView*>(QStringLiteral("transferPreview"));
    QVERIFY(preview != nullptr);
    // The curve needs points within the range as well as in the failing part, so that neither
    // segment is drawn at the cost of the other.
    QVERIFY(preview->pointsIn(session::PreviewSegment::Range) > 100);
    QVERIFY(preview->pointsIn(session::PreviewSegment::Fail) > 0);
    QCOMPARE(w->controller().model().outputUpper, 210u);  // looking changes nothing
    // Clears that one bit and leaves the others. The cast is needed because the complement is an
    // int and would not fit the byte unchanged.
    w->controller().model().config3 &= static_cast<std::uint8_t>(~0x20);
    w->controller().RefreshForm();

    w->action(QStringLiteral("transferReview"))->setChecked(true);
    // The review is declined, so the changed values are shown but not sent to the device.
    answers.reviewAnswers.push_back(false);  // looked at, not sent
    w->action(QStringLiteral("transferDownload"))->trigger();
    // The review may open some time after the trigger, so its request is waited for before it is
    // read.
    QTRY_VERIFY_WITH_TIMEOUT(!answers.reviewRequests.empty(), 15000);
    waitIdle(*w);
    const auto& findings = answers.reviewRequests.back().findings;
    // One finding only: the failure band again, this time identified by its rule and not by its
    // wording.
    QCOMPARE(findings.size(), std::size_t{1});
    QCOMPARE(findings.front().rule, std::string("output-failure-band"));
}
