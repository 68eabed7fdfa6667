#pragma once

#include <QLineEdit>
#include <optional>

namespace tsl::ui {

// A number field: reads and writes with a decimal point (the user's own
// decimal comma is accepted too) and tells when the user leaves it.
class NumberEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit NumberEdit(const QString& name, QWidget* parent = nullptr);

    std::optional<float> number() const;
    std::optional<int> integer() const;
    void setNumber(float value);
    void setInteger(int value);

  signals:
    void left();
    void entered();

  protected:
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace tsl::ui
