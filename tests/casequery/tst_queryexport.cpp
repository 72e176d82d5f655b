/*
 * Sets filters in the case query window, presses its export button and reads the saved workbook
 * back to see which cases it holds. One demo database and one PluginCallScope serve all tests,
 * while open() gives each test a new window starting at 1 November 2026. The recorders answer the
 * save dialog and keep the boxes and opened files for checking. Further tests cover input that
 * arrives during an export and a department name that was not chosen from the list.
 */
#include "host/Clock.h"
#include "platform/data/DataSet.h"
#include "host/DateFormats.h"
#include "controls/ExpandComboBox.h"
#include "controls/InputEditBDE.h"
#include "RecordingDesktop.h"
#include "RecordingPresenter.h"
#include "TestDatabase.h"
#include "host/PluginCallScope.h"
#include "casequery/UnitYS_SYJBBRXX.h"
#include "XlsxReader.h"
#include "host/hisprivate.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

using FilterSetting = std::function<void(TFrmYS_SYJBBRXX &)>;

// Selects by the item's value instead of its position, so reordering the items does not change the
// tests.
void choose(TExpandComboBox *combo, const char *value)
{
    combo->SetItemIndex(combo->IndexOfValue(QLatin1StringView(value)));
}

// Leaves the edit as a choice from its list would: the text equals the first entry of ResultList,
// and the number follows as second entry with a leading 0 and as last without. For 204 these are
// 0204 and 204.
void chooseDepartment(TFrmYS_SYJBBRXX &w, const QString &name, const QString &number)
{
    w.InpEdtKdks->setText(name);
    w.InpEdtKdks->ResultList = {name, QStringLiteral("0") + number, QStringLiteral("grk"), QStringLiteral("aiw"), number};
}

// The outpatient numbers on a sheet, in row order.
QStringList numbersOn(const XlsxSheet &sheet, const QString &column, int firstRow)
{
    // When the sheet ends above firstRow the loop does not run and the list is empty, which is
    // what the rows without foods expect.
    QStringList numbers;
    for (int r = firstRow; r <= sheet.lastRow; ++r) numbers << sheet.text(column + QString::number(r));
    return numbers;
}

}

// QTest keeps its column values by meta type, so the callable needs one to be a column.
Q_DECLARE_METATYPE(FilterSetting)

// 导出 of the case query window on the demo database (December 2026): the
// workbook holds what the filter panel selects.
class TestQueryExport : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<TestDatabase> data;
    // Works on the connection owned by data, so it has to go first. Being declared later also
    // gives that order on destruction.
    std::unique_ptr<PluginCallScope> call;

    // The visit kind is put into the global context before the window is constructed. The end date
    // stays as the window sets it.
    std::unique_ptr<TFrmYS_SYJBBRXX> open(const QString &visitKind = QStringLiteral("-1"))
    {
        PluginContext.VisitKind = visitKind;
        auto w = std::make_unique<TFrmYS_SYJBBRXX>();
        w->show();
        w->DtpFrom->setDate(QDate(2026, 11, 1));
        return w;
    }

