/*
 * Holds the dialogs for finding a device, naming a network server and editing a device through
 * universal commands. The search starts as its dialog is built and runs on the shared operation
 * host, whose step signals fill the list; a chosen device is handed on by signal after the dialog
 * has closed. The network question is a single modal call that returns its answer. The universal
 * editor does no communication: it shows a device, emits the typed texts when a write is asked
 * for, and is told from outside when a write is under way and how it ended.
 */
#include "ui/dialogs/device_dialogs.h"

#include <QColor>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QSpinBox>
#include <QVBoxLayout>

#include "hart/reference_tables.h"
#include "session/devices/device_status_words.h"
#include "session/texts/outcome_text.h"
#include "ui/pages/number_edit.h"
#include "ui/platform/widget_helpers.h"
#include "ui/window/operation_host.h"

namespace tsl::ui {

// The scan is started at the end, once the widgets and connections its steps use are in place. It
// is held by a shared pointer that is also given to the host.
FindDevicesDialog::FindDevicesDialog(OperationHost* operations, int first, int last,
                                     QWidget* parent)
    : QDialog(parent),
      m_operations(operations),
      m_scan(std::make_shared<session::LoopScan>(first, last)),
      m_first(first),
      m_last(last) {
    setObjectName(QStringLiteral("findDevicesDialog"));
    setWindowTitle(tr("Find Devices"));
    auto* layout = new QVBoxLayout(this);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("findDevicesStatus"));
    m_progress = new QProgressBar;
    m_progress->setAccessibleName(tr("Progress of the search"));
    m_progress->setObjectName(QStringLiteral("findDevicesProgress"));
    m_progress->setRange(0, 100);
    m_devices = new QTableWidget(0, 5);
    m_devices->setObjectName(QStringLiteral("findDevicesList"));
    m_devices->setAccessibleName(tr("Devices that answered"));
    m_devices->setHorizontalHeaderLabels(
        {tr("Address"), tr("Manufacturer"), tr("Device type"), tr("Device ID"), tr("Tag")});
    m_devices->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_devices->setSelectionMode(QAbstractItemView::SingleSelection);
    m_devices->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_devices->verticalHeader()->hide();
    m_devices->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_devices->horizontalHeader()->setStretchLastSection(true);
    m_devices->setMinimumSize(560, 200);
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    layout->addWidget(m_devices);
    auto* buttons = new QDialogButtonBox;
    m_stop = buttons->addButton(tr("&Stop"), QDialogButtonBox::ActionRole);
    m_stop->setObjectName(QStringLiteral("findDevicesStop"));
    m_use = buttons->addButton(tr("&Use Device"), QDialogButtonBox::AcceptRole);
    m_use->setObjectName(QStringLiteral("findDevicesUse"));
    buttons->addButton(QDialogButtonBox::Close);
    layout->addWidget(buttons);
    connect(m_stop, &QPushButton::clicked, this, [this] {
        // The host's stop is not tied to this scan, so it is called only while the scan is the
        // operation running; otherwise it could end someone else's.
        if (scanning()) {
            m_operations->stop();
        }
    });
    connect(m_use, &QPushButton::clicked, this, &FindDevicesDialog::useSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &FindDevicesDialog::reject);
    connect(m_devices, &QTableWidget::itemSelectionChanged, this,
            &FindDevicesDialog::updateButtons);
    connect(m_devices, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!scanning()) {
            useSelected();
        }
    });
    // The host sends this signal for the operations it runs, so steps that are not this scan's are
    // passed over.
    connect(m_operations, &OperationHost::stepped, this, [this] {
        if (scanning()) {
            stepped();
        }
    });
    // Fills in the status line and the bar before the first step arrives.
    stepped();
    // The dialog may be deleted before the scan ends. The guarded pointer is then null and the
    // callback does nothing.
    m_operations->run(m_scan, [self = QPointer(this)](session::Operation&) {
        if (self) {
            self->finished();
        }
    });
    // Comes after run, because Stop is enabled only when the host says that this scan is running.
    updateButtons();
}

bool FindDevicesDialog::scanning() const {
    return m_operations->runs(m_scan.get());
}

