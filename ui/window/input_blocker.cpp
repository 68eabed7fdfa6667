/*
 * Swallows user input for whole widget trees by acting as event filter on the root and each
 * descendant found when the block is set. The list of roots tells which trees are blocked; the
 * filter itself looks only at the event, so its effect depends on where it is installed. A wheel
 * turn is special: it is withheld from the widget but passed to a scroll area above it.
 */
#include "ui/window/input_blocker.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <algorithm>

namespace tsl::ui {

namespace {

bool isInput(const QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::Drop:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::ContextMenu:
            return true;
        // Only the press of Tab and Backtab goes through, since the press is what moves the focus;
        // their releases are swallowed with the other keys.
        case QEvent::KeyPress: {
            const int key = static_cast<const QKeyEvent*>(event)->key();
            return key != Qt::Key_Tab && key != Qt::Key_Backtab;
        }
        default:
            return false;
    }
}

}  // namespace

bool InputBlocker::blocked(const QWidget* root) const {
    return std::any_of(m_roots.begin(), m_roots.end(),
                       [root](const QPointer<QWidget>& r) { return r == root; });
}

void InputBlocker::setBlocked(QWidget* root, bool block) {
    if (blocked(root) == block) {
        return;
    }
    // Children made later (a page rebuilt) are taken at the next change.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (block) {
            widget->installEventFilter(this);
        } else {
            widget->removeEventFilter(this);
        }
    }
    if (block) {
        m_roots.emplace_back(root);
    } else {
        // Roots destroyed in the meantime have turned null in their QPointer and are cleared out
        // here too.
        std::erase_if(m_roots, [root](const QPointer<QWidget>& r) { return r == root || !r; });
    }
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        // Not for the control; the scroll area around it still scrolls.
        for (QObject* up = watched->parent(); up != nullptr; up = up->parent()) {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) {
                const auto* wheel = static_cast<QWheelEvent*>(event);
                // A wheel event carries a position local to its receiver, so the global point is
                // mapped anew for the viewport.
                const QPointF at = area->viewport()->mapFromGlobal(wheel->globalPosition());
                QWheelEvent copy(at, wheel->globalPosition(), wheel->pixelDelta(),
                                 wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                                 wheel->phase(), wheel->inverted());
                QCoreApplication::sendEvent(area->viewport(), &copy);
                break;
            }
        }
        return true;
    }
    if (isInput(event)) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tsl::ui
