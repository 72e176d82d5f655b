#pragma once

#include "casequery/CaseExportFilter.h"
#include "surveillance/CaseRecord.h"

#include <QList>
#include <QSqlDatabase>
#include <stdexcept>

// A statement of the check that the database refused; the text is its message.
class ECaseCheckError : public std::runtime_error {
public:
    explicit ECaseCheckError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// What is read: every case with every sheet the check looks at, or the
// registered cases with what the grouping of clusters compares and shows.
enum class CaseParts { ForCheck, ForClusters };

// The cases the export's filter selects, in the order of the sheet "病例信息",
// each with its rows of the other sheets. Reads the sheets' rows with the
// columns the check needs (CheckStatements), one statement per sheet and
// part of a long range whatever the number of cases. Throws ECaseCheckError.
QList<CaseRecord> ReadCaseRecords(const QSqlDatabase &db, const CaseExportFilter &filter, CaseParts parts = CaseParts::ForCheck);
