/*
 * Shows and edits the range part of the session pages that the host's controller holds. Values
 * travel from the widgets to the pages through readInto and back through writeFrom. When a number
 * field is left, the whole page is read, a session rule checks the stored data, and apply shows
 * the outcome. The capture and quick set buttons go straight to the controller, while the scaling
 * box has its own handler because a change there may be refused. The page keeps no copy of the
 * values outside its widgets.
 */
#include "ui/pages/range_page.h"

#include "ui/platform/widget_helpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tsl::ui {

namespace {

// The mark starts hidden, and after that updateMarks decides when it shows. It has no parent here;
// it gets one when its grid takes it.
QLabel* conformanceMark(const QString& name) {
    auto* mark = new QLabel(QObject::tr("Out of conformance range"));
    mark->setObjectName(name);
    // Yellow, shaded until it can be read on the page's background.
    SetReadableTextColour(mark, 255, 255, 0);
    mark->setVisible(false);
    return mark;
}

}  // namespace

RangePage::RangePage(PageHost& host, QWidget* parent) : QWidget(parent), m_host(host) {
    setObjectName(QStringLiteral("rangePage"));
    m_sensorLimits = new QLabel;
    m_sensorLimits->setObjectName(QStringLiteral("sensorLimits"));
    // Plain text stops a character such as < in the stored label from being taken as rich text,
    // which QLabel would otherwise try to detect.
    m_sensorLimits->setTextFormat(Qt::PlainText);
    m_lower = new NumberEdit(QStringLiteral("lowerRangeValue"));
    m_upper = new NumberEdit(QStringLiteral("upperRangeValue"));
    m_lowerMark = conformanceMark(QStringLiteral("lowerOutOfConformance"));
    m_upperMark = conformanceMark(QStringLiteral("upperOutOfConformance"));
    m_under = new NumberEdit(QStringLiteral("underRange"));
    m_over = new NumberEdit(QStringLiteral("overRange"));
    // Both alarm boxes read "Enable" on screen, so the accessible names tell them apart. Each
    // mnemonic letter on this page is used once (n here, b below), because a repeated one would
    // make its Alt key ambiguous.
    m_underEnabled = new QCheckBox(tr("E&nable"));
    m_underEnabled->setObjectName(QStringLiteral("underRangeEnabled"));
    m_underEnabled->setAccessibleName(tr("Enable under range alarm"));
    m_overEnabled = new QCheckBox(tr("Ena&ble"));
    m_overEnabled->setObjectName(QStringLiteral("overRangeEnabled"));
    m_overEnabled->setAccessibleName(tr("Enable over range alarm"));
    m_scaling = new QCheckBox(tr("Enab&led"));
    m_scaling->setObjectName(QStringLiteral("scalingEnabled"));
    m_scaling->setAccessibleName(tr("Scaling enabled"));
    m_scalingLower = new NumberEdit(QStringLiteral("lowerScalingValue"));
    m_scalingUpper = new NumberEdit(QStringLiteral("upperScalingValue"));
    m_label = new QLineEdit;
    m_label->setObjectName(QStringLiteral("scaledModeDisplayLabel"));
    // The line edit enforces the limit on typed text and on setText alike.
    m_label->setMaxLength(5);

    auto* captureLower = new QPushButton(tr("Capture Lo&wer Range"));
    captureLower->setObjectName(QStringLiteral("captureLowerRange"));
    auto* captureUpper = new QPushButton(tr("Captu&re Upper Range"));
    captureUpper->setObjectName(QStringLiteral("captureUpperRange"));
    auto* quickSet = new QPushButton(tr("&Quick Set"));
    quickSet->setObjectName(QStringLiteral("quickSetScaling"));

    // The widgets above were created without a parent. Adding them to a grid makes them children
    // of its group box, and the outer layout makes the boxes children of the page, so Qt deletes
    // them all with it.
    auto* range = new QGroupBox(tr("Input Range"));
    auto* rangeGrid = new QGridLayout(range);
    rangeGrid->addWidget(m_sensorLimits, 0, 0, 1, 3);
    rangeGrid->addWidget(BuddyLabel(tr("L&ower Range Value"), m_lower), 1, 0);
    rangeGrid->addWidget(m_lower, 1, 1);
    rangeGrid->addWidget(captureLower, 1, 2);
    rangeGrid->addWidget(m_lowerMark, 2, 1);
    rangeGrid->addWidget(BuddyLabel(tr("&Upper Range Value"), m_upper), 3, 0);
    rangeGrid->addWidget(m_upper, 3, 1);
    rangeGrid->addWidget(captureUpper, 3, 2);
    rangeGrid->addWidget(m_upperMark, 4, 1);

    auto* alarms = new QGroupBox(tr("Alarms"));
    auto* alarmGrid = new QGridLayout(alarms);
    alarmGrid->addWidget(BuddyLabel(tr("Un&der Range"), m_under), 0, 0);
    alarmGrid->addWidget(m_under, 0, 1);
    alarmGrid->addWidget(m_underEnabled, 0, 2);
    alarmGrid->addWidget(BuddyLabel(tr("Ov&er Range"), m_over), 1, 0);
    alarmGrid->addWidget(m_over, 1, 1);
    alarmGrid->addWidget(m_overEnabled, 1, 2);

    auto* scaling = new QGroupBox(tr("Scaling"));
    auto* scalingGrid = new QGridLayout(scaling);
    scalingGrid->addWidget(m_scaling, 0, 0);
    scalingGrid->addWidget(quickSet, 0, 2);
    scalingGrid->addWidget(BuddyLabel(tr("Lower &Scaling Value"), m_scalingLower), 1, 0);
    scalingGrid->addWidget(m_scalingLower, 1, 1);
    scalingGrid->addWidget(BuddyLabel(tr("Upper Scal&ing Value"), m_scalingUpper), 2, 0);
    scalingGrid->addWidget(m_scalingUpper, 2, 1);
    scalingGrid->addWidget(BuddyLabel(tr("Scaled Mode Displa&y Label"), m_label), 3, 0);
    scalingGrid->addWidget(m_label, 3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(range);
    layout->addWidget(alarms);
    layout->addWidget(scaling);
    layout->addStretch();

    // The number handlers share one pattern: read() stores the whole page, then the rule for the
    // field just left runs on that data. If read() fails the rule is skipped, because the stored
    // values would not match the screen.
    connect(m_lower, &NumberEdit::left, this, [this] {
        if (read()) {
            apply(session::CheckRangeValue(data(), session::Side::Lower));
        }
    });
    connect(m_upper, &NumberEdit::left, this, [this] {
        if (read()) {
            apply(session::CheckRangeValue(data(), session::Side::Upper));
        }
    });
    connect(m_over, &NumberEdit::left, this, [this] {
        if (read()) {
            apply(session::CheckOverRange(data()));
        }
    });
    connect(m_under, &NumberEdit::left, this, [this] {
        if (read()) {
            apply(session::CheckUnderRange(data()));
        }
    });
    connect(m_scalingLower, &NumberEdit::left, this, [this] {
        if (read()) {
            apply(session::CheckScalingPair(data(), session::Side::Lower));
        }
    });
    connect(m_scalingUpper, &NumberEdit::left, this, [this] {
        if (read()) {
            apply(session::CheckScalingPair(data(), session::Side::Upper));
        }
    });
    // clicked fires for the user's clicks but not for setChecked, so writeFrom can set the box
    // without starting this handler.
    connect(m_scaling, &QCheckBox::clicked, this, [this] { scalingClicked(); });
    connect(captureLower, &QPushButton::clicked, this,
            [this] { m_host.controller().CaptureLowerRange(); });
    connect(captureUpper, &QPushButton::clicked, this,
            [this] { m_host.controller().CaptureUpperRange(); });
    connect(quickSet, &QPushButton::clicked, this,
            [this] { m_host.controller().QuickSetScaling(); });
}

session::RangePageData& RangePage::data() {
    return m_host.controller().pages().range;
}

NumberEdit* RangePage::fieldFor(session::PageField field) {
    switch (field) {
        case session::PageField::LowerRange:
            return m_lower;
        case session::PageField::UpperRange:
            return m_upper;
        case session::PageField::OverRange:
            return m_over;
        case session::PageField::UnderRange:
            return m_under;
        case session::PageField::LowerScaling:
            return m_scalingLower;
        // Any field without a case of its own lands on the upper scaling value, so a new PageField
        // needs its own case above.
        default:
            return m_scalingUpper;
    }
}

bool RangePage::readInto(session::Pages& pages) {
    // The order of this list fixes the indexes used below: m_under is third, so it comes back as
    // (*values)[2]. Change both together.
    const auto values =
        ReadNumbers(m_host, {m_lower, m_upper, m_under, m_over, m_scalingLower, m_scalingUpper});
    // Nothing has been stored yet, so a failed read leaves the pages as they were.
    if (!values) {
        return false;
    }
    auto& p = pages.range;
    p.lowerRangeValue = (*values)[0];
    p.upperRangeValue = (*values)[1];
    p.underRangeLimit = (*values)[2];
    p.overRangeLimit = (*values)[3];
    p.scalingLower = (*values)[4];
    p.scalingUpper = (*values)[5];
    p.underRangeEnabled = m_underEnabled->isChecked();
    p.overRangeEnabled = m_overEnabled->isChecked();
    p.scalingEnabled = m_scaling->isChecked();
    p.scalingUnits = m_label->text().toStdString();
    return true;
}

void RangePage::writeFrom(const session::Pages& pages) {
    const auto& p = pages.range;
    m_sensorLimits->setText(QString::fromStdString(p.sensorLimitsLabel));
    m_lower->setNumber(p.lowerRangeValue);
    m_upper->setNumber(p.upperRangeValue);
    m_under->setNumber(p.underRangeLimit);
    m_over->setNumber(p.overRangeLimit);
    m_underEnabled->setChecked(p.underRangeEnabled);
    m_overEnabled->setChecked(p.overRangeEnabled);
    m_scaling->setChecked(p.scalingEnabled);
    m_scalingLower->setNumber(p.scalingLower);
    m_scalingUpper->setNumber(p.scalingUpper);
    m_label->setText(QString::fromStdString(p.scalingUnits));
    // The marks are worked out from the controller's pages, not from the widgets, so they follow
    // stored values and not text still being typed.
    updateMarks();
}

bool RangePage::read() {
    return readInto(m_host.controller().pages());
}

void RangePage::write() {
    writeFrom(m_host.controller().pages());
}

void RangePage::activated() {
    write();
    m_lower->setFocus();
}

void RangePage::updateMarks() {
    const auto& p = m_host.controller().pages().range;
    m_lowerMark->setVisible(session::OutOfConformance(p, session::Side::Lower));
    m_upperMark->setVisible(session::OutOfConformance(p, session::Side::Upper));
}

// The fields are refilled first, so the notices appear over the values the rule left behind. Focus
// moves last, and only if the rule names a field; otherwise it stays where the user put it.
void RangePage::apply(const session::CheckResult& result) {
    write();
    m_host.showNotices(result.notices);
    if (result.focus) {
        fieldFor(*result.focus)->setFocus();
    }
}

void RangePage::scalingClicked() {
    // The click has already changed the box, but nothing has been read since, so the stored flag
    // still holds the state before the click.
    const bool wasEnabled = data().scalingEnabled;
    const bool customCurve = m_host.controller().pages().customCurve.enabled;
    if (auto refusal = session::ScalingRefusal(wasEnabled, customCurve)) {
        // The box stays ticked while the message is up and is cleared afterwards. Neither call
        // emits clicked, so this handler is not entered again.
        m_scaling->setChecked(true);
        m_host.tellUser(*refusal);
        m_scaling->setChecked(false);
    }
    // This runs after a refusal too, by then with the box cleared.
    m_host.gatherAndRefresh();
    updateMarks();
}

}  // namespace tsl::ui
