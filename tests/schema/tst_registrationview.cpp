/*
 * Checks VW_YS_SYJBDJ against a second view, VW_YS_SYJBDJ_BYVISIT, which is put together at
 * start-up from the same script but finds its waiting visits by probing them one by one.
 * initTestCase creates that second view and inserts the awkward visits, and the tests after it
 * just read the shared database. listsTheSameRows puts the same conditions to both views and
 * compares the rows as text. waitingVisits compares the view with answers written out by hand.
 */
#include "TestDatabase.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <algorithm>

// VW_YS_SYJBDJ finds the visits that wait for a registration from the
// flagged diagnoses. It must list exactly the rows, values and types of
// the form that looked at every visit of the range: on the demo data, and
// on visits made to trip it up.
class TestRegistrationView : public QObject {
    Q_OBJECT

    TestDatabase database{HostSchema::Content::Demo};

    // How each waiting arm found its visits before: every visit, probed for
    // its first flagged diagnosis.
    static QString probingEveryVisit(const char *table, const char *diag, const char *id, const char *code,
                                     const char *visit, const char *doctor, const char *dept, const char *kindTest)
    {
        // The aliases v, d, i, p, y and k must stay as they are, because the select lists kept
        // from the script refer to them. min() picks the flagged diagnosis with the lowest number;
        // where a visit has none it gives NULL, the join condition fails and the visit drops out.
        // For visit 900006, diagnoses 900620 (T02) and 900610 (T01) are both flagged, so 900610 is
        // taken. The kind test keeps a registration of the other visit kind with the same number
        // from hiding the visit.
        return QString::fromLatin1(R"(from %1 v
join %2 d on d.%3 = (
  select min(f.%3) from %2 f
  join XT_ICD900 fi on fi.ICD900 = trim(f.%4) and fi.SFSYJB = 'Y'
  where f.%5 = v.%5)
left join XT_ICD900 i on i.ICD900 = trim(d.%4)
left join BM_BRJBXX p on p.BRID00 = v.BRID00
left join BM_YSXX00 y on y.YSID00 = v.%6
left join BM_BMBM00 k on k.BMBH00 = v.%7
where not exists (
  select 1 from YS_SYJBDJ g
  where g.ZYGHID = v.%5 and %8))")
            .arg(QLatin1StringView(table), QLatin1StringView(diag), QLatin1StringView(id), QLatin1StringView(code),
                 QLatin1StringView(visit), QLatin1StringView(doctor), QLatin1StringView(dept), QLatin1StringView(kindTest));
    }

    // VW_YS_SYJBDJ_BYVISIT: the view's own select lists, each waiting arm
    // with its former FROM and WHERE.
    static QString formerView()
    {
        // An empty result stands for a script that could not be read or is not laid out as
        // expected; initTestCase stops on it.
        QFile script(QStringLiteral(":/schema/views_registration.sql"));
        if (!script.open(QIODevice::ReadOnly)) return {};
        QString sql = QString::fromUtf8(script.readAll());
        // Both views live in one database, so the copy needs a name of its own.
        sql.replace(QStringLiteral("create view VW_YS_SYJBDJ as"), QStringLiteral("create view VW_YS_SYJBDJ_BYVISIT as"));
        QStringList arms = sql.split(QStringLiteral("\nunion all\n"));
        // The first arm is kept as it is and the loop below rewrites arms 1 and 2, so there must
        // be exactly three.
        if (arms.size() != 3) return {};
        const QString formerFrom[] = {
            probingEveryVisit("SF_BRXXB0", "YS_BRZDXX", "ZDXXID", "ICD900", "GHID00", "JZYS00", "JZKS00", "g.MZZYBZ = '0'"),
            probingEveryVisit("ZY_BRXXB0", "BQ_BRZDXX", "ID0000", "ZDM000", "ZYID00", "ZZYS00", "RYKS00", "g.MZZYBZ <> '0'"),
        };
        for (int i = 1; i <= 2; ++i) {
            // This text marks where an arm's select list ends, so it must match the script to the
            // letter, line breaks included.
            const qsizetype from = arms[i].indexOf(QStringLiteral("\nfrom XT_ICD900 i\n"));
            if (from < 0) return {};
            // Cutting at from + 1 keeps the line break after the select list. The cut also removes
            // the end of the last arm, so the closing semicolon is added back there.
            arms[i] = arms[i].left(from + 1) + formerFrom[i - 1] + (i == 2 ? QStringLiteral(";\n") : QString());
        }
        return arms.join(QStringLiteral("\nunion all\n"));
    }

    using Row = QVariantList;

