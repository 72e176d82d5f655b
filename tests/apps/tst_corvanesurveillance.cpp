/*
 * Runs check-export and clusters as separate processes on a small database and compares their
 * whole output, error text and exit code. The database starts empty and receives only the rows of
 * kRows, so every expected line can be traced to a case there. The tests for wrong arguments and
 * for a missing database cover the other exit codes: 2 with the usage, and 1 for a failure at run
 * time.
 */
#include "ProgramRun.h"
#include "TestDatabase.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Two cases in March that ate at one restaurant a day apart, the second
// without a phone; an adult in April without an identity card number.
const char kRows[] = R"(
insert into YS_SYJBDJ (DJID00, KPH000, ZYGHID, BRID00, HZXM00, BRCSRQ, SFZH00, BRLXDH, FBRQ00, FBSJ00, JZRQ00, JZSJ00,
  CZRQ00, CZSJ00, MZZYBZ, MZH000, SYZZ01, SYZZ81)
values
  (201, 'K201', 5001, 7001, '王小明', '19900307', '440104199003071239', '13800138000', '20260316', '08:00:00',
   '20260316', '10:30:00', '20260316', '11:00:00', '0', '10517001', 'Y', 'Y'),
  (202, 'K202', 5002, 7002, '李小红', '19900307', '440104199003071239', NULL, '20260317', '09:00:00',
   '20260317', '11:00:00', '20260317', '11:20:00', '0', '10517002', 'Y', 'Y'),
  (203, 'K203', 5003, 7003, '张三', '19800101', NULL, '020-83001234', '20260401', '08:00:00',
   '20260401', '09:00:00', '20260401', '09:30:00', '0', '10517003', 'Y', 'Y');
insert into YS_SYJBDJ (DJID00, KPH000, HZXM00, BRCSRQ, BRLXDH, FBRQ00, FBSJ00, JZRQ00, JZSJ00, CZRQ00, CZSJ00,
  MZZYBZ, MZH000, SYZZ01, SYZZ81)
values (204, 'K204', '赵' || char(9) || '四' || char(10) || '五', '19800101', '13800138000', '20260501', '08:00:00',
  '20260501', '09:00:00', '20260501', '09:30:00', '0', '10517004', 'Y', 'Y');
insert into YS_SYSPMX (ID0000, DJID00, SPMC00, JSRQ00, JSSJ00, JSCS00, JSDZ00)
values (1, 201, '白切鸡', '20260315', '19:00:00', '好味餐厅', '中山路1号'),
       (2, 202, '烧鹅', '20260316', '12:00:00', '好味 餐厅', '中山路１号');
)";

}

// corvane check-export and corvane clusters: their lines and exit codes.
class TestCorvaneSurveillance : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Path of the database that run() passes to each command; initTestCase must have set it
    // before.
    QString cases;

    // Puts the command first, then --db, then the test's own arguments, so the data rows hold only
    // what differs between them.
    ProgramRun run(const QString &command, const QStringList &args) const
    {
        return ProgramRun::WithoutDisplay(QStringLiteral(CORVANE), QStringList{command, QStringLiteral("--db"), cases} + args);
    }

