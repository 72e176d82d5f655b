/*
 * Calls RunCaseExport on the demo database and checks what the user would meet: the save dialog,
 * the saved workbook, the message boxes and the opening of the file. RecordingDesktop and
 * RecordingPresenter are not passed to the call. They take effect by being alive while it runs, so
 * each test creates them first. The last two tests drive ExportProgressDialog on its own, where
 * the result of Advance tells the export whether to go on.
 */
#include "casequery/CaseExportAction.h"
#include "casequery/ExportProgressDialog.h"
#include "RecordingDesktop.h"
#include "RecordingPresenter.h"
#include "TestDatabase.h"
#include "XlsxReader.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Only the date range is set; the other four conditions stay empty and so do not narrow the
// export.
const CaseExportFilter kWholeYear{QDate(2026, 1, 1), QDate(2026, 12, 31), {}, {}, {}, {}};

}

// The export as the query window runs it: dialog, name rule, boxes, opening, progress.
class TestExportAction : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Shared by the tests that only read it. The test that drops a view builds its own copy.
    std::unique_ptr<TestDatabase> demo;
    QWidget window;

private slots:
    void initTestCase()
    {
        demo = std::make_unique<TestDatabase>(HostSchema::Content::Demo);
        window.show();
    }

    // No answer is given to the desktop, which counts as a cancelled dialog. The dialog must still
    // have come up once, with the suggested name and the right owner, and nothing may follow it.
    void cancellingTheDialogEndsTheExport()
    {
        RecordingPresenter boxes;
        RecordingDesktop desktop;
        RunCaseExport(&window, demo->db, kWholeYear);
        QCOMPARE(desktop.dialogs, QStringList{QStringLiteral("病例导入模版 .xlsx")});
        QCOMPARE(desktop.dialogOwner, &window);
        QCOMPARE(boxes.boxes.size(), 0);
        QCOMPARE(desktop.opened, QStringList());
    }

    // The extension is added unless the name already ends in it, in either case. So 病例.XLSX stays
    // as typed, while 病例.xls becomes 病例.xls.xlsx.
    void savedAnnouncedAndOpened_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no extension") << "病例" << "病例.xlsx";
        QTest::newRow("extension given, not doubled") << "病例.xlsx" << "病例.xlsx";
        QTest::newRow("extension in capitals") << "病例.XLSX" << "病例.XLSX";
        QTest::newRow("another extension") << "病例.xls" << "病例.xls.xlsx";
    }

    void savedAnnouncedAndOpened()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, saved);
        RecordingPresenter boxes;
        RecordingDesktop desktop;
        desktop.answer = dir.filePath(chosen);
        RunCaseExport(&window, demo->db, kWholeYear);
        QCOMPARE(ReadXlsx(dir.filePath(saved)).sheets.size(), 6);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("导出成功"));
        QCOMPARE(boxes.boxes[0].caption, QStringLiteral("提示"));
        QVERIFY(boxes.boxes[0].kind < 0 || boxes.boxes[0].kind > 2); // no icon
        QCOMPARE(boxes.boxes[0].owner, &window);
        QCOMPARE(desktop.opened, QStringList{dir.filePath(saved)});
        // A null override cursor means that a cursor set for the export has been taken back.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // The first two rows save under the same name, so a file left by the first would let the
        // second pass without saving anything.
        QFile::remove(dir.filePath(saved));
    }

    void aFailureShowsItsOwnMessageOnly()
    {
        TestDatabase broken(HostSchema::Content::Demo);
        // Without this view the export's query fails, and the database's message, which names the
        // view, must reach the box.
        broken.Add(QStringLiteral("drop view VW_YS_SYJBBS;"));
        RecordingPresenter boxes;
        RecordingDesktop desktop;
        desktop.answer = dir.filePath(QStringLiteral("failed"));
        RunCaseExport(&window, broken.db, kWholeYear);
        QCOMPARE(boxes.boxes.size(), 1);
        QVERIFY2(boxes.boxes[0].text.contains(QStringLiteral("VW_YS_SYJBBS")), qPrintable(boxes.boxes[0].text));
        QCOMPARE(boxes.boxes[0].kind, int(MessagePresenter::Error));
        QCOMPARE(desktop.opened, QStringList());
        // The name rule would have made failed.xlsx of the chosen name; a failed export must not
        // leave that file.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("failed.xlsx"))));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // The file is saved and announced before the opening is tried, so the success box comes first
    // and the warning, which names the file, second.
    void noProgramToOpenItIsSaid()
    {
        RecordingPresenter boxes;
        RecordingDesktop desktop;
        desktop.answer = dir.filePath(QStringLiteral("unopened.xlsx"));
        desktop.opens = false;
        RunCaseExport(&window, demo->db, kWholeYear);
        QCOMPARE(boxes.boxes.size(), 2);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("导出成功"));
        QCOMPARE(boxes.boxes[1].kind, int(MessagePresenter::Warning));
        QVERIFY(boxes.boxes[1].text.contains(QStringLiteral("unopened.xlsx")));
    }

    void theProgressDialogsCancelButtonStopsTheExport()
    {
        ExportProgressDialog progress(&window);
        QVERIFY(progress.Advance(0, QStringLiteral("标本信息"), 0));
        progress.dialog.show();
        // Takes the first push button found, which is the cancel button as long as the dialog has
        // no other before it.
        QPushButton *cancel = progress.dialog.findChild<QPushButton *>();
        QVERIFY(cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!progress.Advance(0, QStringLiteral("标本信息"), 500));
    }

    // Saving is the last step: 取消 is still offered, and honoured (the
    // export then keeps the file from taking its place).
    void whileSavingCancelIsStillOffered()
    {
        ExportProgressDialog progress(&window);
        progress.dialog.show();
        // Sheets count from 0, so an index equal to the sheet count lies past the last one and
        // stands for the saving step, which has its own label.
        QVERIFY(progress.Advance(kExportSheetCount, QString(), 0));
        QCOMPARE(progress.dialog.labelText(), QStringLiteral("正在保存文件…"));
        QPushButton *cancel = progress.dialog.findChild<QPushButton *>();
        QVERIFY(cancel && cancel->isVisible());
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!progress.Advance(kExportSheetCount, QString(), 0));
    }
};

QTEST_MAIN(TestExportAction)
#include "tst_exportaction.moc"
