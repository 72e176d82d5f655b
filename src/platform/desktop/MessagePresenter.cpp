#include "platform/desktop/MessagePresenter.h"

#include "platform/desktop/Replaceable.h"

#include <QPushButton>
#include <QMessageBox>

namespace {

class QtMessagePresenter : public MessagePresenter {
public:
    void ShowMessage(QWidget *owner, const QString &text, const QString &caption, int kind) override
    {
        QMessageBox box(iconOf(kind), caption, text, QMessageBox::Ok, owner);
        box.exec();
    }

    bool AskYesNo(QWidget *owner, const QString &text, const QString &caption) override
    {
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, owner);
        return box.exec() == QMessageBox::Yes;
    }

    int AskChoice(QWidget *owner, const QString &text, const QString &caption, const QStringList &buttons) override
    {
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, owner);
        QList<QPushButton *> added;
        for (const QString &b : buttons) added << box.addButton(b, QMessageBox::ActionRole);
        if (!added.isEmpty()) box.setEscapeButton(added.last());
        box.exec();
        const qsizetype chosen = added.indexOf(qobject_cast<QPushButton *>(box.clickedButton()));
        return int(chosen >= 0 ? chosen : added.size() - 1);
    }

private:
    static QMessageBox::Icon iconOf(int kind)
    {
        switch (kind) {
        case Warning: return QMessageBox::Warning;
        case Error: return QMessageBox::Critical;
        case Information: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
        }
    }
};

Replaceable<MessagePresenter, QtMessagePresenter> presenter;

}

MessagePresenter &CurrentMessagePresenter()
{
    return presenter.Current();
}

void SetMessagePresenter(MessagePresenter *replacement)
{
    presenter.Replace(replacement);
}