// Adds only the devices found since the last call; m_listed counts those already in the table.
// With two listed and three found, one row is added. Rows are only appended, in the scan's order,
// so row i is found[i]; selected and selectAddress rely on that, and sorting the table would break
// it.
void FindDevicesDialog::stepped() {
    const auto& found = scan().Found();
    for (; m_listed < found.size(); ++m_listed) {
        const auto& device = found[m_listed];
        const int row = m_devices->rowCount();
        m_devices->insertRow(row);
        // A device without an address is listed as -1.
        const QStringList cells{
            QString::number(device.address.value_or(-1)),
            QString::fromStdString(hart::ManufacturerName(device.identity.manufacturerCode)),
            QString::fromStdString(session::DeviceTypeText(device.identity)),
            QString::number(device.identity.deviceId), QString::fromStdString(device.tag)};
        for (int column = 0; column < cells.size(); ++column) {
            m_devices->setItem(row, column, new QTableWidgetItem(cells[column]));
        }
    }
    // The tag of the last one comes a step after its identity.
    if (!found.empty() && m_devices->rowCount() > 0) {
        m_devices->item(m_devices->rowCount() - 1, 4)
            ->setText(QString::fromStdString(found.back().tag));
    }
    m_progress->setValue(scan().Percent());
    // The scan's address is held to the last one of the range, so the text never names an address
    // beyond it.
    m_status->setText(tr("Asking poll address %1 of %2 to %3...")
                          .arg(std::min(scan().Address(), m_last))
                          .arg(m_first)
                          .arg(m_last));
}

// Takes in the last devices first, then words one of three endings. A failure is looked at before
// completeness, so its reason is shown rather than a plain stop.
void FindDevicesDialog::finished() {
    stepped();
    const auto count = static_cast<int>(scan().Found().size());
    // A search that ended early says what it did not ask; the bar stays where it stopped.
    const QString notAsked =
        scan().Address() >= m_last
            ? tr("Poll address %1 was not asked.").arg(m_last)
            : tr("Poll addresses %1 to %2 were not asked.").arg(scan().Address()).arg(m_last);
    if (const auto failure = scan().Failure()) {
        m_status->setText(tr("The search ended at poll address %1: %2")
                              .arg(scan().Address())
                              .arg(QString::fromStdString(session::DescribeOutcome(*failure))) +
                          QLatin1Char(' ') + notAsked + QLatin1Char(' ') +
                          tr("Devices that answered: %1.").arg(count));
    } else if (!scan().Complete()) {
        m_status->setText(tr("Stopped at poll address %1.").arg(scan().Address()) +
                          QLatin1Char(' ') + notAsked + QLatin1Char(' ') +
                          tr("Devices that answered: %1.").arg(count));
    } else {
        m_progress->setValue(100);
        m_status->setText(
            count == 0
                ? tr("No device answered at poll addresses %1 to %2.").arg(m_first).arg(m_last)
                : tr("Devices that answered: %1.").arg(count));
    }
    // Offers the first device so that Use Device is ready at once, but leaves a row the user chose
    // during the search alone.
    if (count > 0 && m_devices->selectedItems().isEmpty()) {
        m_devices->selectRow(0);
    }
    updateButtons();
}

void FindDevicesDialog::updateButtons() {
    m_stop->setEnabled(scanning());
    m_use->setEnabled(!scanning() && selected().has_value());
}

// The device is returned as a copy, so it does not depend on the table or the scan afterwards. The
// range check covers a row with no matching entry.
std::optional<session::FoundDevice> FindDevicesDialog::selected() const {
    const auto rows = m_devices->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    const auto row = static_cast<std::size_t>(rows.front().row());
    const auto& found = scan().Found();
    return row < found.size() ? std::optional(found[row]) : std::nullopt;
}

