/*
 * Orders texts for SQLite the way an Oracle session would, through two collations that share one
 * callback. Each comparison tries the texts as intervals first, then the session's linguistic sort
 * if the collation follows it, and last the bytes of the database's character set. Sort and
 * character set are read through the context pointer at every comparison, so the context must
 * outlive the registration.
 */
#include "platform/oradb/orasortorder.h"

#include "platform/oradb/oradayseconds.h"
#include "platform/oradb/orafunctions.h"
#include "platform/oradb/oraintervals.h"

#include <QStringEncoder>
#include <cstring>
#include <sqlite3.h>
#include <unicode/ucol.h>

namespace OraDb {

namespace {

// GBK's code of each character of the Basic Multilingual Plane, 0x8140 and
// up for its two-byte ones: comparing codes compares the bytes. A character
// GBK lacks is '?', as a client stores it.
const quint16 *gbkCodes()
{
    // Built on the first call and kept until the process ends, so the returned pointer stays
    // valid. Surrogates keep the initial '?'.
    static const std::vector<quint16> codes = [] {
        std::vector<quint16> table(0x10000, '?');
        QStringEncoder gbk("GBK", QStringEncoder::Flag::Stateless);
        for (char32_t c = 0; c < 0x10000; ++c) {
            if (c < 0x80) { table[c] = quint16(c); continue; }
            if (c >= 0xD800 && c < 0xE000) continue;
            const QChar ch(c);
            const QByteArray bytes = gbk.encode(QStringView(&ch, 1));
            if (gbk.hasError()) gbk = QStringEncoder("GBK", QStringEncoder::Flag::Stateless); // it keeps an error
            else if (bytes.size() == 2) table[c] = quint16(quint8(bytes[0]) << 8 | quint8(bytes[1]));
            else if (bytes.size() == 1 && bytes[0] != '?') table[c] = quint8(bytes[0]);
        }
        return table;
    }();
    return codes.data();
}

// The next character of UTF-8 text at i; one past the plane for those beyond it.
char32_t nextCharacter(const unsigned char *s, int size, int &i)
{
    const unsigned char c = s[i++];
    if (c < 0x80) return c;
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further bytes.
    // E5 95 8A gives 5, then 0x155, then 0x554A. The loop below stops at size, so a text cut
    // inside a character is not read past its end.
    char32_t code = c & (0x3F >> extra);
    for (int k = 0; k < extra && i < size; ++k) code = code << 6 | (s[i++] & 0x3F);
    return code;
}

int compareGbk(const unsigned char *a, int na, const unsigned char *b, int nb)
{
    const quint16 *codes = gbkCodes();
    int i = 0, j = 0;
    while (i < na && j < nb) {
        if (a[i] < 0x80 && b[j] < 0x80) { // ASCII is itself in GBK
            if (a[i] != b[j]) return a[i] - b[j];
            ++i, ++j;
            continue;
        }
        const char32_t x = nextCharacter(a, na, i), y = nextCharacter(b, nb, j);
        const int cx = x < 0x10000 ? codes[x] : '?', cy = y < 0x10000 ? codes[y] : '?';
        if (cx != cy) return cx - cy;
    }
    // At least one side is used up here, so the sign says which text has bytes left: a prefix
    // sorts first.
    return (na - i) - (nb - j);
}

int compareBytes(const void *a, int na, const void *b, int nb)
{
    const int common = std::memcmp(a, b, std::size_t(std::min(na, nb)));
    return common ? common : na - nb;
}

template<typename T>
int order(T x, T y) { return x < y ? -1 : x > y ? 1 : 0; }

struct Collation {
    FunctionContext *context;
    bool linguistic; // follows NLS_SORT
};

int compareTexts(void *data, int na, const void *a, int nb, const void *b)
{
    const auto *collation = static_cast<const Collation *>(data);
    const auto *x = static_cast<const char *>(a), *y = static_cast<const char *>(b);
    // This must come before the text orders: '+' is 0x2B and '-' is 0x2D, so by bytes a negative
    // interval would sort after a positive one.
    if (const auto interval = compareIntervals(x, na, y, nb)) return *interval;
    const LinguisticSort *sort = collation->linguistic ? collation->context->sort : nullptr;
    if (const UCollator *collator = sort ? collatorOf(*sort) : nullptr) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult r = ucol_strcollUTF8(collator, x, na, y, nb, &status);
        // Texts the collator holds equal fall through to the character set's order, which can
        // still tell them apart.
        if (U_SUCCESS(status) && r != UCOL_EQUAL) return r;
    }
    if (collation->context->charset == Charset::ZHS16GBK)
        return compareGbk(reinterpret_cast<const unsigned char *>(x), na, reinterpret_cast<const unsigned char *>(y), nb);
    return compareBytes(a, na, b, nb);
}

}

std::optional<int> compareIntervals(const char *a, int na, const char *b, int nb)
{
    if (na == 0 || nb == 0 || (a[0] != '+' && a[0] != '-') || (b[0] != '+' && b[0] != '-')) return std::nullopt;
    // The second text is parsed only if the first one was, and both must be of the same kind. A
    // day interval against a month interval ends as nullopt, and the caller compares them as
    // texts.
    const auto x = daySecondsFromText(a, na), y = x ? daySecondsFromText(b, nb) : std::nullopt;
    if (y) return order(x->nanoseconds, y->nanoseconds);
    const auto mx = monthsFromText(a, na), my = mx ? monthsFromText(b, nb) : std::nullopt;
    if (my) return order(*mx, *my);
    return std::nullopt;
}

bool registerCollations(sqlite3 *db, FunctionContext *context, QString &error)
{
    for (const auto &[name, linguistic] : {std::pair{"ORA_SORT", true}, std::pair{"ORA_BINARY", false}}) {
        auto *collation = new Collation{context, linguistic};
        const int rc = sqlite3_create_collation_v2(db, name, SQLITE_UTF8, collation, compareTexts,
                                                   [](void *p) { delete static_cast<Collation *>(p); });
        if (rc != SQLITE_OK) {
            // SQLite does not run the destructor callback when the registration fails, so the
            // object is freed here; after a success SQLite owns it.
            delete collation;
            error = QString::fromUtf8(sqlite3_errmsg(db));
            return false;
        }
    }
    return true;
}

}
