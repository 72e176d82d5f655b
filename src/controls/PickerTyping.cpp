/*
 * Turns key presses and clicks in a date-time picker into moves between its sections. KeyPress
 * notes in typedIn and typedSection where the last digit went, and on the next key compares that
 * with the picker's current section to learn whether the digits already moved it on. Digits are
 * left to the picker, while the Left and Right arrows without modifiers and the separators are
 * taken here, even at the first or last section.
 */
#include "controls/PickerTyping.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool isSeparator(const QKeyEvent *event)
{
    const int key = event->key();
    return key == Qt::Key_Period || key == Qt::Key_Comma || key == Qt::Key_Slash || key == Qt::Key_Minus
        || key == Qt::Key_Colon;
}

bool isDigit(const QKeyEvent *event)
{
    return event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9;
}

}

QDateTimeEdit *PickerTyping::PickerOf(QObject *text)
{
    return qobject_cast<QLineEdit *>(text) ? qobject_cast<QDateTimeEdit *>(text->parent()) : nullptr;
}

bool PickerTyping::KeyPress(QDateTimeEdit *picker, const QKeyEvent *event)
{
    // The field the last digit went into is no longer the current one: it was completed and moved on.
    const bool movedOn = typedIn == picker && picker->currentSection() != typedSection;
    // Cleared on each key and set again only by a digit, so only the key directly after a digit
    // can find that the field moved on.
    typedIn = nullptr;
    const Qt::KeyboardModifiers chord = event->modifiers() & ~Qt::KeypadModifier;
    if (chord & ~Qt::ShiftModifier) return false; // Shift types some separators
    if (isDigit(event)) {
        typedIn = picker;
        typedSection = picker->currentSection();
        return false;
    }
    if (event->key() == Qt::Key_Left && !chord) {
        const int previous = picker->currentSectionIndex() - 1;
        if (previous >= 0) picker->setSelectedSection(picker->sectionAt(previous));
        return true;
    }
    if (!isSeparator(event) && (event->key() != Qt::Key_Right || chord)) return false;
    // With year, month and day, a separator after a completed month finds the picker at index 2
    // already and stays there (2 + 0); after an uncompleted month it goes from 1 to 2.
    const int next = picker->currentSectionIndex() + (movedOn ? 0 : 1);
    if (next < picker->sectionCount()) picker->setSelectedSection(picker->sectionAt(next));
    return true;
}

void PickerTyping::Clicked(QDateTimeEdit *picker)
{
    typedIn = nullptr;
    if (!picker->isEnabled() || picker->currentSection() == QDateTimeEdit::NoSection) return;
    picker->setSelectedSection(picker->currentSection());
}
