#pragma once

#include "casequery/CaseExportFilter.h"

#include <QCommandLineOption>
#include <QList>
#include <QSqlDatabase>
#include <QString>

class QCommandLineParser;

// The headless workbook export: his-workstation --export OUT.xlsx --from YYYYMMDD --to YYYYMMDD
// [--status 0|1|-1] [--kind 0|1|-1] [--doctor ID] [--dept NUMBER], for scheduled reporting.
struct HeadlessExport {
    bool requested = false;
    QString output;
    CaseExportFilter filter;

    // Its options but --kind, which it shares with --check.
    static QList<QCommandLineOption> Options();
    // Reads them from the parsed command line; false with a usage message on a mistake.
    bool Read(const QCommandLineParser &parser, QString &error);
    // Writes the workbook as the query window does; returns the exit status.
    int Run(const QSqlDatabase &db) const;
};
