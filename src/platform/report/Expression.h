#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QSharedPointer>

namespace Report {

// Why an expression cannot be read or evaluated.
struct ExpressionError {
    QString message;
};

class Expression;

// SUM, COUNT, MIN, MAX, AVG over the rows of a data band.
struct AggregateCall {
    enum class Kind { Sum, Count, Min, Max, Avg };
    Kind kind = Kind::Sum;
    const Expression *argument = nullptr; // none for COUNT
    QString band;                         // empty: the band the aggregate prints in belongs to
    int flags = 0;                        // 1: rows of invisible bands too, 2: a running total
};
enum AggregateFlag { CountInvisible = 1, RunningTotal = 2 };

// What an expression reads; each throws ExpressionError for what it does not know.
class ExpressionScope {
public:
    virtual ~ExpressionScope() = default;
    // A field of the current row of a data set.
    virtual QVariant Field(const QString &dataSet, const QString &field) = 0;
    // A report variable or a value of the printout: Line, Line#, Page, Page#, TotalPages#, Date, Time, Now.
    virtual QVariant Name(const QString &name) = 0;
    virtual QVariant Aggregate(const AggregateCall &call) = 0;
};

// What an expression refers to, for a check of a template against its data.
struct ExpressionParts {
    QList<std::pair<QString, QString>> fields; // data set, field
    QStringList names;
    QStringList bands;                         // named by aggregates
};

// An expression of a template: fields as <ds."FIELD"> (or ds."FIELD"),
// variables and printout values by name (<Page#>), numbers, 'texts',
// + - * / div mod, comparisons, and/or/not, IIF and the common functions.
// Comparisons bind tighter than and/or, so "<a> = 1 and <b> = 2" reads as it is meant.
class Expression {
public:
    // Throws ExpressionError saying what is wrong and where.
    static Expression Parse(const QString &text);

    QVariant Evaluate(ExpressionScope &scope) const;
    ExpressionParts Parts() const;

    struct Node;
    explicit Expression(QSharedPointer<const Node> root) : root(std::move(root)) {}

private:
    QSharedPointer<const Node> root;
};

// A value as a memo prints it: numbers without a needless fraction, dates as
// yyyy-MM-dd (with HH:mm:ss when they carry a time), True/False, NULL as nothing.
QString ValueText(const QVariant &value);

}
