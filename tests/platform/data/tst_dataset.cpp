/*
 * Tests an in-memory data set from loading a query, through cached edits and removals, to the
 * table model, grid and line edit that show it. Most tests run a query on a shared test database,
 * hand it to DataSet::Load and then compare values, row states and signals. A small fixed SQL
 * driver supplies values of types the database would not give. The set holds the current row,
 * which bound widgets both follow and change, so signal counts are checked along with the data.
 */
#include "platform/data/DataEdit.h"
#include "platform/data/DataGrid.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSetModel.h"
#include "TestDatabase.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTableView>
#include <QtTest>

namespace {

// Stands in for the driver of the hospital's server, which hands its values
// over as QVariants of its own choosing: one query, whatever its text,
// giving these columns and rows.
struct FixedRows {
    // Describes the columns; every entry of rows must hold its values in this order, though their
    // types may differ from those declared here.
    QSqlRecord record;
    QList<QVariantList> rows;
};

// A result whose cursor is the position kept by QSqlResult: fetch() moves it, and data() and
// isNull() read the row it points at. The rows are not copied, so the FixedRows must outlive the
// result.
class FixedResult : public QSqlResult {
public:
    FixedResult(const QSqlDriver *driver, const FixedRows &rows) : QSqlResult(driver), fixed(rows) {}

protected:
    // Valid only after a successful fetch, because before the first row at() is negative and would
    // index outside the list.
    QVariant data(int field) override { return fixed.rows[at()][field]; }
    bool isNull(int field) override { return fixed.rows[at()][field].isNull(); }
    bool reset(const QString &) override
    {
        // QSqlQuery::next() refuses to move unless the result is active and a select. Starting
        // before the first row makes the first next() land on row 0 instead of skipping it.
        setSelect(true);
        setActive(true);
        setAt(QSql::BeforeFirstRow);
        return true;
    }
    bool fetch(int i) override
    {
        // Past the end the position stays as it was and false ends the walk. An empty list is
        // covered too: fetchLast() then asks for row -1.
        if (i < 0 || i >= fixed.rows.size()) return false;
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(int(fixed.rows.size()) - 1); }
    int size() override { return int(fixed.rows.size()); }
    int numRowsAffected() override { return -1; }
    QSqlRecord record() const override { return fixed.record; }

private:
    const FixedRows &fixed;
};

// Opens without connecting to anything and gives a new FixedResult for each query. It keeps only a
// reference to the rows, which must live as long as the connection does.
class FixedDriver : public QSqlDriver {
public:
    explicit FixedDriver(const FixedRows &rows) : fixed(rows) {}
    // With no feature claimed, QuerySize included, QSqlQuery::size() gives -1, so a reader learns
    // the number of rows only by fetching until next() fails.
    bool hasFeature(DriverFeature) const override { return false; }
    bool open(const QString &, const QString &, const QString &, const QString &, int, const QString &) override
    {
        // QSqlQuery will not execute on a driver that is not marked open.
        setOpen(true);
        return true;
    }
    void close() override { setOpen(false); }
    // Ownership passes to the query that asked for the result.
    QSqlResult *createResult() const override { return new FixedResult(this, fixed); }

private:
    const FixedRows &fixed;
};

}

// The in-memory data set over a real query result, its table model and the grid binding.
class TestDataSet : public QObject {
    Q_OBJECT

private:
    // Shared by all tests of the class; they change only their data sets, so the rows of T_ROWS
    // stay as initTestCase() wrote them.
    TestDatabase database;

    // Loads the fixture rows (ids 1, 2, 3) into the data set.
    void load(DataSet &data, const QString &where = {})
    {
        QSqlQuery q(database.db);
        // Forward-only has to be chosen before exec to take effect.
        q.setForwardOnly(true);
        // The ordering ties rows to ids: row 0 holds id 1 and row 2 holds id 3. A QVERIFY failing
        // here ends only this helper, and the calling test goes on with whatever the set held.
        QVERIFY(q.exec(QStringLiteral("select ID0000, NAME00, Flag00 from T_ROWS ") + where + QStringLiteral(" order by ID0000")));
        data.Load(q);
    }

