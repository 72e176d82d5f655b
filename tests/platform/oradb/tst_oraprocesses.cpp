/*
 * Runs the SQL shell named by HIS_SQL as child processes against database files and compares its
 * output, errors and exit codes with what a connection in this process sees. initTestCase() opens
 * shared.db and creates table T and sequence S; most later slots work through that one connection.
 * Qt Test runs the slots in the order declared, and they share rows and sequence numbers: the lock
 * test counts exactly two rows in T because nothing was inserted before it. The test of concurrent
 * initialisation uses a database file of its own.
 */
#include "platform/oradb/oradb.h"

#include <QDir>
#include <QFileInfo>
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

    // A failure comes back as text starting with ERROR, so it shows up in the QCOMPARE of the
    // caller. A query without rows takes the same path.
    QString value(const QString &sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next()) return QStringLiteral("ERROR ") + q.lastError().text();
        return q.value(0).toString();
    }

    // QVERIFY2 returns from this helper only: the test is marked as failed, but the calling slot
    // runs on.
    void exec(const QString &sql)
    {
        QSqlQuery q(db);
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }

    // One argument per statement, passed without a command shell, so the SQL needs no quoting.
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
        // The alias Val comes back as VAL: a heading line first, then a line for the row.
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), QStringLiteral("VAL\n101\n"));
        // 102 and not 101: the number drawn by the other process counts here too.
        QCOMPARE(value(QStringLiteral("select S.NextVal from dual")), QStringLiteral("102"));
    }

    void writerWaitsForTheOthersLock()
    {
        // Opens a transaction that holds the write lock until the commit below.
        exec(QStringLiteral("insert into T values (1)"));
        QProcess shell;
        shell.start(QStringLiteral(HIS_SQL), shellArgs(db.databaseName(), {QStringLiteral("insert into T values (2)"),
                                                                           QStringLiteral("commit")}));
        // waitForFinished() also returns false for a process that never started, so the start is
        // checked by itself first.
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
        // Covers three ways to end a statement: a semicolon, a slash on its own line after commit,
        // and a semicolon after two lines of SQL. The one inside 'a;b' must not end anything.
        shell.write("insert into T values (4);\ncommit\n/\nselect ID, NULL EMPTY, 'a;b' TXT\n  from T where ID=4;\n");
        // Gives the shell its end of input; without it the shell could go on waiting for more.
        shell.closeWriteChannel();
        QVERIFY(shell.waitForFinished(20000));
        QCOMPARE(QString::fromUtf8(shell.readAllStandardError()), QString());
        // NULL prints as an empty field, hence the two tabs in a row.
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), QStringLiteral("ID\tEMPTY\tTXT\n4\t\ta;b\n"));
    }

    void concurrentInitMakesOneDatabase()
    {
        // Nothing here creates the folder fresh, so --init has to.
        const QString file = dir.filePath(QStringLiteral("fresh/demo.db"));
        std::vector<std::unique_ptr<QProcess>> shells;
        // All eight are started before the first is waited for, so that their initialisations can
        // overlap.
        for (int i = 0; i < 8; ++i) {
            shells.push_back(std::make_unique<QProcess>());
            shells.back()->start(QStringLiteral(HIS_SQL),
                                 {QStringLiteral("--db"), file, QStringLiteral("--init"),
                                  QStringLiteral("select count(*) N from YS_SYJBDJ"),
                                  QStringLiteral("select SQ_YS_SYJBDJ_DJID00.NextVal V from dual")});
        }
        QSet<QString> counts, values;
        for (auto &shell : shells) {
            QVERIFY(shell->waitForFinished(60000));
            QCOMPARE(QString::fromUtf8(shell->readAllStandardError()), QString());
            QCOMPARE(shell->exitCode(), 0);
            const QStringList lines = QString::fromUtf8(shell->readAllStandardOutput()).split(u'\n');
            // N, count, V, value and the empty piece after the last line break make five; the
            // figures are at 1 and 3.
            QCOMPARE(lines.size(), 5);
            counts << lines[1];
            values << lines[3];
        }
        QCOMPARE(counts.size(), 1); // every process saw the same, complete database
        QVERIFY(counts.values().first().toInt() > 0);
        // A set drops duplicates: two processes drawing the same number would leave seven.
        QCOMPARE(values.size(), 8);
        QCOMPARE(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files),
                 QStringList({QStringLiteral("demo.db"), QStringLiteral("demo.db.seq")}));
    }

    // A statement that fails ends the shell before the next; a row that fails while the rows are read fails
    // its statement, the rows before it printed.
    void shellStopsAtTheFirstError_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("a failing statement") << "select * from NOPE" << "ORA-00942: table or view does not exist: NOPE\n" << QByteArray();
        // Level 1 gives 1/(2-1) = 1 and is printed; level 2 divides by zero.
        QTest::newRow("a failing row") << "select 1/(2-level) x from dual connect by level <= 3" << "ORA-01476: divisor is equal to zero\n"
                                       << QByteArray("X\n1\n");
    }

    void shellStopsAtTheFirstError()
    {
        QFETCH(QString, statement);
        QFETCH(QString, error);
        QFETCH(QByteArray, output);
        QProcess shell;
        // Had the shell gone on, the second statement would add its own heading and row to the
        // output.
        shell.start(QStringLiteral(HIS_SQL), shellArgs(db.databaseName(), {statement, QStringLiteral("select 1 from dual")}));
        QVERIFY(shell.waitForFinished(20000));
        QCOMPARE(shell.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(shell.readAllStandardError()), error);
        QCOMPARE(shell.readAllStandardOutput(), output);
    }
};

QTEST_GUILESS_MAIN(TestOraProcesses)
#include "tst_oraprocesses.moc"
