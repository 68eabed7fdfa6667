/*
 * Shows and edits the trimming part of the controller's pages: sensor trim mode and points, output
 * current trim and loop test. readInto checks the fields and stores them; writeFrom refills the
 * widgets and ends by enabling them to suit the stored trim state. Handlers that change the mode
 * or points set trimState first, then call updateEnabling, then start the controller's work. The
 * set values also remember what they held on entry, so that the check on leaving has a previous
 * value to work with.
 */
#include <QGridLayout>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include "session/pages/mnemonics.h"

#include "session/pages/curve_and_trim_rules.h"
#include "ui/pages/curve_and_trim_pages.h"
#include "ui/platform/widget_helpers.h"

namespace tsl::ui {

namespace {

// The page fills these fields from writeFrom alone, and readInto does not read them back.
QLineEdit* readOnly(const QString& name, const QString& spoken) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    e->setAccessibleName(spoken);
    e->setReadOnly(true);
    return e;
}

}  // namespace

TrimmingPage::TrimmingPage(PageHost& host, QWidget* parent) : QWidget(parent), m_host(host) {
    setObjectName(QStringLiteral("trimmingPage"));
    m_factory = new QRadioButton(tr("Fact&ory"));
    m_factory->setObjectName(QStringLiteral("trimFactory"));
    m_user = new QRadioButton(tr("Us&er"));
    m_user->setObjectName(QStringLiteral("trimUser"));
    m_onePoint = new QRadioButton(tr("&1"));
    m_onePoint->setObjectName(QStringLiteral("onePoint"));
    m_onePoint->setAccessibleName(tr("One trim point"));
    m_twoPoints = new QRadioButton(tr("&2"));
    m_twoPoints->setObjectName(QStringLiteral("twoPoints"));
    m_twoPoints->setAccessibleName(tr("Two trim points"));
    m_set1 = new NumberEdit(QStringLiteral("point1SetValue"));
    m_set1->setAccessibleName(tr("Point 1 set value"));
    m_set2 = new NumberEdit(QStringLiteral("point2SetValue"));
    m_set2->setAccessibleName(tr("Point 2 set value"));
    m_trim1 = readOnly(QStringLiteral("point1Trim"), tr("Point 1 trim"));
    m_trim2 = readOnly(QStringLiteral("point2Trim"), tr("Point 2 trim"));
    // Only the first Set button has a mnemonic; the same letter on both would make Alt+S
    // ambiguous.
    m_setButton1 = PushButton(tr("&Set"), QStringLiteral("setPoint1"));
    m_setButton2 = PushButton(tr("Set"), QStringLiteral("setPoint2"));
    m_trimButton1 = PushButton(tr("Trim Pt 1 "), QStringLiteral("trimPoint1"));
    m_trimButton2 = PushButton(tr("Trim Pt 2"), QStringLiteral("trimPoint2"));
    m_fixLow = PushButton(tr("Fix Current &Low"), QStringLiteral("fixCurrentLow"));
    m_fixHigh = PushButton(tr("Fix Current H&igh"), QStringLiteral("fixCurrentHigh"));
    m_unfix = PushButton(tr("Un-Fix C&urrent"), QStringLiteral("unfixCurrent"));
    // Stays off until writeFrom applies the stored unfixEnabled flag.
    m_unfix->setEnabled(false);
    auto* reset = PushButton(tr("&Reset"), QStringLiteral("resetOutputTrim"));
    m_readCurrent = new QLineEdit;
    m_readCurrent->setObjectName(QStringLiteral("outputCurrent"));
    m_readCurrent->setAccessibleName(tr("Output Current"));
    m_readCurrent->setMaxLength(20);
    m_instruction = new QLabel;
    m_instruction->setObjectName(QStringLiteral("trimInstruction"));
    m_instruction->setTextFormat(Qt::PlainText);
    m_loopValue = new NumberEdit(QStringLiteral("loopTestValue"));
    m_loopValue->setAccessibleName(tr("Loop test current (mA)"));
    auto* fix = PushButton(tr("Fi&x"), QStringLiteral("loopFix"));
    auto* unfixLoop = PushButton(tr("U&nfix"), QStringLiteral("loopUnfix"));

    auto* mode = new QGroupBox(tr("Sensor Trim"));
    auto* modeLayout = new QHBoxLayout(mode);
    modeLayout->addWidget(m_factory);
    modeLayout->addWidget(m_user);
    auto* points = new QGroupBox(tr("Trimming Points"));
    m_pointsGroup = points;
    auto* grid = new QGridLayout(points);
    // The one and two point buttons get a parent widget of their own. Radio buttons exclude each
    // other among siblings, so this pair and the Factory/User pair in the other box work
    // independently.
    auto* count = new QWidget;
    auto* countLayout = new QHBoxLayout(count);
    countLayout->setContentsMargins(0, 0, 0, 0);
    countLayout->addWidget(new QLabel(tr("Trim Points")));
    countLayout->addWidget(m_onePoint);
    countLayout->addWidget(m_twoPoints);
    countLayout->addStretch();
    grid->addWidget(count, 0, 0, 1, 5);
    grid->addWidget(new QLabel(tr("Set Value")), 1, 1);
    grid->addWidget(new QLabel(tr("Trim")), 1, 3);
    grid->addWidget(new QLabel(tr("Point 1")), 2, 0);
    grid->addWidget(m_set1, 2, 1);
    grid->addWidget(m_setButton1, 2, 2);
    grid->addWidget(m_trim1, 2, 3);
    grid->addWidget(m_trimButton1, 2, 4);
    grid->addWidget(new QLabel(tr("Point 2")), 3, 0);
    grid->addWidget(m_set2, 3, 1);
    grid->addWidget(m_setButton2, 3, 2);
    grid->addWidget(m_trim2, 3, 3);
    grid->addWidget(m_trimButton2, 3, 4);
    auto* output = new QGroupBox(tr("Output Trimming"));
    auto* outputGrid = new QGridLayout(output);
    outputGrid->addWidget(m_fixLow, 0, 0);
    outputGrid->addWidget(m_unfix, 0, 1);
    outputGrid->addWidget(m_fixHigh, 0, 2);
    outputGrid->addWidget(new QLabel(tr("Output Current")), 1, 0);
    outputGrid->addWidget(m_readCurrent, 1, 1);
    outputGrid->addWidget(reset, 1, 2);
    outputGrid->addWidget(m_instruction, 2, 0, 1, 3);
    auto* loop = new QGroupBox(tr("Loop Test (mA)"));
    auto* loopLayout = new QHBoxLayout(loop);
    loopLayout->addWidget(m_loopValue);
    loopLayout->addWidget(fix);
    loopLayout->addWidget(unfixLoop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mode);
    layout->addWidget(points);
    layout->addWidget(output);
    layout->addWidget(loop);
    layout->addStretch();

    // The lambdas below keep a reference to the controller itself, so it must outlive this page's
    // connections.
    auto& c = m_host.controller();
    // The radio handlers listen to clicked, which setChecked does not emit. writeFrom can
    // therefore set the buttons without raising the confirmation question.
    connect(m_factory, &QRadioButton::clicked, this, [this] { modeClicked(false); });
    connect(m_user, &QRadioButton::clicked, this, [this] { modeClicked(true); });
    connect(m_onePoint, &QRadioButton::clicked, this, [this] { pointsClicked(false); });
    connect(m_twoPoints, &QRadioButton::clicked, this, [this] { pointsClicked(true); });
    // Takes the stored value on entry, before any editing, for setValueLeft to hand to the check.
    // If the read fails, the earlier remembered value stays.
    connect(m_set1, &NumberEdit::entered, this, [this] {
        if (read()) {
            m_previous1 = data().point1;
        }
    });
    connect(m_set2, &NumberEdit::entered, this, [this] {
        if (read()) {
            m_previous2 = data().point2;
        }
    });
    connect(m_set1, &NumberEdit::left, this, [this] { setValueLeft(1); });
    connect(m_set2, &NumberEdit::left, this, [this] { setValueLeft(2); });
    connect(m_setButton1, &QPushButton::clicked, this, [this] { setPoint(1); });
    connect(m_setButton2, &QPushButton::clicked, this, [this] { setPoint(2); });
    connect(m_trimButton1, &QPushButton::clicked, this, [&c] { c.TrimPoint1(); });
    connect(m_trimButton2, &QPushButton::clicked, this, [&c] { c.TrimPoint2(); });
    connect(m_fixLow, &QPushButton::clicked, this, [&c] { c.UserTrimLow(); });
    connect(m_fixHigh, &QPushButton::clicked, this, [&c] { c.UserTrimHigh(); });
    connect(m_unfix, &QPushButton::clicked, this, [&c] { c.UnfixCurrent(); });
    // Only an explicit Yes resets the trimming; any other answer leaves everything as it is.
    connect(reset, &QPushButton::clicked, this, [this, &c] {
        m_host.playWarning();
        if (m_host.ask(
                {"Confirm", "Please confirm\r\r\nYou wish to reset the output trimming values.",
                 session::Icon::Exclamation, session::Buttons::YesNo}) == session::Answer::Yes) {
            c.ResetTrimming();
        }
    });
    // The page is read first so that the refusal check and the controller both work on the number
    // now in the field.
    connect(fix, &QPushButton::clicked, this, [this, &c] {
        if (!read()) {
            return;
        }
        if (auto refusal = session::LoopTestRefusal(data().loopTestValue)) {
            m_host.tellUser(*refusal);
            return;
        }
        c.LoopTestFix();
    });
    connect(unfixLoop, &QPushButton::clicked, this, [this, &c] {
        // Puts the stored values back on screen before the release, replacing any text not yet
        // read.
        write();
        c.LoopTestUnfix();
    });
    data().prompt = session::kTrimInstruction;
}

