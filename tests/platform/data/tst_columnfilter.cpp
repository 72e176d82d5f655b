/*
 * Checks that a filter proxy keeps the source rows that meet its conditions, and that a dialog
 * turns a grid's current cell into such a condition. Before each test, init() puts a fresh proxy
 * over five fixed rows. Conditions reach it straight through AddCondition or by way of
 * GridColumnFilter::Execute, and keptRows() maps what is left back to source rows. The expected
 * lists are therefore positions in the fixture, so reordering its rows breaks the data tables.
 */
#include "platform/data/ColumnFilterDialog.h"
#include "platform/data/ColumnFilterProxy.h"
#include "platform/data/GridColumnFilter.h"
#include "ModalWatcher.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {

// The order must match the header labels and the value list in fixture(), since these numbers
// serve as model columns.
enum Column { Name, Count, Day, DayText };

// Five rows: a name with blanks around it, a whole number, a date, a date stored as YYYYMMDD text.
QStandardItemModel *fixture(QObject *parent)
{
    auto *m = new QStandardItemModel(0, 4, parent);
    m->setHorizontalHeaderLabels({QStringLiteral("姓名"), QStringLiteral("次数"), QStringLiteral("日期"), QStringLiteral("就诊日期")});
    struct Row { const char *name; QVariant count; QDate day; const char *dayText; };
    // The data tables count on these values: 王 occurs only in row 2, and row 3 has neither a
    // number nor a date.
    const Row rows[] = {
        {"  Wang Li ", 3, QDate(2026, 12, 1), "20261201"},
        {"wangfang", 12, QDate(2026, 12, 5), "20261205"},
        {"李王", -2, QDate(2026, 12, 5), "20261206"},
        {"Zhao", QVariant(), QDate(), ""},
        {"", 7.5, QDate(2027, 1, 1), "20270101"},
    };
    for (const Row &r : rows) {
        QList<QStandardItem *> items;
        // The values go in as QVariants so that numbers and dates keep their type; items built
        // from text would give KindOf nothing but strings to judge by.
        for (const QVariant &v : {QVariant(QString::fromUtf8(r.name)), r.count, QVariant(r.day), QVariant(QString::fromUtf8(r.dayText))}) {
            auto *item = new QStandardItem;
            item->setData(v, Qt::EditRole);
            items << item;
        }
        m->appendRow(items);
    }
    return m;
}

// Sets no kind, so these conditions rely on the default of ColumnCondition, even where the column
// holds numbers.
ColumnCondition text(int column, const QString &t)
{
    ColumnCondition c;
    c.column = column;
    c.text = t;
    return c;
}

// An end given as std::nullopt stays open.
ColumnCondition numbers(std::optional<double> from, std::optional<double> to)
{
    ColumnCondition c;
    c.column = Count;
    c.kind = ColumnKind::Number;
    c.from = from;
    c.to = to;
    return c;
}

// An invalid QDate() leaves its end open. The column is a parameter because Day holds real dates
// and DayText holds them as text.
ColumnCondition days(int column, const QDate &from, const QDate &to)
{
    ColumnCondition c;
    c.column = column;
    c.kind = ColumnKind::Date;
    c.fromDate = from;
    c.toDate = to;
    return c;
}

}

// The macro has to stand at global scope, so it follows the end of the unnamed namespace.
Q_DECLARE_METATYPE(QList<ColumnCondition>)

class TestColumnFilter : public QObject {
    Q_OBJECT

    QStandardItemModel *model = nullptr;
    ColumnFilterProxy *proxy = nullptr;

    // Source rows that the proxy keeps, top to bottom.
    QList<int> keptRows() const
    {
        QList<int> rows;
        // Proxy rows close up when others are filtered out, so each is mapped back: with rows 1
        // and 2 kept, proxy row 0 is source row 1.
        for (int r = 0; r < proxy->rowCount(); ++r) rows << proxy->mapToSource(proxy->index(r, 0)).row();
        return rows;
    }

private slots:
    // Runs before every test and every data row, so no condition or model change carries over.
    // DayText gets its kind by hand because its values are strings.
    void init()
    {
        model = fixture(this);
        proxy = new ColumnFilterProxy(this);
        proxy->setSourceModel(model);
        proxy->SetColumnKind(DayText, ColumnKind::Date);
    }
    void cleanup()
    {
        // The proxy goes before the model it reads from. Deleting both here also takes them off
        // their parent, so nothing piles up over the data rows.
        delete proxy;
        delete model;
    }

