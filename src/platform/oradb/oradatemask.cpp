#include "oradatemask.h"

#include <vector>

namespace OraDb {

namespace {

struct Element {
    enum Kind { Year4, Year2, Month, Day, Hour24, Hour12, Minute, Second, Separator, Literal };
    Kind kind;
    QString text; // for Separator and Literal
};

struct Spelling {
    const char *name;
    Element::Kind kind;
};

// Longest spellings first, so HH24 wins over HH.
const Spelling kSpellings[] = {
    {"HH24", Element::Hour24}, {"HH12", Element::Hour12}, {"YYYY", Element::Year4}, {"HH", Element::Hour12},
    {"YY", Element::Year2},    {"MM", Element::Month},    {"DD", Element::Day},     {"MI", Element::Minute},
    {"SS", Element::Second},
};

bool elementsOf(const QString &mask, std::vector<Element> &out, QString &error)
{
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask[i];
        if (c == u'"') {
            const qsizetype end = mask.indexOf(u'"', i + 1);
            if (end < 0) { error = QStringLiteral("ORA-01821: date format not recognized"); return false; }
            out.push_back({Element::Literal, mask.mid(i + 1, end - i - 1)});
            i = end + 1;
            continue;
        }
        if (!c.isLetterOrNumber()) {
            out.push_back({Element::Separator, QString(c)});
            ++i;
            continue;
        }
        bool found = false;
        for (const Spelling &s : kSpellings) {
            const QLatin1StringView name(s.name);
            if (QStringView(mask).mid(i, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                out.push_back({s.kind, {}});
                i += name.size();
                found = true;
                break;
            }
        }
        if (!found) { error = QStringLiteral("ORA-01821: date format not recognized"); return false; }
    }
    return true;
}

int widthOf(Element::Kind k) { return k == Element::Year4 ? 4 : 2; }

}

QDateTime parseOracleDate(const QString &text, const QString &mask, QString &error, const QDate &today)
{
    std::vector<Element> elements;
    if (!elementsOf(mask, elements, error)) return {};
    int year = today.year(), month = today.month(), day = 1, hour = 0, minute = 0, second = 0;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    for (const Element &e : elements) {
        if (e.kind == Element::Separator) {
            while (pos < n && !text[pos].isLetterOrNumber()) ++pos;
            continue;
        }
        if (e.kind == Element::Literal) {
            if (QStringView(text).mid(pos).startsWith(e.text, Qt::CaseInsensitive)) pos += e.text.size();
            continue;
        }
        if (pos >= n) break; // Oracle lets the input end early: the rest keep their defaults
        const qsizetype start = pos;
        while (pos < n && pos - start < widthOf(e.kind) && text[pos].isDigit()) ++pos;
        if (pos == start) {
            error = QStringLiteral("ORA-01858: a non-numeric character was found where a numeric was expected");
            return {};
        }
        const int v = QStringView(text).mid(start, pos - start).toInt();
        switch (e.kind) {
        case Element::Year4: year = v; break;
        case Element::Year2: year = today.year() / 100 * 100 + v; break;
        case Element::Month: month = v; break;
        case Element::Day: day = v; break;
        case Element::Hour24: case Element::Hour12: hour = v; break;
        case Element::Minute: minute = v; break;
        case Element::Second: second = v; break;
        default: break;
        }
    }
    while (pos < n && text[pos].isSpace()) ++pos;
    if (pos < n) { error = QStringLiteral("ORA-01830: date format picture ends before converting entire input string"); return {}; }
    if (year < 1 || year > 9999) { error = QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0"); return {}; }
    if (month < 1 || month > 12) { error = QStringLiteral("ORA-01843: not a valid month"); return {}; }
    if (day < 1 || day > QDate(year, month, 1).daysInMonth()) { error = QStringLiteral("ORA-01847: day of month must be between 1 and last day of month"); return {}; }
    if (hour > 23) { error = QStringLiteral("ORA-01850: hour must be between 0 and 23"); return {}; }
    if (minute > 59) { error = QStringLiteral("ORA-01851: minutes must be between 0 and 59"); return {}; }
    if (second > 59) { error = QStringLiteral("ORA-01852: seconds must be between 0 and 59"); return {}; }
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

QString formatOracleDate(const QDateTime &value, const QString &mask, QString &error)
{
    std::vector<Element> elements;
    if (!elementsOf(mask, elements, error)) return {};
    const QDate d = value.date();
    const QTime t = value.time();
    auto two = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
    QString out;
    for (const Element &e : elements) {
        switch (e.kind) {
        case Element::Year4: out += QString::number(d.year()).rightJustified(4, u'0'); break;
        case Element::Year2: out += two(d.year() % 100); break;
        case Element::Month: out += two(d.month()); break;
        case Element::Day: out += two(d.day()); break;
        case Element::Hour24: out += two(t.hour()); break;
        case Element::Hour12: out += two(t.hour() % 12 == 0 ? 12 : t.hour() % 12); break;
        case Element::Minute: out += two(t.minute()); break;
        case Element::Second: out += two(t.second()); break;
        case Element::Separator: case Element::Literal: out += e.text; break;
        }
    }
    return out;
}

}
