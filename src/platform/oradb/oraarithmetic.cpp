#include "platform/oradb/oraarithmetic.h"

#include "platform/oradb/oradayseconds.h"
#include "platform/oradb/oraintervals.h"
#include "platform/oradb/orarewrite.h"

namespace OraDb {

namespace {

bool isMultiplicative(const Node &n) { return n.isOp(QLatin1StringView("*")) || n.isOp(QLatin1StringView("/")); }
bool isConcat(const Node &n) { return n.isOp(QLatin1StringView("||")); }
// + - and || bind alike, from left to right.
bool isAdditive(const Node &n) { return n.isOp(QLatin1StringView("+")) || n.isOp(QLatin1StringView("-")) || isConcat(n); }

// End of the left operand of a binary operator at i, or nothing when the operator is no binary one.
std::optional<std::size_t> leftOperandEnd(const Nodes &level, std::size_t i)
{
    std::size_t end = i;
    while (end > 0 && level[end - 1].isBlank()) --end;
    if (end == 0 || !isOperandEnd(level[end - 1])) return std::nullopt;
    return end;
}

// a * b / c becomes ora_div(ora_mul(a, b), c): Oracle multiplies and
// divides in decimal, reads text as a number or fails with ORA-01722 and
// refuses a zero divisor; SQLite takes 'a' as 0, 7/2 as 3 and x/0 as NULL.
bool rewriteProducts(Nodes &level, QString &error)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (!isMultiplicative(level[i])) continue;
        const auto leftEnd = leftOperandEnd(level, i);
        if (!leftEnd) continue; // select *, count(*), t.*
        const auto start = operandBefore(level, i);
        if (!start) { error = QStringLiteral("missing operand of ") + level[i].text; return false; }
        Nodes product(level.begin() + *start, level.begin() + *leftEnd);
        std::size_t op = i, end = i;
        for (;;) {
            const auto after = operandAfter(level, op + 1);
            if (!after) { error = QStringLiteral("missing operand of ") + level[op].text; return false; }
            product.push_back({Node::Comma, QStringLiteral(","), {}});
            product.insert(product.end(), level.begin() + skipBlanks(level, op + 1), level.begin() + *after);
            product = {word(level[op].text == u'*' ? QStringLiteral("ora_mul") : QStringLiteral("ora_div")), group(std::move(product))};
            end = *after;
            const std::size_t next = skipBlanks(level, end);
            if (next >= level.size() || !isMultiplicative(level[next])) break;
            op = next;
        }
        level.erase(level.begin() + *start, level.begin() + end);
        level.insert(level.begin() + *start, product.begin(), product.end());
        i = *start + 1;
    }
    return true;
}

// Start of the product that ends just before index i.
std::optional<std::size_t> termBefore(const Nodes &level, std::size_t i)
{
    auto start = operandBefore(level, i);
    for (;;) {
        if (!start) return std::nullopt;
        std::size_t k = *start;
        while (k > 0 && level[k - 1].isBlank()) --k;
        if (k == 0 || !isMultiplicative(level[k - 1])) return start;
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
        if (next >= level.size() || !isMultiplicative(level[next])) return end;
        end = operandAfter(level, next + 1);
    }
}

// Whether the nodes [b, e) are an operand of TIMESTAMP type.
bool isTimestamp(const Nodes &level, std::size_t b, std::size_t e, const QSet<QString> &timestampColumns)
{
    std::vector<std::size_t> sig;
    for (std::size_t k = b; k < e; ++k)
        if (!level[k].isBlank()) sig.push_back(k);
    if (sig.empty()) return false;
    const Node &first = level[sig[0]];
    if (sig.size() == 1 && first.kind == Node::Group) {
        const Nodes &inner = first.children;
        return isTimestamp(inner, 0, inner.size(), timestampColumns);
    }
    if (sig.size() == 1 && first.isWord(QLatin1StringView("ora_systimestamp()"))) return true;
    if (sig.size() == 2 && level[sig[1]].kind == Node::Group) {
        if (isWordIn(first, {"to_timestamp", "ora_ts_add"})) return true;
        const std::vector<std::size_t> args = significant(level[sig[1]].children);
        return first.isWord(QLatin1StringView("ora_cast_date")) && !args.empty()
            && level[sig[1]].children[args.back()].text == u'1';
    }
    const Node &column = level[sig.back()]; // a name, or the last of t.name
    for (std::size_t k = 0; k + 1 < sig.size(); ++k)
        if (level[sig[k]].kind != Node::Word && !level[sig[k]].isOp(QLatin1StringView("."))) return false;
    return column.kind == Node::Word && timestampColumns.contains(column.text.toUpper());
}

