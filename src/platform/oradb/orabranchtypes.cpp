#include "platform/oradb/orabranchtypes.h"

#include "platform/oradb/orarewrite.h"

#include <QRegularExpression>

namespace OraDb {

namespace {

enum class Type { Unknown, Number, Text, Date };

QString typeName(Type t)
{
    switch (t) {
    case Type::Number: return QStringLiteral("NUMBER");
    case Type::Text: return QStringLiteral("CHAR");
    case Type::Date: return QStringLiteral("DATE");
    default: return {};
    }
}

Type resultOf(const Node &function)
{
    if (isWordIn(function, {"to_char", "substr", "upper", "lower", "initcap", "trim", "ltrim", "rtrim", "lpad", "rpad", "replace",
                           "translate", "concat", "chr", "regexp_substr", "regexp_replace"}))
        return Type::Text;
    if (isWordIn(function, {"to_number", "length", "lengthb", "instr", "count", "abs", "ceil", "floor", "mod", "sign", "power",
                           "sqrt", "ascii", "months_between"}))
        return Type::Number;
    if (isWordIn(function, {"to_date", "add_months", "last_day", "next_day"})) return Type::Date;
    return Type::Unknown;
}

// The type of a column by its name, where every table that has one agrees.
Type columnType(const Node &name, const ColumnTypes &columns)
{
    const QString upper = name.text.toUpper();
    if (columns.numbers.contains(upper)) return Type::Number;
    if (columns.texts.contains(upper)) return Type::Text;
    if (columns.dates.contains(upper)) return Type::Date;
    return Type::Unknown;
}

// The result ranges of the CASE whose words lie in [b, end].
std::vector<std::pair<std::size_t, std::size_t>> caseResults(const Nodes &level, std::size_t b, std::size_t end)
{
    std::vector<std::pair<std::size_t, std::size_t>> results;
    constexpr std::size_t none = std::size_t(-1);
    std::size_t start = none;
    for (std::size_t i = b; i <= end; ++i) {
        if (level[i].isWord(QLatin1StringView("case")) && i > b) {
            i = caseEnd(level, i).value_or(end);
            continue;
        }
        const bool then = level[i].isWord(QLatin1StringView("then")) || level[i].isWord(QLatin1StringView("else"));
        if (start != none && (then || level[i].isWord(QLatin1StringView("when")) || i == end)) {
            results.emplace_back(start, i);
            start = none;
        }
        if (then) start = i + 1;
    }
    return results;
}

Type typeOf(const Nodes &level, std::size_t b, std::size_t e, const ColumnTypes &columns);

// The first known type among ranges.
Type firstKnown(const Nodes &level, const std::vector<std::pair<std::size_t, std::size_t>> &ranges, const ColumnTypes &columns)
{
    for (const auto &[b, e] : ranges)
        if (const Type t = typeOf(level, b, e, columns); t != Type::Unknown) return t;
    return Type::Unknown;
}

Type typeOf(const Nodes &level, std::size_t b, std::size_t e, const ColumnTypes &columns)
{
    std::vector<std::size_t> sig;
    for (std::size_t i = b; i < e; ++i)
        if (!level[i].isBlank()) sig.push_back(i);
    if (sig.empty()) return Type::Unknown;
    const Node &first = level[sig[0]];
    if (sig.size() == 1) {
        if (first.kind == Node::Number) return Type::Number;
        if (first.kind == Node::String) return first.text.size() > 2 ? Type::Text : Type::Unknown; // '' is NULL
        if (isWordIn(first, {"sysdate", "current_date", "systimestamp"})) return Type::Date;
        if (first.kind == Node::Word && !isKeyword(first)) return columnType(first, columns);
        if (first.kind == Node::Group && !isSubquery(first)) return typeOf(first.children, 0, first.children.size(), columns);
        return Type::Unknown;
    }
    if (sig.size() == 2) {
        const Node &second = level[sig[1]];
        if ((first.isOp(QLatin1StringView("-")) || first.isOp(QLatin1StringView("+"))) && second.kind == Node::Number) return Type::Number;
        if (isWordIn(first, {"date", "timestamp"}) && second.kind == Node::String) return Type::Date;
        if (first.kind == Node::Word && second.kind == Node::Group) {
            if (first.isWord(QLatin1StringView("nvl"))) {
                const auto args = listItems(second.children, 0, second.children.size());
                return typeOf(second.children, args[0].first, args[0].second, columns);
            }
            return resultOf(first);
        }
    }
    if (sig.size() == 3 && first.kind == Node::Word && level[sig[1]].isOp(QLatin1StringView(".")) && level[sig[2]].kind == Node::Word)
        return columnType(level[sig[2]], columns); // a qualified column
    if (first.isWord(QLatin1StringView("case")) && caseEnd(level, sig[0]) == sig.back())
        return firstKnown(level, caseResults(level, sig[0], sig.back()), columns);
    Type t = Type::Unknown;
    for (std::size_t k = 1; k < sig.size(); ++k) {
        const Node &n = level[sig[k]];
        if (level[sig[k - 1]].isOp(QLatin1StringView("."))) continue; // t.*
        if (n.isOp(QLatin1StringView("||"))) return Type::Text;
        if (n.isOp(QLatin1StringView("*")) || n.isOp(QLatin1StringView("/"))) t = Type::Number;
        if (n.kind == Node::Word && isKeyword(n)) return Type::Unknown; // a condition, or more than an expression
    }
    return t;
}

bool differ(Type a, Type b) { return a != Type::Unknown && b != Type::Unknown && a != b; }

// Sets ORA-00932 when both types are known and differ.
bool inconsistent(Type expected, Type got, QString &error)
{
    if (!differ(expected, got)) return false;
    error = QStringLiteral("ORA-00932: inconsistent datatypes: expected %1 got %2").arg(typeName(expected), typeName(got));
    return true;
}

// The subject and the search values of a simple CASE at i, whose END is at end; nothing for a searched CASE.
std::vector<std::pair<std::size_t, std::size_t>> caseSearches(const Nodes &level, std::size_t i, std::size_t end)
{
    const std::size_t first = skipBlanks(level, i + 1);
    if (first >= end || level[first].isWord(QLatin1StringView("when"))) return {};
    std::vector<std::pair<std::size_t, std::size_t>> searches;
    std::size_t start = first;
    for (std::size_t k = first; k < end; ++k) {
        if (level[k].isWord(QLatin1StringView("case"))) {
            k = caseEnd(level, k).value_or(end);
        } else if (level[k].isWord(QLatin1StringView("when"))) {
            if (start != end) searches.emplace_back(start, k); // the subject
            start = k + 1;
        } else if (level[k].isWord(QLatin1StringView("then")) && start != end) {
            searches.emplace_back(start, k);
            start = end;
        }
    }
    return searches;
}

// A CASE's results, and a simple CASE's subject and search values, have one type each, as Oracle demands.
bool checkCase(const Nodes &level, std::size_t i, const ColumnTypes &columns, QString &error)
{
    const auto end = caseEnd(level, i);
    if (!end) return true;
    for (const auto &ranges : {caseSearches(level, i, *end), caseResults(level, i, *end)}) {
        const Type expected = firstKnown(level, ranges, columns);
        for (const auto &[b, e] : ranges)
            if (inconsistent(expected, typeOf(level, b, e, columns), error)) return false;
    }
    return true;
}

bool isNumberText(const Node &n)
{
    static const QRegularExpression number(QStringLiteral("^'\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*'$"));
    return number.match(n.text).hasMatch();
}

bool checkCall(const Node &function, const Nodes &args, const ColumnTypes &columns, QString &error)
{
    const auto items = listItems(args, 0, args.size());
    if (function.isWord(QLatin1StringView("nvl")) && items.size() == 2) {
        const Type a = typeOf(args, items[0].first, items[0].second, columns), b = typeOf(args, items[1].first, items[1].second, columns);
        if (a == Type::Number && b == Type::Text) {
            const std::size_t at = skipBlanks(args, items[1].first);
            if (args[at].kind == Node::String && !isNumberText(args[at])) { error = QStringLiteral("ORA-01722: invalid number"); return false; }
            return true;
        }
        return a == Type::Text || b == Type::Text || !inconsistent(a, b, error);
    }
    if (function.isWord(QLatin1StringView("decode")) && items.size() >= 3) {
        // Results (every second argument from the third, and a default) take the type of the first;
        // numbers and dates do not convert into each other, anything converts into a text.
        const Type expected = typeOf(args, items[2].first, items[2].second, columns);
        if (expected == Type::Text) return true;
        std::vector<std::pair<std::size_t, std::size_t>> others;
        for (std::size_t k = 4; k < items.size(); k += 2) others.push_back(items[k]);
        if (items.size() % 2 == 0) others.push_back(items.back());
        for (const auto &[b, e] : others)
            if (const Type got = typeOf(args, b, e, columns); got != Type::Text && inconsistent(expected, got, error)) return false;
    }
    return true;
}

// The select lists of the queries that a set operator joins at this level.
std::vector<std::pair<const Nodes *, std::pair<std::size_t, std::size_t>>> setOperands(const Nodes &level)
{
    std::vector<std::pair<const Nodes *, std::pair<std::size_t, std::size_t>>> lists;
    bool joined = false;
    std::size_t start = 0;
    const auto add = [&](std::size_t b, std::size_t e) {
        const std::size_t first = skipBlanks(level, b);
        const Nodes *q = &level;
        std::size_t select = first;
        if (first < e && level[first].kind == Node::Group) { q = &level[first].children; select = skipBlanks(*q, 0); }
        else if (first >= e) return;
        if (select >= q->size() || !(*q)[select].isWord(QLatin1StringView("select"))) return;
        std::size_t from = select + 1;
        while (from < q->size() && !(*q)[from].isWord(QLatin1StringView("from"))) ++from;
        lists.push_back({q, {select + 1, from}});
    };
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (!isWordIn(level[i], {"union", "intersect", "minus", "except"})) continue;
        add(start, i);
        joined = true;
        start = skipBlanks(level, i + 1);
        if (start < level.size() && level[start].isWord(QLatin1StringView("all"))) ++start;
    }
    if (!joined) return {};
    add(start, level.size());
    return lists;
}

bool checkSetOperation(const Nodes &level, const ColumnTypes &columns, QString &error)
{
    const auto lists = setOperands(level);
    if (lists.size() < 2) return true;
    const auto firstItems = listItems(*lists[0].first, lists[0].second.first, lists[0].second.second);
    for (std::size_t k = 1; k < lists.size(); ++k) {
        const auto items = listItems(*lists[k].first, lists[k].second.first, lists[k].second.second);
        for (std::size_t c = 0; c < std::min(items.size(), firstItems.size()); ++c) {
            const Type expected = typeOf(*lists[0].first, firstItems[c].first, firstItems[c].second, columns);
            if (differ(expected, typeOf(*lists[k].first, items[c].first, items[c].second, columns))) {
                error = QStringLiteral("ORA-01790: expression must have same datatype as corresponding expression");
                return false;
            }
        }
    }
    return true;
}

}

bool checkBranchTypes(const Nodes &level, const ColumnTypes &columns, QString &error)
{
    if (!checkSetOperation(level, columns, error)) return false;
    for (std::size_t i = 0; i < level.size(); ++i) {
        const Node &n = level[i];
        if (n.kind == Node::Group) {
            if (!checkBranchTypes(n.children, columns, error)) return false;
            if (i > 0 && level[i - 1].kind == Node::Word && !checkCall(level[i - 1], n.children, columns, error)) return false;
        } else if (n.isWord(QLatin1StringView("case")) && !checkCase(level, i, columns, error)) {
            return false;
        }
    }
    return true;
}

}
