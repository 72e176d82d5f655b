/*
 * Reads cases back from a few hand-written rows and checks their fields, their order and what a
 * narrower read leaves out. TestDatabase::Add puts the rows in, ReadCaseRecords turns them into
 * CaseRecord values, and the export's own sheet statement is the measure for the order. The tests
 * that use a file share one temporary directory, so each names its own file there. The last two
 * tests look at the reading itself: a commit that falls between two reads, and a statement the
 * database refuses.
 */
#include "casequery/CaseWorkbookSheets.h"
#include "casequery/SnapshotReading.h"
#include "surveillance/CaseRecords.h"
#include "surveillance/SheetReads.h"

#include "TestDatabase.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Two cases in March, one in April; symptoms 1 and 10, diagnosis 81, a food and a specimen each.
const char kRows[] = R"(
insert into YS_SYJBDJ (DJID00, KPH000, ZYGHID, BRID00, HZXM00, BRCSRQ, SFZH00, BRLXDH, JHRXM0, FBRQ00, FBSJ00,
  JZRQ00, JZSJ00, CZRQ00, CZSJ00, SWRQ00, SWSJ00, MZZYBZ, MZH000, SYZZ01, SYZZ10, SYZZ81, SFHYSP, SFBBCJ)
values
  (101, 'K101', 5001, 7001, '王小明', '19900307', '440104199003071239', '13800138000', NULL, '20260316', '08:00:00',
   '20260316', '10:30:00', '20260316', '11:00:00', NULL, NULL, '0', ' 10517001 ', 'Y', 'Y', 'Y', 'Y', 'N'),
  (102, 'K102', 5002, 7002, '李小红', '20150101', NULL, '020-83001234', '李大红', '20260317', '09:15:00',
   '20260317', '11:00:00', '20260317', '11:20:00', '20260318', '06:00:00', '0', '10517002', 'N', 'N', 'N', 'N', 'Y'),
  (103, 'K103', 5003, 7003, '张三', '19800101', NULL, NULL, NULL, '20260401', '08:00:00',
   '20260401', '09:00:00', '20260401', '09:30:00', NULL, NULL, '0', '10517003', 'Y', 'N', 'Y', 'Y', 'N');
insert into YS_SYSPMX (ID0000, DJID00, SPMC00, JSRQ00, JSSJ00, JSCS00, JSDZSF, JSDZCS, JSDZXQ, JSDZ00, GMDD00,
  GMDZSF, GMDZCS, GMDZXQ, GMDZ00)
values
  (1, 101, '白切鸡', '20260315', '19:00:00', '好味餐厅', '广东省', '广州市', '越秀区', '中山路1号', '东山熟食店',
   '广东省', '广州市', '越秀区', '东山路2号'),
  (2, 103, '凉皮', '20260331', '12:00:00', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
insert into YS_SYBBCJ (ID0000, DJID00, BBLX00, CYRQ00, CYSJ00) values (1, 102, '粪便', '20260317', '11:30:00');
)";

}

