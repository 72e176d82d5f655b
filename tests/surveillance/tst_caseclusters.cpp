/*
 * Checks how FindClusters groups cases that share an exposure within a time window. Each row
 * describes its cases briefly, by hours and foods; records() turns them into full case records and
 * shown() turns the groups found into text such as "0,1;2,3". The numbers in it are positions in
 * the row's list, so the text shows membership as well as the order within and between groups. Two
 * further tests cover cases that must be left out and the wording of the shared exposures.
 */
#include "surveillance/CaseClusters.h"

#include <QTest>

namespace {

// A case with an onset some hours after a fixed moment, of a patient of its own.
struct Case {
    int hours;
    QList<FoodRecord> foods;
    // Left empty, the case gets its registration number as patient id, so it is a different person
    // from the others.
    QString patient = {};
};

// Food name and district are the same in every record made here, so rows differ only in address
// and place, and neither shared value may join cases by itself.
FoodRecord eatenAt(const char *address, const char *place = "")
{
    FoodRecord food;
    food.name = QStringLiteral("盒饭");
    food.eatenArea = QStringLiteral("广东省广州市越秀区");
    food.eatenAddress = QString::fromUtf8(address);
    food.eatenPlace = QString::fromUtf8(place);
    return food;
}

// Leaves the eating place empty, so only food name and shop can link such cases.
FoodRecord bought(const char *name, const char *shop)
{
    FoodRecord food;
    food.name = QString::fromUtf8(name);
    food.boughtPlace = QString::fromUtf8(shop);
    return food;
}

QList<CaseRecord> records(const QList<Case> &cases)
{
    QList<CaseRecord> records;
    const QDateTime start(QDate(2026, 3, 1), QTime(8, 0));
    for (const Case &c : cases) {
        CaseRecord &r = records.emplace_back();
        // The record is already in the list when its size is read, so numbers start at 101 and
        // none is 0, which would mean unregistered.
        r.registration = 100 + records.size();
        r.patientId = c.patient.isEmpty() ? QString::number(r.registration) : c.patient;
        r.onset = start.addSecs(c.hours * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        r.foods = c.foods;
    }
    return records;
}

// "0,1;2,3": the cases of each group, groups by first onset.
QString shown(const QList<CaseCluster> &clusters)
{
    QStringList groups;
    for (const CaseCluster &cluster : clusters) {
        QStringList cases;
        for (int i : cluster.cases) cases << QString::number(i);
        groups << cases.join(u',');
    }
    return groups.join(u';');
}

}

Q_DECLARE_METATYPE(QList<Case>)

class TestCaseClusters : public QObject {
    Q_OBJECT

private slots:
    void groups_data()
    {
        QTest::addColumn<QList<Case>>("cases");
        QTest::addColumn<int>("windowHours");
        QTest::addColumn<QString>("groups");
        // The rows at 72 h and 80 h need a default window that includes the first gap and not the
        // second.
        const int standard = kDefaultClusterWindowHours;
        QTest::newRow("no shared exposure") << QList<Case>{{0, {eatenAt("中山路1号")}}, {10, {eatenAt("北京路2号")}}} << standard << "";
        QTest::newRow("shared place 70 h apart") << QList<Case>{{0, {eatenAt("中山路1号")}}, {70, {eatenAt("中山路1号")}}} << standard << "0,1";
        QTest::newRow("shared place 72 h apart") << QList<Case>{{0, {eatenAt("中山路1号")}}, {72, {eatenAt("中山路1号")}}} << standard << "0,1";
        QTest::newRow("shared place 80 h apart") << QList<Case>{{0, {eatenAt("中山路1号")}}, {80, {eatenAt("中山路1号")}}} << standard << "";
        QTest::newRow("80 h apart in a window of 96 h") << QList<Case>{{0, {eatenAt("中山路1号")}}, {80, {eatenAt("中山路1号")}}} << 96 << "0,1";
        // Onsets at 0, 120 and 60 h: the first two are too far apart, but each lies 60 h from the
        // third, which joins them. Members come by onset, hence "0,2,1".
        QTest::newRow("a chain of three") << QList<Case>{{0, {eatenAt("中山路1号")}}, {120, {eatenAt("中山路1号")}}, {60, {eatenAt("中山路1号")}}}
                                          << standard << "0,2,1";
        // The outer cases share no place; the middle one links them by having eaten at both.
        QTest::newRow("a chain through two places")
            << QList<Case>{{0, {eatenAt("中山路1号")}}, {10, {eatenAt("中山路1号"), eatenAt("北京路2号")}}, {20, {eatenAt("北京路2号")}}}
            << standard << "0,1,2";
        // The group starting at 0 h comes first, although the other holds the first case of the
        // list.
        QTest::newRow("two groups by first onset")
            << QList<Case>{{100, {eatenAt("北京路2号")}}, {0, {eatenAt("中山路1号")}}, {101, {eatenAt("北京路2号")}}, {5, {eatenAt("中山路1号")}}}
            << standard << "1,3;0,2";
        QTest::newRow("the same food from two shops")
            << QList<Case>{{0, {bought("卤猪耳", "东山熟食店")}}, {5, {bought("卤猪耳", "西关烧腊")}}} << standard << "";
        QTest::newRow("the same food from one shop")
            << QList<Case>{{0, {bought("卤猪耳", "东山熟食店")}}, {5, {bought("卤猪耳", "东山熟食店")}}} << standard << "0,1";
        QTest::newRow("two foods from one shop")
            << QList<Case>{{0, {bought("卤猪耳", "东山熟食店")}}, {5, {bought("叉烧", "东山熟食店")}}} << standard << "";
        // Full-width characters, blanks, punctuation and letter case must not keep equal places,
        // foods or shops apart.
        QTest::newRow("normalisation")
            << QList<Case>{{0, {eatenAt("中山路１号 ", "好味，餐厅")}}, {5, {eatenAt("中山路1号", "好味餐厅")}},
                           {6, {bought("ＡＢ奶茶", "东山 熟食店")}}, {7, {bought("ab奶茶", "东山熟食店。")}}}
            << standard << "0,1;2,3";
        QTest::newRow("only the district shared")
            << QList<Case>{{0, {eatenAt("")}}, {5, {eatenAt("")}}} << standard << "";
        // Two visits of one patient are no group, however alike; in the next row a second patient
        // makes one, and then both visits belong to it.
        QTest::newRow("one patient twice") << QList<Case>{{0, {eatenAt("中山路1号")}, "P1"}, {5, {eatenAt("中山路1号")}, "P1"}}
                                           << standard << "";
        QTest::newRow("one patient twice and another")
            << QList<Case>{{0, {eatenAt("中山路1号")}, "P1"}, {5, {eatenAt("中山路1号")}, "P1"}, {6, {eatenAt("中山路1号")}, "P2"}}
            << standard << "0,1,2";
    }

