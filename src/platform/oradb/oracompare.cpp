#include "platform/oradb/oracompare.h"

#include "platform/oradb/orarewrite.h"

namespace OraDb {

namespace {

bool isSign(const Node &n) { return n.isOp(QLatin1StringView("-")) || n.isOp(QLatin1StringView("+")); }

// Where the literal or parameter at i begins: at its sign, where a + or - before it is no binary one.
std::size_t signedStart(const Nodes &level, std::size_t i)
{
    const auto sign = previousSignificant(level, i);
    if (!sign || !isSign(level[*sign])) return i;
    const auto beforeSign = previousSignificant(level, *sign);
    return !beforeSign || !isOperandEnd(level[*beforeSign]) ? *sign : i;
}

bool isNumberOperand(const Node &n) { return n.kind == Node::Number || (n.kind == Node::Param && n.numberBound); }

// Whether the AND at index i is the one of a BETWEEN.
bool isBetweenAnd(const Nodes &level, std::size_t i)
{
    const auto low = operandBefore(level, i);
    if (!low) return false;
    const auto b = previousSignificant(level, *low);
    return b && level[*b].isWord(QLatin1StringView("between"));
}

// Whether the literal [b,e) stands whole as an operand of a comparison, BETWEEN or a simple CASE.
bool isCompared(const Nodes &level, std::size_t b, std::size_t e)
{
    const auto prev = previousSignificant(level, b);
    const std::size_t next = skipBlanks(level, e);
    const bool nextEnds = next >= level.size() || level[next].kind != Node::Op || isComparison(level[next]);
    if (!nextEnds) return false;
    // The ROWNUM rewrite reads its bounds as written.
    const auto isRownum = [&](std::optional<std::size_t> k) { return k && *k < level.size() && level[*k].isWord(QLatin1StringView("rownum")); };
    if (next < level.size() && isComparison(level[next]))
        return !isRownum(skipBlanks(level, next + 1)) && (!prev || level[*prev].kind != Node::Op);
    if (!prev) return false;
    const Node &p = level[*prev];
    const auto between = p.isWord(QLatin1StringView("and")) && isBetweenAnd(level, *prev) ? previousSignificant(level, *operandBefore(level, *prev))
                       : p.isWord(QLatin1StringView("between")) ? prev : std::nullopt;
    const auto subject = isComparison(p) ? previousSignificant(level, *prev) : between ? previousSignificant(level, *between) : std::nullopt;
    if (isRownum(subject)) return false;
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
        const bool signedNumber = item.size() == 2 && isSign(item[0]) && isNumberOperand(item[1]);
        if (!signedNumber && !(item.size() == 1 && isNumberOperand(item[0]))) return std::nullopt;
        numbers.push_back(std::move(item));
    }
    return numbers;
}

// A plain, perhaps qualified, name ending just before i: its start.
std::optional<std::size_t> nameBefore(const Nodes &level, std::size_t i)
{
    const auto start = operandBefore(level, i);
    const auto last = previousSignificant(level, i);
    if (!start || !last) return std::nullopt;
    for (std::size_t k = *start; k <= *last; ++k)
        if (level[k].kind != Node::Word && !level[k].isOp(QLatin1StringView("."))) return std::nullopt;
    return isKeyword(level[*start]) ? std::nullopt : start;
}

// Whether the nodes at i are CAST(n AS NUMERIC), as numeric() writes them.
bool isNumericCast(const Nodes &level, std::size_t i)
{
    return i + 1 < level.size() && level[i].isWord(QLatin1StringView("CAST")) && level[i + 1].kind == Node::Group
        && !level[i + 1].children.empty() && level[i + 1].children.back().text == QLatin1StringView("AS NUMERIC");
}

bool containsParameter(const Nodes &nodes, std::size_t b, std::size_t e)
{
    for (std::size_t i = b; i < e; ++i)
        if (nodes[i].kind == Node::Param || (nodes[i].kind == Node::Group && containsParameter(nodes[i].children, 0, nodes[i].children.size())))
            return true;
    return false;
}

bool mayBeText(const Nodes &level, std::size_t b, std::size_t e, const QSet<QString> &numberColumns);

// Whether a result of the CASE [first, e) may be a text.
bool caseMayBeText(const Nodes &level, std::size_t first, std::size_t e, const QSet<QString> &numberColumns)
{
    const auto end = caseEnd(level, first);
    if (!end || skipBlanks(level, *end + 1) < e) return false;
    std::size_t result = 0;
    for (std::size_t k = first + 1; k <= *end; ++k) {
        if (level[k].isWord(QLatin1StringView("case"))) {
            k = caseEnd(level, k).value_or(*end);
        } else if (isWordIn(level[k], {"when", "else", "end"})) {
            if (result && mayBeText(level, result, k, numberColumns)) return true;
            result = level[k].isWord(QLatin1StringView("else")) ? k + 1 : 0;
        } else if (level[k].isWord(QLatin1StringView("then"))) {
            result = k + 1;
        }
    }
    return false;
}

// Whether the operand [b,e) may hold a text: a column, a text, a call of
// what may give one, a CASE with such a result, or one in parentheses.
// A parameter is never repeated, since values bind by place.
bool mayBeText(const Nodes &level, std::size_t b, std::size_t e, const QSet<QString> &numberColumns)
{
    const std::size_t first = skipBlanks(level, b);
    if (first >= e || containsParameter(level, b, e)) return false;
    const Node &n = level[first];
    if (isNumericCast(level, first)) return false;
    if (n.kind == Node::String || n.kind == Node::Quoted) return true;
    if (n.kind == Node::Group)
        return !isSubquery(n) && skipBlanks(level, first + 1) >= e && mayBeText(n.children, 0, n.children.size(), numberColumns);
    if (n.isWord(QLatin1StringView("case"))) return caseMayBeText(level, first, e, numberColumns);
    if (n.kind != Node::Word || isKeyword(n) || isWordIn(n, {"null", "rownum", "level"}) || n.text.contains(u'(')) return false;
    const std::size_t next = skipBlanks(level, first + 1);
    if (next >= e || level[next].kind != Node::Group) { // no call
        const auto last = previousSignificant(level, e);
        return !(last && level[*last].kind == Node::Word && numberColumns.contains(level[*last].text.toUpper()));
    }
    return !isWordIn(n, {"ora_add", "ora_sub", "ora_ts_add", "ora_ts_sub", "ora_mul", "ora_div", "ora_cast_number", "count", "sum", "avg", "length", "lengthb",
                         "instr", "to_number", "abs", "mod", "sign", "ceil", "floor", "power", "sqrt", "exp", "ln", "log", "sin",
                         "cos", "tan", "asin", "acos", "atan", "atan2", "sinh", "cosh", "tanh", "round", "trunc",
                         "ora_extract", "ora_number_checked", "row_number", "rank", "dense_rank"});
}

// ora_number_check(x) AND condition
Nodes checked(const Nodes &x, const Nodes &condition)
{
    Nodes nodes{word(QStringLiteral("ora_number_check")), group(x), space(), word(QStringLiteral("AND")), space()};
    nodes.insert(nodes.end(), condition.begin(), condition.end());
    return nodes;
}

// Whether an = at index i assigns, in the SET of an UPDATE.
bool isAssignment(const Nodes &level, std::size_t i)
{
    while (i-- > 0) {
        if (level[i].isWord(QLatin1StringView("set"))) return true;
        if (isKeyword(level[i])) return false;
    }
    return false;
}

// ora_number_check(x) AND comparison, for the comparison [b,e) of the
// operand [x,xEnd): apart, so that the comparison still serves as an index
// term (also where a view's conditions take it in), but after a NOT in
// parentheses. Gives the index past it; nothing when x holds no text.
std::optional<std::size_t> guard(Nodes &level, std::size_t b, std::size_t e, std::size_t x, std::size_t xEnd, const QSet<QString> &numberColumns)
{
    if (!mayBeText(level, x, xEnd, numberColumns) || isAssignment(level, b)) return std::nullopt;
    Nodes guarded = checked(Nodes(level.begin() + x, level.begin() + xEnd), Nodes(level.begin() + b, level.begin() + e));
    if (const auto p = previousSignificant(level, b); p && level[*p].isWord(QLatin1StringView("not"))) guarded = {group(std::move(guarded))};
    level.erase(level.begin() + b, level.begin() + e);
    level.insert(level.begin() + b, guarded.begin(), guarded.end());
    return b + guarded.size();
}

// x [NOT] IN (1, 2) at the IN at index i becomes [NOT] (x = CAST(1 AS NUMERIC) OR x = ...).
bool rewriteInList(Nodes &level, std::size_t i, const QSet<QString> &numberColumns)
{
    const std::size_t listAt = skipBlanks(level, i + 1);
    if (listAt >= level.size() || level[listAt].kind != Node::Group) return false;
    const auto numbers = numberList(level[listAt].children);
    if (!numbers) return false;
    const auto notAt = previousSignificant(level, i);
    const bool negated = notAt && level[*notAt].isWord(QLatin1StringView("not"));
    const std::size_t subjectEnd = negated ? *notAt : i;
    auto nameAt = nameBefore(level, subjectEnd);
    const auto nameEnd = previousSignificant(level, subjectEnd);
    if (!nameAt && nameEnd) { // an expression: rewritten only where it may hold a text
        nameAt = operandBefore(level, subjectEnd);
        if (nameAt && !mayBeText(level, *nameAt, *nameEnd + 1, numberColumns)) nameAt.reset();
    }
    if (!nameAt) return false;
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
    if (mayBeText(name, 0, name.size(), numberColumns)) {
        replacement = checked(name, replacement);
        if (const auto p = previousSignificant(level, *nameAt); p && level[*p].isWord(QLatin1StringView("not"))) replacement = {group(std::move(replacement))};
    }
    level.erase(level.begin() + *nameAt, level.begin() + listAt + 1);
    level.insert(level.begin() + *nameAt, replacement.begin(), replacement.end());
    return true;
}

// Guards the comparison that the number at i (a cast, two nodes) stands in.
// Gives the index past what was looked at.
std::size_t guardComparison(Nodes &level, std::size_t i, const QSet<QString> &numberColumns)
{
    const std::size_t end = i + 2;
    const std::size_t next = skipBlanks(level, end);
    if (next < level.size() && isComparison(level[next])) { // n = x
        const std::size_t x = skipBlanks(level, next + 1);
        const auto xEnd = operandAfter(level, x);
        const auto past = xEnd ? guard(level, i, *xEnd, x, *xEnd, numberColumns) : std::nullopt;
        return past.value_or(end);
    }
    const auto p = previousSignificant(level, i);
    if (!p) return end;
    std::optional<std::size_t> subject; // the operator or BETWEEN after x
    if (isComparison(level[*p])) subject = p; // x = n
    else if (level[*p].isWord(QLatin1StringView("and")) && isBetweenAnd(level, *p)) // x BETWEEN a AND n
        subject = previousSignificant(level, *operandBefore(level, *p));
    const auto x = subject ? operandBefore(level, *subject) : std::nullopt;
    const auto xLast = subject ? previousSignificant(level, *subject) : std::nullopt;
    const auto past = x && xLast ? guard(level, *x, end, *x, *xLast + 1, numberColumns) : std::nullopt;
    return past.value_or(end);
}

// CASE x WHEN n: Oracle reads x as a number; ora_number_checked(x)
// refuses a text that is no number. Gives the index of the number at i
// after the change.
std::size_t guardSimpleCase(Nodes &level, std::size_t i, const QSet<QString> &numberColumns)
{
    const auto p = previousSignificant(level, i);
    if (!p || !level[*p].isWord(QLatin1StringView("when"))) return i;
    for (std::size_t k = *p; k-- > 0;) {
        if (!level[k].isWord(QLatin1StringView("case"))) continue;
        const std::size_t x = skipBlanks(level, k + 1);
        const auto xEnd = operandAfter(level, x);
        if (!xEnd || level[x].isWord(QLatin1StringView("when")) || !mayBeText(level, x, *xEnd, numberColumns)) return i;
        level[x] = group({word(QStringLiteral("ora_number_checked")), group(Nodes(level.begin() + x, level.begin() + *xEnd))});
        level.erase(level.begin() + x + 1, level.begin() + *xEnd);
        return i - (*xEnd - x - 1);
    }
    return i;
}

// Whether the operand [b,e) of a comparison is compared with a column of numberColumns.
bool isNumberColumnCompared(const Nodes &level, std::size_t b, std::size_t e, const QSet<QString> &numberColumns)
{
    std::optional<std::size_t> x, xEnd;
    const std::size_t next = skipBlanks(level, e);
    if (next < level.size() && isComparison(level[next])) {
        x = skipBlanks(level, next + 1);
        xEnd = operandAfter(level, *x);
    } else if (const auto p = previousSignificant(level, b); p && isComparison(level[*p])) {
        x = operandBefore(level, *p);
        xEnd = *p;
    }
    if (!x || !xEnd) return false;
    for (std::size_t k = *x; k < *xEnd; ++k)
        if (level[k].kind != Node::Word && !level[k].isOp(QLatin1StringView(".")) && !level[k].isBlank()) return false;
    const auto last = previousSignificant(level, *xEnd);
    return last && *last >= *x && numberColumns.contains(level[*last].text.toUpper());
}

// The name's last part, in capitals, when [b,e) is a plain, perhaps qualified, column name.
std::optional<QString> plainName(const Nodes &level, std::size_t b, std::size_t e)
{
    const std::size_t first = skipBlanks(level, b);
    if (first >= e || isKeyword(level[first])) return std::nullopt;
    for (std::size_t k = first; k < e; ++k)
        if (level[k].kind != Node::Word && !level[k].isOp(QLatin1StringView(".")) && !level[k].isBlank()) return std::nullopt;
    return level[*previousSignificant(level, e)].text.toUpper();
}

// The first column of a subquery's select list, its alias aside.
std::optional<std::pair<std::size_t, std::size_t>> firstColumn(const Nodes &q)
{
    std::size_t select = skipBlanks(q, 0), from = select + 1;
    while (from < q.size() && !q[from].isWord(QLatin1StringView("from"))) ++from;
    const std::size_t first = skipBlanks(q, select + 1);
    if (first < from && isWordIn(q[first], {"distinct", "unique"})) select = first;
    const auto items = listItems(q, select + 1, from);
    if (items.empty()) return std::nullopt;
    return std::make_pair(items[0].first, aliasAt(q, items[0].first, items[0].second));
}

// Whether [b,e) is a number literal or a column of numberColumns.
bool isNumber(const Nodes &q, std::size_t b, std::size_t e, const QSet<QString> &numberColumns)
{
    const std::vector<std::size_t> sig = significant(Nodes(q.begin() + b, q.begin() + e));
    if (sig.size() == 1 && q[b + sig[0]].kind == Node::Number) return true;
    const auto name = plainName(q, b, e);
    return name && numberColumns.contains(*name);
}

// x [NOT] IN (SELECT y ...): Oracle compares a text with a number as
// numbers. A text x against numbers becomes (CAST(ora_number_checked(x) AS
// NUMERIC)), SQLite having compared the texts; a text y against a NUMBER
// column x becomes ora_number_checked(y), which refuses a text that is no
// number (x's affinity reads the others).
void rewriteInSubquery(Nodes &level, std::size_t i, const QSet<QString> &numberColumns)
{
    const std::size_t listAt = skipBlanks(level, i + 1);
    if (listAt >= level.size() || !isSubquery(level[listAt])) return;
    Nodes &q = level[listAt].children;
    const auto column = firstColumn(q);
    const auto notAt = previousSignificant(level, i);
    const std::size_t subjectEnd = notAt && level[*notAt].isWord(QLatin1StringView("not")) ? *notAt : i;
    const auto start = operandBefore(level, subjectEnd);
    const auto last = previousSignificant(level, subjectEnd);
    if (!column || !start || !last) return;
    const auto [b, e] = *column;
    if (isNumber(q, b, e, numberColumns) && mayBeText(level, *start, *last + 1, numberColumns)) {
        const Nodes subject(level.begin() + *start, level.begin() + *last + 1);
        const Node number = group({word(QStringLiteral("CAST")),
                                   group({word(QStringLiteral("ora_number_checked")), group(subject), space(), word(QStringLiteral("AS NUMERIC"))})});
        level.erase(level.begin() + *start, level.begin() + *last + 1);
        level.insert(level.begin() + *start, number);
    } else if (isNumber(level, *start, *last + 1, numberColumns) && plainName(q, b, e) && mayBeText(q, b, e, numberColumns)) {
        const std::size_t first = skipBlanks(q, b), end = *previousSignificant(q, e) + 1;
        const Nodes item(q.begin() + first, q.begin() + end);
        q.erase(q.begin() + first, q.begin() + end);
        q.insert(q.begin() + first, {word(QStringLiteral("ora_number_checked")), group(item)});
    }
}

// The operand [b,e) of a NUMBER column's IN list or BETWEEN, read as Oracle
// reads it: a text literal that is no number becomes to_number('...'), which
// refuses it; what else may hold a text is checked. Numeric texts stay, as
// SQLite's numeric affinity reads them. Gives the operand's new end.
std::size_t readAsNumber(Nodes &level, std::size_t b, std::size_t e, const QSet<QString> &numberColumns)
{
    const std::size_t first = skipBlanks(level, b);
    const auto last = previousSignificant(level, e);
    if (first >= e || !last) return e;
    if (first == *last && level[first].kind == Node::String) {
        if (!isNumberText(level[first])) level[first] = group({word(QStringLiteral("to_number")), group({level[first]})});
        return e;
    }
    if (!mayBeText(level, first, *last + 1, numberColumns)) return e;
    const Nodes operand(level.begin() + first, level.begin() + *last + 1);
    level.erase(level.begin() + first, level.begin() + *last + 1);
    level.insert(level.begin() + first, group({word(QStringLiteral("ora_number_checked")), group(operand)}));
    return e - (*last - first);
}

// x [NOT] IN (a, b) and x [NOT] BETWEEN a AND b at index i, x a NUMBER column.
void rewriteNumberColumnOperands(Nodes &level, std::size_t i, const QSet<QString> &numberColumns)
{
    const auto notAt = previousSignificant(level, i);
    const std::size_t subjectEnd = notAt && level[*notAt].isWord(QLatin1StringView("not")) ? *notAt : i;
    const auto start = operandBefore(level, subjectEnd);
    const auto name = start ? plainName(level, *start, subjectEnd) : std::nullopt;
    if (!name || !numberColumns.contains(*name) || isAssignment(level, *start)) return;
    const std::size_t next = skipBlanks(level, i + 1);
    if (level[i].isWord(QLatin1StringView("in"))) {
        if (next >= level.size() || level[next].kind != Node::Group || isSubquery(level[next])) return;
        Nodes &list = level[next].children;
        const auto items = listItems(list, 0, list.size());
        for (auto it = items.rbegin(); it != items.rend(); ++it) readAsNumber(list, it->first, it->second, numberColumns);
        return;
    }
    const auto lowEnd = operandAfter(level, i + 1);
    if (!lowEnd) return;
    const std::size_t andAt = skipBlanks(level, readAsNumber(level, i + 1, *lowEnd, numberColumns));
    if (andAt >= level.size() || !level[andAt].isWord(QLatin1StringView("and"))) return;
    if (const auto highEnd = operandAfter(level, andAt + 1)) readAsNumber(level, andAt + 1, *highEnd, numberColumns);
}

// A column of numbers compared with a text literal or a column that may hold
// texts: Oracle reads the text as a number. The literal becomes
// to_number('...'), which SQLite reads once and which refuses a text that is
// no number; the other column gets the check. Gives the index past it.
std::size_t rewriteColumnComparison(Nodes &level, std::size_t op, const QSet<QString> &numberColumns)
{
    const auto leftStart = operandBefore(level, op);
    const auto leftLast = previousSignificant(level, op);
    const std::size_t rightStart = skipBlanks(level, op + 1);
    const auto rightEnd = operandAfter(level, rightStart);
    if (!leftStart || !leftLast || !rightEnd || isAssignment(level, *leftStart)) return op + 1;
    const std::size_t leftEnd = *leftLast + 1;
    const auto left = plainName(level, *leftStart, leftEnd), right = plainName(level, rightStart, *rightEnd);
    const bool leftNumber = left && numberColumns.contains(*left), rightNumber = right && numberColumns.contains(*right);
    if (leftNumber == rightNumber) return op + 1;
    const std::size_t other = leftNumber ? rightStart : *leftStart, otherEnd = leftNumber ? *rightEnd : leftEnd;
    if (level[other].kind == Node::String && otherEnd == other + 1) {
        level[other] = group({word(QStringLiteral("to_number")), group({level[other]})});
        return op + 1;
    }
    return guard(level, *leftStart, *rightEnd, other, otherEnd, numberColumns).value_or(op + 1);
}

}

