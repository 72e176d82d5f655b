#include "platform/oradb/oraarithmetic.h"

#include "platform/oradb/orarewrite.h"

namespace OraDb {

namespace {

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

}

bool rewriteArithmetic(Nodes &level, QString &error)
{
    return rewriteProducts(level, error) && rewriteSums(level, error);
}

}
