#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QWidget>

#include "session/controller/session_types.h"

namespace tsl::ui {

// The main form: the session on the left, the mode, live values, status and
// the five pages on the right.
class MainForm : public QWidget {
    Q_OBJECT
  public:
    explicit MainForm(QWidget* parent = nullptr);

    void showView(const session::ViewState& view);
    void readView(session::ViewState& view) const;
    void showIndicator(session::Indicator indicator);

    QLabel* caption;
    QLabel* identity;
    QLineEdit* tag;
    QLabel* day;
    QLabel* month;
    QLabel* year;
    QLineEdit* descriptor;
    QLineEdit* message;
    QPlainTextEdit* summary;
    QProgressBar* progress;
    QComboBox* mode;
    QLineEdit* pv;
    QLabel* current;
    QLabel* percent;
    QLabel* deviceStatus;
    QLabel* comms;
    QLabel* indicator;
    QTabWidget* pages;
};

}  // namespace tsl::ui
