#pragma once

#include <QString>

class QWidget;

// The save-file dialog and the desktop's "open" of a file. Replaceable, so a
// test can answer the dialog and record what would have been opened.
class DesktopPresenter {
public:
    virtual ~DesktopPresenter() = default;
    // The name chosen in a save dialog titled caption that proposes proposedName and offers the one
    // type suffix (".xlsx"); empty when the user cancels.
    virtual QString AskSaveFileName(QWidget *owner, const QString &caption, const QString &proposedName, const QString &suffix) = 0;
    // Opens the file with the desktop's default program without waiting for it; false when none starts.
    virtual bool OpenFile(const QString &path) = 0;
};

DesktopPresenter &CurrentDesktopPresenter();
// Installs a presenter (not owned); nullptr restores the Qt dialog and QDesktopServices.
void SetDesktopPresenter(DesktopPresenter *presenter);
