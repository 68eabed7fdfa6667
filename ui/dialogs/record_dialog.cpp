/*
 * Lists the recorded devices and their days, shows the chosen record as text and exports it as a
 * PDF. A choice in either box leads to showDevice(), which, like exportPdf(), reads through
 * readThen(): a worker thread reads the entries and a function posted back hands them to the
 * dialog. Two counters keep overlapping reads apart: m_pending holds the export closed while a
 * read is under way, and m_shown lets only the newest view request fill the text.
 */
#include "ui/dialogs/record_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <thread>

#include "session/record/record_text.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/views/report_drawing.h"
#include "ui/window/ui_poster.h"

namespace tsl::ui {

RecordDialog::RecordDialog(std::filesystem::path folder, std::uint32_t currentDevice,
                           FileNameAsker askFileName, QString technician, QWidget* parent)
    : QDialog(parent),
      m_folder(std::move(folder)),
      m_current(currentDevice),
      m_askFileName(std::move(askFileName)) {
    setObjectName(QStringLiteral("recordDialog"));
    setWindowTitle(tr("Commissioning Record"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_devices = new QComboBox(this);
    m_devices->setObjectName(QStringLiteral("recordDevices"));
    form->addRow(tr("&Device:"), m_devices);
    m_days = new QComboBox(this);
    m_days->setObjectName(QStringLiteral("recordDays"));
    form->addRow(tr("D&ays:"), m_days);
    m_technician = new QLineEdit(technician, this);
    m_technician->setObjectName(QStringLiteral("recordTechnician"));
    form->addRow(tr("&Technician:"), m_technician);
    layout->addLayout(form);
    m_notices = new QLabel(this);
    m_notices->setObjectName(QStringLiteral("recordNotices"));
    m_notices->setWordWrap(true);
    m_notices->hide();
    layout->addWidget(m_notices);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("recordText"));
    m_text->setAccessibleName(tr("Record entries"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(m_text, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_export = buttons->addButton(tr("&Export PDF..."), QDialogButtonBox::ActionRole);
    m_export->setObjectName(QStringLiteral("recordExport"));
    connect(m_export, &QPushButton::clicked, this, &RecordDialog::exportPdf);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The days are refilled first, because showDevice() reads for the day chosen in that box.
    connect(m_devices, &QComboBox::currentIndexChanged, this, [this] {
        listDays();
        showDevice();
    });
    connect(m_days, &QComboBox::currentIndexChanged, this, [this] { showDevice(); });
    resize(760, 520);
    // Last, since it fills the boxes, writes the text and switches the export button, which must
    // all exist by then.
    reload();
}

void RecordDialog::reload() {
    // With an empty list, as on the call from the constructor, there is no choice to keep and the
    // current device is looked for instead.
    const auto keep = chosenDevice().value_or(m_current);
    {
        // Clearing and the first added item both change the current index; unblocked, each would
        // start a read of its own.
        const QSignalBlocker quiet(m_devices);
        m_devices->clear();
        for (const auto& device : record::ListRecords(m_folder)) {
            const auto id = device.device.deviceId;
            if (m_devices->findData(static_cast<qulonglong>(id)) >= 0) {
                continue;  // the same ID of another manufacturer reads together
            }
            m_devices->addItem(QString::fromStdString(
                                   session::RecordDeviceLine(device, record::FirstEntry(device))),
                               static_cast<qulonglong>(id));
        }
        // A device no longer listed gives -1 and falls back to the first row. In an empty box the
        // index stays -1, which chosenDevice() reports as no device.
        const int at = m_devices->findData(static_cast<qulonglong>(keep));
        m_devices->setCurrentIndex(at >= 0 ? at : 0);
    }
    // The blocked signals started nothing, so the days and the text are brought up to date by
    // hand, in the order the device box's handler uses.
    listDays();
    showDevice();
}

void RecordDialog::listDays() {
    // Callers run showDevice() right after this; a signal from the refill would read the same
    // record twice. The refill also puts the choice back to all days.
    const QSignalBlocker quiet(m_days);
    m_days->clear();
    // Added without data: chosenDay() takes the invalid variant as no single day.
    m_days->addItem(tr("All days"));
    if (const auto device = chosenDevice()) {
        for (const auto& day : record::DeviceRecordDays(m_folder, *device)) {
            m_days->addItem(QString::fromStdString(day), QString::fromStdString(day));
        }
    }
}

std::optional<std::uint32_t> RecordDialog::chosenDevice() const {
    if (m_devices->currentIndex() < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(m_devices->currentData().toULongLong());
}

std::optional<std::string> RecordDialog::chosenDay() const {
    const QVariant day = m_days->currentData();
    if (!day.isValid()) {
        return std::nullopt;
    }
    return day.toString().toStdString();
}

QString RecordDialog::shownText() const {
    return m_text->toPlainText();
}

QString RecordDialog::technician() const {
    return m_technician->text().trimmed();
}

// Does nothing without a chosen device. Otherwise folder, device, day and the wait are copied into
// the thread's function before it starts, so the worker touches no member of the dialog.
void RecordDialog::readThen(std::function<void(record::RecordEntries)> then) {
    const auto device = chosenDevice();
    if (!device) {
        return;
    }
    // A count, not a flag, since reads overlap: two quick choices take it to 2, the first result
    // back to 1, and the export opens again only at 0.
    ++m_pending;
    m_export->setEnabled(false);
    // Tested only in the posted function below. It guards the callbacks as well, which hold a bare
    // pointer to the dialog.
    QPointer<RecordDialog> self(this);
    UiPoster* const poster = &ApplicationPoster();
    std::thread([self, poster, folder = m_folder, id = *device, day = chosenDay(),
                 wait = m_beforeReading, then = std::move(then)]() mutable {
        if (wait) {
            wait();
        }
        // Behind a shared pointer, a copy of the posted function copies the pointer and not the
        // entries.
        auto read =
            std::make_shared<record::RecordEntries>(record::ReadDeviceRecord(folder, id, day));
        poster->post([self, then = std::move(then), read]() mutable {
            if (self == nullptr) {
                return;  // the dialog is gone; nothing to show
            }
            // Counted down before the callback runs: a failed export waits in a message box inside
            // it, and the dialog would count as busy all that time.
            --self->m_pending;
            self->m_export->setEnabled(self->m_pending == 0);
            then(std::move(*read));
        });
    }).detach();
}

void RecordDialog::showDevice() {
    if (!chosenDevice()) {
        m_notices->hide();
        m_text->setPlainText(
            tr("Nothing is recorded yet in %1.").arg(QString::fromStdString(m_folder.string())));
        return;
    }
    // Choosing device A and then B makes requests 1 and 2. If A's entries arrive last, 1 no longer
    // equals 2 and they are dropped, so B stays in view. Exports leave this number alone and so
    // never cancel a view.
    const std::uint64_t request = ++m_shown;
    m_text->setPlainText(tr("Reading the record..."));
    readThen([this, request](record::RecordEntries read) {
        if (request != m_shown) {
            return;  // another device or day was chosen since
        }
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
    });
}

// Reads the record afresh for the report instead of using the text in view. The PDF is written in
// the callback, after the read has come back.
void RecordDialog::exportPdf() {
    const auto device = chosenDevice();
    // The button is disabled during a read, but this method is public and can be called without
    // it.
    if (!device || busy()) {
        return;
    }
    const auto path = m_askFileName(session::SaveRequest("pdf", "PDF files"));
    if (!path) {
        return;
    }
    // Taken before the read starts, so typing in the field meanwhile does not change who signs
    // this report. The signal goes out once a file name is given, whether or not the writing then
    // succeeds.
    const QString name = technician();
    emit technicianUsed(name);
    readThen([this, path = *path, id = *device, name](record::RecordEntries read) {
        const auto pages = session::RecordReportPages(read, id, name.toStdString());
        std::string cause;
        if (!WriteReportPdfPages(path, pages, "Commissioning Record", cause)) {
            (void)ShowMessage(this, {"ERROR", "Unable to open file\n\n" + path + ": " + cause,
                                     session::Icon::Exclamation, session::Buttons::Ok});
        }
    });
}

}  // namespace tsl::ui
