#include "platform/oradb/oracells.h"
#include "platform/oradb/oradb.h"
#include "platform/oradb/oraembedded.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// The plug-in's one question to a driver, run with and without the test
// switch that makes the embedded driver pass for any other.
class TestOraEmbedded : public QObject {
    Q_OBJECT

    const bool serverPath = qEnvironmentVariable("CORVANE_SERVER_PATH") == QLatin1StringView("1");

private slots:
    void initTestCase() { OraDb::registerDriver(); }

    void embeddedUnlessTakenForAnyOther()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(OraDb::kDriverName, QStringLiteral("embedded"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QCOMPARE(OraDb::IsEmbedded(db.driver()), !serverPath);
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("select 'x' from dual")) && q.next());
        std::vector<OraDb::CellView> cells;
        QCOMPARE(OraDb::ReadCurrentRow(q, cells), !serverPath);
    }

    void anotherDriverIsNever()
    {
        QCOMPARE(OraDb::IsEmbedded(QSqlDatabase().driver()), false);
    }
};

QTEST_GUILESS_MAIN(TestOraEmbedded)
#include "tst_oraembedded.moc"
