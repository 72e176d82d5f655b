#include "platform/desktop/ReportPresenters.h"

#include "platform/desktop/Replaceable.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPreview.h"

#include <QApplication>
#include <QMessageBox>

namespace Report {

namespace {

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
        ReportDesigner designer(report.Template(), report.Registered(), {report.ShowError, report.AskYesNo, {}}, owner);
        designer.setWindowState(Qt::WindowMaximized);
        designer.exec();
    }
};

Replaceable<PreviewPresenter, WindowPreviewPresenter> previewPresenter;
Replaceable<DesignerPresenter, WindowDesignerPresenter> designerPresenter;

PreparedReport prepareBusy(const ReportEngine &report)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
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
    const PreparedReport prepared = prepareBusy(report);
    const auto showError = report.ShowError ? report.ShowError : [owner](const QString &text) { QMessageBox::warning(owner, QString(), text); };
    CurrentPreviewPresenter().ShowPreview(owner, prepared, showError);
}

void DesignReport(const ReportEngine &report, QWidget *owner)
{
    CurrentDesignerPresenter().ShowDesigner(owner, report);
}

}
