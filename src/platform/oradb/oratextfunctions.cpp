// Oracle's character functions: positions count characters (bytes for the
// ...b variants, in the server's character set) and an empty result is NULL.
#include "platform/oradb/orafunctions.h"
#include "platform/oradb/oravalues.h"

#include <QStringDecoder>
#include <sqlite3.h>

namespace OraDb {

namespace {

int utf8Length(uchar lead) { return lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4; }

// The characters of a UTF-8 text: their byte offsets, and the end.
std::vector<qint64> characterStarts(const QByteArray &s)
{
    std::vector<qint64> starts;
    starts.reserve(s.size() + 1);
    for (qint64 i = 0; i < s.size(); i += utf8Length(uchar(s[i]))) starts.push_back(i);
    starts.push_back(s.size());
    return starts;
}

QByteArray textArg(sqlite3_value *v)
{
    if (sqlite3_value_type(v) == SQLITE_TEXT)
        return QByteArray(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    return valueText(v).toUtf8();
}

// Oracle's start position: 0 counts as 1, a negative one from the end; 0 when outside.
qint64 startIndex(qint64 position, qint64 length)
{
    if (position == 0) position = 1;
    if (position < 0) position += length + 1;
    return position < 1 || position > length ? 0 : position;
}

// What substr(s, position [, length]) takes of a text of length units: [from, to), empty for nothing.
struct Part {
    qint64 from = 0, to = 0;
};

std::optional<Part> partOf(sqlite3_context *ctx, int argc, sqlite3_value **argv, qint64 length)
{
    const auto pos = integerArg(ctx, argv[1]);
    const auto len = pos && argc > 2 ? integerArg(ctx, argv[2]) : pos;
    if (!pos || !len) return std::nullopt;
    const qint64 first = startIndex(*pos, length);
    const qint64 take = argc > 2 ? *len : length;
    if (first == 0 || take < 1) return Part{};
    return Part{first - 1, std::min(length, first - 1 + take)};
}

void substr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    const QByteArray s = textArg(argv[0]);
    const std::vector<qint64> starts = characterStarts(s);
    const auto part = partOf(ctx, argc, argv, qint64(starts.size()) - 1);
    if (!part) return;
    const qint64 b = starts[part->from];
    resultUtf8(ctx, s.constData() + b, starts[part->to] - b);
}

int widthIn(Charset charset, uchar lead)
{
    return charset == Charset::AL32UTF8 ? utf8Length(lead) : lead < 0x80 ? 1 : 2;
}

// Byte-wise substring in the server's character set; a character cut at
// either end leaves a blank for each of its bytes inside the range.
void substrb(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    const QByteArray s = textArg(argv[0]);
    const Charset charset = charsetOf(ctx);
    const auto part = partOf(ctx, argc, argv, byteLength(s.constData(), s.size(), charset));
    if (!part) return;
    const qint64 from = part->from, to = part->to; // bytes in the server's character set
    QByteArray out;
    qint64 at = 0; // server byte offset of the character at i
    for (qint64 i = 0; i < s.size() && at < to;) {
        const int utf8 = utf8Length(uchar(s[i]));
        const int width = widthIn(charset, uchar(s[i]));
        if (at >= from && at + width <= to) out.append(s.constData() + i, utf8);
        else if (at + width > from) out.append(int(std::min(to, at + width) - std::max(from, at)), ' ');
        at += width;
        i += utf8;
    }
    resultUtf8(ctx, out.constData(), out.size());
}

void lengthb(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) { sqlite3_result_null(ctx); return; }
    const QByteArray s = textArg(argv[0]);
    sqlite3_result_int64(ctx, byteLength(s.constData(), s.size(), charsetOf(ctx)));
}

// ltrim and rtrim: the characters of the set (a blank by default) off one end.
void trimSide(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool left)
{
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    const QString s = valueText(argv[0]);
    const QString set = argc > 1 ? valueText(argv[1]) : QStringLiteral(" ");
    qsizetype b = 0, e = s.size();
    if (left) while (b < e && set.contains(s[b])) ++b;
    else while (e > b && set.contains(s[e - 1])) --e;
    resultText(ctx, s.mid(b, e - b));
}

void ltrim(sqlite3_context *ctx, int argc, sqlite3_value **argv) { trimSide(ctx, argc, argv, true); }
void rtrim(sqlite3_context *ctx, int argc, sqlite3_value **argv) { trimSide(ctx, argc, argv, false); }

// ora_trim(s, c, side): TRIM([LEADING|TRAILING|BOTH] c FROM s), side 'L', 'T' or 'B'.
void trimFrom(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(3, argv)) { sqlite3_result_null(ctx); return; }
    const QString s = valueText(argv[0]), c = valueText(argv[1]), side = valueText(argv[2]);
    if (c.size() != 1) { resultError(ctx, QStringLiteral("ORA-30001: trim set should have only one character")); return; }
    qsizetype b = 0, e = s.size();
    if (side != u'T') while (b < e && s[b] == c[0]) ++b;
    if (side != u'L') while (e > b && s[e - 1] == c[0]) --e;
    resultText(ctx, s.mid(b, e - b));
}