void rewriteNumberComparisons(Nodes &level, const QSet<QString> &numberColumns)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (level[i].isWord(QLatin1StringView("in")) || level[i].isWord(QLatin1StringView("between"))) rewriteNumberColumnOperands(level, i, numberColumns);
        if (level[i].isWord(QLatin1StringView("in"))) {
            if (!rewriteInList(level, i, numberColumns)) rewriteInSubquery(level, i, numberColumns);
            continue;
        }
        if (!isNumberOperand(level[i])) continue;
        const std::size_t b = signedStart(level, i);
        if (!isCompared(level, b, i + 1)) continue;
        const Nodes literal(level.begin() + b, level.begin() + i + 1);
        const Nodes cast = numeric(literal);
        level.erase(level.begin() + b, level.begin() + i + 1);
        level.insert(level.begin() + b, cast.begin(), cast.end());
        i = b + 1;
    }
    for (std::size_t i = 0; i < level.size();)
        i = isNumericCast(level, i) ? guardComparison(level, guardSimpleCase(level, i, numberColumns), numberColumns) : i + 1;
    for (std::size_t i = 0; i < level.size();)
        i = isComparison(level[i]) ? rewriteColumnComparison(level, i, numberColumns) : i + 1;
}

quint64 markNumberParameters(Nodes &nodes, quint64 numbers, const QSet<QString> &numberColumns, quint64 &numberColumnCompared)
{
    quint64 compared = 0;
    numberColumnCompared = 0;
    int ordinal = 0;
    // inList: the level is an IN list, of a subject that is a column of numberColumns when listOfNumbers.
    const auto mark = [&](auto &self, Nodes &level, bool inList, bool listOfNumbers) -> void {
        for (std::size_t i = 0; i < level.size(); ++i) {
            Node &n = level[i];
            if (n.kind == Node::Group) {
                const auto p = previousSignificant(level, i);
                const bool list = p && level[*p].isWord(QLatin1StringView("in"));
                const auto notAt = list ? previousSignificant(level, *p) : std::nullopt;
                const std::size_t subjectEnd = notAt && level[*notAt].isWord(QLatin1StringView("not")) ? *notAt : list ? *p : 0;
                const auto subject = list ? operandBefore(level, subjectEnd) : std::nullopt;
                const auto name = subject ? plainName(level, *subject, subjectEnd) : std::nullopt;
                self(self, n.children, list, name && numberColumns.contains(*name));
                continue;
            }
            if (n.kind != Node::Param) continue;
            const int k = ordinal++;
            if (k >= 64) continue;
            const quint64 bit = quint64(1) << k;
            n.numberBound = numbers & bit;
            const std::size_t b = signedStart(level, i);
            const auto p = previousSignificant(level, b);
            const std::size_t next = skipBlanks(level, i + 1);
            const bool listItem = inList && (!p || level[*p].kind == Node::Comma) && (next >= level.size() || level[next].kind == Node::Comma);
            const bool comparison = isCompared(level, b, i + 1), withNumberColumn = comparison && isNumberColumnCompared(level, b, i + 1, numberColumns);
            if (listItem || (comparison && !withNumberColumn)) compared |= bit;
            if (withNumberColumn || (listItem && listOfNumbers)) numberColumnCompared |= bit;
        }
    };
    mark(mark, nodes, false, false);
    return compared;
}

