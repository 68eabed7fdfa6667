/*
 * Shows a session message as a modal box and turns the user's choice into a session answer, or
 * hands the message to an installed answerer that replies in the user's place. SetMessageAnswerer
 * fills one shared slot, which ShowMessage tests on each call before it builds a box, so the boxes
 * come back once the slot is empty again.
 */
#include "ui/message_boxes.h"

#include <QMessageBox>
#include <QString>

namespace tsl::ui {

namespace {

MessageAnswerer& answerer() {
    static MessageAnswerer instance;
    return instance;
}

QMessageBox::Icon iconOf(session::Icon icon) {
    switch (icon) {
        case session::Icon::Exclamation:
            return QMessageBox::Warning;
        case session::Icon::Information:
            return QMessageBox::Information;
        case session::Icon::Stop:
            return QMessageBox::Critical;
        case session::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// "\r\r\n" and "\r\n" are the texts' line ends; a lone "\r" breaks a line too.
QString plainLines(const std::string& text) {
    QString out = QString::fromStdString(text);
    // The longest line end goes first. Were "\r\n" replaced before it, "a\r\r\nb" would keep a
    // stray "\r" and end up with two breaks instead of one.
    out.replace(QStringLiteral("\r\r\n"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

}  // namespace

void SetMessageAnswerer(MessageAnswerer a) {
    answerer() = std::move(a);
}

session::Answer ShowMessage(QWidget* parent, const session::Message& message) {
    if (answerer()) {
        return answerer()(message);
    }
    QMessageBox box(iconOf(message.icon), QString::fromStdString(message.title),
                    plainLines(message.text),
                    message.buttons == session::Buttons::YesNo ? QMessageBox::Yes | QMessageBox::No
                                                               : QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText);  // device and file text is never markup
    const int chosen = box.exec();
    if (message.buttons == session::Buttons::Ok) {
        return session::Answer::Ok;
    }
    // Any outcome other than Yes counts as No.
    return chosen == QMessageBox::Yes ? session::Answer::Yes : session::Answer::No;
}

}  // namespace tsl::ui
