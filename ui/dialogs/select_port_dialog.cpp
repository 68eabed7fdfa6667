#include "ui/dialogs/select_port_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace tsl::ui {

SelectPortDialog::SelectPortDialog(std::vector<session::PortRecord> ports, int initialPort,
                                   QWidget* parent)
    : QDialog(parent), m_ports(std::move(ports)) {
    setObjectName(QStringLiteral("selectPortDialog"));
    setWindowTitle(tr("Select Com Port"));
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("ports"));
    m_list->setAccessibleName(tr("Ports"));
    for (const auto& p : m_ports) {
        m_list->addItem(QString::fromStdString(p.name));
    }
    auto* text = new QLabel(QString::fromUtf8(session::Tr("Session", session::kSelectPortText)));
    text->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(text);
    layout->addWidget(buttons);

    const auto state = session::OpenSelectPort(m_ports, initialPort);
    m_port = state.selected >= 0 ? initialPort : 0;
    if (state.selected >= 0) {
        m_list->setCurrentRow(state.selected);
    } else if (m_list->count() > 0) {
        // Where Enter lands, as the focus would put it; not yet chosen.
        m_list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    }
    m_ok->setEnabled(state.okEnabled);
    // The selection, not the current row: the list makes its first row current
    // when it takes the focus, which is no choice of the user's.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        const int row = selectedRow();
        m_ok->setEnabled(row >= 0 && session::SelectPortOkEnabled(m_ports, row));
    });
    // Enter (or a double click) on a row is a choice of it, even on the one
    // row of a single port, which the arrows cannot move to.
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        m_list->setCurrentItem(item);
        item->setSelected(true);
        accept();
    });
}

int SelectPortDialog::selectedRow() const {
    const auto selected = m_list->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void SelectPortDialog::accept() {
    if (!m_ok->isEnabled()) {
        return;  // Enter with nothing usable chosen
    }
    const int row = selectedRow();
    m_port = row >= 0 && row < static_cast<int>(m_ports.size())
                 ? m_ports[static_cast<std::size_t>(row)].port
                 : 0;
    QDialog::accept();
}

void SelectPortDialog::reject() {
    m_port = 0;
    QDialog::reject();
}

}  // namespace tsl::ui
