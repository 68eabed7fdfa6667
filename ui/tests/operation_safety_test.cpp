/*
 * Works a complete window against a simulated transmitter and checks what the user can do while an
 * operation runs and what the idle window shows. Each test builds its window through the fixture;
 * the tests of running operations first slow the device's replies, so that the operation is still
 * under way when keys, clicks and calls arrive. ScriptedAnswers takes the place of the message
 * boxes: it gives the replies and records what was shown. It is declared before the window and so
 * outlives it. Locale, palette and translations belong to the whole application, so tests that
 * change them put them back.
 */
#include "ui/tests/operation_safety_test.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTranslator>
#include <QWheelEvent>

#include "session/pages/mnemonics.h"
#include "session/pages/readable_colour.h"
#include "session/pages/texts.h"
#include "ui/dialogs/custom_table_dialog.h"
#include "ui/dialogs/select_port_dialog.h"
#include "ui/platform/translations.h"
#include "ui/views/frame_view.h"
#include "ui/views/trend_view.h"

using namespace tsl;
using namespace tsl::ui::testing;
using namespace std::chrono_literals;

// Runs the same attempts against two operations: through the menu items, through the link's own
// functions and through the port dialog. The evidence is threefold: the dialog counter stays at 0,
// the current port stays 1, and the fake ports record no call.
void OperationSafetyTest::thePortCannotChangeDuringAnUploadOrATableTransfer() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    m_ports->ports = {{1, "transmitter", 0, 1}, {4, "cable", session::kCableKind, 1}};
    m_ports->cables[4] = {{2, 9600, 110}, {2, 9600, 110}};
    int dialogs = 0;
    // Replaces the port dialog: counts how often it would have opened and picks port 4 each time.
    // A count above 0 during an operation means the refusal came too late.
    w->link().setPortChooser(
        [&](const std::vector<session::PortRecord>&, int) -> std::optional<int> {
            ++dialogs;
            return 4;
        });
    // More points and 20 ms before each reply stretch the table upload, so the checks in the loop
    // meet it while it is still running.
    m_device->transmitter().update([](sim::TransmitterState& st) { st.curvePointCount = 60; });
    sim::Faults slow;
    slow.replyDelay = 20ms;
    m_device->setFaults(slow);
    auto* menu = w->findChild<QMenu*>(QStringLiteral("commsMenu"));
    struct Operation {
        const char* name;
        std::function<void()> start;
        int activity;
    };
    const Operation operations[] = {
        {"upload", [&] { w->action(QStringLiteral("transferUpload"))->trigger(); },
         session::kUpload},
        {"table upload",
         [&] {
             w->controller().OpenCustomTableDialog();
             w->findChild<ui::CustomTableDialog*>(QStringLiteral("customTableDialog"))
                 ->findChild<QPushButton*>(QStringLiteral("tableUpload"))
                 ->click();
         },
         session::kUploadTable},
    };
    for (const auto& op : operations) {
        // Building the window or the round before may have left calls behind; cleared, the list
        // holds just what happens during this operation.
        m_ports->calls.clear();
        op.start();
        // Polled, since the activity need not have changed by the time the start returns.
        QTRY_VERIFY2(w->controller().activity() == op.activity, op.name);
        emit menu->aboutToShow();  // as when the user opens it
        QVERIFY2(!w->action(QStringLiteral("comPort4"))->isEnabled(), op.name);
        QVERIFY2(!w->action(QStringLiteral("selectComPort"))->isEnabled(), op.name);
        // Neither the greyed items nor the calls behind them touch the port.
        w->action(QStringLiteral("comPort4"))->trigger();
        // A disabled QAction ignores trigger(), so the line above never gets past the menu. These
        // two calls go round it and meet the refusal in the link itself.
        w->link().choosePort(4);
        w->link().selectPortDialog();
        QVERIFY2(!w->portSetupRunning(), op.name);
        QVERIFY2(w->controller().activity() == op.activity, op.name);
        QCOMPARE(dialogs, 0);
        QCOMPARE(w->link().currentPort(), 1);
        QVERIFY2(m_ports->calls.empty(), op.name);
        waitIdle(*w, 30000);
        // The operation also has to end well: a refused port change must not disturb the transfer
        // it was refused for.
        QVERIFY2(w->controller().lastEnd().outcome.ok(), w->controller().lastEnd().text.c_str());
        emit menu->aboutToShow();
        QVERIFY2(w->action(QStringLiteral("comPort4"))->isEnabled(), op.name);
    }
    // Idle again, the same choice goes through.
    w->link().selectPortDialog();
    // The counter was never reset, so 1 means this is the first time the dialog opened in the
    // whole test.
    QCOMPARE(dialogs, 1);
    QTRY_VERIFY(!w->portSetupRunning());
    QCOMPARE(w->link().currentPort(), 4);
    // The list was last cleared before the table upload and was still empty near its end, so these
    // two entries, in this order, belong to the change to port 4.
    QCOMPARE(m_ports->calls, (std::vector<std::string>{"get 4", "volatile 4"}));
}

