/*
 * Runs a batch that configures one device per row of a CSV plan, starting from a template or the
 * form's configuration. Opening either file leads to checkPlan, which rebuilds the plan and the
 * table; run then asks, opens the journal and hands a batch operation to the operation host. The
 * batch reports back through hooks that update rows, ask for the next device and write
 * certificates. The plan, the batch and the pending "connected" answer are the shared state, and
 * updateEnabling derives the buttons from them.
 */
#include "ui/dialogs/batch_dialog.h"

#include "ui/dialogs/review_dialog.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

#include "device/configuration_file.h"
#include "session/controller/session_controller.h"
#include "session/monitor/monitor_log.h"
#include "session/operations/batch_certificate.h"
#include "session/plans/batch_results.h"
#include "session/plans/transfer_preview.h"
#include "session/texts/outcome_text.h"
#include "ui/platform/widget_helpers.h"
#include "ui/views/report_drawing.h"
#include "ui/views/transfer_preview_view.h"
#include "ui/window/operation_host.h"

namespace tsl::ui {

namespace {

namespace fs = std::filesystem;

// The order must match both the header labels and the cells built in fillRows. ColumnCount has to
// stay last, as it sizes the table.
enum Column { RowColumn, TagColumn, DeviceColumn, StateColumn, NoteColumn, ColumnCount };

// The switch has no default, so a compiler can warn when a new state lacks a text. Failed breaks
// out to the final return, which also covers a value outside the enum.
QString StateText(session::RowState state) {
    switch (state) {
        case session::RowState::Waiting:
            return BatchDialog::tr("waiting");
        case session::RowState::Bound:
            return BatchDialog::tr("bound");
        case session::RowState::Written:
            return BatchDialog::tr("written");
        case session::RowState::Verified:
            return BatchDialog::tr("verified");
        case session::RowState::Checked:
            return BatchDialog::tr("checked");
        case session::RowState::Done:
            return BatchDialog::tr("done");
        case session::RowState::Failed:
            break;
    }
    return BatchDialog::tr("failed");
}

}  // namespace

BatchDialog::BatchDialog(OperationHost* operations, session::SessionController& controller,
                         BatchDialogHooks hooks, QWidget* parent)
    : QDialog(parent),
      m_operations(operations),
      m_controller(controller),
      m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("batchDialog"));
    setWindowTitle(tr("Batch"));

    m_planLabel = new QLabel(tr("No plan opened."));
    m_planLabel->setObjectName(QStringLiteral("batchPlan"));
    m_planLabel->setWordWrap(true);
    m_templateLabel = new QLabel(tr("Template: the form's configuration"));
    m_templateLabel->setObjectName(QStringLiteral("batchTemplate"));
    m_openPlan = PushButton(tr("&Plan..."), QStringLiteral("batchOpenPlan"));
    m_openPlan->setToolTip(tr("A CSV file: a header of configuration fields, a row per device"));
    m_openTemplate = PushButton(tr("&Template..."), QStringLiteral("batchOpenTemplate"));
    m_openTemplate->setToolTip(tr("The .qtx file every row starts from"));
    auto* files = new QHBoxLayout;
    files->addWidget(m_openPlan);
    files->addWidget(m_openTemplate);
    files->addStretch();

    m_table = new QTableWidget(0, ColumnCount);
    m_table->setObjectName(QStringLiteral("batchRows"));
    m_table->setAccessibleName(tr("Rows of the plan"));
    m_table->setHorizontalHeaderLabels(
        {tr("Row"), tr("Tag"), tr("Device"), tr("State"), tr("Note")});
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // The selected row decides both the preview and whether its certificate can be opened, so both
    // are refreshed together.
    connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] {
        showPreview();
        updateEnabling();
    });

    m_preview = new TransferPreviewView;
    m_preview->setObjectName(QStringLiteral("batchPreview"));
    m_preview->setAccessibleName(tr("Transfer preview of the row chosen"));
    m_preview->viewport()->setAccessibleName(m_preview->accessibleName());
    m_preview->setMinimumHeight(200);

    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("batchStatus"));
    m_status->setWordWrap(true);
    m_status->setAccessibleName(tr("Batch status"));

    m_run = PushButton(tr("&Run"), QStringLiteral("batchRun"));
    m_connected = PushButton(tr("C&onnected"), QStringLiteral("batchConnected"));
    m_connected->setToolTip(tr("The device asked for is on the bench"));
    m_stop = PushButton(tr("&Stop"), QStringLiteral("batchStop"));
    m_certificate = PushButton(tr("Open C&ertificate"), QStringLiteral("batchCertificate"));
    auto* close = PushButton(tr("&Close"), QStringLiteral("batchClose"));
    connect(m_openPlan, &QPushButton::clicked, this, [this] {
        session::FileDialogRequest request;
        request.defaultExtension = "csv";
        request.fileName = "*.csv";
        request.filter = "CSV Files (*.csv)|*.csv|";
        if (const auto path = m_hooks.askFileName(request)) {
            (void)openPlan(*path);
        }
    });
    connect(m_openTemplate, &QPushButton::clicked, this, [this] {
        session::FileDialogRequest request;
        request.defaultExtension = "qtx";
        request.fileName = "*.qtx";
        request.filter = "QTX Configuration Files (*.qtx)|*.qtx|";
        if (const auto path = m_hooks.askFileName(request)) {
            (void)openTemplate(*path);
        }
    });
    connect(m_run, &QPushButton::clicked, this, [this] { (void)run(); });
    connect(m_connected, &QPushButton::clicked, this, &BatchDialog::connected);
    connect(m_stop, &QPushButton::clicked, this, &BatchDialog::stop);
    connect(m_certificate, &QPushButton::clicked, this, &BatchDialog::openCertificate);
    // Close goes through reject, so it stops a running batch just as Escape does.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    for (auto* button : {m_run, m_connected, m_stop, m_certificate}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_planLabel);
    layout->addWidget(m_templateLabel);
    layout->addLayout(files);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_preview, 1);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    resize(820, 640);

    // The host's state also changes through operations this dialog did not start, and those decide
    // whether Run is available.
    connect(m_operations, &OperationHost::stateChanged, this, &BatchDialog::updateEnabling);
    updateEnabling();
}

