#pragma once

#include <QWidget>

namespace tsl::ui {

// The up and down arrows beside a field; each press is one step.
class SpinButtons : public QWidget {
    Q_OBJECT
  public:
    explicit SpinButtons(const QString& name, QWidget* parent = nullptr);

  signals:
    void stepped(bool up);
};

}  // namespace tsl::ui
