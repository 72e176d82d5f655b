/*
 * Rewrites Oracle syntax that SQLite cannot read, or would read differently, into calls, literals
 * and type names: TRIM and EXTRACT with FROM, casts to dates, INTERVAL and TIMESTAMP literals,
 * INTERVAL column types, and DUAL with CONNECT BY LEVEL. rewriteForms walks one level of the node
 * tree and picks a helper by the word at hand and the kind of the node after it. The helpers edit
 * the nodes in place, and the level may grow or shrink as they do. Forms that a helper does not
 * recognise are either left as they stand or refused with an Oracle error, which ends the walk.
 * Groups are not descended into, so nested levels need calls of their own.
 */
#include "platform/oradb/oraforms.h"

#include "platform/oradb/oradate.h"
#include "platform/oradb/oradayseconds.h"
#include "platform/oradb/orarewrite.h"

#include <QDateTime>
#include <QRegularExpression>

namespace OraDb {

namespace {

Node comma() { return {Node::Comma, QStringLiteral(","), {}}; }
// Quotes inside s are doubled, so O'Brien becomes 'O''Brien'; unquoted undoes this and expects a
// node that still has both its outer quotes.
Node text(const QString &s) { return {Node::String, u'\'' + QString(s).replace(u'\'', QLatin1StringView("''")) + u'\'', {}}; }
QString unquoted(const Node &string) { return string.text.mid(1, string.text.size() - 2).replace(QLatin1StringView("''"), QLatin1StringView("'")); }

// Index of the top-level FROM in a call's arguments, or size() when none.
std::size_t fromIn(const Nodes &args)
{
    // Nested parentheses are Group nodes of their own, so the FROM of a subquery among the
    // arguments is not found here.
    std::size_t i = 0;
    while (i < args.size() && !args[i].isWord(QLatin1StringView("from"))) ++i;
    return i;
}

// TRIM(... FROM s) becomes ora_trim(s, c, 'L'|'T'|'B').
void rewriteTrim(Node &name, Node &call)
{
    Nodes &args = call.children;
    const std::size_t from = fromIn(args);
    // Without a FROM this is plain TRIM(s), which keeps its name and arguments.
    if (from == args.size()) return;
    std::size_t b = skipBlanks(args, 0);
    QString side = QStringLiteral("B");
    if (b < from && (args[b].isWord(QLatin1StringView("leading")) || args[b].isWord(QLatin1StringView("trailing"))
                     || args[b].isWord(QLatin1StringView("both")))) {
        // The first letters of LEADING, TRAILING and BOTH are the very codes ora_trim is given;
        // without such a word the side stays B.
        side = args[b].text.left(1).toUpper();
        b = skipBlanks(args, b + 1);
    }
    // The operand moves to the front: TRIM(LEADING '0' FROM x) becomes ora_trim(x, '0', 'L'). The
    // new list is built apart because from and b are still indexes into args.
    Nodes out(args.begin() + from + 1, args.end());
    out.push_back(comma());
    // When FROM follows directly, as in TRIM(BOTH FROM x), no characters were named and a single
    // blank is trimmed.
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
    // The field has to be a plain word before FROM; any other call keeps its name and arguments.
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
    // The loop does not stop at a match, so the last AS counts, the one before the type. Without
    // any AS, as stays at sig.size() and the check below returns.
    for (std::size_t k = 0; k < sig.size(); ++k)
        if (args[sig[k]].isWord(QLatin1StringView("as"))) as = k;
    if (as == 0 || as + 1 >= sig.size()) return;
    const Node &type = args[sig[as + 1]];
    const bool date = type.isWord(QLatin1StringView("date")) && as + 2 == sig.size();
    // One group may follow, so TIMESTAMP(3) is accepted, though its precision is not passed on.
    // More words after the type leave the cast untouched.
    const bool timestamp = type.isWord(QLatin1StringView("timestamp"))
        && (as + 2 == sig.size() || (as + 3 == sig.size() && args[sig[as + 2]].kind == Node::Group));
    if (!date && !timestamp) return;
    Nodes out(args.begin(), args.begin() + sig[as]);
    out.insert(out.end(), {comma(), {Node::Number, timestamp ? QStringLiteral("1") : QStringLiteral("0"), {}}});
    name = word(QStringLiteral("ora_cast_date"));
    args = std::move(out);
}

// The field a DAY TO SECOND interval's unit names.
std::optional<IntervalField> fieldNamed(const QString &unit)
{
    // The position in this list is converted straight to an IntervalField, so the order has to
    // match that enum's values. It also runs from the largest unit to the smallest, which the
    // comparison of leading and trailing fields relies on.
    static const char *const names[] = {"DAY", "HOUR", "MINUTE", "SECOND"};
    for (int f = 0; f < 4; ++f)
        if (unit.compare(QLatin1StringView(names[f]), Qt::CaseInsensitive) == 0) return IntervalField(f);
    return std::nullopt;
}

// INTERVAL 'value' DAY|HOUR|MINUTE|SECOND [TO HOUR|MINUTE|SECOND] becomes the
// text the interval travels in; nothing for another unit. precisions are the
// leading unit's, then the trailing one's: DAY(3) TO SECOND(2), SECOND(2, 3).
std::optional<Nodes> intervalDaySeconds(const QString &value, const QString &unit, const QString &last,
                                        const std::vector<int> &leadingPrecisions, const std::vector<int> &trailingPrecisions,
                                        QString &error)
{
    const auto leading = fieldNamed(unit);
    const auto trailing = last.isEmpty() ? leading : fieldNamed(last);
    // No error is set here, which leaves the choice of message to rewriteInterval.
    if (!leading || !trailing) return std::nullopt;
    const bool secondLeads = *leading == IntervalField::Second;
    const int precision = leadingPrecisions.empty() ? 2 : leadingPrecisions[0];
    // A leading SECOND carries both precisions in one list, so in SECOND(2, 3) the fraction is the
    // second number. Otherwise it is the first number of the trailing unit: DAY(3) TO SECOND(2)
    // gives precision 3 and fractionDigits 2. What is not written defaults to 2 and 6.
    const std::vector<int> &fraction = secondLeads ? leadingPrecisions : trailingPrecisions;
    const int fractionDigits = fraction.size() > (secondLeads ? 1u : 0u) ? fraction[secondLeads ? 1 : 0] : 6;
    for (const int p : {precision, fractionDigits}) {
        if (p < 0 || p > kWidestInterval) {
            error = QStringLiteral("ORA-30088: datetime/interval precision is out of range");
            return std::nullopt;
        }
    }
    // The trailing unit must be smaller than the leading one, so HOUR TO DAY and DAY TO DAY are
    // refused. A single unit has equal fields and is let through by the test of last.
    if (*trailing <= *leading && !last.isEmpty()) {
        error = QStringLiteral("ORA-01867: the interval is invalid");
        return std::nullopt;
    }
    const auto interval = readDaySeconds(value, *leading, *trailing, precision, fractionDigits, error);
    const auto travelled = interval ? daySecondsText(*interval) : std::nullopt;
    if (!travelled) {
        // An error already set by the reading is kept; this one covers a failure that gave no
        // reason of its own.
        if (error.isEmpty()) error = QStringLiteral("ORA-01873: the leading precision of the interval is too small");
        return std::nullopt;
    }
    return Nodes{text(QString::fromLatin1(*travelled))};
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
    // The part after the dash must be there with TO MONTH and must be absent without it: '2-6'
    // YEAR and '2' YEAR TO MONTH both fail. Months beside years run from 0 to 11.
    if (m.captured(3).isEmpty() == toMonth || m.captured(3).toInt() > 11) return std::nullopt;
    // '2-6' YEAR TO MONTH gives 2 * 12 + 6 = 30. The sign is put on the total afterwards, so
    // '-1-3' means -15 months, not -12 + 3.
    const qint64 count = years ? m.captured(2).toLongLong() * 12 + m.captured(3).toLongLong() : m.captured(2).toLongLong();
    const QString signedCount = (m.captured(1) == u'-' ? QStringLiteral("-") : QString()) + QString::number(count);
    return Nodes{word(QStringLiteral("ora_ym_interval")), group({{Node::Number, signedCount, {}}})};
}

// The index after a unit of an INTERVAL and its precisions, if any: DAY(3), SECOND(2, 3).
std::size_t afterUnit(const Nodes &level, std::size_t unitAt, std::vector<int> &precisions)
{
    // Numbers are appended to precisions without clearing it, so a caller that must tell the two
    // units apart passes a list for each. Without a group the index just after the unit is
    // returned.
    const std::size_t next = skipBlanks(level, unitAt + 1);
    if (next >= level.size() || level[next].kind != Node::Group) return unitAt + 1;
    for (const Node &n : level[next].children)
        if (n.kind == Node::Number) precisions.push_back(n.text.toInt());
    return next + 1;
}

// INTERVAL 'value' unit [TO unit]: a DAY TO SECOND interval's text or
// YEAR TO MONTH's months; false, and error set, for a form not read.
bool rewriteInterval(Nodes &level, std::size_t i, std::size_t valueAt, QString &error)
{
    const std::size_t unitAt = skipBlanks(level, valueAt + 1);
    std::optional<Nodes> replacement;
    std::size_t end = unitAt;
    if (unitAt < level.size() && level[unitAt].kind == Node::Word) {
        std::vector<int> leadingPrecisions, trailingPrecisions;
        end = afterUnit(level, unitAt, leadingPrecisions);
        QString last;
        const std::size_t to = skipBlanks(level, end);
        if (to < level.size() && level[to].isWord(QLatin1StringView("to"))) {
            const std::size_t lastAt = skipBlanks(level, to + 1);
            if (lastAt < level.size()) {
                last = level[lastAt].text;
                end = afterUnit(level, lastAt, trailingPrecisions);
            }
        }
        const QString value = unquoted(level[valueAt]);
        static const QRegularExpression leading(QStringLiteral("^\\s*[-+]?(\\d+)"));
        // Digits are counted, leading zeros included: '100' DAY has three and fails against the
        // default of 2, while DAY(3) takes it. The check stands here because intervalMonths is not
        // given the precisions.
        if (leading.match(value).capturedLength(1) > (leadingPrecisions.empty() ? 2 : leadingPrecisions[0])) {
            error = QStringLiteral("ORA-01873: the leading precision of the interval is too small");
            return false;
        }
        // Months are tried first, and a form they do not fit gives nothing without an error, so
        // the day and second reading can follow. The test after both looks at error itself, which
        // therefore has to be empty on entry.
        replacement = intervalMonths(value, level[unitAt].text, last);
        if (!replacement) replacement = intervalDaySeconds(value, level[unitAt].text, last, leadingPrecisions, trailingPrecisions, error);
        if (!error.isEmpty()) return false;
    }
    if (!replacement) {
        error = QStringLiteral("ORA-01867: the interval is invalid");
        return false;
    }
    // The word INTERVAL, its value, the units and their precisions all go, and the replacement
    // takes their place.
    level.erase(level.begin() + i, level.begin() + std::min(end, level.size()));
    level.insert(level.begin() + i, replacement->begin(), replacement->end());
    return true;
}

// The column type INTERVAL DAY [(p)] TO SECOND [(f)] or INTERVAL YEAR [(p)] TO
// MONTH at i becomes ORA_DAY_SECOND or ORA_YEAR_MONTH, names SQLite takes
// (with no affinity that would change an interval's text) and the driver
// knows; nothing changes for another form.
void rewriteIntervalType(Nodes &level, std::size_t i)
{
    const std::size_t leadingAt = skipBlanks(level, i + 1);
    std::vector<int> precisions;
    const std::size_t to = skipBlanks(level, afterUnit(level, leadingAt, precisions));
    const std::size_t trailingAt = skipBlanks(level, to + 1);
    // trailingAt lies beyond to, so this one bounds check, made first, covers both indexes.
    if (trailingAt >= level.size() || !level[to].isWord(QLatin1StringView("to"))) return;
    const bool daySeconds = level[leadingAt].isWord(QLatin1StringView("day")) && level[trailingAt].isWord(QLatin1StringView("second"));
    const bool yearMonths = level[leadingAt].isWord(QLatin1StringView("year")) && level[trailingAt].isWord(QLatin1StringView("month"));
    if (!daySeconds && !yearMonths) return;
    // The precisions are read just to find where the type ends; the new type name does not carry
    // them.
    const std::size_t end = afterUnit(level, trailingAt, precisions);
    level.erase(level.begin() + i + 1, level.begin() + end);
    level[i] = word(daySeconds ? QStringLiteral("ORA_DAY_SECOND") : QStringLiteral("ORA_YEAR_MONTH"));
}

// TIMESTAMP 'yyyy-mm-dd hh24:mi:ss[.fffffffff]' in the form dates travel in, its fraction kept.
bool rewriteTimestamp(Node &literal, QString &error)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d{1,4}-\\d{1,2}-\\d{1,2}\\s+\\d{1,2}:\\d{1,2}:\\d{1,2})(?:\\.(\\d{1,9}))?\\s*$"));
    const auto m = form.match(unquoted(literal));
    // simplified() turns a run of blanks between date and time into the one space the format
    // expects. A text of the right shape with an impossible date, such as 2023-02-30, gives an
    // invalid QDateTime and is refused below.
    const QDateTime t = m.hasMatch() ? QDateTime::fromString(m.captured(1).simplified(), QStringLiteral("yyyy-M-d H:m:s")) : QDateTime();
    if (!t.isValid()) { error = QStringLiteral("ORA-01861: literal does not match format string"); return false; }
    Date d = Date::at(t.date(), t.time().hour(), t.time().minute(), t.time().second());
    // The fraction is padded on the right to nine digits, so .5 becomes 500000000 nanoseconds and
    // a missing fraction becomes 0.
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
    // The five nodes wanted are CONNECT, BY, the counter, the operator and the first node of the
    // bound. DUAL with anything else after it is no error and stays as it is.
    std::vector<std::size_t> sig;
    for (std::size_t i = dualAt + 1; i < level.size() && sig.size() < 5; ++i)
        if (!level[i].isBlank()) sig.push_back(i);
    if (sig.size() < 5 || !level[sig[0]].isWord(QLatin1StringView("connect")) || !level[sig[1]].isWord(QLatin1StringView("by")))
        return true;
    const Node &counter = level[sig[2]];
    const Node &op = level[sig[3]];
    const bool inclusive = op.isOp(QLatin1StringView("<="));
    // From here on it is a CONNECT BY, so a form other than LEVEL or ROWNUM with < or <= is
    // refused, not left for SQLite.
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
    // The test is made on the next number: with <= 3 the rows are 1, 2 and 3, with < 3 they are 1
    // and 2. The first row comes before any test, so a bound of 0 still gives one row.
    parseNodes(QStringLiteral("WITH RECURSIVE \"ORA$LEVELS\"(LEVEL) AS (SELECT 1 UNION ALL SELECT LEVEL + 1 FROM \"ORA$LEVELS\""
                              " WHERE LEVEL + 1 %1 ORA$BOUND) SELECT LEVEL FROM \"ORA$LEVELS\"")
                   .arg(inclusive ? QStringLiteral("<=") : QStringLiteral("<")), rows, ignored);
    // ORA$BOUND stands inside the parentheses of the recursive query, hence the search one level
    // down. The bound goes in as a group, so an expression such as 2 + 3 stays whole behind the
    // operator.
    for (Node &n : rows) {
        for (Node &part : n.children)
            if (part.isWord(QLatin1StringView("ORA$BOUND"))) part = group(bound);
    }
    // The subquery keeps the name DUAL as its alias, and the last space separates it from a
    // following ORDER or GROUP.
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
        // INTERVAL before a word is a column type; before a string it is a literal, handled
        // further down.
        if (level[next].kind == Node::Word && n.isWord(QLatin1StringView("interval"))) rewriteIntervalType(level, i);
        if (level[next].kind != Node::String) continue;
        if (n.isWord(QLatin1StringView("timestamp"))) {
            if (!rewriteTimestamp(level[next], error)) return false;
            // Marked as a TIMESTAMP, which one without a fraction is only by its type: see ora_ts_sub.
            const Nodes marked{word(QStringLiteral("ora_cast_date")), group({level[next], comma(), {Node::Number, QStringLiteral("1"), {}}})};
            // The literal was copied into marked above, so it can be erased here together with the
            // word TIMESTAMP.
            level.erase(level.begin() + i, level.begin() + next + 1);
            level.insert(level.begin() + i, marked.begin(), marked.end());
        } else if (n.isWord(QLatin1StringView("interval")) && !rewriteInterval(level, i, next, error)) {
            return false;
        }
    }
    return true;
}

}