// translate(s, from, to): each character of from becomes the one at its place
// in to; those past the end of to are removed.
void translate(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    const QList<uint> from = valueText(argv[1]).toUcs4(), to = valueText(argv[2]).toUcs4();
    QList<uint> out;
    for (uint c : valueText(argv[0]).toUcs4()) {
        const qsizetype at = from.indexOf(c);
        if (at < 0) out.append(c);
        else if (at < to.size()) out.append(to[at]);
    }
    resultText(ctx, QString::fromUcs4(reinterpret_cast<const char32_t *>(out.constData()), out.size()));
}

// The first letter of each word in capitals, the others small; words end at
// anything that is not a letter or a digit.
void initcap(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) { sqlite3_result_null(ctx); return; }
    QString s = valueText(argv[0]);
    bool wordStart = true;
    for (QChar &c : s) {
        c = wordStart ? c.toUpper() : c.toLower();
        wordStart = !c.isLetterOrNumber();
    }
    resultText(ctx, s);
}

// The bytes of one character in the character set, as one number: chr and ascii
// take it so. ZHS16GBK's codes are GBK's; one that is no character reads as
// '?', as a client sees such a byte.
QString characterOfCode(qint64 code, Charset charset)
{
    QByteArray bytes;
    for (qint64 v = code; v > 0; v >>= 8) bytes.prepend(char(v & 0xFF));
    if (bytes.isEmpty()) bytes.append('\0');
    thread_local QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    thread_local QStringDecoder gbk("GBK", QStringDecoder::Flag::Stateless);
    QStringDecoder &decoder = charset == Charset::ZHS16GBK ? gbk : utf8;
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) { // it keeps the error (see bytesIn): a fresh one
        decoder = charset == Charset::ZHS16GBK ? QStringDecoder("GBK", QStringDecoder::Flag::Stateless)
                                               : QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        return QStringLiteral("?");
    }
    return text.toUcs4().size() == 1 ? text : QStringLiteral("?");
}

qint64 codeOfCharacter(const QString &character, Charset charset)
{
    qint64 code = 0;
    for (const char b : bytesIn(character, charset)) code = code << 8 | uchar(b);
    return code;
}

// chr(n): the character whose code in the character set is n.
void chr(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) { sqlite3_result_null(ctx); return; }
    auto n = integerArg(ctx, argv[0]);
    if (!n || outOfRange(ctx, *n, 0)) return;
    const QByteArray text = characterOfCode(*n, charsetOf(ctx)).toUtf8();
    resultUtf8(ctx, text.constData(), text.size());
}

// ascii(s): the code of the first character, as chr takes it.
void ascii(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNull(argv[0])) { sqlite3_result_null(ctx); return; }
    const QString s = valueText(argv[0]);
    const qsizetype size = s.size() > 1 && s[0].isHighSurrogate() ? 2 : 1;
    sqlite3_result_int64(ctx, codeOfCharacter(s.left(size), charsetOf(ctx)));
}

// A NULL or empty search leaves the text; a NULL replacement removes it.
void replace(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0])) { sqlite3_result_null(ctx); return; }
    QString s = valueText(argv[0]);
    const QString search = valueText(argv[1]);
    if (!search.isEmpty()) s.replace(search, argc > 2 ? valueText(argv[2]) : QString());
    resultText(ctx, s);
}

// Columns a character takes on a terminal: two for the East Asian wide
// and full-width ones (Chinese, Japanese, Korean, full-width forms).
int displayWidth(char32_t c)
{
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F)
        || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
        || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? 2 : 1;
}

// Appends the characters of source, repeated when asked, while they fit in
// width columns; returns the columns left.
qint64 appendFitting(QList<uint> &out, const QList<uint> &source, qint64 width, bool repeat)
{
    do {
        for (uint c : source) {
            if (displayWidth(c) > width) return width;
            width -= displayWidth(c);
            out.append(c);
        }
    } while (repeat);
    return width;
}

