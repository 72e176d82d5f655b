/*
 * Builds modal message and question boxes on QMessageBox and widens each to fit its caption before
 * running it. The accessor hands out these boxes until a replacement is installed, and again once
 * the replacement is set to nullptr.
 */
#include "platform/desktop/MessagePresenter.h"

#include "platform/desktop/Replaceable.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// Beside the caption the title bar holds the window's icon and its buttons.
constexpr int kTitleBarRoom = 160;

// QMessageBox sizes itself to its text: a short one cut the caption
// ("病人未登记!" under "食…", "导出成功" under no "提示").
void fitCaption(QMessageBox &box)
{
    // Measured in bold, so that a title bar drawn in bold has room too: a caption 100 pixels wide
    // asks for 260.
    QFont title = box.font();
    title.setBold(true);
    const int width = QFontMetrics(title).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
    // The spacer has no height and spans all columns of a new last row, so it only sets a least
    // width. A box whose layout is not a grid keeps its own size.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1, grid->columnCount());
}

class QtMessagePresenter : public MessagePresenter {
public:
    void ShowMessage(QWidget *owner, const QString &text, const QString &caption, int kind) override
    {
        QMessageBox box(iconOf(kind), caption, text, QMessageBox::Ok, owner);
        fitCaption(box);
        box.exec();
    }

    bool AskYesNo(QWidget *owner, const QString &text, const QString &caption) override
    {
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, owner);
        fitCaption(box);
        return box.exec() == QMessageBox::Yes;
    }

    int AskChoice(QWidget *owner, const QString &text, const QString &caption, const QStringList &buttons) override
    {
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, owner);
        QList<QPushButton *> added;
        for (const QString &b : buttons) added << box.addButton(b, QMessageBox::ActionRole);
        // Escape or closing the box then counts as a click on the last button.
        if (!added.isEmpty()) box.setEscapeButton(added.last());
        fitCaption(box);
        box.exec();
        // A button that is not in the list gives -1, which becomes the last index: 2 for three
        // buttons, and -1 when no buttons were given.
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
