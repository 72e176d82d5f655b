#include "controls/ExpandComboBox.h"
#include "controls/PinyinInitials.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <stdexcept>

TExpandComboBox::TExpandComboBox(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::activated, this, &TExpandComboBox::Change);
}

// Typing counts as the user's change; the editor exists only once the combo is editable.
void TExpandComboBox::connectUserSignals()
{
    if (QLineEdit *edit = lineEdit()) connect(edit, &QLineEdit::textEdited, this, &TExpandComboBox::TextEdited, Qt::UniqueConnection);
}

// The selection follows what the user types: the item of that exact text, or none.
void TExpandComboBox::TextEdited(const QString &text)
{
    const int match = IndexOfItem(text);
    if (match != currentIndex()) {
        const int cursor = lineEdit()->cursorPosition();
        setCurrentIndex(match);
        setEditText(text);
        lineEdit()->setCursorPosition(cursor);
    }
    emit Change();
}

void TExpandComboBox::SetItemIndex(int index)
{
    setCurrentIndex(index < count() ? index : -1);
    if (index < 0 && isEditable()) setEditText(QString());
}

void TExpandComboBox::showEvent(QShowEvent *event)
{
    connectUserSignals();
    QComboBox::showEvent(event);
}

void TExpandComboBox::focusInEvent(QFocusEvent *event)
{
    connectUserSignals();
    QComboBox::focusInEvent(event);
}

void TExpandComboBox::focusOutEvent(QFocusEvent *event)
{
    initials.Reset();
    QComboBox::focusOutEvent(event);
}

void TExpandComboBox::keyPressEvent(QKeyEvent *event)
{
    if (SearchingInitials() && SelectByInitials(event)) return;
    initials.Reset();
    QComboBox::keyPressEvent(event);
}

// Letters search the items unless the user is typing a text of his own.
bool TExpandComboBox::SearchingInitials() const
{
    if (count() == 0) return false;
    if (!isEditable()) return true;
    const QLineEdit *edit = lineEdit();
    return edit->text().isEmpty() || edit->selectedText() == edit->text()
        || (currentIndex() >= 0 && edit->text() == itemText(currentIndex())) || !initials.Text().isEmpty();
}

// The first item whose initials the typed letters start, or else hold in
// order; a letter that matches nothing is kept from the text.
bool TExpandComboBox::SelectByInitials(const QKeyEvent *event)
{
    QString typed = initials.Add(event);
    if (typed.isEmpty()) return false;
    const QStringList items = Items();
    int found = PinyinInitials::Find(items, typed);
    if (found < 0 && initials.Continuing()) found = PinyinInitials::Find(items, initials.Restart());
    initials.Show(this, found >= 0);
    if (found >= 0 && found != currentIndex()) {
        SetItemIndex(found);
        if (isEditable()) lineEdit()->selectAll();
        emit Change();
    }
    return true;
}

void TExpandComboBox::SetText(const QString &text)
{
    SetItemIndex(IndexOfItem(text));
    if (isEditable()) setEditText(text); // shows a name that need not be one of the items
}

QStringList TExpandComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i) items << itemText(i);
    return items;
}

int TExpandComboBox::IndexOfValue(const QString &code) const
{
    for (int i = 0; i < Values.size(); ++i)
        if (Values.at(i).compare(code, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int TExpandComboBox::IndexOfItem(const QString &text) const
{
    for (int i = 0; i < count(); ++i)
        if (itemText(i).compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString TExpandComboBox::SelectedValue() const
{
    const int i = currentIndex();
    if (i < 0 || i >= Values.size()) throw std::out_of_range("List index out of bounds (" + std::to_string(i) + ")");
    return Values.at(i);
}

void TExpandComboBox::ClearAll()
{
    clear();
    Values.clear();
    if (isEditable()) setEditText(QString());
}

void TExpandComboBox::AddPair(const QString &item, const QString &value)
{
    // A list box gains no selection from being filled; QComboBox would select the first item.
    const bool none = currentIndex() < 0;
    addItem(item);
    if (none) SetItemIndex(-1);
    Values << value;
}
