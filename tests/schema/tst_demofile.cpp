#include "TestDatabase.h"
#include "hostschema.h"

#include "platform/oradb/oradb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDate kDemoLastDay(2026, 12, 22);

QString stamp(const QDate &day)
{
    return day.toString(QStringLiteral("yyyyMMdd"));
}

}

// The demo database a user gets on the first start: its visits and
// registrations lie in the weeks up to the day it is made.
class TestDemoFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    static QString value(const QString &connection, const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(connection));
        if (!q.exec(sql) || !q.next()) return QStringLiteral("ERROR ") + q.lastError().text();
        return q.value(0).toString();
    }

private slots:
    void datedUpToTheDayItIsMade()
    {
        const QString file = dir.filePath(QStringLiteral("demo.db"));
        QString error;
        QVERIFY2(HostSchema::createFile(file, HostSchema::Content::Demo, &error), qPrintable(error));
        QSqlDatabase made = QSqlDatabase::addDatabase(OraDb::kDriverName, QStringLiteral("made"));
        made.setDatabaseName(file);
        QVERIFY(made.open());
        const TestDatabase fixed(HostSchema::Content::Demo);
        const QDate today = QDate::currentDate();
        const qint64 shift = kDemoLastDay.daysTo(today);

        QCOMPARE(value(QStringLiteral("made"), QStringLiteral("select max(GHRQ00) from SF_BRXXB0")), stamp(today));
        QCOMPARE(value(QStringLiteral("made"), QStringLiteral("select min(GHRQ00) from SF_BRXXB0")),
                 stamp(QDate::fromString(fixed.Value(QStringLiteral("select min(GHRQ00) from SF_BRXXB0")), QStringLiteral("yyyyMMdd")).addDays(shift)));
        // The window opens on today: its first query lists several visits.
        const QString todays = QStringLiteral("select count(*) from VW_YS_SYJBDJ where GHRQ00='%1'");
        QVERIFY(value(QStringLiteral("made"), todays.arg(stamp(today))).toInt() >= 2);
        QCOMPARE(value(QStringLiteral("made"), todays.arg(stamp(today))), fixed.Value(todays.arg(stamp(kDemoLastDay))));
        // Every date moved alike: a case keeps its onset, visit and form days apart as they were.
        const QString spans = QStringLiteral(
            "select listagg(to_date(JZRQ00,'YYYYMMDD') - to_date(FBRQ00,'YYYYMMDD') || '/' || (to_date(CZRQ00,'YYYYMMDD') - to_date(GHRQ00,'YYYYMMDD')), ',')"
            " within group (order by DJID00) from VW_YS_SYJBDJ where ZT0000=1");
        QCOMPARE(value(QStringLiteral("made"), spans), fixed.Value(spans));
        // Birth dates stay.
        const QString births = QStringLiteral("select listagg(BRCSRQ, ',') within group (order by BRID00) from BM_BRJBXX");
        QCOMPARE(value(QStringLiteral("made"), births), fixed.Value(births));

        // A demo file that exists is left as it is.
        QSqlQuery(made).exec(QStringLiteral("update SF_BRXXB0 set GHRQ00='20200101' where GHID00=7431068"));
        QSqlQuery(made).exec(QStringLiteral("commit"));
        QVERIFY(HostSchema::createFile(file, HostSchema::Content::Demo, &error));
        QCOMPARE(value(QStringLiteral("made"), QStringLiteral("select GHRQ00 from SF_BRXXB0 where GHID00=7431068")), QStringLiteral("20200101"));
        made.close();
    }
};

QTEST_GUILESS_MAIN(TestDemoFile)
#include "tst_demofile.moc"
