#pragma once

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportTemplate.h"

#include <QList>
#include <functional>

class QWidget;

namespace Report {

// Shows a prepared report; replaceable, so that a test can take the pages instead of a window.
class PreviewPresenter {
public:
    virtual ~PreviewPresenter() = default;
    virtual void ShowPreview(QWidget *owner, const PreparedReport &report, const std::function<void(const QString &)> &showError) = 0;
};

PreviewPresenter &CurrentPreviewPresenter();
// Installs a presenter (not owned); nullptr restores the preview window.
void SetPreviewPresenter(PreviewPresenter *presenter);

class ReportEngine;

// Opens the designer on a loaded report; replaceable like the preview.
class DesignerPresenter {
public:
    virtual ~DesignerPresenter() = default;
    virtual void ShowDesigner(QWidget *owner, const ReportEngine &report) = 0;
};

DesignerPresenter &CurrentDesignerPresenter();
// Installs a presenter (not owned); nullptr restores the designer window.
void SetDesignerPresenter(DesignerPresenter *presenter);

// A report: data sets registered by name, a template loaded from a file,
// prepared into pages and shown in the preview.
class ReportEngine {
public:
    // Binds the name a template uses to a data set, which is not owned and must outlive the report.
    void RegisterDataSet(const QString &name, const DataSource *dataSet);
    QStringList DataSetNames() const;
    const DataSets &Registered() const { return dataSets; }

    // Replaces the layout; throws ReportError naming the file and line.
    void LoadFromFile(const QString &fileName);
    const ReportTemplate &Template() const { return layout; }

    PreparedReport PrepareReport() const;
    // Prepares the pages (discarding earlier ones) with a busy cursor, then previews them.
    void ShowReport(QWidget *owner);
    const PreparedReport &Prepared() const { return prepared; }
    // Opens the designer on the loaded template, with the registered data; it saves to the file loaded.
    void DesignReport(QWidget *owner) const;

    // How the preview and the designer report a failure to the user, and ask a question.
    std::function<void(const QString &)> ShowError;
    std::function<bool(const QString &)> AskYesNo;

private:
    DataSets dataSets;
    ReportTemplate layout;
    PreparedReport prepared;
};

}
