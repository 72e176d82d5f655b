#include "orascript.h"

#include "oratranslator.h"

#include <QRegularExpression>

namespace OraDb {

namespace {

const QLatin1StringView kCheckPrefix("ORA12899:");

// End of the parenthesis opened at open, skipping quoted text.
qsizetype closingParen(const QString &s, qsizetype open)
{
    int depth = 0;
    QChar quote;
    for (qsizetype i = open; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')' && --depth == 0) {
            return i;
        }
    }
    return -1;
}

}

QString addWidthChecks(const QString &sql)
{
    static const QRegularExpression table(QStringLiteral("create\\s+table\\s+\"?(\\w+)\"?\\s*\\("),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression column(QStringLiteral("(?<![\\w\"])(\"?)(\\w+)\\1\\s+VARCHAR2\\s*\\(\\s*(\\d+)\\s*(?:CHAR|BYTE)?\\s*\\)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype done = 0;
    auto it = table.globalMatch(sql);
    while (it.hasNext()) {
        const auto m = it.next();
        const qsizetype open = m.capturedEnd() - 1;
        const qsizetype close = closingParen(sql, open);
        if (open < done || close < 0) continue;
        out += QStringView(sql).mid(done, open - done);
        QString body = sql.mid(open, close - open + 1);
        QString rewritten;
        qsizetype last = 0;
        auto cols = column.globalMatch(body);
        while (cols.hasNext()) {
            const auto c = cols.next();
            if (c.captured(2).compare(QLatin1StringView("as"), Qt::CaseInsensitive) == 0) continue;
            rewritten += QStringView(body).mid(last, c.capturedEnd() - last);
            rewritten += QStringLiteral(" CONSTRAINT \"%1%2.%3:%4\" CHECK (length(\"%3\") <= %4)")
                             .arg(kCheckPrefix, m.captured(1).toUpper(), c.captured(2), c.captured(3));
            last = c.capturedEnd();
        }
        rewritten += QStringView(body).mid(last);
        out += rewritten;
        done = close + 1;
    }
    out += QStringView(sql).mid(done);
    static const QRegularExpression added(QStringLiteral("(alter\\s+table\\s+\"?(\\w+)\"?\\s+add\\s+(?:column\\s+)?\"?(\\w+)\"?\\s+VARCHAR2\\s*\\(\\s*(\\d+)\\s*(?:CHAR|BYTE)?\\s*\\))"),
                                          QRegularExpression::CaseInsensitiveOption);
    return out.replace(added, QStringLiteral("\\1 CONSTRAINT \"%1\\2.\\3:\\4\" CHECK (length(\"\\3\") <= \\4)").arg(kCheckPrefix));
}

QString oracleMessage(const QString &sqliteMessage)
{
    static const QRegularExpression check(QStringLiteral("CHECK constraint failed: ORA12899:(\\w+)\\.(\\w+):(\\d+)"));
    static const QRegularExpression column(QStringLiteral("^no such column: (.+)$"));
    if (const auto c = column.match(sqliteMessage); c.hasMatch())
        return QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(c.captured(1));
    const auto m = check.match(sqliteMessage);
    if (!m.hasMatch()) return sqliteMessage;
    return QStringLiteral("ORA-12899: value too large for column \"%1\".\"%2\" (maximum: %3)")
        .arg(m.captured(1), m.captured(2).toUpper(), m.captured(3));
}

PreparedScript prepareScript(const QString &script)
{
    static const QRegularExpression sequence(QStringLiteral("^\\s*(create\\s+sequence\\s+[^;]*);?\\s*$"),
                                             QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    PreparedScript prepared;
    QString rest;
    qsizetype done = 0;
    auto it = sequence.globalMatch(script);
    while (it.hasNext()) {
        const auto m = it.next();
        const Translation t = translate(m.captured(1));
        if (t.kind == Translation::CreateSequence) prepared.sequences.push_back({t.sequence, t.start, t.increment});
        rest += QStringView(script).mid(done, m.capturedStart() - done);
        done = m.capturedEnd();
    }
    rest += QStringView(script).mid(done);
    prepared.sql = addWidthChecks(rest);
    return prepared;
}

}
