/*
 * Edits the output settings held in the controller's pages, with a scroll bar beside each number.
 * Leaving a field reads all three numbers, runs a session rule and writes the result to fields and
 * bars; moving a bar runs a scroll rule on the page data instead. The radio buttons store their
 * choice directly in that data, so readInto does not collect them. The state of the radio buttons,
 * the fail hint and the visibility of the failure choices are brought up to date in activated, not
 * in writeFrom.
 */
#include "ui/pages/output_page.h"
#include "ui/views/transfer_preview_view.h"

#include "ui/platform/widget_helpers.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace tsl::ui {

namespace {

QScrollBar* bar(const QString& name, int maximum) {
    auto* scroll = new QScrollBar(Qt::Horizontal);
    scroll->setObjectName(name);
    scroll->setAccessibleName(name);
    scroll->setRange(0, maximum);
    scroll->setSingleStep(1);
    // A page step is no larger than a single step here, but it reaches the rules as a different
    // action; see scrolled.
    scroll->setPageStep(1);
    return scroll;
}

}  // namespace

OutputPage::OutputPage(PageHost& host, QWidget* parent) : QWidget(parent), m_host(host) {
    setObjectName(QStringLiteral("outputPage"));
    m_damping = new NumberEdit(QStringLiteral("pvDamping"));
    m_lower = new NumberEdit(QStringLiteral("lowerRangeOutputCurrent"));
    m_upper = new NumberEdit(QStringLiteral("upperRangeOutputCurrent"));
    m_lowerBar = bar(QStringLiteral("lowerCurrentBar"), 178);
    m_upperBar = bar(QStringLiteral("upperCurrentBar"), 178);
    m_dampingBar = bar(QStringLiteral("dampingBar"), 30);
    m_failLow = new QRadioButton(tr("Fail &Low (3.6mA)"));
    m_failLow->setObjectName(QStringLiteral("failLow"));
    m_failHigh = new QRadioButton(tr("Fail H&igh (23.6mA)"));
    m_failHigh->setObjectName(QStringLiteral("failHigh"));
    // The order of these texts and of the names below is the meaning of displayMode: the index
    // becomes the button id, and the id is stored. 0 is the primary variable, 1 the current, 2 the
    // toggle and 3 the percentage.
    const QString displayTexts[4] = {tr("P&rimary variable"), tr("Curre&nt"),
                                     tr("Di&splay Toggle (PV / Current)"), tr("P&ercentage")};
    const QString displayNames[4] = {
        QStringLiteral("displayPrimaryVariable"), QStringLiteral("displayCurrent"),
        QStringLiteral("displayToggle"), QStringLiteral("displayPercentage")};
    auto* displayGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        m_display[i] = new QRadioButton(displayTexts[i]);
        m_display[i]->setObjectName(displayNames[i]);
        displayGroup->addButton(m_display[i], i);
    }
    m_hint = new QLabel(tr("Hint: No fail conditions are active so this setting has no effect."));
    m_hint->setObjectName(QStringLiteral("failHint"));
    m_hint->setWordWrap(true);
    SetReadableTextColour(m_hint, 34, 150, 34);

    auto* output = new QGroupBox(tr("Output"));
    auto* grid = new QGridLayout(output);
    grid->addWidget(BuddyLabel(tr("PV &Damping (0-30 secs)"), m_damping), 0, 0);
    grid->addWidget(m_damping, 0, 1);
    grid->addWidget(m_dampingBar, 0, 2);
    grid->addWidget(BuddyLabel(tr("L&ower Range Output Current (mA)"), m_lower), 1, 0);
    grid->addWidget(m_lower, 1, 1);
    grid->addWidget(m_lowerBar, 1, 2);
    grid->addWidget(BuddyLabel(tr("&Upper Range Output Current (mA)"), m_upper), 2, 0);
    grid->addWidget(m_upper, 2, 1);
    grid->addWidget(m_upperBar, 2, 2);
    grid->setColumnStretch(2, 1);

    auto* fail = new QGroupBox(tr("Failure Mode"));
    auto* failLayout = new QVBoxLayout(fail);
    failLayout->addWidget(m_failLow);
    failLayout->addWidget(m_failHigh);
    failLayout->addWidget(m_hint);
    auto* failGroup = new QButtonGroup(this);
    failGroup->addButton(m_failLow, 0);
    failGroup->addButton(m_failHigh, 1);

    auto* display = new QGroupBox(tr("Display Mode"));
    auto* displayLayout = new QVBoxLayout(display);
    for (auto* button : m_display) {
        displayLayout->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(output);
    layout->addWidget(fail);
    layout->addWidget(display);
    // Created without a parent; adding it to the page's layout hands it to the page, which then
    // deletes it.
    m_preview = new TransferPreviewView;
    layout->addWidget(m_preview);
    layout->addStretch();

    connect(m_lower, &NumberEdit::left, this, [this] { check(session::CheckLowerCurrent); });
    connect(m_upper, &NumberEdit::left, this, [this] { check(session::CheckUpperCurrent); });
    connect(m_damping, &NumberEdit::left, this, [this] { check(session::CheckDamping); });
    // Only user clicks get here, as setChecked does not emit clicked. Activating the page
    // therefore does not write the flag back.
    connect(m_failLow, &QRadioButton::clicked, this, [this] { data().failHigh = false; });
    connect(m_failHigh, &QRadioButton::clicked, this, [this] { data().failHigh = true; });
    connect(displayGroup, &QButtonGroup::idClicked, this,
            [this](int id) { data().displayMode = id; });
    // actionTriggered reports user actions on the bar and is not emitted by setValue, so setBars
    // can move the thumbs without starting the rule again.
    connect(m_lowerBar, &QScrollBar::actionTriggered, this,
            [this](int action) { scrolled(m_lowerBar, action, session::ScrollLowerCurrent); });
    connect(m_upperBar, &QScrollBar::actionTriggered, this,
            [this](int action) { scrolled(m_upperBar, action, session::ScrollUpperCurrent); });
    connect(m_dampingBar, &QScrollBar::actionTriggered, this,
            [this](int action) { scrolled(m_dampingBar, action, session::ScrollDamping); });
}

