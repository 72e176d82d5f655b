#include "platform/oradb/oratranslator.h"

#include "platform/oradb/orascript.h"
#include "platform/oradb/oratokens.h"

#include <QDate>
#include <algorithm>
#include <optional>

namespace OraDb {

namespace {

const QLatin1StringView kRownumOnly("ROWNUM is supported only as ROWNUM=1, ROWNUM<n or ROWNUM<=n in a WHERE joined by AND, or in a select list");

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

bool hasWord(const Nodes &nodes, std::size_t b, std::size_t e, QLatin1StringView w)
{
    for (std::size_t i = b; i < e; ++i)
        if (nodes[i].isWord(w)) return true;
    return false;
}

// ---- simple token rewrites -------------------------------------------------

// '' is NULL; placeholders are positional; seq.NextVal draws from the sequence
// store; sysdate is the clock.
void rewriteAtoms(Nodes &level)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        Node &n = level[i];
        if (n.kind == Node::String && n.text == QLatin1StringView("''")) {
            n = word(QStringLiteral("NULL"));
        } else if (n.kind == Node::Param) {
            n.text = QStringLiteral("?"); // Qt binds a value per placeholder written, a repeated name as often
        } else if (n.isWord(QLatin1StringView("nextval")) && i >= 2 && level[i - 1].isOp(QLatin1StringView("."))
                   && level[i - 2].kind == Node::Word) {
            std::size_t first = i - 2;
            while (first >= 2 && level[first - 1].isOp(QLatin1StringView(".")) && level[first - 2].kind == Node::Word)
                first -= 2; // schema-qualified name: the sequence is the last part
            const QString name = level[i - 2].text;
            Nodes call{word(QStringLiteral("ora_nextval")), group({{Node::String, u'\'' + name + u'\'', {}}})};
            level.erase(level.begin() + first, level.begin() + i + 1);
            level.insert(level.begin() + first, call.begin(), call.end());
            i = first + 1;
        } else if (n.isWord(QLatin1StringView("sysdate")) && !(i > 0 && level[i - 1].isOp(QLatin1StringView(".")))) {
            n = word(QStringLiteral("ora_sysdate()"));
        } else if (n.isWord(QLatin1StringView("minus"))) {
            n = word(QStringLiteral("EXCEPT"));
        }
    }
}

bool isKeyword(const Node &n)
{
    static const char *const keywords[] = {"select", "where", "and", "or", "not", "when", "then", "else", "case",
                                           "on", "having", "by", "distinct", "like", "is", "between", "in",
                                           "default", "prior", "from", "return"};
    for (const char *k : keywords)
        if (n.isWord(QLatin1StringView(k))) return true;
    return false;
}

// Whether a node can end the operand on the left of a binary operator.
bool isOperandEnd(const Node &n)
{
    switch (n.kind) {
    case Node::Word: return !isKeyword(n);
    case Node::String: case Node::Number: case Node::Param: case Node::Quoted: case Node::Group: return true;
    default: return false;
    }
}

