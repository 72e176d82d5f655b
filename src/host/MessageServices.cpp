#include "platform/desktop/MessagePresenter.h"
#include "host/hisprivate.h"

#include <QCoreApplication>

void ShowMessageBox(const QString &text, int kind)
{
    CurrentMessagePresenter().ShowMessage(PluginContext.ApplicationWindow, text, kMessageCaption, kind);
    // A box over a minimised main window would leave the user with nothing to see.
    QWidget *main = PluginContext.DisplayMode == QLatin1StringView("2") ? PluginContext.ApplicationWindow.data()
                                                                         : PluginContext.HostApplication.mainWindow.data();
    // Both candidates are guarded pointers, so a window that has been destroyed reads as null and
    // is skipped.
    if (main && main->isMinimized() && PluginContext.ApplicationWindow) PluginContext.ApplicationWindow->showNormal();
}

void WarnAndBringToFront(const QString &text, QWidget *window)
{
    ShowMessageBox(text, MessagePresenter::Warning);
    if (!window) return;
    // Comes after the presenter has returned, so with the default modal box the window is raised
    // once the user has dismissed the message.
    window->raise();
    window->activateWindow();
}

void ShowPlainMessage(const QString &text)
{
    // The kind -1 matches none of the presenter's kinds, hence no icon.
    CurrentMessagePresenter().ShowMessage(PluginContext.ApplicationWindow, text, QCoreApplication::applicationName(), -1);
}

bool AskYesNo(const QString &text, const QString &caption)
{
    const HostApplicationInfo &host = PluginContext.HostApplication;
    // A host with a question box of its own asks there.
    if (host.askYesNo) return host.askYesNo(host.context, text.toUtf8().constData(), caption.toUtf8().constData()) != 0;
    return CurrentMessagePresenter().AskYesNo(host.mainWindow, text, caption);
}
