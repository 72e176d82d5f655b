/*
 * Drives the case query window as a user would, with clicks, keys and filter settings, and checks
 * the rows listed, the messages recorded and the dialogs opened. Before each test a demo database,
 * a call scope and a message recorder are built and the clock is fixed; the window under test is a
 * local of the test, so it is gone before these are torn down. Most tests open the window, query
 * from 1 November and compare visit ids. Modal dialogs are handled by a ModalWatcher that must
 * exist before the click that opens them.
 */
#include "CaseEntry.h"
#include "host/Clock.h"
#include "platform/data/ColumnFilterDialog.h"
#include "platform/data/ColumnFilterProxy.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSetModel.h"
#include "host/DateFormats.h"
#include "controls/ExpandComboBox.h"
#include "controls/InputEditBDE.h"
#include "controls/DisPlayInputBDE.h"
#include "ModalWatcher.h"
#include "RecordingPresenter.h"
#include "ListedVisits.h"
#include "TestDatabase.h"
#include "host/PluginCallScope.h"
#include "casequery/UnitYS_SYJBBRXX.h"
#include "registration/UnitYS_SYXJBDJ.h"
#include "host/hisprivate.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace {

// The clock is fixed to this day, so the pickers open on it and the visit date 20261222 of the
// waiting visit is today. The row counts in the tests, 28 without filters, hold for 1 November to
// 22 December 2026; moving either date can change them.
const QDate kToday(2026, 12, 22);
const QDate kFirstVisit(2026, 11, 1);
// Positions in the grid's model, counted from 0 in the order of the headings that layout() checks:
// 0 is 门诊/住院, 1 is 姓名, 7 is 就诊日期. A column inserted before one of them shifts these numbers too.
constexpr int kNameColumn = 1;
constexpr int kVisitKindColumn = 0;
constexpr int kVisitDateColumn = 7;

// A registered outpatient case and a waiting outpatient visit of the demo data.
const QString kCaseVisit = QStringLiteral("7431003");
const QString kWaitingVisit = QStringLiteral("7431068");

// How a test sets one filter before the query.
using FilterSetting = std::function<void(TFrmYS_SYJBBRXX &)>;

// Puts a department choice into the edit without going through the lookup. The text and the first
// result entry get the same name, and the plain number stands only in the last entry, index 4; for
// "204" the second entry is "0204", so the two numbers can be told apart. The tests that later
// change the text alone leave these entries as they are.
void chooseDepartment(TFrmYS_SYJBBRXX &w, const QString &name, const QString &number)
{
    w.InpEdtKdks->setText(name);
    w.InpEdtKdks->ResultList = {name, QStringLiteral("0") + number, QStringLiteral("x"), QStringLiteral("y"), number};
}

}

// Lets QTest::addColumn and QFETCH carry a function in a data table. The macro specialises a Qt
// template, so it has to stand in the global namespace, after the unnamed one is closed.
Q_DECLARE_METATYPE(FilterSetting)

// The case query window on the demo database (December 2026), judged by what it lists and opens.
class TestCaseQueryWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> data;
    // Holds a pointer to the database inside `data`, so it must be released before `data`. The
    // declaration order gives the same result as cleanup() if the members are destroyed without
    // it, as members are destroyed in reverse.
    std::unique_ptr<PluginCallScope> call;
    std::unique_ptr<RecordingPresenter> presenter;

    // Opens the window the way a caller with the given visit kind would. The kind goes into the
    // shared PluginContext before the window is built, since the presets checked on opening depend
    // on it. The caller owns the window, also after it is closed, so the window must not delete
    // itself on closing.
    std::unique_ptr<TFrmYS_SYJBBRXX> open(const QString &visitKind = QStringLiteral("-1"))
    {
        PluginContext.VisitKind = visitKind;
        auto w = std::make_unique<TFrmYS_SYJBBRXX>();
        w->show();
        return w;
    }

    // Lists every visit since November with the other filters as they stand.
    static void query(TFrmYS_SYJBBRXX &w)
    {
        // Only the start date is set. The end date keeps its value, 22 December unless the test
        // changed it, and any start date set earlier by the test is overwritten; a test that needs
        // another start date has to click btnQuery itself.
        w.DtpFrom->setDate(kFirstVisit);
        w.btnQuery->click();
    }

    // Makes the row of a visit current, as the buttons act on the current row. The position in
    // listed() is used as a row of columnFilters, so it counts the rows left by the column
    // filters, not all the rows read. A failed check here returns from this helper only; the test
    // is marked as failed but runs on.
    static void selectVisit(TFrmYS_SYJBBRXX &w, const QString &visit)
    {
        const int row = int(listed(w).indexOf(visit));
        QVERIFY(row >= 0);
        w.DBGridEh1->setCurrentIndex(w.columnFilters->index(row, 0));
    }

    // Confirms the column filter dialog for the grid column at the given row, after `enter` fills it.
    static void filterColumn(TFrmYS_SYJBBRXX &w, int row, int column, const std::function<void(ColumnFilterDialog &)> &enter)
    {
        // The current cell decides which column the dialog asks about and what it is preset with,
        // so it must be set before the click.
        w.DBGridEh1->setCurrentIndex(w.columnFilters->index(row, column));
        // The watcher has to be in place before the click, because the dialog opens and closes
        // within it. The final comparison demands exactly one dialog: 0 would mean that btnFilter
        // opened nothing, and the list would then look right or wrong for another reason.
        ModalWatcher watcher([&](QWidget *modal) {
            auto *dialog = qobject_cast<ColumnFilterDialog *>(modal);
            QVERIFY(dialog);
            enter(*dialog);
            dialog->BtnOK->click();
        });
        w.btnFilter->click();
        QCOMPARE(watcher.seen, 1);
    }

    // Gives the texts of the recorded messages in the order shown. The recorder is new for each
    // test and each data row, so an empty list means that the test has met no message at all up to
    // this point.
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const auto &b : presenter->boxes) texts << b.text;
        return texts;
    }

