#include "platform/oradb/oraorder.h"

#include "platform/oradb/oradayseconds.h"
#include "platform/oradb/oraintervals.h"
#include "platform/oradb/orarewrite.h"

namespace OraDb {

namespace {

// Words that end the terms of an ORDER BY: a window's frame, a row limit, FOR UPDATE.
bool endsOrderBy(const Node &n)
{
    static const char *const words[] = {"rows", "range", "groups", "for", "offset", "fetch", "limit"};
    for (const char *w : words)
        if (n.isWord(QLatin1StringView(w))) return true;
    return false;
}

// Appends the NULLS place to the term [b,e) unless it has one.
void placeNulls(Nodes &level, std::size_t b, std::size_t e)
{
    std::size_t last = e;
    while (last > b && level[last - 1].isBlank()) --last;
    if (last == b || hasWord(level, b, last, QLatin1StringView("nulls"))) return;
    const bool descending = level[last - 1].isWord(QLatin1StringView("desc"));
    const Nodes place{space(), word(QStringLiteral("NULLS")), space(),
                      word(descending ? QStringLiteral("FIRST") : QStringLiteral("LAST"))};
    level.insert(level.begin() + last, place.begin(), place.end());
}

// The name, in capitals as columns are known, of the column that [b,e) is (name or t.name); nothing for another expression.
std::optional<QString> columnNamed(const Nodes &level, std::size_t b, std::size_t e)
{
    std::vector<std::size_t> sig;
    for (std::size_t k = b; k < e; ++k)
        if (!level[k].isBlank()) sig.push_back(k);
    if (sig.empty() || sig.size() % 2 == 0) return std::nullopt;
    for (std::size_t k = 0; k < sig.size(); ++k) {
        const Node &n = level[sig[k]];
        if (k % 2 ? !n.isOp(QLatin1StringView(".")) : (n.kind != Node::Word && n.kind != Node::Quoted)) return std::nullopt;
    }
    const Node &last = level[sig.back()];
    return last.kind == Node::Quoted ? last.text.mid(1, last.text.size() - 2) : last.text.toUpper();
}

// Whether the term [b,e), its sort words left out, is a column that sorts as SQLite sorts it.
bool keepsOrder(const Nodes &level, std::size_t b, std::size_t e, const ColumnTypes &columns, TextOrder order)
{
    const auto name = columnNamed(level, b, e);
    if (!name) return false;
    if (columns.numbers.contains(*name) || columns.dates.contains(*name)) return true;
    return (order == TextOrder::Utf8 && columns.texts.contains(*name)) || (order == TextOrder::Gbk && columns.indexed.contains(*name));
}

// The end of the term [b,e) without its ASC, DESC and NULLS words.
std::size_t expressionEnd(const Nodes &level, std::size_t b, std::size_t e)
{
    std::size_t end = e;
    for (std::size_t k = e; k > b; --k) {
        if (level[k - 1].isBlank()) continue;
        if (!isSortWord(level[k - 1])) break;
        end = k - 1;
    }
    while (end > b && level[end - 1].isBlank()) --end;
    return end;
}

// An operator to the rewrites that follow, so that no rewrite reads the collation's name as a column.
Node collationNode(const char *text) { return {Node::Op, QString::fromLatin1(text), {}}; }

bool isArithmetic(const Node &n) { return isWordIn(n, {"ora_add", "ora_sub", "ora_mul", "ora_div", "ora_ts_add"}); }

// What the operand [b,e) may be: an interval of either kind surely, perhaps (arithmetic), a number, or any other.
enum class Operand { DaySeconds, YearMonths, Arithmetic, Number, Other };

Operand operandKind(const Nodes &level, std::size_t b, std::size_t e)
{
    const std::size_t first = skipBlanks(level, b);
    if (first >= e) return Operand::Other;
    const Node &n = level[first];
    const std::size_t next = skipBlanks(level, first + 1);
    if (n.kind == Node::Number && next >= e) return Operand::Number;
    if (n.kind == Node::String) {
        const QByteArray text = n.text.mid(1, n.text.size() - 2).toUtf8();
        return daySecondsFromText(text.constData(), text.size()) ? Operand::DaySeconds
            : monthsFromText(text.constData(), text.size())      ? Operand::YearMonths
                                                                 : Operand::Other;
    }
    if (next >= e || level[next].kind != Node::Group) return Operand::Other;
    if (isWordIn(n, {"numtodsinterval", "to_dsinterval", "ora_ts_sub"})) return Operand::DaySeconds;
    if (isWordIn(n, {"ora_ym_interval", "to_yminterval"})) return Operand::YearMonths;
    return isArithmetic(n) ? Operand::Arithmetic : Operand::Other;
}

bool isInterval(Operand o) { return o == Operand::DaySeconds || o == Operand::YearMonths; }

// A text literal beyond ASCII, whose characters' order may differ in GBK.
bool isWideText(const Nodes &level, std::size_t b, std::size_t e)
{
    const std::size_t first = skipBlanks(level, b);
    if (first >= e || level[first].kind != Node::String || skipBlanks(level, first + 1) < e) return false;
    for (const QChar c : level[first].text)
        if (c.unicode() >= 0x80) return true;
    return false;
}

bool isRange(const Node &n)
{
    return n.isOp(QLatin1StringView("<")) || n.isOp(QLatin1StringView(">")) || n.isOp(QLatin1StringView("<="))
        || n.isOp(QLatin1StringView(">="));
}

}

// x BETWEEN a AND b with an interval among them: x takes the collation, which then serves both comparisons.
void collateBetween(Nodes &level, std::size_t between)
{
    const auto start = operandBefore(level, between);
    const auto low = operandAfter(level, between + 1);
    const std::size_t andAt = low ? skipBlanks(level, *low) : level.size();
    if (!start || andAt >= level.size() || !level[andAt].isWord(QLatin1StringView("and"))) return;
    const auto high = operandAfter(level, andAt + 1);
    if (!high) return;
    std::size_t xEnd = between;
    while (xEnd > *start && level[xEnd - 1].isBlank()) --xEnd;
    if (!isInterval(operandKind(level, *start, xEnd)) && !isInterval(operandKind(level, between + 1, *low))
        && !isInterval(operandKind(level, andAt + 1, *high)))
        return;
    const Nodes collation{space(), collationNode("COLLATE ORA_BINARY")};
    level.insert(level.begin() + xEnd, collation.begin(), collation.end());
}

// min(x) and max(x) of what may be intervals, which take their argument's
// collation: all but a column of a known type, whose index may give them.
void collateExtreme(Nodes &args, const ColumnTypes &columns)
{
    const std::size_t first = skipBlanks(args, 0);
    if (first >= args.size() || listItems(args, 0, args.size()).size() != 1 || keepsOrder(args, first, args.size(), columns, TextOrder::Utf8))
        return; // SQLite's min(a, b) of scripts is no aggregate
    args.insert(args.end(), {space(), collationNode("COLLATE ORA_BINARY")});
}

void collateExtremes(Nodes &level, const ColumnTypes &columns)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        const std::size_t next = skipBlanks(level, i + 1);
        if (isWordIn(level[i], {"min", "max"}) && next < level.size() && level[next].kind == Node::Group) collateExtreme(level[next].children, columns);
    }
}

