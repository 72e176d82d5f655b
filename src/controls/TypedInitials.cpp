/*
 * Gathers the letters typed to search a list and shows them in a small label under the control.
 * Add extends the text or starts it over after a pause, Restart cuts it to the newest letter, and
 * Show places the label and starts the timer that hides it. Hiding the label leaves the typed text
 * as it is.
 */
#include "controls/TypedInitials.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace {

constexpr quint64 kPauseMs = 1200; // a longer pause starts a new search
constexpr int kTipMs = 1500;

}

TypedInitials::TypedInitials(bool boxes) : forBoxes(boxes)
{
    hideTip.setSingleShot(true);
    hideTip.setInterval(kTipMs);
    // The sender is a member, so this connection ends with the object and the captured this stays
    // valid.
    QObject::connect(&hideTip, &QTimer::timeout, [this] {
        if (tip) tip->hide();
    });
    // The typed letters belong to the control they were shown under.
    QObject::connect(qApp, &QApplication::focusChanged, &hideTip, [this](QWidget *, QWidget *now) {
        if (tip && tip->isVisible() && now != shownUnder) tip->hide();
    });
}

QString TypedInitials::Add(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
    const QString text = event->text().toLower();
    // Arrow keys deliver no text and Backspace a control character; neither adds to the search.
    if (text.size() != 1 || !text[0].isLetterOrNumber()) return {};
    // A search among boxes takes letters of any script but no digits; otherwise only ASCII letters
    // and digits count.
    if (forBoxes ? text[0].isDigit() : text[0].unicode() >= 128) return {};
    // Keys typed by a person carry the time they were pressed; synthetic ones carry none.
    if (event->timestamp() > lastKeyTime + kPauseMs) typed.clear();
    // The pause is measured between neighbouring accepted keys: presses at 5000, 6000 and 7100 ms
    // make one text, though the first and last are 2100 ms apart.
    lastKeyTime = event->timestamp();
    typed += text;
    return typed;
}

QString TypedInitials::Restart()
{
    // Add put the newest letter last, so "gdx" becomes "x".
    typed = typed.right(1);
    return typed;
}

void TypedInitials::Reset()
{
    typed.clear();
    if (tip) tip->hide();
}

void TypedInitials::Show(QWidget *control, bool found)
{
    QWidget *window = control->window();
    // The label is a child of the window, not of the control, so it can lie below the control
    // without being clipped; a control in another window needs a new label.
    if (!tip || tip->parentWidget() != window) {
        delete tip;
        tip = new QLabel(window);
        tip->setObjectName(QStringLiteral("TypedInitialsTip"));
        tip->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    tip->setStyleSheet(found ? QStringLiteral("background:#ffffe1; color:#102a6b; border:1px solid #6b6b6b; padding:0 3px;")
                             : QStringLiteral("background:#ffe1e1; color:#a00000; border:1px solid #a00000; padding:0 3px;"));
    tip->setText(typed);
    tip->adjustSize();
    tip->move(control->mapTo(window, QPoint(0, control->height())));
    shownUnder = control;
    tip->show();
    tip->raise();
    // Starting a running timer restarts it, so each letter shown gets the full time.
    hideTip.start();
}
