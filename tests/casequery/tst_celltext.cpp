/*
 * Stores one value at a time in a SQLite table, reads it back through the driver's own cell view
 * and checks what AppendCellText makes of it. Where a row's direct flag is true, the appended
 * bytes must equal the UTF-8 of ColumnText for the same cell. Where it is false, the call must
 * return false and leave the buffer as it was, so that the caller can fall back on value().
 */
#include "casequery/CellText.h"
#include "platform/data/ColumnText.h"
#include "TestDatabase.h"
#include "platform/oradb/oracells.h"

#include <QSqlQuery>
#include <QTest>

// The export's texts taken straight from the embedded driver against the
// texts that ColumnText gives for the same stored values.
class TestCellText : public QObject {
    Q_OBJECT

    TestDatabase database;

private slots:
    void initTestCase()
    {
        // V is declared without a type, so SQLite applies no affinity and keeps the storage class
        // of what is inserted. A numeric column would turn '0012' into 12.
        database.Add(QStringLiteral("create table STORED (V)"));
    }

    void sameTextAsColumnText_data()
    {
        QTest::addColumn<QString>("stored"); // a SQLite value, kept in its own storage class
        QTest::addColumn<bool>("direct");
        QTest::newRow("integer") << "42" << true;
        // The lowest 64-bit integer, whose magnitude does not fit a positive one, so negating it
        // before formatting would overflow.
        QTest::newRow("smallest integer") << "-9223372036854775808" << true;
        QTest::newRow("whole real") << "2.0" << true;
        QTest::newRow("whole real beyond integers") << "1e20" << true;
        QTest::newRow("tenth") << "0.1" << true;
        QTest::newRow("negative fraction") << "-2.5" << true;
        QTest::newRow("third") << "1.0/3" << true;
        QTest::newRow("small fraction") << "1e-7" << true;
        // Too large for a double, so SQLite stores infinity.
        QTest::newRow("infinity") << "9e999" << true;
        QTest::newRow("leading zeros") << "'0012'" << true;
        QTest::newRow("identity number") << "'44010619900101123X'" << true;
        QTest::newRow("chinese") << "'食源性疾病'" << true;
        QTest::newRow("markup") << "'a&<b>\"'" << true;
        QTest::newRow("empty text") << "''" << true;
        QTest::newRow("four-byte character") << "cast(x'f09f9880' as text)" << true;
        QTest::newRow("last code point") << "cast(x'f48fbfbf' as text)" << true;
        QTest::newRow("byte order mark inside") << "cast(x'41efbbbf42' as text)" << true;
        // The bytes EF BB BF are taken inside a text, as in the row above, but refused at its
        // start.
        QTest::newRow("byte order mark first") << "cast(x'efbbbf41' as text)" << false;
        QTest::newRow("embedded nul") << "cast(x'610062' as text)" << true;
        QTest::newRow("null") << "null" << false;
        QTest::newRow("blob") << "x'00ff'" << false;
        QTest::newRow("stray byte") << "cast(x'e6ff' as text)" << false;
        QTest::newRow("lone continuation") << "cast(x'4180' as text)" << false;
        QTest::newRow("cut short") << "cast(x'e697' as text)" << false;
        // C0 AF spells the slash, 2F, in two bytes, which UTF-8 forbids.
        QTest::newRow("overlong slash") << "cast(x'c0af' as text)" << false;
        QTest::newRow("overlong three bytes") << "cast(x'e08080' as text)" << false;
        // ED A0 80 would decode to D800, a surrogate.
        QTest::newRow("surrogate") << "cast(x'eda080' as text)" << false;
        // Decodes to 110000, one above the 10FFFF of the row with the last code point.
        QTest::newRow("beyond last code point") << "cast(x'f4908080' as text)" << false;
        QTest::newRow("lead byte f5") << "cast(x'f5808080' as text)" << false;
    }

    void sameTextAsColumnText()
    {
        QFETCH(QString, stored);
        QFETCH(bool, direct);
        // The value is pasted in as SQL, not bound, so that casts, quotients and blob literals are
        // evaluated by SQLite.
        database.Add(QStringLiteral("delete from STORED; insert into STORED values (%1)").arg(stored));
        QSqlQuery query(database.db);
        query.setForwardOnly(true);
        QVERIFY(query.exec(QStringLiteral("select V from STORED")));
        QVERIFY(query.next());
        std::vector<OraDb::CellView> cells;
        QVERIFY(OraDb::ReadCurrentRow(query, cells));
        // The text already in the buffer shows both that the call appends and that a refusal
        // leaves no half-written bytes behind.
        QByteArray text("before:");
        QCOMPARE(AppendCellText(text, cells.at(0)), direct);
        if (!direct) QCOMPARE(text, QByteArray("before:")); // the caller reads it through value() instead
        else QCOMPARE(text, "before:" + ColumnText(query.value(0)).toUtf8());
    }
};

QTEST_GUILESS_MAIN(TestCellText)
#include "tst_celltext.moc"
