#pragma once

#include "platform/desktop/MessagePresenter.h"

#include <QList>

// Records every box instead of showing it; questions take the next scripted answer (No when none is
// left), choices the next scripted index (the last button, cancel, when none is left).
class RecordingPresenter : public MessagePresenter {
public:
    struct Box {
        QString text;
        QString caption;
        int kind = -1;
        bool question = false;
        QWidget *owner = nullptr;
        QStringList buttons = {}; // of a choice
    };

    RecordingPresenter() { SetMessagePresenter(this); }
    ~RecordingPresenter() override { SetMessagePresenter(nullptr); }

    void ShowMessage(QWidget *owner, const QString &text, const QString &caption, int kind) override
    {
        boxes.append({text, caption, kind, false, owner});
    }

    bool AskYesNo(QWidget *owner, const QString &text, const QString &caption) override
    {
        boxes.append({text, caption, -1, true, owner});
        return answers.isEmpty() ? false : answers.takeFirst();
    }

    int AskChoice(QWidget *owner, const QString &text, const QString &caption, const QStringList &buttons) override
    {
        boxes.append({text, caption, -1, true, owner, buttons});
        return choices.isEmpty() ? int(buttons.size() - 1) : choices.takeFirst();
    }

    QList<Box> boxes;
    QList<bool> answers;
    QList<int> choices;
};
