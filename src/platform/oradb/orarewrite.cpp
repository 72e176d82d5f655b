/*
 * Finds where the pieces of an SQL statement begin and end among its nodes, and makes new nodes
 * for the rewrites to insert. Apart from isSubquery, which looks at a group's first child, the
 * searches stay on one level: a parenthesised part counts there as a single Group node. Operands
 * are found by scanning outwards from an index, with isKeyword and isOperandEnd telling an operand
 * from the words and signs around it. Nothing is kept between calls, and an index holds only until
 * the caller inserts or erases nodes.
 */
#include "platform/oradb/orarewrite.h"

#include "platform/oradb/oravalues.h"

namespace OraDb {

namespace {

// The CASE of the END at index end, counting nested ones.
std::optional<std::size_t> caseBefore(const Nodes &level, std::size_t end)
{
    // Starts on the END itself, so depth is 1 before the first CASE is met; each inner END must be
    // paired off before a CASE can match.
    for (std::size_t i = end + 1, depth = 0; i-- > 0;) {
        if (level[i].isWord(QLatin1StringView("end"))) ++depth;
        else if (level[i].isWord(QLatin1StringView("case")) && --depth == 0) return i;
    }
    return std::nullopt;
}

}

std::optional<std::size_t> caseEnd(const Nodes &level, std::size_t start)
{
    // start must be the CASE itself: depth is unsigned, so an END met at depth 0 would wrap it
    // round.
    for (std::size_t i = start, depth = 0; i < level.size(); ++i) {
        if (level[i].isWord(QLatin1StringView("case"))) ++depth;
        else if (level[i].isWord(QLatin1StringView("end")) && --depth == 0) return i;
    }
    return std::nullopt;
}

// The text may be a whole fragment, such as "SELECT * FROM", which then stays one node.
Node word(const QString &text) { return {Node::Word, text, {}}; }
Node space() { return {Node::Space, QStringLiteral(" "), {}}; }
Node group(Nodes children) { return {Node::Group, {}, std::move(children)}; }

std::vector<std::size_t> significant(const Nodes &nodes)
{
    std::vector<std::size_t> idx;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (!nodes[i].isBlank()) idx.push_back(i);
    return idx;
}

// Searches [b,e) without entering groups, so a word inside a subquery or a call's arguments is not
// found.
bool hasWord(const Nodes &nodes, std::size_t b, std::size_t e, QLatin1StringView w)
{
    for (std::size_t i = b; i < e; ++i)
        if (nodes[i].isWord(w)) return true;
    return false;
}

bool isWordIn(const Node &n, std::initializer_list<const char *> words)
{
    for (const char *w : words)
        if (n.isWord(QLatin1StringView(w))) return true;
    return false;
}

bool isComparison(const Node &n)
{
    static const char *const ops[] = {"=", "<>", "!=", "<", ">", "<=", ">=", "=="};
    for (const char *o : ops)
        if (n.isOp(QLatin1StringView(o))) return true;
    return false;
}

// i may be level.size(), as aliasAt passes for the last item, because only nodes before i are
// read.
std::optional<std::size_t> previousSignificant(const Nodes &level, std::size_t i)
{
    while (i > 0 && level[i - 1].isBlank()) --i;
    return i > 0 ? std::optional<std::size_t>(i - 1) : std::nullopt;
}

bool isSubquery(const Node &n)
{
    const std::size_t first = skipBlanks(n.children, 0);
    return n.kind == Node::Group && first < n.children.size() && n.children[first].isWord(QLatin1StringView("select"));
}

bool isAggregateCall(const Nodes &level, std::size_t i)
{
    if (!isWordIn(level[i], {"count", "sum", "min", "max", "avg", "median", "listagg", "ora_listagg", "stddev", "variance"})) return false;
    const std::size_t args = skipBlanks(level, i + 1);
    if (args >= level.size() || level[args].kind != Node::Group) return false;
    const std::size_t after = skipBlanks(level, args + 1);
    return after >= level.size() || !level[after].isWord(QLatin1StringView("over")); // else a window function
}

std::size_t aliasAt(const Nodes &level, std::size_t b, std::size_t e)
{
    const auto last = previousSignificant(level, e);
    // A final END closes a CASE and a final NULL is a value, so neither is taken for an alias.
    if (!last || *last < b || (level[*last].kind != Node::Word && level[*last].kind != Node::Quoted) || isKeyword(level[*last])
        || isWordIn(level[*last], {"end", "null", "asc", "desc", "as"}))
        return e;
    const auto before = previousSignificant(level, *last);
    // Without a node before it in the item, the name is the column itself; after a dot it is the
    // last part of a.b.
    if (!before || *before < b || level[*before].isOp(QLatin1StringView("."))) return e;
    if (level[*before].isWord(QLatin1StringView("as"))) return *before;
    // Two operands side by side make the second a name: "a + b total" gives the index of total,
    // while in "a + b" the node before b is an operator and the result is e.
    return isOperandEnd(level[*before]) ? *last : e;
}

std::size_t aliasNameAt(const Nodes &level, std::size_t alias)
{
    return level[alias].isWord(QLatin1StringView("as")) ? skipBlanks(level, alias + 1) : alias;
}

// END and NULL are left out on purpose of this test: both can end an operand, so "case ... end
// total" still shows total as an alias.
bool isKeyword(const Node &n)
{
    static const char *const keywords[] = {"select", "where", "and", "or", "not", "when", "then", "else", "case",
                                           "on", "having", "by", "distinct", "like", "is", "between", "in",
                                           "default", "prior", "from", "return"};
    for (const char *k : keywords)
        if (n.isWord(QLatin1StringView(k))) return true;
    return false;
}

bool isOperandEnd(const Node &n)
{
    switch (n.kind) {
    case Node::Word: return !isKeyword(n);
    case Node::String: case Node::Number: case Node::Param: case Node::Quoted: case Node::Group: return true;
    default: return false;
    }
}

std::optional<std::size_t> operandBefore(const Nodes &level, std::size_t i)
{
    std::size_t k = i;
    while (k > 0 && level[k - 1].isBlank()) --k;
    if (k == 0) return std::nullopt;
    std::size_t start = k - 1;
    const Node &last = level[start];
    if (last.isWord(QLatin1StringView("end"))) {
        const auto begin = caseBefore(level, start);
        if (!begin) return std::nullopt;
        start = *begin;
    } else if (last.kind == Node::Group) {
        std::size_t j = start;
        while (j > 0 && level[j - 1].isBlank()) --j;
        // A keyword before the group, as in "x IN (1, 2)", is not a function name, so the group
        // alone is the operand.
        if (j > 0 && level[j - 1].kind == Node::Word && !isKeyword(level[j - 1])) start = j - 1; // function call
        // Here start is on OVER, and the call before it is found by the same search: for "sum(x)
        // over (order by y)" the result is the index of sum.
        if (level[start].isWord(QLatin1StringView("over"))) { // f(...) OVER (...): the call is the operand
            const auto call = operandBefore(level, start);
            if (!call) return std::nullopt;
            start = *call;
        }
    } else if (last.kind != Node::Word && last.kind != Node::String && last.kind != Node::Number
               && last.kind != Node::Param && last.kind != Node::Quoted) {
        return std::nullopt;
    }
    // For a.b.c in nodes 0 to 4, start goes from 4 to 2 to 0; the test for 2 keeps the subtraction
    // from wrapping.
    while (start >= 2 && level[start - 1].isOp(QLatin1StringView(".")))
        start -= 2; // qualified name a.b
    // A sign belongs to the operand when what stands before it cannot be a left operand.
    std::size_t sign = start;
    while (sign > 0 && level[sign - 1].isBlank()) --sign;
    if (sign > 0 && (level[sign - 1].isOp(QLatin1StringView("-")) || level[sign - 1].isOp(QLatin1StringView("+")))) {
        std::size_t before = sign - 1;
        while (before > 0 && level[before - 1].isBlank()) --before;
        // In "a = -1" the sign follows an operator and is included; in "a - 1" it follows an
        // operand, so it is the binary minus and stays outside.
        if (before == 0 || !isOperandEnd(level[before - 1])) start = sign - 1;
    }
    return start;
}

std::optional<std::size_t> operandAfter(const Nodes &level, std::size_t i)
{
    std::size_t k = skipBlanks(level, i);
    if (k < level.size() && (level[k].isOp(QLatin1StringView("-")) || level[k].isOp(QLatin1StringView("+"))))
        k = skipBlanks(level, k + 1); // a signed operand
    if (k >= level.size()) return std::nullopt;
    const Node &first = level[k];
    if (first.kind == Node::Group) return k + 1;
    if (first.isWord(QLatin1StringView("case"))) {
        const auto end = caseEnd(level, k);
        return end ? std::optional<std::size_t>(*end + 1) : std::nullopt;
    }
    if (first.kind != Node::Word && first.kind != Node::String && first.kind != Node::Number
        && first.kind != Node::Param && first.kind != Node::Quoted)
        return std::nullopt;
    ++k;
    // k stands just past the first name; each turn passes a dot and the name after it, so a.b ends
    // at 3.
    while (k + 1 < level.size() && level[k].isOp(QLatin1StringView(".")) && level[k + 1].kind != Node::Space)
        k += 2;
    const std::size_t next = skipBlanks(level, k);
    // Only a word can be a function name. Otherwise the end is k, not next, which leaves trailing
    // blanks outside the operand.
    if (first.kind != Node::Word || next >= level.size() || level[next].kind != Node::Group) return k;
    // A window function goes on with OVER (...).
    const std::size_t over = skipBlanks(level, next + 1);
    const std::size_t window = skipBlanks(level, over + 1);
    // window lies beyond over, so testing its bound first also covers the read of level[over].
    if (window < level.size() && level[over].isWord(QLatin1StringView("over")) && level[window].kind == Node::Group) return window + 1;
    return next + 1;
}

// Commas inside a group do not split: "a, f(b, c)" gives two items. Items keep their surrounding
// blanks, and an empty range still gives one empty item.
std::vector<std::pair<std::size_t, std::size_t>> listItems(const Nodes &level, std::size_t b, std::size_t e)
{
    std::vector<std::pair<std::size_t, std::size_t>> items;
    std::size_t start = b;
    for (std::size_t i = b; i < e; ++i) {
        if (level[i].kind != Node::Comma) continue;
        items.emplace_back(start, i);
        start = i + 1;
    }
    items.emplace_back(start, e);
    return items;
}

bool isSortWord(const Node &n)
{
    return n.isWord(QLatin1StringView("asc")) || n.isWord(QLatin1StringView("desc")) || n.isWord(QLatin1StringView("nulls"))
        || n.isWord(QLatin1StringView("first")) || n.isWord(QLatin1StringView("last"))
        || (n.kind == Node::Op && n.text.startsWith(QLatin1StringView("COLLATE "))); // the collation rewriteOrderBy adds
}

bool isNumberText(const Node &n)
{
    // The size test keeps a lone quote from serving as both opening and closing one; for '12', of
    // size 4, the slice takes 2 characters from index 1.
    const QString &t = n.text;
    return n.kind == Node::String && t.size() >= 2 && t.startsWith(u'\'') && t.endsWith(u'\'')
        && readsAsNumber(QStringView(t).sliced(1, t.size() - 2));
}

}
