#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "device/qtx_hart_helper.h"
#include "session/controller/session_types.h"
#include "session/operations/batch_commission.h"
#include "session/plans/batch_journal.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace tsl::session {
class SessionController;
}

namespace tsl::ui {

class OperationHost;
class TransferPreviewView;

// What the batch needs of the window.
struct BatchDialogHooks {
    // The form's configuration: the template when no file is chosen.
    std::function<device::QTXHartHelper()> formConfiguration;
    std::function<session::Answer(const session::Message&)> ask;
    std::function<std::optional<std::string>(const session::FileDialogRequest&)> askFileName;
    // Before it runs: the link's waits for the runner.
    std::function<void()> prepare;
    bool simulated = false;
};

// File › Batch: a plan (CSV) and a template, the rows with their findings and
// the transfer preview of the row chosen; Run commissions them on the
// window's runner with each row's state, Stop ends it, and a row's
// certificate opens. The journal and the certificates go beside the plan.
class BatchDialog : public QDialog {
    Q_OBJECT
  public:
    BatchDialog(OperationHost* operations, session::SessionController& controller,
                BatchDialogHooks hooks, QWidget* parent = nullptr);

    // Reads and checks a plan (with the template chosen); false, told why, when refused.
    bool openPlan(const std::string& path);
    bool openTemplate(const std::string& path);
    bool run();
    void stop();
    // On a bench: the device asked for is connected.
    void connected();
    bool running() const;
    const session::BatchCommission* batch() const { return m_batch.get(); }
    QTableWidget* table() const { return m_table; }
    QString statusText() const;

    void reject() override;

  private:
    void checkPlan();
    void fillRows();
    void rowChanged(const session::PlanRow& row, session::RowState state, const std::string& text);
    void finished();
    void updateEnabling();
    void showPreview();
    void openCertificate();
    std::string writeCertificate(const nlohmann::ordered_json& result);
    void setStatus(const QString& text, bool alert = false);

    OperationHost* m_operations;
    session::SessionController& m_controller;
    BatchDialogHooks m_hooks;
    QLabel* m_planLabel;
    QLabel* m_templateLabel;
    QLabel* m_status;
    QTableWidget* m_table;
    TransferPreviewView* m_preview;
    QPushButton* m_openPlan;
    QPushButton* m_openTemplate;
    QPushButton* m_run;
    QPushButton* m_connected;
    QPushButton* m_stop;
    QPushButton* m_certificate;
    std::string m_planPath;
    std::string m_planText;
    std::optional<std::string> m_templatePath;
    std::optional<session::BatchPlan> m_plan;
    std::shared_ptr<session::BatchCommission> m_batch;
    std::shared_ptr<session::BatchJournal> m_journal;
    std::function<void(bool)> m_connectedAnswer;
};

}  // namespace tsl::ui