// Closes the window twice during a download. No has to leave both window and download alone, to
// the point that the download ends successfully; Yes has to end the download as stopped before the
// window goes.
void OperationSafetyTest::closingDuringADownloadAsksAndNoLetsItFinish() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    sim::Faults slow;
    slow.replyDelay = 20ms;
    m_device->setFaults(slow);
    startDownload(*w);  // "Do you really…": Yes
    // Set once the download is under way. Any earlier, the No would answer the question that
    // starts the download, and there would be nothing to stop.
    answers.answers = {session::Answer::No};
    w->close();
    QCOMPARE(answers.shown.back().text, std::string(session::kStopAndCloseQuestion));
    // The first comparison shows that the right question was asked; this one pins its wording, so
    // an edit of the constant is noticed too.
    QCOMPARE(answers.shown.back().text,
             std::string("An operation is running. Stop it and close? The device may keep part "
                         "of the new configuration."));
    QVERIFY(answers.shown.back().buttons == session::Buttons::YesNo);
    // With No as the default, an Enter pressed without reading leaves the download running.
    QVERIFY(answers.shown.back().defaultNo);
    QVERIFY(w->isVisible());
    QCOMPARE(w->controller().activity(), int{session::kDownload});
    waitIdle(*w, 30000);
    QVERIFY2(w->controller().lastEnd().outcome.ok(), w->controller().lastEnd().text.c_str());

    // Yes: stopped, the worker let go, the window closes.
    startDownload(*w);
    answers.answers = {session::Answer::Yes};
    // Counting from here keeps the download's own confirmation out of the sum: the close may add
    // one question and no more.
    const auto asked = answers.shown.size();
    w->close();
    QCOMPARE(answers.shown.size(), asked + 1);
    // The window need not be gone when close() returns, as the operation is stopped first; hence
    // the polling.
    QTRY_VERIFY(!w->isVisible());
    QCOMPARE(w->controller().lastEnd().outcome.kind, hart::OutcomeKind::Stopped);
    // Either there is no worker left or it has nothing in flight. Both mean that the line is free
    // before the window is destroyed.
    QVERIFY(!hart::ActiveWorker || !hart::ActiveWorker->InFlight());
    w.reset();
}

