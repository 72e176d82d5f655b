/*
 * Types a start date key by key and checks that the query window then lists the same visits as
 * when that date is set by code. The list from the date set by code is the expected result, so no
 * case numbers are written down here. Date formats, the fixed clock and the plugin context are set
 * before the window is created.
 */
#include "host/Clock.h"
#include "host/DateFormats.h"
#include "platform/data/ColumnFilterProxy.h"
#include "platform/data/DataSet.h"
#include "RecordingPresenter.h"
#include "ListedVisits.h"
#include "TestDatabase.h"
#include "host/UnitDB.h"
#include "casequery/UnitYS_SYJBBRXX.h"
#include "host/hisprivate.h"

#include <QDateEdit>
#include <QTest>
#include <QToolButton>

// The query window's dates typed by digits and separators, judged by the visits it lists.
class TestQueryDates : public QObject {
    Q_OBJECT

private slots:
    void typedDatesList_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QDate>("date");
        QTest::newRow("separators") << "2026.11.01" << QDate(2026, 11, 1);
        QTest::newRow("straight through") << "20261201" << QDate(2026, 12, 1);
        QTest::newRow("single digits") << "2026.11.5" << QDate(2026, 11, 5);
    }

    void typedDatesList()
    {
        QFETCH(QString, from);
        QFETCH(QDate, date);
        InitDateFormats();
        SetFixedNow(QDateTime(QDate(2026, 12, 22), QTime(10, 0)));
        TestDatabase data(HostSchema::Content::Demo);
        TfrmDB module;
        module.AttachHandle(&data.db);
        PluginContext.DataModule = &module;
        PluginContext.VisitKind = QStringLiteral("-1");
        RecordingPresenter presenter;
        TFrmYS_SYJBBRXX w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));

        w.DtpFrom->setDate(date);
        w.btnQuery->click();
        const QStringList expected = listed(w);
        // Two empty lists would be equal as well and prove nothing about the typed date.
        QVERIFY(!expected.isEmpty());

        // Moves the field off the expected date, so that only the typing can bring it back.
        w.DtpFrom->setDate(QDate(2026, 12, 22));
        // On focus by Tab, QDateEdit selects its first section, so the typed digits begin there.
        w.DtpFrom->setFocus(Qt::TabFocusReason);
        for (QChar c : from) QTest::keyClick(w.DtpFrom, c.toLatin1());
        QCOMPARE(w.DtpFrom->date(), date);
        w.btnQuery->click();
        QCOMPARE(listed(w), expected);
        // The context is global while the module is local, so the pointer must not outlive this
        // function.
        PluginContext.DataModule = nullptr;
        SetFixedNow({});
    }
};

QTEST_MAIN(TestQueryDates)
#include "tst_querydates.moc"
