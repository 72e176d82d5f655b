#include "platform/oradb/oraexactdigits.h"

#include "platform/oradb/oradecimal.h"
#include "platform/oradb/orarewrite.h"

#include <QSet>
#include <algorithm>

namespace OraDb {

namespace {

const QLatin1StringView kExact("_exact");

// The functions registered with an _exact form as well.
bool hasExactForm(const Node &n)
{
    return n.kind == Node::Word
        && isWordIn(n, {"ora_add", "ora_sub", "ora_mul", "ora_div", "mod", "round", "trunc", "abs", "ceil", "floor", "power", "sum", "avg",
                        "sqrt", "exp", "ln", "log", "sin", "cos", "tan", "asin", "acos", "atan", "atan2", "sinh", "cosh", "tanh"});
}

// The functions that read a numeric text digit by digit, in either form.
bool readsExactDigits(const Node &n)
{
    if (n.kind == Node::Word && n.text.endsWith(kExact, Qt::CaseInsensitive))
        return hasExactForm({Node::Word, n.text.chopped(kExact.size()), {}});
    return hasExactForm(n) || n.isWord(QLatin1StringView("to_char"));
}

// The node that is all of [b,e), perhaps in parentheses.
Node *wholeNode(Nodes &level, std::size_t b, std::size_t e)
{
    const std::size_t k = skipBlanks(level, b);
    if (k >= e || skipBlanks(level, k + 1) < e) return nullptr;
    Node &n = level[k];
    return n.kind == Node::Group && !isSubquery(n) ? wholeNode(n.children, 0, n.children.size()) : &n;
}

bool makeExact(Nodes &level, std::size_t b, std::size_t e);

// Each of [b,e)'s items hands on its digits; whether any may give a text.
bool makeItemsExact(Nodes &level, std::size_t b, std::size_t e)
{
    bool any = false;
    const auto items = listItems(level, b, e);
    for (auto item = items.rbegin(); item != items.rend(); ++item) // from the last, as one may change length
        any = makeExact(level, item->first, item->second) || any;
    return any;
}

// The results of the CASE from start to end, each after its THEN or ELSE.
bool makeResultsExact(Nodes &level, std::size_t start, std::size_t end)
{
    std::vector<std::pair<std::size_t, std::size_t>> results;
    std::size_t depth = 0, from = 0;
    bool inResult = false;
    for (std::size_t i = start + 1; i <= end; ++i) {
        if (level[i].isWord(QLatin1StringView("case"))) ++depth;
        else if (level[i].isWord(QLatin1StringView("end")) && depth > 0) --depth;
        else if (depth == 0 && isWordIn(level[i], {"when", "then", "else", "end"})) {
            if (inResult) results.emplace_back(from, i);
            inResult = !level[i].isWord(QLatin1StringView("when")) && !level[i].isWord(QLatin1StringView("end"));
            from = i + 1;
        }
    }
    bool any = false;
    for (auto r = results.rbegin(); r != results.rend(); ++r) any = makeExact(level, r->first, r->second) || any;
    return any;
}

// The results of decode(expr, search, result, ..., default): every second argument from the third, and the default.
bool makeDecodeResultsExact(Nodes &args)
{
    const auto items = listItems(args, 0, args.size());
    bool any = false;
    for (std::size_t i = items.size(); i-- > 2;) // from the last, as one may change length
        if (i % 2 == 0 || i + 1 == items.size()) any = makeExact(args, items[i].first, items[i].second) || any;
    return any;
}

// [b,e) handing on its digits: a call by its _exact form, a number literal
// that a double would round as a text literal, the negation of either as
// ora_sub_exact(0, ...) (SQLite's minus reads a text as a double), the
// results of a CASE, DECODE, NVL or COALESCE that are such. Whether it now may give
// a text; the nodes from b on may be replaced.
bool makeExact(Nodes &level, std::size_t b, std::size_t e)
{
    const std::size_t k = skipBlanks(level, b);
    if (k >= e) return false;
    const bool negated = level[k].isOp(QLatin1StringView("-"));
    Node *n = negated ? wholeNode(level, k + 1, e) : wholeNode(level, b, e);
    if (n && n->kind == Node::Number) {
        const auto text = exactLiteral(n->text);
        if (!text) return false;
        *n = {Node::String, u'\'' + (negated ? QStringLiteral("-") : QString()) + QString::fromLatin1(*text) + u'\'', {}};
        if (negated) level[k] = space();
        return true;
    }
    if (negated) {
        Nodes operand(level.begin() + k + 1, level.begin() + e);
        if (!makeExact(operand, 0, operand.size())) return false;
        Nodes args{{Node::Number, QStringLiteral("0"), {}}, {Node::Comma, QStringLiteral(","), {}}};
        args.insert(args.end(), operand.begin(), operand.end());
        const Nodes negation{word(QStringLiteral("ora_sub") + kExact), group(std::move(args))};
        level.erase(level.begin() + k, level.begin() + e);
        level.insert(level.begin() + k, negation.begin(), negation.end());
        return true;
    }
    if (level[k].kind == Node::Group && !isSubquery(level[k]) && skipBlanks(level, k + 1) >= e)
        return makeExact(level[k].children, 0, level[k].children.size());
    if (level[k].isWord(QLatin1StringView("case"))) {
        const auto end = caseEnd(level, k);
        return end && skipBlanks(level, *end + 1) >= e && makeResultsExact(level, k, *end);
    }
    const std::size_t args = skipBlanks(level, k + 1);
    const bool wholeCall = args < e && level[args].kind == Node::Group && skipBlanks(level, args + 1) >= e;
    // nvl and coalesce hand on one of their arguments as it is, decode one of its results.
    if (wholeCall && isWordIn(level[k], {"nvl", "coalesce"})) return makeItemsExact(level[args].children, 0, level[args].children.size());
    if (wholeCall && level[k].isWord(QLatin1StringView("decode"))) return makeDecodeResultsExact(level[args].children);
    const bool call = wholeCall && hasExactForm(level[k]);
    if (call) level[k].text += kExact;
    return call;
}

// The arguments of our number functions, where they hand on their digits.
void exactArguments(Nodes &level)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (level[i].kind != Node::Group) continue;
        Nodes &args = level[i].children;
        exactArguments(args);
        const auto name = previousSignificant(level, i);
        if (!name || !readsExactDigits(level[*name])) continue;
        makeItemsExact(args, 0, args.size());
    }
}

