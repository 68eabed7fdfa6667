/*
 * Stacks an up and a down button and turns the clicks of both into the single stepped signal, with
 * true for up.
 */
#include "ui/pages/spin_buttons.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace tsl::ui {

SpinButtons::SpinButtons(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (bool up : {true, false}) {
        auto* button = new QToolButton(this);
        button->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        button->setObjectName(name + (up ? QStringLiteral("Up") : QStringLiteral("Down")));
        button->setAccessibleName(name + (up ? QStringLiteral(" up") : QStringLiteral(" down")));
        button->setFixedSize(18, 11);
        // Holding a button down repeats clicked, so stepped is emitted again and again.
        button->setAutoRepeat(true);
        // Without focus on the arrows, the field being edited keeps it during a press.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, up] { emit stepped(up); });
        layout->addWidget(button);
    }
}

}  // namespace tsl::ui
