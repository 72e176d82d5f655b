#include "platform/oradb/oragrouping.h"

#include "platform/oradb/orarewrite.h"

#include <QSet>

namespace OraDb {

namespace {

bool isAggregateCall(const Nodes &level, std::size_t i)
{
    static const char *const names[] = {"count", "sum", "min", "max", "avg", "median", "ora_listagg", "stddev", "variance"};
    const std::size_t args = skipBlanks(level, i + 1);
    if (args >= level.size() || level[args].kind != Node::Group) return false;
    const std::size_t after = skipBlanks(level, args + 1);
    if (after < level.size() && level[after].isWord(QLatin1StringView("over"))) return false; // a window function
    for (const char *n : names)
        if (level[i].isWord(QLatin1StringView(n))) return true;
    return false;
}

// The column of a select-list item [b,e) that is nothing but a column,
// perhaps qualified, perhaps with an alias: its name's last part, in capitals.
std::optional<QString> plainColumn(const Nodes &level, std::size_t b, std::size_t e)
{
    std::vector<std::size_t> sig;
    for (std::size_t i = b; i < e; ++i)
        if (!level[i].isBlank()) sig.push_back(i);
    std::size_t k = 0;
    if (sig.empty() || level[sig[0]].kind != Node::Word || isKeyword(level[sig[0]])) return std::nullopt;
    for (const char *w : {"null", "level", "user", "uid", "distinct", "unique", "all"})
        if (level[sig[0]].isWord(QLatin1StringView(w))) return std::nullopt;
    while (k + 2 < sig.size() && level[sig[k + 1]].isOp(QLatin1StringView(".")) && level[sig[k + 2]].kind == Node::Word) k += 2;
    const QString name = level[sig[k]].text.toUpper();
    ++k; // past the name
    if (k < sig.size() && level[sig[k]].isWord(QLatin1StringView("as"))) ++k;
    const bool alone = k == sig.size() || (k + 1 == sig.size() && (level[sig[k]].kind == Node::Word || level[sig[k]].kind == Node::Quoted));
    return alone ? std::optional<QString>(name) : std::nullopt;
}

// The columns named whole in a GROUP BY [b,e), by their names' last parts.
QSet<QString> groupColumns(const Nodes &level, std::size_t b, std::size_t e)
{
    QSet<QString> names;
    for (const auto &[ib, ie] : listItems(level, b, e))
        if (const auto name = plainColumn(level, ib, ie)) names.insert(*name);
    return names;
}

}

bool checkSingleGroup(const Nodes &level, QString &error)
{
    for (std::size_t select = 0; select < level.size(); ++select) {
        if (!level[select].isWord(QLatin1StringView("select"))) continue;
        std::size_t from = select + 1, end = select + 1, groupBy = 0;
        while (from < level.size() && !level[from].isWord(QLatin1StringView("from"))) ++from;
        for (end = select + 1; end < level.size() && !level[end].isWord(QLatin1StringView("select")); ++end) {
            const std::size_t by = skipBlanks(level, end + 1);
            if (level[end].isWord(QLatin1StringView("group")) && by < level.size() && level[by].isWord(QLatin1StringView("by"))) groupBy = by + 1;
        }
        if (from > end) continue;
        std::size_t groupEnd = groupBy;
        while (groupBy && groupEnd < end && !level[groupEnd].isWord(QLatin1StringView("having"))
               && !level[groupEnd].isWord(QLatin1StringView("order")) && !level[groupEnd].isWord(QLatin1StringView("union"))
               && !level[groupEnd].isWord(QLatin1StringView("except")) && !level[groupEnd].isWord(QLatin1StringView("intersect")))
            ++groupEnd;
        const QSet<QString> grouped = groupColumns(level, groupBy, groupEnd);
        bool aggregated = false;
        for (std::size_t i = select + 1; i < from; ++i) aggregated = aggregated || isAggregateCall(level, i);
        for (const auto &[b, e] : listItems(level, select + 1, from)) {
            const auto column = plainColumn(level, b, e);
            if (!column) continue;
            if (!groupBy && aggregated) { error = QStringLiteral("ORA-00937: not a single-group group function"); return false; }
            // Only a GROUP BY of plain columns tells which columns it holds.
            if (groupBy && !grouped.isEmpty() && !grouped.contains(*column)) {
                error = QStringLiteral("ORA-00979: not a GROUP BY expression");
                return false;
            }
        }
    }
    return true;
}

}
