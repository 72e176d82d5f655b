#pragma once

#include "platform/oradb/oradate.h"
#include "platform/oradb/oradatenames.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace OraDb {

// An Oracle format model (YYYY, YYY, YY, Y, RR, RRRR, IYYY, IYY, IY, I, YEAR,
// CC, AD/BC, Q, MM, RM, MON, MONTH, WW, IW, W, DDD, DD, D, DY, DAY, J, HH24,
// HH12, HH, MI, SS, SSSSS, FF1-FF9, X, AM/PM, A.M./P.M., FM, the TH, SP, SPTH
// and THSP suffixes of numbers, DS, DL and TS, punctuation, "quoted text"),
// taken apart once so that a statement can read or write many values with
// it. The territory gives DS, DL and the first day of the week (D).
class DateMask {
public:
    // A mask with an unknown element is refused: error() then holds the Oracle message.
    explicit DateMask(const QString &mask, Territory territory = Territory::America);
    Territory territory() const { return m_territory; }
    const QString &error() const { return m_error; }
    bool hasFraction() const;

    // Reads text under the mask. Separators match leniently, as Oracle does
    // without FX: '20230105' reads under 'YYYY.MM.DD'. Where the mask or the
    // text leaves the year or month open, or reads a two-digit year, today's
    // date is taken; a null today is filled in then, so a caller can keep it
    // for the next value. On failure sets error to the Oracle message.
    std::optional<Date> read(QStringView text, DateLanguage language, QString &error, QDate &today) const;

    // Writes a date under the mask. Names take the case of their spelling
    // (MON JAN, Mon Jan) and, unless FM, are padded to the longest name.
    QString write(const Date &d, DateLanguage language) const;

    // The same, byte by byte, for a mask of whole-year, month, day, 24-hour,
    // minute and second numbers between one-byte separators ("YYYY-MM-DD",
    // "yyyymmddhh24:mi:ss"), which a query applies to each of its rows:
    // readFixed takes only a text that fits the mask exactly and holds an
    // existing time, leaving every other to read(); writeFixed returns the
    // size written, at most kFixedSize, and 0 for a mask of another kind.
    std::optional<Date> readFixed(const char *utf8, qint64 size) const;
    static constexpr int kFixedSize = 64;
    int writeFixed(const Date &d, char (&out)[kFixedSize]) const;

    struct Element {
        enum Kind {
            Year4, Year2, YearPart, RoundYear2, RoundYear4, IsoYear, IsoYearPart, YearName, Era, Century, Quarter, Month, RomanMonth, MonthAbbrev, MonthName,
            WeekOfYear, IsoWeek, WeekOfMonth, DayOfYear, Day, DayOfWeek, DayAbbrev, DayName, Julian, Hour24, Hour12, Minute, Second,
            SecondOfDay, Fraction, Radix, Meridian, FillMode, Separator, Literal
        };
        Element(Kind kind, QString text) : kind(kind), text(std::move(text)) {}
        Kind kind;
        QString text; // the spelling for names and numbers (its case is the output's), the text of Separator and Literal
        int digits = 0; // of a Fraction
        bool spelled = false, ordinal = false; // SP, TH
        QString suffix; // the spelling of TH, whose case the suffix takes
    };

private:
    // A number of a fixed mask, at its place in the text.
    struct FixedNumber {
        int Date::*field;
        int at, width;
    };

    std::vector<Element> m_elements;
    QString m_error;
    Territory m_territory;
    bool m_fixed = false;
    bool m_fixedDay = false; // the year, month and day are all in the text: read() takes those left out from today
    QByteArray m_fixedText; // the separators at their places, '0' where a number goes
    std::vector<FixedNumber> m_fixedNumbers;
};

}
