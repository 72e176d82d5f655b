/*
 * Runs the check's statements and the export's statements on the same database and compares what
 * they return. The helpers turn each result into lists of text, which are sorted where order does
 * not matter and reduced to registration numbers where a flag is held against the rows of a sheet.
 * One test goes through several filters on demo data built once and only read; the other changes
 * flags one by one and therefore works on a database of its own. The export is the measure
 * throughout, so a change to its sheets must be followed by the check's statements.
 */
#include "casequery/CaseWorkbookSheets.h"
#include "surveillance/CaseRecords.h"
#include "surveillance/CheckStatements.h"

#include "TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// The values are positions in CaseWorkbookSheets(), so they must move with the tabs; position 3 is
// not used here.
enum Sheet { Cases = 0, Symptoms = 1, Diagnoses = 2, Exposures = 4, Specimens = 5 }; // in tab order

const WorkbookSheet &sheet(Sheet s)
{
    return CaseWorkbookSheets().at(s);
}

// A NULL becomes "<null>", so that it differs from an empty text when rows are compared. A refused
// statement ends the program through qFatal, because QVERIFY returns without a value and cannot be
// used in a function that returns rows.
QList<QStringList> rowsOf(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery q(db);
    if (!q.exec(statement)) qFatal("%s\n%s", qPrintable(q.lastError().text()), qPrintable(statement));
    QList<QStringList> rows;
    while (q.next()) {
        QStringList &row = rows.emplace_back();
        for (int i = 0; i < q.record().count(); ++i) row << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
    }
    return rows;
}

// Works on its own copy and keeps duplicates, so two results compare equal only if each row occurs
// equally often in both.
QList<QStringList> sorted(QList<QStringList> rows)
{
    std::sort(rows.begin(), rows.end(), [](const QStringList &a, const QStringList &b) { return a.join(u'\t') < b.join(u'\t'); });
    return rows;
}

// Every statement column of the sheet, but those of the registration view that the rows of another table carry.
QStringList columnsOf(const WorkbookSheet &s, const QStringList &besides)
{
    // The caller's columns come first, which gives them fixed positions: the tests rely on
    // row.at(0) and row.at(2) whatever the sheet adds behind them.
    QStringList columns = besides;
    for (const SheetColumn &c : s.columns)
        if (!c.expression.isEmpty() && !c.expression.contains(QLatin1StringView("MZH000"))) columns << c.expression;
    return columns;
}

// The registrations that have rows, by DJID00.
QStringList registrationsOf(const QList<QStringList> &rows)
{
    // "0" stands for a visit without a registration and is left out. A case with three rows on a
    // sheet counts once. Numbers sort as texts, "10" before "9", which does no harm because
    // tickedOf sorts the same way.
    QStringList registrations;
    for (const QStringList &row : rows)
        if (row.at(0) != u"0") registrations << row.at(0);
    registrations.sort();
    registrations.removeDuplicates();
    return registrations;
}

// The registrations whose flag in the column is set, by DJID00; every flag is 0 or 1.
QStringList tickedOf(const QList<QStringList> &rows, int column)
{
    // Duplicates are kept on purpose of comparison: a registration that the flags statement
    // returned twice would not match the list from registrationsOf.
    QStringList registrations;
    for (const QStringList &row : rows) {
        if (row.at(column) != u"0" && row.at(column) != u"1") qFatal("flag %s", qPrintable(row.at(column)));
        if (row.at(column) == u"1") registrations << row.at(0);
    }
    registrations.sort();
    return registrations;
}

QStringList tickedColumns()
{
    // The order matters: tickedOf takes the registration from column 0, and the tests ask for
    // symptoms as column 1 and diagnoses as column 2.
    return {"DJID00", ItemsTickedColumn(ItemSheet::Symptoms), ItemsTickedColumn(ItemSheet::Diagnoses)};
}

const CaseExportFilter kAllTime{QDate(2000, 1, 1), QDate(2099, 12, 31), {}, {}, {}, {}};

}

// The check's own statements read the rows and values of the export's statements: same
// source, conditions and (once ordered) order, fewer columns.
class TestCheckStatements : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> demo;