    // Shows NAME00 as column 0 and FLAG00 as column 1, with labels for three codes; ID0000 is left
    // out, which modelFollowsTheSet() relies on. The model is a child of the data set and is
    // deleted with it, so callers must not delete it.
    DataSetModel *foodModel(DataSet &data)
    {
        return new DataSetModel(&data,
                                {{QStringLiteral("NAME00"), QStringLiteral("名称"), 120, {}},
                                 {QStringLiteral("FLAG00"), QStringLiteral("其他人是否发病"), 90,
                                  {{QStringLiteral("Y"), QStringLiteral("是")},
                                   {QStringLiteral("N"), QStringLiteral("否")},
                                   {QStringLiteral("M"), QStringLiteral("未知")}}}},
                                &data);
    }

private slots:
    void initTestCase()
    {
        // Row 3 carries the special cases: a NULL name, and the code X that foodModel() has no
        // label for.
        database.Add(QStringLiteral("create table T_ROWS (ID0000 NUMBER, NAME00 VARCHAR2(20), FLAG00 VARCHAR2(1));"
                                    "insert into T_ROWS values (1, '米饭', 'Y');"
                                    "insert into T_ROWS values (2, '鸡蛋', 'M');"
                                    "insert into T_ROWS values (3, NULL, 'X');"));
    }