// True only while the host runs this dialog's own batch. m_batch alone would not tell, as it is
// kept after the end for its results.
bool BatchDialog::running() const {
    return m_batch && m_operations->runs(m_batch.get());
}

QString BatchDialog::statusText() const {
    return m_status->text();
}

void BatchDialog::setStatus(const QString& text, bool alert) {
    m_status->setText(text);
    AnnounceChange(m_status, alert);
}

// Returns true only if the plan was accepted, not merely read. Refused while a batch runs, because
// checkPlan would drop that batch.
bool BatchDialog::openPlan(const std::string& path) {
    if (running()) {
        return false;
    }
    std::string why;
    if (!session::ReadPlanFile(path, m_planText, why)) {
        setStatus(QString::fromStdString(why), true);
        return false;
    }
    // The path is kept even if the plan is then refused, so that choosing another template can
    // check the same text again.
    m_planPath = path;
    m_planLabel->setText(
        tr("Plan: %1 (journal %2, certificates in %3)")
            .arg(QString::fromStdString(path),
                 QString::fromStdString(session::JournalBeside(path).string()),
                 QString::fromStdString(session::CertificatesBeside(path).string())));
    checkPlan();
    return m_plan.has_value();
}

// Loads the file into a throwaway model just to learn whether it is usable; only the path is kept,
// and checkPlan loads it again. On failure the earlier template stays in force.
bool BatchDialog::openTemplate(const std::string& path) {
    if (running()) {
        return false;
    }
    device::QTXHartHelper model = m_hooks.formConfiguration();
    const auto loaded = device::LoadConfigurationFile(path, model);
    if (!loaded.ok) {
        setStatus(tr("Cannot use the template %1: %2")
                      .arg(QString::fromStdString(path), QString::fromStdString(loaded.cause)),
                  true);
        return false;
    }
    m_templatePath = path;
    m_templateLabel->setText(tr("Template: %1").arg(QString::fromStdString(path)));
    // The rows are built on the template, so an open plan must be read again: it may now pass or
    // fail differently.
    if (!m_planPath.empty()) {
        checkPlan();
    }
    return true;
}

