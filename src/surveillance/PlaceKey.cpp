#include "surveillance/PlaceKey.h"

#include <algorithm>
#include <array>

namespace {

constexpr char16_t kDropped = 0xFFFF;

bool ideograph(char16_t u)
{
    return u >= 0x4E00 && u <= 0x9FFF;
}

// Printable ASCII and the unified ideographs are their own compatibility
// forms: most names and addresses need no normalising.
bool stable(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x20 && u < 0x7F) || ideograph(u);
}

char16_t foldedOrDropped(QChar c)
{
    return c.isSpace() || c.isPunct() || c.isSymbol() ? kDropped : c.toCaseFolded().unicode();
}

// Looked up: most of a name or an address is ASCII or ideographs.
const std::array<char16_t, 128> kAsciiKeys = [] {
    std::array<char16_t, 128> keys{};
    for (char16_t u = 0; u < keys.size(); ++u) keys[u] = foldedOrDropped(QChar(u));
    return keys;
}();

char16_t keyOf(QChar c)
{
    const char16_t u = c.unicode();
    if (ideograph(u)) return u;
    return u < kAsciiKeys.size() ? kAsciiKeys[u] : foldedOrDropped(c);
}

}

QString PlaceKey(const QString &text)
{
    const QString plain = std::all_of(text.begin(), text.end(), stable) ? text
                        : text.normalized(QString::NormalizationForm_KC);
    QString key;
    key.reserve(plain.size());
    for (const QChar c : plain)
        if (const char16_t k = keyOf(c); k != kDropped) key += QChar(k);
    return key;
}