session::OutputPageData& OutputPage::data() {
    return m_host.controller().pages().output;
}

bool OutputPage::readInto(session::Pages& pages) {
    // Nothing is stored unless all three fields give a number. The indexes below follow this list:
    // damping, lower, upper.
    const auto values = ReadNumbers(m_host, {m_damping, m_lower, m_upper});
    if (!values) {
        return false;
    }
    auto& p = pages.output;
    p.damping = (*values)[0];
    p.lowerMa = (*values)[1];
    p.upperMa = (*values)[2];
    return true;
}

// Covers the three number fields only; callers that also need the bars moved follow up with
// setBars.
void OutputPage::writeFrom(const session::Pages& pages) {
    const auto& p = pages.output;
    m_damping->setNumber(p.damping);
    m_lower->setNumber(p.lowerMa);
    m_upper->setNumber(p.upperMa);
}

bool OutputPage::read() {
    return readInto(m_host.controller().pages());
}

void OutputPage::write() {
    writeFrom(m_host.controller().pages());
}

// The rules turn the current page data into bar positions, so the data must be settled before this
// is called.
void OutputPage::setBars() {
    const auto& p = m_host.controller().pages().output;
    m_lowerBar->setValue(session::LowerCurrentPosition(p));
    m_upperBar->setValue(session::UpperCurrentPosition(p));
    m_dampingBar->setValue(session::DampingPosition(p));
}

void OutputPage::showTransfer(const session::TransferPreview& preview) {
    m_preview->show(preview);
}

void OutputPage::activated() {
    const auto& pages = m_host.controller().pages();
    write();
    setBars();
    // The pair is set both ways because Qt ignores unchecking the checked button of an exclusive
    // group; checking the other one is what moves the mark.
    m_failLow->setChecked(!pages.output.failHigh);
    m_failHigh->setChecked(pages.output.failHigh);
    // The stored mode is used as an array index, so it is tested first. A value such as 4 or -1
    // leaves the buttons as they are.
    if (pages.output.displayMode >= 0 && pages.output.displayMode < 4) {
        m_display[pages.output.displayMode]->setChecked(true);
    }
    // The hint depends on settings of the input and range pages as well, so it is worked out again
    // on each activation.
    m_hint->setVisible(session::FailHintShown(
        pages.input.failOnTimeout, pages.range.overRangeEnabled, pages.range.underRangeEnabled));
    m_failLow->setVisible(pages.output.failModeVisible);
    m_failHigh->setVisible(pages.output.failModeVisible);
}

// Runs when a number field is left. Fields and bars both show the rule's outcome before the
// notices appear, and the focus is moved last.
void OutputPage::check(session::CheckResult (*rule)(session::OutputPageData&)) {
    if (!read()) {
        return;
    }
    const auto result = rule(data());
    write();
    setBars();
    m_host.showNotices(result.notices);
    // Any field other than damping and lower current sends the focus to the upper current.
    if (result.focus) {
        (*result.focus == session::PageField::Damping        ? m_damping
         : *result.focus == session::PageField::LowerCurrent ? m_lower
                                                             : m_upper)
            ->setFocus();
    }
}

void OutputPage::scrolled(QScrollBar* scroll, int action,
                          void (*rule)(session::OutputPageData&, session::ScrollAction, int)) {
    // Page steps and jumps to either end match no case below and reach the rule as Other.
    session::ScrollAction step = session::ScrollAction::Other;
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            step = session::ScrollAction::LineLeft;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            step = session::ScrollAction::LineRight;
            break;
        case QAbstractSlider::SliderMove:
            step = session::ScrollAction::Thumb;
            break;
        default:
            break;
    }
    // Qt emits actionTriggered after it has moved sliderPosition but before value follows. A bar
    // at 10 whose right arrow is clicked passes LineRight and 11 while value() still says 10.
    rule(data(), step, scroll->sliderPosition());
    // The fields can be written now, but the bars have to wait: once this slot returns, the bar
    // takes its own slider position as its value and would overrule setBars. The queued call runs
    // after that and puts the thumbs where the page data says.
    write();
    // The rule decides where the thumb stands, not the bar's own step.
    QMetaObject::invokeMethod(
        this, [this] { setBars(); }, Qt::QueuedConnection);
    scroll->setFocus();
}

}  // namespace tsl::ui