// Sends real key, mouse and wheel events to the fields during a download and expects the values to
// stay while scrolling still works, then repeats the typing when idle to show that the lock is
// lifted again.
void OperationSafetyTest::theFormIsReadOnlyWhileAnOperationRuns() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    sim::Faults slow;
    slow.replyDelay = 20ms;
    m_device->setFaults(slow);
    w->form().pages->setCurrentIndex(1);  // Range
    auto* upper = w->findChild<ui::NumberEdit*>(QStringLiteral("upperRangeValue"));
    const QString upperBefore = upper->text();
    const QString tagBefore = w->form().tag->text();
    startDownload(*w);
    const int modeBefore = w->form().mode->currentIndex();
    // Simulated keys are needed here: setText() changes a read-only line edit as well and would
    // say nothing about the lock.
    QTest::keyClicks(w->form().tag, QStringLiteral("ZZ"));
    QTest::keyClick(w->form().mode, Qt::Key_Down);
    QTest::mouseClick(w->form().mode, Qt::LeftButton);
    upper->setFocus();
    QTest::keyClicks(upper, QStringLiteral("999"));
    QCOMPARE(w->form().tag->text(), tagBefore);
    QCOMPARE(w->form().mode->currentIndex(), modeBefore);
    QCOMPARE(upper->text(), upperBefore);
    // The wheel over a read-only field still scrolls its page.
    w->resize(1000, 560);
    w->form().pages->setCurrentIndex(3);  // Trimming, the longest page
    auto* scroll = qobject_cast<QScrollArea*>(w->form().pages->currentWidget());
    QVERIFY(scroll);
    // The scroll bar gets its range from a layout pass that may come later. With a maximum of 0
    // there would be nothing to scroll, and the wheel check could not succeed.
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    auto* field = w->findChild<QWidget*>(QStringLiteral("outputCurrent"));
    const int scrolled = scroll->verticalScrollBar()->value();
    // An angle of -120 is one notch downwards, so the scroll bar's value has to grow.
    QWheelEvent wheel(QPointF(5, 5), field->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // The event goes to the field, not to the scroll area. Qt hands a wheel event the field
    // ignores on to its parents; a field that accepted it would leave the page standing still.
    QApplication::sendEvent(field, &wheel);
    QVERIFY(scroll->verticalScrollBar()->value() > scrolled);
    // Still downloading at this point, which proves that all the checks above met a busy form and
    // not one that had become idle again.
    QCOMPARE(w->controller().activity(), int{session::kDownload});
    waitIdle(*w, 30000);
    QVERIFY2(w->controller().lastEnd().outcome.ok(), w->controller().lastEnd().text.c_str());
    // The device received what the form shows, so the 999 typed on the way did not slip into the
    // download either.
    QCOMPARE(m_device->transmitter().state().upperRangeValue, upper->number().value());
    // Idle: the same keys edit again.
    w->form().tag->setFocus();
    w->form().tag->selectAll();
    QTest::keyClicks(w->form().tag, QStringLiteral("ZZ"));
    QCOMPARE(w->form().tag->text(), QStringLiteral("ZZ"));
    typeAndLeave(*w, QStringLiteral("upperRangeValue"), QStringLiteral("1500"));
    QCOMPARE(upper->text(), QStringLiteral("1500"));
}

// Takes numbers with a decimal comma from the keyboard to the device and back into the form, then
// tries a text that could be read in two ways.
void OperationSafetyTest::aGermanDesktopsCommaIsADecimalComma() {
    ScriptedAnswers answers;
    // A default constructed QLocale is a copy of the application's current default; it is kept to
    // be set again at the end.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto w = makeWindow();
    w->form().pages->setCurrentIndex(1);  // Range
    // As a decimal comma this is 2.5; read the English way, with the comma between thousands, it
    // would be 2500. The device's value below tells the two apart.
    typeAndLeave(*w, QStringLiteral("lowerRangeValue"), QStringLiteral("2,500"));
    typeAndLeave(*w, QStringLiteral("upperRangeValue"), QStringLiteral("1500,25"));
    // The message looks at the first box only if there is one, because on the way to success the
    // list is empty.
    QVERIFY2(answers.shown.empty(), answers.shown.empty() ? "" : answers.shown[0].text.c_str());
    w->action(QStringLiteral("transferDownload"))->trigger();
    waitIdle(*w, 30000);
    QVERIFY2(w->controller().lastEnd().outcome.ok(), w->controller().lastEnd().text.c_str());
    QCOMPARE(m_device->transmitter().state().lowerRangeValue, 2.5f);
    QCOMPARE(m_device->transmitter().state().upperRangeValue, 1500.25f);
    w->action(QStringLiteral("transferUpload"))->trigger();
    waitIdle(*w);
    // The form now shows what the device sent, no longer what was typed: "2,500" has come back as
    // "2,5", still with a comma.
    QCOMPARE(w->findChild<ui::NumberEdit*>(QStringLiteral("lowerRangeValue"))->text(),
             QStringLiteral("2,5"));
    QCOMPARE(w->findChild<ui::NumberEdit*>(QStringLiteral("upperRangeValue"))->text(),
             QStringLiteral("1500,25"));
    // Two readings of one text: refused, nothing sent.
    answers.shown.clear();
    // In German the point separates thousands, giving 2500, while as a decimal point it gives 2.5.
    // The form does not choose between them and asks for a number.
    typeAndLeave(*w, QStringLiteral("upperRangeValue"), QStringLiteral("2.500"));
    QCOMPARE(answers.texts(), (std::vector<std::string>{"Please enter a number."}));
    QLocale::setDefault(before);
}

