#include "platform/oradb/oraforms.h"

#include "platform/oradb/oradate.h"
#include "platform/oradb/orarewrite.h"

#include <QDateTime>
#include <QRegularExpression>

namespace OraDb {

namespace {

Node comma() { return {Node::Comma, QStringLiteral(","), {}}; }
Node text(const QString &s) { return {Node::String, u'\'' + QString(s).replace(u'\'', QLatin1StringView("''")) + u'\'', {}}; }
QString unquoted(const Node &string) { return string.text.mid(1, string.text.size() - 2).replace(QLatin1StringView("''"), QLatin1StringView("'")); }

// Index of the top-level FROM in a call's arguments, or size() when none.
std::size_t fromIn(const Nodes &args)
{
    std::size_t i = 0;
    while (i < args.size() && !args[i].isWord(QLatin1StringView("from"))) ++i;
    return i;
}

// TRIM(... FROM s) becomes ora_trim(s, c, 'L'|'T'|'B').
void rewriteTrim(Node &name, Node &call)
{
    Nodes &args = call.children;
    const std::size_t from = fromIn(args);
    if (from == args.size()) return;
    std::size_t b = skipBlanks(args, 0);
    QString side = QStringLiteral("B");
    if (b < from && (args[b].isWord(QLatin1StringView("leading")) || args[b].isWord(QLatin1StringView("trailing"))
                     || args[b].isWord(QLatin1StringView("both")))) {
        side = args[b].text.left(1).toUpper();
        b = skipBlanks(args, b + 1);
    }
    Nodes out(args.begin() + from + 1, args.end());
    out.push_back(comma());
    if (b < from) out.insert(out.end(), args.begin() + b, args.begin() + from);
    else out.push_back(text(QStringLiteral(" ")));
    out.insert(out.end(), {comma(), text(side)});
    name = word(QStringLiteral("ora_trim"));
    args = std::move(out);
}

// EXTRACT(field FROM d) becomes ora_extract('FIELD', d).
void rewriteExtract(Node &name, Node &call)
{
    Nodes &args = call.children;
    const std::size_t from = fromIn(args);
    const std::size_t field = skipBlanks(args, 0);
    if (from == args.size() || field >= from || args[field].kind != Node::Word) return;
    Nodes out{text(args[field].text.toUpper()), comma()};
    out.insert(out.end(), args.begin() + from + 1, args.end());
    name = word(QStringLiteral("ora_extract"));
    args = std::move(out);
}

// CAST(x AS DATE) and CAST(x AS TIMESTAMP[(p)]) become ora_cast_date(x, 0 or 1);
// SQLite would read the date's text as the number of its year.
void rewriteDateCast(Node &name, Node &call)
{
    Nodes &args = call.children;
    const std::vector<std::size_t> sig = significant(args);
    std::size_t as = sig.size();
    for (std::size_t k = 0; k < sig.size(); ++k)
        if (args[sig[k]].isWord(QLatin1StringView("as"))) as = k;
    if (as == 0 || as + 1 >= sig.size()) return;
    const Node &type = args[sig[as + 1]];
    const bool date = type.isWord(QLatin1StringView("date")) && as + 2 == sig.size();
    const bool timestamp = type.isWord(QLatin1StringView("timestamp"))
        && (as + 2 == sig.size() || (as + 3 == sig.size() && args[sig[as + 2]].kind == Node::Group));
    if (!date && !timestamp) return;
    Nodes out(args.begin(), args.begin() + sig[as]);
    out.insert(out.end(), {comma(), {Node::Number, timestamp ? QStringLiteral("1") : QStringLiteral("0"), {}}});
    name = word(QStringLiteral("ora_cast_date"));
    args = std::move(out);
}

// The days of INTERVAL 'value' unit [TO unit], or nothing for a form not read here.
std::optional<Nodes> intervalDays(const QString &value, const QString &unit)
{
    static const QRegularExpression daysToSeconds(QStringLiteral("^\\s*(-?)(\\d+)(?:\\s+(\\d+)(?::(\\d+)(?::(\\d+(?:\\.\\d+)?))?)?)?\\s*$"));
    const auto m = daysToSeconds.match(value);
    if (!m.hasMatch()) return std::nullopt;
    static const struct { const char *unit; int perDay; } units[] = {{"DAY", 1}, {"HOUR", 24}, {"MINUTE", 1440}, {"SECOND", 86400}};
    int perDay = 0;
    for (const auto &u : units)
        if (unit.compare(QLatin1StringView(u.unit), Qt::CaseInsensitive) == 0) perDay = u.perDay;
    if (perDay == 0) return std::nullopt;
    // The leading field counts in unit; the rest, "d hh:mi:ss", only after DAY.
    if (perDay != 1 && !m.captured(3).isEmpty()) return std::nullopt;
    const double seconds = m.captured(2).toDouble() * (86400 / perDay) + m.captured(3).toDouble() * 3600
        + m.captured(4).toDouble() * 60 + m.captured(5).toDouble();
    const QString signedSeconds = m.captured(1) + QString::number(seconds, 'g', 17);
    return Nodes{word(QStringLiteral("ora_div")),
                 group({{Node::Number, signedSeconds, {}}, comma(), {Node::Number, QStringLiteral("86400"), {}}})};
}

// INTERVAL 'y-m' YEAR TO MONTH, 'y' YEAR or 'm' MONTH becomes
// ora_ym_interval(months), which date arithmetic adds as months; nothing for another form.
std::optional<Nodes> intervalMonths(const QString &value, const QString &unit, const QString &last)
{
    static const QRegularExpression yearsMonths(QStringLiteral("^\\s*([-+]?)(\\d+)(?:-(\\d+))?\\s*$"));
    const auto m = yearsMonths.match(value);
    const bool years = unit.compare(QLatin1StringView("YEAR"), Qt::CaseInsensitive) == 0;
    const bool months = unit.compare(QLatin1StringView("MONTH"), Qt::CaseInsensitive) == 0;
    const bool toMonth = last.compare(QLatin1StringView("MONTH"), Qt::CaseInsensitive) == 0;
    if (!m.hasMatch() || !(years || months) || (!last.isEmpty() && !(years && toMonth))) return std::nullopt;
    if (m.captured(3).isEmpty() == toMonth || m.captured(3).toInt() > 11) return std::nullopt;
    const qint64 count = years ? m.captured(2).toLongLong() * 12 + m.captured(3).toLongLong() : m.captured(2).toLongLong();
    const QString signedCount = (m.captured(1) == u'-' ? QStringLiteral("-") : QString()) + QString::number(count);
    return Nodes{word(QStringLiteral("ora_ym_interval")), group({{Node::Number, signedCount, {}}})};
}

// The index after a unit of an INTERVAL and its precision, if any: DAY(3), SECOND(2, 3).
std::size_t afterUnit(const Nodes &level, std::size_t unitAt)
{
    const std::size_t next = skipBlanks(level, unitAt + 1);
    return next < level.size() && level[next].kind == Node::Group ? next + 1 : unitAt + 1;
}

// Whether the leading field of an INTERVAL's value has no more digits than
// the unit's precision allows: 2 unless written, as in YEAR(3).
bool leadingFits(const QString &value, const Nodes &level, std::size_t unitAt)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*[-+]?(\\d+)"));
    const std::size_t next = skipBlanks(level, unitAt + 1);
    qsizetype precision = 2;
    if (next < level.size() && level[next].kind == Node::Group) {
        const std::size_t digits = skipBlanks(level[next].children, 0);
        if (digits < level[next].children.size()) precision = level[next].children[digits].text.toInt();
    }
    return leading.match(value).capturedLength(1) <= precision;
}

// INTERVAL 'value' unit [TO unit]: as days or as months; false, and error set, for a form not read.
bool rewriteInterval(Nodes &level, std::size_t i, std::size_t valueAt, QString &error)
{
    const std::size_t unitAt = skipBlanks(level, valueAt + 1);
    std::optional<Nodes> replacement;
    std::size_t end = unitAt;
    if (unitAt < level.size() && level[unitAt].kind == Node::Word) {
        end = afterUnit(level, unitAt);
        QString last;
        const std::size_t to = skipBlanks(level, end);
        if (to < level.size() && level[to].isWord(QLatin1StringView("to"))) {
            const std::size_t lastAt = skipBlanks(level, to + 1);
            if (lastAt < level.size()) {
                last = level[lastAt].text;
                end = afterUnit(level, lastAt);
            }
        }
        const QString value = unquoted(level[valueAt]);
        if (!leadingFits(value, level, unitAt)) {
            error = QStringLiteral("ORA-01873: the leading precision of the interval is too small");
            return false;
        }
        replacement = intervalMonths(value, level[unitAt].text, last);
        if (!replacement) replacement = intervalDays(value, level[unitAt].text);
    }
    if (!replacement) {
        error = QStringLiteral("ORA-01867: the interval is invalid");
        return false;
    }
    level.erase(level.begin() + i, level.begin() + std::min(end, level.size()));
    level.insert(level.begin() + i, replacement->begin(), replacement->end());
    return true;
}

// TIMESTAMP 'yyyy-mm-dd hh24:mi:ss[.fffffffff]' in the form dates travel in, its fraction kept.
bool rewriteTimestamp(Node &literal, QString &error)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d{1,4}-\\d{1,2}-\\d{1,2}\\s+\\d{1,2}:\\d{1,2}:\\d{1,2})(?:\\.(\\d{1,9}))?\\s*$"));
    const auto m = form.match(unquoted(literal));
    const QDateTime t = m.hasMatch() ? QDateTime::fromString(m.captured(1).simplified(), QStringLiteral("yyyy-M-d H:m:s")) : QDateTime();
    if (!t.isValid()) { error = QStringLiteral("ORA-01861: literal does not match format string"); return false; }
    Date d = Date::at(t.date(), t.time().hour(), t.time().minute(), t.time().second());
    d.nanosecond = (m.captured(2) + QString(9 - m.captured(2).size(), u'0')).toInt();
    char out[kTimestampTextSize];
    literal = text(QString::fromLatin1(out, writeDateText(d, out)));
    return true;
}

