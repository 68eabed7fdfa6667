#include "ui/tests/operation_safety_test.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>

#include "session/texts.h"
#include "ui/custom_table_dialog.h"

using namespace tsl;
using namespace tsl::ui::testing;
using namespace std::chrono_literals;

void OperationSafetyTest::thePortCannotChangeDuringAnUploadOrATableTransfer() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    m_ports->ports = {{1, "transmitter", 0, 1}, {4, "cable", session::kCableKind, 1}};
    m_ports->cables[4] = {{2, 9600, 110}, {2, 9600, 110}};
    int dialogs = 0;
    w->setPortChooser([&](const std::vector<session::PortRecord>&, int) -> std::optional<int> {
        ++dialogs;
        return 4;
    });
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
        m_ports->calls.clear();
        op.start();
        QVERIFY2(w->controller().activity() == op.activity, op.name);
        emit menu->aboutToShow();  // as when the user opens it
        QVERIFY2(!w->action(QStringLiteral("comPort4"))->isEnabled(), op.name);
        QVERIFY2(!w->action(QStringLiteral("selectComPort"))->isEnabled(), op.name);
        // Neither the greyed items nor the calls behind them touch the port.
        w->action(QStringLiteral("comPort4"))->trigger();
        w->choosePort(4);
        w->selectPortDialog();
        QVERIFY2(!w->portSetupRunning(), op.name);
        QVERIFY2(w->controller().activity() == op.activity, op.name);
        QCOMPARE(dialogs, 0);
        QCOMPARE(w->currentPort(), 1);
        QVERIFY2(m_ports->calls.empty(), op.name);
        waitIdle(*w, 30000);
        QVERIFY2(w->controller().lastEnd().outcome.ok(), w->controller().lastEnd().text.c_str());
        emit menu->aboutToShow();
        QVERIFY2(w->action(QStringLiteral("comPort4"))->isEnabled(), op.name);
    }
    // Idle again, the same choice goes through.
    w->selectPortDialog();
    QCOMPARE(dialogs, 1);
    QTRY_VERIFY(!w->portSetupRunning());
    QCOMPARE(w->currentPort(), 4);
    QCOMPARE(m_ports->calls, (std::vector<std::string>{"get 4", "volatile 4"}));
}

void OperationSafetyTest::closingDuringADownloadAsksAndNoLetsItFinish() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    sim::Faults slow;
    slow.replyDelay = 20ms;
    m_device->setFaults(slow);
    w->action(QStringLiteral("transferDownload"))->trigger();  // "Do you really…": Yes
    QCOMPARE(w->controller().activity(), int{session::kDownload});
    answers.answers = {session::Answer::No};
    w->close();
    QCOMPARE(answers.shown.back().text, std::string(session::kStopAndCloseQuestion));
    QCOMPARE(answers.shown.back().text,
             std::string("An operation is running. Stop it and close? The device may keep part "
                         "of the new configuration."));
    QVERIFY(answers.shown.back().buttons == session::Buttons::YesNo);
    QVERIFY(answers.shown.back().defaultNo);
    QVERIFY(w->isVisible());
    QCOMPARE(w->controller().activity(), int{session::kDownload});
    waitIdle(*w, 30000);
    QVERIFY2(w->controller().lastEnd().outcome.ok(), w->controller().lastEnd().text.c_str());

    // Yes: stopped, the worker let go, the window closes.
    w->action(QStringLiteral("transferDownload"))->trigger();
    QCOMPARE(w->controller().activity(), int{session::kDownload});
    answers.answers = {session::Answer::Yes};
    const auto asked = answers.shown.size();
    w->close();
    QCOMPARE(answers.shown.size(), asked + 1);
    QTRY_VERIFY(!w->isVisible());
    QCOMPARE(w->controller().lastEnd().outcome.kind, hart::OutcomeKind::Stopped);
    QVERIFY(!hart::ActiveWorker || !hart::ActiveWorker->InFlight());
    w.reset();
}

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
    w->action(QStringLiteral("transferDownload"))->trigger();
    QCOMPARE(w->controller().activity(), int{session::kDownload});
    const int modeBefore = w->form().mode->currentIndex();
    QTest::keyClicks(w->form().tag, QStringLiteral("ZZ"));
    QTest::keyClick(w->form().mode, Qt::Key_Down);
    QTest::mouseClick(w->form().mode, Qt::LeftButton);
    upper->setFocus();
    QTest::keyClicks(upper, QStringLiteral("999"));
    QCOMPARE(w->form().tag->text(), tagBefore);
    QCOMPARE(w->form().mode->currentIndex(), modeBefore);
    QCOMPARE(upper->text(), upperBefore);
    waitIdle(*w, 30000);
    QVERIFY2(w->controller().lastEnd().outcome.ok(), w->controller().lastEnd().text.c_str());
    QCOMPARE(m_device->transmitter().state().upperRangeValue, upper->number().value());
    // Idle: the same keys edit again.
    w->form().tag->setFocus();
    w->form().tag->selectAll();
    QTest::keyClicks(w->form().tag, QStringLiteral("ZZ"));
    QCOMPARE(w->form().tag->text(), QStringLiteral("ZZ"));
    typeAndLeave(*w, QStringLiteral("upperRangeValue"), QStringLiteral("1500"));
    QCOMPARE(upper->text(), QStringLiteral("1500"));
}

void OperationSafetyTest::aGermanDesktopsCommaIsADecimalComma() {
    ScriptedAnswers answers;
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto w = makeWindow();
    w->form().pages->setCurrentIndex(1);  // Range
    typeAndLeave(*w, QStringLiteral("lowerRangeValue"), QStringLiteral("2,500"));
    typeAndLeave(*w, QStringLiteral("upperRangeValue"), QStringLiteral("1500,25"));
    QVERIFY2(answers.shown.empty(), answers.shown.empty() ? "" : answers.shown[0].text.c_str());
    w->action(QStringLiteral("transferDownload"))->trigger();
    waitIdle(*w, 30000);
    QVERIFY2(w->controller().lastEnd().outcome.ok(), w->controller().lastEnd().text.c_str());
    QCOMPARE(m_device->transmitter().state().lowerRangeValue, 2.5f);
    QCOMPARE(m_device->transmitter().state().upperRangeValue, 1500.25f);
    w->action(QStringLiteral("transferUpload"))->trigger();
    waitIdle(*w);
    QCOMPARE(w->findChild<ui::NumberEdit*>(QStringLiteral("lowerRangeValue"))->text(),
             QStringLiteral("2,5"));
    QCOMPARE(w->findChild<ui::NumberEdit*>(QStringLiteral("upperRangeValue"))->text(),
             QStringLiteral("1500,25"));
    // Two readings of one text: refused, nothing sent.
    answers.shown.clear();
    typeAndLeave(*w, QStringLiteral("upperRangeValue"), QStringLiteral("2.500"));
    QCOMPARE(answers.texts(), (std::vector<std::string>{"Please enter a number."}));
    QLocale::setDefault(before);
}
