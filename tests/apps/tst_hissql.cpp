/*
 * Runs the his-sql program on lists of SQL statements and compares its entire standard output with
 * the expected text. Qt Test calls printed() once for each row of printed_data(), and each call
 * runs the statements twice, the second time with CORVANE_SERVER_PATH set, expecting the same
 * output both ways.
 */
#include "ProgramRun.h"

#include <QTemporaryDir>
#include <QTest>

// his-sql prints what SQL*Plus shows: a NUMBER as TO_CHAR(n) writes it, a RAW in hex.
class TestHisSql : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void printed_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("out");
        // TO_CHAR(n): exactly the significant digits, no zero before the point.
        QTest::newRow("computed") << QStringList{"select 1/3, -1/2, 7, 0.1+0.2, 2*2.5 from dual"}
                                  << "1/3\t-1/2\t7\t0.1+0.2\t2*2.5\n." + QString(40, u'3') + "\t-.5\t7\t.3\t5\n";
        QTest::newRow("stored") << QStringList{"create table tq (n number)", "insert into tq values (0.3333333333333333)",
                                               "insert into tq values (-0.5)", "insert into tq values (1e-5)",
                                               "insert into tq values (-12.25)", "select n from tq"}
                                << "N\n.3333333333333333\n-.5\n.00001\n-12.25\n";
        // The letters are bytes 0x61 and 0x62, hence 6162.
        QTest::newRow("raw") << QStringList{"select nlssort('ab', 'NLS_SORT=BINARY') k from dual"} << "K\n6162\n";
        // Text keeps the zero that a number would lose: 0.5 here, .5 for a NUMBER.
        QTest::newRow("text that looks like a number") << QStringList{"select '0.5' t from dual"} << "T\n0.5\n";
        // No exponents are printed, and the null leaves an empty last cell, so the line ends in a
        // tab.
        QTest::newRow("small and large") << QStringList{"select 2.5e-7 s, 1e20 l, null n from dual"} << "S\tL\tN\n.00000025\t100000000000000000000\t\n";
    }

    void printed()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, out);
        // Static, so the count runs on across rows: the first uses d1.db and d2.db, the next d3.db
        // and d4.db. With a shared file, the second "create table tq" would meet the first one's
        // table.
        static int databases = 0;
        for (const bool serverPath : {false, true}) { // the rows as the driver holds them, and as values of an unknown driver
            const QString db = dir.filePath(QStringLiteral("d%1.db").arg(++databases));
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            if (serverPath) env.insert(QStringLiteral("CORVANE_SERVER_PATH"), QStringLiteral("1"));
            const ProgramRun r = ProgramRun::WithoutDisplay(QStringLiteral(HIS_SQL), QStringList{"--db", db, "--init"} + statements, env);
            // Compared first, so that a failing run shows its error message rather than just an
            // exit code.
            QCOMPARE(r.err, QString());
            QCOMPARE(r.exitCode, 0);
            QCOMPARE(r.out, out);
        }
    }
};

QTEST_GUILESS_MAIN(TestHisSql)
#include "tst_hissql.moc"