// The cases as the export's sheets give them, on one connection and on connections of their own.
class TestCaseRecords : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // Qt Test runs the function of the same name without the suffix once for each row, and
    // inTheSheetsOrder borrows these rows too. False leaves the path empty, true names a file in
    // dir; both must give the same answers.
    void readsTheSheetsRows_data()
    {
        QTest::addColumn<bool>("inFile");
        QTest::newRow("in memory, one connection") << false;
        QTest::newRow("in a file, a connection per sheet") << true;
    }

    void readsTheSheetsRows()
    {
        QFETCH(bool, inFile);
        TestDatabase database(HostSchema::Content::Empty, inFile ? dir.filePath(QStringLiteral("cases.db")) : QString());
        database.Add(QString::fromUtf8(kRows));
        // Cases 101 and 102 were seen on 16 and 17 March; case 103 was seen on 1 April and stays
        // out, which leaves two.
        const QList<CaseRecord> cases = ReadCaseRecords(database.db, {QDate(2026, 3, 1), QDate(2026, 3, 31), {}, {}, {}, {}});
        QCOMPARE(cases.size(), 2);

        const CaseRecord &first = cases[0];
        QCOMPARE(first.registration, 101);
        QCOMPARE(first.card, QStringLiteral("K101"));
        QCOMPARE(first.visitId, QStringLiteral("5001"));
        // The visit date keeps the eight digits of its column, while the birth date and the times
        // below gain dashes and lose their seconds: '20260316' with '10:30:00' becomes 2026-03-16
        // 10:30.
        QCOMPARE(first.visitDate, QStringLiteral("20260316"));
        QCOMPARE(first.patientId, QStringLiteral("7001"));
        // Stored as ' 10517001 ', with a blank on either side, and expected without them.
        QCOMPARE(first.outpatient, QStringLiteral("10517001"));
        QCOMPARE(first.patient, QStringLiteral("王小明"));
        QCOMPARE(first.birth, QStringLiteral("1990-03-07"));
        QCOMPARE(first.idCard, QStringLiteral("440104199003071239"));
        QCOMPARE(first.onset, QStringLiteral("2026-03-16 08:00"));
        QCOMPARE(first.visit, QStringLiteral("2026-03-16 10:30"));
        QCOMPARE(first.filled, QStringLiteral("2026-03-16 11:00"));
        // Date and time of death are both NULL here, so the joined text has to be empty, without a
        // leftover blank. QCOMPARE takes a null and an empty QString as equal.
        QCOMPARE(first.death, QString());
        QVERIFY(first.foodAnswered);
        QVERIFY(!first.specimenAnswered);
        QVERIFY(first.anySymptom);
        QVERIFY(first.anyDiagnosis);
        QCOMPARE(first.foods.size(), 1);
        const FoodRecord &food = first.foods[0];
        QCOMPARE(food.name, QStringLiteral("白切鸡"));
        QCOMPARE(food.eatenAt, QStringLiteral("2026-03-15 19:00"));
        QCOMPARE(food.eatenPlace, QStringLiteral("好味餐厅"));
        // Province, city and district are joined with nothing between them; the street stays in a
        // field of its own.
        QCOMPARE(food.eatenArea, QStringLiteral("广东省广州市越秀区"));
        QCOMPARE(food.eatenAddress, QStringLiteral("中山路1号"));
        QCOMPARE(food.boughtPlace, QStringLiteral("东山熟食店"));
        QCOMPARE(food.boughtArea, QStringLiteral("广东省广州市越秀区"));
        QCOMPARE(food.boughtAddress, QStringLiteral("东山路2号"));
        QVERIFY(first.specimens.isEmpty());

        const CaseRecord &second = cases[1];
        QCOMPARE(second.guardian, QStringLiteral("李大红"));
        QCOMPARE(second.phone, QStringLiteral("020-83001234"));
        QCOMPARE(second.death, QStringLiteral("2026-03-18 06:00"));
        QVERIFY(!second.anySymptom);
        QVERIFY(!second.anyDiagnosis);
        // A case without food rows still appears, with an empty list, just as the first case does
        // without specimens.
        QVERIFY(second.foods.isEmpty());
        QCOMPARE(second.specimens.size(), 1);
        QCOMPARE(second.specimens[0].type, QStringLiteral("粪便"));
        QCOMPARE(second.specimens[0].takenAt, QStringLiteral("2026-03-17 11:30"));
    }

    // In the order of the sheet "病例信息": by the texts of MZH000, an empty one first and none last,
    // whichever part of a long range a case is read in.
    void inTheSheetsOrder_data() { readsTheSheetsRows_data(); }

    void inTheSheetsOrder()
    {
        QFETCH(bool, inFile);
        TestDatabase database(HostSchema::Content::Empty, inFile ? dir.filePath(QStringLiteral("order.db")) : QString());
        database.Add(QString::fromUtf8(kRows));
        // By their texts the numbers now run '' (104), '10517001 ' (106), '10517002' (102),
        // '10517003' (103), '9' (105), '门诊' (107), then NULL (101). '9' comes after '10517003'
        // because texts are compared, not numbers. The visit dates run from January to December in
        // another order, so joining parts of the year by date alone would fail.
        database.Add(QStringLiteral(
            "update YS_SYJBDJ set MZH000=NULL where DJID00=101;"
            "insert into YS_SYJBDJ (DJID00, KPH000, ZYGHID, BRID00, HZXM00, JZRQ00, MZZYBZ, MZH000) values"
            " (104, 'K104', 5004, 7004, '赵六', '20261201', '0', ''), (105, 'K105', 5005, 7005, '钱七', '20260102', '0', '9'),"
            " (106, 'K106', 5006, 7006, '孙八', '20260715', '0', '10517001 '), (107, 'K107', 5007, 7007, '周九', '20260601', '1', '门诊');"));
        const CaseExportFilter year{QDate(2026, 1, 1), QDate(2026, 12, 31), {}, {}, {}, {}};
        QSqlQuery exported(database.db);
        QVERIFY(exported.exec(SheetStatement(CaseWorkbookSheets().at(0), year, {QStringLiteral("DJID00")})));
        QStringList sheetOrder, readOrder;
        while (exported.next()) sheetOrder << exported.value(0).toString();
        for (const CaseRecord &c : ReadCaseRecords(database.db, year)) readOrder << QString::number(c.registration);
        QCOMPARE(readOrder, sheetOrder);
        // Comparing the two lists shows only that they agree; this also pins the case without a
        // number to the end.
        QCOMPARE(sheetOrder.last(), QStringLiteral("101"));
    }

    void clustersReadNoMoreThanTheFoods()
    {
        TestDatabase database;
        database.Add(QString::fromUtf8(kRows));
        const QList<CaseRecord> cases =
            ReadCaseRecords(database.db, {QDate(2026, 3, 1), QDate(2026, 4, 30), {}, {}, {}, {}}, CaseParts::ForClusters);
        QCOMPARE(cases.size(), 3);
        // The third case is 103, whose one food is still read. Case 101 has symptoms ticked in the
        // rows, yet its anySymptom is false: with ForClusters, false does not mean that nothing
        // was ticked.
        QCOMPARE(cases[2].foods.size(), 1);
        QVERIFY(!cases[0].anySymptom);
    }

    // Another connection holds the write lock, so the commits cannot pause for the reads to
    // begin together: they are read in one transaction instead, and a commit while the first
    // runs is not seen by the second.
    void withoutThePauseInOneTransaction()
    {
        // A file is needed here, since the second connection has to open the same database.
        TestDatabase database(HostSchema::Content::Empty, dir.filePath(QStringLiteral("locked.db")));
        if (!ReadsOnOwnConnections(database.db)) QSKIP("a server's connection reads in turn, as the host's session stands");
        database.Add(QString::fromUtf8(kRows));
        OwnConnection writing(database.db.connectionName(), "writer");
        QSqlDatabase &writer = writing.Db();
        QVERIFY(writer.open() && writer.transaction());
        // This second specimen stays uncommitted until the first read's row arrives, so the reads
        // start while the writer's transaction is open.
        QVERIFY(QSqlQuery(writer).exec(QStringLiteral("insert into YS_SYBBCJ (ID0000, DJID00, BBLX00) values (2, 101, '血液')")));
        QStringList counts;
        const QString count = QStringLiteral("select count(*) from YS_SYBBCJ");
        // A count gives exactly one row, so the commit runs once, after the first count is noted
        // and before the second read's row is taken. A failing QVERIFY leaves only the lambda; the
        // test is marked failed but runs on.
        QList<SheetRead> reads{{count, [&](const QSqlQuery &row) { counts << row.value(0).toString(); QVERIFY(writer.commit()); }},
                               {count, [&](const QSqlQuery &row) { counts << row.value(0).toString(); }}};
        RunSheetReads(database.db, reads);
        // One specimen was committed before the reads began. Had the second read seen the commit,
        // the counts would be 1 and 2; the query afterwards finds 2, which proves that the commit
        // did take place.
        QCOMPARE(counts, QStringList({"1", "1"}));
        QCOMPARE(database.Value(count), QStringLiteral("2"));
    }

    void aRefusedStatementIsReported()
    {
        TestDatabase database;
        // Without the specimen table one of the reads cannot run. The caller must get an
        // exception, not cases that merely seem to have no specimens.
        database.Add(QStringLiteral("drop table YS_SYBBCJ;"));
        QVERIFY_THROWS_EXCEPTION(ECaseCheckError, ReadCaseRecords(database.db, {QDate(2026, 3, 1), QDate(2026, 3, 31), {}, {}, {}, {}}));
    }
};

QTEST_GUILESS_MAIN(TestCaseRecords)
#include "tst_caserecords.moc"
