/*
 * Evaluates a printout's expressions against state that the caller moves forward. SetRow picks the
 * current rows, NextRow logs a printed row together with a copy of them, Printing names the band
 * being evaluated, and Printed marks where its next aggregates begin. Evaluate hands this scope to
 * the parsed expression, which reads it through Field, Name and Aggregate; Aggregate replays the
 * logged rows to compute its argument for each.
 */
#include "platform/report/PrintScope.h"

#include "platform/report/ExpressionFunctions.h"
#include "platform/report/ReportValues.h"

namespace Report {

PrintScope::PrintScope(const DataSets &dataSets, const QList<std::pair<QString, QString>> &variableList, const QDateTime &printed)
    : printed(printed)
{
    for (const NamedDataSet &d : dataSets) sets.insert(d.name, d.data);
    for (const auto &[name, value] : variableList) variables.insert(name, value);
}

const Expression &PrintScope::Parsed(const QString &text)
{
    // A failed parse is kept too: its message is thrown again on each use without parsing the text
    // anew.
    auto it = parsed.find(text);
    if (it == parsed.end()) {
        try {
            it = parsed.insert(text, Expression::Parse(text));
        } catch (const ExpressionError &e) {
            it = parsed.insert(text, e.message);
        }
    }
    if (const QString *error = std::get_if<QString>(&*it)) throw ExpressionError{*error};
    return std::get<Expression>(*it);
}

std::optional<QVariant> PrintScope::Evaluate(const QString &expression, QString *why)
{
    try {
        return Parsed(expression).Evaluate(*this);
    } catch (const ExpressionError &e) {
        if (why) *why = e.message;
        return std::nullopt;
    }
}

std::optional<QVariant> PrintScope::FieldValue(const QString &dataSet, const QString &field)
{
    try {
        return Field(dataSet, field);
    } catch (const ExpressionError &) {
        return std::nullopt;
    }
}

void PrintScope::NextRow(const Band &dataBand, bool visible)
{
    currentDataBand = dataBand.name;
    ++runLines[dataBand.name];
    ++lines[dataBand.name];
    // The rows are copied now, so SetRow must come first. Invisible rows are logged as well, for
    // aggregates that ask for them.
    log.append({dataBand.name, visible, rows});
}

// Only the log is shortened; current rows and line numbers stay as they are during the step.
void PrintScope::WithoutLastRow(const std::function<void()> &step)
{
    if (log.isEmpty()) return step();
    const PrintedRow last = log.takeLast();
    step();
    log.append(last);
}

void PrintScope::Printing(const Band &band, const QString &defaultDataBand)
{
    currentBand = &band;
    defaultAggregateBand = defaultDataBand;
}

// The log is saved as a size alone, so restoring cuts off the rows appended since.
void PrintScope::Restore(const State &s)
{
    rows = s.rows;
    runLines = s.runLines;
    lines = s.lines;
    marks = s.marks;
    log.resize(s.logSize);
}

QVariant PrintScope::Field(const QString &dataSet, const QString &field)
{
    const DataSource *data = sets.value(dataSet);
    if (!data) throw ExpressionError{QStringLiteral("没有数据集“%1”").arg(dataSet)};
    const int column = data->FieldIndex(field);
    if (column < 0 && !data->FieldNames().isEmpty()) throw ExpressionError{QStringLiteral("数据集“%1”没有字段“%2”").arg(dataSet, field)};
    const int row = rows.value(dataSet);
    if (column < 0 || row >= data->RowCount()) return {}; // a set never opened, or no row
    return data->Value(row, column);
}

QVariant PrintScope::Name(const QString &name)
{
    const QString n = name.trimmed();
    // The system names ignore case and win over a variable of the same name; variables must match
    // in case.
    auto is = [&n](const char *system) { return n.compare(QLatin1StringView(system), Qt::CaseInsensitive) == 0; };
    if (is("Page") || is("Page#")) return page;
    if (is("TotalPages") || is("TotalPages#")) {
        totalPagesAsked = true;
        return totalPages;
    }
    if (is("Line")) return runLines.value(currentDataBand);
    if (is("Line#")) return lines.value(currentDataBand);
    if (is("Date")) return printed.date();
    if (is("Time")) return printed.time();
    if (is("Now")) return printed;
    const auto variable = variables.constFind(n);
    if (variable == variables.cend()) throw ExpressionError{QStringLiteral("不认识“%1”").arg(n)};
    if (variable->trimmed().isEmpty()) return {};
    // A variable's value is an expression; one that names itself would never end.
    if (variableDepth > 20) throw ExpressionError{QStringLiteral("变量“%1”引用了自己").arg(n)};
    ++variableDepth;
    // Lowers the depth on every way out, a thrown error included.
    struct Leave {
        int &depth;
        ~Leave() { --depth; }
    } leave{variableDepth};
    return Parsed(*variable).Evaluate(*this);
}

QVariant PrintScope::Aggregate(const AggregateCall &call)
{
    const QString band = call.band.isEmpty() ? defaultAggregateBand : call.band;
    // With 5 rows logged and the band's mark at 3, rows 3 and 4 count; a running total takes all
    // 5.
    const int from = call.flags & RunningTotal || !currentBand ? 0 : marks.value(currentBand);
    // The loop below moves the current rows and data band to those of each logged row; this puts
    // them back, even when the argument throws.
    struct Back {
        PrintScope &s;
        QHash<QString, int> rows;
        QString lineBand;
        ~Back() { s.rows = rows; s.currentDataBand = lineBand; }
    } back{*this, rows, currentDataBand};
    int count = 0;
    double sum = 0;
    QVariant best;
    // Rows counted ahead replace the log. CountAhead has already cut them to the group, so they
    // are read from 0 and not from the mark.
    const auto counted = ahead.constFind(currentBand);
    const QList<PrintedRow> &rowsCounted = counted != ahead.cend() ? *counted : log;
    for (qsizetype i = counted != ahead.cend() ? 0 : from; i < rowsCounted.size(); ++i) {
        const PrintedRow &r = rowsCounted.at(i);
        if ((!band.isEmpty() && r.band != band) || (!r.visible && !(call.flags & CountInvisible))) continue;
        if (call.kind == AggregateCall::Kind::Count) {
            ++count;
            continue;
        }
        rows = r.rows;
        currentDataBand = r.band;
        const QVariant v = call.argument->Evaluate(*this);
        // Nulls stay out of the average: 4, null and 8 give 6. Count, handled above, takes such
        // rows.
        if (v.isNull()) continue;
        ++count;
        if (call.kind == AggregateCall::Kind::Sum || call.kind == AggregateCall::Kind::Avg) {
            sum += NumberArgument(v);
        } else if (best.isNull()) {
            best = v;
        } else {
            // Numbers compare as numbers, so 9 is less than 10; as text, "10" would come first.
            const auto x = NumberOf(v), y = NumberOf(best);
            const bool less = x && y ? *x < *y : ValueText(v) < ValueText(best);
            if (less == (call.kind == AggregateCall::Kind::Min)) best = v;
        }
    }
    switch (call.kind) {
    case AggregateCall::Kind::Count: return count;
    case AggregateCall::Kind::Sum: return sum;
    case AggregateCall::Kind::Avg: return count ? QVariant(sum / count) : QVariant(0);
    default: return best;
    }
}

}