// The CASE of the END at index end, or the END of the CASE at index case, counting nested ones.
std::optional<std::size_t> caseBefore(const Nodes &level, std::size_t end)
{
    for (std::size_t i = end + 1, depth = 0; i-- > 0;) {
        if (level[i].isWord(QLatin1StringView("end"))) ++depth;
        else if (level[i].isWord(QLatin1StringView("case")) && --depth == 0) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> endAfter(const Nodes &level, std::size_t start)
{
    for (std::size_t i = start, depth = 0; i < level.size(); ++i) {
        if (level[i].isWord(QLatin1StringView("case"))) ++depth;
        else if (level[i].isWord(QLatin1StringView("end")) && --depth == 0) return i;
    }
    return std::nullopt;
}

// Start of the operand that ends just before index i.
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
        if (j > 0 && level[j - 1].kind == Node::Word && !isKeyword(level[j - 1])) start = j - 1; // function call
    } else if (last.kind != Node::Word && last.kind != Node::String && last.kind != Node::Number
               && last.kind != Node::Param && last.kind != Node::Quoted) {
        return std::nullopt;
    }
    while (start >= 2 && level[start - 1].isOp(QLatin1StringView(".")))
        start -= 2; // qualified name a.b
    // A sign belongs to the operand when what stands before it cannot be a left operand.
    std::size_t sign = start;
    while (sign > 0 && level[sign - 1].isBlank()) --sign;
    if (sign > 0 && (level[sign - 1].isOp(QLatin1StringView("-")) || level[sign - 1].isOp(QLatin1StringView("+")))) {
        std::size_t before = sign - 1;
        while (before > 0 && level[before - 1].isBlank()) --before;
        if (before == 0 || !isOperandEnd(level[before - 1])) start = sign - 1;
    }
    return start;
}

// End (exclusive) of the operand that starts at or after index i.
std::optional<std::size_t> operandAfter(const Nodes &level, std::size_t i)
{
    std::size_t k = skipBlanks(level, i);
    if (k < level.size() && (level[k].isOp(QLatin1StringView("-")) || level[k].isOp(QLatin1StringView("+"))))
        k = skipBlanks(level, k + 1); // a signed operand
    if (k >= level.size()) return std::nullopt;
    const Node &first = level[k];
    if (first.kind == Node::Group) return k + 1;
    if (first.isWord(QLatin1StringView("case"))) {
        const auto end = endAfter(level, k);
        return end ? std::optional<std::size_t>(*end + 1) : std::nullopt;
    }
    if (first.kind != Node::Word && first.kind != Node::String && first.kind != Node::Number
        && first.kind != Node::Param && first.kind != Node::Quoted)
        return std::nullopt;
    ++k;
    while (k + 1 < level.size() && level[k].isOp(QLatin1StringView(".")) && level[k + 1].kind != Node::Space)
        k += 2;
    const std::size_t next = skipBlanks(level, k);
    if (first.kind == Node::Word && next < level.size() && level[next].kind == Node::Group) return next + 1;
    return k;
}

// ---- arithmetic -------------------------------------------------------------

bool isMultiplicative(const Node &n) { return n.isOp(QLatin1StringView("*")) || n.isOp(QLatin1StringView("/")); }
bool isConcat(const Node &n) { return n.isOp(QLatin1StringView("||")); }
// + - and || bind alike, from left to right.
bool isAdditive(const Node &n) { return n.isOp(QLatin1StringView("+")) || n.isOp(QLatin1StringView("-")) || isConcat(n); }

bool isCallOf(const Nodes &level, std::size_t b, std::size_t e, QLatin1StringView name)
{
    return e == b + 2 && level[b].isWord(name) && level[b + 1].kind == Node::Group;
}

// Replaces the operand [b,e) by function(operand); returns the change in size.
std::ptrdiff_t wrapOperand(Nodes &level, std::size_t b, std::size_t e, QLatin1StringView function)
{
    if (function == QLatin1StringView("ora_num") && e == b + 1 && level[b].kind == Node::Number) return 0;
    if (isCallOf(level, b, e, QLatin1StringView("ora_num")) || isCallOf(level, b, e, QLatin1StringView("ora_divisor")))
        return 0;
    Node call = group(Nodes(level.begin() + b, level.begin() + e));
    level.erase(level.begin() + b, level.begin() + e);
    const Nodes replacement{word(QString(function)), std::move(call)};
    level.insert(level.begin() + b, replacement.begin(), replacement.end());
    return 2 - std::ptrdiff_t(e - b);
}

// End of the left operand of a binary operator at i, or nothing when the operator is a sign.
std::optional<std::size_t> leftOperandEnd(const Nodes &level, std::size_t i)
{
    std::size_t end = i;
    while (end > 0 && level[end - 1].isBlank()) --end;
    if (end == 0 || !isOperandEnd(level[end - 1])) return std::nullopt;
    return end;
}

