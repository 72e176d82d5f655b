/*
 * Declares the options that select cases and turns their text into a CaseExportFilter.
 * DeclareCaseFilter must run on the parser before it parses, ReadCaseFilter after. Both dates are
 * required; the other filters are optional, and one not given leaves its std::optional as the
 * caller passed it. A mistake comes back as a message for the caller to show, and an empty string
 * means the filter is complete.
 */
#include "CaseFilterOptions.h"

#include <limits>

namespace {

// Text that is not 8 characters long gives an invalid date without being parsed. An option not
// given has empty text, so it ends up invalid too, which is how ReadCaseFilter notices a missing
// date.
QDate stampDate(const QString &text)
{
    return text.size() == 8 ? QDate::fromString(text, QStringLiteral("yyyyMMdd")) : QDate();
}

// "-1" (both) gives no value; otherwise 0 or 1.
bool readChoice(const QCommandLineParser &p, const QString &name, std::optional<int> &value)
{
    const QString text = p.value(name);
    if (!p.isSet(name) || text == u"-1") return true;
    if (text != u"0" && text != u"1") return false;
    // Reached only for "0" or "1", so the conversion cannot fail.
    value = text.toInt();
    return true;
}

// Parses into 64 bits first and then compares with the limits of Number, so a value too large is
// refused instead of being cut down. For a 32-bit int, 3000000000 parses but exceeds 2147483647
// and answers false. Value is written only on success.
template <typename Number>
bool readNumber(const QCommandLineParser &p, const QString &name, std::optional<Number> &value)
{
    if (!p.isSet(name)) return true;
    bool ok = false;
    const qint64 number = p.value(name).toLongLong(&ok);
    if (!ok || number < std::numeric_limits<Number>::min() || number > std::numeric_limits<Number>::max()) return false;
    value = Number(number);
    return true;
}

}

// Stops at the first mistake, with the fields read before it already filled in, so the filter may
// be used only when the answer is empty.
QString ReadCaseFilter(const QCommandLineParser &p, CaseExportFilter &filter)
{
    filter.from = stampDate(p.value(QStringLiteral("from")));
    filter.to = stampDate(p.value(QStringLiteral("to")));
    if (!filter.from.isValid() || !filter.to.isValid()) return QStringLiteral("--from and --to need dates as YYYYMMDD");
    if (!readChoice(p, QStringLiteral("status"), filter.status)) return QStringLiteral("--status needs 0, 1 or -1");
    if (!readChoice(p, QStringLiteral("kind"), filter.visitKind)) return QStringLiteral("--kind needs 0, 1 or -1");
    if (!readNumber(p, QStringLiteral("doctor"), filter.doctor)) return QStringLiteral("--doctor needs an operator id");
    if (!readNumber(p, QStringLiteral("dept"), filter.department)) return QStringLiteral("--dept needs a department number");
    return {};
}

void DeclareCaseFilter(QCommandLineParser &p)
{
    // The names must match those ReadCaseFilter looks up. None has a default value, so isSet tells
    // a filter that was given from one left out.
    p.addOptions({
        {QStringLiteral("from"), QStringLiteral("First visit date."), QStringLiteral("YYYYMMDD")},
        {QStringLiteral("to"), QStringLiteral("Last visit date."), QStringLiteral("YYYYMMDD")},
        {QStringLiteral("status"), QStringLiteral("0 waiting, 1 registered, -1 both (default)."), QStringLiteral("STATUS")},
        {QStringLiteral("kind"), QStringLiteral("0 outpatients, 1 inpatients, -1 both (default)."), QStringLiteral("KIND")},
        {QStringLiteral("doctor"), QStringLiteral("Only the cases of this attending doctor."), QStringLiteral("ID")},
        {QStringLiteral("dept"), QStringLiteral("Only the cases of this department number."), QStringLiteral("NUMBER")},
    });
}

