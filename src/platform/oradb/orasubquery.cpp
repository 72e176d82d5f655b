#include "platform/oradb/orasubquery.h"

#include "platform/oradb/orarewrite.h"

#include <sqlite3.h>

namespace OraDb {

namespace {

// Whether a comma at index i separates values (a select list, function
// arguments, VALUES) and not tables of a FROM.
bool separatesValues(const Nodes &level, std::size_t i)
{
    while (i-- > 0) {
        if (isWordIn(level[i], {"from", "join"})) return false;
        if (isWordIn(level[i], {"select", "where", "by", "set", "values", "having", "on", "and", "or", "when", "then", "else"})) return true;
    }
    return false;
}

// Whether the subquery at index i stands where one value is wanted. inArguments:
// level is the argument list of a function, whose first item is a value too.
bool isScalar(const Nodes &level, std::size_t i, bool inArguments)
{
    const auto p = previousSignificant(level, i);
    if (!p) return inArguments;
    const Node &n = level[*p];
    if (n.kind == Node::Comma) return inArguments || separatesValues(level, *p);
    if (n.kind == Node::Op) return !n.isOp(QLatin1StringView("."));
    return isWordIn(n, {"select", "where", "having", "on", "when", "then", "else", "and", "or", "not", "between", "like", "case", "return"});
}

struct Shape {
    std::size_t select = 0, from = 0; // the first select list is [select + 1, from)
    bool oneRow = false;              // an aggregate without GROUP BY, or a ROWNUM bound
    bool plain = true;                // no GROUP BY, DISTINCT, set operator or window function
};

Shape shapeOf(const Nodes &q)
{
    Shape s;
    s.select = skipBlanks(q, 0);
    s.from = s.select + 1;
    while (s.from < q.size() && !q[s.from].isWord(QLatin1StringView("from"))) ++s.from;
    bool aggregate = false;
    for (std::size_t i = s.select + 1; i < q.size(); ++i) {
        const Node &n = q[i];
        if (i < s.from && isAggregateCall(q, i)) aggregate = true;
        if (isWordIn(n, {"rownum"})) s.oneRow = true;
        if (isWordIn(n, {"group", "distinct", "unique", "union", "intersect", "minus", "except", "over", "connect"})) s.plain = false;
    }
    if (aggregate && s.plain) s.oneRow = true;
    return s;
}

bool isStar(const Nodes &q, std::size_t b)
{
    const std::size_t first = skipBlanks(q, b);
    return first < q.size() && q[first].isOp(QLatin1StringView("*"));
}

Nodes call(const QString &function, Nodes arguments) { return {word(function), group(std::move(arguments))}; }

// (select x from ...) becomes (select ora_single(x) from ...).
void guardItem(Nodes &q, const Shape &s)
{
    const auto items = listItems(q, s.select + 1, s.from);
    if (items.size() != 1 || isStar(q, items[0].first)) return;
    const std::size_t b = skipBlanks(q, items[0].first), e = aliasAt(q, b, items[0].second);
    const Nodes guarded = call(QStringLiteral("ora_single"), Nodes(q.begin() + b, q.begin() + e));
    q.erase(q.begin() + b, q.begin() + e);
    q.insert(q.begin() + b, guarded.begin(), guarded.end());
    q.insert(q.begin() + b + guarded.size(), space());
}

// (select ... union ...) becomes (select ora_single(v) from (select ... v union ...)).
void guardQuery(Nodes &q, const Shape &s)
{
    const auto items = listItems(q, s.select + 1, s.from);
    if (items.size() != 1 || isStar(q, items[0].first)) return;
    const std::size_t alias = aliasAt(q, skipBlanks(q, items[0].first), items[0].second);
    Node name{Node::Quoted, QStringLiteral("\"ORA$VALUE\""), {}};
    if (alias == items[0].second) q.insert(q.begin() + alias, {space(), name, space()});
    else name = q[aliasNameAt(q, alias)];
    q = {word(QStringLiteral("SELECT")), space(), word(QStringLiteral("ora_single")), group({name}), space(),
         word(QStringLiteral("FROM")), space(), group(std::move(q))};
}

void guard(Nodes &level, bool inArguments)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        Node &n = level[i];
        if (n.kind != Node::Group) continue;
        const auto p = previousSignificant(level, i);
        const bool arguments = p && level[*p].kind == Node::Word && !isKeyword(level[*p]) && !isSubquery(n);
        guard(n.children, arguments);
        if (!isSubquery(n) || !isScalar(level, i, inArguments)) continue;
        const Shape s = shapeOf(n.children);
        if (s.oneRow) continue;
        if (s.plain) guardItem(n.children, s);
        else guardQuery(n.children, s);
    }
}

// ora_single(x): the one value of a group of rows, NULL for none, ORA-01427 for more.
struct Single {
    sqlite3_value *value;
    qint64 rows;
};

void singleStep(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto *state = static_cast<Single *>(sqlite3_aggregate_context(ctx, sizeof(Single)));
    if (!state || ++state->rows > 2) return;
    if (state->rows == 1) state->value = sqlite3_value_dup(argv[0]);
    else resultError(ctx, QStringLiteral("ORA-01427: single-row subquery returns more than one row"));
}

void singleFinal(sqlite3_context *ctx)
{
    auto *state = static_cast<Single *>(sqlite3_aggregate_context(ctx, 0));
    if (!state || !state->value) { sqlite3_result_null(ctx); return; }
    if (state->rows == 1) sqlite3_result_value(ctx, state->value);
    sqlite3_value_free(state->value);
}

const FunctionSpec kSubqueryFunctions[] = {
    {"ora_single", 1, nullptr, true, singleStep, singleFinal},
};

}

void guardScalarSubqueries(Nodes &nodes)
{
    guard(nodes, false);
}

FunctionList subqueryFunctions() { return kSubqueryFunctions; }

}