session::TrimmingPageData& TrimmingPage::data() {
    return m_host.controller().pages().trimming;
}

// Stores the fields only after every check has passed, so a false return leaves pages untouched.
// The loop value is checked first: 4 and 21 are both accepted, 3.5 brings the message, moves focus
// to the field and returns false, and 0 brings the message but carries on.
bool TrimmingPage::readInto(session::Pages& pages) {
    const auto loop = m_loopValue->number();
    if (!loop || *loop < 4.0f || *loop > 21.0f) {
        m_host.tellUser({"QTX Configuration", "Please enter a number between 4 and 21.",
                         session::Icon::Exclamation, session::Buttons::Ok});
        // 0 still reaches the controller, which takes it as a release.
        if (!loop || *loop != 0.0f) {
            m_loopValue->setFocus();
            return false;
        }
    }
    // Point 2 comes first in this list, so index 0 below is point 2 and index 1 is point 1.
    const auto setValues = ReadNumbers(m_host, {m_set2, m_set1});
    if (!setValues) {
        return false;
    }
    auto& t = pages.trimming;
    t.loopTestValue = *loop;
    t.point2 = (*setValues)[0];
    t.point1 = (*setValues)[1];
    // The measured current is kept as text, not as a number, and has no range check here.
    // writeFrom uses ShownNumberText for the way back.
    t.readCurrent = StoredNumberText(m_readCurrent->text());
    t.userTrim = m_user->isChecked();
    t.twoPoints = m_twoPoints->isChecked();
    return true;
}