    // The set keeps loaded texts as UTF-8 in one buffer, numbers in their
    // cells and NULLs by their column's type: every value must still read
    // back as the query gave it (a whole computed number as an integer, a
    // fraction as a double), also after an edit was cancelled and a row
    // before it was removed.
    void holdsEveryValueAsTheQueryGaveIt()
    {
        // The values sit at the edges of the storage. 123456789012345678 is beyond 2^53, so a
        // detour through double would change it. The 300 characters take 900 bytes in UTF-8, and '
        // 0012345 ' would lose its blanks and zeros if read as a number.
        database.Add(QStringLiteral("create table T_KINDS (N NUMBER, D NUMBER, T VARCHAR2(300 CHAR), C VARCHAR2(8));"
                                    "insert into T_KINDS values (1, 2.5, '米饭', '20260101');"
                                    "insert into T_KINDS values (NULL, -7, NULL, 'Y');"
                                    "insert into T_KINDS values (123456789012345678, NULL, '%1', NULL);"
                                    "insert into T_KINDS values (0, 0.1, ' 0012345 ', '');")
                         .arg(QString(300, u'长')));
        // D2 is computed and has no declared type: 2.5 gives the whole number 5, 0.1 gives 0.2,
        // and NULL stays NULL.
        const QString sql = QStringLiteral("select N, D, T, C, D * 2 D2 from T_KINDS order by rowid");
        QSqlQuery q(database.db);
        q.setForwardOnly(true);
        QVERIFY(q.exec(sql));
        DataSet data;
        data.Load(q);
        QList<QVariantList> expected;
        // Load has used up the forward-only result, so the query runs again to collect what Qt
        // itself returns for each cell.
        QVERIFY(q.exec(sql));
        while (q.next()) expected.append({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
        QCOMPARE(data.RowCount(), expected.size());
        // firstExpected shifts the comparison once leading rows are gone: after one removal, row 0
        // of the set must equal expected row 1.
        const auto compareRows = [&](int firstExpected) {
            for (int r = 0; r < data.RowCount(); ++r)
                for (int c = 0; c < data.ColumnCount(); ++c) {
                    const QVariant want = expected[r + firstExpected][c], got = data.Value(r, c);
                    QCOMPARE(got, want);
                    // Equality of QVariants is not enough: a null string equals an empty one, and
                    // an integer equals a double of the same value. Nullness and type are
                    // therefore compared separately.
                    QCOMPARE(got.isNull(), want.isNull());
                    QCOMPARE(got.metaType(), want.metaType());
                }
        };
        compareRows(0);

        // Row 2 holds the long text, so cancelling must bring back all 300 characters after a
        // one-character value took their place.
        data.SetCurrentRow(2);
        data.SetFieldValue(QStringLiteral("T"), QStringLiteral("改"));
        data.Cancel();
        // Remove acts on the current row, so the first row is made current before it is dropped.
        data.SetCurrentRow(0);
        data.Remove();
        compareRows(1);
    }

    // Another driver's values are taken through QVariants, each read back as given.
    void holdsAnotherDriversValuesAsGiven()
    {
        // Declared before the connection, since the driver and its results refer to it.
        FixedRows fixed;
        fixed.record.append(QSqlField(QStringLiteral("T"), QMetaType(QMetaType::QString)));
        fixed.record.append(QSqlField(QStringLiteral("N"), QMetaType(QMetaType::Double)));
        fixed.record.append(QSqlField(QStringLiteral("I"), QMetaType(QMetaType::LongLong)));
        fixed.record.append(QSqlField(QStringLiteral("W"), QMetaType(QMetaType::QDateTime)));
        const QDateTime when(QDate(2026, 3, 16), QTime(8, 30));
        // Several values deliberately differ from their column's declared type: an int among the
        // long integers, a string and a byte array among the timestamps, and nulls of foreign
        // types. Each must come back with its own type, not the column's.
        fixed.rows = {
            {QStringLiteral("米饭"), 2.5, qlonglong(123456789012345678), when},
            {QVariant(QMetaType(QMetaType::QString)), 3.0, 7, QVariant(QMetaType(QMetaType::QDateTime))},
            {QString(QLatin1StringView("")), QVariant(QMetaType(QMetaType::Double)), QVariant(QMetaType(QMetaType::LongLong)), QStringLiteral("20260316")},
            {QVariant(QMetaType(QMetaType::LongLong)), QVariant(QMetaType(QMetaType::QString)), QVariant(), QByteArray("\x01\x02")},
        };
        // The connection takes ownership of the driver.
        QSqlDatabase db = QSqlDatabase::addDatabase(new FixedDriver(fixed), QStringLiteral("fixed"));
        QVERIFY(db.open());
        {
            // The inner block destroys the query before the connection is removed further down.
            QSqlQuery q(db);
            q.setForwardOnly(true);
            // The text does not matter, because FixedResult::reset() ignores it.
            QVERIFY(q.exec(QStringLiteral("select")));
            DataSet data;
            data.Load(q);
            QCOMPARE(data.RowCount(), fixed.rows.size());
            for (int r = 0; r < data.RowCount(); ++r)
                for (int c = 0; c < data.ColumnCount(); ++c) {
                    const QVariant want = fixed.rows[r][c], got = data.Value(r, c);
                    QCOMPARE(got, want);
                    QCOMPARE(got.isNull(), want.isNull());
                    QCOMPARE(got.metaType(), want.metaType());
                }
        }
        db.close();
        // This handle has to let go of the connection first, or removeDatabase() warns that it is
        // still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("fixed"));
    }

    void loadsEveryColumnAndRow()
    {
        DataSet data;
        // The spy is set up before loading, so it also counts the one signal that puts the first
        // row on show.
        QSignalSpy scrolled(&data, &DataSet::CurrentRowChanged);
        load(data);
        QVERIFY(data.IsOpen());
        QCOMPARE(data.FieldNames(), (QStringList{"ID0000", "NAME00", "FLAG00"}));
        QCOMPARE(data.RowCount(), 3);
        QCOMPARE(data.CurrentRow(), 0);
        QCOMPARE(scrolled.count(), 1);
        // Field names are found whatever their case; an unknown name gives index -1 instead of an
        // exception.
        QCOMPARE(data.FieldText(QStringLiteral("name00")), QStringLiteral("米饭"));
        QCOMPARE(data.FieldIndex(QStringLiteral("Flag00")), 2);
        QCOMPARE(data.FieldIndex(QStringLiteral("NOSUCH")), -1);
        QVERIFY(data.Value(2, 1).isNull());
        QCOMPARE(data.Value(1, 0).toInt(), 2);
    }

    // An empty result still names its columns, has no current row and does not scroll.
    void loadsAnEmptyResult()
    {
        DataSet data;
        load(data);
        // Leaves an edit open on purpose: the next load must drop it, or Editing() would still be
        // true with no row to edit.
        data.SetFieldValue(QStringLiteral("NAME00"), QStringLiteral("changed"));
        QSignalSpy scrolled(&data, &DataSet::CurrentRowChanged);
        load(data, QStringLiteral("where 1=0"));
        QVERIFY(data.IsOpen());
        QVERIFY(data.IsEmpty());
        QVERIFY(!data.Editing());
        QCOMPARE(data.ColumnCount(), 3);
        QCOMPARE(data.CurrentRow(), -1);
        QVERIFY(data.Eof());
        QCOMPARE(scrolled.count(), 0);
        // Reading a field without a current row gives a null value, while writing to a closed set
        // throws, as the checks after Close() show.
        QVERIFY(data.FieldValue(QStringLiteral("NAME00")).isNull());
        data.Close();
        QVERIFY(!data.IsOpen());
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, data.SetFieldValue(QStringLiteral("NAME00"), 1));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, data.Append());
    }

