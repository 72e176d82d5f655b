#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>

class QKeyEvent;
class QLabel;
class QWidget;

// The initials a user types to find an entry of a list: the letters so far,
// shown briefly beside the control, until the focus moves on. A pause starts them over, and so does a
// letter after which nothing matches (Restart), so a slip costs no key.
class TypedInitials {
public:
    // For check boxes, which have no text of their own, a Chinese character
    // that a key delivers is taken too, and a digit is not: digits are meant
    // for the number fields beside the boxes, never for a search.
    explicit TypedInitials(bool forBoxes = false);

    // The typed text with the key's letter added; empty when the key types nothing searched for.
    QString Add(const QKeyEvent *event);
    // The key's letter alone, for a new search after the added text matched nothing.
    QString Restart();
    // True while the text has more than one letter: the search goes on from the entry found so far.
    bool Continuing() const { return typed.size() > 1; }
    QString Text() const { return typed; }
    void Reset();

    // Shows the typed text under the control for a moment, marked when nothing matched.
    void Show(QWidget *control, bool found);

private:
    bool forBoxes;
    QString typed;
    quint64 lastKeyTime = 0;
    QPointer<QLabel> tip;
    QPointer<QWidget> shownUnder;
    QTimer hideTip;
};
