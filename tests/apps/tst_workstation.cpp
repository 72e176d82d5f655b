/*
 * Checks the workstation program's --check answer by running it as a child process on prepared
 * SQLite files, and the VisitRecords functions by calling them in the test itself. initTestCase
 * writes one small database with a single visit that has to wait for registration, and check()
 * asks about it. The other tests make databases of their own, because they add a diagnosis, drop a
 * table or need a file that does not exist yet. Answers are expected on standard output and errors
 * on standard error with exit code 1.
 */
#include "TestDatabase.h"
#include "VisitRecords.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The headless check of the workstation stand-in, through the loaded plug-in.
class TestWorkstation : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // The caller owns the returned process; the tests put it into a unique_ptr at once.
    static QProcess *run(const QStringList &args)
    {
        auto *p = new QProcess;
        p->start(QStringLiteral(HIS_WORKSTATION), args);
        p->waitForFinished(30000);
        return p;
    }

private slots:
    void initTestCase()
    {
        TestDatabase data(HostSchema::Content::Empty, dir.filePath(QStringLiteral("ws.db")));
        // The three rows hang together: the diagnosis points to visit 7431837 by GHID00 and to the
        // code a05.9 by ICD900, and that code carries the flag 'Y'.
        data.Add(QStringLiteral(
            "insert into XT_ICD900 (ICD900, JBMC00, SFSYJB) values ('a05.9', '细菌性食物中毒', 'Y');\n"
            "insert into SF_BRXXB0 (GHID00, BRID00, GHRQ00, JZYS00) values (7431837, 1, '20241210', 7);\n"
            "insert into YS_BRZDXX (ZDXXID, GHID00, ICD900) values (1, 7431837, 'a05.9');\n"));
    }

    // Each row expecting false differs from the first one in a single argument, the visit number
    // or the kind.
    void check_data()
    {
        QTest::addColumn<QString>("visit");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("output");
        QTest::newRow("waiting visit") << "7431837" << "0" << "true\n";
        QTest::newRow("other visit") << "7431838" << "0" << "false\n";
        QTest::newRow("inpatient kind") << "7431837" << "1" << "false\n";
    }

    void check()
    {
        QFETCH(QString, visit);
        QFETCH(QString, kind);
        QFETCH(QString, output);
        std::unique_ptr<QProcess> p(run({QStringLiteral("--db"), dir.filePath(QStringLiteral("ws.db")), QStringLiteral("--check"), visit,
                                         QStringLiteral("--kind"), kind}));
        // Both answers end with exit code 0; true and false are told apart by the output alone.
        QCOMPARE(p->exitCode(), 0);
        QCOMPARE(QString::fromUtf8(p->readAllStandardOutput()), output);
    }

    // The demo's way to make a visit wait for registration: add a flagged diagnosis from the code table.
    void addingAFlaggedDiagnosisMakesTheVisitWait()
    {
        const QString file = dir.filePath(QStringLiteral("demo.db"));
        {
            TestDatabase data(HostSchema::Content::Demo, file);
            const QList<VisitRow> visits = VisitRecords::RecentVisits(data.db, 300);
            QVERIFY(!visits.isEmpty());
            // The reference points into visits, which outlives its use. The check before it
            // matters because last() needs a list that is not empty.
            const VisitRow &visit = visits.last();
            const QList<CodeRow> codes = VisitRecords::SearchCodes(data.db, QStringLiteral("xjxswzd"), 30);
            // The code must be flagged, or the visit would have no reason to wait and the last
            // comparison would say nothing about AddDiagnosis.
            QVERIFY(!codes.isEmpty() && codes[0].flagged);
            VisitRecords::AddDiagnosis(data.db, visit, codes[0], 1001);
            QCOMPARE(VisitRecords::Diagnoses(data.db, visit).last().code, codes[0].code);
            // The child opens the file on its own connection while data is still open here, so it
            // sees the new diagnosis only if AddDiagnosis has committed it.
            std::unique_ptr<QProcess> p(run({QStringLiteral("--db"), file, QStringLiteral("--check"), QString::number(visit.visitId),
                                             QStringLiteral("--kind"), QString::number(visit.kind)}));
            // A patient registered for this disease before would make it false; the demo's oldest visit has none.
            QCOMPARE(QString::fromUtf8(p->readAllStandardOutput()), QStringLiteral("true\n"));
        }
    }

    // Codes are found as printed or as typed in lower case, and listed as stored.
    void codeSearchFindsACodeInEitherCase_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("as printed") << "A05";
        QTest::newRow("lower case") << "a05";
    }

    void codeSearchFindsACodeInEitherCase()
    {
        QFETCH(QString, typed);
        TestDatabase data(HostSchema::Content::Demo);
        const QList<CodeRow> codes = VisitRecords::SearchCodes(data.db, typed, 30);
        // LIKE ignores the case of ASCII letters in SQLite, so this count is the same however the
        // codes are stored. Value gives text, hence the conversion of the size.
        QCOMPARE(QString::number(codes.size()), data.Value(QStringLiteral("select count(*) from XT_ICD900 where ICD900 like 'a05%'")));
        // Without a lower bound, a table with no such codes would pass as 0 equal to 0.
        QVERIFY(codes.size() >= 5);
        // startsWith heeds case, so this proves that a search for "A05" still lists the stored
        // lower-case form.
        for (const CodeRow &c : codes) QVERIFY2(c.code.startsWith(QLatin1StringView("a05")), qPrintable(c.code));
    }

    // Only the default file or --init makes a database; a mistyped --db is an error.
    void missingDatabaseFile_data()
    {
        QTest::addColumn<bool>("init");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("mistyped path") << false << 1;
        QTest::newRow("with --init") << true << 0;
    }

    void missingDatabaseFile()
    {
        QFETCH(bool, init);
        QFETCH(int, exitCode);
        // The flag becomes part of the name, typo-0.db or typo-1.db, so neither row finds a file
        // left by the other.
        const QString file = dir.filePath(QStringLiteral("typo-%1.db").arg(init));
        QStringList args{QStringLiteral("--db"), file, QStringLiteral("--check"), QStringLiteral("1")};
        if (init) args << QStringLiteral("--init");
        std::unique_ptr<QProcess> p(run(args));
        QCOMPARE(p->exitCode(), exitCode);
        // SQLite by itself creates a missing file on opening. The failed run must not leave such
        // an empty database at the mistyped path.
        QCOMPARE(QFileInfo::exists(file), init);
        if (!init) QVERIFY(p->readAllStandardError().contains("does not exist"));
        else QCOMPARE(p->readAllStandardOutput(), QByteArray("false\n"));
    }

    void failureGoesToStandardError()
    {
        const QString file = dir.filePath(QStringLiteral("broken.db"));
        {
            // The inner block ends the test's own use of the file before the program opens it.
            TestDatabase data(HostSchema::Content::Empty, file);
            data.Add(QStringLiteral("drop table YS_BRZDXX;"));
        }
        std::unique_ptr<QProcess> p(run({QStringLiteral("--db"), file, QStringLiteral("--check"), QStringLiteral("1")}));
        QCOMPARE(p->exitCode(), 1);
        // Nothing may reach standard output here, or a caller reading it could take the failure
        // for an answer.
        QCOMPARE(p->readAllStandardOutput(), QByteArray());
        QVERIFY(p->readAllStandardError().contains("YS_BRZDXX"));
    }
};

QTEST_GUILESS_MAIN(TestWorkstation)
#include "tst_workstation.moc"
