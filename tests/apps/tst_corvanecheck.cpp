/*
 * Runs corvane check as a separate process on database files made for the test and compares its
 * answer, exit code and error text. The shared file ws.db is filled once before the tests; the
 * tests of missing and broken databases use files of their own, so they cannot disturb it.
 */
#include "TestDatabase.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// corvane check: the plug-in's CheckSYJB without a window.
class TestCorvaneCheck : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Returns once the program has ended or 30 seconds have passed. The caller owns the process;
    // the tests hold it in a unique_ptr.
    static QProcess *run(const QStringList &args)
    {
        auto *p = new QProcess;
        p->start(QStringLiteral(CORVANE), QStringList{QStringLiteral("check")} + args);
        p->waitForFinished(30000);
        return p;
    }

private slots:
    void initTestCase()
    {
        TestDatabase data(HostSchema::Content::Empty, dir.filePath(QStringLiteral("ws.db")));
        // One visit whose diagnosis a05.9 is flagged in the code table: the single combination for
        // which check_data expects true.
        data.Add(QStringLiteral(
            "insert into XT_ICD900 (ICD900, JBMC00, SFSYJB) values ('a05.9', '细菌性食物中毒', 'Y');\n"
            "insert into SF_BRXXB0 (GHID00, BRID00, GHRQ00, JZYS00) values (7431837, 1, '20241210', 7);\n"
            "insert into YS_BRZDXX (ZDXXID, GHID00, ICD900) values (1, 7431837, 'a05.9');\n"));
    }

    void check_data()
    {
        QTest::addColumn<QString>("visit");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("output");
        // The other two rows each change one thing against this one, first the visit, then the
        // kind.
        QTest::newRow("waiting visit") << "7431837" << "0" << "true\n";
        QTest::newRow("other visit") << "7431838" << "0" << "false\n";
        QTest::newRow("inpatient kind") << "7431837" << "1" << "false\n";
    }

    void check()
    {
        QFETCH(QString, visit);
        QFETCH(QString, kind);
        QFETCH(QString, output);
        std::unique_ptr<QProcess> p(run({QStringLiteral("--db"), dir.filePath(QStringLiteral("ws.db")), visit,
                                         QStringLiteral("--kind"), kind}));
        // The answer false also exits 0; the result is told by the output alone.
        QCOMPARE(p->exitCode(), 0);
        QCOMPARE(QString::fromUtf8(p->readAllStandardOutput()), output);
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
        // Each row gets its own file name, so the database made with --init is not found by the
        // other row.
        const QString file = dir.filePath(QStringLiteral("typo-%1.db").arg(init));
        QStringList args{QStringLiteral("--db"), file, QStringLiteral("1")};
        if (init) args << QStringLiteral("--init");
        std::unique_ptr<QProcess> p(run(args));
        QCOMPARE(p->exitCode(), exitCode);
        // The file exists afterwards exactly when --init was given: a refused run must not leave
        // one behind.
        QCOMPARE(QFileInfo::exists(file), init);
        if (!init) QVERIFY(p->readAllStandardError().contains("does not exist"));
        else QCOMPARE(p->readAllStandardOutput(), QByteArray("false\n"));
    }

    void failureGoesToStandardError()
    {
        const QString file = dir.filePath(QStringLiteral("broken.db"));
        {
            // The block ends the helper's life before the program opens the file.
            TestDatabase data(HostSchema::Content::Empty, file);
            // The file still opens, but a table the check reads is gone, so the failure comes from
            // the query.
            data.Add(QStringLiteral("drop table YS_BRZDXX;"));
        }
        std::unique_ptr<QProcess> p(run({QStringLiteral("--db"), file, QStringLiteral("1")}));
        QCOMPARE(p->exitCode(), 1);
        // Nothing on standard output, so a failure cannot be mistaken for the answer false.
        QCOMPARE(p->readAllStandardOutput(), QByteArray());
        QVERIFY(p->readAllStandardError().contains("YS_BRZDXX"));
    }
};

QTEST_GUILESS_MAIN(TestCorvaneCheck)
#include "tst_corvanecheck.moc"
