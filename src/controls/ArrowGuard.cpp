/*
 * Decides whether an arrow or page key pressed in a focused control is to be dropped. FocusIn
 * keeps in reached the control that Tab, a click or a shortcut led to, and Refuses compares the
 * focused control with it. FocusIn must therefore be told of a focus change before the keys that
 * follow it.
 */
#include "controls/ArrowGuard.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>

namespace {

// The combo whose text the widget is, or the widget itself.
QWidget *controlOf(QWidget *w)
{
    if (w && !qobject_cast<QComboBox *>(w) && qobject_cast<QComboBox *>(w->parentWidget())) return w->parentWidget();
    return w;
}

bool isArrow(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right
        || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

}

void ArrowGuard::FocusIn(QWidget *widget, Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason: case Qt::BacktabFocusReason: case Qt::MouseFocusReason: case Qt::ShortcutFocusReason:
        reached = controlOf(widget);
        break;
    case Qt::PopupFocusReason: case Qt::ActiveWindowFocusReason: // back from a list or another window
        break;
    default:
        reached = nullptr;
    }
}

bool ArrowGuard::Refuses(QWidget *focused, const QKeyEvent *event) const
{
    if (!isArrow(event->key()) || (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) return false;
    QWidget *control = controlOf(focused);
    if (qobject_cast<QAbstractButton *>(control)) return true;
    auto *combo = qobject_cast<QComboBox *>(control);
    if (!combo || control == reached) return false;
    // Left and Right pass in an editable combo even when it was not reached, since they move the
    // cursor in its text.
    const bool movesInText = combo->isEditable() && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right);
    return !movesInText;
}
