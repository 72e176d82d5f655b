/*
 * Turns numbers and date-times into text by percent placeholders, digit masks with sections, and
 * date-time masks. FormatWithPlaceholder() formats the absolute value, then adds sign and padding,
 * and returns no value where format and number do not suit each other. FormatWithMask() replaces
 * the span from the first to the last digit position and treats the rest as literal text. Decimal
 * text comes from QString::number(), whose point is always '.', and gets the caller's separators
 * afterwards. FormatDateTimeMask() reads its mask in runs of equal letters.
 */
#include "platform/report/ValueFormats.h"

#include <QRegularExpression>
#include <cmath>

namespace Report {

namespace {

// Groups the digits of a whole-number text in threes.
QString grouped(const QString &digits, QChar thousands)
{
    // A separator precedes a digit when the digits from it to the end are a multiple of three:
    // 1234567 gets them before 2 and 5. A sign would be counted as a digit.
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += thousands;
        out += digits.at(i);
    }
    return out;
}

// A non-negative number with the decimals given, separators applied.
QString fixed(double value, int decimals, bool group, const NumberSeparators &s)
{
    QString text = QString::number(value, 'f', decimals);
    const qsizetype point = text.indexOf(u'.');
    QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    if (group) whole = grouped(whole, s.thousands);
    return fraction.isEmpty() ? whole : whole + s.decimal + fraction;
}

// The digits are significant ones, the first standing before the point: 1500 with 3 gives
// 1.50E+003.
QString scientific(double value, int digits, const NumberSeparators &s)
{
    QString text = QString::number(value, 'e', std::max(0, digits - 1)).toUpper();
    // The designer writes the exponent with a sign and three digits.
    const qsizetype e = text.indexOf(u'E');
    const QString mantissa = text.left(e);
    const int exponent = text.mid(e + 1).toInt();
    return QString(mantissa).replace(u'.', s.decimal) + u'E' + (exponent < 0 ? u'-' : u'+') +
           QStringLiteral("%1").arg(std::abs(exponent), 3, 10, QLatin1Char('0'));
}

// Uses plain notation for exponents from -5 to digits - 1, else an exponent without plus sign or
// padding. With 15 digits, 1234.5 is written with 11 decimals and loses its trailing zeros, while
// 1e15 becomes 1E15. It needs at least one digit, so the caller turns a precision of 0 into 15.
QString general(double value, int digits, const NumberSeparators &s)
{
    if (value == 0) return QStringLiteral("0");
    const int exponent = int(std::floor(std::log10(std::abs(value))));
    if (exponent < -5 || exponent >= digits) {
        QString text = QString::number(std::abs(value), 'e', digits - 1).toUpper();
        const qsizetype e = text.indexOf(u'E');
        QString mantissa = text.left(e);
        if (mantissa.contains(u'.')) {
            while (mantissa.endsWith(u'0')) mantissa.chop(1);
            if (mantissa.endsWith(u'.')) mantissa.chop(1);
        }
        return mantissa.replace(u'.', s.decimal) + u'E' + QString::number(text.mid(e + 1).toInt());
    }
    QString text = QString::number(std::abs(value), 'f', std::max(0, digits - 1 - exponent));
    // Without the test for a point, 100 at three digits would be stripped to 1.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    return text.replace(u'.', s.decimal);
}

const QRegularExpression &placeholder()
{
    // The captures are the left-align minus, the width, the precision and the kind: %-8.2f gives
    // -, 8, 2 and f.
    static const QRegularExpression p(QStringLiteral("%(-?)(\\d*)(?:\\.(\\d+))?([dDuUeEfFgGnNmMxXsS])"));
    return p;
}

}

bool IsPlaceholderFormat(const QString &format)
{
    QString rest = format;
    rest.replace(QLatin1StringView("%%"), QString());
    return rest.count(u'%') == 1 && placeholder().match(rest).hasMatch();
}

