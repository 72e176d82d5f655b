/*
 * Rewrites a token tree in place so that conditions marked (+) become LEFT JOIN ... ON.
 * rewriteOuterJoins goes through the groups, innermost first, and the SELECTs of a level that
 * holds a mark go to rewriteQuery. That reads the FROM list into Sources, cuts the WHERE into
 * conditions and files each marked one under the source it marks; sources, tables and placed share
 * one index. The text from FROM to the end of the WHERE is then written anew, and last a bare * is
 * spelled out. A refusal sets error and returns false.
 */
#include "platform/oradb/oraouterjoin.h"

#include "platform/oradb/orarewrite.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace OraDb {

namespace {

bool isMark(const Node &n)
{
    if (n.kind != Node::Group) return false;
    const std::vector<std::size_t> sig = significant(n.children);
    return sig.size() == 1 && n.children[sig[0]].isOp(QLatin1StringView("+"));
}

// Whether [b,e) holds a (+) or a word w, outside subqueries.
bool holds(const Nodes &nodes, std::size_t b, std::size_t e, const char *w = nullptr)
{
    for (std::size_t i = b; i < e; ++i) {
        const Node &n = nodes[i];
        if (w ? n.isWord(QLatin1StringView(w)) : isMark(n)) return true;
        if (n.kind == Node::Group && !isSubquery(n) && holds(n.children, 0, n.children.size(), w)) return true;
    }
    return false;
}

bool holdsSubquery(const Nodes &nodes)
{
    for (const Node &n : nodes)
        if (isSubquery(n) || (n.kind == Node::Group && holdsSubquery(n.children))) return true;
    return false;
}

void dropMarks(Nodes &nodes)
{
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (isMark(nodes[i])) {
            std::size_t b = i;
            while (b > 0 && nodes[b - 1].isBlank()) --b;
            nodes.erase(nodes.begin() + b, nodes.begin() + i + 1);
            // Goes on at b, where the node after the mark now stands; for b = 0 the unsigned value
            // wraps and the loop's ++i brings it back to 0.
            i = b - 1;
        } else if (nodes[i].kind == Node::Group && !isSubquery(nodes[i])) {
            dropMarks(nodes[i].children);
        }
    }
}

Nodes trimmed(const Nodes &level, std::size_t b, std::size_t e)
{
    b = skipBlanks(level, b);
    while (e > b && level[e - 1].isBlank()) --e;
    return Nodes(level.begin() + b, level.begin() + e);
}

// A table, view or subquery of a FROM list: its nodes, the name its columns are qualified by, its columns' names.
struct Source {
    Nodes nodes;
    QString qualifier;
    QSet<QString> columns;
    Node name; // the qualifier as written
};

std::vector<Source> sourcesOf(const Nodes &level, std::size_t b, std::size_t e, const ColumnTypes &columns)
{
    std::vector<Source> sources;
    for (const auto &[ib, ie] : listItems(level, b, e)) {
        Source s{trimmed(level, ib, ie), {}, {}, {}};
        const std::vector<std::size_t> sig = significant(s.nodes);
        if (sig.empty()) continue;
        // Steps over pairs of dot and name: in hr.emp e, name moves from hr to emp, and as e
        // stands after it the table is aliased.
        std::size_t name = sig[0], k = 0;
        while (k + 2 < sig.size() && s.nodes[sig[k + 1]].isOp(QLatin1StringView("."))) name = sig[k += 2]; // schema.table
        const Node &last = s.nodes[sig.back()];
        const bool aliased = sig.back() != name && last.kind == Node::Word;
        if (aliased) s.name = last;
        if (isSubquery(s.nodes[name])) {
            const Nodes &q = s.nodes[name].children;
            std::size_t from = 0;
            while (from < q.size() && !q[from].isWord(QLatin1StringView("from"))) ++from;
            // The columns a subquery gives are named by the alias of each item, else by its last
            // significant node: select e.id, 1 n gives ID and N. The + 1 steps over SELECT.
            for (const auto &[cb, ce] : listItems(q, skipBlanks(q, 0) + 1, from)) {
                const std::size_t alias = aliasAt(q, cb, ce);
                const auto lastOf = previousSignificant(q, ce);
                if (lastOf) s.columns.insert(q[alias < ce ? aliasNameAt(q, alias) : *lastOf].text.toUpper());
            }
        } else if (s.nodes[name].kind == Node::Word) {
            if (!aliased) s.name = s.nodes[name];
            // A table that is not in columns gets an empty set: its columns are then found by
            // qualifier alone, not by a bare name.
            s.columns = columns.tables.value(s.nodes[name].text.toUpper());
        }
        s.qualifier = s.name.text.toUpper();
        sources.push_back(std::move(s));
    }
    return sources;
}

