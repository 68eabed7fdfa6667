#pragma once

#include <QLineEdit>
#include <optional>

#include "session/pages/number_text.h"

namespace tsl::ui {

// The desktop locale's way of writing numbers.
session::NumberFormat DesktopNumberFormat();

// Free text that the session reads as a number (a meter reading): stored with
// a point, shown the desktop's way. Text that is no number passes unchanged.
std::string StoredNumberText(const QString& shown);
QString ShownNumberText(const std::string& stored);

// A number field: reads the desktop's decimal separator or a point, never a
// group separator; shows values with the desktop's separator; tells when the
// user leaves it.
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
