/*
 * Builds the dialog that lists what a download would change, and reduces the user's decision to
 * true or false. ReviewChanges() is the way in: it asks an installed answerer if there is one, and
 * otherwise runs the dialog from MakeReviewDialog(). The findings of the configuration check are
 * turned into text by two helpers that can also be used apart from the dialog.
 */
#include "ui/dialogs/review_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tsl::ui {

namespace {

ReviewAnswerer& reviewAnswerer() {
    static ReviewAnswerer instance;
    return instance;
}

// The flags leave out editing, so a cell can be selected but not changed. The caller hands the new
// item to a table, which then owns it.
QTableWidgetItem* Cell(const std::string& text) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

void SetReviewAnswerer(ReviewAnswerer a) {
    reviewAnswerer() = std::move(a);
}

// Any level other than Error and Warning reads as Note.
QString LintLevelText(session::LintLevel level) {
    return level == session::LintLevel::Error     ? QObject::tr("Error")
           : level == session::LintLevel::Warning ? QObject::tr("Warning")
                                                  : QObject::tr("Note");
}

QString LintFindingsText(const std::vector<session::LintFinding>& findings) {
    QStringList lines;
    for (const auto& f : findings) {
        // Both values go in through one arg() call, so a "%1" inside a finding's text stays as it
        // is; chained calls would replace it.
        lines << QStringLiteral("• %1: %2")
                     .arg(LintLevelText(f.level), QString::fromStdString(f.text));
    }
    return lines.join(QLatin1Char('\n'));
}

// The returned pointer owns the dialog even when a parent is given. Destroy it before the parent,
// which would otherwise delete it as its child. The widgets inside belong to the dialog and go
// with it.
std::unique_ptr<QDialog> MakeReviewDialog(QWidget* parent, const ReviewRequest& request) {
    auto owned = std::make_unique<QDialog>(parent);
    QDialog& dialog = *owned;
    dialog.setObjectName(QStringLiteral("reviewChanges"));
    dialog.setWindowTitle(QObject::tr("Review changes"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* device =
        new QLabel(QObject::tr("Device: %1").arg(QString::fromStdString(request.device)), &dialog);
    device->setObjectName(QStringLiteral("reviewDevice"));
    // Stops names from the device being read as rich text, which a label would otherwise detect by
    // itself.
    device->setTextFormat(Qt::PlainText);
    device->setWordWrap(true);
    layout->addWidget(device);
    if (!request.findings.empty()) {
        // Beside the changes: what the configuration check finds in what would be sent.
        auto* findings = new QLabel(QObject::tr("Configuration check:") + QLatin1Char('\n') +
                                        LintFindingsText(request.findings),
                                    &dialog);
        findings->setObjectName(QStringLiteral("reviewFindings"));
        findings->setTextFormat(Qt::PlainText);
        findings->setWordWrap(true);
        layout->addWidget(findings);
    }
    const auto& rows = request.rows;
    auto* intro = new QLabel(
        rows.empty() ? QObject::tr("The device already holds every field of the form.")
                     : QObject::tr("The download will change these fields of the device:"),
        &dialog);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    // Without rows only the sentence above appears, but Download can still be chosen.
    if (!rows.empty()) {
        auto* table = new QTableWidget(static_cast<int>(rows.size()), 4, &dialog);
        table->setObjectName(QStringLiteral("reviewTable"));
        table->setAccessibleName(QObject::tr("Changes the download makes"));
        table->setHorizontalHeaderLabels(
            {QObject::tr("Page"), QObject::tr("Field"), QObject::tr("Device"), QObject::tr("New")});
        table->verticalHeader()->hide();
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            const auto& change = rows[static_cast<std::size_t>(row)];
            // The page once, at the head of its group.
            const bool first =
                row == 0 || rows[static_cast<std::size_t>(row) - 1].page != change.page;
            table->setItem(row, 0, Cell(first ? change.page : std::string()));
            table->setItem(row, 1, Cell(change.label));
            table->setItem(row, 2, Cell(change.device));
            table->setItem(row, 3, Cell(change.sent));
        }
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        table->horizontalHeader()->setStretchLastSection(true);
        table->setMinimumWidth(480);
        layout->addWidget(table);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
    auto* download = buttons->addButton(QObject::tr("&Download"), QDialogButtonBox::AcceptRole);
    // Enter downloads; Escape rejects, as Cancel does.
    download->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return owned;
}

bool ReviewChanges(QWidget* parent, const ReviewRequest& request) {
    if (reviewAnswerer()) {
        return reviewAnswerer()(request);
    }
    // The temporary pointer lives to the end of this statement, so the dialog lasts through exec()
    // and is destroyed before the result is returned.
    return MakeReviewDialog(parent, request)->exec() == QDialog::Accepted;
}

}  // namespace tsl::ui