std::optional<QString> FormatWithPlaceholder(const QString &format, double value, const NumberSeparators &s)
{
    if (!IsPlaceholderFormat(format) || !std::isfinite(value)) return std::nullopt;
    const auto m = placeholder().match(format);
    const bool left = !m.captured(1).isEmpty();
    // A width mistyped as a long run of digits pads no further than a memo can show.
    const int width = std::min(m.captured(2).toInt(), 255);
    const bool hasPrecision = !m.captured(3).isEmpty();
    const int precision = std::min(m.captured(3).toInt(), 30);
    const QChar kind = m.captured(4).at(0).toLower();
    // The bound lies just under 2^63, about 9.22e18, so the cast to qint64 below cannot overflow.
    const bool whole = value == std::trunc(value) && std::abs(value) < 9.2e18;
    QString body;
    switch (kind.unicode()) {
    case 'd': case 'u':
        if (!whole || (kind == u'u' && value < 0)) return std::nullopt;
        // For whole numbers the precision is a least digit count: 42 under %.5d gives 00042.
        body = QStringLiteral("%1").arg(qint64(std::abs(value)), hasPrecision ? precision : 0, 10, QLatin1Char('0'));
        break;
    case 'x':
        if (!whole || value < 0) return std::nullopt;
        body = QStringLiteral("%1").arg(quint64(value), hasPrecision ? precision : 0, 16, QLatin1Char('0')).toUpper();
        break;
    case 'f': body = fixed(std::abs(value), hasPrecision ? precision : 2, false, s); break;
    case 'n': body = fixed(std::abs(value), hasPrecision ? precision : 2, true, s); break;
    case 'm': body = QStringLiteral("¥") + fixed(std::abs(value), hasPrecision ? precision : 2, true, s); break;
    case 'e': body = scientific(std::abs(value), hasPrecision ? precision : 15, s); break;
    case 'g': body = general(std::abs(value), hasPrecision && precision > 0 ? precision : 15, s); break;
    case 's': body = general(std::abs(value), 15, s); break;
    }
    // The sign depends on what is printed: -0.001 under %.2f yields 0.00 without a minus. For
    // currency the minus goes behind the mark, as in ¥-5.00.
    if (value < 0 && body.contains(QRegularExpression(QStringLiteral("[1-9]")))) body = kind == u'm' ? QStringLiteral("¥-") + body.mid(1) : u'-' + body;
    if (body.size() < width) body = left ? body.leftJustified(width) : body.rightJustified(width);
    // The match's offsets refer to the format as given, so the placeholder is replaced before
    // doubled percent signs shrink to one: 12.5 under %.1f%% gives 12.5%.
    QString out = format;
    out.replace(m.capturedStart(), m.capturedLength(), body);
    return out.replace(QLatin1StringView("%%"), QLatin1StringView("%"));
}

QString FormatWithMask(const QString &mask, double value, const NumberSeparators &s)
{
    // Sections for positive, negative and zero values; quoted text between.
    QStringList sections;
    QString current;
    QChar quote;
    // Quote marks stay in the sections because the later passes need them to tell text from digit
    // positions.
    for (const QChar c : mask) {
        if (!quote.isNull()) quote = c == quote ? QChar() : quote;
        else if (c == u'"' || c == u'\'') quote = c;
        else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    QString section = sections.first();
    bool sign = value < 0;
    // A section for negatives replaces the automatic minus: -5 under 0.00;(0.00) prints (5.00). An
    // empty one falls back to the first section, sign included.
    if (value < 0 && sections.size() > 1 && !sections.at(1).isEmpty()) {
        section = sections.at(1);
        sign = false;
    } else if (value == 0 && sections.size() > 2 && !sections.at(2).isEmpty()) {
        section = sections.at(2);
    }
    // The digits' shape: zeros before and after the point are always printed, # only where needed.
    int leadingZeros = 0, minDecimals = 0, maxDecimals = 0;
    // Once digit positions have begun, the first other unquoted character sets placed, and a
    // period after it is text: 5 under "0 kg." keeps its final period.
    bool group = false, afterPoint = false, placed = false;
    qsizetype first = -1, last = -1;
    quote = QChar();
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (!quote.isNull()) { if (c == quote) quote = QChar(); continue; }
        if (c == u'"' || c == u'\'') { quote = c; continue; }
        if (c == u'0' || c == u'#') {
            if (first < 0) first = i;
            last = i;
            if (afterPoint) {
                ++maxDecimals;
                if (c == u'0') minDecimals = maxDecimals;
            } else if (c == u'0') ++leadingZeros;
        } else if (c == u'.' && !afterPoint && first >= 0 && !placed) {
            afterPoint = true;
            last = i;
        } else if (c == u',' && !afterPoint && first >= 0) {
            group = true;
            last = i;
        } else if (first >= 0) placed = true;
    }
    auto literal = [](const QString &text) {
        QString out;
        QChar q;
        for (const QChar c : text) {
            if (!q.isNull()) { if (c == q) q = QChar(); else out += c; }
            else if (c == u'"' || c == u'\'') q = c;
            else out += c;
        }
        return out;
    };
    if (first < 0) return literal(section);
    // Rounds to the most decimals the mask allows, then drops trailing zeros down to the least:
    // 2.5 under 0.0## goes from 2.500 to 2.5.
    QString digits = QString::number(std::abs(value), 'f', maxDecimals);
    QString whole = digits.section(u'.', 0, 0), fraction = digits.section(u'.', 1);
    while (fraction.size() > minDecimals && fraction.endsWith(u'0')) fraction.chop(1);
    // Padding comes before grouping so that added zeros are grouped too: 7 under 0,000 becomes
    // 0007 and then 0,007.
    whole = whole.rightJustified(leadingZeros, u'0');
    // Without a 0 before the point a lone zero is left out: 0.5 under #.00 prints .50.
    if (leadingZeros == 0 && whole == QLatin1StringView("0")) whole.clear();
    if (group) whole = grouped(whole, s.thousands);
    QString number = fraction.isEmpty() ? whole : whole + s.decimal + fraction;
    if (sign && number.contains(QRegularExpression(QStringLiteral("[1-9]")))) number.prepend(u'-');
    return literal(section.left(first)) + number + literal(section.mid(last + 1));
}