void rewritePaddedComparisons(Nodes &level, const ColumnTypes &columns)
{
    for (std::size_t op = 0; op < level.size(); ++op) {
        if (!isComparison(level[op])) continue;
        const auto leftStart = operandBefore(level, op);
        const std::size_t rightStart = skipBlanks(level, op + 1);
        const auto rightEnd = operandAfter(level, rightStart);
        if (!leftStart || !rightEnd || isAssignment(level, *leftStart)) continue;
        const auto left = plainName(level, *leftStart, op), right = plainName(level, rightStart, *rightEnd);
        const bool leftChar = left && columns.chars.contains(*left), rightChar = right && columns.chars.contains(*right);
        if (leftChar == rightChar) continue;
        const auto other = leftChar ? right : left;
        const std::size_t call = leftChar ? rightStart : *leftStart;
        const bool textCall = !other && level[call].kind == Node::Word && skipBlanks(level, call + 1) < level.size()
            && level[skipBlanks(level, call + 1)].kind == Node::Group
            && isWordIn(level[call], {"ora_concat", "substr", "substrb", "trim", "ltrim", "rtrim", "upper", "lower", "replace", "translate",
                                      "lpad", "rpad", "initcap", "to_char"});
        if (other ? !columns.texts.contains(*other) : !textCall) continue;
        level.insert(level.begin() + *rightEnd, {space(), word(QStringLiteral("COLLATE BINARY"))});
    }
}

}
