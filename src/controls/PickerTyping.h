#pragma once

#include <QDateTimeEdit>
#include <QPointer>

class QKeyEvent;

// Dates and times typed by digits into a picker, as desktop pickers take
// them. A field completed by its digits moves on by itself; the Right arrow
// or a separator typed just after that confirms the move instead of skipping
// the next field, and the Left arrow goes back a whole field. Any separator key (. , / - :, the keypad's point too) moves
// to the next field, and a click selects the field clicked, so that the
// digits typed next replace it.
class PickerTyping {
public:
    // A key pressed in the focused picker, before the picker sees it; true when taken.
    bool KeyPress(QDateTimeEdit *picker, const QKeyEvent *event);
    // A mouse button released in the picker's text.
    void Clicked(QDateTimeEdit *picker);

    // The picker whose text a widget is.
    static QDateTimeEdit *PickerOf(QObject *text);

private:
    QPointer<QDateTimeEdit> typedIn;                          // the picker of the last digit typed
    QDateTimeEdit::Section typedSection = QDateTimeEdit::NoSection; // the field it went into
};
