/*
 * Splits an identity card number into its fixed positions and judges each part on its own. The
 * form is settled first, by length and digits; only then are check character, area and birth date
 * read, so a well-formed number may still fail any of these.
 */
#include "surveillance/IdCardNumber.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<int, 17> kWeights{7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
constexpr char16_t kCheckCharacters[] = u"10X98765432";

// Province-level codes of GB/T 2260, with Taiwan, Hong Kong and Macao (71,
// 81, 82) and the 83 of residence permits.
constexpr std::array<int, 35> kProvinces{11, 12, 13, 14, 15, 21, 22, 23, 31, 32, 33, 34, 35, 36, 37, 41, 42, 43,
                                         44, 45, 46, 50, 51, 52, 53, 54, 61, 62, 63, 64, 65, 71, 81, 82, 83};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int digit(QStringView text, qsizetype i)
{
    return text[i].unicode() - u'0';
}

int number(QStringView text, qsizetype from, int count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) value = value * 10 + digit(text, i);
    return value;
}

// The weighted sum modulo 11 indexes the table: a sum of 189 leaves 2 and gives X. Needs 17
// digits.
QChar checkCharacter(QStringView first17)
{
    int sum = 0;
    for (size_t i = 0; i < kWeights.size(); ++i) sum += digit(first17, qsizetype(i)) * kWeights[i];
    return QChar(kCheckCharacters[sum % 11]);
}

}

IdCardNumber ReadIdCardNumber(QStringView text)
{
    IdCardNumber id;
    const bool long18 = text.size() == 18 && std::all_of(text.begin(), text.begin() + 17, isDigit)
                     && (isDigit(text[17]) || text[17] == u'X' || text[17] == u'x');
    const bool old15 = text.size() == 15 && std::all_of(text.begin(), text.end(), isDigit);
    // Anything else returns with all flags false and no birth date; the reads below rely on the
    // length tested here.
    if (!long18 && !old15) return id;
    id.wellFormed = true;
    id.oldForm = old15;
    id.checkDigitRight = old15 || checkCharacter(text.first(17)) == text[17].toUpper();
    id.knownArea = std::find(kProvinces.begin(), kProvinces.end(), number(text, 0, 2)) != kProvinces.end();
    // In the old form 650230 becomes 30 February 1965, which QDate holds as invalid.
    id.birth = old15 ? QDate(1900 + number(text, 6, 2), number(text, 8, 2), number(text, 10, 2))
                     : QDate(number(text, 6, 4), number(text, 10, 2), number(text, 12, 2));
    return id;
}