// -x of an interval, which SQLite would read as a number: a literal's text
// with the other sign, an interval function's result taken from a zero interval.
void negateInterval(Nodes &level, std::size_t minus)
{
    const std::size_t at = skipBlanks(level, minus + 1);
    if (!level[minus].isOp(QLatin1StringView("-")) || at >= level.size()) return;
    Node &n = level[at];
    if (n.kind == Node::String && n.text.size() > 2 && (n.text[1] == u'+' || n.text[1] == u'-')) {
        const QByteArray text = n.text.mid(1, n.text.size() - 2).toUtf8();
        if (!daySecondsFromText(text.constData(), text.size()) && !monthsFromText(text.constData(), text.size())) return;
        const bool zero = text.count('0') + text.count(' ') + text.count(':') + text.count('.') + text.count('-') + 1 == text.size();
        if (!zero) n.text[1] = n.text[1] == u'+' ? u'-' : u'+';
        level.erase(level.begin() + minus, level.begin() + at);
        return;
    }
    const std::size_t args = skipBlanks(level, at + 1);
    const bool months = isWordIn(n, {"to_yminterval", "ora_ym_interval"});
    if (args >= level.size() || level[args].kind != Node::Group || !(months || isWordIn(n, {"numtodsinterval", "to_dsinterval", "ora_ts_sub"})))
        return;
    Nodes difference{{Node::String, months ? QStringLiteral("'+00-00'") : QStringLiteral("'+0 00:00:00'"), {}}, {Node::Comma, QStringLiteral(","), {}}};
    difference.insert(difference.end(), level.begin() + at, level.begin() + args + 1);
    const Nodes call{word(QStringLiteral("ora_sub")), group(std::move(difference))};
    level.erase(level.begin() + minus, level.begin() + args + 1);
    level.insert(level.begin() + minus, call.begin(), call.end());
}

// a + b - c becomes ora_sub(ora_add(a, b), c): a date and a number of days
// add up to a date, two dates subtract to the days between them. a||b||c
// becomes ora_concat(a, b, c), which treats NULL as the empty text.
bool rewriteSums(Nodes &level, const QSet<QString> &timestampColumns, QString &error)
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
            const bool timestamps = !concat && (isTimestamp(sum, 0, sum.size(), timestampColumns)
                                                || isTimestamp(right, 0, right.size(), timestampColumns));
            Nodes &args = concat && concatenating ? sum.back().children : sum;
            args.push_back({Node::Comma, QStringLiteral(","), {}});
            args.insert(args.end(), right.begin(), right.end());
            if (!(concat && concatenating)) {
                const QString function = concat ? QStringLiteral("ora_concat")
                    : level[op].text == u'+' ? (timestamps ? QStringLiteral("ora_ts_add") : QStringLiteral("ora_add"))
                    : (timestamps ? QStringLiteral("ora_ts_sub") : QStringLiteral("ora_sub"));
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

bool rewriteArithmetic(Nodes &level, const QSet<QString> &timestampColumns, QString &error)
{
    for (std::size_t i = 0; i < level.size(); ++i)
        if (!leftOperandEnd(level, i)) negateInterval(level, i);
    return rewriteProducts(level, error) && rewriteSums(level, timestampColumns, error);
}

}