    // Conditions are appended behind "where 1=1", so they are either empty or start with "and". A
    // statement that fails is logged and gives an empty list.
    QList<Row> rows(const QString &view, const QString &conditions)
    {
        QList<Row> out;
        QSqlQuery q(database.db);
        // Each row is copied out as it is read, so the query need not keep earlier rows.
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("select a.*   from %1 a where 1=1 ").arg(view) + conditions)) {
            qWarning() << q.lastError().text();
            return out;
        }
        while (q.next()) {
            Row row;
            for (int c = 0; c < q.record().count(); ++c) row.append(q.value(c));
            out.append(row);
        }
        // The views promise no order.
        std::sort(out.begin(), out.end(), [](const Row &a, const Row &b) { return text(a) < text(b); });
        return out;
    }

    // Serves both as sort key and as the form compared. The type number is part of each cell, so
    // an integer 1 ("1/2") differs from a text 1 ("1/10"), and NULL differs from an empty text.
    static QString text(const Row &row)
    {
        QStringList cells;
        for (const QVariant &v : row) cells << (v.isNull() ? QStringLiteral("<null>") : v.toString()) + u'/' + QString::number(v.typeId());
        return cells.join(u'|');
    }

    // Restricting to DJID00 = 0 leaves out the registrations inserted below, which have numbers
    // from 900001 up. nvl spells out a NULL code or name, as one NULL could otherwise blank the
    // whole answer and look like a visit that is not listed.
    QString waiting(const QString &visit, const QString &kind)
    {
        return database.Value(QStringLiteral("select nvl(JBBM00, '<null>') || ' ' || nvl(ZDMC00, '<null>') from VW_YS_SYJBDJ"
                                             " where DJID00 = 0 and ZYGHID = %1 and MZZYBZ = '%2'").arg(visit, kind));
    }

