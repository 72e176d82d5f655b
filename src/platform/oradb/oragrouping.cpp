#include "platform/oradb/oragrouping.h"

#include "platform/oradb/orarewrite.h"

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

// Whether a select-list item [b,e) is nothing but a column, perhaps qualified, perhaps with an alias.
bool isPlainColumn(const Nodes &level, std::size_t b, std::size_t e)
{
    std::vector<std::size_t> sig;
    for (std::size_t i = b; i < e; ++i)
        if (!level[i].isBlank()) sig.push_back(i);
    std::size_t k = 0;
    if (sig.empty() || level[sig[0]].kind != Node::Word || isKeyword(level[sig[0]])) return false;
    for (const char *w : {"null", "level", "user", "uid", "distinct", "unique", "all"})
        if (level[sig[0]].isWord(QLatin1StringView(w))) return false;
    while (k + 2 < sig.size() && level[sig[k + 1]].isOp(QLatin1StringView(".")) && level[sig[k + 2]].kind == Node::Word) k += 2;
    ++k; // past the name
    if (k < sig.size() && level[sig[k]].isWord(QLatin1StringView("as"))) ++k;
    return k == sig.size() || (k + 1 == sig.size() && (level[sig[k]].kind == Node::Word || level[sig[k]].kind == Node::Quoted));
}

}

bool checkSingleGroup(const Nodes &level, QString &error)
{
    for (std::size_t select = 0; select < level.size(); ++select) {
        if (!level[select].isWord(QLatin1StringView("select"))) continue;
        std::size_t from = select + 1, end = select + 1;
        while (from < level.size() && !level[from].isWord(QLatin1StringView("from"))) ++from;
        bool grouped = false;
        for (end = select + 1; end < level.size() && !level[end].isWord(QLatin1StringView("select")); ++end) {
            const std::size_t by = skipBlanks(level, end + 1);
            grouped = grouped || (level[end].isWord(QLatin1StringView("group")) && by < level.size() && level[by].isWord(QLatin1StringView("by")));
        }
        if (grouped || from > end) continue;
        bool aggregated = false, plain = false;
        for (std::size_t i = select + 1; i < from; ++i) aggregated = aggregated || isAggregateCall(level, i);
        for (const auto &[b, e] : listItems(level, select + 1, from)) plain = plain || isPlainColumn(level, b, e);
        if (aggregated && plain) {
            error = QStringLiteral("ORA-00937: not a single-group group function");
            return false;
        }
    }
    return true;
}

}
