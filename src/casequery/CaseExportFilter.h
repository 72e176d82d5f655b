#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The values of the query window's filters that select the exported cases.
// Every value is a date or a number, so the conditions built from it cannot
// carry anything but digits into a statement.
struct CaseExportFilter {
    QDate from, to;                    // visit dates, both ends included
    std::optional<int> status;         // 0 waiting, 1 registered; none: both
    std::optional<int> visitKind;      // 0 outpatient, 1 inpatient; none: both
    std::optional<qint32> doctor;      // the operator, when only own cases are wanted
    std::optional<qint64> department;  // bmbh00 of the chosen department

    bool operator==(const CaseExportFilter &) const = default;
};

// The conditions every sheet's statement carries; deptAlias qualifies the
// department column ("a.", "tt." or nothing), as the view is named in that statement.
QString SharedConditions(const CaseExportFilter &filter, const QString &deptAlias);
