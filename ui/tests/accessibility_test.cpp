/*
 * Checks the window and its dialogs as a screen reader or a keyboard user meets them, by asking
 * Qt's accessibility interface for names and by sending real key presses. Most tests build a fresh
 * window on the fixture's simulated device, with scripted answers in place of message boxes. The
 * device is shared by the tests, so a fault set on it has to be cleared again. Announcements are
 * caught through an observer that is likewise removed at the end. The tests that press keys in the
 * main window first wait for it to be active, since focus depends on that.
 */
#include "ui/tests/accessibility_test.h"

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
#include <QScrollArea>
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
#include "ui/views/trend_view.h"
#include "ui/window/main_window.h"

using namespace tsl;
using namespace tsl::ui::testing;

void AccessibilityTest::everyControlHasANameAScreenReaderCanSay() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    w->action(QStringLiteral("viewFrames"))->trigger();
    w->action(QStringLiteral("monitoringTrend"))->trigger();
    // Matches names that look like code, such as "lastOperation" or "page2", but not "Damping" or
    // "Upper range". A single lower-case word like "tag" passes here and is caught below only if
    // it equals the object name.
    const QRegularExpression identifier(QStringLiteral("^[a-z]+[A-Z0-9][A-Za-z0-9]*$"));
    QStringList unnamed;
    // Collects the faulty controls below top instead of failing at the first, so one run lists
    // them all. top itself is not among its own children and is not checked.
    const auto walk = [&](QWidget* top) {
        for (auto* widget : top->findChildren<QWidget*>()) {
            // Progress bars take no focus, but a screen reader reads them out.
            const bool spoken = widget->focusPolicy() != Qt::NoFocus ||
                                qobject_cast<QProgressBar*>(widget) != nullptr;
            // isVisibleTo asks whether the widget would show if top were shown, so the main window
            // need not be on screen. Controls on a tab that is not current do not count as
            // visible.
            if (!spoken || !widget->isVisibleTo(top)) {
                continue;
            }
            // A widget without an accessible interface gets an empty name and is reported like an
            // unnamed one.
            auto* accessible = QAccessible::queryAccessibleInterface(widget);
            const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
            if (name.trimmed().isEmpty() || identifier.match(name).hasMatch() ||
                name == widget->objectName()) {
                unnamed << QStringLiteral("%1 %2 \"%3\"")
                               .arg(QString::fromLatin1(widget->metaObject()->className()),
                                    widget->objectName(), name);
            }
        }
    };
    auto* pages = w->findChild<QTabWidget*>();
    QVERIFY(pages != nullptr);
    // Each page is made current in turn because walk passes over the controls of hidden pages.
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        walk(w.get());
    }
    // The windows beside it: the trend, the table editor, the status.
    w->controller().OpenCustomTableDialog();
    w->controller().OpenAdditionalStatusDialog();
    w->action(QStringLiteral("monitoringLoopCheck"))->trigger();
    // The main window has just been walked; of the rest, only windows that are open now are taken.
    for (auto* top : QApplication::topLevelWidgets()) {
        if (top != w.get() && top->isVisible()) {
            walk(top);
        }
    }
    // The dialogs the window asks with, made as it makes them.
    ui::SelectPortDialog ports({{1, "Simulated transmitter (COM1)", 0, 1}}, 1, w.get());
    ui::GenericDeviceDialog generic(w.get());
    ui::RecordDialog record(m_dir.path().toStdString(), 41394, nullptr, QStringLiteral("A. Tech"),
                            w.get());
    ui::ReviewRequest request;
    request.device = "QTX, device ID 41394, poll address 0, COM1";
    request.rows = {{"Range", "Upper range value", "1000 Hz", "1500 Hz"}};
    const auto review = ui::MakeReviewDialog(w.get(), request);
    for (QDialog* dialog :
         std::initializer_list<QDialog*>{&ports, &generic, &record, review.get()}) {
        dialog->show();
        walk(dialog);
        dialog->hide();
    }
    // Controls outside the tabs are met once for every page, so the same line can appear several
    // times.
    unnamed.removeDuplicates();
    // Printed before the check, because a failing QVERIFY2 leaves the test at once and shows only
    // its own message.
    for (const auto& line : unnamed) {
        qWarning("unnamed: %s", qPrintable(line));
    }
    QVERIFY2(unnamed.isEmpty(), "controls without a name a screen reader can say (above)");
}

