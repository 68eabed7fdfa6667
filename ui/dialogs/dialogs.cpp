/*
 * Builds four dialogs: two with fixed content behind an OK button, one showing status bytes with
 * their description, and one for factory settings. The last two work through the session
 * controller: buttons call it, writeFrom() fills the widgets from session data, and
 * FactoryDialog::readInto() hands the entries back. Neither of them hides itself in reject(); the
 * request to close goes to the controller. In the factory dialog the ID and revision must pass
 * readFields() to reach their members, and readInto() gives out those members, not the text in the
 * fields.
 */
#include "ui/dialogs/dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/platform/widget_helpers.h"
#include "ui/window/page_host.h"

namespace tsl::ui {

// The text is built from the QTX_VERSION string, cut at its dots. A part that is absent or not a
// number counts as 0, and the third is padded to two digits: "2.4.7" gives "Version 2.4.07", "1.3"
// gives "Version 1.3.00".
QString VersionText() {
    const QStringList parts = QStringLiteral(QTX_VERSION).split(QLatin1Char('.'));
    auto part = [&](int i) { return i < parts.size() ? parts[i].toInt() : 0; };
    return QStringLiteral("Version %1.%2.%3")
        .arg(part(0))
        .arg(part(1))
        .arg(part(2), 2, 10, QLatin1Char('0'));
}

namespace {

// The box is made without a parent, so the caller must put it in a layout of the dialog, which
// then owns it. OK ends the dialog through accept(), not reject().
QDialogButtonBox* okButton(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    return buttons;
}

// A picture drawn by the program: the maker's name on a field of its colour.
class MakerPicture : public QWidget {
  public:
    MakerPicture() { setMinimumSize(340, 260); }

  protected:
    // Everything is drawn from rect(), so the field fills the widget and the name stays centred at
    // whatever size the layout gives it.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 70, 120));
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setPointSize(28);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Tessaline"));
    }
};

}  // namespace

// The labels get no parent when made; adding them to a grid that belongs to the dialog makes the
// dialog their owner. The icon spans the three text rows, and the OK box lies below across both
// columns.
AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(tr("About QTX Configuration Program"));
    auto* title = new QLabel(tr("QTX Configuration Program"));
    title->setObjectName(QStringLiteral("programTitle"));
    auto* version = new QLabel(VersionText());
    version->setObjectName(QStringLiteral("version"));
    auto* notice = new QLabel(tr("Configuration software for the Tessaline QTX transmitter."));
    notice->setObjectName(QStringLiteral("notice"));
    auto* icon = new QLabel;
    icon->setPixmap(windowIcon().pixmap(48, 48));
    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 3, 1);
    layout->addWidget(title, 0, 1);
    layout->addWidget(version, 1, 1);
    layout->addWidget(notice, 2, 1);
    layout->addWidget(okButton(this), 3, 0, 1, 2);
}

MakerDialog::MakerDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("makerDialog"));
    setWindowTitle(tr("Tessaline"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new MakerPicture);
    layout->addWidget(okButton(this));
}

// Read only asks the controller for the status; nothing is shown until writeFrom() is called with
// data. Both fields are read-only, so there is nothing to hand back to the session.
AdditionalStatusDialog::AdditionalStatusDialog(session::SessionController& controller,
                                               QWidget* parent)
    : QDialog(parent), m_controller(controller) {
    setObjectName(QStringLiteral("additionalStatusDialog"));
    setWindowTitle(tr("Additional Status Information"));
    m_bytes = new QLineEdit;
    m_bytes->setObjectName(QStringLiteral("statusBytes"));
    m_bytes->setAccessibleName(tr("Status bytes"));
    m_bytes->setReadOnly(true);
    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("statusDescription"));
    m_text->setAccessibleName(tr("Status description"));
    m_text->setReadOnly(true);
    auto* read = PushButton(tr("&Read"), QStringLiteral("read"));
    auto* close = PushButton(tr("&Close"), QStringLiteral("close"));
    connect(read, &QPushButton::clicked, this, [this] { m_controller.ReadAdditionalStatus(); });
    // QDialog::reject is virtual, so this click ends in the override below, as Escape does. Both
    // ways of closing therefore reach the controller.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_bytes, 0, 0, 1, 2);
    layout->addWidget(m_text, 1, 0, 1, 2);
    layout->addWidget(read, 2, 0);
    layout->addWidget(close, 2, 1);
    resize(420, 300);
}

void AdditionalStatusDialog::writeFrom(const session::StatusDialogData& given) {
    m_bytes->setText(QString::fromStdString(given.hexLine));
    m_bytes->setCursorPosition(0);  // the first bytes are the ones the text explains
    m_text->setPlainText(PlainLines(given.text));
}

// QDialog::reject() is not called here: the dialog does not hide itself but tells the controller
// which dialog is to be closed. Calling the base as well would hide the window without waiting for
// the controller.
void AdditionalStatusDialog::reject() {
    m_controller.CloseDialog(session::Dialog::AdditionalStatus);
}

