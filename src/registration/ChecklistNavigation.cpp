#include "registration/ChecklistNavigation.h"

#include "controls/PinyinInitials.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>

namespace {

QPoint centre(const QWidget *w)
{
    return w->mapTo(w->window(), w->rect().center());
}

// Rows as the eye reads them: boxes whose middles lie within half a box's height.
QList<QList<QAbstractButton *>> visualRows(QList<QAbstractButton *> boxes)
{
    std::stable_sort(boxes.begin(), boxes.end(), [](auto *a, auto *b) { return centre(a).y() < centre(b).y(); });
    QList<QList<QAbstractButton *>> rows;
    for (QAbstractButton *b : boxes) {
        if (rows.isEmpty() || std::abs(centre(b).y() - centre(rows.last().first()).y()) > b->height() / 2) rows.append(QList<QAbstractButton *>());
        rows.last().append(b);
    }
    for (auto &r : rows) std::stable_sort(r.begin(), r.end(), [](auto *a, auto *b) { return centre(a).x() < centre(b).x(); });
    return rows;
}

bool typedDigit(const QKeyEvent *event)
{
    return event->text().size() == 1 && event->text()[0].isDigit()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool takesTabFocus(const QWidget *w)
{
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}

}

ChecklistNavigation::ChecklistNavigation(QList<Group> g) : groups(std::move(g)) {}

QList<QAbstractButton *> ChecklistNavigation::ShownBoxes() const
{
    QList<QAbstractButton *> shown;
    for (const Group &g : groups)
        for (QAbstractButton *b : g.boxes)
            if (b->isVisible()) shown.append(b);
    return shown;
}

const ChecklistNavigation::Group *ChecklistNavigation::GroupOf(const QWidget *w) const
{
    for (const Group &g : groups)
        if (g.boxes.contains(w)) return &g;
    return nullptr;
}

bool ChecklistNavigation::KeyDown(QKeyEvent *event)
{
    QWidget *focused = QApplication::focusWidget();
    auto *box = qobject_cast<QAbstractButton *>(focused);
    if (!box || !GroupOf(box)) return LeftKeyDown(focused, event);
    if (QWidget *field = OwnField(box); field && typedDigit(event)) {
        field->setFocus(Qt::TabFocusReason);
        QKeyEvent digit(QEvent::KeyPress, event->key(), event->modifiers(), event->text());
        QCoreApplication::sendEvent(field, &digit);
        return true;
    }
    if (const QString typed = initials.Add(event); !typed.isEmpty()) {
        if (QAbstractButton *found = FindByInitials(box, typed)) found->setFocus(Qt::OtherFocusReason);
        return true;
    }
    initials.Reset(); // Space toggles the box, as any check box does
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    QWidget *target = nullptr;
    if ((key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down)
        && !(modifiers & ~Qt::KeypadModifier))
        target = Beside(box, key);
    else if (key == Qt::Key_Tab && !(modifiers & ~Qt::KeypadModifier))
        target = OwnField(box) ? OwnField(box) : NextGroup(box, true);
    else if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && modifiers == Qt::ShiftModifier))
        target = NextGroup(box, false);
    else
        return false;
    if (target && !GroupOf(target)) left = {box, target};
    if (target) target->setFocus(Qt::TabFocusReason); // at an edge of the grid the focus stays
    return true;
}

bool ChecklistNavigation::TypedOutside(QWidget *focused, const QKeyEvent *event)
{
    const QString typed = initials.Add(event);
    if (typed.isEmpty()) return false;
    const QList<QAbstractButton *> boxes = ShownBoxes();
    QStringList captions;
    for (QAbstractButton *b : boxes) captions << b->text();
    const int found = PinyinInitials::Find(captions, initials.Restart(), 0);
    initials.Show(found >= 0 ? boxes[found] : focused, found >= 0);
    if (found >= 0) boxes[found]->setFocus(Qt::OtherFocusReason);
    return true;
}