void TrimmingPage::writeFrom(const session::Pages& pages) {
    const auto& t = pages.trimming;
    m_loopValue->setNumber(t.loopTestValue);
    m_set2->setNumber(t.point2);
    m_set1->setNumber(t.point1);
    m_trim2->setText(QString::fromStdString(t.trimmedPoint2));
    m_trim1->setText(QString::fromStdString(t.trimmedPoint1));
    m_instruction->setText(PlainLines(session::Tr("Session", t.prompt.c_str())));
    m_readCurrent->setText(ShownNumberText(t.readCurrent));
    m_fixLow->setText(QString::fromStdString(session::TrimButtonCaption(t.lowCaption)));
    m_fixHigh->setText(QString::fromStdString(session::TrimButtonCaption(t.highCaption)));
    m_fixLow->setEnabled(t.lowEnabled);
    m_fixHigh->setEnabled(t.highEnabled);
    m_unfix->setEnabled(t.unfixEnabled);
    // In each pair one call passes true, and checking that button unchecks its sibling, so the
    // order of the calls does not matter.
    m_factory->setChecked(!t.userTrim);
    m_user->setChecked(t.userTrim);
    m_onePoint->setChecked(!t.twoPoints);
    m_twoPoints->setChecked(t.twoPoints);
    // Reads trimState from the controller's pages, so that state must be up to date before the
    // page is refilled.
    updateEnabling();
}

bool TrimmingPage::read() {
    return readInto(m_host.controller().pages());
}

void TrimmingPage::write() {
    writeFrom(m_host.controller().pages());
}

