#pragma once

#include <QString>
#include <vector>

namespace OraDb {

// One lexical unit of an Oracle statement. Parenthesised parts become a
// Group node holding their content, so rewrites can work block by block.
struct Node {
    enum Kind { Word, Quoted, String, Number, Param, Op, Comma, Space, Group };
    Kind kind = Word;
    QString text;              // for Group: empty; parentheses are implied
    std::vector<Node> children;
    bool numberBound = false;  // for Param: bound to a number, so compared as a number literal is

    bool isWord(QLatin1StringView w) const { return kind == Word && text.compare(w, Qt::CaseInsensitive) == 0; }
    bool isOp(QLatin1StringView o) const { return kind == Op && text == o; }
    bool isBlank() const { return kind == Space; }
};

using Nodes = std::vector<Node>;

// Splits a statement into a tree of nodes; fails on an unterminated
// string, quoted name or parenthesis, and on nesting deeper than 200.
bool parseNodes(const QString &sql, Nodes &out, QString &error);

// Writes nodes back as text, groups with their parentheses.
QString joinNodes(const Nodes &nodes);

// Index of the next non-blank node at or after i, or size() when none.
std::size_t skipBlanks(const Nodes &nodes, std::size_t i);

}
