/*
 * Checks how specimens are added, edited, refused and deleted on the second page, and how the
 * yes/no answer about collecting them governs the rows. Each test opens a window on its own
 * fixture, whose case 101 starts with two stored specimens, and acts through the buttons and
 * boxes. It then compares three places that can differ: the list in the window, the rows in the
 * database and the messages recorded by the presenter. Statements run through the fixture before
 * OpenPage prepare the stored data, since the page loads its rows on opening.
 */
#include "SecondPageFixture.h"

#include <QDateEdit>
#include <QTimeEdit>
#include <QToolButton>

namespace {

using F = SecondPageFixture;

// Reads the display text of each column through the model, so it gives what the user sees in the
// list, not what the table stores.
QStringList gridRow(const QTableView *grid, int row)
{
    QStringList texts;
    for (int c = 0; c < grid->model()->columnCount(); ++c) texts << grid->model()->index(row, c).data().toString();
    return texts;
}

}

class TestSpecimenRecords : public QObject {
    Q_OBJECT

private slots:
    // A new row takes the type and unit that the boxes show: the first entries
    // after opening, later the last ones chosen; its time keeps the seconds.
    void newRowsTakeTheShownTypeAndUnit()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        QCOMPARE(gridRow(w->TabSheet2->DBGridEh2, 0), (QStringList{"BB202611260001", "粪便", "5", "g", "20261126", "09:55:00", ""}));
        w->TabSheet2->BtnAddBB->click();
        QVERIFY(w->TabSheet2->BtnSaveBB->isEnabled() && w->TabSheet2->Panel7->isEnabled() && !w->TabSheet2->BtnAddBB->isEnabled());
        // focusWidget() of a window names the child that last took the focus inside it, so this
        // holds even when the window is not the active one.
        QCOMPARE(w->focusWidget(), w->TabSheet2->DBEditBBBH);
        F::Type(w->TabSheet2->DBEditBBBH, QStringLiteral("BB-3"));
        F::Type(w->TabSheet2->DBEditBBSL, QStringLiteral("2"));
        w->TabSheet2->BtnSaveBB->click();
        QVERIFY2(f.presenter.boxes.isEmpty(), qPrintable(f.LastBox()));

        // click() does nothing on a disabled button, so BB-4 reaching the table also shows that
        // the save enabled BtnAddBB again.
        w->TabSheet2->BtnAddBB->click();
        F::Type(w->TabSheet2->DBEditBBBH, QStringLiteral("BB-4"));
        F::Type(w->TabSheet2->DBEditBBSL, QStringLiteral("1"));
        F::Pick(w->TabSheet2->ExpComBBLX, QStringLiteral("血液"));
        F::Pick(w->TabSheet2->ExpComBBDW, QStringLiteral("管"));
        F::Type(w->TabSheet2->DBEditBBBZ, QStringLiteral("血培养"));
        w->TabSheet2->BtnSaveBB->click();
        // This third row is added only to read its starting values, and cancelled so that it does
        // not count among the stored rows below.
        w->TabSheet2->BtnAddBB->click();
        QCOMPARE(w->TabSheet2->QueryBBMX->FieldText(QStringLiteral("BBLX00")), QStringLiteral("血液"));
        QCOMPARE(w->TabSheet2->QueryBBMX->FieldText(QStringLiteral("BBDW00")), QStringLiteral("管"));
        w->TabSheet2->BtnCancelBB->click();

