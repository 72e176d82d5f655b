#include "registration/UnitRootModel.h"

#include "platform/desktop/DesktopLook.h"

#include <QApplication>
#include <QKeyEvent>

TfrmRootModel::TfrmRootModel(QWidget *parent) : QDialog(parent)
{
    QFont base(QStringLiteral("宋体"));
    base.setPixelSize(15);
    setFont(base);
    setWindowIcon(DesktopLook::WindowIcon());
    qApp->installEventFilter(this);
}

TfrmRootModel::~TfrmRootModel()
{
    qApp->removeEventFilter(this);
}

bool TfrmRootModel::FormKeyDown(QKeyEvent *)
{
    return false;
}

bool TfrmRootModel::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::MouseButtonRelease && type != QEvent::FocusIn)
        || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    // Only what is meant for this window's own controls, not for pop-ups or boxes above it.
    if (widget->window() != this) return false;
    if (type == QEvent::FocusIn) {
        arrowGuard.FocusIn(widget, static_cast<QFocusEvent *>(event)->reason());
        return false;
    }
    if (type == QEvent::MouseButtonRelease) {
        if (QDateTimeEdit *picker = PickerTyping::PickerOf(widget)) pickerTyping.Clicked(picker);
        return false;
    }
    if (!widget->hasFocus()) return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (auto *picker = qobject_cast<QDateTimeEdit *>(widget); picker && pickerTyping.KeyPress(picker, key)) return true;
    if (FormKeyDown(key) || arrowGuard.Refuses(widget, key)) return true;
    // Tab leaves a picker, whose fields the arrows move between.
    const bool tab = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!tab || !qobject_cast<QDateTimeEdit *>(widget)) return false;
    return focusNextPrevChild(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
}

// Escape closes no window of the library: entries would be lost without a word.
void TfrmRootModel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
