/*
 * Builds small form parts and does the chores forms share: evening out line ends, naming fields
 * for screen readers, choosing a text colour that can be read, and turning typed fields into
 * numbers.
 */
#include "ui/widget_helpers.h"

#include <QPalette>

#include "session/readable_colour.h"

#include "ui/number_edit.h"
#include "ui/page_host.h"

namespace tsl::ui {

QString PlainLines(const std::string& text) {
    QString out = QString::fromStdString(text);
    // The longest sequence goes first: "a\r\r\nb" becomes one break, whereas replacing the lone \r
    // first would make three.
    out.replace(QStringLiteral("\r\r\n"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

QLabel* BuddyLabel(const QString& text, QWidget* field) {
    auto* label = new QLabel(text);
    label->setBuddy(field);
    field->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    return label;
}

void SetReadableTextColour(QWidget* widget, int red, int green, int blue) {
    QPalette palette = widget->palette();
    const QColor background = palette.color(widget->backgroundRole());
    const auto shade = session::ReadableOn(
        {red, green, blue}, {background.red(), background.green(), background.blue()});
    const QColor text(shade.red, shade.green, shade.blue);
    // Both roles are set because entry fields draw their content with Text, which need not be the
    // widget's foreground role.
    palette.setColor(widget->foregroundRole(), text);
    palette.setColor(QPalette::Text, text);
    widget->setPalette(palette);
}

QPushButton* PushButton(const QString& text, const QString& name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    // Otherwise Enter in a dialog's field could press this button.
    button->setAutoDefault(false);
    return button;
}

// Gives the numbers in field order, or nothing at the first field that does not hold one; later
// fields are then not looked at. An empty list gives an empty vector, not nullopt.
std::optional<std::vector<float>> ReadNumbers(PageHost& host,
                                              std::initializer_list<NumberEdit*> fields) {
    std::vector<float> values;
    for (NumberEdit* field : fields) {
        const auto value = field->number();
        if (!value) {
            host.tellUser({"QTX Configuration", kNotANumber, session::Icon::Exclamation,
                           session::Buttons::Ok});
            field->setFocus();
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

}  // namespace tsl::ui