        QStringList added;
        // mid(2) skips the two specimens stored at the start, and section 1 onwards cuts off
        // ID0000, so the comparison does not depend on the numbers drawn.
        for (const QString &row : f.Specimens().mid(2)) added << row.section(u'|', 1);
        QCOMPARE(added, (QStringList{"101|BB-3|粪便|2|ml|20261222|09:15:42|", "101|BB-4|血液|1|管|20261222|09:15:42|血培养"}));
        QCOMPARE(f.Answer("SFBBCJ"), QStringLiteral("Y"));
        QVERIFY(!w->TabSheet2->BtnSaveBB->isEnabled());
    }

    // Another row leaves the boxes and pickers as they were; saving that row keeps its own values.
    void theBoxesDoNotFollowTheRow()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        w->TabSheet2->BtnEditBB->click();
        F::Pick(w->TabSheet2->ExpComBBLX, QStringLiteral("尿液"));
        const QDate date = w->TabSheet2->DtpCYRQ->date();
        const QTime time = w->TabSheet2->DtpCYSJ->time();
        w->TabSheet2->DBGridEh2->selectRow(1);
        // The text box does follow the row, which proves that the selection moved; the type box
        // and the pickers checked next stay behind.
        QCOMPARE(w->TabSheet2->DBEditBBBH->text(), QStringLiteral("BB202611260002"));
        QCOMPARE(w->TabSheet2->ExpComBBLX->Text(), QStringLiteral("尿液"));
        QCOMPARE(w->TabSheet2->DtpCYRQ->date(), date);
        QCOMPARE(w->TabSheet2->DtpCYSJ->time(), time);
        F::Pick(w->TabSheet2->ExpComBBDW, QStringLiteral("份"));
        // A time set in the picker is stored without its seconds: 10:01:59 becomes 10:01:00 below,
        // while a new row keeps 09:15:42.
        w->TabSheet2->DtpCYSJ->setTime(QTime(10, 1, 59));
        w->TabSheet2->BtnSaveBB->click();
        QVERIFY2(f.presenter.boxes.isEmpty(), qPrintable(f.LastBox()));
        const QStringList after = f.Specimens();
        QCOMPARE(after[0].section(u'|', 2, 3), QStringLiteral("BB202611260001|尿液")); // chosen while the first row was current
        // The type box still shows 尿液, yet this row keeps 呕吐物: only the unit and the time, changed
        // while it was current, are written to it.
        QCOMPARE(after[1], QStringLiteral("102|101|BB202611260002|呕吐物|20|份|20261126|10:01:00|"));
    }

    void refusesAnIncompleteRow_data()
    {
        // Each case gives the column to blank, the message expected for it, and the object name of
        // the box that must receive the focus.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("number") << "BBBH00" << "标本编号不能为空!" << "DBEditBBBH";
        QTest::newRow("type") << "BBLX00" << "标本类型不能为空!" << "ExpComBBLX";
        QTest::newRow("quantity of blanks") << "BBSL00" << "标本数量不能为空!" << "DBEditBBSL";
        QTest::newRow("unit") << "BBDW00" << "标本单位不能为空!" << "ExpComBBDW";
    }

    // The second stored row lacks the field; the first, written already in this save, is rolled back.
    void refusesAnIncompleteRow()
    {
        QFETCH(QString, column);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        SecondPageFixture f;
        // Two blanks instead of NULL: a value made only of spaces has to count as empty too.
        f.data.Add(QStringLiteral("update YS_SYBBCJ set %1='  ' where ID0000=102;").arg(column));
        auto w = f.OpenPage();
        const QStringList before = f.Specimens();
        w->TabSheet2->BtnEditBB->click();
        F::Type(w->TabSheet2->DBEditBBBZ, QStringLiteral("改过"));
        w->TabSheet2->BtnSaveBB->click();
        QCOMPARE(f.LastBox(), message);
        // The check for null lets the test fail with a readable comparison when nothing has the
        // focus, instead of crashing.
        QCOMPARE(w->focusWidget() ? w->focusWidget()->objectName() : QString(), focus);
        f.data.Value(QStringLiteral("commit"));
        QCOMPARE(f.Specimens(), before);
        // The remark was typed in row 0; the refusal moves the list to row 1, the one to be
        // completed.
        QCOMPARE(w->TabSheet2->QueryBBMX->CurrentRow(), 1);
        QVERIFY(w->TabSheet2->BtnSaveBB->isEnabled());
    }

    // Unlike the stored row blanked above, this number was never typed. The refused row stays in
    // the list as the third, while the table still has two.
    void newRowWithoutANumberIsRefused()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        w->TabSheet2->BtnAddBB->click();
        F::Type(w->TabSheet2->DBEditBBSL, QStringLiteral("3"));
        w->TabSheet2->BtnSaveBB->click();
        QCOMPARE(f.LastBox(), QStringLiteral("标本编号不能为空!"));
        QCOMPARE(f.Specimens().size(), 2);
        QCOMPARE(w->TabSheet2->QueryBBMX->RowCount(), 3);
    }

    void answerNo_data()
    {
        // The first column is the answer given to the question, the second the number of specimens
        // that must remain.
        QTest::addColumn<bool>("drop");
        QTest::addColumn<int>("left");
        QTest::newRow("answered yes: every specimen deleted") << true << 0;
        QTest::newRow("answered no: rows kept") << false << 2;
    }

    void answerNo()
    {
        QFETCH(bool, drop);
        QFETCH(int, left);
        SecondPageFixture f;
        auto w = f.OpenPage();
        w->TabSheet2->BtnEditBB->click();
        F::Pick(w->TabSheet2->ExpComSFCJBB, QStringLiteral("否"));
        f.presenter.answers = {drop};
        w->TabSheet2->BtnSaveBB->click();
        QCOMPARE(f.Questions(), 1);
        QCOMPARE(f.presenter.boxes.first().text, QStringLiteral("\"是否采集生物标本\"选[否],标本明细将被删除,是否继续?"));
        QCOMPARE(f.presenter.boxes.first().caption, QStringLiteral("询问?"));
        QCOMPARE(f.Specimens().size(), left);
        // The answer N is stored in both cases; the reply to the question decides only about the
        // rows.
        QCOMPARE(f.Answer("SFBBCJ"), QStringLiteral("N"));
        // With the rows kept, the box stays on 否, its entry 1. Once they are deleted it shows no
        // entry, although N is stored.
        QCOMPARE(w->TabSheet2->ExpComSFCJBB->ItemIndex(), left ? 1 : -1);
    }

    void answerYesWithoutRows()
    {
        SecondPageFixture f;
        // The stored answer is cleared as well, so the Y found below can only come from this save.
        f.data.Add(QStringLiteral("delete from YS_SYBBCJ where DJID00=101; update YS_SYJBDJ set SFBBCJ=NULL where DJID00=101;"));
        auto w = f.OpenPage();
        w->TabSheet2->BtnEditBB->click();
        F::Pick(w->TabSheet2->ExpComSFCJBB, QStringLiteral("是"));
        w->TabSheet2->BtnSaveBB->click();
        QCOMPARE(f.LastBox(), QStringLiteral("\"是否采集生物标本\"选[是],标本明细至少填写一项!"));
        // The message does not undo the answer: Y is stored although there is no specimen, and the
        // save button stays enabled.
        QCOMPARE(f.Answer("SFBBCJ"), QStringLiteral("Y"));
        QVERIFY(w->TabSheet2->BtnSaveBB->isEnabled());
    }

    void addNeedsYes()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        // This choice is not saved, so it is the box and not the stored answer that decides
        // whether a row may be added.
        F::Pick(w->TabSheet2->ExpComSFCJBB, QStringLiteral("否"));
        w->TabSheet2->BtnAddBB->click();
        QCOMPARE(f.LastBox(), QStringLiteral("\"是否采集生物标本\"必须选[是]才能增加标本信息!"));
        QCOMPARE(w->TabSheet2->QueryBBMX->RowCount(), 2);
    }

    void deletingAStoredRowCommitsAtOnce()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        w->TabSheet2->BtnDeleteBB->click();
        QVERIFY(f.presenter.boxes.isEmpty());
        // A rollback would bring the row back if the delete were still pending, so one remaining
        // specimen proves the commit.
        f.data.Value(QStringLiteral("rollback"));
        QCOMPARE(f.Specimens().size(), 1);
        QCOMPARE(f.Specimens().first().section(u'|', 2, 2), QStringLiteral("BB202611260002"));
        QCOMPARE(w->TabSheet2->QueryBBMX->RowCount(), 1);
    }

    // A case not saved yet: the page loads nothing, and its actions are refused.
    void beforeTheCaseIsSaved_data()
    {
        QTest::addColumn<QString>("button");
        // These are object names, looked up with findChild below; a renamed button has to be
        // renamed here too.
        for (const char *b : {"BtnAddSP", "BtnEditSP", "BtnSaveSP", "BtnAddBB", "BtnEditBB", "BtnSaveBB"})
            QTest::newRow(b) << QString::fromLatin1(b);
    }

    void beforeTheCaseIsSaved()
    {
        QFETCH(QString, button);
        SecondPageFixture f;
        auto w = f.OpenPage(QStringLiteral("0"), QStringLiteral("7431068"), QStringLiteral("20261222"));
        QVERIFY(!w->tlb1->isHidden());
        QVERIFY(!w->TabSheet2->QuerySPMX->IsOpen() && !w->TabSheet2->QueryBBMX->IsOpen());
        F::Pick(w->TabSheet2->ExpComSFHYSP, QStringLiteral("是"));
        F::Pick(w->TabSheet2->ExpComSFCJBB, QStringLiteral("是"));
        F::Pick(w->TabSheet2->ExpComSPFL, QStringLiteral("肉与肉制品")); // the panels are enabled as laid out
        F::Pick(w->TabSheet2->ExpComBBDW, QStringLiteral("管"));
        w->TabSheet2->DtpCYSJ->setTime(QTime(8, 0));
        F::Type(w->TabSheet2->DBEditSPMC, QStringLiteral("米饭"));
        // Picking and typing with both queries closed must raise no message, so the single box
        // counted below comes from the button.
        QVERIFY(f.presenter.boxes.isEmpty());
        w->findChild<QPushButton *>(button)->click();
        QCOMPARE(f.LastBox(), QStringLiteral("请先保存症状信息!"));
        QCOMPARE(f.presenter.boxes.size(), 1);
        QCOMPARE(f.data.Value(QStringLiteral("select count(*) from YS_SYSPMX where DJID00=0")), QStringLiteral("0"));
    }

    // Saving the case on the first page again keeps its foods, specimens and both answers.
    void resavingTheCaseKeepsFoodsAndSpecimens()
    {
        SecondPageFixture f;
        // Two different answers, N and Y, show whether the save clears, overwrites or swaps them.
        // The foods must stay even though their answer is N.
        f.data.Add(QStringLiteral("update YS_SYJBDJ set SFHYSP='N', SFBBCJ='Y' where DJID00=101;"));
        auto w = f.OpenPage();
        const QStringList foods = f.Foods(), specimens = f.Specimens();
        w->PageControl1->setCurrentWidget(w->TabSheet1);
        w->BtnEdit->click();
        w->EditDWMC->setText(QStringLiteral("新单位"));
        w->BtnSave->click();
        QVERIFY2(f.presenter.boxes.isEmpty(), qPrintable(f.LastBox()));
        // This proves that the save wrote the case; without it, the unchanged foods and specimens
        // would mean nothing.
        QCOMPARE(f.data.Value(QStringLiteral("select GZDWMC from YS_SYJBDJ where DJID00=101")), QStringLiteral("新单位"));
        QCOMPARE(f.Foods(), foods);
        QCOMPARE(f.Specimens(), specimens);
        QCOMPARE(f.Answer("SFHYSP"), QStringLiteral("N"));
        QCOMPARE(f.Answer("SFBBCJ"), QStringLiteral("Y"));
    }
};

QTEST_MAIN(TestSpecimenRecords)
#include "tst_specimenrecords.moc"
