#include "platform/oradb/oradatemask.h"

namespace OraDb {

namespace {

using Element = DateMask::Element;

struct Spelling {
    const char *name;
    Element::Kind kind;
};

// Longest spellings first, so HH24 wins over HH and MONTH over MON.
const Spelling kSpellings[] = {
    {"HH24", Element::Hour24}, {"HH12", Element::Hour12}, {"YYYY", Element::Year4}, {"RRRR", Element::RoundYear4},
    {"MONTH", Element::MonthName}, {"MON", Element::MonthAbbrev}, {"A.M.", Element::Meridian}, {"P.M.", Element::Meridian},
    {"DAY", Element::DayName}, {"DY", Element::DayAbbrev}, {"AM", Element::Meridian}, {"PM", Element::Meridian},
    {"FM", Element::FillMode}, {"HH", Element::Hour12}, {"YY", Element::Year2}, {"RR", Element::RoundYear2},
    {"MM", Element::Month}, {"DD", Element::Day}, {"MI", Element::Minute}, {"SS", Element::Second}, {"J", Element::Julian},
};

const char *const kMonths[] = {"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY",
                               "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

const QLatin1StringView kNotRecognized("ORA-01821: date format not recognized");

bool elementsOf(const QString &mask, std::vector<Element> &out, QString &error)
{
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask[i];
        if (c == u'"') {
            const qsizetype end = mask.indexOf(u'"', i + 1);
            if (end < 0) { error = kNotRecognized; return false; }
            out.push_back({Element::Literal, mask.mid(i + 1, end - i - 1)});
            i = end + 1;
            continue;
        }
        bool found = false;
        for (const Spelling &s : kSpellings) {
            const QLatin1StringView name(s.name);
            if (QStringView(mask).mid(i, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                out.push_back({s.kind, mask.mid(i, name.size())});
                i += name.size();
                found = true;
                break;
            }
        }
        if (found) continue;
        if (c.isLetterOrNumber()) { error = kNotRecognized; return false; }
        out.push_back({Element::Separator, QString(c)});
        ++i;
    }
    return true;
}

int widthOf(Element::Kind k)
{
    switch (k) {
    case Element::Year4: case Element::RoundYear4: return 4;
    case Element::Julian: return 7;
    default: return 2;
    }
}

// The index of the name that text starts with, in full or by its first three letters; its length in used.
int nameAt(QStringView text, const char *const *names, int count, qsizetype &used)
{
    for (int k = 0; k < count; ++k) {
        const QLatin1StringView name(names[k]);
        for (const qsizetype length : {name.size(), qsizetype(3)}) {
            if (text.left(length).compare(name.left(length), Qt::CaseInsensitive) == 0) {
                used = length;
                return k;
            }
        }
    }
    return -1;
}

// A two-digit RR year: the century that puts it nearest to this year.
int roundYear(int yy, int thisYear)
{
    const int century = thisYear / 100 * 100;
    const int current = thisYear % 100;
    if (yy < 50 && current >= 50) return century + 100 + yy;
    if (yy >= 50 && current < 50) return century - 100 + yy;
    return century + yy;
}

// Writes a name in the case of the mask's spelling: MON JAN, Mon Jan, mon jan.
QString inCaseOf(const QString &spelling, const QString &upper)
{
    if (spelling[0].isLower()) return upper.toLower();
    if (spelling.size() > 1 && spelling[1].isLower()) return upper.left(1) + upper.mid(1).toLower();
    return upper;
}

}

DateMask::DateMask(const QString &mask)
{
    if (!elementsOf(mask, m_elements, m_error)) m_elements.clear();
}

std::optional<Date> DateMask::read(QStringView text, QString &error, QDate &today) const
{
    if (!m_error.isEmpty()) { error = m_error; return std::nullopt; }
    auto now = [&today]() -> const QDate & {
        if (today.isNull()) today = QDate::currentDate();
        return today;
    };
    std::optional<int> year, month;
    int day = 1, hour = 0, minute = 0, second = 0;
    int meridian = -1; // 0 AM, 1 PM
    bool twelveHour = false;
    qint64 julian = -1;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    for (const Element &e : m_elements) {
        if (e.kind == Element::Separator) {
            while (pos < n && !text[pos].isLetterOrNumber()) ++pos;
            continue;
        }
        if (e.kind == Element::Literal) {
            if (text.mid(pos).startsWith(e.text, Qt::CaseInsensitive)) pos += e.text.size();
            continue;
        }
        if (e.kind == Element::FillMode) continue;
        if (pos >= n) break; // Oracle lets the input end early: the rest keep their defaults
        const QStringView rest = text.mid(pos);
        qsizetype used = 0;
        switch (e.kind) {
        case Element::MonthAbbrev: case Element::MonthName: {
            const int k = nameAt(rest, kMonths, 12, used);
            if (k < 0) { error = QStringLiteral("ORA-01843: not a valid month"); return std::nullopt; }
            month = k + 1;
            pos += used;
            continue;
        }
        case Element::DayAbbrev: case Element::DayName:
            if (nameAt(rest, kDayNames, 7, used) < 0) { error = QStringLiteral("ORA-01846: not a valid day of the week"); return std::nullopt; }
            pos += used;
            continue;
        case Element::Meridian: {
            const bool dotted = rest.size() >= 4 && rest[1] == u'.';
            const QChar first = rest[0].toUpper();
            const bool valid = (first == u'A' || first == u'P') && rest.size() >= 2
                && (dotted ? rest.left(4).compare(QString(first) + QStringLiteral(".M."), Qt::CaseInsensitive) == 0
                           : rest[1].toUpper() == u'M');
            if (!valid) { error = QStringLiteral("ORA-01855: AM/A.M. or PM/P.M. required"); return std::nullopt; }
            meridian = first == u'P';
            pos += dotted ? 4 : 2;
            continue;
        }
        default: break;
        }
        const qsizetype start = pos;
        while (pos < n && pos - start < widthOf(e.kind) && text[pos].isDigit()) ++pos;
        if (pos == start) {
            error = QStringLiteral("ORA-01858: a non-numeric character was found where a numeric was expected");
            return std::nullopt;
        }
        const qint64 v = text.mid(start, pos - start).toLongLong();
        switch (e.kind) {
        case Element::Year4: year = int(v); break;
        case Element::Year2: year = now().year() / 100 * 100 + int(v); break;
        case Element::RoundYear2: year = roundYear(int(v), now().year()); break;
        case Element::RoundYear4: year = pos - start <= 2 ? roundYear(int(v), now().year()) : int(v); break;
        case Element::Month: month = int(v); break;
        case Element::Day: day = int(v); break;
        case Element::Julian: julian = v; break;
        case Element::Hour24: hour = int(v); break;
        case Element::Hour12: hour = int(v); twelveHour = true; break;
        case Element::Minute: minute = int(v); break;
        case Element::Second: second = int(v); break;
        default: break;
        }
    }
    while (pos < n && text[pos].isSpace()) ++pos;
    if (pos < n) { error = QStringLiteral("ORA-01830: date format picture ends before converting entire input string"); return std::nullopt; }
    if (julian >= 0) {
        if (julian < 1) { error = QStringLiteral("ORA-01854: julian date must be between 1 and 5373484"); return std::nullopt; }
        int y = 0, m = 0;
        QDate::fromJulianDay(julian).getDate(&y, &m, &day);
        year = y;
        month = m;
    }
    if (twelveHour || meridian >= 0) {
        if (hour < 1 || hour > 12) { error = QStringLiteral("ORA-01849: hour must be between 1 and 12"); return std::nullopt; }
        hour = hour % 12 + (meridian == 1 ? 12 : 0);
    }
    const int y = year ? *year : now().year();
    const int m = month ? *month : now().month();
    if (y < 1 || y > 9999) { error = QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0"); return std::nullopt; }
    if (m < 1 || m > 12) { error = QStringLiteral("ORA-01843: not a valid month"); return std::nullopt; }
    if (day < 1 || day > QDate(y, m, 1).daysInMonth()) { error = QStringLiteral("ORA-01847: day of month must be between 1 and last day of month"); return std::nullopt; }
    if (hour > 23) { error = QStringLiteral("ORA-01850: hour must be between 0 and 23"); return std::nullopt; }
    if (minute > 59) { error = QStringLiteral("ORA-01851: minutes must be between 0 and 59"); return std::nullopt; }
    if (second > 59) { error = QStringLiteral("ORA-01852: seconds must be between 0 and 59"); return std::nullopt; }
    return Date{y, m, day, hour, minute, second};
}

QString DateMask::write(const Date &d) const
{
    bool fill = true; // FM switches off the leading zeros and the blanks after names
    auto digits = [&fill](qint64 v, int width) { return fill ? QString::number(v).rightJustified(width, u'0') : QString::number(v); };
    auto name = [&fill](const Element &e, const char *upper) {
        const QString text = inCaseOf(e.text, QString::fromLatin1(upper));
        return fill ? text.leftJustified(9, u' ') : text;
    };
    QString out;
    for (const Element &e : m_elements) {
        switch (e.kind) {
        case Element::Year4: case Element::RoundYear4: out += digits(d.year, 4); break;
        case Element::Year2: case Element::RoundYear2: out += digits(d.year % 100, 2); break;
        case Element::Month: out += digits(d.month, 2); break;
        case Element::MonthAbbrev: out += inCaseOf(e.text, QString::fromLatin1(kMonths[d.month - 1]).left(3)); break;
        case Element::MonthName: out += name(e, kMonths[d.month - 1]); break;
        case Element::Day: out += digits(d.day, 2); break;
        case Element::DayAbbrev: out += inCaseOf(e.text, QString::fromLatin1(kDayNames[d.calendarDate().dayOfWeek() - 1]).left(3)); break;
        case Element::DayName: out += name(e, kDayNames[d.calendarDate().dayOfWeek() - 1]); break;
        case Element::Julian: out += digits(d.calendarDate().toJulianDay(), 7); break;
        case Element::Hour24: out += digits(d.hour, 2); break;
        case Element::Hour12: out += digits(d.hour % 12 == 0 ? 12 : d.hour % 12, 2); break;
        case Element::Minute: out += digits(d.minute, 2); break;
        case Element::Second: out += digits(d.second, 2); break;
        case Element::Meridian: {
            const QString m = d.hour < 12 ? QStringLiteral("A") : QStringLiteral("P");
            out += inCaseOf(e.text, e.text.size() == 4 ? m + QStringLiteral(".M.") : m + u'M');
            break;
        }
        case Element::FillMode: fill = !fill; break;
        case Element::Separator: case Element::Literal: out += e.text; break;
        }
    }
    return out;
}

}