private slots:
    void initTestCase()
    {
        InitDateFormats();
        // With the clock fixed, dates that come from the current day are the same on every run.
        SetFixedNow(QDateTime(QDate(2026, 12, 22), QTime(10, 0)));
        data = std::make_unique<TestDatabase>(HostSchema::Content::Demo);
        call = std::make_unique<PluginCallScope>(&data->db);
    }

    void cleanupTestCase()
    {
        call.reset();
        SetFixedNow({});
    }

    void exportsWhatTheFiltersSelect_data()
    {
        QTest::addColumn<FilterSetting>("set");
        QTest::addColumn<QString>("visitKind");
        QTest::addColumn<QStringList>("cases"); // outpatient numbers on 病例信息
        QTest::addColumn<QStringList>("foods"); // ... on 暴露信息
        // The operator is set after the window was built, so it has to be read at the click or
        // later to have an effect.
        QTest::newRow("own registered cases") << FilterSetting([](TFrmYS_SYJBBRXX &w) {
            PluginContext.OperatorId = 1009;
            QTest::mouseClick(w.ChkBYS, Qt::LeftButton);
            choose(w.ExpComZT, "1");
        }) << "-1" << QStringList{"10858876", "26003143"} << QStringList{"10858876", "26003143"};
        // Four cases match, but only two of them have rows on the food sheet, so the two lists
        // differ.
        QTest::newRow("department, inpatients") << FilterSetting([](TFrmYS_SYJBBRXX &w) {
            chooseDepartment(w, QStringLiteral("感染科"), QStringLiteral("204"));
            choose(w.ExpComMZZYBZ, "1");
        }) << "-1" << QStringList{"26003129", "26003143", "26003171", "26003199"} << QStringList{"26003129", "26003143"};
        QTest::newRow("inpatients only, locked") << FilterSetting([](TFrmYS_SYJBBRXX &w) { choose(w.ExpComZT, "0"); })
            << "1" << QStringList{"26003171", "26003192", "26003199"} << QStringList();
        // Not a number either: the list would refuse it, the export does not look at it.
        QTest::newRow("outpatient number does not restrict") << FilterSetting([](TFrmYS_SYJBBRXX &w) {
            // The expected case, 10160154, is not the number typed; it comes from the department
            // alone.
            QTest::keyClicks(w.EditMZH, QStringLiteral("10517890x"));
            chooseDepartment(w, QStringLiteral("心血管内科"), QStringLiteral("207"));
        }) << "-1" << QStringList{"10160154"} << QStringList();
    }

    void exportsWhatTheFiltersSelect()
    {
        QFETCH(FilterSetting, set);
        QFETCH(QString, visitKind);
        QFETCH(QStringList, cases);
        QFETCH(QStringList, foods);
        RecordingPresenter boxes;
        RecordingDesktop desktop;
        // The row's name serves as file name, so the rows do not overwrite one another. It has no
        // extension, and the export adds it.
        desktop.answer = dir.filePath(QString::fromUtf8(QTest::currentDataTag()));
        auto w = open(visitKind);
        set(*w);
        QTest::mouseClick(w->btn_Export, Qt::LeftButton);

        QCOMPARE(desktop.dialogOwner, w.get());
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("导出成功"));
        QCOMPARE(boxes.boxes[0].owner, w.get());
        const QString saved = desktop.answer + QStringLiteral(".xlsx");
        QCOMPARE(desktop.opened, QStringList{saved});
        const XlsxBook book = ReadXlsx(saved);
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        // On both sheets the data start at row 3; the outpatient number is in column J here and in
        // column B on the food sheet.
        QCOMPARE(numbersOn(book.sheets.at(0), QStringLiteral("J"), 3), cases);
        QCOMPARE(numbersOn(*book.sheet(QStringLiteral("暴露信息")), QStringLiteral("B"), 3), foods);
        QVERIFY(!w->queryMBXX->IsOpen()); // the list is left as it was
        // The context outlives the window, so the operator of the first row would otherwise carry
        // over to the next ones.
        PluginContext.OperatorId = 0;
    }

    // Keys, accelerators, clicks and the close box that come while the
    // export runs, before its progress dialog shows, are not acted on.
    void theWindowTakesNoInputWhileItExports()
    {
        RecordingPresenter boxes;
        RecordingDesktop desktop;
        desktop.answer = dir.filePath(QStringLiteral("busy"));
        auto w = open();
        // The starting values make the test fail if the callback does not run: tried stays false
        // and closed stays true.
        bool tried = false, closed = true, busy = false;
        // The timer is due at once but fires only when events are processed. That the wait cursor
        // is on at that moment shows that the export was running.
        QTimer::singleShot(0, w.get(), [&] {
            busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            QTest::keyClick(w.get(), Qt::Key_X, Qt::AltModifier);    // 退出(&X)
            QTest::mouseClick(w->btn_Export, Qt::LeftButton);        // a second export
            QTest::keyClicks(w->EditMZH, QStringLiteral("123"));
            // close() returns false when the window ignores the close event.
            closed = w->close();
            tried = true;
        });
        QTest::mouseClick(w->btn_Export, Qt::LeftButton);
        QVERIFY(tried);
        QVERIFY(busy);
        QVERIFY(!closed);
        QVERIFY(w->isVisible());
        // A second save dialog would mean that the click from the callback had started another
        // export.
        QCOMPARE(desktop.dialogs.size(), 1);
        QCOMPARE(w->EditMZH->text(), QString());
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("导出成功"));
        // Input is taken again once it has ended.
        QTest::keyClicks(w->EditMZH, QStringLiteral("123"));
        QCOMPARE(w->EditMZH->text(), QStringLiteral("123"));
    }

    // The edit then reads 儿科 while ResultList still holds 感染科. Exporting by the stored number
    // would select a department the user does not see, so a warning comes before any save dialog.
    void aDepartmentNotChosenFromTheListIsRefused()
    {
        RecordingPresenter boxes;
        RecordingDesktop desktop;
        auto w = open();
        chooseDepartment(*w, QStringLiteral("感染科"), QStringLiteral("204"));
        w->InpEdtKdks->setText(QStringLiteral("儿科")); // typed over the choice
        QTest::mouseClick(w->btn_Export, Qt::LeftButton);
        QCOMPARE(desktop.dialogs, QStringList());
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].kind, int(MessagePresenter::Warning));
    }
};

QTEST_MAIN(TestQueryExport)
#include "tst_queryexport.moc"
