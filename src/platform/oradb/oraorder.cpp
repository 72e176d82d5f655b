#include "platform/oradb/oraorder.h"

#include "platform/oradb/orarewrite.h"

namespace OraDb {

namespace {

// Words that end the terms of an ORDER BY: a window's frame, a row limit, FOR UPDATE.
bool endsOrderBy(const Node &n)
{
    static const char *const words[] = {"rows", "range", "groups", "for", "offset", "fetch", "limit"};
    for (const char *w : words)
        if (n.isWord(QLatin1StringView(w))) return true;
    return false;
}

// Appends the NULLS place to the term [b,e) unless it has one.
void placeNulls(Nodes &level, std::size_t b, std::size_t e)
{
    std::size_t last = e;
    while (last > b && level[last - 1].isBlank()) --last;
    if (last == b || hasWord(level, b, last, QLatin1StringView("nulls"))) return;
    const bool descending = level[last - 1].isWord(QLatin1StringView("desc"));
    const Nodes place{space(), word(QStringLiteral("NULLS")), space(),
                      word(descending ? QStringLiteral("FIRST") : QStringLiteral("LAST"))};
    level.insert(level.begin() + last, place.begin(), place.end());
}

}

void rewriteNullOrder(Nodes &level)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        if (!level[i].isWord(QLatin1StringView("order"))) continue;
        const std::size_t by = skipBlanks(level, i + 1);
        if (by >= level.size() || !level[by].isWord(QLatin1StringView("by"))) continue;
        std::size_t end = by + 1;
        while (end < level.size() && !endsOrderBy(level[end])) ++end;
        const auto terms = listItems(level, by + 1, end);
        for (auto it = terms.rbegin(); it != terms.rend(); ++it) placeNulls(level, it->first, it->second);
        i = by;
    }
}

}