void AccessibilityTest::selectComPortChoosesTheOnePortWithEnter() {
    ui::SelectPortDialog dialog({{4, "USB HART Modem (COM4)", session::kCableKind, 1}}, 0);
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("ports"));
    QVERIFY(list != nullptr);
    list->setFocus();
    // Enter goes to the list, not to a button, and no row is selected first: the only port has to
    // be the choice already.
    QTest::keyClick(list, Qt::Key_Return);
    // Closing may take a turn of the event loop, so the check is repeated until it holds or times
    // out.
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.port(), 4);
}

void AccessibilityTest::operationsAreAnnouncedToAScreenReader() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    std::vector<std::pair<QString, bool>> heard;
    ui::SetAnnouncementObserver(
        [&heard](QWidget* widget, bool alert) { heard.emplace_back(widget->objectName(), alert); });
    // Searches everything heard since the start, in any order, so it tells that an announcement
    // came but not when.
    const auto saw = [&heard](const char* name, bool alert) {
        return std::find(heard.begin(), heard.end(), std::pair{QString::fromLatin1(name), alert}) !=
               heard.end();
    };
    w->action(QStringLiteral("transferUpload"))->trigger();
    waitIdle(*w);
    QVERIFY(saw("programStatus", false));  // UPLOADING, then IDLE
    QVERIFY(saw("lastOperation", false));
    // Has to stand before the failing upload below, whose alert stays in the list from then on.
    QVERIFY(!saw("lastOperation", true));
    sim::Faults silent;
    silent.noReply = true;
    m_device->setFaults(silent);
    w->action(QStringLiteral("transferUpload"))->trigger();
    // A longer limit than above, as the silent device is noticed only when waiting for its reply
    // runs out.
    waitIdle(*w, 30000);
    m_device->setFaults({});
    QVERIFY(saw("lastOperation", true));
    ui::SetAnnouncementObserver(nullptr);
}

void AccessibilityTest::eachPageIsOneChordAway() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    auto* pages = w->form().pages;
    QCOMPARE(pages->count(), 5);
    // Out of order and with no page twice in a row, so each chord has to change the page. Page 2
    // takes Ctrl+3, and its tool tip ends in "(Ctrl+3)".
    for (const int page : {2, 4, 0, 3, 1}) {
        QTest::keyClick(w.get(), static_cast<Qt::Key>(Qt::Key_1 + page), Qt::ControlModifier);
        QCOMPARE(pages->currentIndex(), page);
        QVERIFY(pages->tabToolTip(page).endsWith(QStringLiteral("(Ctrl+%1)").arg(page + 1)));
    }
}

void AccessibilityTest::tabReachesOnlyControlsOneCanSee() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    auto* pages = w->form().pages;
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        // The tag field is the start and the end mark: coming back to it closes the round of Tab
        // stops.
        w->form().tag->setFocus();
        QStringList stops;
        // At most 60 presses, so a round that never returns to the tag field still ends.
        for (int i = 0; i < 60; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused != nullptr);
            if (focused == w->form().tag) {
                break;
            }
            // A stop one cannot see: a container, or a control hidden or of no size.
            if (qobject_cast<QScrollArea*>(focused) != nullptr || !focused->isVisible() ||
                focused->width() == 0 || focused->height() == 0) {
                stops << QString::fromLatin1(focused->metaObject()->className()) +
                             QLatin1Char(' ') + focused->objectName();
            }
        }
        QVERIFY2(stops.isEmpty(), qPrintable(pages->tabText(page) + QStringLiteral(": ") +
                                             stops.join(QStringLiteral(", "))));
    }
}
