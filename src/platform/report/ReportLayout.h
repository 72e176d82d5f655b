#pragma once

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportTemplate.h"

#include <QDateTime>

namespace Report {

// Lays a template out over its data sets into pages: bands in the order of
// their kind, master bands once per row, a new page (with its page header)
// wherever the next band does not fit.
PreparedReport Prepare(const ReportTemplate &report, const DataSets &dataSets,
                       const QDateTime &printed = QDateTime::currentDateTime());

}