private slots:
    // Qt Test calls this before every test function and again before every row of its data table,
    // so changes one row makes to the database are not seen by the next. The order matters: the
    // call scope takes the address of the database and needs it to exist first.
    void init()
    {
        InitDateFormats();
        SetFixedNow(QDateTime(kToday, QTime(10, 0)));
        data = std::make_unique<TestDatabase>(HostSchema::Content::Demo);
        call = std::make_unique<PluginCallScope>(&data->db);
        PluginContext.OperatorId = 1001;
        presenter = std::make_unique<RecordingPresenter>();
    }
    // Takes down in the reverse order of init(), so the call scope goes while its database still
    // exists. The empty QDateTime replaces the fixed time, which is not held by any of the
    // members.
    void cleanup()
    {
        presenter.reset();
        call.reset();
        data.reset();
        SetFixedNow({});
    }

    void layout()
    {
        auto w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("食源疾病登记病人查询"));
        QCOMPARE(w->size(), QSize(1118, 561));
        QStringList captions;
        // Every action of ToolBar1 is expected to have a QToolButton as its widget. An action
        // without one, such as a separator, would give a null cast here, so adding one to the
        // toolbar means changing this loop.
        for (QAction *a : w->ToolBar1->actions())
            captions << qobject_cast<QToolButton *>(w->ToolBar1->widgetForAction(a))->text();
        // 检查 and the column 聚集 are this window's additions beside its own.
        QCOMPARE(captions, (QStringList{"查询(&Q)", "浏览(&B)", "登记(&P)", "过滤(&F)", "导出", "检查", "退出(&X)"}));
        QCOMPARE(w->PageControl1->tabText(0), QStringLiteral("食源疾病登记信息"));
        QStringList headings;
        QList<int> widths;
        for (int c = 0; c < w->DBGridEh1->model()->columnCount(); ++c) {
            headings << w->DBGridEh1->model()->headerData(c, Qt::Horizontal).toString();
            widths << w->DBGridEh1->columnWidth(c);
        }
        QCOMPARE(headings, (QStringList{"门诊/住院", "姓名", "性别", "出生日期", "身份证", "诊断", "卡片号", "就诊日期", "门诊号",
                                        "状态", "医生姓名", "科室", "聚集"}));
        // The given widths at least, more where a heading needs it in the fonts at hand.
        const QList<int> given{65, 65, 40, 80, 123, 105, 93, 84, 70, 80, 65, 70, 40};
        // The comparison of the headings above has already ended the test if the grid does not
        // have 13 columns, so `widths` and `headings` are sure to have an entry for each given
        // width.
        for (int c = 0; c < given.size(); ++c) {
            QVERIFY2(widths.at(c) >= given.at(c), qPrintable(headings.at(c)));
            QVERIFY2(widths.at(c) >= w->DBGridEh1->horizontalHeader()->sectionSizeHint(c), qPrintable(headings.at(c)));
        }
        QCOMPARE(w->InpEdtKdks->maxLength(), 20);
    }

    // Every column shows its values whole after a query, as the machine's
    // fonts draw them: no 8-digit 门诊号 cut to "10517…".
    void columnsFitTheRowsRead()
    {
        auto w = open();
        query(*w);
        // Without rows the width checks below would pass on the headings alone and prove nothing.
        QVERIFY(listed(*w).size() > 0);
        // The cast is needed because sizeHintForColumn is protected in QTableView but public in
        // QAbstractItemView; the call still reaches the table's own version, as it is virtual.
        for (int c = 0; c < w->DBGridEh1->model()->columnCount(); ++c)
            QVERIFY2(w->DBGridEh1->columnWidth(c) >= static_cast<QAbstractItemView *>(w->DBGridEh1)->sizeHintForColumn(c),
                     qPrintable(w->DBGridEh1->model()->headerData(c, Qt::Horizontal).toString()));
        constexpr int kOutpatientNumber = 8;
        const QFontMetrics metrics(w->DBGridEh1->font());
        // The text alone must be narrower than the column, since a cell also needs room for its
        // margins. A width equal to the text would still cut the number.
        QVERIFY(w->DBGridEh1->columnWidth(kOutpatientNumber) > metrics.horizontalAdvance(QStringLiteral("10517890")));
    }

    void opensCentredOnTheMainWindow()
    {
        // open() builds a window without a parent, so this test sets the visit kind and builds its
        // own. The query window is declared after its parent and therefore destroyed first; the
        // other way round the parent would try to delete an object that lives on the stack.
        QWidget main;
        main.setGeometry(100, 80, 1400, 900);
        main.show();
        PluginContext.VisitKind = QStringLiteral("-1");
        TFrmYS_SYJBBRXX w(&main);
        w.show();
        QCOMPARE(w.frameGeometry().center(), main.frameGeometry().center());
    }

    void tabOrderOfTheFilters()
    {
        auto w = open();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->DtpFrom->setFocus();
        // The list starts with the widget that really has the focus, then takes in each widget the
        // focus moves to. A press that leaves the focus where it was adds nothing, and the limit
        // of 20 presses ends the loop if the focus never reaches seven widgets. That is why the
        // loop does not count one press per filter.
        QList<QWidget *> order{QApplication::focusWidget()};
        // Tab steps through a date's sections before it leaves the picker.
        for (int presses = 0; order.size() < 7 && presses < 20; ++presses) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() != order.last()) order << QApplication::focusWidget();
        }
        QCOMPARE(order, (QList<QWidget *>{w->DtpFrom, w->DtpEnd, w->ExpComZT, w->ChkBYS, w->InpEdtKdks, w->ExpComMZZYBZ, w->EditMZH}));
    }

    void openingPresetsTheFiltersAndListsNothing_data()
    {
        // "-1" leaves the choice between outpatient and inpatient to the user; any other kind in
        // the table fixes it and locks the box. The row with "2" pins down that a kind other than
        // "0" is not refused but shown as 住院.
        QTest::addColumn<QString>("visitKind");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("changeable");
        QTest::newRow("both") << "-1" << "全部" << true;
        QTest::newRow("outpatient") << "0" << "门诊" << false;
        QTest::newRow("inpatient") << "1" << "住院" << false;
        QTest::newRow("another kind counts as inpatient") << "2" << "住院" << false;
    }
    void openingPresetsTheFiltersAndListsNothing()
    {
        QFETCH(QString, visitKind);
        QFETCH(QString, shown);
        QFETCH(bool, changeable);
        auto w = open(visitKind);
        QCOMPARE(w->ExpComMZZYBZ->currentText(), shown);
        QCOMPARE(w->ExpComMZZYBZ->isEnabled(), changeable);
        QCOMPARE(w->ExpComZT->currentText(), QStringLiteral("全部"));
        QCOMPARE(w->DtpFrom->date(), kToday);
        QCOMPARE(w->DtpEnd->date(), kToday);
        QVERIFY(!w->ChkBYS->isChecked());
        // A closed query and an empty grid together show that opening has read nothing; a query
        // that ran and found no rows would leave the grid just as empty.
        QVERIFY(!w->queryMBXX->IsOpen());
        QCOMPARE(w->DBGridEh1->model()->rowCount(), 0);
    }

    void rowsListedByTheFilters_data()
    {
        // `count` is the exact number of rows expected, while `some` names visits that must be
        // among them. The counts check each other: 16 waiting and 12 registered make 28, as do 22
        // outpatient and 6 inpatient visits.
        QTest::addColumn<QString>("visitKind");
        QTest::addColumn<FilterSetting>("setting");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("some");
        const FilterSetting none = [](TFrmYS_SYJBBRXX &) {};
        // The combo box is named by a pointer to member because the table is filled before any
        // window exists; `w.*combo` finds the box once the test passes its window. Both lambdas
        // keep the bare text pointer, so they may only be given literals, which outlive the table.
        auto pickItem = [](TExpandComboBox *TFrmYS_SYJBBRXX::*combo, const char *text) {
            return FilterSetting([=](TFrmYS_SYJBBRXX &w) { pick(w.*combo, QString::fromUtf8(text)); });
        };
        auto number = [](const char *typed) { return FilterSetting([=](TFrmYS_SYJBBRXX &w) { w.EditMZH->setText(QString::fromUtf8(typed)); }); };
        QTest::newRow("everything") << "-1" << none << 28 << QStringList{kCaseVisit, kWaitingVisit};
        QTest::newRow("waiting") << "-1" << pickItem(&TFrmYS_SYJBBRXX::ExpComZT, "未登记") << 16 << QStringList{kWaitingVisit};
        QTest::newRow("registered") << "-1" << pickItem(&TFrmYS_SYJBBRXX::ExpComZT, "已登记") << 12 << QStringList{kCaseVisit};
        QTest::newRow("outpatient chosen") << "-1" << pickItem(&TFrmYS_SYJBBRXX::ExpComMZZYBZ, "门诊") << 22 << QStringList{kCaseVisit};
        QTest::newRow("inpatient by the caller") << "1" << none << 6 << QStringList{"520105", "520111"};
        // Here `some` names all five rows. The waiting visit is one of them, so the check box must
        // not be taken to mean registered cases only.
        QTest::newRow("own cases") << "-1" << FilterSetting([](TFrmYS_SYJBBRXX &w) { w.ChkBYS->setChecked(true); }) << 5
                                   << QStringList{kCaseVisit, kWaitingVisit, "7431015", "7431063", "520114"};
        QTest::newRow("department") << "-1" << FilterSetting([](TFrmYS_SYJBBRXX &w) { chooseDepartment(w, "感染科", "204"); }) << 7
                                    << QStringList{"520105", "7431023", "520115"};
        // Blank text switches the department filter off even though the results of the earlier
        // choice are still stored: 28 rows are expected, not the 7 of department 204. The text
        // therefore has to be looked at before the stored number.
        QTest::newRow("department edit emptied, earlier choice kept")
            << "-1" << FilterSetting([](TFrmYS_SYJBBRXX &w) {
                   chooseDepartment(w, "感染科", "204");
                   w.InpEdtKdks->setText("  ");
               })
            << 28 << QStringList{};
        QTest::newRow("outpatient number") << "-1" << number("10517890") << 2 << QStringList{kCaseVisit, "7431015"};
        // Blanks around the number and a leading zero make no difference: " 010517890 " finds the
        // same two rows as "10517890" in the row above it.
        QTest::newRow("number with blanks and a leading zero") << "-1" << number(" 010517890 ") << 2 << QStringList{kCaseVisit};
        QTest::newRow("blank number") << "-1" << number("   ") << 28 << QStringList{};
        // The same field also finds inpatients by their own number; there is no separate edit for
        // it.
        QTest::newRow("inpatient number") << "-1" << number("26003129") << 1 << QStringList{"520105"};
        // Both ends of the range count, so the same day as start and end lists the visits of that
        // day. The setting runs after the test has set 1 November and so replaces it.
        QTest::newRow("one day") << "-1" << FilterSetting([](TFrmYS_SYJBBRXX &w) {
            w.DtpFrom->setDate(QDate(2026, 12, 3));
            w.DtpEnd->setDate(QDate(2026, 12, 3));
        }) << 1 << QStringList{"7431015"};
        // A reversed range is no error: the test expects an empty list and also no message.
        QTest::newRow("start after end") << "-1" << FilterSetting([](TFrmYS_SYJBBRXX &w) {
            w.DtpFrom->setDate(QDate(2026, 12, 10));
            w.DtpEnd->setDate(QDate(2026, 12, 9));
        }) << 0 << QStringList{};
        // Each filter narrows what the others leave. Over all visits, registered gives 12 rows,
        // department 201 gives 10 and own cases 5; together, with the outpatient kind from the
        // caller, 2 are left.
        QTest::newRow("filters add up") << "0" << FilterSetting([](TFrmYS_SYJBBRXX &w) {
            pick(w.ExpComZT, "已登记");
            chooseDepartment(w, "消化内科", "201");
            w.ChkBYS->setChecked(true);
        }) << 2 << QStringList{kCaseVisit, "7431063"};
    }
    void rowsListedByTheFilters()
    {
        QFETCH(QString, visitKind);
        QFETCH(FilterSetting, setting);
        QFETCH(int, count);
        QFETCH(QStringList, some);
        auto w = open(visitKind);
        // The start date is set before the setting is applied, so that a row can replace it.
        // query() would not do here, as it puts 1 November back just before the click.
        w->DtpFrom->setDate(kFirstVisit);
        setting(*w);
        w->btnQuery->click();
        QCOMPARE(boxTexts(), QStringList());
        const QStringList ids = listed(*w);
        QCOMPARE(ids.size(), count);
        for (const QString &id : some) QVERIFY2(ids.contains(id), qPrintable(id));
        // A query moves the focus into the grid, even when it finds nothing, and makes the first
        // row current if there is one. The window's own focusWidget() is asked, which needs no
        // active window.
        QCOMPARE(w->focusWidget(), w->DBGridEh1);
        if (count > 0) QCOMPARE(w->DBGridEh1->currentIndex().row(), 0);
    }

    // The host's server compares the text column as a number: 0012345 is 12345. Stored
    // numbers that are none (letters, blanks only) match nothing and fail nothing.
    void outpatientNumberComparedAsANumber()
    {
        // Three visits tell the ways of comparing apart. Comparing ' 0012345 ' as text with
        // "12345" would list none, and searching for the digits within the text would also list
        // 'MZ-12345'. Only the comparison as numbers gives the one visit 7431068.
        data->Add("update SF_BRXXB0 set MZH000=' 0012345 ' where GHID00=7431068;\n"
                  "update SF_BRXXB0 set MZH000='MZ-12345' where GHID00=7431067;\n"
                  "update SF_BRXXB0 set MZH000='   ' where GHID00=7431065;");
        auto w = open();
        w->EditMZH->setText(QStringLiteral("12345"));
        query(*w);
        QCOMPARE(boxTexts(), QStringList());
        QCOMPARE(listed(*w), QStringList{kWaitingVisit});
    }

    void badNumbersAreRefusedBeforeAnyStatement_data()
    {
        QTest::addColumn<FilterSetting>("setting");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("outpatient number with letters") << FilterSetting([](TFrmYS_SYJBBRXX &w) { w.EditMZH->setText("1051abc"); })
                                                        << "门诊号应为不超过18位的数字!" << "EditMZH";
        QTest::newRow("outpatient number with SQL") << FilterSetting([](TFrmYS_SYJBBRXX &w) { w.EditMZH->setText("1 or 1=1"); })
                                                    << "门诊号应为不超过18位的数字!" << "EditMZH";
        // Nineteen digits are one more than the message allows.
        QTest::newRow("outpatient number too long") << FilterSetting([](TFrmYS_SYJBBRXX &w) { w.EditMZH->setText(QString(19, u'9')); })
                                                    << "门诊号应为不超过18位的数字!" << "EditMZH";
        // Text and stored name agree in this row, so only the number itself can cause the refusal:
        // it has to consist of digits although it comes from the lookup's results and not from
        // typing.
        QTest::newRow("department number that is none")
            << FilterSetting([](TFrmYS_SYJBBRXX &w) { chooseDepartment(w, "消化内科", "201 or 1=1"); })
            << "请从列表中选择科室!" << "InpEdtKdks";
        // The edit now shows 急诊科 while the stored results still belong to 消化内科, number 201.
        // Querying would list a department other than the one shown, so text that differs from the
        // stored name is refused, whereas blank text only drops the filter.
        QTest::newRow("department name pasted over an earlier choice") << FilterSetting([](TFrmYS_SYJBBRXX &w) {
            chooseDepartment(w, "消化内科", "201");
            w.InpEdtKdks->setText("急诊科");
        }) << "请从列表中选择科室!" << "InpEdtKdks";
    }
    void badNumbersAreRefusedBeforeAnyStatement()
    {
        QFETCH(FilterSetting, setting);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        auto w = open();
        // QApplication::focusWidget(), used at the end, looks at the active window, so the window
        // is made active first.
        QApplication::setActiveWindow(w.get());
        // A good query comes first so that there are 28 rows to lose; on a list that was never
        // filled the later check could not show that the refusal left it alone.
        query(*w);
        QCOMPARE(listed(*w).size(), 28);
        setting(*w);
        w->btnQuery->click();
        QCOMPARE(boxTexts(), QStringList{message});
        QCOMPARE(presenter->boxes[0].kind, int(MessagePresenter::Warning));
        QCOMPARE(listed(*w).size(), 28); // the list stays as it was
        // The focus goes to the field to be corrected. It is compared by object name because the
        // table is filled before the widgets exist.
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }

    void rejectedStatementShowsTheDatabaseErrorAndLeavesTheListClosed_data()
    {
        // `breakage` is SQL run between two queries, `named` a text the error must contain. In the
        // second case the view still exists, but its condition evaluates to_number('1') for row 1
        // and to_number('x') for the rows after it, so the error comes only while rows are being
        // fetched. That case leaves the number empty so that the filter does not reduce the rows
        // read.
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("named");
        QTest::newRow("refused at once") << QStringLiteral("drop view VW_YS_SYJBDJ;") << QStringLiteral("10517890") << QStringLiteral("VW_YS_SYJBDJ");
        // The first row reads, the second fails: no half list is shown as if it were all.
        QTest::newRow("failing while its rows are read")
            << QStringLiteral("create table T_LISTED as select * from VW_YS_SYJBDJ;"
                              "drop view VW_YS_SYJBDJ;"
                              "create view VW_YS_SYJBDJ as select * from T_LISTED"
                              " where to_number(case when rowid > 1 then 'x' else '1' end) = 1;")
            << QString() << QStringLiteral("ORA-01722");
    }

    void rejectedStatementShowsTheDatabaseErrorAndLeavesTheListClosed()
    {
        QFETCH(QString, breakage);
        QFETCH(QString, number);
        QFETCH(QString, named);
        auto w = open();
        // The first query must succeed: only then do the closed query and the empty grid below
        // prove that the failed one took the old rows away.
        query(*w);
        data->Add(breakage);
        w->EditMZH->setText(number);
        w->btnQuery->click();
        QCOMPARE(presenter->boxes.size(), 1);
        QVERIFY2(presenter->boxes[0].text.contains(named, Qt::CaseInsensitive), qPrintable(presenter->boxes[0].text));
        QVERIFY(!w->queryMBXX->IsOpen());
        QCOMPARE(w->DBGridEh1->model()->rowCount(), 0);
        // What the user typed survives the error, so the query can be repeated without entering it
        // again.
        QCOMPARE(w->EditMZH->text(), number);
        // Browse and register do nothing on a closed list.
        w->BtnEdit->click();
        w->ToolButton1->click();
        QCOMPARE(presenter->boxes.size(), 1);
    }

    void browseAndRegisterRefusedWithTheirWarnings_data()
    {
        QTest::addColumn<QString>("visit");
        QTest::addColumn<bool>("browse");
        QTest::addColumn<QString>("message");
        QTest::newRow("browse a waiting visit") << kWaitingVisit << true << "病人未登记!";
        QTest::newRow("register a registered case") << kCaseVisit << false << "病人已经登记!";
    }
    void browseAndRegisterRefusedWithTheirWarnings()
    {
        QFETCH(QString, visit);
        QFETCH(bool, browse);
        QFETCH(QString, message);
        auto w = open();
        query(*w);
        selectVisit(*w, visit);
        // This handler does nothing; the watcher is there to count. `seen` staying 0 proves that
        // the refusal came instead of the registration window and not after it.
        ModalWatcher watcher([](QWidget *) {});
        (browse ? w->BtnEdit : w->ToolButton1)->click();
        QCOMPARE(boxTexts(), QStringList{message});
        QCOMPARE(presenter->boxes[0].caption, QStringLiteral("食源疾病检测"));
        QCOMPARE(presenter->boxes[0].kind, int(MessagePresenter::Warning));
        QCOMPARE(watcher.seen, 0);
        QCOMPARE(listed(*w).size(), 28);
        QCOMPARE(w->queryMBXX->FieldText(QStringLiteral("ZYGHID")), visit);
    }

    void emptyListBrowsesAndRegistersNothing()
    {
        auto w = open();
        w->BtnEdit->click();
        w->ToolButton1->click();
        // The start becomes 23 December while the end stays at the 22nd, which gives a query that
        // is open but has no rows. Before this the buttons were tried on a query never opened, and
        // below they are tried on rows hidden by a filter.
        w->DtpFrom->setDate(kToday.addDays(1));
        w->btnQuery->click();
        w->BtnEdit->click();
        w->ToolButton1->click();
        // Rows read, none left by a column filter.
        query(*w);
        filterColumn(*w, 0, kNameColumn, [](ColumnFilterDialog &d) { d.EditText->setText(QStringLiteral("无此人")); });
        QCOMPARE(w->DBGridEh1->model()->rowCount(), 0);
        // Created only after filterColumn() has finished, so that the filter dialog is not counted
        // as a window opened by the buttons.
        ModalWatcher watcher([](QWidget *) {});
        w->BtnEdit->click();
        w->ToolButton1->click();
        QCOMPARE(watcher.seen, 0);
        QCOMPARE(boxTexts(), QStringList());
    }

    // Browse opens the case for viewing and leaves the list as it was, column filter included.
    void browseOpensTheRegisteredCase()
    {
        auto w = open();
        query(*w);
        filterColumn(*w, 0, kNameColumn, [](ColumnFilterDialog &d) { d.EditText->setText(QStringLiteral("王建国")); });
        QCOMPARE(listed(*w), (QStringList{kCaseVisit, "7431015"}));
        selectVisit(*w, kCaseVisit);
        // The inputs are copied while the registration window is open and compared after the click
        // has returned, when the window can no longer be relied on.
        QStringList inputs;
        ModalWatcher watcher([&](QWidget *modal) {
            auto *r = qobject_cast<TFrmYS_SYXJBDJ *>(modal);
            QVERIFY(r);
            inputs = QStringList{r->RegistrationId, r->VisitId, r->VisitDate, r->PatientId, r->OpenMode};
            QCOMPARE(r->EditHZXM->text(), QStringLiteral("王建国"));
        });
        w->BtnEdit->click();
        QCOMPARE(watcher.seen, 1);
        // In order: registration 101, the visit, its date as year, month and day without
        // separators, the patient, and open mode "0" for viewing. The register test below expects
        // "0" as the registration and "1" as the mode, as no case exists yet.
        QCOMPARE(inputs, (QStringList{"101", kCaseVisit, "20261126", "300001", "0"}));
        QCOMPARE(listed(*w), (QStringList{kCaseVisit, "7431015"}));
        QVERIFY(boxTexts().isEmpty());
    }

    // Register opens a new registration of the visit and lists afresh after it closes.
    void registerOpensANewRegistrationAndQueriesAgain_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("closed without saving") << false;
    }
    void registerOpensANewRegistrationAndQueriesAgain()
    {
        QFETCH(bool, save);
        auto w = open();
        query(*w);
        // The list is narrowed to 22 rows first, so that the 28 rows after closing show that the
        // query has run again without the filter. This holds for both data rows: the list is read
        // again even if nothing was saved.
        filterColumn(*w, 0, kVisitKindColumn, [](ColumnFilterDialog &d) { d.EditText->setText(QStringLiteral("门诊")); });
        QCOMPARE(listed(*w).size(), 22);
        selectVisit(*w, kWaitingVisit);
        QStringList inputs;
        ModalWatcher watcher([&](QWidget *modal) {
            auto *r = qobject_cast<TFrmYS_SYXJBDJ *>(modal);
            QVERIFY(r);
            inputs = QStringList{r->RegistrationId, r->VisitId, r->VisitDate, r->PatientId, r->OpenMode};
            if (!save) return;
            fillValid(*r);
            r->BtnSave->click();
        });
        w->ToolButton1->click();
        QCOMPARE(watcher.seen, 1);
        QCOMPARE(inputs, (QStringList{"0", kWaitingVisit, "20261222", "300013", "1"}));
        QVERIFY2(boxTexts().isEmpty(), qPrintable(boxTexts().join(u'\n')));
        // Read again: the column filter is gone and the visit shows its new status.
        QCOMPARE(listed(*w).size(), 28);
        QVERIFY(w->columnFilters->Conditions().isEmpty());
        const int row = int(listed(*w).indexOf(kWaitingVisit));
        // Column 9 is 状态. The row is looked up anew because the fresh query may place the visit
        // elsewhere than before the registration.
        QCOMPARE(w->DBGridEh1->model()->index(row, 9).data().toString(), save ? QStringLiteral("已登记") : QStringLiteral("未登记"));
    }

    void columnFiltersNarrowTheRowsReadUntilTheNextQuery()
    {
        auto w = open();
        query(*w);
        QCOMPARE(w->DBGridEh1->model()->index(0, kVisitKindColumn).data().toString(), QStringLiteral("门诊"));
        // Visit date from the current cell (26 November) to 10 December, both days included.
        const int first = int(listed(*w).indexOf(kCaseVisit));
        // The dialog takes its start date from the current cell, which is why the row of this case
        // is chosen; only the end date is entered. That leaves 10 of the 28 rows.
        filterColumn(*w, first, kVisitDateColumn, [](ColumnFilterDialog &d) {
            QCOMPARE(d.DateFrom->date(), QDate(2026, 11, 26));
            d.DateTo->setDate(QDate(2026, 12, 10));
        });
        QCOMPARE(listed(*w).size(), 10);
        // Inpatients among them, by the label the grid shows.
        filterColumn(*w, 0, kVisitKindColumn, [](ColumnFilterDialog &d) { d.EditText->setText(QStringLiteral(" 住院 ")); });
        // The second filter works on the 10 rows left by the first, so filters on different
        // columns add up. The blanks around " 住院 " do not count.
        QCOMPARE(listed(*w), (QStringList{"520105", "520107"}));
        QVERIFY(w->DBGridEh1->currentIndex().isValid());
        // The current row follows what is shown.
        QCOMPARE(w->queryMBXX->FieldText(QStringLiteral("ZYGHID")), listed(*w).at(w->DBGridEh1->currentIndex().row()));
        // A new query drops both column filters, so the full 28 rows return.
        w->btnQuery->click();
        QCOMPARE(listed(*w).size(), 28);
    }

    // The filter asks about the column of the cell the user clicked, on another row than the current one.
    void columnFilterForTheClickedCell()
    {
        auto w = open();
        w->resize(1118, 561);
        query(*w);
        const int row = int(listed(*w).indexOf(QStringLiteral("7431011")));
        // Row 0 is the current one after a query, so a row above 0 makes sure that the click
        // really moves to another row.
        QVERIFY(row > 0);
        QTest::mouseClick(w->DBGridEh1->viewport(), Qt::LeftButton, {},
                          w->DBGridEh1->visualRect(w->columnFilters->index(row, kNameColumn)).center());
        QCOMPARE(w->DBGridEh1->currentIndex().column(), kNameColumn);
        QCOMPARE(w->queryMBXX->FieldText(QStringLiteral("ZYGHID")), QStringLiteral("7431011"));
        // The dialog opens with the text of the clicked cell and is confirmed unchanged. Two
        // visits carry this name, so both are listed, not just the clicked one.
        ModalWatcher watcher([](QWidget *modal) {
            auto *dialog = qobject_cast<ColumnFilterDialog *>(modal);
            QCOMPARE(dialog->EditText->text(), QStringLiteral("黄丽"));
            dialog->BtnOK->click();
        });
        w->btnFilter->click();
        QCOMPARE(listed(*w), (QStringList{"7431011", "7431050"}));
    }

    void cancelledColumnFilterChangesNothing()
    {
        auto w = open();
        query(*w);
        // filterColumn() always confirms its dialog, so the cell is chosen and the watcher set up
        // here by hand.
        w->DBGridEh1->setCurrentIndex(w->columnFilters->index(0, kNameColumn));
        ModalWatcher watcher([](QWidget *modal) { qobject_cast<ColumnFilterDialog *>(modal)->BtnCancel->click(); });
        w->btnFilter->click();
        QCOMPARE(watcher.seen, 1);
        QCOMPARE(listed(*w).size(), 28);
    }

    void departmentChosenInTheLookup()
    {
        auto w = open();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->InpEdtKdks->setFocus();
        // The first key goes to the edit and opens the hint window, whose input already holds that
        // letter; only "rk" is typed there to complete "grk", the initials of 感染科. The window
        // shows and hides through the event loop, hence the waiting checks.
        QTest::keyClick(w->InpEdtKdks, Qt::Key_G);
        TfrmdisplayinputBDE *hint = w->InpEdtKdks->HintWindow();
        QTRY_VERIFY(hint->isVisible());
        QTest::keyClicks(hint->EditInput, QStringLiteral("rk"));
        QTest::keyClick(hint->EditInput, Qt::Key_Return);
        QTRY_VERIFY(!hint->isVisible());
        QCOMPARE(w->InpEdtKdks->text(), QStringLiteral("感染科"));
        QCOMPARE(w->ChosenDepartment(), QStringLiteral("204"));
        query(*w);
        // The same 7 rows as for the department row of the filter table, so the real lookup and
        // the shortcut in chooseDepartment() lead to the same filter.
        QCOMPARE(listed(*w).size(), 7);
    }

    // Chooses a department by keys as a user does: the first initial in the
    // edit, the rest in the hint window, Enter.
    static void chooseDepartmentByKeys(TFrmYS_SYJBBRXX &w, Qt::Key first, const QString &rest)
    {
        // Although it stands among the private slots, Qt Test does not run this as a test, because
        // it takes arguments. The last wait is for the focus to return to the edit: callers send
        // their next keys there.
        w.InpEdtKdks->setFocus();
        QTest::keyClick(w.InpEdtKdks, first);
        TfrmdisplayinputBDE *hint = w.InpEdtKdks->HintWindow();
        QTRY_VERIFY(hint->isVisible());
        QTest::keyClicks(hint->EditInput, rest);
        QTest::keyClick(hint->EditInput, Qt::Key_Return);
        QTRY_VERIFY(!hint->isVisible());
        QTRY_VERIFY(w.InpEdtKdks->hasFocus());
    }

    // An accelerator pressed inside the lookup edit acts on its choice: the
    // query and the export never run with a filter the user saw dropped.
    void acceleratorInTheDepartmentActsOnItsChoice()
    {
        auto w = open();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Set directly and not through query(), since the query has to be started by Alt+Q alone.
        w->DtpFrom->setDate(kFirstVisit);
        chooseDepartmentByKeys(*w, Qt::Key_X, QStringLiteral("h"));
        QCOMPARE(w->InpEdtKdks->text(), QStringLiteral("消化内科"));
        // Alt let go before Q, as quick fingers do: the release of Q comes alone.
        QTest::keyPress(w->InpEdtKdks, Qt::Key_Q, Qt::AltModifier);
        QTest::keyRelease(w->InpEdtKdks, Qt::Key_Alt);
        QTest::keyRelease(w->InpEdtKdks, Qt::Key_Q);
        // Ten rows are department 201 alone; 28 would mean that the filter was dropped before the
        // query ran. The checks that follow make sure that the lone release of Q was not taken as
        // typing, which would have opened the hint window and replaced the name.
        QTRY_COMPARE(listed(*w).size(), 10);
        QCOMPARE(w->InpEdtKdks->text(), QStringLiteral("消化内科"));
        QVERIFY(!w->InpEdtKdks->HintWindow()->isVisible());
        QCOMPARE(w->ChosenDepartment(), QStringLiteral("201"));
    }

    // Typing into the edit while it shows a chosen name starts a new search.
    void typingOverAChosenNameSearchesAnew()
    {
        auto w = open();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        chooseDepartmentByKeys(*w, Qt::Key_X, QStringLiteral("h"));
        QTest::keyClick(w->InpEdtKdks, Qt::Key_G);
        TfrmdisplayinputBDE *hint = w->InpEdtKdks->HintWindow();
        QTRY_VERIFY(hint->isVisible());
        // Only the new letter is in the input: neither the name shown before nor the initials "xh"
        // of the last search are kept in front of it.
        QCOMPARE(hint->EditInput->text(), QStringLiteral("g"));
        QTest::keyClicks(hint->EditInput, QStringLiteral("rk"));
        QTest::keyClick(hint->EditInput, Qt::Key_Return);
        QTRY_COMPARE(w->InpEdtKdks->text(), QStringLiteral("感染科"));
        QCOMPARE(w->ChosenDepartment(), QStringLiteral("204"));
    }

    void altAcceleratorsPressTheirButtons()
    {
        auto w = open();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->DtpFrom->setDate(kFirstVisit);
        // A mnemonic presses its button visibly: the click follows a moment later.
        QTest::keyClick(w->EditMZH, Qt::Key_Q, Qt::AltModifier);
        QTRY_COMPARE(listed(*w).size(), 28);
        selectVisit(*w, kWaitingVisit);
        // The chosen visit is not registered, so the warning serves as the sign that Alt+B pressed
        // the browse button, with no window to handle.
        QTest::keyClick(w->DBGridEh1, Qt::Key_B, Qt::AltModifier);
        QTRY_COMPARE(boxTexts(), QStringList{"病人未登记!"});
        QTest::keyClick(w->DBGridEh1, Qt::Key_X, Qt::AltModifier);
        QTRY_VERIFY(!w->isVisible());
    }

    // Tab leaves a date picker for the next filter; Left and Right move
    // between its year, month and day.
    void tabLeavesADatePickerArrowsMoveInIt()
    {
        auto w = open();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->DtpFrom->setFocus();
        // The section is set explicitly so that the steps below start from the year, whatever
        // section gaining the focus selects.
        w->DtpFrom->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClick(w->DtpFrom, Qt::Key_Right);
        QCOMPARE(w->DtpFrom->currentSection(), QDateTimeEdit::MonthSection);
        QTest::keyClick(w->DtpFrom, Qt::Key_Right);
        QCOMPARE(w->DtpFrom->currentSection(), QDateTimeEdit::DaySection);
        QTest::keyClick(w->DtpFrom, Qt::Key_Left);
        QCOMPARE(w->DtpFrom->currentSection(), QDateTimeEdit::MonthSection);
        QTest::keyClick(w->DtpFrom, Qt::Key_Left);
        QCOMPARE(w->DtpFrom->currentSection(), QDateTimeEdit::YearSection);
        // The picker is back on the year here, yet a single Tab moves on to the end date: Tab does
        // not step through month and day first. Backtab at the end checks the way back.
        QTest::keyClick(w->DtpFrom, Qt::Key_Tab);
        QVERIFY(w->DtpEnd->hasFocus());
        QTest::keyClick(w->DtpEnd, Qt::Key_Tab);
        QVERIFY(w->ExpComZT->hasFocus());
        QTest::keyClick(w->ExpComZT, Qt::Key_Backtab);
        QVERIFY(w->DtpEnd->hasFocus());
    }

    void enterInTheStartDateMovesToTheEndDate()
    {
        auto w = open();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->DtpFrom->setFocus();
        QTest::keyClick(w->DtpFrom, Qt::Key_Return);
        QVERIFY(w->DtpEnd->hasFocus());
    }

    void closedByItsButtonOrCloseBoxButNotByEscape_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("退出") << 0;
        QTest::newRow("close box") << 1;
    }
    void closedByItsButtonOrCloseBoxButNotByEscape()
    {
        QFETCH(int, way);
        auto w = open();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Escape is tried first in both data rows, since it must leave the window open whichever
        // way closes it afterwards. `w` still owns the closed window, so asking for its visibility
        // at the end is valid.
        QTest::keyClick(w->DBGridEh1, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        if (way == 0)
            w->BtnExit->click();
        else
            w->close();
        QVERIFY(!w->isVisible());
    }
};

// Supplies main() with a QApplication and runs the private slots. The moc output is included after
// it because a class with Q_OBJECT that is defined in a source file needs its generated code in
// the same file.
QTEST_MAIN(TestCaseQueryWindow)
#include "tst_casequerywindow.moc"
