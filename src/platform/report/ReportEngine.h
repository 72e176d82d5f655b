#pragma once

#include "PreparedReport.h"
#include "ReportDataSet.h"
#include "ReportTemplate.h"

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

// A report: data sets registered by name, a template loaded from a file,
// prepared into pages and shown in the preview.
class ReportEngine {
public:
    // Binds the name a template uses to a data set, which is not owned and must outlive the report.
    void RegisterDataSet(const QString &name, const DataSet *dataSet);
    QStringList DataSetNames() const;

    // Replaces the layout; throws ReportError naming the file and line.
    void LoadFromFile(const QString &fileName);
    const ReportTemplate &Template() const { return layout; }

    PreparedReport PrepareReport() const;
    // Prepares the pages (discarding earlier ones) with a busy cursor, then previews them.
    void ShowReport(QWidget *owner);
    const PreparedReport &Prepared() const { return prepared; }

    // How the preview reports a failure to the user.
    std::function<void(const QString &)> ShowError;

private:
    DataSets dataSets;
    ReportTemplate layout;
    PreparedReport prepared;
};

}
