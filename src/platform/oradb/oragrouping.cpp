#include "platform/oradb/oragrouping.h"

#include "platform/oradb/orarewrite.h"

#include <QSet>

namespace OraDb {

namespace {

// Words that stand where a column could but name none.
bool isNoColumn(const Node &n)
{
    return isKeyword(n)
        || isWordIn(n, {"null", "level", "user", "uid", "rownum", "sysdate", "systimestamp", "current_date", "current_timestamp",
                       "end", "as", "asc", "desc", "nulls", "first", "last", "over", "partition", "order", "within", "group",
                       "escape", "interval", "date", "timestamp", "year", "month", "day", "hour", "minute", "second", "to",
                       "leading", "trailing", "both", "all", "unique", "any", "some", "exists", "collate", "numeric", "number",
                       "rows", "range", "unbounded", "preceding", "following", "current", "row"});
}

// A column that an expression names, by its name's last part in capitals,
// with its qualifier when it has one.
struct ColumnRef {
    QString name;
    QString qualifier;
};

// The columns that [b,e) names outside aggregates and subqueries. A window
// function is computed over the groups, so its arguments and its OVER clause
// name grouped columns too.
void collectColumns(const Nodes &level, std::size_t b, std::size_t e, std::vector<ColumnRef> &out)
{
    for (std::size_t i = b; i < e; ++i) {
        const Node &n = level[i];
        const auto p = previousSignificant(level, i);
        if (n.kind == Node::Group) {
            if (!isSubquery(n) && !(p && isAggregateCall(level, *p))) collectColumns(n.children, 0, n.children.size(), out);
            continue;
        }
        if (n.kind != Node::Word || isNoColumn(n) || n.text.contains(u'(')) continue; // a call that a rewrite wrote as one word
        const std::size_t next = skipBlanks(level, i + 1);
        if (next < level.size() && (level[next].kind == Node::Group || level[next].isOp(QLatin1StringView(".")))) continue;
        if (p && level[*p].isWord(QLatin1StringView("as"))) continue;
        ColumnRef ref{n.text.toUpper(), {}};
        if (p && level[*p].isOp(QLatin1StringView("."))) {
            const auto q = previousSignificant(level, *p);
            if (q && level[*q].kind == Node::Word) ref.qualifier = level[*q].text.toUpper();
        }
        out.push_back(ref);
    }
}

// An expression as text to compare, blanks aside, in capitals.
QString expressionText(const Nodes &level, std::size_t b, std::size_t e)
{
    Nodes nodes;
    for (std::size_t i = b; i < e; ++i)
        if (!level[i].isBlank()) nodes.push_back(level[i]);
    return joinNodes(nodes).toUpper();
}

// What a GROUP BY [b,e) holds: its expressions as text and the columns they name.
struct Grouping {
    QSet<QString> expressions;
    QSet<QString> columns;
};

Grouping groupingOf(const Nodes &level, std::size_t b, std::size_t e)
{
    Grouping g;
    for (const auto &[ib, ie] : listItems(level, b, e)) {
        g.expressions.insert(expressionText(level, ib, ie));
        std::vector<ColumnRef> refs;
        collectColumns(level, ib, ie, refs);
        for (const ColumnRef &r : refs) g.columns.insert(r.name);
    }
    return g;
}

// The names and aliases of the tables in a FROM [b,e).
QSet<QString> tableNames(const Nodes &level, std::size_t b, std::size_t e)
{
    QSet<QString> names;
    for (std::size_t i = b; i < e; ++i)
        if (level[i].kind == Node::Word) names.insert(level[i].text.toUpper());
    return names;
}

}

bool checkSingleGroup(const Nodes &level, QString &error)
{
    for (std::size_t select = 0; select < level.size(); ++select) {
        if (!level[select].isWord(QLatin1StringView("select"))) continue;
        std::size_t from = select + 1, end = select + 1, groupBy = 0, fromEnd = 0;
        while (from < level.size() && !level[from].isWord(QLatin1StringView("from"))) ++from;
        for (end = select + 1; end < level.size() && !level[end].isWord(QLatin1StringView("select")); ++end) {
            const std::size_t by = skipBlanks(level, end + 1);
            if (level[end].isWord(QLatin1StringView("group")) && by < level.size() && level[by].isWord(QLatin1StringView("by"))) groupBy = by + 1;
            if (!fromEnd && end > from && isWordIn(level[end], {"where", "group", "having", "order", "connect", "start", "union", "intersect", "except"}))
                fromEnd = end;
        }
        if (from > end) continue;
        std::size_t groupEnd = groupBy;
        while (groupBy && groupEnd < end && !isWordIn(level[groupEnd], {"having", "order", "union", "except", "intersect"})) ++groupEnd;
        const Grouping grouping = groupingOf(level, groupBy, groupEnd);
        const QSet<QString> tables = tableNames(level, from + 1, fromEnd ? fromEnd : end);
        bool aggregated = false;
        for (std::size_t i = select + 1; i < from; ++i) aggregated = aggregated || isAggregateCall(level, i);
        if (!aggregated && !groupBy) continue;
        QSet<QString> aliases; // an ORDER BY may name the select list's columns by them
        // Whether the terms [b,e) name only grouped columns; sets the error if not.
        const auto grouped = [&](std::size_t b, std::size_t e) {
            const std::size_t alias = aliasAt(level, b, e);
            if (alias < e) aliases.insert(level[aliasNameAt(level, alias)].text.toUpper());
            if (groupBy && grouping.expressions.contains(expressionText(level, b, alias))) return true;
            std::vector<ColumnRef> refs;
            collectColumns(level, b, alias, refs);
            for (const ColumnRef &r : refs) {
                if (!r.qualifier.isEmpty() && !tables.contains(r.qualifier)) continue; // a column of an enclosing query
                if (r.qualifier.isEmpty() && aliases.contains(r.name)) continue;
                if (!groupBy) { error = QStringLiteral("ORA-00937: not a single-group group function"); return false; }
                if (!grouping.columns.contains(r.name)) { error = QStringLiteral("ORA-00979: not a GROUP BY expression"); return false; }
            }
            return true;
        };
        for (const auto &[b, e] : listItems(level, select + 1, from))
            if (!grouped(b, e)) return false;
        const QSet<QString> selectAliases = std::exchange(aliases, {});
        // HAVING and ORDER BY name grouped columns too (the ORDER BY of a UNION its result's columns).
        for (std::size_t i = groupEnd; i < end; ++i) {
            const std::size_t by = skipBlanks(level, i + 1);
            const bool having = level[i].isWord(QLatin1StringView("having"));
            const bool orderBy = level[i].isWord(QLatin1StringView("order")) && by < level.size() && level[by].isWord(QLatin1StringView("by"));
            if (isWordIn(level[i], {"union", "intersect", "except"})) break;
            if (!having && !orderBy) continue;
            std::size_t stop = orderBy ? by + 1 : i + 1;
            while (stop < end && !isWordIn(level[stop], {"order", "union", "intersect", "except", "having"})) ++stop;
            aliases = orderBy ? selectAliases : QSet<QString>();
            if (having && !grouped(i + 1, stop)) return false;
            if (orderBy)
                for (const auto &[b, e] : listItems(level, by + 1, stop))
                    if (!grouped(b, e)) return false;
            i = stop - 1;
        }
    }
    return true;
}

}
