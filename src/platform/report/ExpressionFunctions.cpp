/*
 * Provides the functions an expression can call, as a table of rows that FindFunction searches by
 * name. Each row carries its argument limits and a plain function pointer. The functions read
 * arguments by position and never test the count, so the caller has to hold the list to the row's
 * limits first. Values pass through shared converters, which throw ExpressionError for what does
 * not convert; only Date, Time and Now turn to the scope.
 */
#include "platform/report/ExpressionFunctions.h"

#include "platform/report/ReportValues.h"
#include "platform/report/ValueFormats.h"

#include <cmath>
#include <limits>

namespace Report {

double NumberArgument(const QVariant &value)
{
    // NULL counts as 0 in arithmetic, so IntToStr of a NULL field gives "0" rather than an error.
    if (value.isNull()) return 0;
    if (const auto n = NumberOf(value)) return *n;
    throw ExpressionError{QStringLiteral("“%1”不是数字").arg(value.toString())};
}

qint64 WholeArgument(const QVariant &value)
{
    const double d = NumberArgument(value);
    // The range test has to come before the cast, since casting a double outside qint64 is
    // undefined; 9.2e18 lies just below 2^63. NaN is refused too, being unequal to itself.
    if (d != std::trunc(d) || std::abs(d) > 9.2e18) throw ExpressionError{QStringLiteral("“%1”不是整数").arg(ValueText(value))};
    return qint64(d);
}

QString TextArgument(const QVariant &value)
{
    return ValueText(value);
}

namespace {

QDateTime momentArgument(const QVariant &value)
{
    if (const auto m = DateTimeOf(value)) return *m;
    throw ExpressionError{QStringLiteral("“%1”不是日期或时间").arg(ValueText(value))};
}

QVariant formatDateTime(const QVariantList &a, ExpressionScope &)
{
    return FormatDateTimeMask(TextArgument(a.at(0)), momentArgument(a.at(1)));
}

QVariant formatFloat(const QVariantList &a, ExpressionScope &)
{
    return FormatWithMask(TextArgument(a.at(0)), NumberArgument(a.at(1)));
}

// Copy(S, Index, Count): characters counted from 1, as the designer's language does.
QVariant copy(const QVariantList &a, ExpressionScope &)
{
    const QString s = TextArgument(a.at(0));
    // An index below 1 is raised to 1 without shortening the count: Copy('abc', 0, 2) gives "ab".
    const qint64 index = std::max<qint64>(1, WholeArgument(a.at(1)));
    const qint64 count = a.size() > 2 ? WholeArgument(a.at(2)) : std::numeric_limits<int>::max();
    if (count <= 0 || index > s.size()) return QString();
    // For Copy('abcde', 2, 3) this is mid(1, 3), "bcd"; a count that runs past the end stops at
    // the end.
    return s.mid(index - 1, qsizetype(std::min<qint64>(count, s.size())));
}

QVariant trim(const QVariantList &a, ExpressionScope &) { return TextArgument(a.at(0)).trimmed(); }
QVariant upperCase(const QVariantList &a, ExpressionScope &) { return TextArgument(a.at(0)).toUpper(); }
QVariant lowerCase(const QVariantList &a, ExpressionScope &) { return TextArgument(a.at(0)).toLower(); }
QVariant length(const QVariantList &a, ExpressionScope &) { return qint64(TextArgument(a.at(0)).size()); }
// The text sought comes first. indexOf gives -1 when it is absent, so the result is then 0;
// Pos('c', 'abc') gives 3.
QVariant pos(const QVariantList &a, ExpressionScope &) { return qint64(TextArgument(a.at(1)).indexOf(TextArgument(a.at(0))) + 1); }
QVariant intToStr(const QVariantList &a, ExpressionScope &) { return QString::number(WholeArgument(a.at(0))); }
QVariant floatToStr(const QVariantList &a, ExpressionScope &) { return ValueText(NumberArgument(a.at(0))); }

QVariant strToInt(const QVariantList &a, ExpressionScope &)
{
    bool ok = false;
    // Blanks around the digits are allowed, but an empty text or "1.5" fails.
    const qint64 n = TextArgument(a.at(0)).trimmed().toLongLong(&ok);
    if (!ok) throw ExpressionError{QStringLiteral("“%1”不是整数").arg(TextArgument(a.at(0)))};
    return n;
}

QVariant strToFloat(const QVariantList &a, ExpressionScope &)
{
    const QString text = TextArgument(a.at(0));
    if (const auto n = NumberOf(text)) return *n;
    throw ExpressionError{QStringLiteral("“%1”不是数字").arg(text)};
}

// Halves go to the even neighbour, as the designer's Round does.
QVariant round(const QVariantList &a, ExpressionScope &)
{
    const double d = NumberArgument(a.at(0));
    if (std::abs(d) > 9.2e18) throw ExpressionError{QStringLiteral("数字太大")};
    // nearbyint follows the current floating-point rounding mode; in the default one 2.5 gives 2
    // and 3.5 gives 4.
    return qint64(std::nearbyint(d));
}

// Asking the scope by name gives Date() the same value as the bare name Date.
QVariant date(const QVariantList &, ExpressionScope &scope) { return scope.Name(QStringLiteral("Date")); }
QVariant time(const QVariantList &, ExpressionScope &scope) { return scope.Name(QStringLiteral("Time")); }
QVariant now(const QVariantList &, ExpressionScope &scope) { return scope.Name(QStringLiteral("Now")); }
QVariant dateToStr(const QVariantList &a, ExpressionScope &) { return momentArgument(a.at(0)).date().toString(QStringLiteral("yyyy-MM-dd")); }
QVariant timeToStr(const QVariantList &a, ExpressionScope &) { return momentArgument(a.at(0)).time().toString(QStringLiteral("HH:mm:ss")); }

// FindFunction hands out pointers into this array, which stay valid as it lives for the whole run.
const ExpressionFunction functions[] = {
    {"FormatDateTime", 2, 2, formatDateTime}, {"FormatFloat", 2, 2, formatFloat}, {"Copy", 2, 3, copy},
    {"Trim", 1, 1, trim}, {"UpperCase", 1, 1, upperCase}, {"LowerCase", 1, 1, lowerCase},
    {"Length", 1, 1, length}, {"Pos", 2, 2, pos}, {"IntToStr", 1, 1, intToStr},
    {"StrToInt", 1, 1, strToInt}, {"FloatToStr", 1, 1, floatToStr}, {"StrToFloat", 1, 1, strToFloat},
    {"Date", 0, 0, date}, {"Time", 0, 0, time}, {"Now", 0, 0, now},
    {"DateToStr", 1, 1, dateToStr}, {"TimeToStr", 1, 1, timeToStr}, {"Round", 1, 1, round},
};

}

const ExpressionFunction *FindFunction(const QString &name)
{
    for (const ExpressionFunction &f : functions)
        if (name.compare(QLatin1StringView(f.name), Qt::CaseInsensitive) == 0) return &f;
    // An unknown name is no error here; the caller must test for null.
    return nullptr;
}

}