// Oracle reads text as a number in arithmetic or fails with ORA-01722, divides
// exactly and refuses a zero divisor; SQLite takes 'a' as 0, 7/2 as 3 and x/0 as NULL.
bool rewriteProducts(Nodes &level, QString &error)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (!isMultiplicative(level[i])) continue;
        const auto leftEnd = leftOperandEnd(level, i);
        if (!leftEnd) continue;
        const QString op = level[i].text;
        const auto rightEnd = operandAfter(level, i + 1);
        const auto leftStart = operandBefore(level, i);
        if (!rightEnd || !leftStart) { error = QStringLiteral("missing operand of ") + op; return false; }
        wrapOperand(level, skipBlanks(level, i + 1), *rightEnd,
                    op == u'/' ? QLatin1StringView("ora_divisor") : QLatin1StringView("ora_num"));
        i += wrapOperand(level, *leftStart, *leftEnd, QLatin1StringView("ora_num"));
    }
    return true;
}

// SQLite's % binds as * and / do, so it stays inside a product.
bool bindsAsProduct(const Node &n) { return isMultiplicative(n) || n.isOp(QLatin1StringView("%")); }

// Start of the product that ends just before index i.
std::optional<std::size_t> termBefore(const Nodes &level, std::size_t i)
{
    auto start = operandBefore(level, i);
    for (;;) {
        if (!start) return std::nullopt;
        std::size_t k = *start;
        while (k > 0 && level[k - 1].isBlank()) --k;
        if (k == 0 || !bindsAsProduct(level[k - 1])) return start;
        start = operandBefore(level, k - 1);
    }
}

// End (exclusive) of the product that starts at or after index i.
std::optional<std::size_t> termAfter(const Nodes &level, std::size_t i)
{
    auto end = operandAfter(level, i);
    for (;;) {
        if (!end) return std::nullopt;
        const std::size_t next = skipBlanks(level, *end);
        if (next >= level.size() || !bindsAsProduct(level[next])) return end;
        end = operandAfter(level, next + 1);
    }
}

// a + b - c becomes ora_sub(ora_add(a, b), c): a date and a number of days
// add up to a date, two dates subtract to the days between them. a||b||c
// becomes ora_concat(a, b, c), which treats NULL as the empty text.
bool rewriteSums(Nodes &level, QString &error)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (!isAdditive(level[i])) continue;
        const auto leftEnd = leftOperandEnd(level, i);
        if (!leftEnd && isConcat(level[i])) { error = QStringLiteral("missing operand before ||"); return false; }
        if (!leftEnd) continue;
        const auto start = termBefore(level, i);
        if (!start) { error = QStringLiteral("missing operand of ") + level[i].text; return false; }
        Nodes sum(level.begin() + *start, level.begin() + *leftEnd);
        std::size_t op = i, end = i;
        bool concatenating = false;
        for (;;) {
            const auto after = termAfter(level, op + 1);
            if (!after) { error = QStringLiteral("missing operand after ") + level[op].text; return false; }
            const Nodes right(level.begin() + skipBlanks(level, op + 1), level.begin() + *after);
            const bool concat = isConcat(level[op]);
            Nodes &args = concat && concatenating ? sum.back().children : sum;
            args.push_back({Node::Comma, QStringLiteral(","), {}});
            args.insert(args.end(), right.begin(), right.end());
            if (!(concat && concatenating)) {
                const QString function = concat ? QStringLiteral("ora_concat")
                    : level[op].text == u'+' ? QStringLiteral("ora_add") : QStringLiteral("ora_sub");
                sum = {word(function), group(std::move(sum))};
            }
            concatenating = concat;
            end = *after;
            const std::size_t next = skipBlanks(level, end);
            if (next >= level.size() || !isAdditive(level[next])) break;
            op = next;
        }
        level.erase(level.begin() + *start, level.begin() + end);
        level.insert(level.begin() + *start, sum.begin(), sum.end());
        i = *start + 1;
    }
    return true;
}

