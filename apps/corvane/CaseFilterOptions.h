#pragma once

#include "casequery/CaseExportFilter.h"

#include <QCommandLineParser>
#include <QString>

// The export's filters on the command line: --from, --to, --status, --kind,
// --doctor, --dept, shared by the jobs that select cases as 导出 does.
void DeclareCaseFilter(QCommandLineParser &parser);
// The mistake in them; empty when there is none.
QString ReadCaseFilter(const QCommandLineParser &parser, CaseExportFilter &filter);
