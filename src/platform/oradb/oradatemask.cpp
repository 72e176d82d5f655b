/*
 * Parses an Oracle date format mask once into a list of elements, then walks that list to read
 * texts into dates and to write dates as texts. A mask that can't be parsed keeps an error, which
 * the full reader reports, and no elements. A mask of nothing but plain zero-padded fields and
 * one-byte separators also gets a byte template, which lets dates be read and written without
 * walking the elements. The fast reader gives no error text, and a text it turns down may still be
 * one the full reader accepts.
 */
#include "platform/oradb/oradatemask.h"

#include "platform/oradb/oraspelling.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace OraDb {

namespace {

using Element = DateMask::Element;

// One row of the table that elementsOf searches from the top; the first row that fits wins.
struct Spelling {
    const char *name;
    Element::Kind kind;
};

// A spelling stands before the shorter ones it starts with, so HH24 wins over HH,
// MONTH over MON and SSSSS over SS.
const Spelling kSpellings[] = {
    {"SSSSS", Element::SecondOfDay}, {"HH24", Element::Hour24}, {"HH12", Element::Hour12}, {"YYYY", Element::Year4},
    {"RRRR", Element::RoundYear4}, {"IYYY", Element::IsoYear}, {"YEAR", Element::YearName}, {"MONTH", Element::MonthName},
    {"A.M.", Element::Meridian}, {"P.M.", Element::Meridian}, {"A.D.", Element::Era}, {"B.C.", Element::Era},
    {"DDD", Element::DayOfYear}, {"DAY", Element::DayName}, {"YYY", Element::YearPart}, {"IYY", Element::IsoYearPart},
    {"MON", Element::MonthAbbrev}, {"DY", Element::DayAbbrev}, {"AM", Element::Meridian}, {"PM", Element::Meridian},
    {"AD", Element::Era}, {"BC", Element::Era}, {"IY", Element::IsoYearPart},
    {"FM", Element::FillMode}, {"HH", Element::Hour12}, {"YY", Element::Year2}, {"RR", Element::RoundYear2},
    {"MM", Element::Month}, {"RM", Element::RomanMonth}, {"DD", Element::Day}, {"MI", Element::Minute}, {"SS", Element::Second},
    {"WW", Element::WeekOfYear}, {"IW", Element::IsoWeek}, {"CC", Element::Century}, {"FF", Element::Fraction},
    {"Q", Element::Quarter}, {"W", Element::WeekOfMonth}, {"J", Element::Julian}, {"X", Element::Radix},
    {"D", Element::DayOfWeek}, {"Y", Element::YearPart}, {"I", Element::IsoYearPart},
};

// The short and long date and the short time of a territory.
struct Standard {
    const char *name, *mask;
};
// Built for each parse, since the two date masks depend on the territory. The masks are themselves
// written in the mask language, and elementsOf expands them.
std::array<Standard, 3> standardsOf(Territory territory)
{
    return {{{"DS", shortDateMask(territory)}, {"DL", longDateMask(territory)}, {"TS", "HH:MI:SS AM"}}};
}

const QLatin1StringView kNotRecognized("ORA-01821: date format not recognized");

// Tells which elements write a number and so may carry a TH or SP suffix. A kind not listed here
// counts as a number, so a new kind that writes a name or a text must be added to the list.
bool isNumber(Element::Kind k)
{
    switch (k) {
    case Element::RomanMonth: case Element::MonthAbbrev: case Element::MonthName: case Element::DayAbbrev: case Element::DayName:
    case Element::YearName: case Element::Era:
    case Element::Fraction: case Element::Radix: case Element::Meridian: case Element::FillMode: case Element::Separator:
    case Element::Literal:
        return false;
    default:
        return true;
    }
}

// Near the end of the text mid gives a shorter piece, which then differs from the word, so no
// bounds check is needed.
bool startsWith(QStringView text, qsizetype at, QLatin1StringView word)
{
    return text.mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// The TH, SP, SPTH or THSP after a number, if any.
void readSuffix(const QString &mask, qsizetype &i, Element &e)
{
    // The four-letter suffixes come first; otherwise SPTH would be taken as SP and leave a TH that
    // no element spells.
    for (const char *s : {"SPTH", "THSP", "SP", "TH"}) {
        const QLatin1StringView suffix(s);
        if (!startsWith(mask, i, suffix)) continue;
        e.spelled = suffix.contains(QLatin1StringView("SP"));
        e.ordinal = suffix.contains(QLatin1StringView("TH"));
        // Keeps TH as the mask writes it, because its case, not that of the element before it,
        // decides the case of the ordinal ending: DDth keeps th.
        if (e.ordinal) e.suffix = mask.mid(i + suffix.indexOf(QLatin1StringView("TH")), 2);
        i += suffix.size();
        return;
    }
}

// Appends the elements of mask to out, trying at each place a quoted text, then a territory's
// standard mask, then the spellings, and last a separator. On false, out may already hold the
// elements before the bad place; the constructor clears them.
bool elementsOf(const QString &mask, Territory territory, std::vector<Element> &out, QString &error)
{
    const auto standards = standardsOf(territory);
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask[i];
        if (c == u'"') {
            const qsizetype end = mask.indexOf(u'"', i + 1);
            // A quote that is never closed makes the whole mask invalid.
            if (end < 0) { error = kNotRecognized; return false; }
            out.push_back({Element::Literal, mask.mid(i + 1, end - i - 1)});
            i = end + 1;
            continue;
        }
        // DS, DL and TS each stand for a whole mask, whose elements join the same list at this
        // place.
        const auto standard = std::find_if(standards.begin(), standards.end(),
                                           [&](const Standard &s) { return startsWith(mask, i, QLatin1StringView(s.name)); });
        if (standard != standards.end()) {
            elementsOf(QString::fromUtf8(standard->mask), territory, out, error);
            i += 2;
            continue;
        }
        const Spelling *found = nullptr;
        for (const Spelling &s : kSpellings) {
            if (startsWith(mask, i, QLatin1StringView(s.name))) { found = &s; break; }
        }
        if (!found) {
            // A letter or digit that begins no spelling is an error; any other character stands
            // for itself.
            if (c.isLetterOrNumber()) { error = kNotRecognized; return false; }
            out.push_back({Element::Separator, QString(c)});
            ++i;
            continue;
        }
        const qsizetype size = qstrlen(found->name);
        // Keeps the mask's own spelling, since its case steers the case of names and its length
        // tells A.M. from AM and YYY from Y.
        Element e{found->kind, mask.mid(i, size)};
        i += size;
        // FF3 is one element with digits 3; a bare FF leaves digits unset, and write then picks
        // its own precision.
        if (e.kind == Element::Fraction && i < mask.size() && mask[i] >= u'1' && mask[i] <= u'9') e.digits = mask[i++].digitValue();
        if (isNumber(e.kind)) readSuffix(mask, i, e);
        out.push_back(e);
    }
    return true;
}

// The most digits read takes for a number, and the width to which write pads it with zeros. A kind
// without a case here gets 2.
int widthOf(const Element &e)
{
    switch (e.kind) {
    case Element::YearPart: case Element::IsoYearPart: return int(e.text.size()); // YYY, Y, IYY, IY, I
    case Element::Year4: case Element::RoundYear4: case Element::IsoYear: return 4;
    case Element::Julian: return 7;
    case Element::DayOfYear: return 3;
    case Element::SecondOfDay: return 5;
    case Element::Fraction: return 9;
    case Element::Quarter: case Element::WeekOfMonth: case Element::DayOfWeek: return 1;
    default: return 2;
    }
}

// The index of the longest name or abbreviation that text starts with (III, not I); its length in used.
int nameAt(QStringView text, const QStringList &names, const QStringList &abbreviations, qsizetype &used)
{
    int found = -1;
    used = 0;
    for (int k = 0; k < names.size(); ++k) {
        for (const QString &name : {names[k], abbreviations[k]}) {
            // Only a strictly longer match replaces the one found, so the order of the list
            // doesn't matter: for VIII the match grows from V through VI and VII to VIII. Without
            // a match the result is -1 and used is 0. Both lists must have the same length, as one
            // index serves both.
            if (name.size() > used && text.startsWith(name, Qt::CaseInsensitive)) {
                used = name.size();
                found = k;
            }
        }
    }
    return found;
}

// Serves as both the names and the abbreviations for nameAt, and as the list of names for write.
const QStringList &romanMonths()
{
    static const QStringList months{"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    return months;
}

// A two-digit RR year: the century that puts it nearest to this year.
int roundYear(int yy, int thisYear)
{
    // In 2024, 49 gives 2049 and 50 gives 1950; in 2060, 49 gives 2149 and 50 gives 2050.
    const int century = thisYear / 100 * 100;
    const int current = thisYear % 100;
    if (yy < 50 && current >= 50) return century + 100 + yy;
    if (yy >= 50 && current < 50) return century - 100 + yy;
    return century + yy;
}

// Writes words in the case of the mask's spelling: MON JAN, Mon Jan, mon jan,
// Year Twenty Twenty-Four.
QString inCaseOf(const QString &spelling, const QString &upper)
{
    // The first two characters of the spelling decide: a small first letter makes all small, a
    // capital followed by a small letter capitalizes each word, and anything else leaves capitals.
    // The spelling must not be empty, and upper must come in capitals.
    if (spelling[0].isLower()) return upper.toLower();
    if (spelling.size() < 2 || !spelling[1].isLower()) return upper;
    QString out = upper;
    // A letter that follows a letter becomes small, so the one after a blank or a hyphen stays a
    // capital: TWENTY-FOUR gives Twenty-Four.
    for (qsizetype i = 1; i < out.size(); ++i)
        if (out[i - 1].isLetter()) out[i] = out[i].toLower();
    return out;
}

// The width to which write pads every name of a list, so that columns of names line up.
qsizetype longest(const QStringList &names)
{
    qsizetype n = 0;
    for (const QString &name : names) n = std::max(n, name.size());
    return n;
}

// The result is an int, so n must not exceed 9.
int tenTo(int n)
{
    int v = 1;
    while (n-- > 0) v *= 10;
    return v;
}

// The ISO year may differ from the calendar year around January 1st: 2024-12-30 lies in week 1 of
// 2025.
int isoYearOf(const Date &d)
{
    int year = 0;
    d.calendarDate().weekNumber(&year);
    return year;
}

// The value a number element writes. The calendar is asked only by the
// elements that need it: a mask writes every row a query reads.
qint64 numberOf(const Element &e, const Date &d)
{
    switch (e.kind) {
    case Element::Year4: case Element::RoundYear4: return d.year;
    // The last digits of the year, as many as the mask has letters: YYY of 2024 is 24, which write
    // pads to 024.
    case Element::YearPart: return d.year % tenTo(widthOf(e));
    case Element::IsoYearPart: return isoYearOf(d) % tenTo(widthOf(e));
    case Element::Year2: case Element::RoundYear2: return d.year % 100;
    case Element::IsoYear: return isoYearOf(d);
    case Element::Century: return (d.year + 99) / 100; // 2000 is the 20th century's last year
    case Element::Quarter: return (d.month - 1) / 3 + 1;
    case Element::Month: return d.month;
    // January 1st to 7th are week 1 and the 8th begins week 2, whatever the weekday.
    case Element::WeekOfYear: return (d.calendarDate().dayOfYear() - 1) / 7 + 1; // weeks from January 1st
    case Element::IsoWeek: return d.calendarDate().weekNumber();
    case Element::WeekOfMonth: return (d.day - 1) / 7 + 1;
    case Element::DayOfYear: return d.calendarDate().dayOfYear();
    case Element::Day: return d.day;
    case Element::Julian: return d.calendarDate().toJulianDay();
    case Element::Hour24: return d.hour;
    // Midnight and noon both show as 12, and 13 shows as 1.
    case Element::Hour12: return d.hour % 12 == 0 ? 12 : d.hour % 12;
    case Element::Minute: return d.minute;
    case Element::Second: return d.second;
    case Element::SecondOfDay: return d.secondOfDay();
    // Day of the week doesn't come through here: it depends on the territory's first day, so write
    // works it out itself.
    default: return 0;
    }
}

// The field of a date that a number of a fixed mask holds; none for any other element.
int Date::*fixedField(const Element &e)
{
    // A suffix makes the length vary or adds letters, which a template of fixed places can't hold.
    if (e.spelled || e.ordinal) return nullptr;
    switch (e.kind) {
    case Element::Year4: return &Date::year;
    case Element::Month: return &Date::month;
    case Element::Day: return &Date::day;
    case Element::Hour24: return &Date::hour;
    case Element::Minute: return &Date::minute;
    case Element::Second: return &Date::second;
    default: return nullptr;
    }
}

// The template is made of bytes, so a separator beyond ASCII, which takes several bytes in UTF-8,
// rules out the fast path.
bool isOneByteSeparator(const Element &e)
{
    return e.kind == Element::Separator && e.text.size() == 1 && e.text[0].unicode() < 0x80;
}

}

DateMask::DateMask(const QString &mask, Territory territory) : m_territory(territory)
{
    // Drops the elements before a bad place, so that no half of a mask is ever used.
    if (!elementsOf(mask, territory, m_elements, m_error)) m_elements.clear();
    // The test for an empty list is needed because all_of is true of no elements.
    m_fixed = !m_elements.empty() && std::all_of(m_elements.begin(), m_elements.end(), [](const Element &e) {
        return fixedField(e) || isOneByteSeparator(e);
    });
    if (!m_fixed) return;
    for (const Element &e : m_elements) {
        if (e.kind == Element::Separator) {
            m_fixedText += char(e.text[0].unicode());
            continue;
        }
        // The number's place is the template's size so far, so it must be noted before the zeros
        // are appended.
        m_fixedNumbers.push_back({fixedField(e), int(m_fixedText.size()), widthOf(e)});
        m_fixedText += QByteArray(widthOf(e), '0');
    }
    // A longer template would overrun the caller's buffer in writeFixed, so such a mask goes back
    // to the general path.
    m_fixed = m_fixedText.size() <= kFixedSize;
    const auto has = [this](int Date::*field) {
        return std::any_of(m_fixedNumbers.begin(), m_fixedNumbers.end(), [field](const FixedNumber &n) { return n.field == field; });
    };
    // Reading needs all three parts of the day: a missing year or month would have to come from
    // today's date, which readFixed doesn't have. A missing time of day is simply 0.
    m_fixedDay = m_fixed && has(&Date::year) && has(&Date::month) && has(&Date::day);
}

// Reads a text that has exactly the template's size, separators and digit places, such as
// 05.03.2024 but not 5.3.2024. Nothing in return carries no reason; read finds the error or
// accepts a looser text.
std::optional<Date> DateMask::readFixed(const char *utf8, qint64 size) const
{
    if (!m_fixedDay || size != m_fixedText.size()) return std::nullopt;
    Date d;
    qsizetype at = 0;
    for (const FixedNumber &n : m_fixedNumbers) {
        // Compares the separators between the previous number and this one; at is the end of the
        // previous number.
        if (std::memcmp(utf8 + at, m_fixedText.constData() + at, size_t(n.at - at)) != 0) return std::nullopt;
        int v = 0;
        for (int i = n.at; i < n.at + n.width; ++i) {
            if (utf8[i] < '0' || utf8[i] > '9') return std::nullopt;
            v = v * 10 + (utf8[i] - '0');
        }
        d.*n.field = v;
        at = n.at + n.width;
    }
    // Compares whatever follows the last number.
    if (std::memcmp(utf8 + at, m_fixedText.constData() + at, size_t(size - at)) != 0) return std::nullopt;
    // The month is checked before QDate is asked for its length, and digits alone can't make a
    // negative value.
    const bool exists = d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1
                     && d.day <= QDate(d.year, d.month, 1).daysInMonth() && d.hour <= 23 && d.minute <= 59 && d.second <= 59;
    if (!exists) return std::nullopt;
    return d;
}

// False for a mask that failed to parse, since its elements were cleared.
bool DateMask::hasFraction() const
{
    return std::any_of(m_elements.begin(), m_elements.end(), [](const Element &e) { return e.kind == Element::Fraction; });
}

// Works in two passes: the elements take their parts from the text in order, then the parts are
// combined and checked. Parts that were not given default to this year, this month, day 1 and
// midnight. today belongs to the caller and is filled at the first need, so that calls sharing it
// agree on the date and ask the clock once.
std::optional<Date> DateMask::read(QStringView text, DateLanguage language, QString &error, QDate &today) const
{
    if (!m_error.isEmpty()) { error = m_error; return std::nullopt; }
    auto now = [&today]() -> const QDate & {
        if (today.isNull()) today = QDate::currentDate();
        return today;
    };
    const DateNames &names = dateNames(language);
    // Left empty until read, so that the current date is looked up only when the text gives no
    // year or month.
    std::optional<int> year, month;
    int day = 1, hour = 0, minute = 0, second = 0, nanosecond = 0;
    int meridian = -1; // 0 AM, 1 PM
    bool twelveHour = false;
    // -1 marks a part that was not read; 0 can't, since a text may hold it.
    qint64 julian = -1, dayOfYear = -1, secondOfDay = -1;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    for (const Element &e : m_elements) {
        // Skips any run of signs and blanks, even an empty one: under YYYY-MM-DD both 2024/01/15
        // and 20240115 are read, the latter because each number stops at its width.
        if (e.kind == Element::Separator || e.kind == Element::Radix) {
            while (pos < n && !text[pos].isLetterOrNumber()) ++pos;
            continue;
        }
        if (e.kind == Element::Literal) {
            // A quoted text may be missing from the input; then nothing is skipped.
            if (text.mid(pos).startsWith(e.text, Qt::CaseInsensitive)) pos += e.text.size();
            continue;
        }
        if (e.kind == Element::FillMode) continue;
        if (e.spelled || e.ordinal) { error = kNotRecognized; return std::nullopt; } // suffixes only write
        switch (e.kind) {
        // These can be written but don't determine a date, so a mask with one of them is refused
        // for reading.
        case Element::YearName: case Element::Century: case Element::Quarter: case Element::WeekOfYear: case Element::IsoWeek:
        case Element::WeekOfMonth: case Element::IsoYear: case Element::IsoYearPart: case Element::DayOfWeek:
            error = QStringLiteral("ORA-01820: format code cannot appear in date input format");
            return std::nullopt;
        default: break;
        }
        if (pos >= n) break; // Oracle lets the input end early: the rest keep their defaults
        const QStringView rest = text.mid(pos);
        qsizetype used = 0;
        switch (e.kind) {
        case Element::RomanMonth: case Element::MonthAbbrev: case Element::MonthName: {
            const bool roman = e.kind == Element::RomanMonth;
            // MON and MONTH each accept both the full name and the abbreviation.
            const int k = roman ? nameAt(rest, romanMonths(), romanMonths(), used) : nameAt(rest, names.months, names.monthAbbreviations, used);
            if (k < 0) { error = QStringLiteral("ORA-01843: not a valid month"); return std::nullopt; }
            month = k + 1;
            pos += used;
            continue;
        }
        case Element::DayAbbrev: case Element::DayName:
            if (nameAt(rest, names.days, names.dayAbbreviations, used) < 0) {
                error = QStringLiteral("ORA-01846: not a valid day of the week");
                return std::nullopt;
            }
            pos += used;
            continue;
        case Element::Era:
            // Accepts both forms whichever one the mask has; the year is not changed by it.
            if (nameAt(rest, {QStringLiteral("A.D.")}, {QStringLiteral("AD")}, used) < 0) {
                error = QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
                return std::nullopt;
            }
            pos += used;
            continue;
        case Element::Meridian: {
            // The index found, 0 or 1, is just what meridian stands for, so the order AM, PM
            // matters in both lists.
            const int k = nameAt(rest, {names.amDotted, names.pmDotted}, {names.am, names.pm}, used);
            if (k < 0) { error = QStringLiteral("ORA-01855: AM/A.M. or PM/P.M. required"); return std::nullopt; }
            meridian = k;
            pos += used;
            continue;
        }
        default: break;
        }
        // Takes at most the element's width in digits and at least one, so numbers may follow each
        // other without a separator.
        const qsizetype start = pos;
        while (pos < n && pos - start < widthOf(e) && text[pos].isDigit()) ++pos;
        if (pos == start) {
            error = QStringLiteral("ORA-01858: a non-numeric character was found where a numeric was expected");
            return std::nullopt;
        }
        const QStringView digits = text.mid(start, pos - start);
        const qint64 v = digits.toLongLong();
        switch (e.kind) {
        case Element::Year4: year = int(v); break;
        // Always this century: in 2024, 99 gives 2099, where RR would give 1999.
        case Element::Year2: year = now().year() / 100 * 100 + int(v); break;
        case Element::YearPart: { // the rest of the year's digits are this year's
            // In 2024 a Y of 7 has scale 10 and gives 2020 + 7 = 2027.
            const int scale = tenTo(widthOf(e));
            year = now().year() / scale * scale + int(v);
            break;
        }
        case Element::RoundYear2: year = roundYear(int(v), now().year()); break;
        // One or two digits are rounded as for RR; with more the year is taken as written.
        case Element::RoundYear4: year = pos - start <= 2 ? roundYear(int(v), now().year()) : int(v); break;
        case Element::Month: month = int(v); break;
        case Element::Day: day = int(v); break;
        case Element::DayOfYear: dayOfYear = v; break;
        case Element::Julian: julian = v; break;
        case Element::Hour24: hour = int(v); break;
        case Element::Hour12: hour = int(v); twelveHour = true; break;
        case Element::Minute: minute = int(v); break;
        case Element::Second: second = int(v); break;
        case Element::SecondOfDay: secondOfDay = v; break;
        // Zeros are added on the right to make nanoseconds: 25 becomes 250000000. At most nine
        // digits are taken, so the count of zeros is never negative.
        case Element::Fraction: nanosecond = (digits.toString() + QString(9 - digits.size(), u'0')).toInt(); break;
        default: break;
        }
    }
    while (pos < n && text[pos].isSpace()) ++pos;
    if (pos < n) { error = QStringLiteral("ORA-01830: date format picture ends before converting entire input string"); return std::nullopt; }
    // A Julian day sets the whole date and replaces a year, month or day read before. It must come
    // before the year check below, which also refuses Julian days outside the years 1 to 9999.
    if (julian >= 0) {
        if (julian < 1) { error = QStringLiteral("ORA-01854: julian date must be between 1 and 5373484"); return std::nullopt; }
        int y = 0, m = 0;
        QDate::fromJulianDay(julian).getDate(&y, &m, &day);
        year = y;
        month = m;
    }
    // Either an HH12 or an AM or PM calls for an hour of 1 to 12. 12 AM gives 0, 12 PM gives 12
    // and 3 PM gives 15.
    if (twelveHour || meridian >= 0) {
        if (hour < 1 || hour > 12) { error = QStringLiteral("ORA-01849: hour must be between 1 and 12"); return std::nullopt; }
        hour = hour % 12 + (meridian == 1 ? 12 : 0);
    }
    // Comes after the twelve-hour step, which would otherwise refuse or shift the hour set here.
    // 3661 gives 01:01:01.
    if (secondOfDay >= 0) {
        if (secondOfDay > 86399) { error = QStringLiteral("ORA-01853: seconds in day must be between 0 and 86399"); return std::nullopt; }
        hour = int(secondOfDay / 3600);
        minute = int(secondOfDay / 60 % 60);
        second = int(secondOfDay % 60);
    }
    // The year must be settled and in range before the day of the year, whose month and day depend
    // on leap years: day 60 is February 29th in 2024 and March 1st in 2023.
    const int y = year ? *year : now().year();
    if (y < 1 || y > 9999) { error = QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0"); return std::nullopt; }
    if (dayOfYear >= 0) {
        if (dayOfYear < 1 || dayOfYear > QDate(y, 1, 1).daysInYear()) {
            error = QStringLiteral("ORA-01848: day of year must be between 1 and 365 (366 for leap year)");
            return std::nullopt;
        }
        int m = 0;
        QDate(y, 1, 1).addDays(dayOfYear - 1).getDate(nullptr, &m, &day);
        month = m;
    }
    const int m = month ? *month : now().month();
    // Year and month are checked first, since the length of the month is asked of a QDate made
    // from them.
    if (m < 1 || m > 12) { error = QStringLiteral("ORA-01843: not a valid month"); return std::nullopt; }
    if (day < 1 || day > QDate(y, m, 1).daysInMonth()) { error = QStringLiteral("ORA-01847: day of month must be between 1 and last day of month"); return std::nullopt; }
    if (hour > 23) { error = QStringLiteral("ORA-01850: hour must be between 0 and 23"); return std::nullopt; }
    if (minute > 59) { error = QStringLiteral("ORA-01851: minutes must be between 0 and 59"); return std::nullopt; }
    if (second > 59) { error = QStringLiteral("ORA-01852: seconds must be between 0 and 59"); return std::nullopt; }
    return Date{y, m, day, hour, minute, second, nanosecond};
}

// Copies the template, separators included, and overwrites its zeros with digits. Gives the number
// of bytes written, with no terminating zero, or 0 when the date must go through write; out may
// then be partly filled.
int DateMask::writeFixed(const Date &d, char (&out)[kFixedSize]) const
{
    if (!m_fixed) return 0;
    std::memcpy(out, m_fixedText.constData(), size_t(m_fixedText.size()));
    for (const FixedNumber &n : m_fixedNumbers) {
        int v = d.*n.field;
        // A value that doesn't fit its places would lose its leading digits.
        if (v < 0 || v >= tenTo(n.width)) return 0;
        for (int i = n.at + n.width - 1; i >= n.at; --i, v /= 10) out[i] = char('0' + v % 10);
    }
    return int(m_fixedText.size());
}

// Writes the elements one after another. A mask that failed to parse has none and gives an empty
// text.
QString DateMask::write(const Date &d, DateLanguage language) const
{
    const DateNames &names = dateNames(language);
    bool fill = true; // FM switches off the leading zeros and the blanks after names
    // Pads to the longest name of the same list, not to a fixed width: Roman months take 4 places
    // because of VIII.
    auto name = [&fill](const Element &e, const QStringList &list, int k) {
        const QString text = inCaseOf(e.text, list[k]);
        return fill ? text.leftJustified(longest(list), u' ') : text;
    };
    auto number = [&fill](const Element &e, qint64 v) {
        // A number in words is never padded; its case follows the element's letters, while the
        // ending of a number in digits follows that of the suffix.
        if (e.spelled) return inCaseOf(e.text, e.ordinal ? spelledOrdinal(v) : spelledNumber(v));
        QString s = fill ? QString::number(v).rightJustified(widthOf(e), u'0') : QString::number(v);
        return e.ordinal ? s + inCaseOf(e.suffix, ordinalSuffix(v)) : s;
    };
    // QDate counts Monday as 1, the lists of names begin with Monday at 0.
    const auto weekday = [&d] { return d.calendarDate().dayOfWeek() - 1; };
    QString out;
    for (const Element &e : m_elements) {
        switch (e.kind) {
        case Element::RomanMonth: out += name(e, romanMonths(), d.month - 1); break;
        case Element::MonthAbbrev: out += name(e, names.monthAbbreviations, d.month - 1); break;
        case Element::MonthName: out += name(e, names.months, d.month - 1); break;
        case Element::DayAbbrev: out += name(e, names.dayAbbreviations, weekday()); break;
        case Element::DayName: out += name(e, names.days, weekday()); break;
        case Element::YearName: out += inCaseOf(e.text, spelledYear(d.year)); break;
        case Element::Era: out += inCaseOf(e.text, e.text.size() == 4 ? QStringLiteral("A.D.") : QStringLiteral("AD")); break; // years 1 to 9999
        case Element::Fraction: // truncated to the digits asked for; six, TIMESTAMP's default precision, when none are
            // Leading zeros are restored before the cut: 5000000 nanoseconds are 005000000, so FF3
            // writes 005.
            out += QString::number(d.nanosecond).rightJustified(9, u'0').left(e.digits ? e.digits : 6);
            break;
        case Element::Radix: out += u'.'; break;
        case Element::Meridian: {
            // The mask only chooses between the dotted and the plain form; the hour decides
            // between AM and PM.
            const bool dotted = e.text.size() == 4;
            const QString &half = d.hour < 12 ? (dotted ? names.amDotted : names.am) : (dotted ? names.pmDotted : names.pm);
            out += inCaseOf(e.text, half);
            break;
        }
        // Each FM flips the padding, so a second one switches it on again for the elements after
        // it.
        case Element::FillMode: fill = !fill; break;
        case Element::Separator: case Element::Literal: out += e.text; break;
        // Counts from the territory's first day: with Sunday (7) first, Sunday gives 1 and Monday
        // (1 - 7 + 7) % 7 + 1 = 2.
        case Element::DayOfWeek: out += number(e, (d.calendarDate().dayOfWeek() - firstDayOfWeek(m_territory) + 7) % 7 + 1); break;
        default: out += number(e, numberOf(e, d)); break;
        }
    }
    return out;
}

}
