/*
 * Asks the user to confirm a download by listing the fields that differ between the device and the
 * form. ReviewChanges hands the differences to the answerer set through SetReviewAnswerer if there
 * is one, and otherwise runs the dialog from MakeReviewDialog modally. MakeReviewDialog can also
 * be used alone, to show the dialog without waiting for an answer.
 */
#include "ui/review_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tsl::ui {

namespace {

// The function-local static is built at the first call, so it is ready whenever an answerer is
// set. It starts empty, which ReviewChanges takes as no answerer.
ReviewAnswerer& answerer() {
    static ReviewAnswerer instance;
    return instance;
}

QTableWidgetItem* Cell(const std::string& text) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    // Leaving out the editable flag keeps the text read-only while it can still be selected.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

void SetReviewAnswerer(ReviewAnswerer a) {
    answerer() = std::move(a);
}

// The caller owns the dialog and must release it before the parent is destroyed, since Qt deletes
// a parent's children as well.
std::unique_ptr<QDialog> MakeReviewDialog(QWidget* parent,
                                          const std::vector<session::FieldDifference>& changes) {
    auto owned = std::make_unique<QDialog>(parent);
    QDialog& dialog = *owned;
    dialog.setObjectName(QStringLiteral("reviewChanges"));
    dialog.setWindowTitle(QObject::tr("Review changes"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* intro = new QLabel(
        changes.empty() ? QObject::tr("The device already holds every field of the form.")
                        : QObject::tr("The download will change these fields of the device:"),
        &dialog);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    // With no differences there is no table, but Download can still be chosen.
    if (!changes.empty()) {
        auto* table = new QTableWidget(static_cast<int>(changes.size()), 3, &dialog);
        table->setObjectName(QStringLiteral("reviewTable"));
        table->setHorizontalHeaderLabels(
            {QObject::tr("Field"), QObject::tr("Device"), QObject::tr("New")});
        table->verticalHeader()->hide();
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (int row = 0; row < static_cast<int>(changes.size()); ++row) {
            const auto& change = changes[static_cast<std::size_t>(row)];
            table->setItem(row, 0, Cell(change.key));
            table->setItem(row, 1, Cell(session::FieldText(change.left)));
            table->setItem(row, 2, Cell(session::FieldText(change.right)));
        }
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        table->horizontalHeader()->setStretchLastSection(true);
        table->setMinimumWidth(480);
        layout->addWidget(table);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
    auto* download = buttons->addButton(QObject::tr("&Download"), QDialogButtonBox::AcceptRole);
    download->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return owned;
}

bool ReviewChanges(QWidget* parent, const std::vector<session::FieldDifference>& changes) {
    if (answerer()) {
        return answerer()(changes);
    }
    // The temporary dialog lives until the comparison is done; Cancel and Escape both give false.
    return MakeReviewDialog(parent, changes)->exec() == QDialog::Accepted;
}

}  // namespace tsl::ui