// Select-list items that ORDER BY or GROUP BY name by alias or place: these
// sort and group as numbers, so their values stay numbers.
void sortedItems(const Nodes &level, QSet<QString> &names, QSet<int> &places)
{
    for (std::size_t i = 0; i + 1 < level.size(); ++i) {
        if (!(level[i].isWord(QLatin1StringView("order")) || level[i].isWord(QLatin1StringView("group")))) continue;
        const std::size_t by = skipBlanks(level, i + 1);
        if (by >= level.size() || !level[by].isWord(QLatin1StringView("by"))) continue;
        std::size_t end = by + 1;
        while (end < level.size() && !isWordIn(level[end], {"having", "order", "limit", "offset"})) ++end;
        for (const auto &[b, e] : listItems(level, by + 1, end)) {
            const std::size_t k = skipBlanks(level, b);
            if (k >= e) continue;
            if (level[k].kind == Node::Number) places.insert(level[k].text.toInt());
            else if (level[k].kind == Node::Word || level[k].kind == Node::Quoted) names.insert(level[k].text.toUpper());
        }
    }
}

using Items = std::vector<std::pair<std::size_t, std::size_t>>;

// The items of a query's select list; none for another statement.
Items selectItems(const Nodes &level)
{
    const std::size_t select = skipBlanks(level, 0);
    if (select >= level.size() || !level[select].isWord(QLatin1StringView("select"))) return {};
    std::size_t end = select + 1;
    while (end < level.size() && !level[end].isWord(QLatin1StringView("from"))) ++end;
    return listItems(level, select + 1, end);
}

// Whether a query compares its rows' values with each other.
bool comparesRows(const Nodes &level)
{
    return std::any_of(level.begin(), level.end(),
                       [](const Node &n) { return isWordIn(n, {"distinct", "unique", "union", "intersect", "except"}); });
}

