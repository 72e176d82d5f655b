/*
 * Turns numbers into text and text into numbers under Oracle format models, and writes a number as
 * plain text when there is no model. Formatting and parsing both start by having the format string
 * broken into a Model, so they accept the same elements and refuse an unknown one with the same
 * error. Formatting then either goes to the scientific writer or rounds, fills the digit places
 * from the right and puts the sign and currency around them. Nothing is kept between calls;
 * failure is an empty optional with error filled in.
 */
#include "platform/oradb/oranumberformat.h"

#include "platform/oradb/oravalues.h"

#include <QLocale>
#include <cmath>

namespace OraDb {

namespace {

const QLatin1StringView kBadFormat("ORA-01481: invalid number format model");

// Once modelOf returns it, at most one of the four sign styles is set, dollar and local exclude
// each other, integer never starts with a separator, and integer and fraction are not both empty.
struct Model {
    bool fm = false, scientific = false, leadingSign = false, trailingSign = false, minus = false, brackets = false, dollar = false, local = false;
    QString integer; // the 9, 0 and group separators before the point
    QString fraction; // the 9 and 0 after it
    bool point = false;
};

std::optional<Model> modelOf(const QString &format, QString &error)
{
    Model m;
    QString f = format.toUpper();
    auto take = [&f](QLatin1StringView s, bool atEnd) {
        if (!(atEnd ? f.endsWith(s) : f.startsWith(s))) return false;
        if (atEnd) f.chop(s.size());
        else f.remove(0, s.size());
        return true;
    };
    // The prefixes may come in any order, as in FM$S999 or SFM$999, so the loop runs until a pass
    // takes nothing. A second sign or currency is not taken; it stays in f and is refused as an
    // unknown element below.
    for (bool more = true; more;) {
        more = false;
        if (take(QLatin1StringView("FM"), false)) more = m.fm = true;
        if (!m.leadingSign && !m.trailingSign && take(QLatin1StringView("S"), false)) more = m.leadingSign = true;
        if (!m.dollar && !m.local && take(QLatin1StringView("$"), false)) more = m.dollar = true;
        if (!m.dollar && !m.local && take(QLatin1StringView("L"), false)) more = m.local = true;
    }
    if (!m.leadingSign) {
        if (take(QLatin1StringView("MI"), true)) m.minus = true;
        else if (take(QLatin1StringView("PR"), true)) m.brackets = true;
        else if (take(QLatin1StringView("S"), true)) m.trailingSign = true;
    }
    // EEEE stands before a trailing sign, so it can be matched at the end only after MI, PR or S
    // has been cut off.
    m.scientific = take(QLatin1StringView("EEEE"), true);
    for (const QChar c : f) {
        if (c == u'.' || c == u'D') {
            if (m.point) { error = kBadFormat; return std::nullopt; }
            m.point = true;
        } else if (c == u'9' || c == u'0') {
            (m.point ? m.fraction : m.integer) += c;
        } else if ((c == u',' || c == u'G') && !m.point && !m.integer.isEmpty()) {
            // G and the comma are stored alike, so later code looks for the comma only.
            m.integer += u',';
        } else {
            error = kBadFormat;
            return std::nullopt;
        }
    }
    if (m.integer.isEmpty() && m.fraction.isEmpty()) { error = kBadFormat; return std::nullopt; }
    return m;
}

qsizetype digitCount(const QString &s) { return s.size() - s.count(u','); }

// The digits of a positive value rounded half away from zero to count
// significant ones, in its shortest decimal form, and the power of ten of the first.
QString significantDigits(double value, qsizetype count, int &exponent)
{
    const QString e = QString::number(value, 'e', QLocale::FloatingPointShortest); // d.ddde+XX
    const qsizetype at = e.indexOf(u'e');
    exponent = QStringView(e).mid(at + 1).toInt();
    QString digits = e.left(at).remove(u'.');
    // The first dropped digit of the shortest decimal form decides, not the binary value: 1.005 to
    // three digits gives 1.01, although the double lies just below 1.005.
    const bool up = digits.size() > count && digits[count] >= u'5';
    digits = digits.left(count).leftJustified(count, u'0');
    if (!up) return digits;
    qsizetype i = count - 1;
    for (; i >= 0 && digits[i] == u'9'; --i) digits[i] = u'0';
    if (i >= 0) {
        digits[i] = QChar(digits[i].unicode() + 1);
        return digits;
    }
    ++exponent; // 9.96 is 1.0E+01
    return u'1' + digits.left(count - 1);
}

// 9.9EEEE: one digit before the point, the fraction's digits, and a signed
// exponent of at least two digits: " 1.2E+03", "-1.0E+123".
QString scientific(double value, const Model &m)
{
    int exponent = 0;
    // Zero has no first significant digit, so its digits are written directly and the exponent
    // stays 0.
    const QString digits = value == 0 ? QString(m.fraction.size() + 1, u'0') : significantDigits(std::fabs(value), m.fraction.size() + 1, exponent);
    // The integer places beyond the one digit shown become blanks; a model such as .9EEEE has
    // none, hence the lower bound of 0.
    QString out = QString(std::max<qsizetype>(digitCount(m.integer) - 1, 0), u' ') + (value < 0 ? u'-' : m.leadingSign ? u'+' : u' ');
    out += digits.left(1) + (m.point ? u'.' + digits.mid(1) : QString()) + u'E' + (exponent < 0 ? u'-' : u'+')
        + QString::number(std::abs(exponent)).rightJustified(2, u'0');
    return m.fm ? out.trimmed() : out;
}

}

std::optional<QString> formatOracleNumber(double value, const QString &format, QString &error)
{
    const auto m = modelOf(format, error);
    if (!m) return std::nullopt;
    if (m->scientific) return scientific(value, *m);
    // Rounding comes before the sign and the width are judged: -0.004 under 9.99 becomes zero and
    // gets no minus, and 9.96 under 9.9 becomes 10.0, which no longer fits and gives ####.
    const double rounded = roundDecimal(value, int(m->fraction.size()));
    const bool negative = rounded < 0;
    const QString digits = QString::number(std::fabs(rounded), 'f', int(m->fraction.size()));
    const qsizetype dot = digits.indexOf(u'.');
    QString whole = digits.left(dot < 0 ? digits.size() : dot);
    const QString fraction = dot < 0 ? QString() : digits.mid(dot + 1);
    // This also lets 0.5 fit a model with no integer places, such as .9; a 0 in the model brings
    // the zero back below.
    if (whole == u'0' && (!m->fraction.isEmpty() || m->integer.isEmpty())) whole.clear(); // ".5", as Oracle writes it
    // Counts the places from the leftmost 0 to the point, separators left out: 3 for 9,099.
    const qsizetype zeros = m->integer.contains(u'0') ? digitCount(m->integer.mid(m->integer.indexOf(u'0'))) : 0;
    if (whole.size() > digitCount(m->integer)) {
        // One # for each place, separator and point, and one for the sign.
        const qsizetype width = m->integer.size() + (m->point ? 1 : 0) + m->fraction.size() + 1;
        return QString(width, u'#');
    }
    if (whole.isEmpty() && zeros == 0 && fraction.isEmpty()) whole = QStringLiteral("0");
    // The integer part right to left: digits, then zeros as far as the leftmost 0, then blanks.
    QString integer;
    // position counts digit places from the right, and next runs below zero once the digits are
    // used up. 42 under 9,099 gives 2, 4, a zero, the comma and a blank, which the next loop turns
    // into two blanks and 042.
    qsizetype next = whole.size() - 1, position = 0;
    for (qsizetype i = m->integer.size() - 1; i >= 0; --i) {
        if (m->integer[i] == u',') { integer.prepend(u','); continue; }
        integer.prepend(next >= 0 ? whole[next] : position < zeros ? u'0' : u' ');
        --next;
        ++position;
    }
    // A separator with no digit to its left is a blank.
    for (qsizetype i = 0; i < integer.size() && (integer[i] == u' ' || integer[i] == u','); ++i) integer[i] = u' ';
    QString body = integer;
    if (m->point) {
        QString f = fraction;
        if (m->fm) { // the trailing zeros of 9s go
            // A 0 in the model stops the cut: 1.5 under FM9.909 has the fraction 500, loses only
            // its last zero and ends as 1.50.
            qsizetype keep = f.size();
            while (keep > 0 && f[keep - 1] == u'0' && m->fraction[keep - 1] == u'9') --keep;
            f.truncate(keep);
        }
        body += u'.' + f;
    }
    // The sign and currency go right before the first shown character, after the blanks of unused
    // places: -5 under $999 is two blanks and then -$5.
    const qsizetype firstShown = [&] { qsizetype k = 0; while (k < body.size() && body[k] == u' ') ++k; return k; }();
    QString prefix = m->dollar ? QStringLiteral("$") : m->local ? QStringLiteral("$") : QString();
    if (m->local && !m->fm) prefix = prefix.rightJustified(10, u' '); // L holds room for a longer currency symbol
    if (m->leadingSign) prefix.prepend(negative ? u'-' : u'+');
    else if (!m->minus && !m->trailingSign && !m->brackets) prefix.prepend(negative ? u'-' : u' ');
    QString suffix;
    if (m->minus) suffix = negative ? QStringLiteral("-") : QStringLiteral(" ");
    if (m->trailingSign) suffix = negative ? QStringLiteral("-") : QStringLiteral("+");
    if (m->brackets) {
        prefix.prepend(negative ? u'<' : u' ');
        suffix = negative ? QStringLiteral(">") : QStringLiteral(" ");
    }
    QString out = body.left(firstShown) + prefix + body.mid(firstShown) + suffix;
    if (m->fm) out = out.trimmed();
    return out;
}

std::optional<double> parseOracleNumber(const QString &text, const QString &format, QString &error)
{
    const auto m = modelOf(format, error);
    if (!m) return std::nullopt;
    QString t = text.trimmed();
    bool negative = false;
    auto sign = [&](bool atEnd) {
        // Empty text gives a null character, which matches neither sign, so front and back are not
        // called on it.
        const QChar c = t.isEmpty() ? QChar() : atEnd ? t.back() : t.front();
        if (c != u'-' && c != u'+') return;
        negative = c == u'-';
        if (atEnd) t.chop(1);
        else t.remove(0, 1);
    };
    if (m->brackets && t.startsWith(u'<') && t.endsWith(u'>')) { negative = true; t = t.mid(1, t.size() - 2); }
    // The sign is looked for only where the model puts it; one at the other end stays in the text
    // and fails the digit check.
    if (m->minus || m->trailingSign) sign(true);
    else sign(false);
    // Blanks between the sign and the number, as in "5 -", would otherwise fail the digit check.
    t = t.trimmed();
    if ((m->dollar || m->local) && t.startsWith(u'$')) t.remove(0, 1);
    t.remove(u',');
    const qsizetype dot = t.indexOf(u'.');
    const QString whole = dot < 0 ? t : t.left(dot);
    const QString fraction = dot < 0 ? QString() : t.mid(dot + 1);
    // Text may have fewer digits than the model but not more, and nothing is rounded: 1.25 under
    // 9.9 is refused.
    bool ok = !t.isEmpty() && whole.size() <= digitCount(m->integer) && fraction.size() <= m->fraction.size()
        && (dot < 0 || m->point);
    for (const QChar c : whole + fraction) ok = ok && c.isDigit();
    if (!ok) { error = kInvalidNumber; return std::nullopt; }
    const double value = QString(whole.isEmpty() ? QStringLiteral("0") : whole).append(u'.').append(fraction).toDouble();
    return negative ? -value : value;
}

// Oracle writes a number in full unless that takes more than 64 characters.
QString oracleNumberText(double value)
{
    // The bound lies just below the largest qint64, so the cast cannot overflow.
    if (std::trunc(value) == value && std::fabs(value) < 9.2e18) return QString::number(qint64(value));
    QString text = QString::number(value, 'e', QLocale::FloatingPointShortest); // -d.ddde-XX
    const qsizetype e = text.indexOf(u'e');
    const int exponent = QStringView(text).mid(e + 1).toInt();
    const bool negative = text.startsWith(u'-');
    QString digits = text.mid(negative ? 1 : 0, e - (negative ? 1 : 0)).remove(u'.');
    QString plain;
    // The exponent places the point among the digits: 5e-02 becomes .05, 1e+20 is filled up with
    // 20 zeros, and 1.25e+01 becomes 12.5.
    if (exponent < 0) plain = u'.' + QString(-exponent - 1, u'0') + digits;
    else if (exponent + 1 >= digits.size()) plain = digits + QString(exponent + 1 - digits.size(), u'0');
    else plain = digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
    // The minus is not counted in the 64. 1e63 is still written in full, while 1e64 would take 65
    // characters and becomes 1E+64. The precision is one less than the digit count because one
    // digit stands before the point.
    if (plain.size() > 64) return QString::number(value, 'E', 35 < digits.size() ? 35 : int(digits.size()) - 1);
    return negative ? u'-' + plain : plain;
}

}