// Words after which a CONNECT BY's bound has ended.
bool endsBound(const Node &n)
{
    static const char *const words[] = {"order", "group", "union", "intersect", "minus", "except", "having"};
    for (const char *w : words)
        if (n.isWord(QLatin1StringView(w))) return true;
    return false;
}

// FROM DUAL CONNECT BY LEVEL <= n (or ROWNUM, or <) makes n rows, LEVEL
// numbering them: DUAL becomes a recursive query of the numbers 1 to n.
bool rewriteRowMaker(Nodes &level, std::size_t dualAt, QString &error)
{
    std::vector<std::size_t> sig;
    for (std::size_t i = dualAt + 1; i < level.size() && sig.size() < 5; ++i)
        if (!level[i].isBlank()) sig.push_back(i);
    if (sig.size() < 5 || !level[sig[0]].isWord(QLatin1StringView("connect")) || !level[sig[1]].isWord(QLatin1StringView("by")))
        return true;
    const Node &counter = level[sig[2]];
    const Node &op = level[sig[3]];
    const bool inclusive = op.isOp(QLatin1StringView("<="));
    if (!(counter.isWord(QLatin1StringView("level")) || counter.isWord(QLatin1StringView("rownum")))
        || !(inclusive || op.isOp(QLatin1StringView("<")))) {
        error = QStringLiteral("ORA-00900: the embedded database reads CONNECT BY only as CONNECT BY LEVEL <= n on DUAL");
        return false;
    }
    std::size_t end = sig[4];
    while (end < level.size() && !endsBound(level[end])) ++end;
    Nodes bound(level.begin() + sig[4], level.begin() + end);
    Nodes rows;
    QString ignored;
    parseNodes(QStringLiteral("WITH RECURSIVE \"ORA$LEVELS\"(LEVEL) AS (SELECT 1 UNION ALL SELECT LEVEL + 1 FROM \"ORA$LEVELS\""
                              " WHERE LEVEL + 1 %1 ORA$BOUND) SELECT LEVEL FROM \"ORA$LEVELS\"")
                   .arg(inclusive ? QStringLiteral("<=") : QStringLiteral("<")), rows, ignored);
    for (Node &n : rows) {
        for (Node &part : n.children)
            if (part.isWord(QLatin1StringView("ORA$BOUND"))) part = group(bound);
    }
    const Nodes replacement{group(std::move(rows)), space(), word(QStringLiteral("DUAL")), space()};
    level.erase(level.begin() + dualAt, level.begin() + end);
    level.insert(level.begin() + dualAt, replacement.begin(), replacement.end());
    return true;
}

}

bool rewriteForms(Nodes &level, QString &error)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        Node &n = level[i];
        const std::size_t next = skipBlanks(level, i + 1);
        if (n.kind != Node::Word || next >= level.size()) continue;
        if (n.isWord(QLatin1StringView("dual")) && !rewriteRowMaker(level, i, error)) return false;
        if (level[next].kind == Node::Group && n.isWord(QLatin1StringView("trim"))) rewriteTrim(n, level[next]);
        if (level[next].kind == Node::Group && n.isWord(QLatin1StringView("extract"))) rewriteExtract(n, level[next]);
        if (level[next].kind == Node::Group && n.isWord(QLatin1StringView("cast"))) rewriteDateCast(n, level[next]);
        if (level[next].kind != Node::String) continue;
        if (n.isWord(QLatin1StringView("timestamp"))) {
            if (!rewriteTimestamp(level[next], error)) return false;
            level.erase(level.begin() + i, level.begin() + next);
        } else if (n.isWord(QLatin1StringView("interval")) && !rewriteInterval(level, i, next, error)) {
            return false;
        }
    }
    return true;
}

}
