#pragma once

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportTemplate.h"

#include <QList>
#include <functional>

namespace Report {

// A report: data sets registered by name, a template loaded from a file,
// prepared into pages (platform/desktop/ReportPresenters.h shows them).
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
    // The name proposed when the prepared report is exported, without a suffix.
    QString ExportName;

    // How the preview and the designer report a failure to the user, and ask which of the buttons
    // (the last one cancels) the user wants: the program's message boxes when not given.
    std::function<void(const QString &)> ShowError;
    std::function<int(const QString &, const QStringList &buttons)> AskChoice;

private:
    DataSets dataSets;
    ReportTemplate layout;
};

}
