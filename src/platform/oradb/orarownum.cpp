#include "platform/oradb/orarownum.h"

#include "platform/oradb/orarewrite.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <limits>

namespace OraDb {

namespace {

const QLatin1StringView kRownumOnly("ROWNUM is supported only as ROWNUM = n, <>, <, <=, > or >= n (a number or a bound value) or BETWEEN a AND b in a WHERE joined by AND, or in a select list");

// The limit of a ROWNUM filter that takes every row.
constexpr qint64 kNoLimit = std::numeric_limits<qint64>::max();

// The rows a query's ROWNUM conditions let through: at most fixed, and at
// most what each expression of a bound value gives.
struct RowLimit {
    qint64 fixed = kNoLimit;
    QStringList bound;

    bool none() const { return fixed == kNoLimit && bound.isEmpty(); }
    void add(const RowLimit &other)
    {
        fixed = std::min(fixed, other.fixed);
        bound += other.bound;
    }
    Nodes sql() const
    {
        if (bound.isEmpty()) return {{Node::Number, QString::number(fixed), {}}};
        QStringList all = bound;
        if (fixed != kNoLimit) all << QString::number(fixed);
        const QString least = all.size() == 1 ? all[0] : QStringLiteral("min(%1)").arg(all.join(QStringLiteral(", ")));
        return {word(QStringLiteral("max(0, coalesce(%1, 0))").arg(least))}; // a NULL bound lets no row through
    }
};

struct Clauses {
    std::size_t select = 0, from = 0, where = 0, whereEnd = 0, order = 0, end = 0;
    bool hasFrom = false, hasWhere = false, hasOrder = false;
};

bool isClauseStart(const Nodes &level, std::size_t i)
{
    const Node &n = level[i];
    if (n.isWord(QLatin1StringView("where")) || n.isWord(QLatin1StringView("having"))) return true;
    if (n.isWord(QLatin1StringView("group")) || n.isWord(QLatin1StringView("order"))) {
        const std::size_t k = skipBlanks(level, i + 1);
        return k < level.size() && level[k].isWord(QLatin1StringView("by"));
    }
    return false;
}

Clauses clausesOf(const Nodes &level, std::size_t b, std::size_t e)
{
    Clauses c;
    c.select = b;
    c.end = e;
    for (std::size_t i = b + 1; i < e; ++i) {
        const Node &n = level[i];
        if (!c.hasFrom && n.isWord(QLatin1StringView("from"))) { c.from = i; c.hasFrom = true; }
        else if (!c.hasWhere && n.isWord(QLatin1StringView("where"))) { c.where = i; c.hasWhere = true; }
        else if (!c.hasOrder && n.isWord(QLatin1StringView("order")) && isClauseStart(level, i)) { c.order = i; c.hasOrder = true; }
    }
    if (c.hasWhere) {
        c.whereEnd = e;
        for (std::size_t i = c.where + 1; i < e; ++i)
            if (isClauseStart(level, i)) { c.whereEnd = i; break; }
    }
    return c;
}

// Splits [b,e) at the top-level ANDs (the AND of BETWEEN excepted).
std::vector<std::pair<std::size_t, std::size_t>> conjuncts(const Nodes &level, std::size_t b, std::size_t e)
{
    std::vector<std::pair<std::size_t, std::size_t>> parts;
    std::size_t start = b;
    bool between = false;
    for (std::size_t i = b; i < e; ++i) {
        if (level[i].isWord(QLatin1StringView("between"))) between = true;
        else if (level[i].isWord(QLatin1StringView("and"))) {
            if (between) { between = false; continue; }
            parts.emplace_back(start, i);
            start = i + 1;
        }
    }
    parts.emplace_back(start, e);
    return parts;
}

std::optional<qint64> wholeNumber(const Node &n)
{
    bool ok = false;
    const qint64 v = n.text.toLongLong(&ok);
    return n.kind == Node::Number && ok ? std::optional<qint64>(v) : std::nullopt;
}

// The row limit of ROWNUM op n. Row numbers count from 1 and only rows that
// pass get one, so no row passes ROWNUM > 1 nor ever reaches a second row
// number after ROWNUM = 1, and ROWNUM <> n stops at the nth row.
std::optional<qint64> limitOf(QStringView op, qint64 n)
{
    if (op == u"=") return n == 1 ? 1 : 0;
    if (op == u"<=") return std::max<qint64>(n, 0);
    if (op == u"<") return std::max<qint64>(n - 1, 0);
    if (op == u">") return n < 1 ? kNoLimit : 0;
    if (op == u">=") return n <= 1 ? kNoLimit : 0;
    if (op == u"<>" || op == u"!=") return n < 1 ? kNoLimit : n - 1;
    return std::nullopt;
}

// The limit of ROWNUM op p for the value bound to the placeholder p, as limitOf gives it for a number.
QString boundLimit(QStringView op, const QString &p)
{
    const QString q = QStringLiteral("CAST(%1 AS NUMERIC)").arg(p);
    const QString whole = QStringLiteral("CAST(%1 AS INTEGER)").arg(q);
    const QString all = QString::number(kNoLimit);
    if (op == u"=") return QStringLiteral("(%1 = 1)").arg(q);
    if (op == u"<=") return whole;
    if (op == u"<") return QStringLiteral("(%1 - (%1 = %2))").arg(whole, q);
    if (op == u">") return QStringLiteral("CASE WHEN %1 < 1 THEN %2 ELSE 0 END").arg(q, all);
    if (op == u">=") return QStringLiteral("CASE WHEN %1 <= 1 THEN %2 ELSE 0 END").arg(q, all);
    if (op == u"<>" || op == u"!=") return QStringLiteral("CASE WHEN %1 < 1 OR %1 <> %3 THEN %2 ELSE %3 - 1 END").arg(q, all, whole);
    return {};
}

// The row limit of ROWNUM op bound, the bound a number or a placeholder.
std::optional<RowLimit> limitFor(QStringView op, const Node &bound)
{
    if (bound.kind == Node::Param) {
        const QString limit = boundLimit(op, bound.text);
        return limit.isEmpty() ? std::nullopt : std::optional<RowLimit>(RowLimit{kNoLimit, {limit}});
    }
    const auto n = wholeNumber(bound);
    const auto limit = n ? limitOf(op, *n) : std::nullopt;
    return limit ? std::optional<RowLimit>(RowLimit{*limit, {}}) : std::nullopt;
}

// The row limit that "ROWNUM op n", "n op ROWNUM" or "ROWNUM BETWEEN a AND b"
// stands for, or nothing when the form is none of them.
std::optional<RowLimit> rownumLimit(const Nodes &level, std::size_t b, std::size_t e)
{
    std::vector<std::size_t> idx;
    for (std::size_t i = b; i < e; ++i)
        if (!level[i].isBlank()) idx.push_back(i);
    const auto at = [&](std::size_t k) -> const Node & { return level[idx[k]]; };
    if (idx.size() == 5 && at(0).isWord(QLatin1StringView("rownum")) && at(1).isWord(QLatin1StringView("between"))
        && at(3).isWord(QLatin1StringView("and"))) {
        auto low = limitFor(u">=", at(2));
        const auto high = limitFor(u"<=", at(4));
        if (!low || !high) return std::nullopt;
        low->add(*high);
        return low;
    }
    if (idx.size() != 3 || at(1).kind != Node::Op) return std::nullopt;
    const bool reversed = at(2).isWord(QLatin1StringView("rownum"));
    if (!at(reversed ? 2 : 0).isWord(QLatin1StringView("rownum"))) return std::nullopt;
    static const QHash<QString, QString> mirrored{{QStringLiteral("<"), QStringLiteral(">")}, {QStringLiteral(">"), QStringLiteral("<")},
                                                  {QStringLiteral("<="), QStringLiteral(">=")}, {QStringLiteral(">="), QStringLiteral("<=")}};
    return limitFor(reversed ? mirrored.value(at(1).text, at(1).text) : at(1).text, at(reversed ? 0 : 2));
}

// Removes the ROWNUM conjuncts of the WHERE clause; returns the limit they set.
bool takeRownumFilter(Nodes &level, Clauses &c, RowLimit &limit, QString &error)
{
    if (!c.hasWhere || !hasWord(level, c.where + 1, c.whereEnd, QLatin1StringView("rownum"))) return true;
    if (hasWord(level, c.where + 1, c.whereEnd, QLatin1StringView("or"))) { error = kRownumOnly; return false; }
    auto parts = conjuncts(level, c.where + 1, c.whereEnd);
    Nodes kept;
    bool first = true;
    for (const auto &[b, e] : parts) {
        if (hasWord(level, b, e, QLatin1StringView("rownum"))) {
            const auto n = rownumLimit(level, b, e);
            if (!n) { error = kRownumOnly; return false; }
            limit.add(*n);
            continue;
        }
        if (!first) { kept.push_back(word(QStringLiteral("and"))); }
        kept.insert(kept.end(), level.begin() + b, level.begin() + e);
        first = false;
    }
    const std::size_t removed = c.whereEnd - c.where;
    Nodes replacement;
    if (!kept.empty()) {
        replacement.push_back(level[c.where]);
        replacement.insert(replacement.end(), kept.begin(), kept.end());
    }
    replacement.push_back(space());
    level.erase(level.begin() + c.where, level.begin() + c.whereEnd);
    level.insert(level.begin() + c.where, replacement.begin(), replacement.end());
    const std::ptrdiff_t shift = std::ptrdiff_t(replacement.size()) - std::ptrdiff_t(removed);
    c.whereEnd += shift;
    if (c.hasOrder) c.order += shift;
    c.end += shift;
    return true;
}

// ORDER BY a.X, b.Y after a wrap can name only the output columns.
Nodes unqualified(const Nodes &terms)
{
    Nodes out;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        if (terms[i].kind == Node::Word && i + 2 < terms.size() && terms[i + 1].isOp(QLatin1StringView("."))
            && terms[i + 2].kind == Node::Word) {
            continue;
        }
        if (terms[i].isOp(QLatin1StringView(".")) && i > 0 && terms[i - 1].kind == Node::Word) continue;
        out.push_back(terms[i]);
    }
    return out;
}

bool aggregates(const Nodes &level, std::size_t b, std::size_t e)
{
    static const char *const functions[] = {"count", "sum", "min", "max", "avg"};
    for (std::size_t i = b; i < e; ++i) {
        const std::size_t next = skipBlanks(level, i + 1);
        if (next >= level.size() || level[next].kind != Node::Group) continue;
        for (const char *f : functions)
            if (level[i].isWord(QLatin1StringView(f))) return true;
    }
    return false;
}

bool hasGroupBy(const Nodes &level, std::size_t b, std::size_t e)
{
    for (std::size_t i = b; i < e; ++i)
        if (level[i].isWord(QLatin1StringView("group")) && isClauseStart(level, i)) return true;
    return false;
}

Nodes limitClause(const RowLimit &limit)
{
    Nodes clause{space(), word(QStringLiteral("LIMIT")), space()};
    const Nodes n = limit.sql();
    clause.insert(clause.end(), n.begin(), n.end());
    clause.push_back(space());
    return clause;
}

// The names that a select list gives its columns ("expr AS name" or "expr name").
QSet<QString> aliases(const Nodes &level, std::size_t b, std::size_t e)
{
    QSet<QString> names;
    for (const auto &[ib, ie] : listItems(level, b, e)) {
        std::vector<std::size_t> idx;
        for (std::size_t i = ib; i < ie; ++i)
            if (!level[i].isBlank()) idx.push_back(i);
        if (idx.size() < 2) continue;
        const Node &last = level[idx.back()];
        if ((last.kind == Node::Word || last.kind == Node::Quoted) && !level[idx[idx.size() - 2]].isOp(QLatin1StringView(".")))
            names.insert(last.text.toUpper());
    }
    return names;
}

// The sort of the rows that ROWNUM has limited, from outside the limited
// query. A term that is no output column there becomes a hidden column of
// the inner query, which the driver does not show.
struct OuterOrder {
    Nodes hiddenColumns; // ", expr AS "ORA$ORDER1", ..." for the inner select list
    Nodes order;         // "ORDER BY ..." for the outer query
    int hidden = 0;
};

OuterOrder outerOrder(const Nodes &level, std::size_t listBegin, std::size_t listEnd, std::size_t orderBy, std::size_t end)
{
    OuterOrder out;
    const QSet<QString> names = aliases(level, listBegin, listEnd);
    std::size_t termsBegin = skipBlanks(level, skipBlanks(level, orderBy + 1) + 1); // after ORDER BY
    out.order = {word(QStringLiteral("ORDER BY")), space()};
    bool first = true;
    for (const auto &[b, e] : listItems(level, termsBegin, end)) {
        std::size_t exprEnd = e;
        while (exprEnd > b && (level[exprEnd - 1].isBlank() || isSortWord(level[exprEnd - 1]))) --exprEnd;
        const std::size_t exprBegin = skipBlanks(level, b);
        const bool single = exprEnd == exprBegin + 1;
        const bool outputColumn = single
            && (level[exprBegin].kind == Node::Number || names.contains(level[exprBegin].text.toUpper()));
        if (!first) out.order.push_back({Node::Comma, QStringLiteral(","), {}});
        first = false;
        if (outputColumn) {
            out.order.insert(out.order.end(), level.begin() + exprBegin, level.begin() + e);
            continue;
        }
        const Node name{Node::Quoted, QStringLiteral("\"ORA$ORDER%1\"").arg(++out.hidden), {}};
        out.hiddenColumns.push_back({Node::Comma, QStringLiteral(","), {}});
        out.hiddenColumns.insert(out.hiddenColumns.end(), level.begin() + exprBegin, level.begin() + exprEnd);
        out.hiddenColumns.insert(out.hiddenColumns.end(), {space(), word(QStringLiteral("AS")), space(), name, space()});
        out.order.push_back(name);
        out.order.insert(out.order.end(), level.begin() + exprEnd, level.begin() + e);
    }
    return out;
}

// ROWNUM in a select list, also inside its expressions (not in subqueries,
// which number their own rows), is the row's number.
void numberRows(Node &n)
{
    if (n.isWord(QLatin1StringView("rownum"))) n = word(QStringLiteral("row_number() OVER ()"));
    const std::size_t first = skipBlanks(n.children, 0);
    if (n.kind != Node::Group || (first < n.children.size() && n.children[first].isWord(QLatin1StringView("select")))) return;
    for (Node &child : n.children) numberRows(child);
}

bool isJoinWord(const Node &n)
{
    static const char *const words[] = {"join", "inner", "left", "right", "full", "outer", "cross", "natural"};
    for (const char *w : words)
        if (n.isWord(QLatin1StringView(w))) return true;
    return false;
}

// The sources of a FROM clause: the names by which they are known (the
// alias, else the table's name) and the ON conditions of the inner joins,
// which filter rows as the WHERE does.
struct JoinSources {
    QStringList names;
    std::vector<Nodes> conditions;
};

// Nothing when a source has no name or an inner join a condition other than ON.
std::optional<JoinSources> joinSources(const Nodes &level, std::size_t b, std::size_t e)
{
    JoinSources out;
    std::vector<std::size_t> source;
    std::optional<std::size_t> condition; // where the ON condition being read starts
    bool outer = false, unnamedCondition = false, joinWords = false;
    auto close = [&](std::size_t at) {
        if (condition && !outer) out.conditions.emplace_back(level.begin() + *condition, level.begin() + at);
        condition.reset();
        if (source.empty()) return true;
        const Node &last = level[source.back()];
        if (last.kind != Node::Word && last.kind != Node::Quoted) return false;
        out.names << last.text;
        source.clear();
        return true;
    };
    for (std::size_t i = b; i <= e; ++i) {
        if (i == e || level[i].kind == Node::Comma || isJoinWord(level[i])) {
            if (!close(i)) return std::nullopt;
            if (i == e) break;
            if (!joinWords) outer = false; // a new join begins
            joinWords = level[i].kind != Node::Comma;
            outer = outer || level[i].isWord(QLatin1StringView("left")) || level[i].isWord(QLatin1StringView("right"))
                || level[i].isWord(QLatin1StringView("full"));
            unnamedCondition = unnamedCondition || level[i].isWord(QLatin1StringView("natural"));
            continue;
        }
        if (!level[i].isBlank()) joinWords = false;
        if (level[i].isWord(QLatin1StringView("on")) || level[i].isWord(QLatin1StringView("using"))) {
            if (!close(i)) return std::nullopt;
            if (level[i].isWord(QLatin1StringView("using")) && !outer) unnamedCondition = true;
            condition = i + 1;
            continue;
        }
        if (!condition && !level[i].isBlank() && !level[i].isWord(QLatin1StringView("as"))) source.push_back(i);
    }
    if (unnamedCondition) return std::nullopt;
    return out;
}

// SELECT list FROM t a WHERE ... AND ROWNUM <= n GROUP BY ... aggregates the
// first n rows: SELECT list FROM (SELECT * FROM t a WHERE ... LIMIT n) a GROUP BY ...
// Over a join, ora_rownum_within(n, condition, a.rowid, b.rowid, ...) in the
// WHERE passes the first n rows that meet the condition (the WHERE's and the
// inner joins' ON conditions, which SQLite may test after it); naming every
// source keeps SQLite from testing it before the innermost table's row is read.
std::optional<std::size_t> limitBeforeAggregating(Nodes &level, std::size_t b, const Clauses &c, const RowLimit &limit, QString &error)
{
    const std::size_t sourceEnd = c.hasWhere ? c.where : c.whereEnd;
    std::vector<std::size_t> source;
    for (std::size_t i = c.from + 1; i < sourceEnd; ++i)
        if (!level[i].isBlank()) source.push_back(i);
    const bool oneTable = (source.size() == 1 || source.size() == 2)
        && std::none_of(source.begin(), source.end(), [&](std::size_t i) { return level[i].kind != Node::Word && level[i].kind != Node::Group; })
        && (source.size() == 2 || level[source[0]].kind == Node::Word) && !isKeyword(level[source.back()]);
    if (!oneTable) {
        const auto sources = joinSources(level, c.from + 1, sourceEnd);
        if (!sources) {
            error = QStringLiteral("a ROWNUM filter in a query that aggregates is supported over named sources joined by ON or WHERE");
            return std::nullopt;
        }
        const bool condition = c.hasWhere && level[c.where].isWord(QLatin1StringView("where"));
        Nodes conditions;
        for (const Nodes &on : sources->conditions) {
            if (!conditions.empty()) conditions.insert(conditions.end(), {space(), word(QStringLiteral("AND")), space()});
            conditions.push_back(group(on));
        }
        if (condition) {
            if (!conditions.empty()) conditions.insert(conditions.end(), {space(), word(QStringLiteral("AND")), space()});
            conditions.push_back(group(Nodes(level.begin() + c.where + 1, level.begin() + c.whereEnd)));
        }
        if (conditions.empty()) conditions.push_back({Node::Number, QStringLiteral("1"), {}});
        Nodes call = limit.sql();
        call.insert(call.end(), {{Node::Comma, QStringLiteral(","), {}}, group(std::move(conditions))});
        for (const QString &name : sources->names)
            call.insert(call.end(), {{Node::Comma, QStringLiteral(","), {}}, word(name + QStringLiteral(".rowid"))});
        Nodes filter{space(), word(condition ? QStringLiteral("AND") : QStringLiteral("WHERE")), space(),
                     word(QStringLiteral("ora_rownum_within")), group(std::move(call)), space()};
        level.insert(level.begin() + c.whereEnd, filter.begin(), filter.end());
        return c.end + filter.size();
    }
    Nodes inner{word(QStringLiteral("SELECT * FROM")), space()};
    inner.insert(inner.end(), level.begin() + c.from + 1, level.begin() + c.whereEnd);
    const Nodes lim = limitClause(limit);
    inner.insert(inner.end(), lim.begin(), lim.end());
    Nodes replacement(level.begin() + b, level.begin() + c.from);
    replacement.insert(replacement.end(), {word(QStringLiteral("FROM")), space(), group(std::move(inner)), space(), level[source.back()], space()});
    replacement.insert(replacement.end(), level.begin() + c.whereEnd, level.begin() + c.end);
    level.erase(level.begin() + b, level.begin() + c.end);
    level.insert(level.begin() + b, replacement.begin(), replacement.end());
    return b + replacement.size();
}

// Rewrites one select block [b,e) of a level; returns the new end. When
// hidden is given, the block is the whole statement and may add hidden columns.
std::optional<std::size_t> rewriteBlock(Nodes &level, std::size_t b, std::size_t e, bool compound, int *hidden, QString &error)
{
    Clauses c = clausesOf(level, b, e);
    const std::size_t listEnd = c.hasFrom ? c.from : e;
    for (std::size_t i = b; i < listEnd; ++i)
        numberRows(level[i]);

    RowLimit limit;
    if (!takeRownumFilter(level, c, limit, error)) return std::nullopt;
    if (hasWord(level, b, c.end, QLatin1StringView("rownum"))) { error = kRownumOnly; return std::nullopt; }
    if (limit.none()) return c.end;
    // Oracle counts only the first n rows; a LIMIT after the aggregate would count them all.
    if (aggregates(level, b, listEnd) || hasGroupBy(level, b, c.end)) return limitBeforeAggregating(level, b, c, limit, error);
    // Oracle numbers the rows before DISTINCT and ORDER BY: those go outside the limit.
    const std::size_t distinctAt = skipBlanks(level, b + 1);
    const bool distinct = distinctAt < listEnd && (level[distinctAt].isWord(QLatin1StringView("distinct"))
                                                   || level[distinctAt].isWord(QLatin1StringView("unique")));
    const std::size_t listBegin = distinct ? distinctAt + 1 : b + 1;
    const std::size_t orderAt = c.hasOrder ? c.order : c.end;
    Nodes replacement;
    if (!compound && !c.hasOrder && !distinct) {
        replacement.assign(level.begin() + b, level.begin() + c.end);
        const Nodes lim = limitClause(limit);
        replacement.insert(replacement.end(), lim.begin(), lim.end());
    } else {
        Nodes inner{word(QStringLiteral("SELECT")), space()};
        inner.insert(inner.end(), level.begin() + listBegin, level.begin() + listEnd);
        Nodes order;
        if (c.hasOrder && hidden && !compound) {
            OuterOrder o = outerOrder(level, listBegin, listEnd, c.order, c.end);
            inner.insert(inner.end(), o.hiddenColumns.begin(), o.hiddenColumns.end());
            order = std::move(o.order);
            *hidden = o.hidden;
        } else if (c.hasOrder) {
            order = unqualified(Nodes(level.begin() + c.order, level.begin() + c.end));
        }
        inner.insert(inner.end(), level.begin() + listEnd, level.begin() + orderAt);
        const Nodes lim = limitClause(limit);
        inner.insert(inner.end(), lim.begin(), lim.end());
        // An OFFSET keeps SQLite from merging the limit into the outer sort.
        inner.insert(inner.end(), {word(QStringLiteral("OFFSET 0")), space()});
        replacement = {word(distinct ? QStringLiteral("SELECT DISTINCT * FROM") : QStringLiteral("SELECT * FROM")), space(),
                       group(std::move(inner)), space()};
        replacement.insert(replacement.end(), order.begin(), order.end());
    }
    level.erase(level.begin() + b, level.begin() + c.end);
    level.insert(level.begin() + b, replacement.begin(), replacement.end());
    return b + replacement.size();
}

bool isCompoundWord(const Node &n)
{
    return n.isWord(QLatin1StringView("union")) || n.isWord(QLatin1StringView("intersect"))
        || n.isWord(QLatin1StringView("except"));
}

}

bool rewriteRownum(Nodes &level, int *hidden, QString &error)
{
    std::size_t select = 0;
    while (select < level.size() && !level[select].isWord(QLatin1StringView("select"))) ++select;
    if (select == level.size()) {
        return true; // a part of an expression: the select block around it numbers its rows
    }
    std::vector<std::pair<std::size_t, std::size_t>> members;
    std::size_t start = select;
    for (std::size_t i = select; i < level.size(); ++i) {
        if (!isCompoundWord(level[i])) continue;
        members.emplace_back(start, i);
        std::size_t k = skipBlanks(level, i + 1);
        if (k < level.size() && level[k].isWord(QLatin1StringView("all"))) k = skipBlanks(level, k + 1);
        start = k;
    }
    members.emplace_back(start, level.size());
    const bool compound = members.size() > 1;
    // Work from the last member so earlier indexes stay valid.
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        if (it->first >= it->second || !level[it->first].isWord(QLatin1StringView("select"))) continue;
        if (!rewriteBlock(level, it->first, it->second, compound, hidden, error)) return false;
    }
    return true;
}

}
