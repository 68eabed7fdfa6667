/*
 * Turns a message of the session layer into a modal QMessageBox and its pressed button back into
 * an answer. An answerer set earlier takes the place of the box: it is held in one function-local
 * static, which ShowMessage looks at before it builds a widget.
 */
#include "ui/dialogs/message_boxes.h"

#include "ui/platform/widget_helpers.h"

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

}  // namespace

void SetMessageAnswerer(MessageAnswerer a) {
    answerer() = std::move(a);
}

session::Answer ShowMessage(QWidget* parent, const session::Message& message) {
    if (answerer()) {
        return answerer()(message);
    }
    QMessageBox box(iconOf(message.icon), QString::fromStdString(message.title),
                    PlainLines(message.text),
                    message.buttons == session::Buttons::YesNo ? QMessageBox::Yes | QMessageBox::No
                                                               : QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText);  // device and file text is never markup
    // Enter and Escape then both give No, so such a question is agreed to only by choosing Yes. A
    // box with only OK has no No button to point at, hence the second test.
    if (message.defaultNo && message.buttons == session::Buttons::YesNo) {
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    }
    const int chosen = box.exec();
    if (message.buttons == session::Buttons::Ok) {
        return session::Answer::Ok;
    }
    // Anything but Yes counts as No.
    return chosen == QMessageBox::Yes ? session::Answer::Yes : session::Answer::No;
}

}  // namespace tsl::ui
