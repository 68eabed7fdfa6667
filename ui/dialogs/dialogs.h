#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "session/controller/session_controller.h"
#include "ui/pages/number_edit.h"

namespace tsl::ui {

class PageHost;

// "Version %i.%i.%02i" of the program's own version.
QString VersionText();

// Help › About the QTX PC Program.
class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

// Help › Tessaline: the maker's picture.
class MakerDialog : public QDialog {
    Q_OBJECT
  public:
    explicit MakerDialog(QWidget* parent = nullptr);
};

// View › Additional Status Info: the status bytes and their texts, Read again.
class AdditionalStatusDialog : public QDialog {
    Q_OBJECT
  public:
    AdditionalStatusDialog(session::SessionController& controller, QWidget* parent = nullptr);
    void writeFrom(const session::StatusDialogData& data);

  protected:
    void reject() override;

  private:
    session::SessionController& m_controller;
    QLineEdit* m_bytes;
    QPlainTextEdit* m_text;
};

// The factory settings: device ID, hardware revision, output trim.
class FactoryDialog : public QDialog {
    Q_OBJECT
  public:
    FactoryDialog(session::SessionController& controller, PageHost& host,
                  QWidget* parent = nullptr);
    void writeFrom(const session::FactoryDialogData& data);
    void readInto(session::FactoryDialogData& data);

  protected:
    void reject() override;

  private:
    bool readFields();

    session::SessionController& m_controller;
    PageHost& m_host;
    NumberEdit* m_deviceId;
    NumberEdit* m_hardwareRevision;
    QLineEdit* m_outputCurrent;
    QPushButton* m_low;
    QPushButton* m_high;
    QPushButton* m_unfix;
    std::int32_t m_deviceIdValue = 0;
    int m_revisionValue = 0;
};

}  // namespace tsl::ui
