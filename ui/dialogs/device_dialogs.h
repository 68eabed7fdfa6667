#pragma once

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <memory>
#include <optional>

#include "hartip/endpoint.h"
#include "session/devices/universal_device.h"
#include "session/devices/universal_edits.h"

class QLineEdit;

namespace tsl::ui {

class OperationHost;

// Comms › Find Devices: every poll address is asked in turn; what answers is
// listed, and the one chosen becomes the current device.
class FindDevicesDialog : public QDialog {
    Q_OBJECT
  public:
    // The dialog runs the scan on the window's runner; it does not start
    // when the line is not free (scanning() is then false).
    FindDevicesDialog(OperationHost* operations, int first, int last, QWidget* parent = nullptr);

    bool scanning() const;
    // The device of the selected row.
    std::optional<session::FoundDevice> selected() const;
    // Chooses the row of the device at that address, as a click would.
    bool selectAddress(int address);
    void useSelected();

    // Close and Escape: the scan stops.
    void reject() override;

  signals:
    void deviceChosen(const tsl::session::FoundDevice& device);

  private:
    void stepped();
    void finished();
    void updateButtons();
    const session::LoopScan& scan() const { return *m_scan; }

    OperationHost* m_operations;
    std::shared_ptr<session::LoopScan> m_scan;
    int m_first;
    int m_last;
    QLabel* m_status;
    QProgressBar* m_progress;
    QTableWidget* m_devices;
    QPushButton* m_stop;
    QPushButton* m_use;
    std::size_t m_listed = 0;
};

// Comms › Network Device: a HART-IP server's host, port and transport. An
// empty host means the COM port again. Nothing for Cancel.
std::optional<std::optional<hartip::Endpoint>> AskNetworkDevice(
    QWidget* parent, const std::optional<hartip::Endpoint>& current);

// A HART device that is not a QTX: its identity and universal values, read-only.
class GenericDeviceDialog : public QDialog {
    Q_OBJECT
  public:
    explicit GenericDeviceDialog(QWidget* parent = nullptr);
    void show(const session::UniversalDevice& device);
    // The value shown for a row's name; empty when the row is not there.
    QString value(const QString& name) const;
    // The editable fields as typed.
    session::TypedUniversal typed() const;
    // While a write runs the fields and the button wait.
    void setWriting(bool writing);
    // How the write went, field by field, under the fields.
    void showResult(const QString& text, bool alert);
    const session::UniversalDevice& device() const { return m_device; }

  signals:
    // Review and Write: the fields as typed, to be reviewed and written.
    void writeAsked(const tsl::session::TypedUniversal& typed);

  private:
    QLineEdit* field(const QString& name, const QString& label, int length);

    QFormLayout* m_rows;
    QFormLayout* m_edits;
    QLineEdit* m_tag;
    QLineEdit* m_longTag;
    QLineEdit* m_descriptor;
    QLineEdit* m_message;
    QLineEdit* m_damping;
    QLineEdit* m_upper;
    QLineEdit* m_lower;
    QPushButton* m_write;
    QLabel* m_result;
    session::UniversalDevice m_device;
};

}  // namespace tsl::ui
