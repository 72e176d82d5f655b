#include "surveillance/PlaceKey.h"

#include <algorithm>

namespace {

// Printable ASCII and the unified ideographs are their own compatibility
// forms: most names and addresses need no normalising.
bool stable(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x20 && u < 0x7F) || (u >= 0x4E00 && u <= 0x9FFF);
}

}

QString PlaceKey(const QString &text)
{
    const QString plain = std::all_of(text.begin(), text.end(), stable) ? text
                        : text.normalized(QString::NormalizationForm_KC);
    QString key;
    key.reserve(plain.size());
    for (const QChar c : plain)
        if (!c.isSpace() && !c.isPunct() && !c.isSymbol()) key += c.toCaseFolded();
    return key;
}
