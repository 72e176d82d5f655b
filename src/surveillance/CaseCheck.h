#pragma once

#include "surveillance/CaseRecord.h"

#include <QDateTime>
#include <QList>
#include <QString>

// 错误: the national import refuses the row; 提示: worth a look before it leaves.
enum class Severity { Error, Hint };

QString SeverityText(Severity severity);

// One problem of one case, with the workbook sheet and column it concerns.
struct CaseProblem {
    int caseIndex = -1; // into the checked cases
    Severity severity = Severity::Error;
    QString sheet, column, text;
};

// Cases and what the check found in them.
struct CheckedCases {
    QList<CaseRecord> cases;
    QList<CaseProblem> problems;
};

// Every rule over every case, in the cases' order and the rules' order within
// a case; now is the moment no time may lie after.
QList<CaseProblem> CheckCases(const QList<CaseRecord> &cases, const QDateTime &now);

// The number of cases that have at least one 错误.
int CasesWithErrors(const QList<CaseProblem> &problems);