private slots:
    void initTestCase()
    {
        cases = dir.filePath(QStringLiteral("cases.db"));
        // Content::Empty rather than Demo: a demo case in one of the date ranges would add lines
        // to the exact output expected below.
        TestDatabase data(HostSchema::Content::Empty, cases);
        data.Add(QString::fromUtf8(kRows));
    }

    void checkExport_data()
    {
        QTest::addColumn<QStringList>("range");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        // K201 lies in the same range and is complete, so it gives no line. K202 has a NULL phone,
        // which is an error, and one error makes the exit code 3.
        QTest::newRow("an error") << QStringList{"--from", "20260301", "--to", "20260331"} << 3
                                  << "K202\t李小红\t10517002\t错误\t病例信息\t联系电话\t未填联系电话\n";
        // K203 was born on 1980-01-01 and is 46 in April 2026, so the missing identity card number
        // gives a hint. Hints are printed but leave the exit code at 0.
        QTest::newRow("a hint alone") << QStringList{"--from", "20260401", "--to", "20260430"} << 0
                                      << "K203\t张三\t10517003\t提示\t病例信息\t身份证号码\t患者已满14岁，未填身份证号码\n";
        QTest::newRow("no case") << QStringList{"--from", "20250101", "--to", "20251231"} << 0 << "";
        // The tab and the line break in the stored name come out as spaces; otherwise they would
        // split the record's seven columns or its line.
        QTest::newRow("a name with a tab and a line break") << QStringList{"--from", "20260501", "--to", "20260531"} << 0
            << "K204\t赵 四 五\t10517004\t提示\t病例信息\t身份证号码\t患者已满14岁，未填身份证号码\n";
    }

    void checkExport()
    {
        QFETCH(QStringList, range);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        const ProgramRun o = run(QStringLiteral("check-export"), range);
        // The error text is compared first, so that a failed run shows the program's own message
        // and not just a difference in output.
        QCOMPARE(o.err, QString());
        QCOMPARE(o.out, out);
        QCOMPARE(o.exitCode, exitCode);
    }

    void clusters_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        const QStringList march{"--from", "20260301", "--to", "20260331"};
        // The onsets are 25 hours apart and the meals 17, within 72 hours. K202's place is stored
        // with a space in the name and a full-width digit in the address, yet it counts as the
        // same place, and both lines show one spelling.
        QTest::newRow("the setting's 72 hours") << march
            << "1\tK201\t王小明\t2026-03-16 08:00\t进食地点：中山路1号（好味餐厅）\n"
               "1\tK202\t李小红\t2026-03-17 09:00\t进食地点：中山路1号（好味餐厅）\n";
        // Both 25 and 17 hours exceed 10, so the pair falls apart and nothing is printed.
        QTest::newRow("a window of 10 hours") << march + QStringList{"--hours", "10"} << "";
        // K201 fell ill on March 16, before the range starts; K202 alone makes no cluster.
        QTest::newRow("one of them in the range") << QStringList{"--from", "20260317", "--to", "20260430"} << "";
    }

    void clusters()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        const ProgramRun o = run(QStringLiteral("clusters"), args);
        QCOMPARE(o.err, QString());
        QCOMPARE(o.out, out);
        QCOMPARE(o.exitCode, 0);
    }

    void badArgumentsGiveTheUsage_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("named");
        // The last column is the option that the message must name, beside the usage of the
        // command that was called.
        QTest::newRow("check-export without dates") << "check-export" << QStringList{} << "--from";
        // The dates are valid here, so only --kind can be the reason for the refusal.
        QTest::newRow("check-export, kind 2") << "check-export" << QStringList{"--from", "20260101", "--to", "20261231", "--kind", "2"} << "--kind";
        QTest::newRow("clusters, hours 0") << "clusters" << QStringList{"--from", "20260101", "--to", "20261231", "--hours", "0"} << "--hours";
    }

    void badArgumentsGiveTheUsage()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, args);
        QFETCH(QString, named);
        const ProgramRun o = run(command, args);
        QCOMPARE(o.exitCode, 2);
        QVERIFY2(o.err.contains(named), qPrintable(o.err));
        QVERIFY2(o.err.contains(QStringLiteral("usage: corvane ") + command), qPrintable(o.err));
    }

    void aMissingDatabaseFails()
    {
        // Calls the program directly, because run() would pass the database that exists.
        const ProgramRun o = ProgramRun::WithoutDisplay(QStringLiteral(CORVANE),
            {QStringLiteral("check-export"), QStringLiteral("--db"), dir.filePath(QStringLiteral("none.db")), QStringLiteral("--from"),
             QStringLiteral("20260101"), QStringLiteral("--to"), QStringLiteral("20261231")});
        // Exit 1 keeps a failure to open the database apart from wrong arguments (2) and from
        // errors found in cases (3).
        QCOMPARE(o.exitCode, 1);
        QVERIFY2(o.err.startsWith(QStringLiteral("corvane: ")), qPrintable(o.err));
    }
};

QTEST_GUILESS_MAIN(TestCorvaneSurveillance)
#include "tst_corvanesurveillance.moc"
