/*
 * Shows and edits the custom curve settings: the enabled flag, the Y range with its units label,
 * and the way to the table editor. The values live in the controller's pages: when a range field
 * is left, the widgets are read into them, a session rule works on them and the result is written
 * back. Enabling follows the page data rather than the widgets, so the data has to be up to date
 * before updateEnabling runs.
 */
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "session/pages/curve_and_trim_rules.h"
#include "ui/pages/curve_and_trim_pages.h"
#include "ui/platform/widget_helpers.h"

namespace tsl::ui {

CustomCurvePage::CustomCurvePage(PageHost& host, QWidget* parent) : QWidget(parent), m_host(host) {
    setObjectName(QStringLiteral("customCurvePage"));
    m_upper = new NumberEdit(QStringLiteral("curveUpperRange"));
    m_lower = new NumberEdit(QStringLiteral("curveLowerRange"));
    m_label = new QLineEdit;
    m_label->setObjectName(QStringLiteral("curveDisplayLabel"));
    m_label->setAccessibleName(tr("Display EGU label"));
    // QLineEdit also cuts text set by code at this length, so longer units would show, and be read
    // back, as their first five characters.
    m_label->setMaxLength(5);
    m_enabled = new QCheckBox(tr("E&nabled"));
    m_enabled->setObjectName(QStringLiteral("customCurveEnabled"));
    m_message = new QLabel;
    m_message->setObjectName(QStringLiteral("customCurveMessage"));
    m_message->setTextFormat(Qt::PlainText);
    auto* read = new QPushButton(tr("&Read"));
    read->setObjectName(QStringLiteral("readCurveRange"));
    auto* setRange = new QPushButton(tr("&Set"));
    setRange->setObjectName(QStringLiteral("setCurveRange"));
    auto* setMode = new QPushButton(tr("S&et"));
    setMode->setObjectName(QStringLiteral("setCurveMode"));
    m_editTable = new QPushButton(tr("Edit Ta&ble"));
    m_editTable->setObjectName(QStringLiteral("editTable"));

    auto* curve = new QGroupBox(tr("Custom Curve"));
    m_curveGroup = curve;
    auto* curveLayout = new QGridLayout(curve);
    curveLayout->addWidget(m_enabled, 0, 0);
    curveLayout->addWidget(setMode, 0, 1);
    auto* range = new QGroupBox(tr("Custom Curve (Y Value) Range && Units"));
    m_rangeGroup = range;
    auto* grid = new QGridLayout(range);
    auto* upperLabel = new QLabel(tr("&Upper Range"));
    upperLabel->setBuddy(m_upper);
    m_upper->setAccessibleName(tr("Upper Range"));
    auto* lowerLabel = new QLabel(tr("&Lower Range"));
    lowerLabel->setBuddy(m_lower);
    m_lower->setAccessibleName(tr("Lower Range"));
    auto* labelLabel = new QLabel(tr("&Display EGU label"));
    labelLabel->setBuddy(m_label);
    grid->addWidget(upperLabel, 0, 0);
    grid->addWidget(m_upper, 0, 1);
    grid->addWidget(lowerLabel, 1, 0);
    grid->addWidget(m_lower, 1, 1);
    grid->addWidget(labelLabel, 2, 0);
    grid->addWidget(m_label, 2, 1);
    grid->addWidget(read, 3, 0);
    grid->addWidget(setRange, 3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(curve);
    layout->addWidget(range);
    layout->addWidget(m_editTable, 0, Qt::AlignLeft);
    layout->addWidget(m_message);
    layout->addStretch();

    auto& c = m_host.controller();
    // Only user action emits clicked; setChecked in writeFrom does not, so showing the page never
    // runs the switching rule.
    connect(m_enabled, &QCheckBox::clicked, this, [this] { enabledClicked(); });
    connect(setMode, &QPushButton::clicked, this, [&c] { c.QuickSetCustomCurveMode(); });
    connect(read, &QPushButton::clicked, this, [&c] { c.ReadCustomCurveRange(); });
    // The typed range goes into the page data first, because the command takes no arguments; if a
    // field cannot be read, the command is not run.
    connect(setRange, &QPushButton::clicked, this, [this, &c] {
        if (this->read()) {
            c.SetCustomCurveRange();
        }
    });
    connect(m_editTable, &QPushButton::clicked, this, [this] {
        if (this->read()) {
            // Directly connected slots run inside this emit, so the enabling afterwards takes in
            // what they changed in the page data.
            emit editTable();
            updateEnabling();
        }
    });
    connect(m_upper, &NumberEdit::left, this, [this] { rangeLeft(session::Side::Upper); });
    connect(m_lower, &NumberEdit::left, this, [this] { rangeLeft(session::Side::Lower); });
}

session::CustomCurvePageData& CustomCurvePage::data() {
    return m_host.controller().pages().customCurve;
}

bool CustomCurvePage::readInto(session::Pages& pages) {
    // Both numbers must be there before anything is stored, so a failure leaves pages untouched.
    // The results follow the order of the list: 0 is upper, 1 is lower.
    const auto values = ReadNumbers(m_host, {m_upper, m_lower});
    if (!values) {
        return false;
    }
    auto& p = pages.customCurve;
    p.upper = (*values)[0];
    p.lower = (*values)[1];
    p.units = m_label->text().toStdString();
    p.enabled = m_enabled->isChecked();
    return true;
}

void CustomCurvePage::writeFrom(const session::Pages& pages) {
    const auto& p = pages.customCurve;
    m_upper->setNumber(p.upper);
    m_lower->setNumber(p.lower);
    m_label->setText(QString::fromStdString(p.units));
    m_enabled->setChecked(p.enabled);
    // Once the data has been refreshed the text is cleared, so an earlier message does not stay.
    m_message->setText(p.refreshed ? QString() : QString::fromLatin1(session::kCurvesNotSupported));
    updateEnabling();
}

bool CustomCurvePage::read() {
    return readInto(m_host.controller().pages());
}

void CustomCurvePage::write() {
    writeFrom(m_host.controller().pages());
}

void CustomCurvePage::activated() {
    write();
}

void CustomCurvePage::updateEnabling() {
    const auto& p = m_host.controller().pages().customCurve;
    const auto e = session::CustomCurveEnabling(p.refreshed, p.enabled);
    m_curveGroup->setEnabled(e.curveGroup);
    m_rangeGroup->setEnabled(e.rangeGroup);
    m_editTable->setEnabled(e.editTable);
}

void CustomCurvePage::enabledClicked() {
    auto& pages = m_host.controller().pages();
    // The checkbox has already flipped when clicked arrives; the page data still holds the state
    // from before the click.
    const bool wasEnabled = pages.customCurve.enabled;
    const auto change = session::SwitchCustomCurve(wasEnabled, pages.range.scalingEnabled);
    if (change.refusal) {
        m_enabled->setChecked(true);
        m_host.tellUser(*change.refusal);
    }
    // The rule has the last word on the tick. The box must agree with the data, since readInto
    // copies it back into enabled.
    m_enabled->setChecked(change.enabled);
    pages.customCurve.enabled = change.enabled;
    // The range data keeps its own copy of the flag; both copies are set before the host
    // refreshes, so that they agree by then.
    pages.range.customCurveEnabled = change.enabled;
    m_host.gatherAndRefresh();
    updateEnabling();
}

void CustomCurvePage::rangeLeft(session::Side side) {
    if (!read()) {
        return;
    }
    const auto result = session::CheckCurveRange(data(), side);
    // The fields show what the rule left in the data before any notice appears; the focus moves
    // last, after the notices.
    write();
    m_host.showNotices(result.notices);
    if (result.focus) {
        (side == session::Side::Upper ? m_upper : m_lower)->setFocus();
    }
}

}  // namespace tsl::ui
