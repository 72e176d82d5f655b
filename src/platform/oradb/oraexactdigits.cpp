#include "platform/oradb/oraexactdigits.h"

#include "platform/oradb/oradecimal.h"
#include "platform/oradb/orarewrite.h"

#include <QSet>

namespace OraDb {

namespace {

const QLatin1StringView kExact("_exact");

// The functions registered with an _exact form as well.
bool hasExactForm(const Node &n)
{
    return n.kind == Node::Word
        && isWordIn(n, {"ora_add", "ora_sub", "ora_mul", "ora_div", "mod", "round", "trunc", "abs", "ceil", "floor", "power", "sum", "avg"});
}

// The functions that read a numeric text digit by digit, in either form.
bool readsExactDigits(const Node &n)
{
    if (n.kind == Node::Word && n.text.endsWith(kExact, Qt::CaseInsensitive))
        return hasExactForm({Node::Word, n.text.chopped(kExact.size()), {}});
    return hasExactForm(n) || n.isWord(QLatin1StringView("to_char"));
}

// The node that is all of [b,e), perhaps in parentheses.
Node *wholeNode(Nodes &level, std::size_t b, std::size_t e)
{
    const std::size_t k = skipBlanks(level, b);
    if (k >= e || skipBlanks(level, k + 1) < e) return nullptr;
    Node &n = level[k];
    return n.kind == Node::Group && !isSubquery(n) ? wholeNode(n.children, 0, n.children.size()) : &n;
}

// [b,e) handing on its digits: a call by its _exact form, a number literal
// that a double would round as a text literal. Whether it now may give a text.
bool makeExact(Nodes &level, std::size_t b, std::size_t e)
{
    const std::size_t k = skipBlanks(level, b);
    if (k >= e) return false;
    const bool negated = level[k].isOp(QLatin1StringView("-"));
    Node *n = negated ? wholeNode(level, k + 1, e) : wholeNode(level, b, e);
    if (n && n->kind == Node::Number) {
        const auto text = exactLiteral(n->text);
        if (!text) return false;
        *n = {Node::String, u'\'' + (negated ? QStringLiteral("-") : QString()) + QString::fromLatin1(*text) + u'\'', {}};
        if (negated) level[k] = space();
        return true;
    }
    if (level[k].kind == Node::Group && !isSubquery(level[k]) && skipBlanks(level, k + 1) >= e)
        return makeExact(level[k].children, 0, level[k].children.size());
    const std::size_t args = skipBlanks(level, k + 1);
    const bool call = hasExactForm(level[k]) && args < e && level[args].kind == Node::Group && skipBlanks(level, args + 1) >= e;
    if (call) level[k].text += kExact;
    return call;
}

// The arguments of our number functions, where they hand on their digits.
void exactArguments(Nodes &level)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (level[i].kind != Node::Group) continue;
        Nodes &args = level[i].children;
        exactArguments(args);
        const auto name = previousSignificant(level, i);
        if (!name || !readsExactDigits(level[*name])) continue;
        for (const auto &[b, e] : listItems(args, 0, args.size())) makeExact(args, b, e);
    }
}

// Select-list items that ORDER BY or GROUP BY name by alias or place: these
// sort and group as numbers, so their values stay numbers.
void sortedItems(const Nodes &level, QSet<QString> &names, QSet<int> &places)
{
    for (std::size_t i = 0; i + 1 < level.size(); ++i) {
        if (!(level[i].isWord(QLatin1StringView("order")) || level[i].isWord(QLatin1StringView("group")))) continue;
        const std::size_t by = skipBlanks(level, i + 1);
        if (by >= level.size() || !level[by].isWord(QLatin1StringView("by"))) continue;
        std::size_t end = by + 1;
        while (end < level.size() && !isWordIn(level[end], {"having", "order", "limit", "offset"})) ++end;
        for (const auto &[b, e] : listItems(level, by + 1, end)) {
            const std::size_t k = skipBlanks(level, b);
            if (k >= e) continue;
            if (level[k].kind == Node::Number) places.insert(level[k].text.toInt());
            else if (level[k].kind == Node::Word || level[k].kind == Node::Quoted) names.insert(level[k].text.toUpper());
        }
    }
}

// The items of a query's select list, or none for one whose rows are
// compared (DISTINCT, UNION, ...).
std::vector<std::pair<std::size_t, std::size_t>> selectItems(const Nodes &level)
{
    const std::size_t select = skipBlanks(level, 0);
    if (select >= level.size() || !level[select].isWord(QLatin1StringView("select"))) return {};
    for (const Node &n : level)
        if (isWordIn(n, {"distinct", "unique", "union", "intersect", "except"})) return {};
    std::size_t end = select + 1;
    while (end < level.size() && !level[end].isWord(QLatin1StringView("from"))) ++end;
    return listItems(level, select + 1, end);
}

// The columns of a query's result hand on their digits, named as before;
// the bits of those that may give a number as its text.
quint64 exactColumns(Nodes &level)
{
    quint64 exact = 0;
    const auto items = selectItems(level);
    QSet<QString> names;
    QSet<int> places;
    sortedItems(level, names, places);
    std::vector<QString> texts; // of the unaliased items, by which SQLite names them
    for (std::size_t k = 0; k < items.size(); ++k) {
        const auto [b, e] = items[k];
        const std::size_t alias = aliasAt(level, b, e);
        texts.push_back(alias < e ? QString() : joinNodes(Nodes(level.begin() + b, level.begin() + e)).trimmed());
        const QString name = alias < e ? level[aliasNameAt(level, alias)].text : texts.back();
        if (k < 64 && !places.contains(int(k) + 1) && !names.contains(name.toUpper()) && makeExact(level, b, alias))
            exact |= quint64(1) << k;
    }
    exactArguments(level);
    for (std::size_t k = items.size(); k-- > 0;) { // from the last, as an added alias moves what follows
        const auto [b, e] = items[k];
        if (texts[k].isEmpty() || joinNodes(Nodes(level.begin() + b, level.begin() + e)).trimmed() == texts[k]) continue;
        const Node quoted{Node::Quoted, u'"' + QString(texts[k]).replace(u'"', QLatin1StringView("\"\"")) + u'"', {}};
        level.insert(level.begin() + e, {space(), quoted});
    }
    return exact;
}

}

quint64 keepExactDigits(Nodes &nodes, bool query)
{
    if (query) return exactColumns(nodes);
    exactArguments(nodes);
    return 0;
}

}
