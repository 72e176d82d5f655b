#pragma once

#include "controls/TypedInitials.h"

#include <QList>

class QAbstractButton;
class QKeyEvent;
class QWidget;

// Keys in the checklist's grid of boxes: the arrows move to the box beside,
// above or below as the boxes are laid out, across group frames; Tab and
// Shift+Tab go to the next or previous group; letters find a box by the
// pinyin initials of its caption, or by its characters. Space toggles as any check box does.
// Enter is left to the window, which moves on in its entry order.
class ChecklistNavigation {
public:
    struct Group {
        QWidget *frame;                 // holds the group's boxes and their edits
        QList<QAbstractButton *> boxes; // in display order
    };

    explicit ChecklistNavigation(QList<Group> groups);

    // A key pressed while a box of the checklist has the focus; true when taken.
    bool KeyDown(QKeyEvent *event);

private:
    QList<QAbstractButton *> ShownBoxes() const;
    QAbstractButton *Beside(QAbstractButton *from, int key) const;
    QWidget *NextGroup(QAbstractButton *from, bool forward) const;
    QAbstractButton *FindByInitials(QAbstractButton *from, const QString &typed);
    const Group *GroupOf(const QWidget *w) const;

    QList<Group> groups;
    TypedInitials initials{true};
};
