#include "platform/report/ReportEngine.h"

#include "platform/desktop/Replaceable.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/TemplateReader.h"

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

void ReportEngine::RegisterDataSet(const QString &name, const DataSource *dataSet)
{
    dataSets.removeIf([&name](const NamedDataSet &d) { return d.name == name; });
    dataSets.append({name, dataSet});
}

QStringList ReportEngine::DataSetNames() const
{
    QStringList names;
    for (const NamedDataSet &d : dataSets) names << d.name;
    return names;
}

void ReportEngine::LoadFromFile(const QString &fileName)
{
    layout = ReadTemplate(fileName, DataSetNames());
}

PreparedReport ReportEngine::PrepareReport() const
{
    return Prepare(layout, dataSets);
}

void ReportEngine::ShowReport(QWidget *owner)
{
    {
        struct BusyCursor {
            BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
            ~BusyCursor() { QApplication::restoreOverrideCursor(); }
        } busy;
        prepared = PrepareReport();
    }
    const auto showError = ShowError ? ShowError : [owner](const QString &text) { QMessageBox::warning(owner, QString(), text); };
    CurrentPreviewPresenter().ShowPreview(owner, prepared, showError);
}

void ReportEngine::DesignReport(QWidget *owner) const
{
    CurrentDesignerPresenter().ShowDesigner(owner, *this);
}

}