    // Typing into an empty list starts a new row instead of losing what was typed.
    void editingAnEmptySetAppendsARow()
    {
        DataSet data;
        load(data, QStringLiteral("where 1=0"));
        QSignalSpy added(&data, &DataSet::NewRecord);
        // One call does three things: it appends a row, fires NewRecord once and stores the value
        // in the new row.
        data.SetFieldValue(QStringLiteral("NAME00"), QStringLiteral("新"));
        QCOMPARE(added.count(), 1);
        QCOMPARE(data.RowCount(), 1);
        QCOMPARE(data.State(0), DataSet::RowState::Inserted);
        QCOMPARE(data.FieldText(QStringLiteral("NAME00")), QStringLiteral("新"));
    }

    // A bound edit shows the current row's field and writes what is typed into it.
    void boundEditFollowsTheCurrentRow()
    {
        DataSet data;
        QLineEdit edit;
        // The edit is bound while the set has no columns yet, so the field must be looked up again
        // once rows arrive.
        BindEdit(&edit, &data, QStringLiteral("name00"));
        load(data);
        QCOMPARE(edit.text(), QStringLiteral("米饭"));
        data.SetCurrentRow(1);
        QCOMPARE(edit.text(), QStringLiteral("鸡蛋"));
        edit.show();
        edit.setFocus();
        // Setting the text left the cursor at its end, so the keys are added behind 鸡蛋.
        QTest::keyClicks(&edit, QStringLiteral("x2"));
        QCOMPARE(data.FieldText(QStringLiteral("NAME00")), QStringLiteral("鸡蛋x2"));
        QVERIFY(data.Editing());
        data.Cancel();
        QCOMPARE(edit.text(), QStringLiteral("鸡蛋"));
        data.SetCurrentRow(2);
        QCOMPARE(edit.text(), QString());
        // With no current row left the edit must be cleared, not keep the text of the last row
        // shown.
        load(data, QStringLiteral("where 1=0"));
        QCOMPARE(edit.text(), QString());
    }

    void walksWithNextUntilEof()
    {
        DataSet data;
        load(data);
        QStringList ids;
        for (data.First(); !data.Eof(); data.Next()) ids << data.FieldText(QStringLiteral("ID0000"));
        QCOMPARE(ids, (QStringList{"1", "2", "3"}));
        // The last Next() raises Eof without moving, so the current row stays on the last one
        // instead of passing it.
        QCOMPARE(data.CurrentRow(), 2);
        data.First();
        QSignalSpy scrolled(&data, &DataSet::CurrentRowChanged);
        data.First(); // already first: a walk still starts by showing it
        QCOMPARE(scrolled.count(), 1);
        QVERIFY(!data.Eof());
    }