namespace {

// Every caption the user can reach with Alt under `root`.
std::vector<std::string> captionsUnder(QWidget* root) {
    std::vector<std::string> captions;
    for (auto* label : root->findChildren<QLabel*>()) {
        // A label's Alt letter works by moving the focus to its buddy; without one, the label is
        // plain text and cannot clash.
        if (label->buddy() != nullptr) {
            captions.push_back(label->text().toStdString());
        }
    }
    for (auto* button : root->findChildren<QAbstractButton*>()) {
        captions.push_back(button->text().toStdString());
    }
    for (auto* group : root->findChildren<QGroupBox*>()) {
        captions.push_back(group->title().toStdString());
    }
    return captions;
}

}  // namespace

// Checks the letters in layers. The menu bar comes first, and its letters are then barred to the
// pages; each menu is checked by itself; each page is checked together with everything on screen
// beside it. Pages are not compared with one another, as one tab shows at a time, so two pages may
// share a letter.
void OperationSafetyTest::eachPageWithTheMainFormHasUniqueMnemonics() {
    // In English and in each translation: Alt+letter reaches one field.
    for (const QLocale& locale : {QLocale(QLocale::English), QLocale(QLocale::German)}) {
        const QString language =
            QLocale::languageToString(locale.language()) + QStringLiteral(": ");
        if (locale.language() != QLocale::English) {
            QVERIFY(ui::InstallTranslations(*qApp, locale));
        }
        ScriptedAnswers answers;
        auto w = makeWindow();  // uploaded: the controller has refreshed every caption
        // The menu bar's letters, unique among themselves, are taken everywhere.
        std::vector<std::string> menuTitles;
        for (QAction* menu : w->menuBar()->actions()) {
            menuTitles.push_back(menu->text().toStdString());
        }
        const auto menuClashes = session::MnemonicClashes(menuTitles, "");
        QVERIFY2(menuClashes.empty(), qPrintable(language + QStringLiteral("menu bar")));
        std::string reserved;
        for (const auto& title : menuTitles) {
            // A title without a letter reserves nothing.
            if (const auto letter = session::MnemonicOf(title)) {
                reserved += *letter;
            }
        }
        // Each menu's items.
        for (QAction* menu : w->menuBar()->actions()) {
            std::vector<std::string> items;
            for (QAction* item : menu->menu()->actions()) {
                if (!item->isSeparator()) {
                    items.push_back(item->text().toStdString());
                }
            }
            // Nothing is reserved here: an open menu takes the keys itself, so its items may reuse
            // letters of the menu bar.
            const auto clashes = session::MnemonicClashes(items, "");
            QVERIFY2(
                clashes.empty(),
                qPrintable(language + menu->text() + QStringLiteral(": ") +
                           QString::fromLatin1(clashes.data(), static_cast<int>(clashes.size()))));
        }
        auto* pages = w->form().pages;
        std::vector<std::string> mainForm;
        for (const auto& caption : captionsUnder(&w->form())) {
            mainForm.push_back(caption);
        }
        // The main form's own captions are those outside the pages.
        std::vector<std::string> allPages;
        for (int i = 0; i < pages->count(); ++i) {
            for (const auto& caption : captionsUnder(pages->widget(i))) {
                allPages.push_back(caption);
            }
        }
        // The search under the form also finds what lies on the pages, so each page caption is
        // taken out again. One occurrence goes per page caption: a text that stands once on the
        // form and once on a page is in the list twice and stays once.
        for (const auto& caption : allPages) {
            const auto at = std::find(mainForm.begin(), mainForm.end(), caption);
            QVERIFY(at != mainForm.end());
            mainForm.erase(at);
        }
        // An empty rest would mean that the subtraction took too much, and the page checks would
        // then miss clashes with the main form.
        QVERIFY(!mainForm.empty());
        // The frames dock shares the window with every page.
        for (const auto& caption : captionsUnder(&w->frameView())) {
            mainForm.push_back(caption);
        }
        for (int i = 0; i < pages->count(); ++i) {
            auto captions = captionsUnder(pages->widget(i));
            captions.insert(captions.end(), mainForm.begin(), mainForm.end());
            const auto clashes = session::MnemonicClashes(captions, reserved);
            QVERIFY2(
                clashes.empty(),
                qPrintable(language + pages->tabText(i) + QStringLiteral(": ") +
                           QString::fromLatin1(clashes.data(), static_cast<int>(clashes.size()))));
        }
        // The trend is a window of its own.
        const auto trendClashes = session::MnemonicClashes(captionsUnder(&w->trend()), "");
        QVERIFY2(trendClashes.empty(),
                 qPrintable(language + QStringLiteral("trend: ") +
                            QString::fromLatin1(trendClashes.data(),
                                                static_cast<int>(trendClashes.size()))));
        if (locale.language() == QLocale::English) {
            // The constant must match the letters the real menu bar uses, in the order of its
            // menus.
            QCOMPARE(reserved, std::string(session::kMenuLetters));
            auto* low = w->findChild<QPushButton*>(QStringLiteral("fixCurrentLow"));
            auto* high = w->findChild<QPushButton*>(QStringLiteral("fixCurrentHigh"));
            QCOMPARE(low->text(), QStringLiteral("Fix Current &Low"));
            QCOMPARE(high->text(), QStringLiteral("Fix Current H&igh"));
        }
        // The window goes while its translation is still installed, and the next language builds a
        // new one.
        w.reset();
        removeTranslations();
    }
}

