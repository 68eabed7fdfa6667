/*
 * Shows the commissioning records kept in a folder, one device at a time, and exports the chosen
 * device's record as a PDF. The constructor builds the widgets and then calls reload, which fills
 * the device box from the folder; a new choice in the box leads to showDevice, which reads that
 * device's record again and replaces the notices and the text. The box is the one store of the
 * choice: chosenDevice derives the ID from it, and reload, showDevice and exportPdf ask it there.
 */
#include "ui/record_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "record/record_reader.h"
#include "session/record_text.h"
#include "ui/message_boxes.h"
#include "ui/report_drawing.h"

namespace tsl::ui {

RecordDialog::RecordDialog(std::filesystem::path folder, std::uint32_t currentDevice,
                           FileNameAsker askFileName, QWidget* parent)
    : QDialog(parent),
      m_folder(std::move(folder)),
      m_current(currentDevice),
      m_askFileName(std::move(askFileName)) {
    setObjectName(QStringLiteral("recordDialog"));
    setWindowTitle(tr("Commissioning Record"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(tr("&Device:"), this);
    m_devices = new QComboBox(this);
    m_devices->setObjectName(QStringLiteral("recordDevices"));
    label->setBuddy(m_devices);
    row->addWidget(label);
    row->addWidget(m_devices, 1);
    layout->addLayout(row);
    m_notices = new QLabel(this);
    m_notices->setObjectName(QStringLiteral("recordNotices"));
    m_notices->setWordWrap(true);
    m_notices->hide();
    layout->addWidget(m_notices);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("recordText"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(m_text, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto* exportButton = buttons->addButton(tr("&Export PDF..."), QDialogButtonBox::ActionRole);
    exportButton->setObjectName(QStringLiteral("recordExport"));
    connect(exportButton, &QPushButton::clicked, this, &RecordDialog::exportPdf);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(m_devices, &QComboBox::currentIndexChanged, this, [this] { showDevice(); });
    resize(760, 520);
    // Comes last, since it uses the box, the notice label and the text field created above.
    reload();
}

void RecordDialog::reload() {
    // Taken before the box is cleared, which would lose the choice. On the first call the box is
    // still empty, so the current device is used instead.
    const auto keep = chosenDevice().value_or(m_current);
    // Clearing the box and adding the first item change the current index, which would run
    // showDevice on a half-filled box. The signals stay blocked to the end of the function, so
    // showDevice is called once by hand below.
    const QSignalBlocker quiet(m_devices);
    m_devices->clear();
    for (const auto& device : record::ListRecords(m_folder)) {
        const auto id = device.device.deviceId;
        if (m_devices->findData(static_cast<qulonglong>(id)) >= 0) {
            continue;  // the same ID of another manufacturer reads together
        }
        m_devices->addItem(
            QString::fromStdString(session::RecordDeviceLine(device, record::FirstEntry(device))),
            static_cast<qulonglong>(id));
    }
    // An ID that is no longer in the folder falls back to the first entry. In an empty box index 0
    // is not valid, so the index stays -1 and showDevice puts up the nothing-recorded text.
    const int at = m_devices->findData(static_cast<qulonglong>(keep));
    m_devices->setCurrentIndex(at >= 0 ? at : 0);
    showDevice();
}

std::optional<std::uint32_t> RecordDialog::chosenDevice() const {
    if (m_devices->currentIndex() < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(m_devices->currentData().toULongLong());
}

QString RecordDialog::shownText() const {
    return m_text->toPlainText();
}

void RecordDialog::showDevice() {
    const auto device = chosenDevice();
    if (!device) {
        m_notices->hide();
        m_text->setPlainText(
            tr("Nothing is recorded yet in %1.").arg(QString::fromStdString(m_folder.string())));
        return;
    }
    const auto read = record::ReadDeviceRecord(m_folder, *device);
    QStringList notices;
    for (const auto& notice : read.notices) {
        notices << QString::fromStdString(notice);
    }
    m_notices->setText(notices.join(QLatin1Char('\n')));
    m_notices->setVisible(!notices.isEmpty());
    QStringList lines;
    for (const auto& entry : read.entries) {
        for (const auto& line : session::RecordEntryLines(entry)) {
            lines << QString::fromStdString(line);
        }
    }
    m_text->setPlainText(lines.join(QLatin1Char('\n')));
    // The latest operation first in view.
    m_text->moveCursor(QTextCursor::End);
    m_text->ensureCursorVisible();
}

void RecordDialog::exportPdf() {
    const auto device = chosenDevice();
    if (!device) {
        return;
    }
    const auto path = m_askFileName({true, "pdf", "*.pdf", "PDF files (*.pdf)|*.pdf|", {}});
    if (!path) {
        return;
    }
    // Reads the record anew, so the PDF can hold entries added since the text was last shown.
    const auto pages =
        session::RecordReportPages(record::ReadDeviceRecord(m_folder, *device), *device);
    std::string cause;
    if (!WriteReportPdfPages(*path, pages, "Commissioning Record", cause)) {
        (void)ShowMessage(this, {"ERROR", "Unable to open file\n\n" + *path + ": " + cause,
                                 session::Icon::Exclamation, session::Buttons::Ok});
    }
}

}  // namespace tsl::ui
