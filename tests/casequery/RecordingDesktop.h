#pragma once

#include "platform/desktop/DesktopPresenter.h"

#include <QStringList>

// Answers the save dialog with a scripted name and records the files it is asked to open.
class RecordingDesktop : public DesktopPresenter {
public:
    RecordingDesktop() { SetDesktopPresenter(this); }
    ~RecordingDesktop() override { SetDesktopPresenter(nullptr); }

    QString AskSaveFileName(QWidget *owner, const QString &, const QString &proposedName, const QString &suffix) override
    {
        dialogs << proposedName + u' ' + suffix;
        dialogOwner = owner;
        return answer;
    }

    bool OpenFile(const QString &path) override
    {
        opened << path;
        return opens;
    }

    QString answer;          // the name the user chooses; empty: cancel
    bool opens = true;       // whether a program could be started
    QStringList dialogs;     // "proposed suffix" of each dialog shown
    QWidget *dialogOwner = nullptr;
    QStringList opened;
};