void OperationSafetyTest::smallThingsTheUserSees() {
    ScriptedAnswers answers;
    auto w = makeWindow();

    // The idle text comes back once a menu's status tips are gone.
    QStatusTipEvent tip(QStringLiteral("Create a new document"));
    QApplication::sendEvent(w.get(), &tip);
    QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("Create a new document"));
    // An empty tip is what Qt sends when the pointer leaves an item; the window has to answer it
    // with its idle text and not with a blank bar.
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(w.get(), &leave);
    QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("For help, open manual"));

    // The status bytes show from their start, where the text explains them.
    session::StatusDialogData status;
    // Built by appending: GCC 12 takes operator+ on two temporaries for an
    // overflow once ThreadSanitizer's inlining meets it.
    status.hexLine.assign(40, 'A').append(" ").append(40, 'B');
    w->writeStatusDialog(status);
    // QLineEdit puts the cursor at the end of a text that is set, which would scroll these 81
    // characters to their tail; the position has to be moved back to 0.
    QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("statusBytes"))->cursorPosition(), 0);

    // With no port chosen, OK stays grey, also once the list has the focus.
    ui::SelectPortDialog dialog({{1, "COM1", 0, 1}, {2, "COM2", 0, 2}}, 0, w.get());
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("ports"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("ok"));
    // A list that gets the focus may give itself a current row without any choice by the user, so
    // OK is checked after this step.
    list->setFocus(Qt::TabFocusReason);
    QVERIFY(!ok->isEnabled());
    // Return must not get round the grey button: the port stays 0, meaning none.
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.port(), 0);
    list->setCurrentRow(1);  // held by another program
    QVERIFY(!ok->isEnabled());
    list->setCurrentRow(0);
    QVERIFY(ok->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.port(), 1);

    // Coloured texts can be read on the palette: the live PV in dark blue.
    auto contrast = [](QWidget* widget) {
        // Asks each widget for its own colour roles, since a label and an edit field draw text and
        // background with different ones.
        const QColor text = widget->palette().color(widget->foregroundRole());
        const QColor back = widget->palette().color(widget->backgroundRole());
        return session::ContrastRatio({text.red(), text.green(), text.blue()},
                                      {back.red(), back.green(), back.blue()});
    };
    QCOMPARE(w->form().pv->palette().color(QPalette::Text), QColor(0, 0, 139));
    const char* coloured[] = {"pv", "lowerOutOfConformance", "upperOutOfConformance",
                              "inputInformation", "failHint"};
    for (const char* name : coloured) {
        auto* widget = w->findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY2(widget, name);
        QVERIFY2(contrast(widget) >= 4.5, name);
    }
    // The desktop turns dark while the program runs: the texts follow.
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    // Just the two backgrounds turn dark and the text colours of the palette stay, so the coloured
    // widgets have to pick lighter colours themselves.
    for (auto role : {QPalette::Window, QPalette::Base}) {
        dark.setColor(role, QColor(42, 46, 50));
    }
    QApplication::setPalette(dark);
    for (const char* name : coloured) {
        auto* widget = w->findChild<QWidget*>(QString::fromLatin1(name));
        QTRY_VERIFY2(contrast(widget) >= 4.5, name);
    }
    // The palette is the application's, so it is put back for the tests that follow.
    QApplication::setPalette(light);

    // A loop test value of 0 draws the range message and still passes the page.
    w->form().pages->setCurrentIndex(3);  // Trimming
    auto* loop = w->findChild<ui::NumberEdit*>(QStringLiteral("loopTestValue"));
    loop->setText(QStringLiteral("0"));
    answers.shown.clear();
    // Leaving the page sets off the check. A text that is no number would hold the page; a number
    // out of range draws its message and lets the change go through.
    w->form().pages->setCurrentIndex(0);
    QCOMPARE(answers.texts(),
             (std::vector<std::string>{"Please enter a number between 4 and 21."}));
    QCOMPARE(w->form().pages->currentIndex(), 0);
}

