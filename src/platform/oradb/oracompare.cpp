#include "platform/oradb/oracompare.h"

#include "platform/oradb/orarewrite.h"

namespace OraDb {

namespace {

bool isComparison(const Node &n)
{
    static const char *const ops[] = {"=", "<>", "!=", "<", ">", "<=", ">=", "=="};
    for (const char *o : ops)
        if (n.isOp(QLatin1StringView(o))) return true;
    return false;
}

bool isSign(const Node &n) { return n.isOp(QLatin1StringView("-")) || n.isOp(QLatin1StringView("+")); }

// Index of the significant node before i, or nothing.
std::optional<std::size_t> before(const Nodes &level, std::size_t i)
{
    while (i > 0 && level[i - 1].isBlank()) --i;
    return i > 0 ? std::optional<std::size_t>(i - 1) : std::nullopt;
}

// Whether the AND at index i is the one of a BETWEEN.
bool isBetweenAnd(const Nodes &level, std::size_t i)
{
    const auto low = operandBefore(level, i);
    if (!low) return false;
    const auto b = before(level, *low);
    return b && level[*b].isWord(QLatin1StringView("between"));
}

// Whether the literal [b,e) stands whole as an operand of a comparison, BETWEEN or a simple CASE.
bool isCompared(const Nodes &level, std::size_t b, std::size_t e)
{
    const auto prev = before(level, b);
    const std::size_t next = skipBlanks(level, e);
    const bool nextEnds = next >= level.size() || level[next].kind != Node::Op || isComparison(level[next]);
    if (!nextEnds) return false;
    if (next < level.size() && isComparison(level[next])) return !prev || level[*prev].kind != Node::Op;
    if (!prev) return false;
    const Node &p = level[*prev];
    const auto subject = isComparison(p) ? before(level, *prev) : std::nullopt;
    if (subject && level[*subject].isWord(QLatin1StringView("rownum"))) return false; // the ROWNUM rewrite reads its bound
    return isComparison(p) || p.isWord(QLatin1StringView("between")) || p.isWord(QLatin1StringView("when"))
        || (p.isWord(QLatin1StringView("and")) && isBetweenAnd(level, *prev));
}

Nodes numeric(const Nodes &literal)
{
    Nodes cast = literal;
    cast.insert(cast.end(), {space(), word(QStringLiteral("AS NUMERIC"))});
    return {word(QStringLiteral("CAST")), group(std::move(cast))};
}

// The number literals of an IN list, or nothing when it holds anything else.
std::optional<std::vector<Nodes>> numberList(const Nodes &list)
{
    std::vector<Nodes> numbers;
    for (const auto &[b, e] : listItems(list, 0, list.size())) {
        Nodes item;
        for (std::size_t i = b; i < e; ++i)
            if (!list[i].isBlank()) item.push_back(list[i]);
        const bool signedNumber = item.size() == 2 && isSign(item[0]) && item[1].kind == Node::Number;
        if (!signedNumber && !(item.size() == 1 && item[0].kind == Node::Number)) return std::nullopt;
        numbers.push_back(std::move(item));
    }
    return numbers;
}

// A plain, perhaps qualified, name ending just before i: its start.
std::optional<std::size_t> nameBefore(const Nodes &level, std::size_t i)
{
    const auto start = operandBefore(level, i);
    const auto last = before(level, i);
    if (!start || !last) return std::nullopt;
    for (std::size_t k = *start; k <= *last; ++k)
        if (level[k].kind != Node::Word && !level[k].isOp(QLatin1StringView("."))) return std::nullopt;
    return isKeyword(level[*start]) ? std::nullopt : start;
}

// x [NOT] IN (1, 2) at the IN at index i becomes [NOT] (x = CAST(1 AS NUMERIC) OR x = ...).
bool rewriteInList(Nodes &level, std::size_t i)
{
    const std::size_t listAt = skipBlanks(level, i + 1);
    if (listAt >= level.size() || level[listAt].kind != Node::Group) return false;
    const auto numbers = numberList(level[listAt].children);
    if (!numbers) return false;
    const auto notAt = before(level, i);
    const bool negated = notAt && level[*notAt].isWord(QLatin1StringView("not"));
    const auto nameAt = nameBefore(level, negated ? *notAt : i);
    if (!nameAt) return false;
    const auto nameEnd = before(level, negated ? *notAt : i);
    const Nodes name(level.begin() + *nameAt, level.begin() + *nameEnd + 1);
    Nodes alternatives;
    for (const Nodes &n : *numbers) {
        if (!alternatives.empty()) alternatives.insert(alternatives.end(), {space(), word(QStringLiteral("OR")), space()});
        alternatives.insert(alternatives.end(), name.begin(), name.end());
        alternatives.push_back({Node::Op, QStringLiteral("="), {}});
        const Nodes cast = numeric(n);
        alternatives.insert(alternatives.end(), cast.begin(), cast.end());
    }
    Nodes replacement;
    if (negated) replacement.insert(replacement.end(), {word(QStringLiteral("NOT")), space()});
    replacement.push_back(group(std::move(alternatives)));
    level.erase(level.begin() + *nameAt, level.begin() + listAt + 1);
    level.insert(level.begin() + *nameAt, replacement.begin(), replacement.end());
    return true;
}

}

void rewriteNumberComparisons(Nodes &level)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (level[i].isWord(QLatin1StringView("in"))) {
            rewriteInList(level, i);
            continue;
        }
        if (level[i].kind != Node::Number) continue;
        std::size_t b = i;
        if (const auto sign = before(level, i); sign && isSign(level[*sign])) {
            const auto beforeSign = before(level, *sign);
            if (!beforeSign || !isOperandEnd(level[*beforeSign])) b = *sign;
        }
        if (!isCompared(level, b, i + 1)) continue;
        const Nodes literal(level.begin() + b, level.begin() + i + 1);
        const Nodes cast = numeric(literal);
        level.erase(level.begin() + b, level.begin() + i + 1);
        level.insert(level.begin() + b, cast.begin(), cast.end());
        i = b + 1;
    }
}

}
