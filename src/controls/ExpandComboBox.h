#pragma once

#include "controls/TypedInitials.h"

#include <QComboBox>
#include <QStringList>

// A combo box that carries, beside each shown item, the code stored in the
// database (Values). Change fires only for the user's own choice or typing,
// never when the program selects or fills: the windows' handlers rely on it.
// Letters typed into it select the first item with those pinyin initials.
class TExpandComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TExpandComboBox(QWidget *parent = nullptr);

    QStringList Values;

    int ItemIndex() const { return currentIndex(); }
    // Selects by program; -1 clears the selection and the shown text.
    void SetItemIndex(int index);
    QString Text() const { return currentText(); }
    void SetText(const QString &text);
    QStringList Items() const;

    // Position of a code in Values / of a text in Items, first match, letter case ignored; -1 when absent.
    int IndexOfValue(const QString &code) const;
    int IndexOfItem(const QString &text) const;
    // Code of the selected item. Throws std::out_of_range when nothing is selected or the item has no code.
    QString SelectedValue() const;

    // Empties the items, the values and the text.
    void ClearAll();
    void AddPair(const QString &item, const QString &value);

signals:
    void Change();

protected:
    void showEvent(QShowEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void connectUserSignals();
    void TextEdited(const QString &text);
    bool SearchingInitials() const;
    bool SelectByInitials(const QKeyEvent *event);

    TypedInitials initials;
};