// Rebuilds everything from the plan's text and a fresh copy of the form's configuration. Callers
// must first make sure that no batch is running.
void BatchDialog::checkPlan() {
    device::QTXHartHelper templateModel = m_hooks.formConfiguration();
    if (m_templatePath) {
        (void)device::LoadConfigurationFile(*m_templatePath, templateModel);
    }
    auto reading = session::ReadBatchPlan(m_planText, templateModel);
    m_plan = std::move(reading.plan);
    // The old batch's states and results belong to the old rows. Left in place, they could enable
    // the certificate button for a row of the new plan.
    m_batch.reset();
    fillRows();
    if (!m_plan) {
        QString text = tr("The plan was refused; nothing was sent:");
        for (const auto& problem : reading.problems) {
            text += QStringLiteral("\n") + QString::fromStdString(problem.describe());
        }
        setStatus(text, true);
    } else {
        setStatus(
            tr("%n device(s) to commission.", nullptr, static_cast<int>(m_plan->rows.size())));
    }
    updateEnabling();
}

void BatchDialog::fillRows() {
    m_table->setRowCount(0);
    if (!m_plan) {
        return;
    }
    for (const auto& row : m_plan->rows) {
        const int r = m_table->rowCount();
        m_table->insertRow(r);
        QString device;
        // A device ID takes precedence over an address, and a row with neither means whatever
        // device is on the bench. The ID is padded to six hex digits, so 43981 shows the digits
        // 00ABCD.
        if (row.deviceId) {
            device = QStringLiteral("0x%1").arg(*row.deviceId, 6, 16, QLatin1Char('0')).toUpper();
        } else if (row.address) {
            device = tr("address %1").arg(*row.address);
        } else {
            device = tr("on the bench");
        }
        QString note;
        for (const auto& f : row.findings) {
            note += (note.isEmpty() ? QString() : QStringLiteral("; ")) + LintLevelText(f.level) +
                    QStringLiteral(": ") + QString::fromStdString(f.text);
        }
        const QStringList cells{QString::number(row.row), QString::fromStdString(row.tag()), device,
                                StateText(session::RowState::Waiting), note};
        for (int c = 0; c < ColumnCount; ++c) {
            m_table->setItem(r, c, new QTableWidgetItem(cells[c]));
        }
    }
    m_table->resizeColumnsToContents();
    // Selecting the first row fires the selection signal, which fills the preview without a
    // separate call.
    if (m_table->rowCount() > 0) {
        m_table->selectRow(0);
    }
}

void BatchDialog::showPreview() {
    const int r = m_table->currentRow();
    // The selection can change while the table is being cleared or refilled, so the row is checked
    // against the present plan before it is used as an index.
    if (!m_plan || r < 0 || r >= static_cast<int>(m_plan->rows.size())) {
        return;
    }
    m_preview->show(session::PreviewTransfer(m_plan->rows[static_cast<std::size_t>(r)].planned));
}

