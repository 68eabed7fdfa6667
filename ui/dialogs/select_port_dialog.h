#pragma once

#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include "session/devices/port_choice.h"

namespace tsl::ui {

// "Select Com Port": the ports as the port library names them; OK is greyed
// for a port another program holds.
class SelectPortDialog : public QDialog {
    Q_OBJECT
  public:
    SelectPortDialog(std::vector<session::PortRecord> ports, int initialPort,
                     QWidget* parent = nullptr);
    // The chosen port; 0 after Cancel or with nothing chosen.
    int port() const { return m_port; }

    void accept() override;
    void reject() override;

  private:
    int selectedRow() const;

    std::vector<session::PortRecord> m_ports;
    QListWidget* m_list;
    QPushButton* m_ok;
    int m_port = 0;
};

}  // namespace tsl::ui