// Changes the stored data first and calls write() last, because only write() brings the new state,
// flags and prompt to the screen.
void TrimmingPage::activated() {
    auto& t = data();
    t.trimState = session::DerivedTrimState(t.userTrim, t.twoPoints);
    // Every activation starts the output trim afresh.
    t.lowEnabled = t.highEnabled = true;
    t.prompt = session::kTrimInstruction;
    write();
}

// Takes the flags from the stored trimState and not from the radio buttons, so handlers must set
// trimState before calling this.
void TrimmingPage::updateEnabling() {
    const auto e = session::TrimmingEnabling(data().trimState);
    // Disabling the group box disables everything inside it. The flags set below take visible
    // effect only while the box is enabled.
    m_pointsGroup->setEnabled(e.trimPoints);
    m_onePoint->setEnabled(e.trimPoints);
    m_twoPoints->setEnabled(e.trimPoints);
    // The casts give the list one common pointer type, as the three widgets are of different
    // classes.
    for (QWidget* w : {static_cast<QWidget*>(m_set1), static_cast<QWidget*>(m_setButton1),
                       static_cast<QWidget*>(m_trim1)}) {
        w->setEnabled(e.point1);
    }
    m_trimButton1->setEnabled(e.point1Trim);
    for (QWidget* w : {static_cast<QWidget*>(m_set2), static_cast<QWidget*>(m_setButton2),
                       static_cast<QWidget*>(m_trim2)}) {
        w->setEnabled(e.point2);
    }
    m_trimButton2->setEnabled(e.point2Trim);
}

// The radio button has already switched when this runs, while t.userTrim still holds the mode
// before the click.
void TrimmingPage::modeClicked(bool user) {
    auto& t = data();
    if (m_host.ask({"Quick set sensor trimming.", "Please confirm you want to do this ?",
                    session::Icon::Exclamation, session::Buttons::YesNo}) != session::Answer::Yes) {
        // Not confirmed, so both buttons go back to the stored mode and nothing reaches the
        // controller.
        m_factory->setChecked(!t.userTrim);
        m_user->setChecked(t.userTrim);
        return;
    }
    t.userTrim = user;
    t.trimState = session::DerivedTrimState(user, t.twoPoints);
    updateEnabling();
    m_host.controller().QuickSetTrimming();
}

void TrimmingPage::pointsClicked(bool two) {
    auto& t = data();
    t.twoPoints = two;
    if (!read()) {
        return;
    }
    // The state follows directly from the button, 2 for two points and 1 for one, where
    // modeClicked derives it from the mode as well.
    t.trimState = two ? 2 : 1;
    updateEnabling();
    m_host.controller().QuickSetTrimming();
}

// Stores the page, checks the points, updates the state and then starts the controller's work. A
// failed read or a refusal stops it before trimState changes.
void TrimmingPage::setPoint(int point) {
    auto& t = data();
    // Setting point 2 implies two points. The button must be checked as well as the flag, because
    // read() copies twoPoints from the button and would otherwise put the old choice back.
    if (point == 2) {
        t.twoPoints = true;
        m_twoPoints->setChecked(true);
    }
    if (!read()) {
        return;
    }
    // t refers to the same data that read() has just filled, so this checks the values now on
    // screen.
    if (auto refusal = session::TrimPointsRefusal(t)) {
        m_host.tellUser(*refusal);
        return;
    }
    // Point 2 goes straight to state 2; for point 1 the state is derived as user trim with the
    // current number of points.
    t.trimState = point == 2 ? 2 : session::DerivedTrimState(true, t.twoPoints);
    updateEnabling();
    if (point == 1) {
        m_host.controller().DownloadTrimPoints();
    } else {
        m_host.controller().QuickSetTrimming();
    }
}

// Checks the set value just left against the sensor limits on the range page, using the value
// remembered on entry. A failed read ends it before the check.
void TrimmingPage::setValueLeft(int point) {
    if (!read()) {
        return;
    }
    const auto& range = m_host.controller().pages().range;
    const auto result =
        session::CheckTrimSetValue(data(), point, point == 1 ? m_previous1 : m_previous2,
                                   range.lowerSensorLimit, range.upperSensorLimit);
    if (result.corrected()) {
        // Shows the stored values before the notices, then returns focus to the field that was
        // corrected. write() ends in updateEnabling, so this branch can return without calling it.
        write();
        m_host.showNotices(result.notices);
        (point == 1 ? m_set1 : m_set2)->setFocus();
        return;
    }
    updateEnabling();
}

}  // namespace tsl::ui
