/*
 * Turns the text of a line edit into an optional number and writes numbers back the C locale's
 * way, whatever the desktop uses. Focus changes are passed on as the entered and left signals.
 */
#include "ui/number_edit.h"

#include <QFocusEvent>
#include <QLocale>
#include <cmath>

namespace tsl::ui {

NumberEdit::NumberEdit(const QString& name, QWidget* parent) : QLineEdit(parent) {
    setObjectName(name);
    setAccessibleName(name);
}

std::optional<float> NumberEdit::number() const {
    const QString typed = text().trimmed();
    bool ok = false;
    float value = QLocale::c().toFloat(typed, &ok);
    // The user's locale gets its turn only after the C locale has failed; "1.5" is already settled
    // by then.
    if (!ok) {
        value = QLocale().toFloat(typed, &ok);
    }
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> NumberEdit::integer() const {
    bool ok = false;
    const int value = QLocale::c().toInt(text().trimmed(), &ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

void NumberEdit::setNumber(float value) {
    // Seven significant digits hide float noise: 0.1f widens to 0.10000000149 and shows as 0.1.
    setText(QLocale::c().toString(static_cast<double>(value), 'g', 7));
}

void NumberEdit::setInteger(int value) {
    setText(QString::number(value));
}

void NumberEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit entered();
}

void NumberEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A click on another window is not leaving the field.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        emit left();
    }
}

}  // namespace tsl::ui
