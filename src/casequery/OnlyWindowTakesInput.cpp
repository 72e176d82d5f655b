#include "casequery/OnlyWindowTakesInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::ShortcutOverride: case QEvent::Shortcut:
    case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: case QEvent::ContextMenu: case QEvent::InputMethod: case QEvent::Close:
    case QEvent::TouchBegin: case QEvent::TouchUpdate: case QEvent::TouchEnd: case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

}

OnlyWindowTakesInput::OnlyWindowTakesInput(QWidget *window) : window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

OnlyWindowTakesInput::~OnlyWindowTakesInput()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool OnlyWindowTakesInput::eventFilter(QObject *watched, QEvent *event)
{
    if (!isInput(event->type()) || takesInput(watched)) return false;
    event->ignore(); // a close request refused, not carried out
    return true;
}

// Widgets get their input through their QWindow first, then themselves;
// actions get their shortcuts.
bool OnlyWindowTakesInput::takesInput(QObject *receiver) const
{
    if (!window) return false;
    if (const QWidget *widget = qobject_cast<QWidget *>(receiver)) return widget->window() == window;
    return window->windowHandle() == receiver;
}