// The sources of the columns that a condition names, those marked (+) apart.
struct References {
    std::set<std::size_t> marked, plain;
};

// Traced for e.dept_id = d.id(+) with e as source 0 and d as 1: e and d are skipped because a dot
// follows, dept_id goes to plain as 0 and id, followed by a mark, to marked as 1.
bool collectReferences(const Nodes &nodes, const std::vector<Source> &sources, References &refs, QString &error)
{
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node &n = nodes[i];
        if (n.kind == Node::Group) {
            if (!isMark(n) && !collectReferences(n.children, sources, refs, error)) return false;
            continue;
        }
        if (n.kind != Node::Word || isKeyword(n)) continue;
        const std::size_t next = skipBlanks(nodes, i + 1);
        const bool marked = next < nodes.size() && isMark(nodes[next]);
        if (next < nodes.size() && ((nodes[next].kind == Node::Group && !marked) || nodes[next].isOp(QLatin1StringView(".")))) continue;
        const auto dot = previousSignificant(nodes, i);
        const auto qualifier = dot && nodes[*dot].isOp(QLatin1StringView(".")) ? previousSignificant(nodes, *dot) : std::nullopt;
        const QString name = n.text.toUpper();
        std::vector<std::size_t> found;
        for (std::size_t k = 0; k < sources.size(); ++k)
            if (qualifier ? sources[k].qualifier == nodes[*qualifier].text.toUpper() : sources[k].columns.contains(name)) found.push_back(k);
        // An unmarked name that fits no source, or several, is ignored: it may belong to an
        // enclosing query. A marked one must fit exactly one, since it decides which table is
        // joined.
        if (found.size() == 1) {
            (marked ? refs.marked : refs.plain).insert(found[0]);
        } else if (marked) {
            error = found.size() > 1 ? QStringLiteral("ORA-00918: column ambiguously defined: %1").arg(n.text)
                  : qualifier      ? QStringLiteral("ORA-01705: an outer join cannot be specified on a correlation column")
                                   : QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(name);
            return false;
        }
    }
    return true;
}

// Splits [b,e) at its ANDs (not a BETWEEN's); a parenthesised group of conditions that marks (+) is split too.
void splitConditions(const Nodes &level, std::size_t b, std::size_t e, std::vector<Nodes> &out)
{
    bool between = false;
    for (std::size_t i = b, start = b; i <= e; ++i) {
        if (i < e && level[i].isWord(QLatin1StringView("between"))) between = true;
        // In x between 1 and 2 and y = 3 the first AND finds the flag set, clears it and does not
        // split; the second splits.
        if (i < e && !(level[i].isWord(QLatin1StringView("and")) && !std::exchange(between, false))) continue;
        Nodes condition = trimmed(level, start, i);
        start = i + 1;
        // (a.id = b.id(+) and b.x(+) = 1) yields two conditions, so that each can go to an ON by
        // itself; a group without a mark stays whole, with its parentheses.
        if (condition.size() == 1 && condition[0].kind == Node::Group && !isSubquery(condition[0]) && holds(condition, 0, 1))
            splitConditions(condition[0].children, 0, condition[0].children.size(), out);
        else if (!condition.empty())
            out.push_back(std::move(condition));
    }
}

void append(Nodes &to, std::initializer_list<Node> nodes) { to.insert(to.end(), nodes); }
void append(Nodes &to, const Nodes &nodes) { to.insert(to.end(), nodes.begin(), nodes.end()); }

// The conditions joined by AND.
Nodes conjunction(const std::vector<Nodes> &conditions)
{
    Nodes nodes;
    for (const Nodes &c : conditions) {
        if (!nodes.empty()) append(nodes, {space(), word(QStringLiteral("AND")), space()});
        append(nodes, c);
    }
    return nodes;
}