private slots:
    // Qt Test runs this before the other slots. Visit n gets the number 900000 + n and a date in
    // April 2026: n = 3 gives 900003 and '20260403'. Diagnosis numbers carry the visit in their
    // hundreds, so 900301 is the first diagnosis of visit 900003.
    void initTestCase()
    {
        const QString former = formerView();
        QVERIFY(!former.isEmpty());
        database.Add(former);
        // Codes T01 and T02 are flagged, T03 is not; ' T04' is flagged but
        // stored with a blank, so no trimmed diagnosis code equals it.
        database.Add(QStringLiteral(R"(
insert into XT_ICD900 (ICD900, JBMC00, SFSYJB) values ('T01', '测试甲', 'Y');
insert into XT_ICD900 (ICD900, JBMC00, SFSYJB) values ('T02', '测试乙', 'Y');
insert into XT_ICD900 (ICD900, JBMC00, SFSYJB) values ('T03', '测试丙', 'N');
insert into XT_ICD900 (ICD900, JBMC00, SFSYJB) values (' T04', '测试丁', 'Y');
insert into SF_BRXXB0 (GHID00, BRID00, MZH000, GHRQ00, JZKS00, JZYS00)
  select 900000 + n, (select min(BRID00) from BM_BRJBXX), NULL, '202604' || substr('0' || n, -2), 1, 1
  from (select 1 n union all select 2 union all select 3 union all select 4 union all select 5
        union all select 6 union all select 7 union all select 8);
insert into YS_BRZDXX (ZDXXID, GHID00, ICD900, ZDMC00) values
  (900101, 900001, 'T03', '不算'), (900102, 900001, ' T02 ', NULL), (900103, 900001, 'T01', '后一个'),
  (900201, 900002, NULL, '无码'), (900202, 900002, 'T01  ', '尾部空格'),
  (900301, 900003, 'T03', NULL), (900302, 900003, NULL, NULL),
  (900401, 900004, 'T01', NULL),
  (900501, 900005, 'T02', NULL),
  (900620, 900006, 'T02', '后写先诊'), (900610, 900006, 'T01', '先诊'),
  (900701, 900007, '   ', NULL),
  (900801, 900008, 'T04', NULL), (900802, 900008, ' T04', NULL);
insert into ZY_BRXXB0 (ZYID00, BRID00, ZYH000, RYRQ00, RYKS00, ZZYS00)
  select 900000 + n, (select min(BRID00) from BM_BRJBXX), 'Z' || n, '2026040' || n, 1, 1
  from (select 1 n union all select 2 union all select 3 union all select 4);
insert into BQ_BRZDXX (ID0000, ZYID00, ZDM000, ZDMC00) values
  (900101, 900001, 'T03', NULL), (900102, 900001, ' T02', '住院乙'), (900103, 900001, 'T01', NULL),
  (900201, 900002, NULL, NULL), (900202, 900002, 'T01', NULL), (900203, 900002, 'T01', '同码第二条'),
  (900301, 900003, 'T02 ', NULL),
  (900401, 900004, 'T01', NULL);
-- Registrations are told apart by visit kind: outpatient visit 900004 and
-- inpatient stay 900001 wait, though a registration of the other kind has
-- their number.
insert into YS_SYJBDJ (DJID00, ZYGHID, BRID00, MZZYBZ, JZRQ00, JBBM00, ZDMC00) values
  (900001, 900004, (select min(BRID00) from BM_BRJBXX), '1', '20260404', 'T01', '测试甲'),
  (900002, 900001, (select min(BRID00) from BM_BRJBXX), '0', '20260401', 'T02', '测试乙'),
  (900003, 900005, (select min(BRID00) from BM_BRJBXX), '0', '20260405', 'T02', '测试乙'),
  (900004, 900003, (select min(BRID00) from BM_BRJBXX), '1', '20260403', 'T02', '测试乙');
)"));
    }

    void listsTheSameRows_data()
    {
        QTest::addColumn<QString>("conditions");
        QTest::newRow("everything") << QString();
        // Dates are yyyymmdd texts, so comparing them as text follows the calendar. Both
        // outpatient visit 900001 and inpatient stay 900001 fall on this day.
        QTest::newRow("a day") << QStringLiteral("\n and GHRQ00>='20260401'\n and GHRQ00<='20260401'");
        QTest::newRow("a month") << QStringLiteral("\n and GHRQ00>='20260401'\n and GHRQ00<='20260430'");
        QTest::newRow("a year") << QStringLiteral("\n and GHRQ00>='20260101'\n and GHRQ00<='20261231'");
        QTest::newRow("waiting outpatients") << QStringLiteral("\n and ZT0000=0\n and MZZYBZ='0'");
        QTest::newRow("waiting inpatients of a doctor") << QStringLiteral("\n and ZT0000=0\n and MZZYBZ='1'\n and JZYS00=1");
        // The lower bound lies after the upper one, so both views must come back empty.
        QTest::newRow("nothing") << QStringLiteral("\n and GHRQ00>='20260402'\n and GHRQ00<='20260401'");
    }

    void listsTheSameRows()
    {
        QFETCH(QString, conditions);
        const QList<Row> now = rows(QStringLiteral("VW_YS_SYJBDJ"), conditions);
        const QList<Row> before = rows(QStringLiteral("VW_YS_SYJBDJ_BYVISIT"), conditions);
        // A difference in size ends the test here, so the loop can index both lists with the same
        // i.
        QCOMPARE(now.size(), before.size());
        for (qsizetype i = 0; i < now.size(); ++i) QCOMPARE(text(now[i]), text(before[i]));
    }

    // What the awkward visits list, so that both forms cannot be wrong alike.
    void waitingVisits_data()
    {
        QTest::addColumn<QString>("visit");
        QTest::addColumn<QString>("kind");
        // The diagnosis code and name, parted by a blank, or an empty text where the visit must
        // not be listed.
        QTest::addColumn<QString>("listed");
        QTest::newRow("registered, a stay of its number waits") << "900001" << "0" << "";
        // Diagnosis 900201 has the lower number but no code, so 900202 counts, its code 'T01  '
        // trimmed to T01.
        QTest::newRow("NULL code before a flagged one") << "900002" << "0" << "T01 尾部空格";
        QTest::newRow("no flagged code") << "900003" << "0" << "";
        // The diagnosis has no name of its own, so the name comes from XT_ICD900.
        QTest::newRow("a stay of its number registered") << "900004" << "0" << "T01 测试甲";
        QTest::newRow("registered") << "900005" << "0" << "";
        QTest::newRow("first by number, not by writing") << "900006" << "0" << "T01 先诊";
        QTest::newRow("blanks only") << "900007" << "0" << "";
        QTest::newRow("flagged code stored with a blank") << "900008" << "0" << "";
        QTest::newRow("inpatient first flagged, a visit of its number registered") << "900001" << "1" << "T02 住院乙";
        // Diagnoses 900202 and 900203 both carry T01. The lower number wins and has no name, so
        // 测试甲 is expected; 同码第二条 would mean that the second was taken.
        QTest::newRow("inpatient NULL code, then one code twice") << "900002" << "1" << "T01 测试甲";
        QTest::newRow("inpatient registered") << "900003" << "1" << "";
        QTest::newRow("inpatient registered, a visit of its number waits") << "900004" << "1" << "";
    }

    void waitingVisits()
    {
        QFETCH(QString, visit);
        QFETCH(QString, kind);
        QFETCH(QString, listed);
        QCOMPARE(waiting(visit, kind), listed);
    }
};

QTEST_GUILESS_MAIN(TestRegistrationView)
#include "tst_registrationview.moc"
