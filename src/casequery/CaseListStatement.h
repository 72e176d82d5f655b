#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

// The conditions of the case list as the filter panel gives them.
struct CaseListFilters {
    QString status = QStringLiteral("-1");    // "0" waiting, "1" registered, anything else all
    QDate from, to;                            // visit dates, both included
    QString visitKind = QStringLiteral("-1"); // "0" outpatient, "1" inpatient, anything else both
    std::optional<qint32> doctor;              // the operator, for own cases only
    std::optional<qint64> department;          // the chosen department's number
    std::optional<qint64> outpatientNumber;
};

struct CaseListStatement {
    QString text;
    QVariantMap values; // bound by name
};

// The list statement: a fixed base and one line per condition that applies,
// in a fixed order. The numbers a user chose or typed are bound.
CaseListStatement BuildCaseListStatement(const CaseListFilters &filters);

// A typed number: digits only once trimmed, at most 18 of them; nothing otherwise.
std::optional<qint64> WholeNumber(const QString &text);
