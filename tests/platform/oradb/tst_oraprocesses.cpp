#include "oradb.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// Two processes on one database file: the second is the SQL shell.
class TestOraProcesses : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    QSqlDatabase db;

    QString value(const QString &sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next()) return QStringLiteral("ERROR ") + q.lastError().text();
        return q.value(0).toString();
    }

    void exec(const QString &sql)
    {
        QSqlQuery q(db);
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }

    static QStringList shellArgs(const QString &file, const QStringList &statements)
    {
        return QStringList{QStringLiteral("--db"), file} + statements;
    }

private slots:
    void initTestCase()
    {
        OraDb::registerDriver();
        db = QSqlDatabase::addDatabase(OraDb::kDriverName);
        db.setDatabaseName(dir.filePath(QStringLiteral("shared.db")));
        QVERIFY(db.open());
        QString error;
        QVERIFY2(OraDb::runScript(db, QStringLiteral("create table T (\n ID NUMBER\n);\ncreate sequence S start with 100;\n"), &error),
                 qPrintable(error));
    }

    void sequenceValuesAreNeverShared()
    {
        QCOMPARE(value(QStringLiteral("select S.NextVal from dual")), QStringLiteral("100"));
        QProcess shell;
        shell.start(QStringLiteral(HIS_SQL), shellArgs(db.databaseName(), {QStringLiteral("select S.NextVal Val from dual")}));
        QVERIFY(shell.waitForFinished(20000));
        QCOMPARE(shell.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), QStringLiteral("VAL\n101\n"));
        QCOMPARE(value(QStringLiteral("select S.NextVal from dual")), QStringLiteral("102"));
    }

    void writerWaitsForTheOthersLock()
    {
        exec(QStringLiteral("insert into T values (1)"));
        QProcess shell;
        shell.start(QStringLiteral(HIS_SQL), shellArgs(db.databaseName(), {QStringLiteral("insert into T values (2)"),
                                                                           QStringLiteral("commit")}));
        QVERIFY(shell.waitForStarted());
        QVERIFY(!shell.waitForFinished(1500)); // blocked by our open transaction, not failing
        exec(QStringLiteral("commit"));
        QVERIFY(shell.waitForFinished(20000));
        QCOMPARE(shell.exitCode(), 0);
        QCOMPARE(value(QStringLiteral("select count(*) from T")), QStringLiteral("2"));
    }

    void shellRollsBackWhatItDidNotCommit()
    {
        QProcess shell;
        shell.start(QStringLiteral(HIS_SQL), shellArgs(db.databaseName(), {QStringLiteral("insert into T values (3)")}));
        QVERIFY(shell.waitForFinished(20000));
        QCOMPARE(shell.exitCode(), 0);
        QCOMPARE(value(QStringLiteral("select count(*) from T where ID=3")), QStringLiteral("0"));
    }

    void shellReadsStatementsFromInput()
    {
        QProcess shell;
        shell.start(QStringLiteral(HIS_SQL), shellArgs(db.databaseName(), {}));
        shell.write("insert into T values (4);\ncommit\n/\nselect ID, NULL EMPTY, 'a;b' TXT\n  from T where ID=4;\n");
        shell.closeWriteChannel();
        QVERIFY(shell.waitForFinished(20000));
        QCOMPARE(QString::fromUtf8(shell.readAllStandardError()), QString());
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), QStringLiteral("ID\tEMPTY\tTXT\n4\t\ta;b\n"));
    }

    void shellStopsAtTheFirstError()
    {
        QProcess shell;
        shell.start(QStringLiteral(HIS_SQL), shellArgs(db.databaseName(), {QStringLiteral("select * from NOPE"),
                                                                           QStringLiteral("select 1 from dual")}));
        QVERIFY(shell.waitForFinished(20000));
        QCOMPARE(shell.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(shell.readAllStandardError()), QStringLiteral("no such table: NOPE\n"));
        QCOMPARE(shell.readAllStandardOutput(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestOraProcesses)
#include "tst_oraprocesses.moc"
