#include "TestDatabase.h"

#include "platform/oradb/oradb.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

// The plug-in's schema scripts run unchanged on the host's Oracle server:
// every select names a table, dual has one row wherever it is read, and
// the views give the same values under Oracle's NULL || 'x' as under
// SQLite's, in which the embedded database stores them.
class TestPortableViews : public QObject {
    Q_OBJECT

    static QString script(const QString &name)
    {
        QFile f(QStringLiteral(":/schema/%1.sql").arg(name));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll());
    }

    // The script without comments and with every text literal emptied, so
    // that only its words and brackets are left.
    static QString code(QString sql)
    {
        static const QRegularExpression noise(QStringLiteral("--[^\n]*|'(?:[^']|'')*'"));
        return sql.replace(noise, QStringLiteral(" "));
    }

    // "select" keywords with no "from" at their own bracket level before
    // the level's next union, closing bracket or end of statement.
    static QStringList selectsWithoutFrom(const QString &sql)
    {
        static const QRegularExpression token(QStringLiteral("[A-Za-z_][A-Za-z0-9_$#]*|[();]"));
        struct Level { qsizetype openSelect = -1; };
        QList<Level> levels{Level{}};
        QStringList found;
        auto close = [&](Level &level) {
            if (level.openSelect >= 0) found << sql.mid(level.openSelect, 60).simplified();
            level.openSelect = -1;
        };
        for (auto it = token.globalMatch(sql); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString t = m.captured().toLower();
            if (t == u'(') levels.append(Level{});
            else if (t == u')') { close(levels.last()); if (levels.size() > 1) levels.removeLast(); }
            else if (t == u';') { for (Level &l : levels) close(l); levels = {Level{}}; }
            else if (t == QLatin1StringView("union") || t == QLatin1StringView("intersect") || t == QLatin1StringView("minus")) close(levels.last());
            else if (t == QLatin1StringView("select")) { close(levels.last()); levels.last().openSelect = m.capturedStart(); }
            else if (t == QLatin1StringView("from")) levels.last().openSelect = -1;
        }
        for (Level &l : levels) close(l);
        return found;
    }

    static QStringList rows(QSqlQuery &q)
    {
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i) cells << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            out << cells.join(u'|');
        }
        out.sort();
        return out;
    }

private slots:
    void everySelectNamesATable_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"own_tables", "views_host", "views_registration", "views_export", "views_print"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void everySelectNamesATable()
    {
        QFETCH(QString, name);
        const QString sql = script(name);
        QVERIFY2(!sql.isEmpty(), qPrintable(name));
        const QStringList found = selectsWithoutFrom(code(sql));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    // The scanner itself: a select of constants is found at any depth.
    void scannerFindsConstantSelects_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("expected");
        QTest::newRow("plain") << QStringLiteral("create view V as select 1 A;") << 1;
        QTest::newRow("with dual") << QStringLiteral("create view V as select 1 A from dual;") << 0;
        QTest::newRow("second arm") << QStringLiteral("select 1 from dual union all select 2;") << 1;
        QTest::newRow("in brackets") << QStringLiteral("select * from T cross join (select 1 X union all select 2 from dual) t;") << 1;
        QTest::newRow("from in a literal") << QStringLiteral("select 'from' X;") << 1;
        QTest::newRow("subquery in the list") << QStringLiteral("select (select max(N) from T) M;") << 1;
        QTest::newRow("exists") << QStringLiteral("select A from T where not exists (select 1 from U);") << 0;
    }

    void scannerFindsConstantSelects()
    {
        QFETCH(QString, sql);
        QFETCH(int, expected);
        QCOMPARE(selectsWithoutFrom(code(sql)).size(), expected);
    }

    // A statement reads the connection's temporary Dual, a stored view the
    // file's table of that name; either way one row, also after reopening.
    void dualHasOneRow()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("dual.db"));
        {
            TestDatabase data(HostSchema::Content::Empty, file);
            QCOMPARE(data.Value(QStringLiteral("select count(*) from dual")), QStringLiteral("1"));
            QCOMPARE(data.Value(QStringLiteral("select DUMMY from dual")), QStringLiteral("X"));
            data.Add(QStringLiteral("create view ONE_ROW as select 1 N from dual union all select 2 from dual;"));
            QCOMPARE(data.Value(QStringLiteral("select count(*) || '/' || sum(N) from ONE_ROW")), QStringLiteral("2/3"));
        }
        {
            QSqlDatabase reopened = QSqlDatabase::addDatabase(OraDb::kDriverName, QStringLiteral("reopened"));
            reopened.setDatabaseName(file);
            QVERIFY(reopened.open());
            QSqlQuery q(reopened);
            QVERIFY(q.exec(QStringLiteral("select (select count(*) || '/' || sum(N) from ONE_ROW) || ' ' || count(*) from dual")) && q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("2/3 1"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("reopened"));
    }

    // Each view's own select, run as an Oracle statement (where NULL || 'x'
    // is 'x'), gives the rows that the stored view gives, on a case whose
    // optional texts are missing.
    void sameRowsUnderOraclesConcatenation_data()
    {
        QTest::addColumn<QString>("view");
        for (const char *view : {"VW_YS_SYJBDJ", "VW_YS_SYJBBS", "VW_YS_SYJBZD", "VW_YS_SYJBZZ", "VW_YS_SYJBDJPrint_ZDY",
                                 "VW_YS_SYSPMXPrint_ZDY", "VW_YS_SYBBMXPrint_ZDY"})
            QTest::newRow(view) << QString::fromLatin1(view);
    }

    void sameRowsUnderOraclesConcatenation()
    {
        QFETCH(QString, view);
        TestDatabase data;
        // Fever without a temperature, vomiting and diarrhoea without counts
        // or kind; a food and a specimen with a date and no time.
        data.Add(QStringLiteral(
            "insert into YS_SYJBDJ (DJID00, SYZZ01, SYZZ26, SYZZ30, SYZZ97, SYZZ89) values (7, 'Y', 'Y', 'Y', 'Y', 'Y');"
            "insert into YS_SYJBDJ (DJID00, SYZZ01, BRTW00, SYZZ26, OTCS00, SYZZ30, FXCS00, SYZZ32) values (8, 'Y', '38.5', 'Y', '3', 'Y', '4', 'Y');"
            "insert into YS_SYSPMX (ID0000, DJID00, SPMC00, JSRQ00) values (1, 7, '米饭', '20240105');"
            "insert into YS_SYBBCJ (ID0000, DJID00, BBLX00, CYRQ00) values (1, 7, '粪便', '20240106');"));
        QSqlQuery q(data.db);
        QVERIFY(q.exec(QStringLiteral("select sql from sqlite_master where type = 'view' and name = '%1'").arg(view)) && q.next());
        const QString stored = q.value(0).toString();
        const qsizetype as = stored.indexOf(QStringLiteral(" as\n"));
        QVERIFY(as > 0);
        const QString select = stored.mid(as + 4);

        QVERIFY2(q.exec(QStringLiteral("select * from ") + view), qPrintable(q.lastError().text()));
        const QStringList expected = rows(q);
        QVERIFY(!expected.isEmpty());
        QVERIFY2(q.exec(select), qPrintable(q.lastError().text()));
        QCOMPARE(rows(q), expected);
    }
};

QTEST_GUILESS_MAIN(TestPortableViews)
#include "tst_portableviews.moc"
