#include "platform/oradb/orabranchtypes.h"

#include "platform/oradb/oradatemask.h"
#include "platform/oradb/orarewrite.h"

#include <QRegularExpression>
#include <algorithm>
#include <iterator>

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

// The type of a column by its name, where every table that has one agrees.
Type columnType(const QString &name, const ColumnTypes &columns)
{
    if (columns.numbers.contains(name)) return Type::Number;
    if (columns.texts.contains(name)) return Type::Text;
    if (columns.dates.contains(name)) return Type::Date;
    return Type::Unknown;
}

Type columnType(const Node &name, const ColumnTypes &columns) { return columnType(name.text.toUpper(), columns); }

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

// The type of the call of function with the arguments args, where Oracle
// fixes it by the function or by an argument.
Type resultOf(const Node &function, const Nodes &args, const ColumnTypes &columns)
{
    const auto items = listItems(args, 0, args.size());
    const auto argument = [&](std::size_t k) { return k < items.size() ? typeOf(args, items[k].first, items[k].second, columns) : Type::Unknown; };
    if (isWordIn(function, {"to_char", "substr", "substrb", "upper", "lower", "initcap", "trim", "ltrim", "rtrim", "lpad", "rpad",
                           "replace", "translate", "concat", "chr", "regexp_substr", "regexp_replace", "listagg", "nls_upper",
                           "nls_lower", "soundex", "userenv", "sys_context", "dump", "rawtohex", "asciistr", "to_nchar"}))
        return Type::Text;
    if (isWordIn(function, {"to_number", "length", "lengthb", "instr", "instrb", "count", "abs", "ceil", "floor", "mod", "sign",
                           "power", "sqrt", "exp", "ln", "log", "sin", "cos", "tan", "asin", "acos", "atan", "atan2", "sinh",
                           "cosh", "tanh", "ascii", "months_between", "sum", "avg", "stddev", "variance",
                           "bitand", "remainder", "regexp_instr", "regexp_count", "vsize", "row_number", "rank", "dense_rank",
                           "ntile", "extract"}))
        return Type::Number;
    if (isWordIn(function, {"to_date", "to_timestamp", "add_months", "last_day", "next_day"})) return Type::Date;
    // TRUNC and ROUND give a date of a date, a number of a number; GREATEST,
    // LEAST and NVL take their first argument's type, MIN, MAX and MEDIAN their argument's.
    if (isWordIn(function, {"trunc", "round"})) return argument(0) == Type::Text ? Type::Unknown : argument(0);
    if (isWordIn(function, {"greatest", "least", "min", "max", "median", "nvl"})) return argument(0);
    if (function.isWord(QLatin1StringView("coalesce"))) return firstKnown(args, items, columns);
    if (function.isWord(QLatin1StringView("nvl2"))) return argument(1) != Type::Unknown ? argument(1) : argument(2);
    // DECODE gives its first result's type, a text when that is NULL.
    if (function.isWord(QLatin1StringView("decode")) && items.size() >= 3) {
        const std::size_t first = skipBlanks(args, items[2].first);
        return args[first].isWord(QLatin1StringView("null")) && skipBlanks(args, first + 1) >= items[2].second ? Type::Text : argument(2);
    }
    if (function.isWord(QLatin1StringView("cast")) && !items.empty()) {
        const std::vector<std::size_t> sig = significant(args);
        for (std::size_t k = 0; k + 1 < sig.size(); ++k) {
            if (!args[sig[k]].isWord(QLatin1StringView("as"))) continue;
            const Node &type = args[sig[k + 1]];
            if (isWordIn(type, {"number", "integer", "int", "smallint", "decimal", "float"})) return Type::Number;
            if (isWordIn(type, {"varchar2", "varchar", "char", "nvarchar2", "nchar"})) return Type::Text;
            if (isWordIn(type, {"date", "timestamp"})) return Type::Date;
        }
    }
    return Type::Unknown;
}

// The type of a + b or a - b: a date with days (or an interval) is a date,
// two dates give the days between them; texts count as numbers.
Type sumOf(Type a, bool plus, Type b)
{
    const auto numeric = [](Type t) { return t == Type::Number || t == Type::Text; };
    if (a == Type::Date) return plus || numeric(b) ? Type::Date : b == Type::Date ? Type::Number : Type::Unknown;
    if (b == Type::Date) return plus ? Type::Date : Type::Unknown;
    return numeric(a) && numeric(b) ? Type::Number : Type::Unknown;
}

