#pragma once

#include "platform/oradb/oratokens.h"

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

// What the rewrites of a statement share: nodes to insert, where an operand
// begins and ends, the items of a list.
namespace OraDb {

Node word(const QString &text);
Node space();
Node group(Nodes children);

// Indexes of the nodes that are not blank.
std::vector<std::size_t> significant(const Nodes &nodes);
bool hasWord(const Nodes &nodes, std::size_t b, std::size_t e, QLatin1StringView w);

bool isWordIn(const Node &n, std::initializer_list<const char *> words);
// =, <>, !=, <, >, <= or >= (and SQLite's ==).
bool isComparison(const Node &n);
// Index of the significant node before i, or nothing.
std::optional<std::size_t> previousSignificant(const Nodes &level, std::size_t i);
// The END of the CASE at index start, counting nested ones.
std::optional<std::size_t> caseEnd(const Nodes &level, std::size_t start);
// A parenthesised query.
bool isSubquery(const Node &n);
// count(...), sum(...) and the other aggregates at index i, not as window functions.
bool isAggregateCall(const Nodes &level, std::size_t i);
// Where the alias of a select-list item [b,e) begins, or e when it has none.
std::size_t aliasAt(const Nodes &level, std::size_t b, std::size_t e);
// The alias's own name, for an alias that aliasAt found at index alias.
std::size_t aliasNameAt(const Nodes &level, std::size_t alias);

// A word that starts or joins a clause, never an operand.
bool isKeyword(const Node &n);
// Whether a node can end the operand on the left of a binary operator.
bool isOperandEnd(const Node &n);
// Start of the operand that ends just before index i.
std::optional<std::size_t> operandBefore(const Nodes &level, std::size_t i);
// End (exclusive) of the operand that starts at or after index i.
std::optional<std::size_t> operandAfter(const Nodes &level, std::size_t i);

// Splits [b,e) at its commas.
std::vector<std::pair<std::size_t, std::size_t>> listItems(const Nodes &level, std::size_t b, std::size_t e);
// ASC, DESC, NULLS, FIRST, LAST and the driver's collation: the words that end a sort term.
bool isSortWord(const Node &n);
// A text literal that reads as a number, as Oracle reads one: '12', ' -1.5e3 '.
bool isNumberText(const Node &n);

}
