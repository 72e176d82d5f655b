/*
 * Searches page by page from a start clamped to 0 and stops at the first match; empty text matches
 * nothing.
 */
#include "platform/report/PreparedReport.h"

namespace Report {

int PreparedReport::FindText(const QString &text, int fromPage, Qt::CaseSensitivity cs) const
{
    if (text.isEmpty()) return -1;
    for (int p = std::max(0, fromPage); p < pages.size(); ++p)
        for (const PlacedObject &o : pages.at(p).objects)
            if (o.object.text.contains(text, cs)) return p;
    return -1;
}

}
