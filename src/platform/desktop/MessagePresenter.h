#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Shows message and question boxes. Replaceable, so a test can record each box
// and answer questions from a script.
class MessagePresenter {
public:
    enum Kind { Warning = 0, Error = 1, Information = 2 }; // any other kind: no icon

    virtual ~MessagePresenter() = default;
    virtual void ShowMessage(QWidget *owner, const QString &text, const QString &caption, int kind) = 0;
    virtual bool AskYesNo(QWidget *owner, const QString &text, const QString &caption) = 0;
    // A question answered with one of the buttons, captioned in this order; the index of the
    // one chosen, or the last (which must be the one that cancels) when the box is closed.
    virtual int AskChoice(QWidget *owner, const QString &text, const QString &caption, const QStringList &buttons) = 0;
};

MessagePresenter &CurrentMessagePresenter();
// Installs a presenter (not owned); nullptr restores the default Qt boxes.
void SetMessagePresenter(MessagePresenter *presenter);