bool FindDevicesDialog::selectAddress(int address) {
    const auto& found = scan().Found();
    // The second limit keeps to devices that already have a row, since one may have been found and
    // not yet listed. An entry without an address matches no number.
    for (std::size_t i = 0; i < found.size() && i < m_listed; ++i) {
        if (found[i].address == address) {
            m_devices->selectRow(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

void FindDevicesDialog::useSelected() {
    const auto device = selected();
    // Checked here too because a double-click gets here without going through the button's enabled
    // state.
    if (scanning() || !device) {
        return;
    }
    // The dialog closes before the signal goes out, so whatever answers it does not work behind an
    // open dialog. The device is a local copy and is still valid then.
    accept();
    emit deviceChosen(*device);
}

// Closing ends the search as well; otherwise it would go on holding the host with no one to see
// its results.
void FindDevicesDialog::reject() {
    if (scanning()) {
        m_operations->stop();
    }
    QDialog::reject();
}

// The two optionals tell three answers apart. An empty outer one means cancelled, so nothing
// should change; a filled outer one with an empty inner one means back to the COM port; both
// filled give the server to use.
std::optional<std::optional<hartip::Endpoint>> AskNetworkDevice(
    QWidget* parent, const std::optional<hartip::Endpoint>& current) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("networkDeviceDialog"));
    dialog.setWindowTitle(QObject::tr("Network Device"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* intro = new QLabel(
        QObject::tr("A HART-IP server (a gateway or multiplexer) in place of the COM port. "
                    "HART-IP has no password: use it only on a network you trust. Leave the "
                    "host empty to use the COM port again."));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    auto* host = new QLineEdit(current ? QString::fromStdString(current->host) : QString());
    auto* port = new QSpinBox;
    port->setRange(1, 65535);
    // 5094 is the registered port of HART-IP and is offered when no server is set yet.
    port->setValue(current ? current->port : 5094);
    auto* transport = new QComboBox;
    transport->addItems({QObject::tr("UDP"), QObject::tr("TCP")});
    // The order of the items matters: index 1 is TCP both here and where the result is built.
    transport->setCurrentIndex(current && current->tcp ? 1 : 0);
    form->addRow(QObject::tr("&Host:"), host);
    form->addRow(QObject::tr("&Port:"), port);
    form->addRow(QObject::tr("&Transport:"), transport);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // A host of nothing but spaces counts as empty and so selects the COM port.
    const QString name = host->text().trimmed();
    if (name.isEmpty()) {
        return std::optional<hartip::Endpoint>{};
    }
    // The cast to 16 bits loses nothing, since the spin box holds the port to 1 to 65535.
    return std::optional<hartip::Endpoint>(
        hartip::Endpoint{name.toStdString(), static_cast<std::uint16_t>(port->value()),
                         transport->currentIndex() == 1});
}

// Builds the empty form; show fills it for a device. The rows that are read go into m_rows and the
// fields that can be changed into m_edits.
GenericDeviceDialog::GenericDeviceDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("genericDeviceDialog"));
    setWindowTitle(tr("Generic device"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        tr("This device is not a Tessaline QTX. Its identity and universal values are shown; "
           "its tag, texts, range and damping can be changed with the universal commands, and "
           "each is read back. The QTX's own operations are not available for it."));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    // What the device told beside what may be changed: it fits a laptop's screen.
    auto* columns = new QHBoxLayout;
    m_rows = new QFormLayout;
    columns->addLayout(m_rows, 1);
    auto* editing = new QVBoxLayout;
    columns->addLayout(editing, 1);
    layout->addLayout(columns);
    // Has to exist before the first call of field, which adds its row to it.
    m_edits = new QFormLayout;
    // The limits for the tag, long tag, descriptor and message, 8, 32, 16 and 32 characters, are
    // the lengths HART gives these texts. The three numbers get 24, as they are typed as text.
    m_tag = field(QStringLiteral("genericTag"), tr("&Tag"), 8);
    m_longTag = field(QStringLiteral("genericLongTag"), tr("&Long tag"), 32);
    m_descriptor = field(QStringLiteral("genericDescriptor"), tr("&Descriptor"), 16);
    m_message = field(QStringLiteral("genericMessage"), tr("&Message"), 32);
    m_upper = field(QStringLiteral("genericUpperRange"), tr("&Upper range value"), 24);
    m_lower = field(QStringLiteral("genericLowerRange"), tr("Lowe&r range value"), 24);
    m_damping = field(QStringLiteral("genericDamping"), tr("D&amping (s)"), 24);
    editing->addLayout(m_edits);
    m_result = new QLabel;
    m_result->setObjectName(QStringLiteral("genericWriteResult"));
    m_result->setWordWrap(true);
    m_result->setTextFormat(Qt::PlainText);
    m_result->setAccessibleName(tr("Result of the write"));
    editing->addWidget(m_result);
    editing->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    m_write = buttons->addButton(tr("Review and &Write..."), QDialogButtonBox::ActionRole);
    m_write->setObjectName(QStringLiteral("genericWrite"));
    m_write->setToolTip(tr("Lists what changes, then writes it and reads it back"));
    // Sends the texts just as typed; nothing is checked or converted to a number in this dialog.
    connect(m_write, &QPushButton::clicked, this, [this] { emit writeAsked(typed()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// The ampersand in the label marks its shortcut key, and the buddy makes that key move to the
// field. It is taken out for a screen reader, so "Lowe&r range value" is spoken as "Lower range
// value".
QLineEdit* GenericDeviceDialog::field(const QString& name, const QString& label, int length) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setMaxLength(length);
    // A message's 32 characters stay readable.
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 34);
    auto* buddy = new QLabel(label);
    buddy->setBuddy(edit);
    edit->setAccessibleName(QString(label).remove(QLatin1Char('&')));
    m_edits->addRow(buddy, edit);
    return edit;
}

// Can be called again for another device or after a write: the rows are built anew and every field
// is set from the device, so text typed but not written is lost.
void GenericDeviceDialog::show(const session::UniversalDevice& device) {
    m_device = device;
    // removeRow also deletes the row's widgets. Old labels left behind would keep their object
    // names, and value() could find them in place of the new ones.
    while (m_rows->rowCount() > 0) {
        m_rows->removeRow(0);
    }
    for (const auto& [name, text] : session::UniversalDeviceRows(device)) {
        auto* value = new QLabel(QString::fromStdString(text));
        value->setTextFormat(Qt::PlainText);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The row's name doubles as the object name by which value() looks the label up.
        value->setObjectName(QString::fromStdString(name));
        const auto extended = session::ExtendedDeviceStatus(device);
        // The colour goes only on the NE 107 row, and only if the device gave an extended status.
        // The name is compared in its translated form, so it must be the same text that
        // UniversalDeviceRows uses.
        if (name != session::Tr("Session", "Status (NE 107)") || !extended) {
            m_rows->addRow(QString::fromStdString(name) + QStringLiteral(":"), value);
            continue;
        }
        // NE 107's colour beside its class, for the eye; the words say the same.
        const auto colour = session::Ne107Colour(session::Ne107Class(*extended));
        auto* swatch = new QFrame;
        swatch->setObjectName(QStringLiteral("genericStatusColour"));
        swatch->setFixedSize(14, 14);
        // A plain frame paints no background of its own; with this set it is filled with the
        // palette's Window colour, which is set just below.
        swatch->setAutoFillBackground(true);
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window, QColor(colour.red, colour.green, colour.blue));
        swatch->setPalette(palette);
        auto* row = new QHBoxLayout;
        row->addWidget(swatch);
        row->addWidget(value, 1);
        m_rows->addRow(QString::fromStdString(name) + QStringLiteral(":"), row);
    }
    // Numbers are written in the desktop's format, so the fields start out in the form the user
    // types.
    const auto typed = session::TypedFrom(device, DesktopNumberFormat());
    m_tag->setText(QString::fromStdString(typed.tag));
    m_longTag->setText(QString::fromStdString(typed.longTag));
    // The long tag came with HART 6, so the field is disabled for a device of revision 5 and open
    // for one of revision 7.
    m_longTag->setEnabled(device.identity.universalRevision >= 6);
    m_descriptor->setText(QString::fromStdString(typed.descriptor));
    m_message->setText(QString::fromStdString(typed.message));
    m_damping->setText(QString::fromStdString(typed.damping));
    m_upper->setText(QString::fromStdString(typed.upperRangeValue));
    m_lower->setText(QString::fromStdString(typed.lowerRangeValue));
    // Named in full because the show with a device hides the base class's. The two calls after it
    // bring the window forward if it was already open behind others.
    QDialog::show();
    raise();
    activateWindow();
}

// Returns all the fields, changed or not, and the long tag even when its field is disabled.
// Telling what changed is left to the receiver.
session::TypedUniversal GenericDeviceDialog::typed() const {
    session::TypedUniversal t;
    t.tag = m_tag->text().toStdString();
    t.longTag = m_longTag->text().toStdString();
    t.descriptor = m_descriptor->text().toStdString();
    t.message = m_message->text().toStdString();
    t.damping = m_damping->text().toStdString();
    t.upperRangeValue = m_upper->text().toStdString();
    t.lowerRangeValue = m_lower->text().toStdString();
    return t;
}

// To be called with true before a write and false after it. The fields become read-only rather
// than disabled, so the texts can still be read and copied, and the long tag keeps the enabled
// state that show gave it for the device's revision.
void GenericDeviceDialog::setWriting(bool writing) {
    for (auto* edit : {m_tag, m_descriptor, m_message, m_damping, m_upper, m_lower}) {
        edit->setReadOnly(writing);
    }
    m_longTag->setReadOnly(writing);
    m_write->setEnabled(!writing);
}

// The text is set first, so that the announcement is about the new result.
void GenericDeviceDialog::showResult(const QString& text, bool alert) {
    m_result->setText(text);
    AnnounceChange(m_result, alert);
}

// Searches the dialog's children at any depth by object name, so it also finds the status label
// that sits beside the colour. A name with no label gives an empty string, the same as a label
// without text.
QString GenericDeviceDialog::value(const QString& name) const {
    const auto* label = findChild<QLabel*>(name);
    return label != nullptr ? label->text() : QString();
}

}  // namespace tsl::ui
