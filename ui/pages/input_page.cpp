/*
 * Edits the input settings held in the controller's pages. Leaving a field reads the widgets into
 * the page data, runs a session rule on it and writes the result back; spin buttons and the
 * coupling choice run their rules on the data and then write. Reading can fail on bad text, and
 * the handlers that read stop there, so the rule never sees half-read data. Each write also renews
 * which controls are enabled.
 */
#include "ui/pages/input_page.h"

#include "ui/platform/widget_helpers.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tsl::ui {

namespace {

// The row becomes the parent of both widgets, and it is the row, not the field, that the form
// layout knows.
QWidget* withSpin(QWidget* field, SpinButtons* spin) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    layout->addWidget(spin);
    return row;
}

}  // namespace

InputPage::InputPage(PageHost& host, QWidget* parent) : QWidget(parent), m_host(host) {
    setObjectName(QStringLiteral("inputPage"));
    m_failOnTimeout = new QCheckBox(tr("Fail On &Input Timeout"));
    m_failOnTimeout->setObjectName(QStringLiteral("failOnInputTimeout"));
    m_hysteresis = new NumberEdit(QStringLiteral("inputHysteresis"));
    m_threshold = new NumberEdit(QStringLiteral("inputThreshold"));
    m_timeout = new NumberEdit(QStringLiteral("timeoutPeriod"));
    m_lowPass = new QCheckBox(tr("&Low Pass Filter"));
    m_lowPass->setObjectName(QStringLiteral("lowPassFilter"));
    m_averaging = new NumberEdit(QStringLiteral("averagingFilter"));
    m_debounce = new NumberEdit(QStringLiteral("minimumDebouncePeriod"));
    // Typing is off: the user changes this period through its spin buttons, and readInto leaves it
    // out.
    m_debounce->setReadOnly(true);
    m_information = new QLabel;
    m_information->setObjectName(QStringLiteral("inputInformation"));
    m_information->setTextFormat(Qt::PlainText);
    m_information->setAlignment(Qt::AlignCenter);
    SetReadableTextColour(m_information, 160, 0, 0);
    m_ac = new QRadioButton(tr("AC"));
    m_ac->setObjectName(QStringLiteral("ac"));
    m_dc = new QRadioButton(tr("&DC"));
    m_dc->setObjectName(QStringLiteral("dc"));

    auto* hysteresisSpin = new SpinButtons(QStringLiteral("hysteresisSpin"));
    m_thresholdSpin = new SpinButtons(QStringLiteral("thresholdSpin"));
    auto* timeoutSpin = new SpinButtons(QStringLiteral("timeoutSpin"));
    auto* averagingSpin = new SpinButtons(QStringLiteral("averagingSpin"));
    m_debounceSpin = new SpinButtons(QStringLiteral("debounceSpin"));

    auto* couplingBox = new QGroupBox(tr("Input Type"));
    auto* couplingLayout = new QHBoxLayout(couplingBox);
    // Sharing one parent makes the two radio buttons exclude each other.
    couplingLayout->addWidget(m_ac);
    couplingLayout->addWidget(m_dc);

    auto* form = new QFormLayout;
    form->addRow(couplingBox);
    form->addRow(tr("Input H&ysteresis (mV)"), withSpin(m_hysteresis, hysteresisSpin));
    form->addRow(tr("Input Th&reshold (mV)"), withSpin(m_threshold, m_thresholdSpin));
    form->addRow(m_failOnTimeout);
    form->addRow(tr("Time&out Period (s)"), withSpin(m_timeout, timeoutSpin));
    form->addRow(m_lowPass);
    form->addRow(tr("Averagi&ng Filter"), withSpin(m_averaging, averagingSpin));
    m_debounceLabel = new QLabel(tr("Minimum Debounce Period (mS)"));
    form->addRow(m_debounceLabel, withSpin(m_debounce, m_debounceSpin));
    form->addRow(m_information);
    for (auto* edit : {m_hysteresis, m_threshold, m_timeout, m_averaging, m_debounce}) {
        // The form files the label under the row made by withSpin, hence the step through the
        // parent. Dropping the mnemonic mark turns "Input H&ysteresis (mV)" into the accessible
        // name "Input Hysteresis (mV)", which replaces the object name set by the constructor.
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(edit->parentWidget()))) {
            label->setBuddy(edit);
            edit->setAccessibleName(label->text().remove(QLatin1Char('&')));
        }
    }
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(form);
    outer->addStretch();

    connect(m_hysteresis, &NumberEdit::left, this, [this] { check(session::CheckHysteresis); });
    connect(m_threshold, &NumberEdit::left, this, [this] { check(session::CheckThreshold); });
    connect(m_timeout, &NumberEdit::left, this, [this] { check(session::CheckTimeout); });
    connect(m_averaging, &NumberEdit::left, this, [this] {
        if (read()) {
            session::ClampAveraging(data());
            write();
        }
    });
    connect(hysteresisSpin, &SpinButtons::stepped, this,
            [this](bool up) { spin(session::SpinHysteresis, up, false); });
    connect(m_thresholdSpin, &SpinButtons::stepped, this,
            [this](bool up) { spin(session::SpinThreshold, up, false); });
    // The timeout is the one value that reads the fields before it steps; the other spin buttons
    // start from the number already in the page data.
    connect(timeoutSpin, &SpinButtons::stepped, this,
            [this](bool up) { spin(session::SpinTimeout, up, true); });
    connect(averagingSpin, &SpinButtons::stepped, this,
            [this](bool up) { spin(session::SpinAveraging, up, false); });
    connect(m_debounceSpin, &SpinButtons::stepped, this,
            [this](bool up) { spin(session::SpinDebounce, up, false); });
    connect(m_ac, &QRadioButton::clicked, this, [this] { coupling(false); });
    connect(m_dc, &QRadioButton::clicked, this, [this] { coupling(true); });
}

