#include "casequery/CaseCheckDialog.h"
#include "casequery/ClusterColumn.h"
#include "casequery/BackgroundRead.h"
#include "casequery/CaseCheckRun.h"
#include "casequery/UnitYS_SYJBBRXX.h"
#include "host/Clock.h"
#include "host/DateFormats.h"
#include "host/PluginCallScope.h"
#include "host/hisprivate.h"
#include "platform/data/ColumnFilterDialog.h"
#include "platform/data/ColumnFilterProxy.h"
#include "platform/data/DataSet.h"
#include "platform/desktop/MessagePresenter.h"
#include "registration/UnitYS_SYXJBDJ.h"
#include "ModalWatcher.h"
#include "RecordingDesktop.h"
#include "RecordingPresenter.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTableView>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Three March cases beside the demo's: two that ate at one restaurant a day
// apart, the second without a phone (an error); one without an identity card
// number (a hint).
const char kMarch[] = R"(
insert into YS_SYJBDJ (DJID00, KPH000, ZYGHID, BRID00, HZXM00, BRXB00, BRCSRQ, SFZH00, BRLXDH, FBRQ00, FBSJ00, JZRQ00,
  JZSJ00, CZRQ00, CZSJ00, MZZYBZ, MZH000, SYZZ01, SYZZ81, SFHYSP)
values
  (9201, 'K9201', 95001, 300001, '马一', '男', '19900307', '440104199003071239', '13800138000', '20260316', '08:00:00',
   '20260316', '10:30:00', '20260316', '11:00:00', '0', '90000001', 'Y', 'Y', 'Y'),
  (9202, 'K9202', 95002, 300002, '马二', '女', '19900307', '440104199003071239', NULL, '20260317', '09:00:00',
   '20260317', '11:00:00', '20260317', '11:20:00', '0', '90000002', 'Y', 'Y', 'Y'),
  (9203, 'K9203', 95003, 300003, '马三', '男', '19800101', NULL, '020-83001234', '20260320', '08:00:00',
   '20260320', '09:00:00', '20260320', '09:30:00', '0', '90000003', 'Y', 'Y', 'N');
insert into YS_SYSPMX (ID0000, DJID00, SPMC00, JSRQ00, JSSJ00, JSCS00, JSDZ00)
values (9001, 9201, '白切鸡', '20260315', '19:00:00', '好味餐厅', '中山路1号'),
       (9002, 9202, '烧鹅', '20260316', '12:00:00', '好味餐厅', '中山路1号');
)";

const QString kError = QStringLiteral("K9202\t马二\t90000002\t错误\t病例信息/联系电话：未填联系电话");
const QString kHint = QStringLiteral("K9203\t马三\t90000003\t提示\t病例信息/身份证号码：患者已满14岁，未填身份证号码");

QStringList linesOf(const QTreeWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c) cells << list->topLevelItem(i)->text(c);
        lines << cells.join(u'\t');
    }
    return lines;
}

// Closes every problem list as it shows, and counts them; other modal windows, such
// as the export's progress, modal too on a slow machine, run on.
class ProblemLists {
public:
    ProblemLists()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto *list = qobject_cast<CaseCheckDialog *>(QApplication::activeModalWidget())) {
                ++shown;
                list->close();
            }
        });
        timer.start();
    }

    int shown = 0;

private:
    QTimer timer;
};

}

// The query window's 检查, the check before 导出, and the column 聚集 with its line above the list.
class TestCaseCheckWindow : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<TestDatabase> data;
    std::unique_ptr<PluginCallScope> call;
    std::unique_ptr<RecordingPresenter> presenter;

    std::unique_ptr<TFrmYS_SYJBBRXX> openMarch()
    {
        PluginContext.VisitKind = QStringLiteral("-1");
        auto w = std::make_unique<TFrmYS_SYJBBRXX>();
        w->show();
        w->DtpFrom->setDate(QDate(2026, 3, 1));
        w->DtpEnd->setDate(QDate(2026, 3, 31));
        return w;
    }

    // Lists the range; on the embedded database in a file the clusters are found after the list shows.
    static void query(TFrmYS_SYJBBRXX &w)
    {
        w.btnQuery->click();
        QTRY_VERIFY(!w.clusterSearch->Running());
    }

    // Clicks the button; on the embedded database in a file the check runs beside the window
    // until its list or prompt shows.
    static void clickAndWait(TFrmYS_SYJBBRXX &w, QToolButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(!w.caseCheck->Asked());
        QTRY_VERIFY(!w.caseCheck->Running());
    }

    // The names in the grid and their 聚集 cells, sorted.
    static QStringList listedWithGroups(const TFrmYS_SYJBBRXX &w)
    {
        QStringList rows;
        const QAbstractItemModel *grid = w.DBGridEh1->model();
        const int group = w.clusterColumn->Column();
        for (int r = 0; r < grid->rowCount(); ++r)
            rows << grid->index(r, 1).data().toString() + u' ' + grid->index(r, group).data().toString();
        rows.sort();
        return rows;
    }

