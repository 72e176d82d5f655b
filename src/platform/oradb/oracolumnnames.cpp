/*
 * Gives computed select-list items a name, or reports that one lacks it. Both entry points split a
 * list into items and share one test of whether an item needs a name; the first then writes the
 * alias into the tree, while the second changes no node and stops at the first such item. The
 * naming pass handles a level's SELECTs before it descends into the groups.
 */
#include "platform/oradb/oracolumnnames.h"

#include "platform/oradb/orarewrite.h"

namespace OraDb {

namespace {

// Oracle's longest identifier since 12.2.
constexpr qsizetype kMaxNameBytes = 128;

// Walks the nodes depth first and puts the parentheses back around a Group's children. A string
// literal takes the last branch, so nvl(a, 'x y') gives NVL(A,'XY').
void appendName(const Nodes &nodes, std::size_t b, std::size_t e, QString &name)
{
    for (std::size_t i = b; i < e; ++i) {
        const Node &n = nodes[i];
        if (n.kind == Node::Space) continue;
        if (n.kind == Node::Group) {
            name += u'(';
            appendName(n.children, 0, n.children.size(), name);
            name += u')';
        } else if (n.kind == Node::Quoted) {
            name += n.text;
        } else {
            for (const QChar c : n.text)
                if (!c.isSpace()) name += c.toUpper();
        }
    }
}

QString truncatedName(const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    if (utf8.size() <= kMaxNameBytes) return name;
    // utf8[end] is the first byte cut off. With 127 ASCII letters and an é, 129 bytes, it is the
    // second byte of é, so end steps back to 127 and the é goes whole.
    qsizetype end = kMaxNameBytes;
    while (end > 0 && (uchar(utf8[end]) & 0xC0) == 0x80) --end; // not inside a character
    return QString::fromUtf8(utf8.left(end));
}

// The pseudo-columns that the rewrites turn into calls.
bool isPseudoColumn(const Node &n)
{
    return isWordIn(n, {"rownum", "level", "sysdate", "systimestamp", "user", "uid", "nextval", "currval"});
}

// A column, perhaps qualified, or * or t.*: SQLite names these as Oracle does.
bool keepsItsName(const Nodes &level, std::size_t b, std::size_t e)
{
    const std::vector<std::size_t> sig = significant(Nodes(level.begin() + b, level.begin() + e));
    // Names and dots take turns, so a qualified name has an odd count: t.a has three parts.
    if (sig.empty() || sig.size() % 2 == 0) return false;
    for (std::size_t k = 0; k < sig.size(); ++k) {
        const Node &n = level[b + sig[k]];
        const bool name = n.kind == Node::Quoted || (n.kind == Node::Word && !isKeyword(n)) || (k + 1 == sig.size() && n.isOp(QLatin1StringView("*")));
        if (k % 2 ? !n.isOp(QLatin1StringView(".")) : !name) return false;
    }
    // A sequence's s.nextval has the shape of a qualified column but ends in a pseudo-column, so
    // it still needs a name.
    return !isPseudoColumn(level[b + sig.back()]);
}

// An alias that aliasAt sees in an interval literal's unit (INTERVAL '1' DAY) is none.
bool hasAlias(const Nodes &level, std::size_t b, std::size_t e)
{
    const std::size_t alias = aliasAt(level, b, e);
    if (alias >= e) return false;
    const auto before = previousSignificant(level, alias);
    return !(isWordIn(level[alias], {"year", "month", "day", "hour", "minute", "second"}) && before
             && (level[*before].kind == Node::String || level[*before].isWord(QLatin1StringView("to")))
             && hasWord(level, b, e, QLatin1StringView("interval")));
}

// The items of the select list that begins at index select.
std::vector<std::pair<std::size_t, std::size_t>> selectList(const Nodes &level, std::size_t select)
{
    // A FROM inside a subquery or a call sits in a Group's children, so the scan stops just at one
    // of this level.
    std::size_t end = select + 1;
    while (end < level.size() && !level[end].isWord(QLatin1StringView("from"))) ++end;
    std::size_t first = skipBlanks(level, select + 1);
    if (first < end && isWordIn(level[first], {"distinct", "unique", "all"})) ++first;
    return listItems(level, first, end);
}

bool needsName(const Nodes &level, std::size_t b, std::size_t e)
{
    return skipBlanks(level, b) < e && !hasAlias(level, b, e) && !keepsItsName(level, b, e);
}

void nameSelectList(Nodes &level, std::size_t select)
{
    const auto items = selectList(level, select);
    for (std::size_t k = items.size(); k-- > 0;) { // from the last, as an alias moves what follows
        const auto [b, e] = items[k];
        if (!needsName(level, b, e)) continue;
        QString name;
        appendName(level, b, e, name);
        // Cut before the quotes are doubled, so that the limit counts the name's own bytes: the
        // name "A"||1 is written as """A""||1".
        name = truncatedName(name);
        const Node quoted{Node::Quoted, u'"' + name.replace(u'"', QLatin1StringView("\"\"")) + u'"', {}};
        level.insert(level.begin() + e, {space(), word(QStringLiteral("AS")), space(), quoted});
    }
}

}

void nameColumnsAsOracle(Nodes &nodes)
{
    for (std::size_t i = nodes.size(); i-- > 0;) // an item's name is the text written, before its subqueries' names
        if (nodes[i].isWord(QLatin1StringView("select"))) nameSelectList(nodes, i);
    for (Node &n : nodes)
        if (n.kind == Node::Group) nameColumnsAsOracle(n.children);
}

bool checkNamedColumns(const Nodes &nodes, QString &error)
{
    const std::vector<std::size_t> sig = significant(nodes);
    // For CREATE OR REPLACE VIEW v AS SELECT, k stops at 3, the VIEW, and at least 7 significant
    // nodes are needed. A column list puts a Group where AS is expected, which lets the statement
    // pass.
    std::size_t k = 1;
    while (k < sig.size() && isWordIn(nodes[sig[k]], {"or", "replace", "force", "noforce", "global", "temporary"})) ++k;
    // CREATE VIEW|TABLE name AS SELECT: no column list names the columns.
    if (sig.size() < k + 4 || !nodes[sig[0]].isWord(QLatin1StringView("create")) || !isWordIn(nodes[sig[k]], {"view", "table"})
        || !nodes[sig[k + 2]].isWord(QLatin1StringView("as")) || !nodes[sig[k + 3]].isWord(QLatin1StringView("select")))
        return true;
    for (const auto &[b, e] : selectList(nodes, sig[k + 3])) {
        if (needsName(nodes, b, e)) {
            error = QStringLiteral("ORA-00998: must name this expression with a column alias");
            return false;
        }
    }
    return true;
}

}