// The type of the first column of a query's select list.
Type selectedType(const Nodes &query, const ColumnTypes &columns);

// The type of an operand that is no sum, product or concatenation.
Type operandType(const Nodes &level, const std::vector<std::size_t> &sig, const ColumnTypes &columns)
{
    const Node &first = level[sig[0]];
    if (sig.size() == 1) {
        if (first.kind == Node::Number) return Type::Number;
        if (first.kind == Node::String) return first.text.size() > 2 ? Type::Text : Type::Unknown; // '' is NULL
        if (isWordIn(first, {"sysdate", "current_date", "systimestamp", "current_timestamp", "localtimestamp"})) return Type::Date;
        if (isWordIn(first, {"rownum", "level"})) return Type::Number;
        if (first.isWord(QLatin1StringView("user"))) return Type::Text;
        if (first.kind == Node::Word && !isKeyword(first)) return columnType(first, columns);
        if (first.kind == Node::Group && isSubquery(first)) return selectedType(first.children, columns);
        if (first.kind == Node::Group) return typeOf(first.children, 0, first.children.size(), columns);
        return Type::Unknown;
    }
    const Node &second = level[sig[1]];
    if (sig.size() == 2 && (first.isOp(QLatin1StringView("-")) || first.isOp(QLatin1StringView("+")))) {
        const Type t = operandType(level, {sig[1]}, columns);
        return t == Type::Number || t == Type::Text ? Type::Number : Type::Unknown;
    }
    if (sig.size() == 2 && isWordIn(first, {"date", "timestamp"}) && second.kind == Node::String) return Type::Date;
    // f(...), or f(...) OVER (...)
    const bool window = sig.size() == 4 && level[sig[2]].isWord(QLatin1StringView("over")) && level[sig[3]].kind == Node::Group;
    if ((sig.size() == 2 || window) && first.kind == Node::Word && second.kind == Node::Group) return resultOf(first, second.children, columns);
    if (sig.size() == 3 && first.kind == Node::Word && second.isOp(QLatin1StringView(".")) && level[sig[2]].kind == Node::Word)
        return columnType(level[sig[2]], columns); // a qualified column
    if (first.isWord(QLatin1StringView("case")) && caseEnd(level, sig[0]) == sig.back())
        return firstKnown(level, caseResults(level, sig[0], sig.back()), columns);
    return Type::Unknown;
}

// + - and || bind alike, from left to right, so the last of them gives the
// type; * and / bind closer and give a number.
Type typeOf(const Nodes &level, std::size_t b, std::size_t e, const ColumnTypes &columns)
{
    std::vector<std::size_t> sig;
    for (std::size_t i = b; i < e; ++i)
        if (!level[i].isBlank()) sig.push_back(i);
    if (sig.empty()) return Type::Unknown;
    std::vector<std::size_t> term;
    Type t = Type::Unknown;
    const Node *op = nullptr; // the operator before the term
    bool product = false;
    const auto endTerm = [&] {
        const Type termType = product ? Type::Number : operandType(level, term, columns);
        if (!op) t = termType;
        else if (op->isOp(QLatin1StringView("||"))) t = Type::Text;
        else t = sumOf(t, op->isOp(QLatin1StringView("+")), termType);
    };
    for (std::size_t k = 0; k < sig.size(); ++k) {
        const Node &n = level[sig[k]];
        if (n.kind == Node::Word && isKeyword(n) && !n.isWord(QLatin1StringView("case"))) return Type::Unknown; // a condition, or more than an expression
        if (n.isWord(QLatin1StringView("case"))) { // a CASE is one operand
            const auto end = caseEnd(level, sig[k]);
            if (!end) return Type::Unknown;
            while (k < sig.size() && sig[k] <= *end) term.push_back(sig[k++]);
            --k;
            continue;
        }
        const bool binary = !term.empty() && isOperandEnd(level[term.back()]);
        if (binary && (n.isOp(QLatin1StringView("+")) || n.isOp(QLatin1StringView("-")) || n.isOp(QLatin1StringView("||")))) {
            endTerm();
            op = &n;
            term.clear();
            product = false;
            continue;
        }
        if (binary && (n.isOp(QLatin1StringView("*")) || n.isOp(QLatin1StringView("/")))) product = true;
        term.push_back(sig[k]);
    }
    if (term.empty()) return Type::Unknown;
    endTerm();
    return t;
}