// DATE 'yyyy-mm-dd' is a date at midnight, in the form dates travel in.
bool rewriteDateLiterals(Nodes &level, QString &error)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (!level[i].isWord(QLatin1StringView("date"))) continue;
        const std::size_t k = skipBlanks(level, i + 1);
        if (k >= level.size() || level[k].kind != Node::String) continue;
        const QDate d = QDate::fromString(level[k].text.mid(1, level[k].text.size() - 2), QStringLiteral("yyyy-M-d"));
        if (!d.isValid()) { error = QStringLiteral("ORA-01861: literal does not match format string"); return false; }
        level[k].text = d.toString(QStringLiteral("''yyyy-MM-dd 00:00:00''"));
        level.erase(level.begin() + i, level.begin() + k);
    }
    return true;
}

// ---- ROWNUM ---------------------------------------------------------------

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

// The row limit that "ROWNUM op n" stands for, or nothing when the form is not one Oracle code uses.
std::optional<qint64> rownumLimit(const Nodes &level, std::size_t b, std::size_t e)
{
    std::vector<std::size_t> idx;
    for (std::size_t i = b; i < e; ++i)
        if (!level[i].isBlank()) idx.push_back(i);
    if (idx.size() != 3 || !level[idx[0]].isWord(QLatin1StringView("rownum")) || level[idx[2]].kind != Node::Number)
        return std::nullopt;
    bool ok = false;
    const qint64 n = level[idx[2]].text.toLongLong(&ok);
    if (!ok) return std::nullopt;
    const Node &op = level[idx[1]];
    if (op.isOp(QLatin1StringView("="))) return n == 1 ? 1 : 0; // Oracle never reaches a second row number
    if (op.isOp(QLatin1StringView("<="))) return std::max<qint64>(n, 0);
    if (op.isOp(QLatin1StringView("<"))) return std::max<qint64>(n - 1, 0);
    return std::nullopt;
}

// Removes the ROWNUM conjuncts of the WHERE clause; returns the limit they set.
bool takeRownumFilter(Nodes &level, Clauses &c, std::optional<qint64> &limit, QString &error)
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
            limit = limit ? std::min(*limit, *n) : *n;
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

Nodes limitClause(qint64 n)
{
    return {space(), word(QStringLiteral("LIMIT")), space(), {Node::Number, QString::number(n), {}}, space()};
}

// Splits [b,e) at its commas.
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

