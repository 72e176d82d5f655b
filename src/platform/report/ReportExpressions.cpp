/*
 * Finds delimited expressions in a text and replaces them with resolved values. One scanner, walk,
 * serves both replacing and listing: it hands over each expression with the fixed text before it
 * and returns the remainder. Resolved values enter the result without being scanned for further
 * expressions.
 */
#include "platform/report/ReportExpressions.h"

namespace Report {

namespace {

// Where the expression opened at `open` closes; -1 when it does not.
qsizetype closeOf(const QString &text, qsizetype open, const ExpressionDelimiters &d)
{
    // In "[a[0]]" the inner bracket raises the depth to 1, the first close lowers it to 0, and the
    // close at index 5 ends the expression "a[0]".
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = open + d.open.size(); i < text.size(); ++i) {
        if (text.at(i) == u'\'') quoted = !quoted;
        if (quoted) continue;
        if (QStringView(text).mid(i).startsWith(d.close)) {
            if (depth == 0) return i;
            --depth;
            // The loop's own ++i steps over the delimiter's last character.
            i += d.close.size() - 1;
        } else if (d.open != d.close && QStringView(text).mid(i).startsWith(d.open)) {
            ++depth;
            i += d.open.size() - 1;
        }
    }
    return -1;
}

// Calls `each` with the fixed text before every expression and the expression; the rest is returned.
template <typename Each>
QStringView walk(const QString &text, const ExpressionDelimiters &d, Each each)
{
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(d.open, from);
        const qsizetype close = open < 0 ? -1 : closeOf(text, open, d);
        // An opener without a close ends the walk, so all text after the last complete expression,
        // later openers included, stays fixed.
        if (close < 0) break;
        each(QStringView(text).mid(from, open - from), text.mid(open + d.open.size(), close - open - d.open.size()),
             QStringView(text).mid(open, close + d.close.size() - open));
        from = close + d.close.size();
    }
    return QStringView(text).mid(std::min(from, text.size()));
}

}

ExpressionDelimiters DelimitersOf(const QString &attribute)
{
    const qsizetype comma = attribute.indexOf(u',');
    // An empty side of the comma, or no comma, gives the default brackets.
    if (comma <= 0 || comma == attribute.size() - 1) return {};
    return {attribute.left(comma), attribute.mid(comma + 1)};
}

Substitution SubstituteExpressions(const QString &text, const std::function<std::optional<QString>(const QString &)> &resolve,
                                   const ExpressionDelimiters &delimiters)
{
    Substitution s;
    const QStringView rest = walk(text, delimiters, [&](QStringView before, const QString &expression, QStringView whole) {
        s.text += before;
        if (const auto value = resolve(expression)) {
            s.text += *value;
        } else {
            s.text += whole;
            s.unevaluable << expression;
        }
    });
    s.text += rest;
    // Runs after substitution, so line ends inside values are converted too.
    s.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

QStringList ExpressionsOf(const QString &text, const ExpressionDelimiters &delimiters)
{
    QStringList expressions;
    walk(text, delimiters, [&](QStringView, const QString &expression, QStringView) { expressions << expression; });
    return expressions;
}

}