    // Each case plays its steps on a fresh set whose current row is row 0, 米饭. An edit lives in
    // two stages: while open it can be cancelled and the state is still Unchanged, and posting
    // turns the state into Modified.
    void cachesEdits_data()
    {
        QTest::addColumn<QString>("steps"); // s: set NAME00 to "新", p: post, c: cancel, m: move to row 1 and back, a: append
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("name");   // NAME00 of the current row afterwards
        QTest::addColumn<int>("state");      // of the current row
        QTest::addColumn<bool>("editing");

        const int unchanged = int(DataSet::RowState::Unchanged), modified = int(DataSet::RowState::Modified),
                  inserted = int(DataSet::RowState::Inserted);
        QTest::newRow("set opens an edit") << "s" << 3 << "新" << unchanged << true;
        QTest::newRow("set, post") << "sp" << 3 << "新" << modified << false;
        QTest::newRow("set, cancel restores") << "sc" << 3 << "米饭" << unchanged << false;
        QTest::newRow("moving posts") << "sm" << 3 << "新" << modified << false;
        // Cancel undoes only an open edit; after the post there is none, so the value stays.
        QTest::newRow("posted edit survives a later cancel") << "spc" << 3 << "新" << modified << false;
        QTest::newRow("append") << "a" << 4 << "" << inserted << true;
        QTest::newRow("append, set, post") << "asp" << 4 << "新" << inserted << false;
        // The empty name fits row 2, whose NAME00 is NULL, and rules out a return to row 0 with
        // 米饭.
        QTest::newRow("append, cancel drops the row") << "ac" << 3 << "" << unchanged << false;
        QTest::newRow("posted append is kept by cancel") << "apc" << 4 << "" << inserted << false;
    }

    void cachesEdits()
    {
        QFETCH(QString, steps);
        DataSet data;
        load(data);
        for (QChar step : steps) {
            if (step == u's') data.SetFieldValue(QStringLiteral("NAME00"), QStringLiteral("新"));
            if (step == u'p') data.Post();
            if (step == u'c') data.Cancel();
            if (step == u'a') data.Append();
            if (step == u'm') {
                // Leaving the row is what posts the edit; the way back is needed because the
                // checks read the current row.
                const int here = data.CurrentRow();
                data.SetCurrentRow(1);
                data.SetCurrentRow(here);
            }
        }
        QFETCH(int, rows);
        QFETCH(QString, name);
        QFETCH(int, state);
        QFETCH(bool, editing);
        QCOMPARE(data.RowCount(), rows);
        QCOMPARE(data.FieldText(QStringLiteral("NAME00")), name);
        QCOMPARE(int(data.State(data.CurrentRow())), state);
        QCOMPARE(data.Editing(), editing);
    }

    // The new row is current and empty when NewRecord fires, so its defaults can be set there.
    void appendAnnouncesTheNewRowBeforeShowingIt()
    {
        DataSet data;
        load(data);
        QStringList events;
        // The handler writes a field while Append() is still running. That must neither fire
        // NewRecord again nor lose the value: exactly two events follow, the new row first and the
        // scroll second.
        connect(&data, &DataSet::NewRecord, this, [&] {
            events << QStringLiteral("new %1").arg(data.CurrentRow());
            data.SetFieldValue(QStringLiteral("ID0000"), 0);
        });
        connect(&data, &DataSet::CurrentRowChanged, this, [&](int row) { events << QStringLiteral("scroll %1").arg(row); });
        data.Append();
        QCOMPARE(events, (QStringList{"new 3", "scroll 3"}));
        QCOMPARE(data.FieldValue(QStringLiteral("ID0000")).toInt(), 0);
        QCOMPARE(data.State(3), DataSet::RowState::Inserted);
    }

    // Rows count from 0. Removing row 1 of three moves the old row 2 up to 1, and removing row 2
    // falls back to 1. Row 3 exists only after an append; it was never loaded, so its removal
    // leaves no record.
    void removes_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("appendFirst");
        QTest::addColumn<int>("currentAfter");
        QTest::addColumn<int>("removedRecorded");

