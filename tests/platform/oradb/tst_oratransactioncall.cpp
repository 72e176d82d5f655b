/*
 * Checks with two connections on one database file that transaction() still lets SET TRANSACTION
 * READ ONLY follow, and what such a transaction then sees and refuses. The reader calls
 * transaction(), optionally runs a query, then asks for read only; the writer commits a row
 * meanwhile. The reader must keep its old view until it rolls back.
 */
#include "platform/oradb/oradb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// QSqlDatabase::transaction() as the plug-in meets it on a server, whose
// driver runs no statement for it: SET TRANSACTION READ ONLY may follow it
// as the first statement; after another statement it may not.
class TestOraTransactionCall : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    int connections = 0;

    // The counter gives each connection its own name; addDatabase() with a name in use would
    // replace the earlier connection.
    QSqlDatabase connect(const QString &file)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(OraDb::kDriverName, QStringLiteral("c%1").arg(++connections));
        db.setDatabaseName(file);
        if (!db.open()) qFatal("open failed: %s", qPrintable(db.lastError().text()));
        return db;
    }

    // An empty result means the statement ran and gave no row or a null value, so comparing with
    // QString() checks for success.
    static QString run(QSqlDatabase db, const QString &sql)
    {
        QSqlQuery q(db);
        if (!q.exec(sql)) return QStringLiteral("ERROR ") + q.lastError().text();
        return q.next() ? q.value(0).toString() : QString();
    }

private slots:
    void initTestCase()
    {
        OraDb::registerDriver();
        QVERIFY(dir.isValid());
    }

    void readOnlyAfterTransactionCall_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first statement") << QString() << QString();
        QTest::newRow("after a query") << QStringLiteral("select 1 from dual")
                                       << QStringLiteral("ERROR ORA-01453: SET TRANSACTION must be first statement of transaction");
    }

    void readOnlyAfterTransactionCall()
    {
        QFETCH(QString, before);
        QFETCH(QString, expected);
        // A file per data row, as the script's create table needs a database without T.
        const QString f = dir.filePath(QStringLiteral("%1.db").arg(QTest::currentDataTag()));
        QSqlDatabase reader = connect(f);
        QString error;
        QVERIFY(OraDb::runScript(reader, QStringLiteral("create table T (\n ID NUMBER\n);\ninsert into T values (1);\n"), &error));
        QSqlDatabase writer = connect(f);
        QVERIFY(reader.transaction());
        if (!before.isEmpty()) run(reader, before);
        QCOMPARE(run(reader, QStringLiteral("set transaction read only")), expected);
        // In the row that expects ORA-01453 no read only transaction exists, so the rest does not
        // apply.
        if (!expected.isEmpty()) return;
        QCOMPARE(run(writer, QStringLiteral("insert into T values (2)")), QString()); // the write lock was given up
        QCOMPARE(run(writer, QStringLiteral("commit")), QString());
        // The writer has committed a second row, yet the reader still counts 1; after its rollback
        // it counts 2.
        QCOMPARE(run(reader, QStringLiteral("select count(*) from T")), QStringLiteral("1"));
        QCOMPARE(run(reader, QStringLiteral("insert into T values (3)")),
                 QStringLiteral("ERROR ORA-01456: may not perform insert/delete/update operation inside a READ ONLY transaction"));
        QVERIFY(reader.rollback());
        QCOMPARE(run(reader, QStringLiteral("select count(*) from T")), QStringLiteral("2"));
    }
};

QTEST_GUILESS_MAIN(TestOraTransactionCall)
#include "tst_oratransactioncall.moc"