// Shift+Tab from where Tab left the checklist goes back to the box it left.
bool ChecklistNavigation::LeftKeyDown(QWidget *focused, const QKeyEvent *event)
{
    const bool back = event->key() == Qt::Key_Backtab || (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ShiftModifier);
    if (!back || !focused || focused != left.to || !left.from || !takesTabFocus(left.from)) return false;
    left.from->setFocus(Qt::BacktabFocusReason);
    return true;
}

// The field that the box's tick enabled: an enabled edit between the box and the next box.
QWidget *ChecklistNavigation::OwnField(QAbstractButton *box) const
{
    const Group *group = GroupOf(box);
    for (QWidget *w = box->nextInFocusChain(); w != box && group->frame->isAncestorOf(w); w = w->nextInFocusChain()) {
        if (qobject_cast<QAbstractButton *>(w)) return nullptr;
        if (qobject_cast<QLineEdit *>(w) && takesTabFocus(w) && !qobject_cast<QComboBox *>(w->parentWidget())) return w;
    }
    return nullptr;
}

// The next box in reading order for Left and Right, the nearest box of the
// row above or below for Up and Down; nullptr at the edges of the grid.
QAbstractButton *ChecklistNavigation::Beside(QAbstractButton *from, int key) const
{
    const auto rows = visualRows(ShownBoxes());
    qsizetype row = 0, column = 0;
    for (row = 0; row < rows.size(); ++row)
        if ((column = rows[row].indexOf(from)) >= 0) break;
    if (row == rows.size()) return nullptr;
    if (key == Qt::Key_Right) {
        if (column + 1 < rows[row].size()) return rows[row][column + 1];
        return row + 1 < rows.size() ? rows[row + 1].first() : nullptr;
    }
    if (key == Qt::Key_Left) {
        if (column > 0) return rows[row][column - 1];
        return row > 0 ? rows[row - 1].last() : nullptr;
    }
    const qsizetype other = key == Qt::Key_Down ? row + 1 : row - 1;
    if (other < 0 || other >= rows.size()) return nullptr;
    const int x = centre(from).x();
    return *std::min_element(rows[other].begin(), rows[other].end(), [x](auto *a, auto *b) {
        return std::abs(centre(a).x() - x) < std::abs(centre(b).x() - x);
    });
}

// Forward: the first control after the group in the window's tab order, a
// following group's first box. Backward: the previous group's first box, or
// the control before the checklist.
QWidget *ChecklistNavigation::NextGroup(QAbstractButton *from, bool forward) const
{
    const Group *group = GroupOf(from);
    if (!forward) {
        for (const Group *g = group; g-- != groups.data();)
            for (QAbstractButton *b : g->boxes)
                if (takesTabFocus(b)) return b;
        QWidget *w = group->boxes.first();
        while ((w = w->previousInFocusChain()) != from && (group->frame->isAncestorOf(w) || !takesTabFocus(w))) {}
        return w;
    }
    QWidget *w = from;
    while ((w = w->nextInFocusChain()) != from && (group->frame->isAncestorOf(w) || !takesTabFocus(w))) {}
    if (const Group *next = GroupOf(w); next && next != group)
        for (QAbstractButton *b : next->boxes)
            if (takesTabFocus(b)) return b;
    return w;
}

// A fresh search starts after the focused box, so the same initials typed
// again go on to the next box with that caption; more letters refine the
// search from the box found so far.
QAbstractButton *ChecklistNavigation::FindByInitials(QAbstractButton *from, const QString &typed)
{
    const QList<QAbstractButton *> boxes = ShownBoxes();
    QStringList captions;
    for (QAbstractButton *b : boxes) captions << b->text();
    const int at = int(boxes.indexOf(from));
    int found = PinyinInitials::Find(captions, typed, initials.Continuing() ? at : at + 1);
    if (found < 0 && initials.Continuing()) found = PinyinInitials::Find(captions, initials.Restart(), at + 1);
    initials.Show(found >= 0 ? boxes[found] : from, found >= 0);
    return found >= 0 ? boxes[found] : nullptr;
}