// Everything that can fail on this computer, the certificate folder and the journal, is tried
// before the batch starts, so such a failure sends nothing to a device. Returns true only if the
// host accepted the batch.
bool BatchDialog::run() {
    if (!m_plan || running()) {
        return false;
    }
    if (m_hooks.ask(
            {"Batch",
             tr("Commission %n device(s) from %1?", nullptr, static_cast<int>(m_plan->rows.size()))
                 .arg(QString::fromStdString(fs::path(m_planPath).filename().string()))
                 .toStdString(),
             session::Icon::Exclamation, session::Buttons::YesNo}) != session::Answer::Yes) {
        return false;
    }
    std::string why;
    auto journal = std::make_shared<session::BatchJournal>();
    std::error_code ec;
    const auto certificates = session::CertificatesBeside(m_planPath);
    fs::create_directories(certificates, ec);
    // If the folder failed, the journal is not opened at all, and the message below picks its text
    // by the same test. The plan's fingerprint goes to the journal to tie it to this plan's
    // content.
    if (ec || !journal->open(session::JournalBeside(m_planPath), m_plan->fingerprint, why)) {
        setStatus(QString::fromStdString(ec ? "cannot write certificates to " +
                                                  certificates.string() + ": " + ec.message()
                                            : why),
                  true);
        return false;
    }
    m_hooks.prepare();
    session::BatchHooks hooks;
    // The host shares ownership of the batch, so the hooks may be called after the dialog is gone.
    // They hold a QPointer, which turns null then, and check it before each use.
    QPointer<BatchDialog> self(this);
    hooks.changed = [self](const session::PlanRow& row, session::RowState state,
                           const std::string& text) {
        if (self) {
            self->rowChanged(row, state, text);
        }
    };
    // The answer is not given here but stored, and the batch waits until connected() or stop()
    // takes it. Without a window nobody could answer, so it is declined at once.
    hooks.connectNext = [self](const session::PlanRow& row, std::function<void(bool)> answer) {
        if (!self) {
            answer(false);
            return;
        }
        self->m_connectedAnswer = std::move(answer);
        self->setStatus(tr("Connect the device for row %1 (%2), then press Connected.")
                            .arg(row.row)
                            .arg(QString::fromStdString(row.tag())));
        self->updateEnabling();
        self->m_connected->setFocus();
    };
    // The returned text is an error message, and an empty one means success. A closed window
    // therefore has to return some text, or the row would pass without a certificate.
    hooks.finished = [self](const session::PlanRow&, const nlohmann::ordered_json& result) {
        return self ? self->writeCertificate(result) : std::string("the window closed");
    };
    m_journal = std::move(journal);
    m_batch = std::make_shared<session::BatchCommission>(m_controller, *m_plan, m_journal,
                                                         std::move(hooks));
    const bool started = m_operations->run(m_batch, [self](session::Operation&) {
        if (self) {
            self->finished();
        }
    });
    // The host refused the batch. It is dropped so that no later check mistakes it for one that
    // ran.
    if (!started) {
        m_batch.reset();
        setStatus(tr("Must be idle before a batch."), true);
        return false;
    }
    setStatus(tr("Commissioning..."));
    updateEnabling();
    return true;
}

// Stores the result first and then draws the PDF, both in the folder beside the plan. If the first
// step fails no PDF is written. Returns an empty string on success, otherwise the reason.
// openCertificate builds the same PDF name from the result, so the naming must change in both
// places.
std::string BatchDialog::writeCertificate(const nlohmann::ordered_json& result) {
    const auto folder = session::CertificatesBeside(m_planPath);
    if (auto failed = session::WriteBatchResult(folder, result); !failed.empty()) {
        return failed;
    }
    const session::BatchCertificateContext context{fs::path(m_planPath).filename().string(),
                                                   session::IsoUtcMillis(session::WallClock::now()),
                                                   m_hooks.simulated};
    const auto pdf = (folder / (session::BatchResultStem(result) + ".pdf")).string();
    std::string cause;
    if (!WriteReportPdfPages(pdf, session::BatchCertificatePages(result, context),
                             "Commissioning Certificate", cause)) {
        return "cannot write " + pdf + ": " + cause;
    }
    return {};
}

void BatchDialog::connected() {
    // The member is emptied before the answer is called, so an answer is given once, and a new
    // question asked during the call can be stored without being wiped afterwards. The status is
    // set first for the same reason: the call may replace it.
    if (auto answer = std::exchange(m_connectedAnswer, nullptr)) {
        setStatus(tr("Commissioning..."));
        answer(true);
    }
    updateEnabling();
}

// A batch waiting for a device is released with a "no" before the host is asked to stop. That
// answer may already end the batch, which is why running() is tested only afterwards.
void BatchDialog::stop() {
    if (auto answer = std::exchange(m_connectedAnswer, nullptr)) {
        answer(false);
    }
    if (running()) {
        m_operations->stop();
    }
}

void BatchDialog::reject() {
    stop();
    QDialog::reject();
}

