/*
 * Checks the age text made from a birth date, first by calling the C++ function with a fixed day,
 * then through SQL.
 */
#include "TestDatabase.h"
#include "hostfunctions.h"

#include <QTest>

// The host's server functions, as the embedded database gives them.
class TestHostFunctions : public QObject {
    Q_OBJECT

private slots:
    void age_data()
    {
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("age");
        // Ages are counted to 2024-03-15 in completed units: 19900316 is one day short of 34
        // years, 20240101 gives two full months, and 20240305 gives ten days.
        QTest::newRow("adult") << "19900315" << QStringLiteral("34岁");
        QTest::newRow("day before birthday") << "19900316" << QStringLiteral("33岁");
        QTest::newRow("infant months") << "20240101" << QStringLiteral("2月");
        QTest::newRow("newborn days") << "20240305" << QStringLiteral("10天");
        QTest::newRow("not a date") << "1990" << QString();
    }

    void age()
    {
        QFETCH(QString, birth);
        QFETCH(QString, age);
        QCOMPARE(HostSchema::ageText(birth, QDate(2024, 3, 15)), age);
    }

    void ageInStatements()
    {
        TestDatabase data;
        // The SQL function takes no reference day, so the birth date is reckoned back from today.
        const QDate today = QDate::currentDate();
        const QString born = today.addYears(-30).toString(QStringLiteral("yyyyMMdd"));
        QCOMPARE(data.Value(QStringLiteral("select SF_BQ_CSRQTONL('%1') from dual").arg(born)), QStringLiteral("30岁"));
        // nvl turns a NULL result into 'none', so a missing or unreadable birth date must give
        // NULL, not an error.
        QCOMPARE(data.Value(QStringLiteral("select nvl(SF_BQ_CSRQTONL(NULL), 'none') from dual")), QStringLiteral("none"));
        QCOMPARE(data.Value(QStringLiteral("select nvl(SF_BQ_CSRQTONL('x'), 'none') from dual")), QStringLiteral("none"));
    }
};

QTEST_GUILESS_MAIN(TestHostFunctions)
#include "tst_hostfunctions.moc"
