#pragma once

#include <QPointer>
#include <QWidget>

class QKeyEvent;

// Arrow keys that would move the focus or change a value the doctor did not
// mean to touch: on a button or check box they do nothing (Qt would move a
// lone box's focus on), and on a combo they change its choice only when the
// focus came to it by the doctor's own Enter, Tab or click.
class ArrowGuard {
public:
    void FocusIn(QWidget *widget, Qt::FocusReason reason);
    // True when the key pressed in the focused widget is to be dropped.
    bool Refuses(QWidget *focused, const QKeyEvent *event) const;

private:
    QPointer<QWidget> reached; // the combo the doctor's own move gave the focus to
};