    void groups()
    {
        QFETCH(QList<Case>, cases);
        QFETCH(int, windowHours);
        QFETCH(QString, groups);
        QCOMPARE(shown(FindClusters(records(cases), windowHours)), groups);
    }

    // Visits without registration and cases without onset are never grouped.
    void onlyRegisteredCasesWithOnset()
    {
        // All three share a place within two hours. Taking the registration from one and the onset
        // from another leaves a single usable case, too few for a group.
        QList<CaseRecord> cases = records({{0, {eatenAt("中山路1号")}}, {1, {eatenAt("中山路1号")}}, {2, {eatenAt("中山路1号")}}});
        cases[0].registration = 0;
        cases[1].onset.clear();
        QVERIFY(FindClusters(cases).isEmpty());
    }

    void sharedExposureAsShown()
    {
        const QList<CaseCluster> clusters = FindClusters(records(
            {{0, {eatenAt("中山路1号", "好味餐厅"), bought("卤猪耳", "东山熟食店")}}, {5, {eatenAt("中山路1号", "好味餐厅"), bought("卤猪耳", "东山熟食店")}}}));
        QCOMPARE(clusters.size(), 1);
        QStringList exposures = clusters.first().exposures;
        // Sorted so that the test does not depend on the order in which exposures are listed.
        exposures.sort();
        QCOMPARE(exposures, (QStringList{"进食地点：广东省广州市越秀区中山路1号（好味餐厅）", "食品：卤猪耳，购买地点：东山熟食店"}));
    }
};

QTEST_GUILESS_MAIN(TestCaseClusters)
#include "tst_caseclusters.moc"
