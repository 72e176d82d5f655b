#pragma once

#include "platform/report/Expression.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportTemplate.h"

#include <QDateTime>
#include <QHash>
#include <functional>
#include <optional>
#include <variant>

namespace Report {

// What the expressions of a printout read: the current row of each data set,
// the template's variables, the page and line numbers, the print time, and
// the rows each data band has printed, for the aggregates.
class PrintScope : public ExpressionScope {
public:
    PrintScope(const DataSets &dataSets, const QList<std::pair<QString, QString>> &variables, const QDateTime &printed);

    // The expression's value; none, with the reason, when it cannot be evaluated.
    std::optional<QVariant> Evaluate(const QString &expression, QString *why = nullptr);
    // A field of the current row; none when the template names a data set or field that is not there.
    std::optional<QVariant> FieldValue(const QString &dataSet, const QString &field);

    const DataSource *Data(const QString &dataSet) const { return sets.value(dataSet); }
    void SetRow(const QString &dataSet, int row) { rows[dataSet] = row; }

    // A data band starts its rows again (Line counts from 1 again), and is about to print a row.
    void StartRun(const Band &dataBand) { runLines[dataBand.name] = 0; }
    void NextRow(const Band &dataBand, bool visible);
    // The band whose objects are being evaluated, and the data band its aggregates count by default.
    void Printing(const Band &band, const QString &defaultDataBand);
    // The band has printed: its aggregates start over.
    void Printed(const Band &band) { marks[&band] = int(log.size()); }
    // Runs the step as if the last row had not printed yet: a page that row moves off counts without it.
    void WithoutLastRow(const std::function<void()> &step);

    int page = 0;
    int totalPages = 0;              // 0 until a first pass has counted them
    bool totalPagesAsked = false;

    // Everything that moves while rows print, for a band that has to start again on a new page.
    struct State {
        QHash<QString, int> rows, runLines, lines;
        QHash<const Band *, int> marks;
        qsizetype logSize = 0;
    };
    State Save() const { return {rows, runLines, lines, marks, log.size()}; }
    void Restore(const State &s);
    // The rows printed since the state was saved count for the aggregates of the band
    // (a group header, whose group is laid out once beforehand to see them) until Forget.
    void CountAhead(const Band &band, const State &since) { ahead[&band] = log.mid(since.logSize); }
    void Forget(const Band &band) { ahead.remove(&band); }

    QVariant Field(const QString &dataSet, const QString &field) override;
    QVariant Name(const QString &name) override;
    QVariant Aggregate(const AggregateCall &call) override;

private:
    const Expression &Parsed(const QString &text);

    struct PrintedRow {
        QString band;
        bool visible;
        QHash<QString, int> rows;
    };

    QHash<QString, const DataSource *> sets;
    QHash<QString, QString> variables;
    QHash<QString, std::variant<QString, Expression>> parsed; // why a text does not parse, or its expression
    QDateTime printed;
    QHash<QString, int> rows;                  // current row of each data set
    QHash<QString, int> runLines, lines;       // Line and Line# of each data band
    QString currentDataBand, defaultAggregateBand;
    const Band *currentBand = nullptr;
    QList<PrintedRow> log;
    QHash<const Band *, int> marks;
    QHash<const Band *, QList<PrintedRow>> ahead;
    int variableDepth = 0;
};

}