// The columns of a query's result hand on their digits; the bits of those
// that may give a number as its text.
quint64 exactColumns(Nodes &level)
{
    if (comparesRows(level)) return 0;
    QSet<QString> names;
    QSet<int> places;
    sortedItems(level, names, places);
    const Items items = selectItems(level);
    quint64 exact = 0;
    for (std::size_t k = std::min<std::size_t>(items.size(), 64); k-- > 0;) { // from the last, as one may change length
        const auto [b, e] = items[k];
        const std::size_t alias = aliasAt(level, b, e);
        const QString name = alias < e ? level[aliasNameAt(level, alias)].text : joinNodes(Nodes(level.begin() + b, level.begin() + e)).trimmed();
        if (!places.contains(int(k) + 1) && !names.contains(name.toUpper()) && makeExact(level, b, alias)) exact |= quint64(1) << k;
    }
    return exact;
}

// A side of a comparison that is a column, perhaps qualified, which an index may serve.
bool isColumn(const Nodes &level, std::size_t b, std::size_t e)
{
    const std::size_t k = skipBlanks(level, b);
    if (k >= e || (level[k].kind != Node::Word && level[k].kind != Node::Quoted)) return false;
    for (std::size_t i = k; i < e; ++i)
        if (level[i].kind == Node::Group) return false;
    return true;
}

// Whether [b,e) is, perhaps in parentheses, a call with an _exact form.
bool isExactCall(const Nodes &level, std::size_t b, std::size_t e)
{
    Nodes copy(level.begin() + b, level.begin() + e);
    const Node *n = wholeNode(copy, 0, copy.size());
    return !(n && n->kind == Node::Number) && makeExact(copy, 0, copy.size());
}

// CAST(literal AS NUMERIC), which a number's comparison is given for
// SQLite's affinity, as the bare literal, for ora_compare to read.
void uncastLiteral(Nodes &side)
{
    const std::size_t k = skipBlanks(side, 0);
    const std::size_t args = skipBlanks(side, k + 1);
    if (args >= side.size() || !side[k].isWord(QLatin1StringView("cast")) || side[args].kind != Node::Group
        || skipBlanks(side, args + 1) < side.size())
        return;
    const Nodes &cast = side[args].children;
    const std::vector<std::size_t> sig = significant(cast);
    const bool literal = (sig.size() == 2 && cast[sig[0]].kind == Node::Number)
        || (sig.size() == 3 && cast[sig[0]].isOp(QLatin1StringView("-")) && cast[sig[1]].kind == Node::Number);
    if (literal && cast[sig.back()].isWord(QLatin1StringView("AS NUMERIC"))) side = Nodes(cast.begin(), cast.begin() + sig[sig.size() - 2] + 1);
}

// a op b, where a side is one of our number functions and neither a column,
// becomes ora_compare(a, b) op 0 on every digit: 1/3 = 0.3333333333333333
// is false, as on Oracle. A column's comparison keeps its index.
void exactComparisons(Nodes &level)
{
    for (Node &n : level)
        if (n.kind == Node::Group) exactComparisons(n.children);
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (!isComparison(level[i])) continue;
        const auto start = operandBefore(level, i);
        const auto end = operandAfter(level, i + 1);
        if (!start || !end) continue;
        const std::size_t leftEnd = i, rightStart = i + 1;
        if (isColumn(level, *start, leftEnd) || isColumn(level, rightStart, *end)
            || !(isExactCall(level, *start, leftEnd) || isExactCall(level, rightStart, *end)))
            continue;
        Nodes left(level.begin() + *start, level.begin() + leftEnd), right(level.begin() + rightStart, level.begin() + *end);
        uncastLiteral(left);
        uncastLiteral(right);
        makeExact(left, 0, left.size());
        makeExact(right, 0, right.size());
        Nodes args = std::move(left);
        args.push_back({Node::Comma, QStringLiteral(","), {}});
        args.insert(args.end(), right.begin(), right.end());
        const Nodes comparison{word(QStringLiteral("ora_compare")), group(std::move(args)), space(), level[i], space(), {Node::Number, QStringLiteral("0"), {}}};
        level.erase(level.begin() + *start, level.begin() + *end);
        level.insert(level.begin() + *start, comparison.begin(), comparison.end());
        i = *start + comparison.size() - 1;
    }
}

}

quint64 keepExactDigits(Nodes &nodes, bool query)
{
    exactComparisons(nodes);
    const quint64 exact = query ? exactColumns(nodes) : 0;
    exactArguments(nodes);
    return exact;
}

}