// lpad and rpad: to n columns as displayed, as Oracle counts them (a Chinese
// character takes two), cutting a longer text; a wide character that does
// not fit whole leaves a blank.
void pad(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool left)
{
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    auto n = integerArg(ctx, argv[1]);
    if (!n) return;
    const QList<uint> s = valueText(argv[0]).toUcs4();
    const QList<uint> filler = argc > 2 ? valueText(argv[2]).toUcs4() : QList<uint>{' '};
    if (*n < 1 || filler.isEmpty()) { sqlite3_result_null(ctx); return; }
    *n = std::min<qint64>(*n, 4000); // a VARCHAR2 of SQL holds no more
    QList<uint> kept, fill;
    qint64 rest = appendFitting(kept, s, *n, false);
    if (kept.size() == s.size()) rest = appendFitting(fill, filler, rest, true);
    const QList<uint> blanks(rest, ' ');
    const QList<uint> out = left ? blanks + fill + kept : kept + fill + blanks;
    resultText(ctx, QString::fromUcs4(reinterpret_cast<const char32_t *>(out.constData()), out.size()));
}

void lpad(sqlite3_context *ctx, int argc, sqlite3_value **argv) { pad(ctx, argc, argv, true); }
void rpad(sqlite3_context *ctx, int argc, sqlite3_value **argv) { pad(ctx, argc, argv, false); }

// instr(s, sub [, position [, occurrence]]); a negative position searches backwards from the end.
std::optional<qint64> instrOf(sqlite3_context *ctx, int argc, sqlite3_value **argv, const QString &s, const QString &sub)
{
    const auto pos = argc > 2 ? integerArg(ctx, argv[2]) : std::optional<qint64>(1);
    const auto occurrence = pos && argc > 3 ? integerArg(ctx, argv[3]) : pos ? std::optional<qint64>(1) : std::nullopt;
    if (!pos || !occurrence || outOfRange(ctx, *occurrence, 1)) return std::nullopt;
    if (*pos == 0 || sub.isEmpty()) return 0;
    qsizetype at = *pos > 0 ? *pos - 1 : s.size() + *pos;
    for (qint64 found = 0;; ++at) {
        if (at < 0) return 0;
        at = *pos > 0 ? s.indexOf(sub, at) : s.lastIndexOf(sub, at);
        if (at < 0) return 0;
        if (++found == *occurrence) return at + 1;
        if (*pos < 0) at -= 2; // the loop's ++at moves one on; backwards goes one back
    }
}

void instr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    const QString s = valueText(argv[0]);
    const auto at = instrOf(ctx, argc, argv, s, valueText(argv[1]));
    if (at) sqlite3_result_int64(ctx, *at);
}

// instrb: the byte position in the server's character set of the character instr finds.
void instrb(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    const QString s = valueText(argv[0]);
    const auto at = instrOf(ctx, argc, argv, s, valueText(argv[1]));
    if (!at) return;
    const QByteArray before = s.left(*at - 1).toUtf8();
    sqlite3_result_int64(ctx, *at == 0 ? 0 : byteLength(before.constData(), before.size(), charsetOf(ctx)) + 1);
}

void concat(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    resultText(ctx, valueText(argv[0]) + valueText(argv[1]));
}

const FunctionSpec kTextFunctions[] = {
    {"substr", 2, substr, true},
    {"substr", 3, substr, true},
    {"substrb", 2, substrb, true},
    {"substrb", 3, substrb, true},
    {"lengthb", 1, lengthb, true},
    {"ltrim", 1, ltrim, true},
    {"ltrim", 2, ltrim, true},
    {"rtrim", 1, rtrim, true},
    {"rtrim", 2, rtrim, true},
    {"replace", 2, replace, true},
    {"replace", 3, replace, true},
    {"lpad", 2, lpad, true},
    {"lpad", 3, lpad, true},
    {"rpad", 2, rpad, true},
    {"rpad", 3, rpad, true},
    {"instr", 2, instr, true},
    {"instr", 3, instr, true},
    {"instr", 4, instr, true},
    {"instrb", 2, instrb, true},
    {"instrb", 3, instrb, true},
    {"instrb", 4, instrb, true},
    {"concat", 2, concat, true},
    {"translate", 3, translate, true},
    {"ora_trim", 3, trimFrom, true},
    {"initcap", 1, initcap, true},
    {"chr", 1, chr, true},
    {"ascii", 1, ascii, true},
};

}

FunctionList textFunctions() { return kTextFunctions; }

}