    void conditionsKeepMatchingRows_data()
    {
        QTest::addColumn<QList<ColumnCondition>>("conditions");
        QTest::addColumn<QList<int>>("kept");
        const QDate d1(2026, 12, 1), d5(2026, 12, 5), d6(2026, 12, 6);
        QTest::newRow("text: trimmed value contains it, case ignored") << QList{text(Name, "WANG")} << QList{0, 1};
        QTest::newRow("text: blanks inside count") << QList{text(Name, "g l")} << QList{0};
        QTest::newRow("text: Chinese") << QList{text(Name, "王")} << QList{2};
        // Of the texts 3, 12, -2, nothing and 7.5, only 12 contains a 1.
        QTest::newRow("text: a number column by its text") << QList{text(Count, "1")} << QList{1};
        QTest::newRow("number: both ends included") << QList{numbers(3, 12)} << QList{0, 1, 4};
        QTest::newRow("number: open start") << QList{numbers(std::nullopt, 3)} << QList{0, 2};
        QTest::newRow("number: open end, no value never kept") << QList{numbers(-5, std::nullopt)} << QList{0, 1, 2, 4};
        QTest::newRow("number: start after end") << QList{numbers(12, 3)} << QList<int>{};
        // Row 0 lies on the first day and rows 1 and 2 on the last, so both ends have to count as
        // inside.
        QTest::newRow("date: end day included") << QList{days(Day, d1, d5)} << QList{0, 1, 2};
        QTest::newRow("date: one day") << QList{days(Day, d5, d5)} << QList{1, 2};
        QTest::newRow("date: stored as text") << QList{days(DayText, d5, d6)} << QList{1, 2};
        QTest::newRow("date: open end") << QList{days(DayText, d6, QDate())} << QList{2, 4};
        // The name alone keeps rows 0 and 1; their counts are 3 and 12, and only 12 reaches 10.
        QTest::newRow("conditions add up") << QList{text(Name, "wang"), numbers(10, std::nullopt)} << QList{1};
        QTest::newRow("conditions exclude each other") << QList{text(Name, "zhao"), days(Day, d1, d6)} << QList<int>{};
    }
    void conditionsKeepMatchingRows()
    {
        QFETCH(QList<ColumnCondition>, conditions);
        QFETCH(QList<int>, kept);
        for (const ColumnCondition &c : conditions) proxy->AddCondition(c);
        QCOMPARE(keptRows(), kept);
        // Clearing must bring back the hidden rows as well, not just empty the list of conditions.
        proxy->ClearConditions();
        QCOMPARE(proxy->rowCount(), model->rowCount());
    }

    void kindFollowsTheFirstValueUnlessFixed()
    {
        QCOMPARE(proxy->KindOf(Name), ColumnKind::Text);
        QCOMPARE(proxy->KindOf(Count), ColumnKind::Number);
        QCOMPARE(proxy->KindOf(Day), ColumnKind::Date);
        QCOMPARE(proxy->KindOf(DayText), ColumnKind::Date);
        // Without rows there is no value to judge by, and the number column falls back to Text.
        model->removeRows(0, model->rowCount());
        QCOMPARE(proxy->KindOf(Count), ColumnKind::Text);
    }

    // The source changing under the filters keeps them applied to the new rows.
    void conditionsApplyToRowsAddedLater()
    {
        proxy->AddCondition(text(Name, "wang"));
        model->appendRow(new QStandardItem(QStringLiteral("Wangwu")));
        QCOMPARE(keptRows(), (QList{0, 1, 5}));
    }