QString FormatDateTimeMask(const QString &mask, const QDateTime &moment)
{
    static const QStringList longDays = {QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"), QStringLiteral("星期四"),
                                         QStringLiteral("星期五"), QStringLiteral("星期六"), QStringLiteral("星期日")};
    static const QStringList shortDays = {QStringLiteral("周一"), QStringLiteral("周二"), QStringLiteral("周三"), QStringLiteral("周四"),
                                          QStringLiteral("周五"), QStringLiteral("周六"), QStringLiteral("周日")};
    static const QStringList months = {QStringLiteral("一月"), QStringLiteral("二月"), QStringLiteral("三月"), QStringLiteral("四月"),
                                       QStringLiteral("五月"), QStringLiteral("六月"), QStringLiteral("七月"), QStringLiteral("八月"),
                                       QStringLiteral("九月"), QStringLiteral("十月"), QStringLiteral("十一月"), QStringLiteral("十二月")};
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Searched ahead of the loop, since the hour can stand before the marker that switches it to
    // twelve-hour counting.
    const bool twelveHour = mask.contains(QLatin1StringView("am/pm"), Qt::CaseInsensitive) ||
                            mask.contains(QLatin1StringView("a/p"), Qt::CaseInsensitive);
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    QString out;
    // Set once an hour is written, so that a following m or mm means minutes: in yyyy-mm-dd hh:mm
    // the first mm is the month, the second the minute.
    bool afterHour = false;
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype end = mask.indexOf(c, i + 1);
            out += mask.mid(i + 1, (end < 0 ? mask.size() : end) - i - 1);
            i = end < 0 ? mask.size() : end + 1;
            continue;
        }
        if (mask.mid(i, 5).compare(QLatin1StringView("am/pm"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? QStringLiteral("上午") : QStringLiteral("下午");
            i += 5;
            continue;
        }
        if (mask.mid(i, 3).compare(QLatin1StringView("a/p"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? u'a' : u'p';
            i += 3;
            continue;
        }
        const QChar lower = c.toLower();
        qsizetype run = 1;
        while (i + run < mask.size() && mask.at(i + run).toLower() == lower) ++run;
        switch (lower.unicode()) {
        case 'y': out += run <= 2 ? two(date.year() % 100) : QString::number(date.year()); break;
        case 'm':
            if (afterHour && run <= 2) out += run == 1 ? QString::number(time.minute()) : two(time.minute());
            else out += run == 1 ? QString::number(date.month()) : run == 2 ? two(date.month()) : months.at(date.month() - 1);
            break;
        case 'd':
            out += run == 1 ? QString::number(date.day()) : run == 2 ? two(date.day())
                 : run == 3 ? shortDays.at(date.dayOfWeek() - 1) : run == 4 ? longDays.at(date.dayOfWeek() - 1)
                            : date.toString(QStringLiteral("yyyy-MM-dd"));
            break;
        case 'h': {
            // Hours 0 and 12 both become 12, and 13 becomes (13 + 11) % 12 + 1 = 1.
            const int hour = twelveHour ? (time.hour() + 11) % 12 + 1 : time.hour();
            out += run == 1 ? QString::number(hour) : two(hour);
            break;
        }
        case 'n': out += run == 1 ? QString::number(time.minute()) : two(time.minute()); break;
        case 's': out += run == 1 ? QString::number(time.second()) : two(time.second()); break;
        case 'z': out += run >= 3 ? QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0')) : QString::number(time.msec()); break;
        default: out += mask.mid(i, run);
        }
        // Punctuation and blanks keep the flag, like the colon in hh:mm, while a letter other than
        // h clears it. Quoted text and am/pm markers continue earlier and leave it as it was.
        afterHour = lower == u'h' || (afterHour && !lower.isLetter());
        i += run;
    }
    return out;
}

}
