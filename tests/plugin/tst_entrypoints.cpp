/*
 * Calls CheckSYJB, RegSYJB, RegSYJBF and SYBRXXCX directly with a database handle and a host
 * structure, then compares the return value, the windows opened, the failures reported and the
 * fields of PluginContext. init runs before each test function and each data row and supplies a
 * fresh database with kVisits, the parameter Y2 and a newly filled host; a test may then change
 * the parameter, drop a table or shorten the structure before its call. PluginContext is shared
 * with the code under test and init leaves it alone, so values from an earlier test can still be
 * in it.
 */
#include "ModalWatcher.h"
#include "RecordingPresenter.h"
#include "TestDatabase.h"
#include "casequery/UnitYS_SYJBBRXX.h"
#include "registration/UnitYS_SYXJBDJ.h"
#include "corvane.h"
#include "host/hisprivate.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Patients 501..507; outpatient visits 9001..9006, one inpatient stay 7001.
const char *const kVisits = R"(
insert into XT_ICD900 (ICD900, JBMC00, PYSM00, WBSM00, SFSYJB) values
  ('a05.9', '细菌性食物中毒', 'xjxswzd', 'xanwtkg', 'Y'),
  ('a02.0', '沙门菌肠炎', 'smjcy', 'iuaeo', 'Y'),
  ('j06.9', '急性上呼吸道感染', 'jxshxdgr', 'qnhkkudi', 'N');
insert into SF_BRXXB0 (GHID00, BRID00, MZH000, GHRQ00, GHSJ00, JZKS00, JZYS00) values
  (9001, 501, 'M501', '20241210', '09:00:00', 10, 77),
  (9002, 502, 'M502', '20241210', '09:10:00', 10, 77),
  (9003, 503, 'M503', '20241211', '09:20:00', 10, 77),
  (9004, 504, 'M504', '20241211', '09:30:00', 10, 77),
  (9005, 505, 'M505', '20241212', '09:40:00', 10, 77),
  (9006, 506, 'M506', '20241212', '09:50:00', 10, 77);
insert into YS_BRZDXX (ZDXXID, GHID00, ICD900) values
  (1, 9001, 'j06.9'), (2, 9001, 'a05.9'),
  (3, 9002, 'a05.9 '),
  (4, 9003, 'a02.0'),
  (5, 9004, 'a05.9'), (6, 9004, 'a02.0'),
  (7, 9005, 'j06.9'),
  (8, 9006, 'a05.9');
insert into ZY_BRXXB0 (ZYID00, BRID00, ZYH000, RYRQ00, RYSJ00, RYKS00, ZZYS00) values (7001, 507, 'Z507', '20241201', '10:00:00', 20, 88);
insert into BQ_BRZDXX (ID0000, ZYID00, ZDM000) values (1, 7001, 'a05.9');
insert into YS_SYJBDJ (DJID00, ZYGHID, BRID00, JBBM00, MZZYBZ, JZRQ00) values
  (300, 8000, 503, 'a02.0', '0', '20241101'),
  (301, 8001, 504, 'a02.0', '0', '20241102'),
  (302, 9006, 506, 'a05.9', '0', '20241212');
)";

struct Failures {
    // The context is the pointer that init puts into the host structure, so it has to point to a
    // QStringList; the compiler cannot check that.
    static void record(void *context, const char *message)
    {
        static_cast<QStringList *>(context)->append(QString::fromUtf8(message));
    }
};

// Values are copied out while the window is up, so that a test can compare them after the call has
// returned. Fields that a window type does not supply stay empty.
struct OpenedWindow {
    QString type, registrationId, visitId, visitDate, patientId, openMode;
    QWidget *parent = nullptr;
};

}

