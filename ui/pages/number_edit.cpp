/*
 * Converts between the text of a number field and its value through the session's number parser
 * and formatter, using the separators of the desktop locale. Text that does not parse, or does not
 * fit the type asked for, gives no value instead of a wrong one.
 */
#include "ui/pages/number_edit.h"

#include <QFocusEvent>
#include <QLocale>
#include <cmath>
#include <limits>

namespace tsl::ui {

NumberEdit::NumberEdit(const QString& name, QWidget* parent) : QLineEdit(parent) {
    setObjectName(name);
    setAccessibleName(name);
}

session::NumberFormat DesktopNumberFormat() {
    // Built anew on each call, so a changed default locale takes effect at once.
    const QLocale locale;
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

std::string StoredNumberText(const QString& shown) {
    const auto value = session::ParseNumber(shown.toStdString(), DesktopNumberFormat());
    return value ? session::FormatNumber(*value, {}) : shown.toStdString();
}

QString ShownNumberText(const std::string& stored) {
    // Stored text is parsed with a point and no group separator, whatever the desktop uses.
    const auto value = session::ParseNumber(stored, {".", ""});
    return QString::fromStdString(value ? session::FormatNumber(*value, DesktopNumberFormat())
                                        : stored);
}

std::optional<float> NumberEdit::number() const {
    const auto value = session::ParseNumber(text().toStdString(), DesktopNumberFormat());
    // The range is tested while the value is still a double, since converting one beyond the float
    // range is undefined. 1e39 is above the largest float, about 3.4e38, and gives no value.
    if (!value || std::abs(*value) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(*value);
}

std::optional<int> NumberEdit::integer() const {
    const auto value = session::ParseInteger(text().toStdString());
    // Tested before the narrowing cast: 3000000000 is above 2147483647 and gives no value instead
    // of wrapping.
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

void NumberEdit::setNumber(float value) {
    setText(QString::fromStdString(
        session::FormatNumber(static_cast<double>(value), DesktopNumberFormat())));
}

void NumberEdit::setInteger(int value) {
    setText(QString::number(value));
}

void NumberEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit entered();
}

void NumberEdit::focusOutEvent(QFocusEvent* event) {
    // The base class goes first, so the line edit has finished its own focus handling when slots
    // of left run.
    QLineEdit::focusOutEvent(event);
    // A click on another window is not leaving the field.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        emit left();
    }
}

}  // namespace tsl::ui
