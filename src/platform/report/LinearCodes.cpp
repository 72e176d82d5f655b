#include "platform/report/LinearCodes.h"

namespace Report {

namespace {

// Bar, space, bar, space, bar, space widths of the 107 symbols; the stop has a last bar of its own.
const char *const kCode128[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312", "231212",
    "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212", "223112", "312131",
    "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121",
    "313121", "211331", "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242", "121142", "121241", "114212",
    "124112", "124211", "411212", "421112", "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113",
    "114311", "411113", "411311", "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};
constexpr int kStartB = 104, kStartC = 105, kStop = 106;

// Code 39: the characters in the order of their check values, and their nine elements (1 wide).
const QString kCode39Characters = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*");
const char *const kCode39[] = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000", "000100101", "100100100",
    "001100100", "100001001", "001001001", "101001000", "000011001", "100011000", "001011000", "000001101", "100001100",
    "001001100", "000011100", "100000011", "001000011", "101000010", "000010011", "100010010", "001010010", "000000111",
    "100000110", "001000110", "000010110", "110000001", "011000001", "111000000", "010010001", "110010000", "011010000",
    "010000101", "110000100", "011000100", "010101000", "010100010", "010001010", "000101010", "010010100",
};

void appendWidths(QList<int> &modules, const char *pattern)
{
    for (const char *c = pattern; *c; ++c) modules << (*c - '0');
}

std::optional<QList<int>> code128(const QString &text)
{
    if (text.isEmpty()) return std::nullopt;
    bool digits = text.size() % 2 == 0;
    for (const QChar c : text) {
        if (c.unicode() < 32 || c.unicode() > 126) return std::nullopt;
        digits = digits && c.isDigit();
    }
    QList<int> values{digits ? kStartC : kStartB};
    if (digits)
        for (qsizetype i = 0; i < text.size(); i += 2) values << text.mid(i, 2).toInt();
    else
        for (const QChar c : text) values << c.unicode() - 32;
    int sum = values.first();
    for (qsizetype i = 1; i < values.size(); ++i) sum += int(i) * values.at(i);
    values << sum % 103 << kStop;
    QList<int> modules;
    for (const int v : values) appendWidths(modules, kCode128[v]);
    return modules;
}

// A character of Code 39 or Codabar: its elements, '1' wide (three modules) and '0' narrow, after a narrow gap.
void appendCharacter(QList<int> &modules, const char *elements)
{
    if (!modules.isEmpty()) modules << 1;
    for (const char *e = elements; *e; ++e) modules << (*e == '1' ? 3 : 1);
}

std::optional<QList<int>> code39(const QString &text, bool checksum)
{
    QString body = text.toUpper();
    if (body.isEmpty()) return std::nullopt;
    int sum = 0;
    for (const QChar c : body) {
        const qsizetype value = kCode39Characters.indexOf(c);
        if (value < 0 || c == u'*') return std::nullopt;
        sum += int(value);
    }
    if (checksum) body += kCode39Characters.at(sum % 43);
    QList<int> modules;
    for (const QChar c : u'*' + body + u'*') appendCharacter(modules, kCode39[kCode39Characters.indexOf(c)]);
    return modules;
}


// Bar and space widths from a row of modules, 1 dark and 0 light, that starts dark.
QList<int> runsOf(const QByteArray &modules)
{
    QList<int> runs;
    for (qsizetype i = 0; i < modules.size(); ++i) {
        if (i == 0 || modules.at(i) != modules.at(i - 1)) runs << 0;
        ++runs.last();
    }
    return runs;
}

bool allDigits(const QString &text)
{
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The modulo 10 check digit of EAN, UPC and Interleaved 2 of 5: weights 3 and 1 from the right.
int checkDigit(const QString &digits)
{
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) sum += (digits.at(digits.size() - 1 - i).unicode() - '0') * (i % 2 == 0 ? 3 : 1);
    return (10 - sum % 10) % 10;
}

// The digits with their check digit: computed when it is missing, checked when it is there.
std::optional<QString> withCheckDigit(const QString &text, qsizetype length)
{
    if (!allDigits(text) || (text.size() != length && text.size() != length - 1)) return std::nullopt;
    const QString data = text.left(length - 1);
    const QString full = data + QChar(u'0' + checkDigit(data));
    if (text.size() == length && text != full) return std::nullopt;
    return full;
}

// EAN's digit sets: L (odd parity), G (even) and R (right half), seven modules each.
const char *const kEanL[] = {"0001101", "0011001", "0010011", "0111101", "0100011", "0110001", "0101111", "0111011", "0110111", "0001011"};
const char *const kEanG[] = {"0100111", "0110011", "0011011", "0100001", "0011101", "0111001", "0000101", "0010001", "0001001", "0010111"};
const char *const kEanR[] = {"1110010", "1100110", "1101100", "1000010", "1011100", "1001110", "1010000", "1000100", "1001000", "1110100"};
// Which set each of EAN-13's left six digits takes, by the first digit, which is not drawn itself.
const char *const kEan13Sets[] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG", "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};

// The guards and halves of an EAN code; `sets` names the left half's sets.
QList<int> ean(const QString &left, const QString &right, const char *sets)
{
    QByteArray m = "101";
    for (qsizetype i = 0; i < left.size(); ++i) {
        const char *const *set = sets[i] == 'G' ? kEanG : kEanL;
        m += set[left.at(i).unicode() - '0'];
    }
    m += "01010";
    for (const QChar c : right) m += kEanR[c.unicode() - '0'];
    m += "101";
    return runsOf(m);
}

std::optional<QList<int>> ean13(const QString &text)
{
    const auto digits = withCheckDigit(text, 13);
    if (!digits) return std::nullopt;
    return ean(digits->mid(1, 6), digits->mid(7), kEan13Sets[digits->at(0).unicode() - '0']);
}

std::optional<QList<int>> ean8(const QString &text)
{
    const auto digits = withCheckDigit(text, 8);
    if (!digits) return std::nullopt;
    return ean(digits->left(4), digits->mid(4), "LLLL");
}

// UPC-A is EAN-13 with a first digit 0.
std::optional<QList<int>> upcA(const QString &text)
{
    const auto digits = withCheckDigit(text, 12);
    if (!digits) return std::nullopt;
    return ean13(u'0' + *digits);
}

// Interleaved 2 of 5: digit pairs, the first in the bars, the second in the spaces; a 0 in front of an odd count.
std::optional<QList<int>> interleaved2of5(const QString &text, bool checksum)
{
    static const char *const kWide[] = {"00110", "10001", "01001", "11000", "00101", "10100", "01100", "00011", "10010", "01010"};
    if (!allDigits(text)) return std::nullopt;
    QString digits = checksum ? text + QChar(u'0' + checkDigit(text)) : text;
    if (digits.size() % 2) digits.prepend(u'0');
    QList<int> modules{1, 1, 1, 1};
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const char *bars = kWide[digits.at(i).unicode() - '0'], *spaces = kWide[digits.at(i + 1).unicode() - '0'];
        for (int k = 0; k < 5; ++k) modules << (bars[k] == '1' ? 3 : 1) << (spaces[k] == '1' ? 3 : 1);
    }
    modules << 3 << 1 << 1;
    return modules;
}

