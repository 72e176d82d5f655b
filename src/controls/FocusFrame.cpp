/*
 * Keeps a blue outline round the control that has the keyboard focus. Each focus change in the
 * application runs Follow, which picks the target and installs an event filter on it; the target's
 * later moves, resizes, shows and hides then lead to Place, which finds a holder and fits the
 * frame to it.
 */
#include "controls/FocusFrame.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPainter>

namespace {

constexpr int kWidth = 2;
const QColor kColour(0x1c, 0x5b, 0xd6);

// The control as the user sees it: a combo or picker, not the edit inside it.
QWidget *visibleControl(QWidget *w)
{
    while (w->parentWidget() && (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget())))
        w = w->parentWidget();
    return w;
}

}

FocusFrame::FocusFrame(QWidget *owner) : QWidget(owner), window(owner)
{
    setObjectName(QStringLiteral("FocusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { Follow(now); });
}

void FocusFrame::Follow(QWidget *focused)
{
    // The old target's filter comes off first, so that only the current control's events place the
    // frame.
    if (target) target->removeEventFilter(this);
    target = focused && window && focused->window() == window ? visibleControl(focused) : nullptr;
    if (!target || !target->parentWidget() || target == window) {
        target = nullptr;
        hide();
        return;
    }
    target->installEventFilter(this);
    Place();
}

QRect FocusFrame::FrameIn(const QWidget *holder) const
{
    // A 100 by 20 control at (10, 10) gets a 104 by 24 frame at (8, 8).
    return QRect(target->mapTo(holder, QPoint(0, 0)), target->size()).adjusted(-kWidth, -kWidth, kWidth, kWidth);
}

// Drawn in the nearest holder that has room for the whole frame: a control
// flush with its panel's edge would have part of its frame cut off.
void FocusFrame::Place()
{
    if (!target || !target->isVisible()) {
        hide();
        return;
    }
    // The climb ends at the window at the latest, even if the frame does not fit there.
    QWidget *holder = target->parentWidget();
    while (holder != window && !holder->rect().contains(FrameIn(holder))) holder = holder->parentWidget();
    // setParent hides a widget, so show() has to come after it.
    if (parentWidget() != holder) setParent(holder);
    setGeometry(FrameIn(holder));
    show();
    raise();
}

bool FocusFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == target) {
        const QEvent::Type t = event->type();
        if (t == QEvent::Move || t == QEvent::Resize || t == QEvent::Show || t == QEvent::Hide) Place();
    }
    return false;
}

void FocusFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kColour, kWidth));
    // Half the pen's width is taken off each side, or the stroke's outer half would be clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0), 3, 3);
}
