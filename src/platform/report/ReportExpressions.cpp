#include "platform/report/ReportExpressions.h"

#include <QRegularExpression>

namespace Report {

std::optional<FieldReference> ParseFieldReference(const QString &expression)
{
    static const QRegularExpression reference(QStringLiteral("^\\s*<?\\s*([A-Za-z_][A-Za-z0-9_]*)\\.(\"([^\"]+)\"|([A-Za-z0-9_#]+))\\s*>?\\s*$"));
    const auto m = reference.match(expression);
    if (!m.hasMatch()) return std::nullopt;
    return FieldReference{m.captured(1), m.captured(3).isEmpty() ? m.captured(4) : m.captured(3)};
}

Substitution SubstituteExpressions(const QString &text, const std::function<std::optional<QString>(const QString &)> &resolve)
{
    Substitution s;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(u'[', from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u']', open + 1);
        if (close < 0) {
            s.text += QStringView(text).mid(from);
            break;
        }
        s.text += QStringView(text).mid(from, open - from);
        const QString expression = text.mid(open + 1, close - open - 1);
        if (const auto value = resolve(expression)) {
            s.text += *value;
        } else {
            s.text += QStringView(text).mid(open, close - open + 1);
            s.unevaluable << expression;
        }
        from = close + 1;
    }
    s.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

}