// What the marked conditions ask of the source with the same index: whether it is outer-joined,
// the conditions for its ON, and the sources it must come after.
struct OuterTable {
    bool outer = false;
    std::vector<Nodes> on;
    std::set<std::size_t> joinedTo;
};

bool fail(QString &error, const char *message)
{
    error = QString::fromLatin1(message);
    return false;
}

// SELECT * gives the columns in the order the FROM names the tables, which
// the joins may have changed: it becomes a.*, b.*, ... in that order.
bool keepStarOrder(Nodes &level, std::size_t select, std::size_t from, const std::vector<Source> &sources, QString &error)
{
    // A bare * is looked for, so count(*) and a.* stay. For from a, b, c where a.id = b.id(+) the
    // new FROM reads a, c LEFT JOIN b, and the * becomes a.*, b.*, c.*.
    for (const auto &[b, e] : listItems(level, select + 1, from)) {
        const std::vector<std::size_t> sig = significant(Nodes(level.begin() + b, level.begin() + e));
        if (sig.size() != 1 || !level[b + sig[0]].isOp(QLatin1StringView("*"))) continue;
        Nodes stars;
        for (const Source &s : sources) {
            if (s.name.kind != Node::Word && s.name.kind != Node::Quoted) return fail(error, "ORA-00900: the embedded database needs a name for each subquery of a SELECT * with (+)");
            if (!stars.empty()) append(stars, {{Node::Comma, QStringLiteral(","), {}}, space()});
            append(stars, {s.name, {Node::Op, QStringLiteral("."), {}}, {Node::Op, QStringLiteral("*"), {}}});
        }
        level.erase(level.begin() + b + sig[0]);
        level.insert(level.begin() + b + sig[0], stars.begin(), stars.end());
        return true;
    }
    return true;
}

