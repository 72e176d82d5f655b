#include "CaseEntry.h"
#include "ModalWatcher.h"
#include "RecordingPresenter.h"
#include "TestDatabase.h"
#include "corvane.h"

#include <QTest>
#include <QToolButton>

namespace {

// A later outpatient visit of 马晓东 (first seen at 7431068) with the diagnosis
// taken from the code table, as the workstation adds one.
const char *const kLaterVisit = R"(
insert into SF_BRXXB0 (GHID00, BRID00, MZH000, GHRQ00, GHSJ00, JZKS00, JZYS00)
  values (7431099, 300013, '10068670', '20261223', '09:00:00', 201, 1001);
insert into YS_BRZDXX (ZDXXID, GHID00, ICD900, ZDMC00, ZDYS00, ZDRQ00, ZDSJ00)
  select 9260099, 7431099, ICD900, JBMC00, 1001, '20261223', '09:05:00' from XT_ICD900 where JBMC00 = '细菌性食物中毒';
)";

}

// A disease registered at one visit through the diagnosis lookup is known at
// the patient's later visit with the same diagnosis: no second registration is offered.
class TestRepeatVisit : public QObject {
    Q_OBJECT

private slots:
    void laterVisitIsRecognised_data()
    {
        QTest::addColumn<double>("firstVisit");
        QTest::addColumn<QString>("initials");
        QTest::addColumn<QString>("disease");
        QTest::addColumn<double>("laterVisit");
        QTest::addColumn<double>("laterKind");
        QTest::newRow("outpatient again") << 7431068.0 << "xjxswzd" << "细菌性食物中毒" << 7431099.0 << 0.0;
        // 蔡美玲, admitted the day after; the ward wrote the code with a trailing blank.
        QTest::newRow("admitted the next day") << 7431060.0 << "symgzd" << "食用蘑菇中毒" << 520115.0 << 1.0;
    }

    void laterVisitIsRecognised()
    {
        QFETCH(double, firstVisit);
        QFETCH(QString, initials);
        QFETCH(QString, disease);
        QFETCH(double, laterVisit);
        QFETCH(double, laterKind);
        TestDatabase data(HostSchema::Content::Demo);
        data.Add(QString::fromUtf8(kLaterVisit));
        data.Add(QStringLiteral("update XT_XTCS00 set VALUE0='Y1' where NAME00='YS_SFQYSYJCDJ';")); // the lookup field
        QStringList failures;
        QWidget hostWindow;
        const CorvaneHostApplication host{sizeof(CorvaneHostApplication), &hostWindow, &failures, nullptr,
                                          [](void *context, const char *message) {
                                              static_cast<QStringList *>(context)->append(QString::fromUtf8(message));
                                          }};
        RecordingPresenter presenter;
        QVERIFY(CheckSYJB(firstVisit, 0, &data.db, &host));
        QVERIFY(CheckSYJB(laterVisit, laterKind, &data.db, &host));

        ModalWatcher watcher([&](QWidget *modal) {
            auto *w = qobject_cast<TFrmYS_SYXJBDJ *>(modal);
            QVERIFY(w);
            fillValid(*w);
            chooseDisease(*w, initials);
            QCOMPARE(w->EdtJBMC->text(), disease);
            w->BtnSave->click();
        });
        RegSYJB(firstVisit, 0, &data.db, &host, 0, 1001);
        QCOMPARE(watcher.seen, 1);
        QVERIFY2(presenter.boxes.isEmpty(), qPrintable(presenter.boxes.value(0).text));
        QCOMPARE(data.Value(QStringLiteral("select ZDMC00 from YS_SYJBDJ where ZYGHID=%1").arg(qint64(firstVisit))), disease);

        QVERIFY(!CheckSYJB(laterVisit, laterKind, &data.db, &host));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    }
};

QTEST_MAIN(TestRepeatVisit)
#include "tst_repeatvisit.moc"
