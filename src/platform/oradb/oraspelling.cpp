/*
 * Spells numbers, ordinals and years in English by cutting a number into groups of three digits
 * and naming each group with its scale. Ordinals are made from the finished cardinal words by
 * changing only the last one, and years are read as two pairs of digits where English does so.
 */
#include "platform/oradb/oraspelling.h"

#include <QStringList>

namespace OraDb {

namespace {

const char *const kOnes[] = {"ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE", "TEN",
                             "ELEVEN", "TWELVE", "THIRTEEN", "FOURTEEN", "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN"};
const char *const kTens[] = {"", "", "TWENTY", "THIRTY", "FORTY", "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};

// 1 to 999.
QString belowThousand(int n)
{
    QStringList words;
    if (n >= 100) words << QString::fromLatin1(kOnes[n / 100]) + QStringLiteral(" HUNDRED");
    n %= 100;
    // Twenty and up join tens and ones with a hyphen: 342 gives THREE HUNDRED FORTY-TWO.
    if (n >= 20) words << QString::fromLatin1(kTens[n / 10]) + (n % 10 ? u'-' + QString::fromLatin1(kOnes[n % 10]) : QString());
    else if (n > 0) words << QString::fromLatin1(kOnes[n]);
    return words.join(u' ');
}

}

QString spelledNumber(qint64 n)
{
    if (n < 0) return QStringLiteral("MINUS ") + spelledNumber(-n);
    if (n == 0) return QStringLiteral("ZERO");
    static const struct { qint64 size; const char *name; } scales[] = {
        {1000000000000LL, " TRILLION"}, {1000000000, " BILLION"}, {1000000, " MILLION"}, {1000, " THOUSAND"}, {1, ""}};
    QStringList words;
    for (const auto &s : scales) {
        // Empty groups are skipped, so 2000 is TWO THOUSAND with nothing after it, and 1234005 is
        // ONE MILLION TWO HUNDRED THIRTY-FOUR THOUSAND FIVE.
        if (n < s.size) continue;
        words << belowThousand(int(n / s.size % 1000)) + QLatin1StringView(s.name);
        n %= s.size;
    }
    return words.join(u' ');
}

QString spelledOrdinal(qint64 n)
{
    QString words = spelledNumber(n);
    // With neither blank nor hyphen both searches give -1, so start is 0 and the whole text is the
    // last word. For 21 it is ONE, giving TWENTY-FIRST.
    const qsizetype start = qMax(words.lastIndexOf(u' '), words.lastIndexOf(u'-')) + 1;
    const QString last = words.mid(start);
    static const struct { const char *cardinal, *ordinal; } irregular[] = {
        {"ONE", "FIRST"}, {"TWO", "SECOND"}, {"THREE", "THIRD"}, {"FIVE", "FIFTH"}, {"EIGHT", "EIGHTH"}, {"NINE", "NINTH"}, {"TWELVE", "TWELFTH"}};
    for (const auto &i : irregular)
        if (last == QLatin1StringView(i.cardinal)) return words.left(start) + QLatin1StringView(i.ordinal);
    // TWENTY loses its Y and becomes TWENTIETH.
    if (last.endsWith(u'Y')) return words.chopped(1) + QStringLiteral("IETH");
    return words + QStringLiteral("TH");
}

QString ordinalSuffix(qint64 n)
{
    n = n < 0 ? -n : n;
    // The teens are tested before the last digit: 111 takes TH, while 121 takes ST.
    if (n % 100 >= 11 && n % 100 <= 13) return QStringLiteral("TH");
    switch (n % 10) {
    case 1: return QStringLiteral("ST");
    case 2: return QStringLiteral("ND");
    case 3: return QStringLiteral("RD");
    default: return QStringLiteral("TH");
    }
}

QString spelledYear(int year)
{
    const int high = year / 100, low = year % 100;
    if (high == 0) return spelledNumber(low);
    // This must precede the test for low == 0, or 2000 would read TWENTY HUNDRED; 1900 does pass
    // on to it and reads NINETEEN HUNDRED.
    if (high % 10 == 0 && low < 10) // the first years of a millennium: TWO THOUSAND, TWO THOUSAND NINE
        return spelledNumber(year);
    if (low == 0) return spelledNumber(high) + QStringLiteral(" HUNDRED");
    return spelledNumber(high) + u' ' + spelledNumber(low);
}

}
