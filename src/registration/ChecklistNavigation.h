#pragma once

#include "controls/TypedInitials.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>

class QKeyEvent;
class QWidget;

// Keys in the checklist's grid of boxes: the arrows move to the box beside,
// above or below as the boxes are laid out, across group frames; Tab goes to
// the field that the box's tick enabled, or else to the next group, Shift+Tab
// to the previous group, and from where Tab left the checklist back to the box
// it left; letters find a box by the pinyin initials of its caption, or by its
// characters; digits never search, they go into the field the tick enabled.
// Space toggles as any check box does.
// Enter is left to the window, which moves on in its entry order.
class ChecklistNavigation {
public:
    struct Group {
        QWidget *frame;                 // holds the group's boxes and their edits
        QList<QAbstractButton *> boxes; // in display order
    };

    explicit ChecklistNavigation(QList<Group> groups);

    // A key pressed in the window; true when taken.
    bool KeyDown(QKeyEvent *event);
    // A letter typed on another control without text of its own: a new search from the first box.
    bool TypedOutside(QWidget *focused, const QKeyEvent *event);

private:
    QList<QAbstractButton *> ShownBoxes() const;
    QAbstractButton *Beside(QAbstractButton *from, int key) const;
    QWidget *NextGroup(QAbstractButton *from, bool forward) const;
    QAbstractButton *FindByInitials(QAbstractButton *from, const QString &typed);
    const Group *GroupOf(const QWidget *w) const;
    QWidget *OwnField(QAbstractButton *box) const;
    bool LeftKeyDown(QWidget *focused, const QKeyEvent *event);

    QList<Group> groups;
    TypedInitials initials{true};
    struct Exit {
        QPointer<QAbstractButton> from;
        QPointer<QWidget> to;
    } left; // the last Tab out of the checklist
};