// The type an operand surely has that no interval compares with: a number
// literal, a NUMBER or DATE column, a date's text, SYSDATE; nothing otherwise.
std::optional<QLatin1StringView> scalarType(const Nodes &level, std::size_t b, std::size_t e, Operand kind, const ColumnTypes &columns)
{
    static const QLatin1StringView number("NUMBER"), date("DATE");
    if (kind == Operand::Number) return number;
    const std::size_t first = skipBlanks(level, b);
    if (first < e && level[first].isWord(QLatin1StringView("ora_sysdate()")) && skipBlanks(level, first + 1) >= e) return date;
    if (first < e && level[first].kind == Node::String && skipBlanks(level, first + 1) >= e) {
        const QByteArray text = level[first].text.mid(1, level[first].text.size() - 2).toUtf8();
        if (dateFromText(text.constData(), text.size())) return date;
    }
    const auto column = columnNamed(level, b, e);
    if (column && columns.numbers.contains(*column)) return number;
    if (column && columns.dates.contains(*column)) return date;
    return std::nullopt;
}

bool collateComparisons(Nodes &level, const ColumnTypes &columns, TextOrder order, QString &error)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (level[i].isWord(QLatin1StringView("between"))) collateBetween(level, i);
        if (!isComparison(level[i])) continue;
        const auto start = operandBefore(level, i);
        const auto end = operandAfter(level, i + 1);
        if (!start || !end) continue;
        const Operand left = operandKind(level, *start, i), right = operandKind(level, i + 1, *end);
        const auto other = isInterval(left) ? scalarType(level, i + 1, *end, right, columns)
            : isInterval(right)              ? scalarType(level, *start, i, left, columns)
                                             : std::nullopt;
        if (other) {
            error = QStringLiteral("ORA-00932: inconsistent datatypes: expected %1 got %2")
                        .arg(left == Operand::YearMonths || right == Operand::YearMonths ? QLatin1StringView("INTERVAL YEAR TO MONTH")
                                                                                         : QLatin1StringView("INTERVAL DAY TO SECOND"),
                             *other);
            return false;
        }
        const bool collate = isInterval(left) || isInterval(right) || (left == Operand::Arithmetic && right == Operand::Arithmetic)
            || (order == TextOrder::Gbk && isRange(level[i]) && (isWideText(level, *start, i) || isWideText(level, i + 1, *end)));
        if (!collate) continue;
        const Nodes collation{space(), collationNode("COLLATE ORA_BINARY")};
        level.insert(level.begin() + *end, collation.begin(), collation.end());
        i = *end + collation.size();
    }
    return true;
}