bool isSortWord(const Node &n)
{
    return n.isWord(QLatin1StringView("asc")) || n.isWord(QLatin1StringView("desc")) || n.isWord(QLatin1StringView("nulls"))
        || n.isWord(QLatin1StringView("first")) || n.isWord(QLatin1StringView("last"));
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

// Rewrites one select block [b,e) of a level; returns the new end. When
// hidden is given, the block is the whole statement and may add hidden columns.
std::optional<std::size_t> rewriteBlock(Nodes &level, std::size_t b, std::size_t e, bool compound, int *hidden, QString &error)
{
    Clauses c = clausesOf(level, b, e);
    const std::size_t listEnd = c.hasFrom ? c.from : e;
    for (std::size_t i = b; i < listEnd; ++i)
        if (level[i].isWord(QLatin1StringView("rownum"))) level[i] = word(QStringLiteral("row_number() OVER ()"));

    std::optional<qint64> limit;
    if (!takeRownumFilter(level, c, limit, error)) return std::nullopt;
    if (hasWord(level, b, c.end, QLatin1StringView("rownum"))) { error = kRownumOnly; return std::nullopt; }
    if (!limit) return c.end;
    // Oracle counts only the first n rows; a LIMIT after the aggregate would count them all.
    if (aggregates(level, b, listEnd) || hasGroupBy(level, b, c.end)) {
        error = QStringLiteral("a ROWNUM filter in a query that aggregates is not supported");
        return std::nullopt;
    }
    // Oracle numbers the rows before DISTINCT and ORDER BY: those go outside the limit.
    const std::size_t distinctAt = skipBlanks(level, b + 1);
    const bool distinct = distinctAt < listEnd && (level[distinctAt].isWord(QLatin1StringView("distinct"))
                                                   || level[distinctAt].isWord(QLatin1StringView("unique")));
    const std::size_t listBegin = distinct ? distinctAt + 1 : b + 1;
    const std::size_t orderAt = c.hasOrder ? c.order : c.end;
    Nodes replacement;
    if (!compound && !c.hasOrder && !distinct) {
        replacement.assign(level.begin() + b, level.begin() + c.end);
        const Nodes lim = limitClause(*limit);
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
        const Nodes lim = limitClause(*limit);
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

bool rewriteRownum(Nodes &level, int *hidden, QString &error)
{
    std::size_t select = 0;
    while (select < level.size() && !level[select].isWord(QLatin1StringView("select"))) ++select;
    if (select == level.size()) {
        if (hasWord(level, 0, level.size(), QLatin1StringView("rownum"))) { error = kRownumOnly; return false; }
        return true;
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

// LISTAGG(value [, separator]) WITHIN GROUP (ORDER BY key [ASC|DESC] [NULLS FIRST|LAST], ...)
// becomes ora_listagg(value, separator, key, how, ...), how being 1 for
// descending, plus 2 for NULLS FIRST or 4 for NULLS LAST.
bool rewriteListagg(Nodes &level, QString &error)
{
    const QLatin1StringView form("LISTAGG takes WITHIN GROUP (ORDER BY ...) and no OVER clause here");
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (!level[i].isWord(QLatin1StringView("listagg"))) continue;
        const std::size_t args = skipBlanks(level, i + 1);
        const std::size_t within = skipBlanks(level, args + 1);
        const std::size_t groupWord = skipBlanks(level, within + 1);
        const std::size_t order = skipBlanks(level, groupWord + 1);
        if (order >= level.size() || level[args].kind != Node::Group || !level[within].isWord(QLatin1StringView("within"))
            || !level[groupWord].isWord(QLatin1StringView("group")) || level[order].kind != Node::Group) {
            error = form;
            return false;
        }
        const Nodes &terms = level[order].children;
        const std::size_t orderWord = skipBlanks(terms, 0);
        const std::size_t by = skipBlanks(terms, orderWord + 1);
        const std::size_t after = skipBlanks(level, order + 1);
        if (by >= terms.size() || !terms[orderWord].isWord(QLatin1StringView("order")) || !terms[by].isWord(QLatin1StringView("by"))
            || (after < level.size() && level[after].isWord(QLatin1StringView("over")))) {
            error = form;
            return false;
        }
        Nodes call = level[args].children;
        if (listItems(call, 0, call.size()).size() == 1) call.insert(call.end(), {{Node::Comma, QStringLiteral(","), {}}, word(QStringLiteral("NULL"))});
        for (const auto &[b, e] : listItems(terms, by + 1, terms.size())) {
            int how = 0;
            std::size_t exprEnd = e;
            for (std::size_t k = e; k > b; --k) {
                const Node &n = terms[k - 1];
                if (n.isBlank()) continue;
                if (!isSortWord(n)) break;
                if (n.isWord(QLatin1StringView("desc"))) how |= 1;
                if (n.isWord(QLatin1StringView("first"))) how |= 2;
                if (n.isWord(QLatin1StringView("last"))) how |= 4;
                exprEnd = k - 1;
            }
            call.push_back({Node::Comma, QStringLiteral(","), {}});
            call.insert(call.end(), terms.begin() + b, terms.begin() + exprEnd);
            call.insert(call.end(), {{Node::Comma, QStringLiteral(","), {}}, {Node::Number, QString::number(how), {}}});
        }
        const Nodes replacement{word(QStringLiteral("ora_listagg")), group(std::move(call))};
        level.erase(level.begin() + i, level.begin() + order + 1);
        level.insert(level.begin() + i, replacement.begin(), replacement.end());
    }
    return true;
}

// hidden is given for the top level of a query, which may sort by hidden columns.
bool rewriteLevel(Nodes &level, int *hidden, QString &error)
{
    for (Node &n : level)
        if (n.kind == Node::Group && !rewriteLevel(n.children, nullptr, error)) return false;
    rewriteAtoms(level);
    return rewriteDateLiterals(level, error) && rewriteListagg(level, error)
        && rewriteProducts(level, error) && rewriteSums(level, error) && rewriteRownum(level, hidden, error);
}

// ---- emission: decode and nvl2 become lazy CASE expressions ----------------

using Range = std::pair<std::size_t, std::size_t>;

void emitSql(const Nodes &nodes, Range r, QString &out, QString &error);

// The comma-separated arguments of a call, as ranges of its group's children.
std::vector<Range> splitArgs(const Nodes &args)
{
    std::vector<Range> out{{0, 0}};
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].kind != Node::Comma) continue;
        out.back().second = i;
        out.emplace_back(i + 1, i);
    }
    out.back().second = args.size();
    return out;
}

// The arguments of a decode call that is all of the range, or nothing.
const Nodes *decodeArguments(const Nodes &nodes, Range r)
{
    const std::size_t name = skipBlanks(nodes, r.first);
    if (name >= r.second || !nodes[name].isWord(QLatin1StringView("decode"))) return nullptr;
    const std::size_t args = skipBlanks(nodes, name + 1);
    if (args >= r.second || nodes[args].kind != Node::Group || skipBlanks(nodes, args + 1) < r.second) return nullptr;
    return &nodes[args].children;
}

// SQLite's own limit on the arguments of one call.
constexpr std::size_t kMaxCallArguments = 127;

// The first argument of a decode. Decodes nested in it, each in the first
// argument of the one before, would nest SQLite's parser once per level (its
// stack ends at about 24 levels), so they become flat ora_decode_nested
// calls, innermost first; only calls too long for one are nested. Being
// arguments of a call, the results of those inner decodes are all evaluated;
// the outer decode still evaluates only the result it chooses.
void emitDecodeSubject(const Nodes &nodes, Range subject, QString &out, QString &error)
{
    std::vector<const Nodes *> levels;
    std::vector<std::vector<Range>> args; // of each level
    for (const Nodes *inner = decodeArguments(nodes, subject); inner; inner = decodeArguments(*inner, args.back()[0])) {
        levels.push_back(inner);
        args.push_back(splitArgs(*inner));
        if (args.back().size() < 3) { error = QStringLiteral("decode takes at least three arguments"); return; }
    }
    if (levels.empty()) {
        emitSql(nodes, subject, out, error);
        return;
    }
    std::reverse(levels.begin(), levels.end()); // innermost first
    std::reverse(args.begin(), args.end());
    std::vector<std::size_t> callEnds; // the level after each call's last, innermost call first
    std::size_t used = 1;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        if (k > 0 && used + args[k].size() > kMaxCallArguments) {
            callEnds.push_back(k);
            used = 1;
        }
        used += args[k].size();
    }
    callEnds.push_back(levels.size());
    for (std::size_t i = 0; i < callEnds.size(); ++i) out += QLatin1StringView("ora_decode_nested(");
    emitSql(*levels.front(), args.front()[0], out, error);
    std::size_t end = 0;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        out += QStringLiteral(",%1").arg(args[k].size() - 1);
        for (std::size_t i = 1; i < args[k].size(); ++i) {
            out += u',';
            emitSql(*levels[k], args[k][i], out, error);
        }
        if (k + 1 == callEnds[end]) {
            out += u')';
            ++end;
        }
    }
}