// The query whose SELECT is at select and which ends before end.
bool rewriteQuery(Nodes &level, std::size_t select, std::size_t end, const ColumnTypes &columns, QString &error)
{
    std::size_t from = select, fromEnd = end, where = end, whereEnd = end;
    while (from < end && !level[from].isWord(QLatin1StringView("from"))) ++from;
    for (std::size_t i = from; i < end; ++i) {
        if (level[i].isWord(QLatin1StringView("where")) && where == end) where = fromEnd = i;
        else if (isWordIn(level[i], {"group", "having", "order", "connect", "start"})) { fromEnd = std::min(fromEnd, i); whereEnd = i; break; }
    }
    const bool ansi = hasWord(level, from + 1, fromEnd, QLatin1StringView("join"));
    // Comes before the next test, which would otherwise report a mark in an ANSI join's ON as
    // ORA-30563.
    if (ansi && holds(level, from + 1, whereEnd)) return fail(error, "ORA-25156: old style outer join (+) cannot be used with ANSI joins");
    if (holds(level, select, where) || holds(level, whereEnd, end)) return fail(error, "ORA-30563: outer join operator (+) is not allowed here");
    if (where == end || !holds(level, where + 1, whereEnd)) return true;
    const std::vector<Source> sources = sourcesOf(level, from + 1, fromEnd, columns);
    std::vector<Nodes> conditions, kept;
    splitConditions(level, where + 1, whereEnd, conditions);
    std::vector<OuterTable> tables(sources.size());
    for (Nodes &c : conditions) {
        if (!holds(c, 0, c.size())) { kept.push_back(std::move(c)); continue; }
        if (holds(c, 0, c.size(), "or") || hasWord(c, 0, c.size(), QLatin1StringView("in")))
            return fail(error, "ORA-01719: outer join operator (+) not allowed in operand of OR or IN");
        // Must come before collectReferences, which goes into groups of all kinds but marks and
        // would take a subquery's names for this query's.
        if (holdsSubquery(c)) return fail(error, "ORA-01799: a column may not be outer-joined to a subquery");
        References refs;
        if (!collectReferences(c, sources, refs, error)) return false;
        if (refs.marked.size() > 1) return fail(error, "ORA-01468: a predicate may reference only one outer-joined table");
        const std::size_t t = *refs.marked.begin();
        // In b.x(+) = b.y the table would otherwise wait for itself in the placing loop and end as
        // ORA-01416.
        refs.plain.erase(t);
        dropMarks(c);
        tables[t].outer = true;
        tables[t].on.push_back(std::move(c));
        tables[t].joinedTo.insert(refs.plain.begin(), refs.plain.end());
    }
    if (sources.size() < 2) { // nothing to join to: the conditions filter the one table
        for (OuterTable &t : tables) std::move(t.on.begin(), t.on.end(), std::back_inserter(kept));
        tables.assign(sources.size(), {});
    }
    // Starts with one blank, so a size of 1 means that no source has been written yet.
    Nodes rebuilt{space()};
    std::vector<bool> placed(sources.size());
    for (std::size_t k = 0; k < sources.size(); ++k) {
        if (tables[k].joinedTo.size() > 1) return fail(error, "ORA-01417: a table may be outer joined to at most one other table");
        // Plain tables come first, in FROM order, since the ON of a LEFT JOIN needs the table it
        // joins to already on its left.
        if (tables[k].outer) continue;
        if (rebuilt.size() > 1) append(rebuilt, {{Node::Comma, QStringLiteral(","), {}}, space()});
        append(rebuilt, sources[k].nodes);
        placed[k] = true;
    }
    // Each outer-joined table after the one it is joined to.
    for (bool progress = true; progress;) {
        // Passes repeat until one places nothing. For c, b, a with b joined to a and c to b, the
        // first pass places b, the second c and the third ends the loop.
        progress = false;
        for (std::size_t k = 0; k < sources.size(); ++k) {
            // With no plain table there is nothing for a LEFT JOIN to stand after; the tables then
            // stay unplaced and are refused below, as are two that wait for each other.
            if (placed[k] || !std::all_of(tables[k].joinedTo.begin(), tables[k].joinedTo.end(), [&](std::size_t o) { return placed[o]; })
                || rebuilt.size() == 1)
                continue;
            append(rebuilt, {space(), word(QStringLiteral("LEFT")), space(), word(QStringLiteral("JOIN")), space()});
            append(rebuilt, sources[k].nodes);
            append(rebuilt, {space(), word(QStringLiteral("ON")), space()});
            append(rebuilt, conjunction(tables[k].on));
            placed[k] = progress = true;
        }
    }
    if (std::find(placed.begin(), placed.end(), false) != placed.end())
        return fail(error, "ORA-01416: two tables cannot be outer-joined to each other");
    if (!kept.empty()) {
        append(rebuilt, {space(), word(QStringLiteral("WHERE")), space()});
        append(rebuilt, conjunction(kept));
    }
    rebuilt.push_back(space());
    // Replaces what lies between FROM and the clause after the WHERE. Nodes up to FROM keep their
    // places, so select and from still hold for keepStarOrder.
    level.erase(level.begin() + from + 1, level.begin() + whereEnd);
    level.insert(level.begin() + from + 1, rebuilt.begin(), rebuilt.end());
    return keepStarOrder(level, select, from, sources, error);
}

// The queries at this level and in its groups.
bool rewriteQueries(Nodes &level, const ColumnTypes &columns, QString &error)
{
    // Subqueries are done before the query around them. A group of plain conditions has no SELECT
    // at its level, so its marks are left for the enclosing query.
    for (Node &n : level)
        if (n.kind == Node::Group && !rewriteQueries(n.children, columns, error)) return false;
    if (!holds(level, 0, level.size())) return true;
    // The queries of a set operation, from the last, so that the earlier stay where they are.
    std::size_t end = level.size();
    for (std::size_t i = level.size(); i-- > 0;) {
        if (isWordIn(level[i], {"union", "intersect", "minus", "except"})) end = i;
        // In select A union select B the second SELECT runs to the end of the level; the UNION
        // then sets end, and the first SELECT stops there.
        if (level[i].isWord(QLatin1StringView("select")) && !rewriteQuery(level, i, std::exchange(end, i), columns, error)) return false;
    }
    return true;
}

}

// After a failure the level may be partly rewritten, inner queries first, and should not be used.
bool rewriteOuterJoins(Nodes &level, const ColumnTypes &columns, QString &error)
{
    if (!rewriteQueries(level, columns, error)) return false;
    // What is left stands outside a query's WHERE.
    return !holds(level, 0, level.size()) || fail(error, "ORA-30563: outer join operator (+) is not allowed here");
}

}
