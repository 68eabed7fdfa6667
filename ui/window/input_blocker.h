#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace tsl::ui {

// Makes a widget tree read-only without greying it: clicks, keys, the wheel
// and mnemonics are swallowed, so the values stay readable and live while
// nothing the user does reaches the controls. Tab still moves the focus.
class InputBlocker : public QObject {
    Q_OBJECT
  public:
    explicit InputBlocker(QObject* parent = nullptr) : QObject(parent) {}
    void setBlocked(QWidget* root, bool blocked);
    bool blocked(const QWidget* root) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::vector<QPointer<QWidget>> m_roots;
};

}  // namespace tsl::ui