void renameIntervalAggregates(Nodes &nodes, const ColumnTypes &columns)
{
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Node &n = nodes[i];
        if (n.kind == Node::Group) renameIntervalAggregates(n.children, columns);
        const std::size_t args = skipBlanks(nodes, i + 1);
        if (!isWordIn(n, {"sum", "avg"}) || args >= nodes.size() || nodes[args].kind != Node::Group) continue;
        const Nodes &inner = nodes[args].children;
        const auto column = columnNamed(inner, 0, inner.size());
        if ((column && columns.intervals.contains(*column)) || isInterval(operandKind(inner, 0, inner.size())))
            n = word(n.isWord(QLatin1StringView("sum")) ? QStringLiteral("ora_interval_sum") : QStringLiteral("ora_interval_avg"));
    }
}

void rewriteOrderBy(Nodes &level, const ColumnTypes &columns, TextOrder order)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (!level[i].isWord(QLatin1StringView("order"))) continue;
        const std::size_t by = skipBlanks(level, i + 1);
        if (by >= level.size() || !level[by].isWord(QLatin1StringView("by"))) continue;
        std::size_t end = by + 1;
        while (end < level.size() && !endsOrderBy(level[end])) ++end;
        const auto terms = listItems(level, by + 1, end);
        for (auto it = terms.rbegin(); it != terms.rend(); ++it) {
            const std::size_t end = expressionEnd(level, it->first, it->second);
            std::size_t termEnd = it->second;
            if (end > it->first && !hasWord(level, it->first, end, QLatin1StringView("collate"))
                && !keepsOrder(level, it->first, end, columns, order)) {
                const Nodes collation{space(), collationNode("COLLATE ORA_SORT")};
                level.insert(level.begin() + end, collation.begin(), collation.end());
                termEnd += collation.size();
            }
            placeNulls(level, it->first, termEnd);
        }
        i = by;
    }
}

}