private slots:
    void initTestCase()
    {
        InitDateFormats();
        SetFixedNow(QDateTime(QDate(2026, 12, 22), QTime(10, 0)));
        data = std::make_unique<TestDatabase>(HostSchema::Content::Demo, dir.filePath(QStringLiteral("demo.db")));
        data->Add(QString::fromUtf8(kMarch));
        call = std::make_unique<PluginCallScope>(&data->db);
    }

    void init() { presenter = std::make_unique<RecordingPresenter>(); }
    void cleanup() { presenter.reset(); }

    void cleanupTestCase()
    {
        call.reset();
        data.reset();
        SetFixedNow({});
    }

    void checkListsTheProblemsOfTheListedCases()
    {
        auto w = openMarch();
        QStringList lines, headings;
        QString summary;
        ModalWatcher watcher([&](QWidget *modal) {
            auto *dialog = qobject_cast<CaseCheckDialog *>(modal);
            QVERIFY(dialog);
            for (int c = 0; c < dialog->ListProblems->columnCount(); ++c) headings << dialog->ListProblems->headerItem()->text(c);
            lines = linesOf(dialog->ListProblems);
            summary = dialog->LabelSummary->text();
        });
        clickAndWait(*w, w->btnCheck); // the list is queried first
        QCOMPARE(watcher.seen, 1);
        QCOMPARE(headings, (QStringList{"卡片号", "患者", "门诊号", "严重程度", "问题"}));
        QCOMPARE(lines, (QStringList{kError, kHint}));
        QCOMPARE(summary, QStringLiteral("检查了 3 个病例：1 个有错误（导入时会被拒绝），1 个有提示。"));
        QVERIFY(presenter->boxes.isEmpty());
    }

    // On the embedded database in a file the check runs beside the window, which takes input
    // meanwhile under a busy cursor and a notice; its list shows once it is done.
    void checkRunsBesideTheWindow()
    {
        auto w = openMarch();
        query(*w);
        ModalWatcher watcher([](QWidget *modal) { QVERIFY(qobject_cast<CaseCheckDialog *>(modal)); });
        QTest::mouseClick(w->btnCheck, Qt::LeftButton);
        if (w->caseCheck->Asked()) {
            QVERIFY(w->lblChecking->isVisible());
            QCOMPARE(w->cursor().shape(), Qt::BusyCursor);
            QTest::keyClicks(w->EditMZH, QStringLiteral("900"));
            QCOMPARE(w->EditMZH->text(), QStringLiteral("900"));
            QCOMPARE(watcher.seen, 0);
        }
        QTRY_COMPARE(watcher.seen, 1);
        QVERIFY(!w->caseCheck->Asked());
        QVERIFY(!w->lblChecking->isVisible());
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
    }

    // A click while a check runs: the same check is not asked for twice, and of two
    // different ones only the latest shows; a new list drops the check of the old one.
    void onlyTheLatestCheckShows()
    {
        auto w = openMarch();
        query(*w);
        ProblemLists lists;
        w->btnCheck->click();
        const bool beside = w->caseCheck->Asked().has_value();
        w->btnCheck->click();
        QTRY_VERIFY(!w->caseCheck->Asked());
        QCOMPARE(lists.shown, beside ? 1 : 2);

        presenter->choices = {2}; // 取消
        lists.shown = 0;
        w->btnCheck->click();
        w->btn_Export->click();
        QTRY_VERIFY(!w->caseCheck->Asked());
        QCOMPARE(lists.shown, beside ? 0 : 1);
        QCOMPARE(presenter->boxes.size(), 1);
        QCOMPARE(presenter->boxes.first().buttons, (QStringList{"查看", "仍然导出", "取消"}));

        lists.shown = 0;
        w->btnCheck->click();
        w->btnQuery->click();
        QTRY_VERIFY(!w->caseCheck->Running() && !w->clusterSearch->Running());
        QCoreApplication::processEvents();
        QCOMPARE(lists.shown, beside ? 0 : 1);
    }

    // A check done while another window is open over the query window, as a registration
    // opened meanwhile, shows once that one has closed.
    void aCheckWaitsForTheWindowOverIt()
    {
        auto w = openMarch();
        query(*w);
        ProblemLists lists;
        w->btnCheck->click();
        if (!w->caseCheck->Asked()) QSKIP("a server's connection checks at once");
        QDialog over(w.get());
        over.setModal(true);
        over.show();
        QTRY_VERIFY(!w->caseCheck->Running());
        QCOMPARE(lists.shown, 0);
        QVERIFY(w->lblChecking->isVisible());
        over.close();
        QTRY_COMPARE(lists.shown, 1);
        QVERIFY(!w->lblChecking->isVisible());
    }

    // Closed while a check runs, the window shows nothing of it; destroyed, it waits for the check,
    // whose connections all go.
    void closedWhileChecking()
    {
        const QStringList connections = QSqlDatabase::connectionNames();
        ProblemLists lists;
        auto w = openMarch();
        query(*w);
        w->btnCheck->click();
        const bool beside = w->caseCheck->Asked().has_value();
        w->close();
        QTRY_VERIFY(!w->caseCheck->Running());
        QCoreApplication::processEvents();
        QCOMPARE(lists.shown, beside ? 0 : 1);
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);

        w->show();
        w->btnCheck->click();
        w.reset();
        QCoreApplication::processEvents();
        QCOMPARE(lists.shown, beside ? 0 : 2);
        QCOMPARE(QSqlDatabase::connectionNames(), connections);
    }

    // A check the database refuses says why and shows no list; asked again once the database
    // is whole, it lists the problems.
    void aFailedCheckRetried()
    {
        auto w = openMarch();
        query(*w);
        ProblemLists lists;
        data->Add(QStringLiteral("alter table YS_SYBBCJ rename to YS_SYBBCJ_AWAY;"));
        clickAndWait(*w, w->btnCheck);
        data->Add(QStringLiteral("alter table YS_SYBBCJ_AWAY rename to YS_SYBBCJ;"));
        QCOMPARE(lists.shown, 0);
        QCOMPARE(presenter->boxes.size(), 1);
        QVERIFY2(presenter->boxes.first().text.contains(QLatin1StringView("YS_SYBBCJ")), qPrintable(presenter->boxes.first().text));
        QCOMPARE(presenter->boxes.first().kind, int(MessagePresenter::Error));
        QVERIFY(!w->lblChecking->isVisible());
        clickAndWait(*w, w->btnCheck);
        QCOMPARE(lists.shown, 1);
        QCOMPARE(presenter->boxes.size(), 1);
    }

    void errorsComeFirst()
    {
        CheckedCases checked;
        checked.cases = {CaseRecord(), CaseRecord()};
        checked.cases[0].card = QStringLiteral("A");
        checked.cases[1].card = QStringLiteral("B");
        checked.problems = {{0, Severity::Hint, QStringLiteral("病例信息"), QStringLiteral("身份证号码"), QStringLiteral("提示一")},
                            {1, Severity::Error, QStringLiteral("病例信息"), QStringLiteral("联系电话"), QStringLiteral("错误一")},
                            {0, Severity::Error, QStringLiteral("初步诊断"), QStringLiteral("诊断结果"), QStringLiteral("错误二")}};
        CaseCheckDialog dialog(checked, [](CaseCheckDialog &) {}, [](const CaseRecord &) {});
        QCOMPARE(linesOf(dialog.ListProblems), (QStringList{"B\t\t\t错误\t病例信息/联系电话：错误一", "A\t\t\t错误\t初步诊断/诊断结果：错误二",
                                                         "A\t\t\t提示\t病例信息/身份证号码：提示一"}));
        QCOMPARE(dialog.LabelSummary->text(), QStringLiteral("检查了 2 个病例：2 个有错误（导入时会被拒绝），1 个有提示。"));
    }

    void checkFollowsTheColumnFilters()
    {
        auto w = openMarch();
        w->btnQuery->click();
        ColumnCondition byName;
        byName.column = 1;
        byName.text = QStringLiteral("马三");
        w->columnFilters->AddCondition(byName);
        QStringList lines;
        ModalWatcher watcher([&](QWidget *modal) { lines = linesOf(qobject_cast<CaseCheckDialog *>(modal)->ListProblems); });
        clickAndWait(*w, w->btnCheck);
        QCOMPARE(lines, QStringList{kHint});
    }

    // Enter on a line opens its case as 浏览 does; once it closes the cases are checked again.
    void enterOpensTheCaseAndChecksAgain()
    {
        auto w = openMarch();
        QStringList inputs, before, after;
        ModalWatcher watcher([&](QWidget *modal) {
            auto *dialog = qobject_cast<CaseCheckDialog *>(modal);
            QVERIFY(dialog);
            before = linesOf(dialog->ListProblems);
            ModalWatcher registration([&](QWidget *opened) {
                auto *r = qobject_cast<TFrmYS_SYXJBDJ *>(opened);
                QVERIFY(r);
                inputs = QStringList{r->RegistrationId, r->VisitId, r->VisitDate, r->PatientId, r->OpenMode};
                data->Add(QStringLiteral("update YS_SYJBDJ set BRLXDH = '13900139000' where DJID00 = 9202;"));
            });
            dialog->ListProblems->setFocus();
            dialog->ListProblems->setCurrentItem(dialog->ListProblems->topLevelItem(0));
            QTest::keyClick(dialog->ListProblems, Qt::Key_Return);
            QCOMPARE(registration.seen, 1);
            QVERIFY(dialog->isVisible()); // Enter opened the case, it did not close the list
            QTRY_COMPARE(linesOf(dialog->ListProblems).size(), 1);
            after = linesOf(dialog->ListProblems);
        });
        clickAndWait(*w, w->btnCheck);
        QCOMPARE(watcher.seen, 1);
        QCOMPARE(before, (QStringList{kError, kHint}));
        QCOMPARE(inputs, (QStringList{"9202", "95002", "20260317", "300002", "0"}));
        QCOMPARE(after, QStringList{kHint});
        data->Add(QStringLiteral("update YS_SYJBDJ set BRLXDH = NULL where DJID00 = 9202;"));
    }

    // A check again that the database refuses says why and empties the list, which stays open.
    void aFailedCheckAgainEmptiesTheList()
    {
        auto w = openMarch();
        QStringList after;
        ModalWatcher watcher([&](QWidget *modal) {
            auto *dialog = qobject_cast<CaseCheckDialog *>(modal);
            QVERIFY(dialog);
            ModalWatcher registration([&](QWidget *) { data->Add(QStringLiteral("alter table YS_SYBBCJ rename to YS_SYBBCJ_AWAY;")); });
            dialog->ListProblems->setFocus();
            QTest::keyClick(dialog->ListProblems, Qt::Key_Return);
            QTRY_COMPARE(presenter->boxes.size(), 1);
            after = linesOf(dialog->ListProblems);
            QVERIFY(dialog->isVisible());
            data->Add(QStringLiteral("alter table YS_SYBBCJ_AWAY rename to YS_SYBBCJ;"));
        });
        clickAndWait(*w, w->btnCheck);
        QCOMPARE(watcher.seen, 1);
        QCOMPARE(after, QStringList());
        QCOMPARE(presenter->boxes.first().kind, int(MessagePresenter::Error));
    }

    void exportWithErrorsAsksFirst_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("problemsShown");
        QTest::addColumn<bool>("exported");
        QTest::newRow("查看") << 0 << true << false;
        QTest::newRow("仍然导出") << 1 << false << true;
        QTest::newRow("取消") << 2 << false << false;
    }

    void exportWithErrorsAsksFirst()
    {
        QFETCH(int, choice);
        QFETCH(bool, problemsShown);
        QFETCH(bool, exported);
        RecordingDesktop desktop;
        desktop.answer = dir.filePath(QStringLiteral("march"));
        presenter->choices = {choice};
        auto w = openMarch();
        ProblemLists lists;
        clickAndWait(*w, w->btn_Export);
        QVERIFY(!presenter->boxes.isEmpty());
        const RecordingPresenter::Box &asked = presenter->boxes.first();
        QCOMPARE(asked.text, QStringLiteral("有 1 个病例存在错误，国家系统导入时会拒绝这些病例。"));
        QCOMPARE(asked.buttons, (QStringList{"查看", "仍然导出", "取消"}));
        QCOMPARE(asked.owner, w.get());
        QCOMPARE(lists.shown, problemsShown ? 1 : 0);
        QCOMPARE(desktop.dialogs.size(), exported ? 1 : 0);
        QCOMPARE(presenter->boxes.size(), exported ? 2 : 1);
        if (exported) QCOMPARE(presenter->boxes.last().text, QStringLiteral("导出成功"));
    }

    void exportWithoutErrorsAsksNothing()
    {
        RecordingDesktop desktop;
        desktop.answer = dir.filePath(QStringLiteral("hint-only"));
        auto w = openMarch();
        w->DtpFrom->setDate(QDate(2026, 3, 18)); // the case with a hint alone
        clickAndWait(*w, w->btn_Export);
        QCOMPARE(desktop.dialogs.size(), 1);
        QCOMPARE(presenter->boxes.size(), 1);
        QCOMPARE(presenter->boxes.first().text, QStringLiteral("导出成功"));
    }

    void clustersInTheListedRange()
    {
        auto w = openMarch();
        query(*w);
        QVERIFY(w->lblClusters->isVisible());
        QCOMPARE(w->lblClusters->text(), QStringLiteral("发现 1 组可能聚集病例，共 2 例"));
        QCOMPARE(listedWithGroups(*w), (QStringList{"马一 1", "马三 ", "马二 1"}));
        QCOMPARE(w->DBGridEh1->model()->headerData(w->clusterColumn->Column(), Qt::Horizontal).toString(), QStringLiteral("聚集"));

        // A column filter on 聚集, as on any column: a range of group numbers.
        w->DBGridEh1->setCurrentIndex(w->DBGridEh1->model()->index(0, w->clusterColumn->Column()));
        ModalWatcher watcher([](QWidget *modal) {
            auto *dialog = qobject_cast<ColumnFilterDialog *>(modal);
            QVERIFY(dialog && dialog->EditFrom);
            dialog->EditFrom->setText(QStringLiteral("1"));
            dialog->EditTo->setText(QStringLiteral("1"));
            dialog->BtnOK->click();
        });
        w->btnFilter->click();
        QCOMPARE(watcher.seen, 1);
        QCOMPARE(listedWithGroups(*w), (QStringList{"马一 1", "马二 1"}));

        // A range without them: no line, no numbers.
        w->DtpFrom->setDate(QDate(2026, 3, 17));
        query(*w);
        QVERIFY(!w->lblClusters->isVisible());
        QCOMPARE(listedWithGroups(*w), (QStringList{"马三 ", "马二 "}));
    }

    // While a search runs the column shows none of an earlier list's numbers; a search that a
    // later list replaced shows nothing.
    void onlyTheLatestListsClustersShow()
    {
        auto w = openMarch();
        query(*w);
        QVERIFY(w->lblClusters->isVisible());
        w->btnQuery->click();
        if (w->clusterSearch->Running()) {
            QVERIFY(!w->lblClusters->isVisible());
            QCOMPARE(listedWithGroups(*w), (QStringList{"马一 ", "马三 ", "马二 "}));
        }
        w->DtpFrom->setDate(QDate(2026, 3, 17));
        query(*w);
        QVERIFY(!w->lblClusters->isVisible());
        QCOMPARE(listedWithGroups(*w), (QStringList{"马三 ", "马二 "}));

        // Closed while it searches: the search ends with the window, and reports to nothing.
        w->btnQuery->click();
        w.reset();
        QCoreApplication::processEvents();
    }
};

QTEST_MAIN(TestCaseCheckWindow)
#include "tst_casecheckwindow.moc"
