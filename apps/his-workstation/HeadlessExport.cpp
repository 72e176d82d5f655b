/*
 * Turns the export's command-line options into a filter and runs the workbook export with it. Read
 * must come before Run: it fills the output name and filter that Run passes on, and leaves
 * requested false when there is no --export. The helpers above it separate an option that was not
 * given, which leaves its filter value untouched, from one with a bad value, which stops the
 * reading with a message.
 */
#include "HeadlessExport.h"

#include "casequery/CaseExport.h"

#include <QCommandLineParser>
#include <cstdio>

namespace {

const char kUsage[] = "usage: his-workstation [--db FILE] --export OUT.xlsx --from YYYYMMDD --to YYYYMMDD"
                      " [--status 0|1|-1] [--kind 0|1|-1] [--doctor ID] [--dept NUMBER]";

// Any length but eight gives a null date, so a missing --from or --to fails the same isValid test
// in Read as a mistyped one.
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
    value = text.toInt();
    return true;
}

// Parses as 64 bits first, then checks the range of Number, so the cast cannot cut a value short:
// with a 32-bit Number, 3000000000 parses but is refused.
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

QList<QCommandLineOption> HeadlessExport::Options()
{
    return {
        {QStringLiteral("export"), QStringLiteral("Headless: write the case-import workbook to FILE."), QStringLiteral("FILE")},
        {QStringLiteral("from"), QStringLiteral("First visit date of --export."), QStringLiteral("YYYYMMDD")},
        {QStringLiteral("to"), QStringLiteral("Last visit date of --export."), QStringLiteral("YYYYMMDD")},
        {QStringLiteral("status"), QStringLiteral("--export: 0 waiting, 1 registered, -1 both (default)."), QStringLiteral("STATUS")},
        {QStringLiteral("doctor"), QStringLiteral("--export: only the cases of this attending doctor."), QStringLiteral("ID")},
        {QStringLiteral("dept"), QStringLiteral("--export: only the cases of this department number."), QStringLiteral("NUMBER")},
    };
}

bool HeadlessExport::Read(const QCommandLineParser &p, QString &error)
{
    requested = p.isSet(QStringLiteral("export"));
    if (!requested) return true;
    output = p.value(QStringLiteral("export"));
    filter.from = stampDate(p.value(QStringLiteral("from")));
    filter.to = stampDate(p.value(QStringLiteral("to")));
    // The chain stops at the first mistake, so one message is reported and the options after it
    // stay unread. On false the filter may be partly filled.
    QString mistake;
    if (output.isEmpty()) mistake = QStringLiteral("--export needs a file name");
    else if (!filter.from.isValid() || !filter.to.isValid()) mistake = QStringLiteral("--from and --to need dates as YYYYMMDD");
    else if (!readChoice(p, QStringLiteral("status"), filter.status)) mistake = QStringLiteral("--status needs 0, 1 or -1");
    else if (!readChoice(p, QStringLiteral("kind"), filter.visitKind)) mistake = QStringLiteral("--kind needs 0, 1 or -1");
    else if (!readNumber(p, QStringLiteral("doctor"), filter.doctor)) mistake = QStringLiteral("--doctor needs an operator id");
    else if (!readNumber(p, QStringLiteral("dept"), filter.department)) mistake = QStringLiteral("--dept needs a department number");
    if (mistake.isEmpty()) return true;
    error = mistake + u'\n' + QLatin1StringView(kUsage);
    return false;
}

int HeadlessExport::Run(const QSqlDatabase &db) const
{
    // An exception from the export ends here as a message and status 1, so the caller needs only
    // the returned number.
    try {
        ExportCases(db, filter, output);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "his-workstation: %s\n", e.what());
        return 1;
    }
    return 0;
}
