#include "platform/desktop/MessagePresenter.h"

#include "platform/desktop/Replaceable.h"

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