// Code 93: 43 characters and four shifts (not used here), nine modules each, two check characters.
const QString kCode93Characters = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
const char *const kCode93[] = {
    "100010100", "101001000", "101000100", "101000010", "100101000", "100100100", "100100010", "101010000", "100010010",
    "100001010", "110101000", "110100100", "110100010", "110010100", "110010010", "110001010", "101101000", "101100100",
    "101100010", "100110100", "100011010", "101011000", "101001100", "101000110", "100101100", "100010110", "110110100",
    "110110010", "110101100", "110100110", "110010110", "110011010", "101101100", "101100110", "100110110", "100111010",
    "100101110", "111010100", "111010010", "111001010", "101101110", "101110110", "110101110", "100100110", "111011010",
    "111010110", "100110010",
};
constexpr const char *kCode93Edge = "101011110";

// A check character of Code 93: values weighted 1, 2, … from the right, starting over after `cycle`.
int code93Check(const QList<int> &values, int cycle)
{
    int sum = 0;
    for (qsizetype i = 0; i < values.size(); ++i) sum += values.at(values.size() - 1 - i) * int(i % cycle + 1);
    return sum % 47;
}

// Full ASCII: a character as one of Code 39's or two, a shift ($ % / +) and a letter.
std::optional<QString> fullAscii(const QString &text)
{
    QString out;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        const auto shifted = [](char shift, char16_t letter) { return QChar::fromLatin1(shift) + QString(QChar(letter)); };
        if (c > 127) return std::nullopt;
        if (c == u' ' || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) out += ch;
        else if (c == 0) out += QStringLiteral("%U");
        else if (c <= 26) out += shifted('$', u'A' + c - 1);
        else if (c <= 31) out += shifted('%', u'A' + c - 27);
        else if (c <= u',') out += shifted('/', u'A' + c - u'!');
        else if (c == u'/') out += QStringLiteral("/O");
        else if (c == u':') out += QStringLiteral("/Z");
        else if (c <= u'?') out += shifted('%', u'F' + c - u';');
        else if (c == u'@') out += QStringLiteral("%V");
        else if (c <= u'_') out += shifted('%', u'K' + c - u'[');
        else if (c == u'`') out += QStringLiteral("%W");
        else if (c <= u'z') out += shifted('+', u'A' + c - u'a');
        else out += shifted('%', u'P' + c - u'{');
    }
    return out;
}