// Every argument is written once, so nesting costs no more than its text.
// CASE ... END needs no parentheses: its keywords delimit every part.
bool emitCase(const QString &name, const Nodes &args, QString &out, QString &error)
{
    const bool nvl2 = name.compare(QLatin1StringView("nvl2"), Qt::CaseInsensitive) == 0;
    const bool decode = name.compare(QLatin1StringView("decode"), Qt::CaseInsensitive) == 0;
    if (!nvl2 && !decode) return false;
    const std::vector<Range> a = splitArgs(args);
    if (nvl2) {
        if (a.size() != 3) { error = QStringLiteral("nvl2 takes three arguments"); return true; }
        out += QLatin1StringView("CASE WHEN ");
        emitSql(args, a[0], out, error);
        out += QLatin1StringView(" IS NOT NULL THEN ");
        emitSql(args, a[1], out, error);
        out += QLatin1StringView(" ELSE ");
        emitSql(args, a[2], out, error);
        out += QLatin1StringView(" END");
        return true;
    }
    if (a.size() < 3) { error = QStringLiteral("decode takes at least three arguments"); return true; }
    // ora_decode compares as Oracle does and answers the number of the matching pair.
    out += QLatin1StringView("CASE ora_decode(");
    emitDecodeSubject(args, a[0], out, error);
    for (std::size_t i = 1; i + 1 < a.size(); i += 2) {
        out += u',';
        emitSql(args, a[i], out, error);
    }
    out += QLatin1StringView(")");
    std::size_t i = 1;
    for (; i + 1 < a.size(); i += 2) {
        out += QStringLiteral(" WHEN %1 THEN ").arg((i + 1) / 2);
        emitSql(args, a[i + 1], out, error);
    }
    if (i < a.size()) {
        out += QLatin1StringView(" ELSE ");
        emitSql(args, a[i], out, error);
    }
    out += QLatin1StringView(" END");
    return true;
}