private slots:
    void initTestCase() { demo = std::make_unique<TestDatabase>(HostSchema::Content::Demo); }

    void sameRowsAsTheExport_data()
    {
        // For status and visitKind, -1 means no condition, since 0 is a real value there: waiting,
        // or outpatients. For doctor and department, 0 means no condition.
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("visitKind");
        QTest::addColumn<int>("doctor");
        QTest::addColumn<int>("department");
        QTest::newRow("all") << -1 << -1 << 0 << 0;
        QTest::newRow("registered") << 1 << -1 << 0 << 0;
        QTest::newRow("waiting") << 0 << -1 << 0 << 0;
        QTest::newRow("inpatients") << -1 << 1 << 0 << 0;
        QTest::newRow("outpatients of a department") << -1 << 0 << 0 << 201;
        QTest::newRow("a doctor's") << -1 << -1 << 1009 << 0;
    }

    void sameRowsAsTheExport()
    {
        QFETCH(int, status);
        QFETCH(int, visitKind);
        QFETCH(int, doctor);
        QFETCH(int, department);
        CaseExportFilter filter = kAllTime;
        if (status >= 0) filter.status = status;
        if (visitKind >= 0) filter.visitKind = visitKind;
        if (doctor) filter.doctor = doctor;
        if (department) filter.department = department;
        const QSqlDatabase &db = demo->db;

        // The trimmed number must stay first and DJID00 third, because the code below reads them
        // by position.
        const QStringList caseColumns = columnsOf(sheet(Cases), {"trim(MZH000)", "MZH000", "DJID00", "SFHYSP", "SFBBCJ", "KPH000",
                                                                "ZYGHID", "GHRQ00", "BRID00", "MZZYBZ"});
        const QList<QStringList> exported = rowsOf(db, SheetStatement(sheet(Cases), filter, caseColumns));
        // Two empty results would agree without showing anything, so each filter has to find
        // visits in the demo data.
        QVERIFY(!exported.isEmpty());
        QCOMPARE(sorted(rowsOf(db, CaseRowsStatement(filter, caseColumns))), sorted(exported));
        QList<QStringList> registered = exported;
        registered.removeIf([](const QStringList &row) { return row.at(2) == u"0"; }); // DJID00
        // Only the filter for waiting visits may leave no registered ones; every other filter must
        // leave some.
        QCOMPARE(registered.isEmpty(), status == 0);
        QCOMPARE(sorted(rowsOf(db, CaseRowsStatement(filter, caseColumns, Visits::Registered))), sorted(registered));

        // The reader orders the cases as the sheet does.
        QStringList exportedOrder, readOrder;
        for (const QStringList &row : exported) exportedOrder << row.first();
        // An empty number in the record is written as "<null>" to match the text rowsOf gives for
        // a NULL in the sheet.
        for (const CaseRecord &c : ReadCaseRecords(db, filter)) readOrder << (c.outpatient.isEmpty() ? QStringLiteral("<null>") : c.outpatient);
        QCOMPARE(readOrder, exportedOrder);
        QCOMPARE(ReadCaseRecords(db, filter, CaseParts::ForClusters).size(), registered.size()); // no waiting visit

        const QList<QStringList> flags = rowsOf(db, CaseRowsStatement(filter, tickedColumns(), Visits::Registered));
        for (const auto &[s, column] : {std::pair{Symptoms, 1}, std::pair{Diagnoses, 2}}) {
            // The sheet gives the registrations that really have rows, and the flag must name
            // exactly those.
            const QStringList withRows = registrationsOf(rowsOf(db, SheetStatement(sheet(s), filter, {"a.DJID00"})));
            QCOMPARE(tickedOf(flags, column), withRows);
            QCOMPARE(withRows.isEmpty(), status == 0);
        }

        for (const auto &[s, details] : {std::pair{Exposures, DetailSheet::Foods}, std::pair{Specimens, DetailSheet::Specimens}}) {
            // The row's own ID0000 tells apart two foods or specimens of one case that are
            // otherwise alike.
            const QStringList columns = columnsOf(sheet(s), {"t.DJID00", "t.ID0000"});
            const QList<QStringList> rows = rowsOf(db, SheetStatement(sheet(s), filter, columns));
            QCOMPARE(sorted(rowsOf(db, DetailRowsStatement(details, filter, columns))), sorted(rows));
            QCOMPARE(rows.isEmpty(), status == 0);
        }
    }

    // Every flag alone, ticked or written otherwise: a case has rows on an item sheet
    // exactly when the flags say so.
    void theFlagsOfEachItemAsTheSheets()
    {
        TestDatabase db;
        db.Add(QStringLiteral("insert into YS_SYJBDJ (DJID00, KPH000, ZYGHID, BRID00, HZXM00, JZRQ00, MZZYBZ, MZH000) "
                              "values (1, 'K1', 5001, 7001, '王小明', '20260316', '0', '1');"));
        for (int item = 1; item <= 99; ++item) {
            for (const char *value : {"Y", "y", "N"}) {
                // The item is padded to two digits, so 7 gives SYZZ07.
                const QString flag = QStringLiteral("SYZZ%1").arg(item, 2, 10, QLatin1Char('0'));
                db.Add(QStringLiteral("update YS_SYJBDJ set %1='%2';").arg(flag, QLatin1StringView(value)));
                const QList<QStringList> flags = rowsOf(db.db, CaseRowsStatement(kAllTime, tickedColumns()));
                for (const auto &[s, column] : {std::pair{Symptoms, 1}, std::pair{Diagnoses, 2}}) {
                    const QStringList withRows = registrationsOf(rowsOf(db.db, SheetStatement(sheet(s), kAllTime, {"a.DJID00"})));
                    // With one registration, each side is either empty or holds just "1". The
                    // sheet decides whether a value such as 'y' counts as ticked; the test only
                    // demands that the flag agrees.
                    if (tickedOf(flags, column) != withRows)
                        QFAIL(qPrintable(QStringLiteral("%1='%2' on %3").arg(flag, QLatin1StringView(value), sheet(s).name)));
                }
                // Clearing the flag keeps each round to a single item; one left at 'Y' would keep
                // its sheet filled and hide a mistake in the items after it.
                db.Add(QStringLiteral("update YS_SYJBDJ set %1=NULL;").arg(flag));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestCheckStatements)
#include "tst_checkstatements.moc"