        QTest::newRow("middle row, the next becomes current") << 1 << false << 1 << 1;
        QTest::newRow("last row, the new last becomes current") << 2 << false << 1 << 1;
        QTest::newRow("appended row is forgotten") << 3 << true << 2 << 0;
    }

    void removes()
    {
        QFETCH(int, row);
        QFETCH(bool, appendFirst);
        QFETCH(int, currentAfter);
        QFETCH(int, removedRecorded);
        DataSet data;
        load(data);
        if (appendFirst) data.Append();
        data.SetCurrentRow(row);
        // Created after the move to the row, so that only the signal from Remove() is counted. It
        // must come even when the current number stays 1, because another row now stands there.
        QSignalSpy scrolled(&data, &DataSet::CurrentRowChanged);
        // Read before the removal, since afterwards the current row is a different one. Index 1 of
        // the recorded values is NAME00, following the order of the select.
        const QString removedName = data.FieldText(QStringLiteral("NAME00"));
        data.Remove();
        QCOMPARE(data.CurrentRow(), currentAfter);
        QCOMPARE(scrolled.count(), 1);
        QCOMPARE(int(data.RemovedRows().size()), removedRecorded);
        if (!data.RemovedRows().empty()) QCOMPARE(data.RemovedRows().front().values[1].toString(), removedName);
    }

    void removingTheOnlyRowLeavesNoCurrentRow()
    {
        DataSet data;
        load(data, QStringLiteral("where ID0000=1"));
        QSignalSpy scrolled(&data, &DataSet::CurrentRowChanged);
        data.Remove();
        QCOMPARE(data.CurrentRow(), -1);
        QCOMPARE(scrolled.count(), 1);
        // The signal carries -1, which tells listeners that there is no row left to show.
        QCOMPARE(scrolled.first().first().toInt(), -1);
        QVERIFY(data.Eof());
    }

    void modelShowsLabels_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("flag");

        QTest::newRow("Y is 是") << 0 << "米饭" << "是";
        QTest::newRow("M is 未知") << 1 << "鸡蛋" << "未知";
        QTest::newRow("unlisted code shows as stored, NULL as nothing") << 2 << "" << "X";
    }

    void modelShowsLabels()
    {
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(QString, flag);
        DataSet data;
        load(data);
        DataSetModel *model = foodModel(data);
        QCOMPARE(model->index(row, 0).data().toString(), name);
        QCOMPARE(model->index(row, 1).data().toString(), flag);
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("其他人是否发病"));
        // The model only displays; edits go through the data set.
        QVERIFY(!(model->flags(model->index(row, 0)) & Qt::ItemIsEditable));
    }

    // A driver may give a NUMBER as a double: ids pass on and show in plain decimals.
    void numbersAsPlainDecimals()
    {
        DataSet data;
        QSqlQuery q(database.db);
        QVERIFY(q.exec(QStringLiteral("select cast(1e20 as real) ID0000 from dual")));
        data.Load(q);
        // Makes sure the driver really gave a double, without which the two text checks would
        // prove nothing about avoiding the form 1e+20.
        QCOMPARE(data.FieldValue(QStringLiteral("ID0000")).typeId(), int(QMetaType::Double));
        QCOMPARE(data.FieldText(QStringLiteral("ID0000")), QStringLiteral("100000000000000000000"));
        DataSetModel model(&data, {{QStringLiteral("ID0000"), QStringLiteral("编号"), 60, {}}});
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("100000000000000000000"));
    }

    void modelStoredValueAndMissingField()
    {
        DataSet data;
        load(data);
        // The field is given in lower case and must still be found. A column whose field does not
        // exist shows null and leaves the other column working.
        DataSetModel model(&data, {{QStringLiteral("flag00"), QStringLiteral("F"), 40, {{QStringLiteral("Y"), QStringLiteral("是")}}},
                                   {QStringLiteral("NOSUCH"), QStringLiteral("无"), 40, {}}});
        // This role passes on the stored code, where the display role would give the label 是.
        QCOMPARE(model.index(0, 0).data(DataSetModel::StoredValueRole).toString(), QStringLiteral("Y"));
        QVERIFY(model.index(0, 1).data().isNull());
    }

    // The model stays consistent through every change of the set (checked by Qt's model tester).
    void modelFollowsTheSet()
    {
        DataSet data;
        DataSetModel *model = foodModel(data);
        // Attached while the set is still empty, so the tester watches the load and every later
        // change. A change of rows that the model fails to announce properly makes the test fail.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        QCOMPARE(model->rowCount(), 0);
        load(data);
        QCOMPARE(model->rowCount(), 3);
        data.SetFieldValue(QStringLiteral("FLAG00"), QStringLiteral("N"));
        // One changed field must give one signal, not a refresh of the whole table.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("否"));
        data.SetFieldValue(QStringLiteral("ID0000"), 9); // a field not shown
        QCOMPARE(changed.count(), 1);
        // Undoes both fields of the open edit, so the label goes from 否 back to 是.
        data.Cancel();
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("是"));
        data.Append();
        QCOMPARE(model->rowCount(), 4);
        data.Cancel();
        QCOMPARE(model->rowCount(), 3);
        data.SetCurrentRow(1);
        data.Remove();
        QCOMPARE(model->rowCount(), 2);
        // Once row 1 is gone, the former row 2 with its unlisted code X stands in its place.
        QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("X"));
        data.Close();
        QCOMPARE(model->rowCount(), 0);
    }

    // Runs the same steps with view rows equal to set rows and with rows sorted differently, where
    // a binding that skips the mapping between them picks the wrong record.
    void gridFollowsAndSetsTheCurrentRow_data()
    {
        QTest::addColumn<bool>("throughProxy");
        QTest::newRow("model") << false;
        QTest::newRow("sorted proxy") << true;
    }

    void gridFollowsAndSetsTheCurrentRow()
    {
        DataSet data;
        load(data);
        DataSetModel *model = foodModel(data);
        QTableView view;
        QSortFilterProxyModel proxy;
        QFETCH(bool, throughProxy);
        if (throughProxy) {
            proxy.setSourceModel(model);
            proxy.sort(0, Qt::DescendingOrder); // shown: (NULL) 3, 鸡蛋 2, 米饭 1 by code point
            view.setModel(&proxy);
        }
        // Takes the source model even when the view shows the proxy. In the plain case the view
        // has no model yet, so the binding must supply it as well as the column widths.
        BindGrid(&view, model);
        QCOMPARE(view.columnWidth(0), 120);
        // The two lambdas look from opposite sides: shownId reads the set's current row,
        // selectedName the view's. Moving one and asking the other shows that both directions
        // work.
        auto shownId = [&] { return data.Value(data.CurrentRow(), 0).toInt(); };
        auto selectedName = [&] { return view.currentIndex().siblingAtColumn(0).data().toString(); };
        QCOMPARE(selectedName(), QStringLiteral("米饭"));

        data.SetCurrentRow(1);
        QCOMPARE(selectedName(), QStringLiteral("鸡蛋"));
        QCOMPARE(view.selectionModel()->selectedRows().size(), 1);

        view.show();
        // The click below needs a window that is laid out and on screen, or visualRect() may not
        // match what is shown.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The line depends on the sorting, so it is looked up by the shown name. The set is on row
        // 1 by now, which means the click has to change something.
        const int line = int(view.model()->match(view.model()->index(0, 0), Qt::DisplayRole, QStringLiteral("米饭")).first().row());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(line, 0)).center());
        QCOMPARE(shownId(), 1);

        data.Append();
        QCOMPARE(view.currentIndex().isValid(), true);
        // The view's own reaction to the inserted row must not pull the set away from the new
        // record.
        QCOMPARE(data.CurrentRow(), 3);
    }
};

QTEST_MAIN(TestDataSet)
#include "tst_dataset.moc"