session::InputPageData& InputPage::data() {
    return m_host.controller().pages().input;
}

NumberEdit* InputPage::fieldFor(session::PageField field) {
    switch (field) {
        case session::PageField::Hysteresis:
            return m_hysteresis;
        case session::PageField::Threshold:
            return m_threshold;
        case session::PageField::Timeout:
            return m_timeout;
        // Every other field value ends up at the averaging filter, so a rule that asks for the
        // focus on a further field needs its own case here.
        default:
            return m_averaging;
    }
}

bool InputPage::readInto(session::Pages& pages) {
    const auto values = ReadNumbers(m_host, {m_hysteresis, m_threshold, m_timeout});
    if (!values) {
        return false;
    }
    const auto averaging = m_averaging->integer();
    // The limits are checked before the first assignment below, so a refused page leaves pages as
    // it was. For example 17, 0 or text that is no integer brings the message, puts the focus on
    // the field and returns false.
    if (!averaging || *averaging < 1 || *averaging > 16) {
        m_host.tellUser({"QTX Configuration", "Please enter an integer between 1 and 16.",
                         session::Icon::Exclamation, session::Buttons::Ok});
        m_averaging->setFocus();
        return false;
    }
    // Debounce period and coupling are not taken from the widgets: their handlers change the page
    // data directly, and the values there stay valid.
    auto& p = pages.input;
    p.failOnTimeout = m_failOnTimeout->isChecked();
    p.hysteresisMv = (*values)[0];
    p.thresholdMv = (*values)[1];
    p.timeoutS = (*values)[2];
    p.lowPass = m_lowPass->isChecked();
    p.averaging = *averaging;
    return true;
}

void InputPage::writeFrom(const session::Pages& pages) {
    const auto& p = pages.input;
    m_failOnTimeout->setChecked(p.failOnTimeout);
    m_hysteresis->setNumber(p.hysteresisMv);
    m_threshold->setNumber(p.thresholdMv);
    m_timeout->setNumber(p.timeoutS);
    m_lowPass->setChecked(p.lowPass);
    m_averaging->setInteger(p.averaging);
    m_debounce->setInteger(p.debounceMs);
    // Dropping the carriage returns leaves "\n" as the line break in the label.
    m_information->setText(
        QString::fromStdString(session::InputInformationText(p)).remove(QLatin1Char('\r')));
    // Qt does not let the checked button of an exclusive pair be unchecked directly. Going from AC
    // to DC, the first call changes nothing and the second one checks DC, which clears AC.
    m_ac->setChecked(!p.dcInput);
    m_dc->setChecked(p.dcInput);
    updateEnabling();
}

bool InputPage::read() {
    return readInto(m_host.controller().pages());
}

void InputPage::write() {
    writeFrom(m_host.controller().pages());
}

// The first write may untick the low pass box through updateEnabling. Reading then carries that,
// and the numbers as the fields show them, into the page data, and the second write brings the
// information text and the enabling in line with it.
void InputPage::activated() {
    write();
    if (read()) {
        write();
    }
}

void InputPage::updateEnabling() {
    auto& p = m_host.controller().pages().input;
    const auto enabling = session::UpdateInputEnabling(p);
    m_lowPass->setEnabled(enabling.lowPass);
    // This changes the widget only; the page data keeps its lowPass flag until the next successful
    // read.
    if (!enabling.lowPass) {
        m_lowPass->setChecked(false);
    }
    m_debounceLabel->setEnabled(enabling.debounce);
    m_debounce->setEnabled(enabling.debounce);
    m_debounceSpin->setEnabled(enabling.debounce);
    m_ac->setEnabled(enabling.coupling);
    m_dc->setEnabled(enabling.coupling);
    m_threshold->setEnabled(enabling.threshold);
    m_thresholdSpin->setEnabled(enabling.threshold);
}

// Shared sequence for leaving a field: read, apply the rule, write, tell, focus. The write comes
// before the notices so that the fields already show what the rule decided, and the focus goes
// last to the field the rule names.
void InputPage::check(session::CheckResult (*rule)(session::InputPageData&)) {
    if (!read()) {
        return;
    }
    const auto result = rule(data());
    write();
    m_host.showNotices(result.notices);
    if (result.focus) {
        fieldFor(*result.focus)->setFocus();
    }
}

void InputPage::spin(void (*rule)(session::InputPageData&, bool), bool up, bool readFirst) {
    // Without readFirst a field that holds no number cannot block the step. The write afterwards
    // sets all the fields from the page data, so text not yet read is replaced.
    if (readFirst && !read()) {
        return;
    }
    rule(data(), up);
    write();
}

void InputPage::coupling(bool dc) {
    // No read is needed, as the rule works on the page data alone. The widgets show the new
    // coupling before the host is asked to gather and refresh.
    session::SelectCoupling(data(), dc);
    write();
    m_host.gatherAndRefresh();
}

}  // namespace tsl::ui