// 1024x768, and a 1366x768 panel less a 48 px desktop panel; a title bar and
// borders take their share of that.
void OperationSafetyTest::theWholeWindowFitsALaptopScreen() {
    // Checks the fit in three steps: the smallest size the window accepts, the status bar at the
    // size that is available, and whether each page's fields can be scrolled into full view at
    // that size.
    ScriptedAnswers answers;
    auto w = makeWindow();
    // Takes the larger of layout hint and explicit minimum for width and height separately, as
    // either can be the one that stops the window from shrinking.
    const QSize smallest = w->minimumSizeHint().expandedTo(w->minimumSize());
    qInfo("smallest window %dx%d", smallest.width(), smallest.height());
    for (int i = 0; i < w->form().pages->count(); ++i) {
        // Printed page by page, so that a window grown too large can be traced to the page that
        // caused it.
        const QSize page = w->form().pages->widget(i)->minimumSizeHint();
        qInfo("page %d: %dx%d", i, page.width(), page.height());
    }
    // The narrower screen gives the width and the lower one the height: 1024 less two borders of 4
    // is 1016, and 768 - 48 - 32 is 688.
    const QSize fits(1024 - 2 * 4, 720 - 32);
    QVERIFY2(smallest.width() <= fits.width() && smallest.height() <= fits.height(),
             qPrintable(QStringLiteral("%1x%2").arg(smallest.width()).arg(smallest.height())));
    // At that size the status bar, where every outcome appears, is whole.
    w->resize(fits);
    QTRY_COMPARE(w->size(), fits);
    QStatusBar* bar = w->statusBar();
    QVERIFY(bar->isVisible());
    // bottom() is the last row inside the bar, y + height - 1, so less than the window's height
    // means that no row is cut off.
    QVERIFY(bar->geometry().bottom() < w->height());
    QVERIFY(bar->height() >= bar->sizeHint().height());
    // Every page's fields can be scrolled to, the last one too.
    for (int i = 0; i < w->form().pages->count(); ++i) {
        w->form().pages->setCurrentIndex(i);
        auto* scroll = qobject_cast<QScrollArea*>(w->form().pages->widget(i));
        QVERIFY(scroll);
        const auto fields = scroll->widget()->findChildren<QLineEdit*>();
        QVERIFY(!fields.isEmpty());
        // The visible region is what the surrounding scroll area leaves of a field. When it is as
        // high as the field itself, nothing is cut off above or below; the width is not compared.
        for (QLineEdit* field : fields) {
            // Asked relative to the page's content, this tells a field hidden on purpose from one
            // that merely has not been shown yet.
            if (!field->isVisibleTo(scroll->widget())) {
                continue;  // hidden in this state of the page
            }
            // Asked again on each try: the page is laid out once it is shown.
            QTRY_VERIFY2((scroll->ensureWidgetVisible(field),
                          field->visibleRegion().boundingRect().height() == field->height()),
                         qPrintable(field->objectName()));
        }
    }
}