// Whether [b,e) is surely a DATE, which holds no fraction of a second (TRUNC
// and ROUND of a timestamp give a DATE too).
bool isDateOnly(const Nodes &level, std::size_t b, std::size_t e, const ColumnTypes &columns)
{
    const std::vector<std::size_t> sig = significant(Nodes(level.begin() + b, level.begin() + e));
    if (sig.empty()) return false;
    const Node &first = level[b + sig[0]], &last = level[b + sig.back()];
    const bool column = sig.size() == 1 || (sig.size() == 3 && level[b + sig[1]].isOp(QLatin1StringView(".")));
    if (column && last.kind == Node::Word && !isWordIn(last, {"systimestamp", "current_timestamp", "localtimestamp"}))
        return isWordIn(last, {"sysdate", "current_date"}) || (columnType(last, columns) == Type::Date && !columns.timestamps.contains(last.text.toUpper()));
    if (sig.size() != 2) return false;
    if (first.isWord(QLatin1StringView("date")) && last.kind == Node::String) return true;
    if (last.kind != Node::Group) return false;
    if (isWordIn(first, {"trunc", "round"})) return typeOf(level, b, e, columns) == Type::Date;
    return isWordIn(first, {"to_date", "add_months", "last_day", "next_day"});
}

// The select list of a query, its first branch's for a set operation, and the level it stands in.
std::optional<std::pair<const Nodes *, std::pair<std::size_t, std::size_t>>> selectList(const Nodes &query)
{
    const Nodes *q = &query;
    std::size_t select = skipBlanks(*q, 0);
    while (select < q->size() && (*q)[select].kind == Node::Group) {
        q = &(*q)[select].children;
        select = skipBlanks(*q, 0);
    }
    while (select < q->size() && !(*q)[select].isWord(QLatin1StringView("select"))) ++select; // past a WITH
    if (select >= q->size()) return std::nullopt;
    std::size_t from = skipBlanks(*q, select + 1);
    const std::size_t start = from < q->size() && isWordIn((*q)[from], {"distinct", "unique", "all"}) ? from + 1 : select + 1;
    while (from < q->size() && !(*q)[from].isWord(QLatin1StringView("from"))) ++from;
    return std::make_pair(q, std::make_pair(start, from));
}

ColumnTypes scopeOf(const Nodes &level, const ColumnTypes &columns);

Type selectedType(const Nodes &query, const ColumnTypes &columns)
{
    const auto list = selectList(query);
    if (!list) return Type::Unknown;
    const auto &[q, range] = *list;
    const auto items = listItems(*q, range.first, range.second);
    if (items.empty()) return Type::Unknown;
    return typeOf(*q, items[0].first, aliasAt(*q, items[0].first, items[0].second), scopeOf(*q, columns));
}

// Adds the columns of a derived table (a subquery in a FROM, or a WITH
// query) to a query's scope by their names: a column of a type not seen, or
// of a type other than a table's column by its name, has no type there.
void addDerivedColumns(const Nodes &query, const ColumnTypes &outer, ColumnTypes &scope)
{
    const auto list = selectList(query);
    if (!list) return;
    const auto &[q, range] = *list;
    const ColumnTypes inner = scopeOf(*q, outer);
    for (const auto &[b, e] : listItems(*q, range.first, range.second)) {
        const std::size_t alias = aliasAt(*q, b, e);
        const std::vector<std::size_t> sig = significant(Nodes(q->begin() + b, q->begin() + alias));
        const Node *name = alias < e ? &(*q)[aliasNameAt(*q, alias)] : !sig.empty() ? &(*q)[b + sig.back()] : nullptr;
        const bool plainColumn = alias < e || sig.size() == 1 || (sig.size() == 3 && (*q)[b + sig[1]].isOp(QLatin1StringView(".")));
        if (!name || name->kind != Node::Word || !plainColumn) continue;
        const QString upper = name->text.toUpper();
        const Type t = typeOf(*q, b, alias, inner), table = columnType(upper, outer);
        for (QSet<QString> *types : {&scope.numbers, &scope.texts, &scope.dates, &scope.timestamps}) types->remove(upper);
        if (t == Type::Unknown || (table != Type::Unknown && table != t)) continue;
        (t == Type::Number ? scope.numbers : t == Type::Text ? scope.texts : scope.dates).insert(upper);
        if (t == Type::Date && !isDateOnly(*q, b, alias, inner)) scope.timestamps.insert(upper);
    }
}

