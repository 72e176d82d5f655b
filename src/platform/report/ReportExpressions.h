#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace Report {

// What opens and closes an expression in a memo's text: "[" and "]" unless
// the memo's ExpressionDelimiters say otherwise ("<%,%>").
struct ExpressionDelimiters {
    QString open = QStringLiteral("[");
    QString close = QStringLiteral("]");
};
ExpressionDelimiters DelimitersOf(const QString &attribute);

// Replaces every expression of a memo text by its value. An expression that
// the resolver cannot evaluate stays as it stands and is listed. Brackets
// nest, and a close inside a 'quoted text' does not end the expression.
struct Substitution {
    QString text;
    QStringList unevaluable;
};
Substitution SubstituteExpressions(const QString &text, const std::function<std::optional<QString>(const QString &)> &resolve,
                                   const ExpressionDelimiters &delimiters = {});
// The expressions of a memo text, in order.
QStringList ExpressionsOf(const QString &text, const ExpressionDelimiters &delimiters = {});

}
