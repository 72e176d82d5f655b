/*
 * Rewrites Oracle table definitions so that SQLite enforces their column types, and takes the
 * sequences out of a schema script. prepareScript() cuts out the create sequence statements first
 * and hands the remaining SQL to addColumnChecks(), which finds a table's parenthesised body and
 * matches the columns in it with columnPattern(). A match then goes to the helpers that build its
 * declaration, its CHECK and its triggers. The helpers read the match by group number, so they and
 * the pattern must change together. The ora_ functions named in the generated SQL must exist on
 * the connection that runs it.
 */
#include "platform/oradb/orascript.h"
#include "platform/oradb/oradate.h"

#include "platform/oradb/oratranslator.h"

#include <QRegularExpression>
#include <optional>

namespace OraDb {

namespace {

// End of the parenthesis opened at open, skipping quoted text.
qsizetype closingParen(const QString &s, qsizetype open)
{
    // A doubled quote inside a text closes it and opens it again at once, so in ('it''s)') the
    // inner parenthesis is still skipped. The result is -1 when the parenthesis is never closed.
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

// A column definition that Oracle would check: VARCHAR2(n [BYTE|CHAR]),
// NUMBER[(p[,s])], DATE or CHAR(n [BYTE|CHAR]).
const QRegularExpression &columnPattern()
{
    // Group 2 is the name; 3 and 4 are the VARCHAR2 width and unit; 5 to 7 NUMBER, its precision
    // and its scale; 8 is DATE; 9 to 11 are CHAR, its width and its unit. The lookahead at the end
    // rejects a longer word such as DATEX or a call such as DATE(.
    static const QRegularExpression column(
        QStringLiteral("(?<![\\w\"])(\"?)(\\w+)\\1\\s+(?:VARCHAR2\\s*\\(\\s*(\\d+)\\s*(CHAR|BYTE)?\\s*\\)"
                       "|(NUMBER)(?:\\s*\\(\\s*(\\d+)\\s*(?:,\\s*(-?\\d+)\\s*)?\\))?|(DATE)"
                       "|(CHAR)\\s*\\(\\s*(\\d+)\\s*(CHAR|BYTE)?\\s*\\))(?![\\w(])"),
        QRegularExpression::CaseInsensitiveOption);
    return column;
}

// The width of a VARCHAR2 or CHAR column, and whether it counts characters.
struct Width {
    QString n;
    bool chars = false;
};

std::optional<Width> widthOf(const QRegularExpressionMatch &c)
{
    // The unit sits one group after the width in both cases, 4 or 11; without a unit the width
    // counts bytes. NUMBER and DATE leave both widths empty and give nullopt.
    const int at = c.captured(3).isEmpty() ? 10 : 3;
    if (c.captured(at).isEmpty()) return std::nullopt;
    return Width{c.captured(at), c.captured(at + 1).compare(QLatin1StringView("CHAR"), Qt::CaseInsensitive) == 0};
}

// The column definition as SQLite reads it: without BYTE or CHAR; a CHAR
// compares as Oracle compares blank-padded texts, trailing blanks aside.
QString declaration(const QRegularExpressionMatch &c)
{
    // Keeps the name and spacing before the type: code char(3 BYTE) becomes code CHAR(3) COLLATE
    // RTRIM.
    if (!c.captured(9).isEmpty())
        return c.captured(0).left(c.capturedStart(9) - c.capturedStart(0)) + QStringLiteral("CHAR(%1) COLLATE RTRIM").arg(c.captured(10));
    QString text = c.captured(0);
    if (c.hasCaptured(4)) text.remove(c.capturedStart(4) - c.capturedStart(0), c.capturedLength(4));
    return text;
}

// Oracle blank-pads a CHAR(n) to n; triggers pad what was written.
void addPadding(const QString &table, const QRegularExpressionMatch &c, QStringList *triggers)
{
    if (c.captured(9).isEmpty()) return;
    const auto width = widthOf(c);
    const QString column = c.captured(2);
    // The column itself collates with RTRIM, under which a short text equals its padded form, so
    // the trigger's condition needs COLLATE BINARY to see the difference.
    for (const char *event : {"INSERT", "UPDATE"}) {
        *triggers << QStringLiteral("CREATE TRIGGER \"ORA$PAD_%1_%2_%3\" AFTER %3 ON \"%1\" FOR EACH ROW"
                                    " WHEN NEW.\"%2\" COLLATE BINARY <> ora_pad_char(NEW.\"%2\", %4, %5)"
                                    " BEGIN UPDATE \"%1\" SET \"%2\" = ora_pad_char(\"%2\", %4, %5) WHERE rowid = NEW.rowid; END")
                         .arg(table, column, QLatin1StringView(event), width->n, width->chars ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// A DATE holds whole seconds: a TIMESTAMP written to one loses its fraction.
void addWholeSeconds(const QString &table, const QRegularExpressionMatch &c, QStringList *triggers)
{
    if (c.captured(8).isEmpty()) return;
    // The WHEN test spares rows whose text is short enough, which includes a row the trigger has
    // just cut.
    for (const char *event : {"INSERT", "UPDATE"}) {
        *triggers << QStringLiteral("CREATE TRIGGER \"ORA$SECONDS_%1_%2_%3\" AFTER %3 ON \"%1\" FOR EACH ROW WHEN length(NEW.\"%2\") > %4"
                                    " BEGIN UPDATE \"%1\" SET \"%2\" = substr(\"%2\", 1, %4) WHERE rowid = NEW.rowid; END")
                         .arg(table, c.captured(2), QLatin1StringView(event)).arg(kDateTextSize);
    }
}

// Oracle stores a NUMBER(p,s) rounded to s places; a check cannot change a
// value, so triggers round what was written.
void addRounding(const QString &table, const QRegularExpressionMatch &c, QStringList *triggers)
{
    // A plain NUMBER has no precision and keeps its places; NUMBER(5) has no scale and is rounded
    // to 0 places.
    if (c.captured(6).isEmpty()) return;
    const QString scale = c.captured(7).isEmpty() ? QStringLiteral("0") : c.captured(7);
    const QString column = c.captured(2);
    for (const char *event : {"INSERT", "UPDATE"}) {
        *triggers << QStringLiteral("CREATE TRIGGER \"ORA$ROUND_%1_%2_%3\" AFTER %3 ON \"%1\" FOR EACH ROW"
                                    " WHEN NEW.\"%2\" <> ora_round(NEW.\"%2\", %4)"
                                    " BEGIN UPDATE \"%1\" SET \"%2\" = ora_round(\"%2\", %4) WHERE rowid = NEW.rowid; END")
                         .arg(table, column, QLatin1StringView(event), scale);
    }
}

// The check that makes the column refuse what Oracle refuses, with Oracle's message.
QString columnCheck(const QString &table, const QRegularExpressionMatch &c)
{
    // For name VARCHAR2(20 CHAR) in table emp the result is CHECK
    // (ora_check_varchar2("name",20,1,'EMP','NAME')). CHAR columns share that branch, and a match
    // that is neither text nor NUMBER must be a DATE.
    const QString name = c.captured(2);
    const QString where = QStringLiteral("'%1','%2'").arg(table.toUpper(), name.toUpper());
    if (const auto width = widthOf(c)) {
        return QStringLiteral(" CHECK (ora_check_varchar2(\"%1\",%2,%3,%4))").arg(name, width->n, width->chars ? QStringLiteral("1") : QStringLiteral("0"), where);
    }
    if (!c.captured(5).isEmpty()) {
        const QString precision = c.captured(6).isEmpty() ? QStringLiteral("NULL") : c.captured(6);
        const QString scale = c.captured(7).isEmpty() ? QStringLiteral("0") : c.captured(7);
        return QStringLiteral(" CHECK (ora_check_number(\"%1\",%2,%3,%4))").arg(name, precision, scale, where);
    }
    return QStringLiteral(" CHECK (ora_check_date(\"%1\",%2))").arg(name, where);
}

}

QString addColumnChecks(const QString &sql, QStringList *triggers)
{
    static const QRegularExpression table(QStringLiteral("create\\s+table\\s+\"?(\\w+)\"?\\s*\\("),
                                          QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype done = 0;
    auto it = table.globalMatch(sql);
    while (it.hasNext()) {
        const auto m = it.next();
        const qsizetype open = m.capturedEnd() - 1;
        const qsizetype close = closingParen(sql, open);
        // Skips a match inside text already copied, and a table whose parenthesis never closes;
        // the latter goes out unchanged with a later copy.
        if (open < done || close < 0) continue;
        out += QStringView(sql).mid(done, open - done);
        const QString body = sql.mid(open, close - open + 1);
        QStringList tableTriggers;
        qsizetype last = 0;
        auto cols = columnPattern().globalMatch(body);
        while (cols.hasNext()) {
            const auto c = cols.next();
            // In CAST(x AS DATE) the pattern takes AS for a column name.
            if (c.captured(2).compare(QLatin1StringView("as"), Qt::CaseInsensitive) == 0) continue;
            out += QStringView(body).mid(last, c.capturedStart() - last);
            out += declaration(c) + columnCheck(m.captured(1), c);
            addRounding(m.captured(1), c, &tableTriggers);
            addPadding(m.captured(1), c, &tableTriggers);
            addWholeSeconds(m.captured(1), c, &tableTriggers);
            last = c.capturedEnd();
        }
        out += QStringView(body).mid(last);
        done = close + 1;
        if (triggers) {
            *triggers += tableTriggers;
        } else if (!tableTriggers.isEmpty()) {
            // In a script the triggers follow their table, before rows are written to it.
            const qsizetype end = sql.indexOf(u';', done);
            // Copies through the semicolon that ends the statement, so options after the column
            // list stay with it; when the text ends without one, a semicolon is added, as the
            // triggers follow.
            out += QStringView(sql).mid(done, end < 0 ? -1 : end + 1 - done);
            out += (end < 0 ? QStringLiteral(";\n") : QStringLiteral("\n")) + tableTriggers.join(QStringLiteral(";\n")) + u';';
            done = end < 0 ? sql.size() : end + 1;
        }
    }
    out += QStringView(sql).mid(done);

    static const QRegularExpression added(QStringLiteral("alter\\s+table\\s+\"?(\\w+)\"?\\s+add\\s+(?:column\\s+)?"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto a = added.match(out);
    if (!a.hasMatch()) return out;
    // Anchored, so the definition must start right after the add; otherwise a column further on in
    // the text would be taken for the added one.
    const auto c = columnPattern().match(out, a.capturedEnd(), QRegularExpression::NormalMatch,
                                          QRegularExpression::AnchorAtOffsetMatchOption);
    if (!c.hasMatch()) return out;
    QStringList rounding;
    addRounding(a.captured(1), c, &rounding);
    addPadding(a.captured(1), c, &rounding);
    addWholeSeconds(a.captured(1), c, &rounding);
    if (triggers) *triggers += rounding;
    // The offsets in c still fit, as out has not changed since the match.
    return out.replace(c.capturedStart(), c.capturedLength(), declaration(c) + columnCheck(a.captured(1), c));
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
        if (t.kind == Translation::CreateSequence) prepared.sequences.push_back({t.sequence, t.sequenceOptions});
        // SQLite has no CREATE SEQUENCE, so the statement is left out of the SQL.
        rest += QStringView(script).mid(done, m.capturedStart() - done);
        done = m.capturedEnd();
    }
    rest += QStringView(script).mid(done);
    prepared.sql = addColumnChecks(rest, nullptr);
    return prepared;
}

}