// The column types a query at this level sees: the tables' and its derived tables'.
ColumnTypes scopeOf(const Nodes &level, const ColumnTypes &columns)
{
    ColumnTypes scope = columns;
    const std::size_t first = skipBlanks(level, 0);
    const bool with = first < level.size() && level[first].isWord(QLatin1StringView("with"));
    bool inFrom = false;
    for (std::size_t i = 0; i < level.size(); ++i) {
        const Node &n = level[i];
        if (n.kind == Node::Word) {
            if (isWordIn(n, {"from", "join"})) inFrom = true;
            else if (isWordIn(n, {"on", "using", "where", "group", "having", "order", "connect", "start", "union", "intersect", "minus",
                                  "except", "select"}))
                inFrom = false;
            continue;
        }
        const auto p = previousSignificant(level, i);
        if (isSubquery(n) && (inFrom || (with && p && level[*p].isWord(QLatin1StringView("as"))))) addDerivedColumns(n.children, columns, scope);
    }
    return scope;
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

bool checkCall(const Node &function, const Nodes &args, const ColumnTypes &columns, QString &error)
{
    const auto items = listItems(args, 0, args.size());
    // The date functions take dates (a text converts, a number does not) and ADD_MONTHS a number of months.
    const auto argumentIs = [&](std::size_t k, Type expected) {
        if (k >= items.size()) return true;
        const Type got = typeOf(args, items[k].first, items[k].second, columns);
        return got == Type::Text || !inconsistent(expected, got, error);
    };
    if (isWordIn(function, {"add_months", "last_day", "next_day", "months_between"})
        && (!argumentIs(0, Type::Date) || (function.isWord(QLatin1StringView("months_between")) && !argumentIs(1, Type::Date))
            || (function.isWord(QLatin1StringView("add_months")) && !argumentIs(1, Type::Number))))
        return false;
    // A DATE has its fields to the day for EXTRACT; a TIMESTAMP's time comes from a TIMESTAMP only.
    const std::vector<std::size_t> sig = significant(args);
    if (function.isWord(QLatin1StringView("extract")) && sig.size() >= 3 && args[sig[1]].isWord(QLatin1StringView("from"))
        && isWordIn(args[sig[0]], {"hour", "minute", "second", "timezone_hour", "timezone_minute", "timezone_region", "timezone_abbr"})
        && isDateOnly(args, sig[2], args.size(), columns)) {
        error = QStringLiteral("ORA-30076: invalid extract field for extract source");
        return false;
    }
    // A DATE has no fraction for FF to write.
    if (function.isWord(QLatin1StringView("to_char")) && items.size() >= 2 && isDateOnly(args, items[0].first, items[0].second, columns)) {
        const std::vector<std::size_t> mask = significant(Nodes(args.begin() + items[1].first, args.begin() + items[1].second));
        const Node &text = args[items[1].first + (mask.empty() ? 0 : mask[0])];
        if (mask.size() == 1 && text.kind == Node::String
            && DateMask(text.text.mid(1, text.text.size() - 2).replace(QLatin1StringView("''"), QLatin1StringView("'"))).hasFraction()) {
            error = QStringLiteral("ORA-01821: date format not recognized");
            return false;
        }
    }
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
            const auto &[fb, fe] = firstItems[c];
            const auto &[b, e] = items[c];
            const Type expected = typeOf(*lists[0].first, fb, aliasAt(*lists[0].first, fb, fe), columns);
            if (differ(expected, typeOf(*lists[k].first, b, aliasAt(*lists[k].first, b, e), columns))) {
                error = QStringLiteral("ORA-01790: expression must have same datatype as corresponding expression");
                return false;
            }
        }
    }
    return true;
}