std::optional<QList<int>> code39Extended(const QString &text, bool checksum)
{
    const auto body = fullAscii(text);
    return body ? code39(*body, checksum) : std::nullopt;
}

std::optional<QList<int>> code93Of(QList<int> values)
{
    if (values.isEmpty()) return std::nullopt;
    values << code93Check(values, 20);
    values << code93Check(values, 15);
    QByteArray m = kCode93Edge;
    for (const int v : values) m += kCode93[v];
    m += kCode93Edge;
    m += '1'; // the terminating bar
    return runsOf(m);
}

std::optional<QList<int>> code93(const QString &text)
{
    QList<int> values;
    for (const QChar c : text.toUpper()) {
        const qsizetype value = kCode93Characters.indexOf(c);
        if (value < 0) return std::nullopt;
        values << int(value);
    }
    return code93Of(values);
}

// Full ASCII in Code 93: the shifts are characters of their own, after the 43.
std::optional<QList<int>> code93Extended(const QString &text)
{
    const auto body = fullAscii(text);
    if (!body) return std::nullopt;
    QList<int> values;
    for (qsizetype i = 0; i < body->size(); ++i) {
        // Here $ % / + are always shifts: the characters themselves come as /D /E /O /K.
        const qsizetype shift = QStringLiteral("$%/+").indexOf(body->at(i));
        values << int(shift >= 0 ? 43 + shift : kCode93Characters.indexOf(body->at(i)));
        if (shift >= 0) values << int(kCode93Characters.indexOf(body->at(++i)));
    }
    return code93Of(values);
}

// Codabar: digits and - $ : / . + between start and stop letters A to D (A and B added when missing).
std::optional<QList<int>> codabar(const QString &text)
{
    static const QString characters = QStringLiteral("0123456789-$:/.+ABCD");
    static const char *const kWide[] = {"0000011", "0000110", "0001001", "1100000", "0010010", "1000010", "0100001",
                                        "0100100", "0110000", "1001000", "0001100", "0011000", "1000101", "1010001",
                                        "1010100", "0010101", "0011010", "0101001", "0001011", "0001110"};
    const auto isEdge = [](QChar c) { return c >= u'A' && c <= u'D'; };
    QString body = text.toUpper();
    if (body.isEmpty()) return std::nullopt;
    if (!isEdge(body.front()) || body.size() < 2 || !isEdge(body.back())) body = u'A' + body + u'B';
    QList<int> modules;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const qsizetype value = characters.indexOf(body.at(i));
        if (value < 0 || (isEdge(body.at(i)) && i != 0 && i != body.size() - 1)) return std::nullopt;
        appendCharacter(modules, kWide[value]);
    }
    return modules;
}

}

std::optional<QList<int>> LinearModules(Symbology code, const QString &text, bool checksum)
{
    switch (code) {
    case Symbology::Code128: return code128(text);
    case Symbology::Code39: return code39(text, checksum);
    case Symbology::Code39Extended: return code39Extended(text, checksum);
    case Symbology::Code93: return code93(text);
    case Symbology::Code93Extended: return code93Extended(text);
    case Symbology::Interleaved2of5: return interleaved2of5(text, checksum);
    case Symbology::Codabar: return codabar(text);
    case Symbology::EAN13: return ean13(text);
    case Symbology::EAN8: return ean8(text);
    case Symbology::UPCA: return upcA(text);
    case Symbology::QR: break;
    }
    return std::nullopt;
}

QString ShownText(Symbology code, const QString &text)
{
    const qsizetype length = code == Symbology::EAN13 ? 13 : code == Symbology::EAN8 ? 8 : code == Symbology::UPCA ? 12 : 0;
    return length ? withCheckDigit(text, length).value_or(text) : text;
}

}
