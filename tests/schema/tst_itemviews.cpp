/*
 * Checks the three item views in two ways, with a list of view names and item columns shared by
 * both tests. The first rewrites a view's own SQL into the inner join form, creates that as a
 * second view and compares the rows of both on the demo data. The second fills another database
 * with cases whose flags are known and checks which items come out. Both guard against empty
 * results, since two empty lists would compare equal.
 */
#include "TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// The one-row-per-item views read each case once (a cross join with their
// item list); they must give exactly the rows of the plain inner join that
// they replaced, on the demo cases.
class TestItemViews : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> data;

    // A failed query warns with its SQL and gives an empty list, so a caller has to check the size
    // before trusting an equal result.
    QStringList rows(const QString &sql)
    {
        QSqlQuery q(data->db);
        if (!q.exec(sql)) qWarning("%s\n%s", qPrintable(q.lastError().text()), qPrintable(sql));
        QStringList out;
        while (q.next()) {
            QStringList cells;
            // Null gets its own text, because toString would make it look the same as an empty
            // string.
            for (int i = 0; i < q.record().count(); ++i) cells << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            out << cells.join(u'|');
        }
        return out;
    }

private slots:
    void initTestCase() { data = std::make_unique<TestDatabase>(HostSchema::Content::Demo); }

    void sameRowsAsTheInnerJoin_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("itemColumn");
        QTest::newRow("past history") << QStringLiteral("VW_YS_SYJBBS") << QStringLiteral("BSNO00");
        QTest::newRow("diagnoses") << QStringLiteral("VW_YS_SYJBZD") << QStringLiteral("ZDNO00");
        QTest::newRow("symptoms") << QStringLiteral("VW_YS_SYJBZZ") << QStringLiteral("ZZNO00");
    }

    void sameRowsAsTheInnerJoin()
    {
        QFETCH(QString, view);
        QFETCH(QString, itemColumn);
        QSqlQuery q(data->db);
        // SQLite keeps the text of each create statement in sqlite_master, so the comparison
        // starts from the view as it is defined now.
        QVERIFY(q.exec(QStringLiteral("select sql from sqlite_master where name='%1'").arg(view)) && q.next());
        QString innerJoin = q.value(0).toString();
        const QString crossJoin = QStringLiteral("\ncross join (\n"), filter = QStringLiteral(") t\nwhere case ");
        // If either piece of text were missing, the replacements would change nothing and the view
        // would be compared with a copy of itself.
        QVERIFY(innerJoin.contains(crossJoin) && innerJoin.contains(filter));
        // The condition moves from the where clause into the join; the rest of the statement stays
        // as it is.
        innerJoin.replace(crossJoin, QStringLiteral("\njoin (\n")).replace(filter, QStringLiteral(") t\non case "));
        innerJoin.replace(QStringLiteral("create view ") + view, QStringLiteral("create view INNER_JOIN_FORM"), Qt::CaseInsensitive);
        // The three data rows share one database, so the view left by the previous one has to go
        // first.
        data->Add(QStringLiteral("drop view if exists INNER_JOIN_FORM; ") + innerJoin + u';');

        // The two joins may deliver rows in different orders; sorting by case and item makes the
        // lists comparable.
        const QString order = QStringLiteral(" order by DJID00, %1").arg(itemColumn);
        const QStringList expected = rows(QStringLiteral("select * from INNER_JOIN_FORM") + order);
        QVERIFY2(expected.size() >= 5, qPrintable(QString::number(expected.size())));
        QCOMPARE(rows(QStringLiteral("select * from ") + view + order), expected);
        // As the export joins it: the registration view outside, its conditions on the cases.
        const QString joined = QStringLiteral("select a.DJID00, a.MZH000, b.* from VW_YS_SYJBDJ a, %1 b where a.DJID00=b.DJID00"
                                              " and GHRQ00>='20000101' and GHRQ00<='20991231' and ZT0000=1 order by a.MZH000, a.DJID00, b.%2");
        QCOMPARE(rows(joined.arg(view, itemColumn)), rows(joined.arg(QStringLiteral("INNER_JOIN_FORM"), itemColumn)));
    }

    // Item n is the flag SYZZn: one case per flag, and one with every flag,
    // catch an item tested against the flag of its neighbour.
    void everyFlagGivesItsOwnItem_data()
    {
        sameRowsAsTheInnerJoin_data();
    }

    void everyFlagGivesItsOwnItem()
    {
        QFETCH(QString, view);
        QFETCH(QString, itemColumn);
        // A separate database keeps these cases out of the demo data that the other test reads.
        TestDatabase flags;
        // One above the last flag number, so it cannot clash with the cases 1 to 99.
        constexpr int kAllFlags = 100;
        QString cases;
        QStringList every;
        for (int n = 1; n <= 99; ++n) {
            // Padded to two digits: 7 gives SYZZ07, 42 gives SYZZ42.
            const QString column = QStringLiteral("SYZZ%1").arg(n, 2, 10, QLatin1Char('0'));
            // The case number equals the flag number, which lets the loop below check an item
            // against its case alone.
            cases += QStringLiteral("insert into YS_SYJBDJ (DJID00, %1) values (%2, 'Y');").arg(column).arg(n);
            every << column;
        }
        cases += QStringLiteral("insert into YS_SYJBDJ (DJID00, %1) values (%2, %3);")
                     .arg(every.join(u','))
                     .arg(kAllFlags)
                     .arg(QStringList(every.size(), QStringLiteral("'Y'")).join(u','));
        flags.Add(cases);

        QSqlQuery q(flags.db);
        QVERIFY(q.exec(QStringLiteral("select DJID00, %1 from %2 order by DJID00, %1").arg(itemColumn, view)));
        QList<int> singleFlags, allFlags;
        while (q.next()) {
            const int id = q.value(0).toInt(), item = q.value(1).toInt();
            if (id == kAllFlags) {
                allFlags << item;
                continue;
            }
            // Case 7 has just SYZZ07 set, so its item must be 7; an item 8 tested against that
            // flag would appear here as 8 and fail.
            QCOMPARE(item, id);
            singleFlags << item;
        }
        QVERIFY(allFlags.size() >= 8);
        // Both lists rise by item number. A flag the view does not use adds to neither, and an
        // item missing or doubled on one side makes them differ.
        QCOMPARE(singleFlags, allFlags);
    }
};

// The test needs the database but no widgets, so it runs without a GUI application.
QTEST_GUILESS_MAIN(TestItemViews)
#include "tst_itemviews.moc"