bool isArithmetic(const Node &n)
{
    return n.isOp(QLatin1StringView("+")) || n.isOp(QLatin1StringView("-")) || n.isOp(QLatin1StringView("*"))
        || n.isOp(QLatin1StringView("/")) || n.isOp(QLatin1StringView("||"));
}

bool isDatetimeLiteral(const Nodes &level, std::size_t word, std::size_t string)
{
    return isWordIn(level[word], {"date", "timestamp"}) && level[string].kind == Node::String;
}

// The expression of operands joined by arithmetic that ends just before i: its start.
std::optional<std::size_t> expressionBefore(const Nodes &level, std::size_t i)
{
    auto start = operandBefore(level, i);
    while (start) {
        const auto p = previousSignificant(level, *start);
        if (p && isDatetimeLiteral(level, *p, *start)) start = p;
        const auto op = previousSignificant(level, *start);
        if (!op || !isArithmetic(level[*op])) return start;
        const auto further = operandBefore(level, *op);
        if (!further) return start;
        start = further;
    }
    return start;
}

// The expression that starts at i: its end.
std::optional<std::size_t> expressionAfter(const Nodes &level, std::size_t i)
{
    for (;;) {
        const std::size_t first = skipBlanks(level, i);
        const std::size_t literal = first < level.size() ? skipBlanks(level, first + 1) : first;
        auto end = literal < level.size() && isDatetimeLiteral(level, first, literal) ? std::optional<std::size_t>(literal + 1)
                                                                                        : operandAfter(level, i);
        if (!end) return std::nullopt;
        const std::size_t op = skipBlanks(level, *end);
        if (op >= level.size() || !isArithmetic(level[op])) return end;
        i = op + 1;
    }
}

// A date compared with a number: Oracle converts neither (ORA-00932), in a
// comparison, BETWEEN or an IN list.
bool checkComparisons(const Nodes &level, const ColumnTypes &columns, QString &error)
{
    const auto compare = [&](Type left, Type right) {
        return !((left == Type::Date && right == Type::Number) || (left == Type::Number && right == Type::Date)) || !inconsistent(left, right, error);
    };
    // The type of the expression that ends before i, a NOT before i aside.
    const auto subject = [&](std::size_t i) {
        const auto p = previousSignificant(level, i);
        const std::size_t end = p && level[*p].isWord(QLatin1StringView("not")) ? *p : i;
        const auto b = expressionBefore(level, end);
        return b ? typeOf(level, *b, end, columns) : Type::Unknown;
    };
    const auto after = [&](std::size_t i, std::size_t *end = nullptr) {
        const auto e = expressionAfter(level, i);
        if (end) *end = e.value_or(level.size());
        return e ? typeOf(level, i, *e, columns) : Type::Unknown;
    };
    bool assigning = false; // in an UPDATE's SET
    for (std::size_t i = 0; i < level.size(); ++i) {
        const Node &n = level[i];
        if (n.kind == Node::Word && isWordIn(n, {"set", "where"})) assigning = n.isWord(QLatin1StringView("set"));
        if (assigning) continue;
        if (isComparison(n)) {
            const auto b = expressionBefore(level, i);
            if (b && !compare(typeOf(level, *b, i, columns), after(i + 1))) return false;
        } else if (n.isWord(QLatin1StringView("between"))) {
            std::size_t lowEnd = 0;
            const Type x = subject(i), low = after(i + 1, &lowEnd);
            const std::size_t andAt = skipBlanks(level, lowEnd);
            if (!compare(x, low) || (andAt < level.size() && level[andAt].isWord(QLatin1StringView("and")) && !compare(x, after(andAt + 1))))
                return false;
        } else if (n.isWord(QLatin1StringView("in"))) {
            const std::size_t list = skipBlanks(level, i + 1);
            if (list >= level.size() || level[list].kind != Node::Group || isSubquery(level[list])) continue;
            const Type x = subject(i);
            const Nodes &items = level[list].children;
            for (const auto &[b, e] : listItems(items, 0, items.size()))
                if (!compare(x, typeOf(items, b, e, columns))) return false;
        }
    }
    return true;
}
}

bool checkBranchTypes(const Nodes &level, const ColumnTypes &tables, QString &error)
{
    const ColumnTypes columns = scopeOf(level, tables);
    if (!checkSetOperation(level, columns, error) || !checkComparisons(level, columns, error)) return false;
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