void emitSql(const Nodes &nodes, Range r, QString &out, QString &error)
{
    for (std::size_t i = r.first; i < r.second; ++i) {
        const Node &n = nodes[i];
        if (n.kind == Node::Word) {
            const std::size_t k = skipBlanks(nodes, i + 1);
            if (k < r.second && nodes[k].kind == Node::Group && emitCase(n.text, nodes[k].children, out, error)) {
                i = k;
                continue;
            }
            out += n.text;
        } else if (n.kind == Node::Group) {
            out += u'(';
            emitSql(n.children, {0, n.children.size()}, out, error);
            out += u')';
        } else {
            out += n.text;
        }
    }
}

// Oracle draws one value per row however often a row names seq.NEXTVAL: the
// later mentions repeat what the first one drew.
void repeatNextval(Nodes &nodes, QSet<QString> &drawn)
{
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Node &n = nodes[i];
        if (n.kind == Node::Group) {
            repeatNextval(n.children, drawn);
        } else if (n.isWord(QLatin1StringView("ora_nextval")) && i + 1 < nodes.size() && nodes[i + 1].kind == Node::Group
                   && !nodes[i + 1].children.empty()) {
            const QString name = nodes[i + 1].children.front().text.toUpper();
            if (drawn.contains(name)) n.text = QStringLiteral("ora_samenextval");
            drawn.insert(name);
            ++i;
        }
    }
}

void collectQuoted(const Nodes &nodes, QSet<QString> &names)
{
    for (const Node &n : nodes) {
        if (n.kind == Node::Quoted) names.insert(n.text.mid(1, n.text.size() - 2).replace(QLatin1StringView("\"\""), QLatin1StringView("\"")));
        else if (n.kind == Node::Group) collectQuoted(n.children, names);
    }
}