// Finds the table row by the plan's own row number, not by position. The text means different
// things: the device when the state is Bound, otherwise a note. An empty text leaves the existing
// note, such as the plan's findings, in place.
void BatchDialog::rowChanged(const session::PlanRow& row, session::RowState state,
                             const std::string& text) {
    if (!m_plan) {
        return;
    }
    for (int r = 0; r < m_table->rowCount(); ++r) {
        if (m_table->item(r, RowColumn)->text() != QString::number(row.row)) {
            continue;
        }
        m_table->item(r, StateColumn)->setText(StateText(state));
        m_table->resizeColumnToContents(StateColumn);
        if (state == session::RowState::Bound) {
            m_table->item(r, DeviceColumn)->setText(QString::fromStdString(text));
            m_table->resizeColumnToContents(DeviceColumn);
        } else if (!text.empty()) {
            m_table->item(r, NoteColumn)->setText(QString::fromStdString(text));
        }
        if (state == session::RowState::Failed) {
            setStatus(tr("Row %1 failed: %2").arg(row.row).arg(QString::fromStdString(text)), true);
        }
    }
    updateEnabling();
}

// Called by the host when the batch ends, whatever the reason. An answer still pending has nobody
// left to take it and is dropped first.
void BatchDialog::finished() {
    m_connectedAnswer = nullptr;
    if (!m_batch) {
        return;
    }
    int done = 0;
    int failed = 0;
    // Rows never reached count as neither: a plan of 10 stopped after 3 successes and 1 failure
    // reads "3 of 10 done, 1 failed."
    for (const auto& row : m_plan->rows) {
        done += m_batch->state(row.row) == session::RowState::Done ? 1 : 0;
        failed += m_batch->state(row.row) == session::RowState::Failed ? 1 : 0;
    }
    QString text = tr("%1 of %2 done, %3 failed.").arg(done).arg(m_plan->rows.size()).arg(failed);
    // The batch's own failure text wins; the general outcome is described only if there is none.
    if (!m_batch->failureText().empty()) {
        text += QStringLiteral(" ") + QString::fromStdString(m_batch->failureText());
    } else if (const auto ended = m_batch->Failure()) {
        text +=
            QStringLiteral(" ") +
            (ended->kind == hart::OutcomeKind::Stopped
                 ? tr("Stopped; Run goes on where it stopped.")
                 : tr("Ended: %1").arg(QString::fromStdString(session::DescribeOutcome(*ended))));
    }
    setStatus(text, failed > 0 || m_batch->Failure().has_value());
    // Only the dialog's hold on the journal is given up. m_batch stays, because openCertificate
    // and the row states still need it.
    m_journal.reset();
    updateEnabling();
}

void BatchDialog::openCertificate() {
    const int r = m_table->currentRow();
    if (!m_batch || !m_plan || r < 0) {
        return;
    }
    // Table position is used as the plan index, which holds because fillRows inserts rows in plan
    // order and sorting is not enabled. The results are then searched by the plan's row number.
    const int planRow = m_plan->rows[static_cast<std::size_t>(r)].row;
    for (const auto& result : m_batch->results()) {
        // value() supplies a default when a key is absent, so an incomplete result is passed over
        // instead of throwing.
        if (result.value("row", 0) == planRow && result.value("state", "") == "done") {
            const auto pdf = session::CertificatesBeside(m_planPath) /
                             (session::BatchResultStem(result) + ".pdf");
            QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(pdf.string())));
        }
    }
}

// Computes every button from the current state instead of switching them one by one, so it can be
// called at any time and in any order.
void BatchDialog::updateEnabling() {
    const bool busy = running();
    // Idle is stricter than not busy: while another operation occupies the host, files can still
    // be opened but Run is off.
    const bool idle = !busy && m_operations->state().idle();
    m_openPlan->setEnabled(!busy);
    m_openTemplate->setEnabled(!busy);
    m_run->setEnabled(idle && m_plan.has_value());
    // Available only while a question is pending, so a press cannot answer a question that was
    // never asked.
    m_connected->setEnabled(busy && m_connectedAnswer != nullptr);
    m_stop->setEnabled(busy);
    bool certificate = false;
    const int r = m_table->currentRow();
    if (m_batch && m_plan && r >= 0 && r < static_cast<int>(m_plan->rows.size())) {
        certificate = m_batch->state(m_plan->rows[static_cast<std::size_t>(r)].row) ==
                      session::RowState::Done;
    }
    m_certificate->setEnabled(certificate && !busy);
}

}  // namespace tsl::ui