// The entry points against an embedded database, as a host calls them.
class TestEntryPoints : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> data;
    QStringList failures;
    // Refilled by init before each test, because failureWithoutCallback shortens structSize and
    // that must not reach the next one.
    CorvaneHostApplication host{};
    QWidget hostWindow;

    void setParameter(const char *value)
    {
        // Deleting first means that the Y2 from init is replaced, not joined by a second row. A
        // null value leaves no row at all, which is how the missing parameter is tested.
        data->Add(QStringLiteral("delete from XT_XTCS00 where NAME00='YS_SFQYSYJCDJ';"));
        if (value)
            data->Add(QStringLiteral("insert into XT_XTCS00 (NAME00, VALUE0) values ('YS_SFQYSYJCDJ', '%1');").arg(QLatin1StringView(value)));
    }

    // Runs a call that may open a modal window; returns what it opened.
    template <typename Call>
    QList<OpenedWindow> opened(Call call)
    {
        QList<OpenedWindow> windows;
        ModalWatcher watcher([&](QWidget *w) {
            OpenedWindow o;
            o.parent = w->parentWidget();
            if (auto *reg = qobject_cast<TFrmYS_SYXJBDJ *>(w)) {
                // This assignment replaces the whole of o, so the parent set above is lost and has
                // to be given again.
                o = {QStringLiteral("registration"), reg->RegistrationId, reg->VisitId, reg->VisitDate, reg->PatientId,
                     reg->OpenMode, reg->parentWidget()};
            } else if (qobject_cast<TFrmYS_SYJBBRXX *>(w)) {
                o.type = QStringLiteral("query");
            }
            // A window of neither type is appended too, with an empty type, so an unexpected
            // window still shows in the count.
            windows.append(o);
        });
        call();
        return windows;
    }

