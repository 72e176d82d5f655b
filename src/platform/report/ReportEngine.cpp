/*
 * Holds named data sets and a template, which is read against the names registered so far and laid
 * out on request.
 */
#include "platform/report/ReportEngine.h"

#include "platform/report/ReportLayout.h"
#include "platform/report/TemplateReader.h"

namespace Report {

void ReportEngine::RegisterDataSet(const QString &name, const DataSource *dataSet)
{
    // A name registered again replaces its earlier entry.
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
    // If reading throws, the earlier layout stays.
    layout = ReadTemplate(fileName, DataSetNames());
}

PreparedReport ReportEngine::PrepareReport() const
{
    PreparedReport prepared = Prepare(layout, dataSets);
    prepared.exportName = ExportName;
    return prepared;
}

}