bool sequenceStatement(const Nodes &nodes, const std::vector<std::size_t> &sig, Translation &t)
{
    auto w = [&](std::size_t k, QLatin1StringView s) { return k < sig.size() && nodes[sig[k]].isWord(s); };
    if (sig.size() < 3 || !w(1, QLatin1StringView("sequence"))) return false;
    if (w(0, QLatin1StringView("drop"))) {
        t.kind = Translation::DropSequence;
        t.sequence = nodes[sig[2]].text;
        return true;
    }
    if (!w(0, QLatin1StringView("create"))) return false;
    t.kind = Translation::CreateSequence;
    t.sequence = nodes[sig[2]].text;
    for (std::size_t k = 3; k + 2 < sig.size(); ++k) {
        const Node &n = nodes[sig[k + 2]];
        if (n.kind != Node::Number) continue;
        if (w(k, QLatin1StringView("start")) && w(k + 1, QLatin1StringView("with"))) t.start = n.text.toLongLong();
        if (w(k, QLatin1StringView("increment")) && w(k + 1, QLatin1StringView("by"))) t.increment = n.text.toLongLong();
    }
    return true;
}

}

Translation translate(const QString &oracleSql)
{
    Translation t;
    // SQLite would end the statement at the NUL and run what stands before it.
    if (oracleSql.contains(QChar(0))) { t.error = QStringLiteral("ORA-00911: invalid character (NUL) in the statement"); return t; }
    QString text = oracleSql.trimmed();
    if (text.endsWith(u';')) text.chop(1);
    Nodes nodes;
    if (!parseNodes(text, nodes, t.error)) return t;
    const std::vector<std::size_t> sig = significant(nodes);
    if (sig.empty()) { t.error = QStringLiteral("empty statement"); return t; }

    const Node head = nodes[sig[0]]; // a copy: the rewrites below move the nodes
    const bool onlyWork = sig.size() == 1 || (sig.size() == 2 && nodes[sig[1]].isWord(QLatin1StringView("work")));
    if (onlyWork && head.isWord(QLatin1StringView("commit"))) { t.kind = Translation::Commit; return t; }
    if (onlyWork && head.isWord(QLatin1StringView("rollback"))) { t.kind = Translation::Rollback; return t; }
    if (sequenceStatement(nodes, sig, t)) return t;

    t.ddl = head.isWord(QLatin1StringView("create")) || head.isWord(QLatin1StringView("drop"))
        || head.isWord(QLatin1StringView("alter")) || head.isWord(QLatin1StringView("truncate"));
    if (head.isWord(QLatin1StringView("truncate"))) {
        if (sig.size() < 3 || !nodes[sig[1]].isWord(QLatin1StringView("table"))) {
            t.error = QStringLiteral("ORA-03290: Invalid truncate command - missing CLUSTER or TABLE keyword");
            return t;
        }
        // SQLite has no TRUNCATE; an unfiltered DELETE empties the table the same way.
        nodes.erase(nodes.begin(), nodes.begin() + sig[1] + 1);
        nodes.insert(nodes.begin(), word(QStringLiteral("DELETE FROM")));
    }
    if (head.isWord(QLatin1StringView("delete")) && sig.size() > 1 && !nodes[sig[1]].isWord(QLatin1StringView("from")))
        nodes.insert(nodes.begin() + sig[1], {word(QStringLiteral("FROM")), space()});

    collectQuoted(nodes, t.quotedNames);
    if (!rewriteLevel(nodes, head.isWord(QLatin1StringView("select")) ? &t.hiddenColumns : nullptr, t.error)) return t;
    QSet<QString> drawn;
    repeatNextval(nodes, drawn);
    emitSql(nodes, {0, nodes.size()}, t.sql, t.error);
    if (t.ddl) t.sql = addColumnChecks(t.sql, &t.after);
    return t;
}

}