private slots:
    void init()
    {
        data = std::make_unique<TestDatabase>();
        data->Add(QString::fromUtf8(kVisits));
        setParameter("Y2");
        failures.clear();
        host = {sizeof(CorvaneHostApplication), &hostWindow, &failures, nullptr, &Failures::record};
    }

    void cleanup() { data.reset(); }

    // Visit 9003 has a02.0, which patient 503 already has registered under visit 8000, so the
    // answer is false. Visit 9004 has a05.9 and then a02.0; patient 504 is registered for a02.0
    // alone, so true shows that the first flagged row decides. Visit 9001 lists the unflagged
    // j06.9 first, and that row is passed over.
    void checkSYJB_data()
    {
        QTest::addColumn<double>("visit");
        QTest::addColumn<double>("kind");
        QTest::addColumn<bool>("expected");
        QTest::newRow("flagged, not registered") << 9001.0 << 0.0 << true;
        QTest::newRow("code with trailing blank") << 9002.0 << 0.0 << true;
        QTest::newRow("same disease registered at an earlier visit") << 9003.0 << 0.0 << false;
        QTest::newRow("first flagged row decides") << 9004.0 << 0.0 << true;
        QTest::newRow("no flagged diagnosis") << 9005.0 << 0.0 << false;
        QTest::newRow("this visit registered") << 9006.0 << 0.0 << false;
        QTest::newRow("inpatient") << 7001.0 << 1.0 << true;
        QTest::newRow("kind 2 is inpatient") << 7001.0 << 2.0 << true;
        // 7001 exists among the inpatient stays but not in SF_BRXXB0, so nothing is found for kind
        // 0.
        QTest::newRow("an inpatient id as outpatient") << 7001.0 << 0.0 << false;
        QTest::newRow("unknown visit") << 1.0 << 0.0 << false;
    }

    void checkSYJB()
    {
        QFETCH(double, visit);
        QFETCH(double, kind);
        QFETCH(bool, expected);
        QCOMPARE(CheckSYJB(visit, kind, &data->db, &host), expected);
        // The check keeps the kind as given: 2 stays 2 here, although it is treated as inpatient
        // like 1.
        QCOMPARE(PluginContext.VisitKind, DecimalText(kind).left(1));
        QCOMPARE(PluginContext.DisplayMode, QStringLiteral("2"));
        QVERIFY(failures.isEmpty());
    }

    void checkSYJBParameter_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<QString>("displayMode");
        // A null string, unlike an empty one, makes setParameter leave the row out.
        QTest::newRow("missing row") << QString() << false << "1";
        QTest::newRow("switched off") << "N2" << false << "2";
        QTest::newRow("on, no mode") << "Y" << true << "1";
        QTest::newRow("on, mode 1") << "Y1" << true << "1";
    }

    // With YS_BRZDXX gone, a check that still read the diagnoses could return false as well, so
    // the empty failure list is the real proof that it did not. The mode is taken even when the
    // check is off: N2 gives 2, while a missing row or a bare Y gives 1.
    void checkSYJBParameter()
    {
        QFETCH(QString, parameter);
        QFETCH(bool, expected);
        QFETCH(QString, displayMode);
        setParameter(parameter.isNull() ? nullptr : qPrintable(parameter));
        if (!expected) data->Add(QStringLiteral("drop table YS_BRZDXX;")); // switched off: the diagnosis statement must not run
        QCOMPARE(CheckSYJB(9001, 0, &data->db, &host), expected);
        QVERIFY(failures.isEmpty());
        QCOMPARE(PluginContext.DisplayMode, displayMode);
    }

    void checkSYJBLeavesTheOperator()
    {
        // Differs from 77, the doctor of visit 9001, who would show up here if the check took over
        // the visit's doctor as RegSYJB does.
        PluginContext.OperatorId = 4321;
        CheckSYJB(9001, 0, &data->db, &host);
        QCOMPARE(PluginContext.OperatorId, 4321);
    }

    void checkSYJBFailsCleanly_data()
    {
        QTest::addColumn<int>("handle");
        QTest::newRow("null handle") << 0;
        QTest::newRow("closed connection") << 1;
        QTest::newRow("database error") << 2;
    }

    void checkSYJBFailsCleanly()
    {
        QFETCH(int, handle);
        // A default-constructed QSqlDatabase gives a handle that is not null but has no open
        // connection.
        QSqlDatabase closed;
        if (handle == 2) data->Add(QStringLiteral("drop table SF_BRXXB0;"));
        void *db = handle == 0 ? nullptr : handle == 1 ? static_cast<void *>(&closed) : static_cast<void *>(&data->db);
        QVERIFY(!CheckSYJB(9001, 0, db, &host));
        QCOMPARE(failures.size(), 1);
        // The QCOMPARE above returns from the function on a mismatch, so element 0 exists here.
        if (handle == 2) QVERIFY2(failures[0].contains(QStringLiteral("SF_BRXXB0")), qPrintable(failures[0]));
        QVERIFY(!PluginContext.DataModule); // no pointer to a destroyed module is left behind
    }

    // Without the host's callback the check, run where nobody may be at the
    // screen, never waits on a box; the window calls tell the user in one.
    void failureWithoutCallback()
    {
        RecordingPresenter presenter;
        // The reportFailure pointer itself is still set; the size alone says that the field is
        // absent. The empty failure list at the end therefore shows that the library goes by
        // structSize.
        host.structSize = offsetof(CorvaneHostApplication, reportFailure); // a host built before the callback
        QVERIFY(!CheckSYJB(9001, 0, nullptr, &host));
        QCOMPARE(presenter.boxes.size(), 0);
        QVERIFY(!PluginContext.DataModule);
        RegSYJB(9001, 0, nullptr, &host, 0, 5);
        QCOMPARE(presenter.boxes.size(), 1);
        QCOMPARE(presenter.boxes[0].kind, 1);
        QCOMPARE(presenter.boxes[0].caption, QStringLiteral("食源疾病检测"));
        QVERIFY(!PluginContext.DataModule);
        QVERIFY(failures.isEmpty());
    }

    void regSYJBOpensTheWindowForAWaitingVisit()
    {
        const auto windows = opened([&] { RegSYJB(9001, 0, &data->db, &host, 0, 5); });
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows[0].type, QStringLiteral("registration"));
        QCOMPARE(windows[0].registrationId, QStringLiteral("0"));
        QCOMPARE(windows[0].visitId, QStringLiteral("9001"));
        QCOMPARE(windows[0].visitDate, QStringLiteral("20241210"));
        QCOMPARE(windows[0].patientId, QStringLiteral("501"));
        QCOMPARE(windows[0].openMode, QStringLiteral("1"));
        QCOMPARE(windows[0].parent, &hostWindow);
        QCOMPARE(PluginContext.OperatorId, 77); // the attending doctor, not the argument
        QCOMPARE(PluginContext.ApplicationWindow.data(), &hostWindow);
    }

    void regSYJBShowsNothingForARegisteredVisit()
    {
        // A 77 left by an earlier test would satisfy the last comparison, so the field is cleared
        // first. Getting 77 without a window shows that the visit was read all the same.
        PluginContext.OperatorId = 0;
        QVERIFY(opened([&] { RegSYJB(9006, 0, &data->db, &host, 0, 5); }).isEmpty());
        QCOMPARE(PluginContext.OperatorId, 77);
    }

    // The diagnosis of visit 9002 is stored with a trailing blank. CheckSYJB accepts it, but here
    // no row is found, so the window opens with an empty date and patient.
    void regSYJBComparesCodesUntrimmed()
    {
        const auto windows = opened([&] { RegSYJB(9002, 0, &data->db, &host, 0, 5); });
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows[0].visitDate, QString());
        QCOMPARE(windows[0].patientId, QString());
        QCOMPARE(PluginContext.OperatorId, 5); // no row: the argument stays
    }

    void regSYJBInpatientKind2()
    {
        const auto windows = opened([&] { RegSYJB(7001, 2, &data->db, &host, 0, 5); });
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows[0].visitDate, QStringLiteral("20241201"));
        QCOMPARE(windows[0].patientId, QStringLiteral("507"));
        QCOMPARE(PluginContext.VisitKind, QStringLiteral("1")); // the window took the loaded visit's kind
        QCOMPARE(PluginContext.OperatorId, 88);
    }

    // The host passes hostWindow while PluginContext already holds another window. RegSYJBF must
    // keep that one, where RegSYJB puts in the host's.
    void regSYJBFKeepsTheApplicationWindow()
    {
        QWidget earlier;
        PluginContext.ApplicationWindow = &earlier;
        const auto windows = opened([&] { RegSYJBF(9001, 0, &data->db, &host, 0, 5, 0); });
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows[0].parent, &earlier);
        QCOMPARE(PluginContext.ApplicationWindow.data(), &earlier);
        // The local window dies with this function, so the shared context must not go on naming
        // it.
        PluginContext.ApplicationWindow = nullptr;
    }

    // Kind 1 needs BQ_BRZDXX, so dropping it makes the call fail with one report, no window and no
    // module left in the context.
    void regSYJBFailsCleanly()
    {
        data->Add(QStringLiteral("drop table BQ_BRZDXX;"));
        QVERIFY(opened([&] { RegSYJB(7001, 1, &data->db, &host, 0, 5); }).isEmpty());
        QCOMPARE(failures.size(), 1);
        QVERIFY(!PluginContext.DataModule);
    }

    // The query window opens even with the parameter switched off, and the mode digit of N2 still
    // counts. The kind is kept as the full text -1; its first character alone would be a bare
    // minus sign.
    void sybrxxcxOpensTheQueryWindow()
    {
        setParameter("N2");
        const auto windows = opened([&] { SYBRXXCX(&data->db, &host, -1, 0, 42); });
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows[0].type, QStringLiteral("query"));
        QCOMPARE(PluginContext.VisitKind, QStringLiteral("-1"));
        QCOMPARE(PluginContext.OperatorId, 42);
        QCOMPARE(PluginContext.DisplayMode, QStringLiteral("2"));
    }
};

// hostWindow is a QWidget member, so an application object must exist before the test object is
// constructed; the main function from this macro keeps that order.
QTEST_MAIN(TestEntryPoints)
#include "tst_entrypoints.moc"