// The widgets start without session values; the first writeFrom() supplies the numbers, the
// captions of the two fix buttons and which trim buttons may be pressed. Until then Un-Fix is
// disabled.
FactoryDialog::FactoryDialog(session::SessionController& controller, PageHost& host,
                             QWidget* parent)
    : QDialog(parent), m_controller(controller), m_host(host) {
    setObjectName(QStringLiteral("factoryDialog"));
    setWindowTitle(tr("Factory Mode Settings"));
    m_deviceId = new NumberEdit(QStringLiteral("deviceId"));
    m_hardwareRevision = new NumberEdit(QStringLiteral("hardwareRevision"));
    m_outputCurrent = new QLineEdit;
    m_outputCurrent->setObjectName(QStringLiteral("outputCurrent"));
    m_outputCurrent->setAccessibleName(tr("Output current"));
    auto* setId = PushButton(tr("&Set"), QStringLiteral("setDeviceId"));
    auto* setRevision = PushButton(tr("S&et"), QStringLiteral("setHardwareRevision"));
    m_low = PushButton(tr("Fix Current @ &4mA"), QStringLiteral("fixCurrentLow"));
    m_unfix = PushButton(tr("&Un-Fix Current"), QStringLiteral("unfixCurrent"));
    m_unfix->setEnabled(false);
    m_high = PushButton(tr("Fix Curent @ &20mA"), QStringLiteral("fixCurrentHigh"));
    auto* reset = PushButton(tr("&Reset"), QStringLiteral("resetFactoryTrim"));
    auto* cancel = PushButton(tr("Cancel"), QStringLiteral("cancel"));

    auto* identity = new QGroupBox(tr("Device Identity"));
    auto* identityGrid = new QGridLayout(identity);
    identityGrid->addWidget(new QLabel(tr("Device ID")), 0, 0);
    identityGrid->addWidget(m_deviceId, 0, 1);
    identityGrid->addWidget(setId, 0, 2);
    identityGrid->addWidget(new QLabel(tr("Hardware Revision")), 1, 0);
    identityGrid->addWidget(m_hardwareRevision, 1, 1);
    identityGrid->addWidget(setRevision, 1, 2);
    auto* trimming = new QGroupBox(tr("Output Trimming"));
    auto* trimGrid = new QGridLayout(trimming);
    trimGrid->addWidget(m_low, 0, 0);
    trimGrid->addWidget(m_unfix, 0, 1);
    trimGrid->addWidget(m_high, 0, 2);
    trimGrid->addWidget(new QLabel(tr("Output current")), 1, 0);
    trimGrid->addWidget(m_outputCurrent, 1, 1);
    trimGrid->addWidget(new QLabel(tr("Reset Factory Trimming Values")), 2, 0, 1, 2);
    trimGrid->addWidget(reset, 2, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(identity);
    layout->addWidget(trimming);
    layout->addWidget(cancel, 0, Qt::AlignRight);

    // readFields() runs first because it moves the typed numbers into the members that readInto()
    // hands out. It checks both fields, so setting the ID also needs a valid revision. An ID of
    // zero or below is a valid integer there, but is stopped here before the controller is called.
    connect(setId, &QPushButton::clicked, this, [this] {
        if (readFields() && m_deviceIdValue > 0) {
            m_controller.SetDeviceId();
        }
    });
    connect(setRevision, &QPushButton::clicked, this, [this] {
        if (readFields()) {
            m_controller.SetHardwareRevision();
        }
    });
    // The trim buttons skip readFields(). An ID or revision typed but not yet set stays out of
    // readInto(), while the output current is read from its field each time.
    connect(m_low, &QPushButton::clicked, this, [this] { m_controller.FactoryTrim4mA(); });
    connect(m_high, &QPushButton::clicked, this, [this] { m_controller.FactoryTrim20mA(); });
    connect(m_unfix, &QPushButton::clicked, this, [this] { m_controller.FactoryUnfix(); });
    connect(reset, &QPushButton::clicked, this, [this] { m_controller.ResetFactoryTrim(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Both fields are checked before either member is changed, so a refused entry leaves the earlier
// pair whole. On a refusal the user is told why and the focus goes to the field at fault. The
// revision must fit one byte: 255 is taken, 256 and -1 are not.
bool FactoryDialog::readFields() {
    const auto id = m_deviceId->integer();
    if (!id) {
        m_host.tellUser({"QTX Configuration", "Please enter an integer.",
                         session::Icon::Exclamation, session::Buttons::Ok});
        m_deviceId->setFocus();
        return false;
    }
    const auto revision = m_hardwareRevision->integer();
    if (!revision || *revision < 0 || *revision > 255) {
        m_host.tellUser({"QTX Configuration", "Please enter an integer between 0 and 255.",
                         session::Icon::Exclamation, session::Buttons::Ok});
        m_hardwareRevision->setFocus();
        return false;
    }
    m_deviceIdValue = *id;
    m_revisionValue = *revision;
    return true;
}

// Overwrites whatever was typed, and sets the members along with the fields so that a readInto()
// right after gives back the same ID and revision. The ID is kept signed here and cast back to
// unsigned in readInto(), which restores the same bits.
void FactoryDialog::writeFrom(const session::FactoryDialogData& given) {
    m_deviceIdValue = static_cast<std::int32_t>(given.deviceId);
    m_revisionValue = given.hardwareRevision;
    m_deviceId->setInteger(m_deviceIdValue);
    m_hardwareRevision->setInteger(m_revisionValue);
    m_outputCurrent->setText(ShownNumberText(given.outputCurrent));
    m_low->setEnabled(given.lowEnabled);
    m_high->setEnabled(given.highEnabled);
    m_unfix->setEnabled(given.unfixEnabled);
    m_low->setText(QString::fromStdString(given.lowCaption));
    m_high->setText(QString::fromStdString(given.highCaption));
}

// The ID and revision are the last accepted or last given values, not what the fields show at this
// moment. The output current has no member of its own and is converted from its field on each
// call.
void FactoryDialog::readInto(session::FactoryDialogData& given) {
    given.deviceId = static_cast<std::uint32_t>(m_deviceIdValue);
    given.hardwareRevision = m_revisionValue;
    given.outputCurrent = StoredNumberText(m_outputCurrent->text());
}

void FactoryDialog::reject() {
    m_controller.CloseDialog(session::Dialog::Factory);
}

}  // namespace tsl::ui
