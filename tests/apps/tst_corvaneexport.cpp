/*
 * Runs corvane export on a demo database and reads the written workbook back to see which cases
 * the filters let through. The database is made once and its path kept in demo, which run puts
 * into every command line, so initTestCase has to come first. The other tests cover arguments
 * refused with exit code 2 and a failed write that exits 1.
 */
#include "ProgramRun.h"
#include "TestDatabase.h"
#include "XlsxReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// corvane export: the workbook of the query window, written without a display.
class TestCorvaneExport : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Empty until initTestCase sets it.
    QString demo;

    // The given arguments follow the subcommand and --db, so a test passes only the output file
    // and its filters.
    ProgramRun run(const QStringList &args) const
    {
        // no display at all: it must not need one
        return ProgramRun::WithoutDisplay(QStringLiteral(CORVANE), QStringList{QStringLiteral("export"), QStringLiteral("--db"), demo} + args);
    }

private slots:
    void initTestCase()
    {
        demo = dir.filePath(QStringLiteral("demo.db"));
        TestDatabase data(HostSchema::Content::Demo, demo);
    }

    void writesTheFilteredWorkbook_data()
    {
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QStringList>("caseNumbers"); // outpatient numbers on the case sheet, in its order
        QTest::newRow("department, registered") << QStringList{"--dept", "204", "--status", "1"}
                                                << QStringList{"10858876", "26003129", "26003143"};
        // Case 26003143 also appears in the row above: the filters cut across each other and are
        // tested from both sides.
        QTest::newRow("inpatients of a doctor") << QStringList{"--kind", "1", "--doctor", "1009"} << QStringList{"26003143", "26003199"};
        // Here -1 lifts the limit on kind and on status, leaving the department as the only filter
        // besides the dates.
        QTest::newRow("both kinds, both states") << QStringList{"--kind", "-1", "--status", "-1", "--dept", "207"}
                                                 << QStringList{"10160154"};
    }

    void writesTheFilteredWorkbook()
    {
        QFETCH(QStringList, filters);
        QFETCH(QStringList, caseNumbers);
        // All rows write to the same path, so a later row also shows that an existing workbook is
        // replaced.
        const QString out = dir.filePath(QStringLiteral("headless.xlsx"));
        const ProgramRun o = run(QStringList{out, "--from", "20260101", "--to", "20261231"} + filters);
        QVERIFY2(o.exitCode == 0, qPrintable(o.err));
        QCOMPARE(o.err, QString());
        const XlsxBook book = ReadXlsx(out);
        QCOMPARE(book.sheets.size(), 6);
        const XlsxSheet &cases = book.sheets.first();
        QStringList numbers;
        // The cases start in row 3, and column J holds the outpatient number.
        for (int r = 3; r <= cases.lastRow; ++r) numbers << cases.text(QStringLiteral("J") + QString::number(r));
        // Comparing whole lists catches a missing case, an extra one and a wrong order alike.
        QCOMPARE(numbers, caseNumbers);
    }

    void badArgumentsGiveTheUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("named"); // what the message names
        // Complete and valid by itself, so in the rows built on it the added option is the only
        // mistake.
        const QStringList dates{"x.xlsx", "--from", "20260101", "--to", "20261231"};
        QTest::newRow("no dates") << QStringList{"x.xlsx"} << "--from";
        QTest::newRow("date not YYYYMMDD") << QStringList{"x.xlsx", "--from", "2026-01-01", "--to", "20261231"} << "--from";
        // Eight digits in the right form, but February has no 30th: the form alone is not enough.
        QTest::newRow("no such day") << QStringList{"x.xlsx", "--from", "20260230", "--to", "20261231"} << "--from";
        QTest::newRow("status 2") << dates + QStringList{"--status", "2"} << "--status";
        QTest::newRow("kind text") << dates + QStringList{"--kind", "all"} << "--kind";
        QTest::newRow("kind 2") << dates + QStringList{"--kind", "2"} << "--kind";
        // Must be refused as a whole, not read as 204 with the rest ignored.
        QTest::newRow("department not a number") << dates + QStringList{"--dept", "204 or 1=1"} << "--dept";
        // Larger than 2147483647, the highest 32-bit integer.
        QTest::newRow("doctor too large") << dates + QStringList{"--doctor", "99999999999"} << "--doctor";
    }

    void badArgumentsGiveTheUsage()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, named);
        const ProgramRun o = run(args);
        QCOMPARE(o.exitCode, 2);
        QVERIFY2(o.err.contains(named), qPrintable(o.err));
        QVERIFY2(o.err.contains(QStringLiteral("usage: corvane export")), qPrintable(o.err));
        // The relative name is looked up in the test's own working directory.
        QVERIFY(!QFile::exists(QStringLiteral("x.xlsx")));
    }

    void failureGivesItsMessage()
    {
        // The arguments are valid and only the folder is missing, so this is a failure with exit
        // code 1, not a usage mistake.
        const QString out = dir.filePath(QStringLiteral("no-such-folder/x.xlsx"));
        const ProgramRun o = run({out, "--from", "20260101", "--to", "20261231"});
        QCOMPARE(o.exitCode, 1);
        QVERIFY2(o.err.startsWith(QStringLiteral("corvane: ")) && o.err.contains(out), qPrintable(o.err));
    }
};

QTEST_GUILESS_MAIN(TestCorvaneExport)
#include "tst_corvaneexport.moc"