    // The row is a proxy row, equal to the source row while no condition is set. Accepting the
    // dialog untouched must keep the rows sharing the cell's value: 5 December stands in rows 1
    // and 2, the count 3 only in row 0.
    void dialogStartsFromTheCurrentCellAndAddsTheCondition_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("kept");
        QTest::newRow("text") << int(Name) << 1 << QList{1};
        QTest::newRow("number") << int(Count) << 0 << QList{0};
        QTest::newRow("date") << int(Day) << 1 << QList{1, 2};
        QTest::newRow("text date") << int(DayText) << 2 << QList{2};
    }
    void dialogStartsFromTheCurrentCellAndAddsTheCondition()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QList<int>, kept);
        QTableView grid;
        grid.setModel(proxy);
        grid.setCurrentIndex(proxy->index(row, column));
        GridColumnFilter filter(&grid, proxy);
        QString title;
        // The watcher must exist before Execute, which does not return until the dialog is closed.
        // A QVERIFY failing in here leaves only the lambda, not the test.
        ModalWatcher watcher([&](QWidget *modal) {
            auto *dialog = qobject_cast<ColumnFilterDialog *>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            QVERIFY(dialog->BtnOK->isEnabled());
            dialog->BtnOK->click();
        });
        QVERIFY(filter.Execute());
        QCOMPARE(title, QStringLiteral("查询条件"));
        QCOMPARE(keptRows(), kept);
    }

    void cancellingAddsNoCondition()
    {
        QTableView grid;
        grid.setModel(proxy);
        grid.setCurrentIndex(proxy->index(0, Name));
        GridColumnFilter filter(&grid, proxy);
        ModalWatcher watcher([](QWidget *modal) { qobject_cast<ColumnFilterDialog *>(modal)->BtnCancel->click(); });
        QVERIFY(!filter.Execute());
        QVERIFY(proxy->Conditions().isEmpty());
        QCOMPARE(proxy->rowCount(), model->rowCount());
    }

    // No ModalWatcher stands by to close a dialog, so Execute has to return false by itself when
    // the view has no current index.
    void gridWithoutCursorOpensNothing()
    {
        QTableView grid;
        grid.setModel(proxy);
        GridColumnFilter filter(&grid, proxy);
        QVERIFY(!filter.Execute());
    }

    void okOnlyForEntriesThatMakeACondition_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("text blank") << int(ColumnKind::Text) << "   " << "" << false;
        QTest::newRow("text") << int(ColumnKind::Text) << "a" << "" << true;
        // A lone blank counts as an open end, and a condition with both ends open would filter
        // nothing.
        QTest::newRow("number: both open") << int(ColumnKind::Number) << "" << " " << false;
        QTest::newRow("number: one end") << int(ColumnKind::Number) << "" << "5" << true;
        QTest::newRow("number: not a number") << int(ColumnKind::Number) << "1" << "x5" << false;
        QTest::newRow("number: decimals and sign") << int(ColumnKind::Number) << "-1.5" << " 2 " << true;
    }
    void okOnlyForEntriesThatMakeACondition()
    {
        QFETCH(int, kind);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, enabled);
        ColumnFilterDialog dialog(ColumnKind(kind), QStringLiteral("列"), QVariant());
        // EditText is tested first because the From and To edits are used only when it is null;
        // the text rows therefore leave their second entry unused.
        if (dialog.EditText) {
            QTest::keyClicks(dialog.EditText, first);
        } else {
            QTest::keyClicks(dialog.EditFrom, first);
            QTest::keyClicks(dialog.EditTo, second);
        }
        QCOMPARE(dialog.BtnOK->isEnabled(), enabled);
    }

    void numberDialogReadsTrimmedEnds()
    {
        ColumnFilterDialog dialog(ColumnKind::Number, QStringLiteral("列"), 4);
        QCOMPARE(dialog.EditFrom->text(), QStringLiteral("4"));
        dialog.EditFrom->setText(QStringLiteral(" 2 "));
        // The emptied edit must come back as no value rather than 0, which would be a real upper
        // end.
        dialog.EditTo->clear();
        const ColumnCondition c = dialog.Condition(Count);
        QCOMPARE(c.from, std::optional<double>(2));
        QVERIFY(!c.to);
    }
};

QTEST_MAIN(TestColumnFilter)
#include "tst_columnfilter.moc"
