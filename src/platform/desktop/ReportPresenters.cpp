/*
 * Runs a report's preview and designer as maximized modal windows, through presenters that can be
 * replaced. Showing a report prepares its pages first and hands them over finished; designing
 * passes on the engine itself, from which the designer window takes the template and the
 * registered data. Errors and choices go to the engine's own callbacks when set, otherwise to the
 * current message presenter.
 */
#include "platform/desktop/ReportPresenters.h"

#include "platform/desktop/BusyCursor.h"
#include "platform/desktop/MessagePresenter.h"
#include "platform/desktop/Replaceable.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPreview.h"

#include <QApplication>

namespace Report {

namespace {

// The fallback captures only the owner pointer, so an owner given must outlive the returned
// function. It looks up the message presenter at each call, so a replacement installed later is
// still used.
std::function<void(const QString &)> showErrorOf(const ReportEngine &report, QWidget *owner)
{
    if (report.ShowError) return report.ShowError;
    return [owner](const QString &text) { CurrentMessagePresenter().ShowMessage(owner, text, QString(), MessagePresenter::Warning); };
}

// The box belongs to the window the user works in: the designer, over the window that opened it.
std::function<int(const QString &, const QStringList &)> askChoiceOf(const ReportEngine &report)
{
    if (report.AskChoice) return report.AskChoice;
    return [](const QString &text, const QStringList &buttons) {
        return CurrentMessagePresenter().AskChoice(QApplication::activeWindow(), text, QString(), buttons);
    };
}

class WindowPreviewPresenter : public PreviewPresenter {
public:
    void ShowPreview(QWidget *owner, const PreparedReport &report, const std::function<void(const QString &)> &showError) override
    {
        ReportPreview preview(report, showError, owner);
        preview.setWindowState(Qt::WindowMaximized);
        preview.exec();
    }
};

class WindowDesignerPresenter : public DesignerPresenter {
public:
    void ShowDesigner(QWidget *owner, const ReportEngine &report) override
    {
        ReportDesigner designer(report.Template(), report.Registered(), {showErrorOf(report, owner), askChoiceOf(report), {}}, owner);
        designer.setWindowState(Qt::WindowMaximized);
        designer.exec();
    }
};

Replaceable<PreviewPresenter, WindowPreviewPresenter> previewPresenter;
Replaceable<DesignerPresenter, WindowDesignerPresenter> designerPresenter;

PreparedReport prepareBusy(const ReportEngine &report)
{
    // Leaving this scope, by return or exception, restores the cursor, so the preview does not
    // open under the wait cursor.
    const BusyCursor busy;
    return report.PrepareReport();
}

}

PreviewPresenter &CurrentPreviewPresenter()
{
    return previewPresenter.Current();
}

void SetPreviewPresenter(PreviewPresenter *presenter)
{
    previewPresenter.Replace(presenter);
}

DesignerPresenter &CurrentDesignerPresenter()
{
    return designerPresenter.Current();
}

void SetDesignerPresenter(DesignerPresenter *presenter)
{
    designerPresenter.Replace(presenter);
}

void ShowReport(const ReportEngine &report, QWidget *owner)
{
    // Held here for the whole call: the default preview keeps running inside ShowPreview until its
    // window closes, and reads these pages by reference.
    const PreparedReport prepared = prepareBusy(report);
    CurrentPreviewPresenter().ShowPreview(owner, prepared, showErrorOf(report, owner));
}

void DesignReport(const ReportEngine &report, QWidget *owner)
{
    CurrentDesignerPresenter().ShowDesigner(owner, report);
}

}
