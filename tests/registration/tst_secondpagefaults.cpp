/*
 * Works the second page's food and specimen buttons through its widgets while the database refuses
 * one statement, and checks that the failure undid the whole save or delete. Each test opens its
 * own fixture, blocks the database with a trigger or a dropped sequence, and notes the stored
 * rows. It then clicks, compares the message, the tables and the list, removes the obstacle and
 * clicks again in the same window. That second click starts from whatever state the failure left
 * in the list.
 */
#include "SecondPageFixture.h"

namespace {

using F = SecondPageFixture;

// Call this right after BtnAddSP: the values go into the row that is current, through the boxes a
// user fills.
void fillFood(TFrmYS_SYXJBDJ &w, const QString &name)
{
    F::Type(w.TabSheet2->DBEditSPMC, name);
    F::Pick(w.TabSheet2->ExpJSCSLX, QStringLiteral("家庭"));
    F::Pick(w.TabSheet2->ExpGMCSLX, QStringLiteral("超市"));
    F::Type(w.TabSheet2->DBEditJSRS, QStringLiteral("2"));
    F::Pick(w.TabSheet2->ExpComQTRQK, QStringLiteral("是"));
    F::Pick(w.TabSheet2->EcbGMJNJW, QStringLiteral("境外"));
    F::Pick(w.TabSheet2->EcbJSJNJW, QStringLiteral("境外"));
}

}

// Statements the database rejects in the middle of a save or a delete: nothing
// of that save stays written, committed or pending, the list keeps what the
// user typed, and a second attempt after the fault is gone stores it once.
class TestSecondPageFaults : public QObject {
    Q_OBJECT

private slots:
    void foodSaveRefusedAtTheThirdRow()
    {
        SecondPageFixture f;
        // raise(abort) undoes only the refused statement and leaves the transaction open, so rows
        // written earlier in the save disappear only if the page rolls back.
        f.data.Add(QStringLiteral("create trigger REFUSE_THIRD before insert on YS_SYSPMX when NEW.SPMC00='卤水鹅' "
                                  "begin select raise(abort, 'third row refused'); end;"));
        auto w = f.OpenPage();
        const QStringList before = f.Foods();
        w->TabSheet2->BtnAddSP->click();
        fillFood(*w, QStringLiteral("卤水鹅"));
        // Two foods are stored, so the new one is row 2. Changing row 0 too gives the save a
        // stored row to write besides the refused one.
        w->TabSheet2->DBGridEh1->selectRow(0);
        F::Type(w->TabSheet2->DBEditSPPP, QStringLiteral("新品牌"));
        F::Pick(w->TabSheet2->ExpComSFHYSP, QStringLiteral("否"));
        // The first save fails before it asks anything, so this single answer is still waiting for
        // the question of the second save.
        f.presenter.answers = {false};
        w->TabSheet2->BtnSaveSP->click();

        QVERIFY(f.LastBox().startsWith(QStringLiteral("保存失败! ")));
        QVERIFY2(f.LastBox().contains(QStringLiteral("third row refused")), qPrintable(f.LastBox()));
        QCOMPARE(f.Questions(), 0);
        // A commit makes permanent whatever the save left pending, so the comparison after it
        // catches a missing rollback.
        f.data.Value(QStringLiteral("commit"));
        QCOMPARE(f.Foods(), before);
        QCOMPARE(f.Answer("SFHYSP"), QStringLiteral("Y"));
        QVERIFY(w->TabSheet2->BtnSaveSP->isEnabled());
        QCOMPARE(w->TabSheet2->QuerySPMX->RowCount(), 3);
        QCOMPARE(w->TabSheet2->QuerySPMX->Value(0, w->TabSheet2->QuerySPMX->FieldIndex(QStringLiteral("SPPP00"))).toString(), QStringLiteral("新品牌"));
        QCOMPARE(w->TabSheet2->QuerySPMX->Value(2, w->TabSheet2->QuerySPMX->FieldIndex(QStringLiteral("SPMC00"))).toString(), QStringLiteral("卤水鹅"));
        // toInt() gives 0 for null as well; either way the row must not keep a number from the
        // refused save.
        QCOMPARE(w->TabSheet2->QuerySPMX->Value(2, w->TabSheet2->QuerySPMX->FieldIndex(QStringLiteral("ID0000"))).toInt(), 0);

        f.data.Add(QStringLiteral("drop trigger REFUSE_THIRD;"));
        f.presenter.boxes.clear();
        w->TabSheet2->BtnSaveSP->click();
        QCOMPARE(f.Questions(), 1);
        QCOMPARE(f.presenter.boxes.size(), 1);
        const QStringList after = f.Foods();
        QCOMPARE(after.size(), 3);
        QCOMPARE(after[0].section(u'|', 5, 5), QStringLiteral("新品牌"));
        QCOMPARE(after[1], before[1]);
        QCOMPARE(f.data.Value(QStringLiteral("select count(*) from YS_SYSPMX where SPMC00='卤水鹅'")), QStringLiteral("1"));
        QCOMPARE(f.Answer("SFHYSP"), QStringLiteral("N"));
        QVERIFY(!w->TabSheet2->BtnSaveSP->isEnabled());
    }

    void specimenSaveWithoutItsSequence()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        QSqlQuery q(f.data.db);
        // Without the sequence the new specimen can get no ID0000, so the save fails although the
        // typed values are complete.
        QVERIFY(q.exec(QStringLiteral("drop sequence SQ_YS_SYBBCJ_ID0000")));
        const QStringList before = f.Specimens();
        w->TabSheet2->BtnAddBB->click();
        F::Type(w->TabSheet2->DBEditBBBH, QStringLiteral("BB-9"));
        F::Type(w->TabSheet2->DBEditBBSL, QStringLiteral("4"));
        w->TabSheet2->DBGridEh2->selectRow(1);
        F::Type(w->TabSheet2->DBEditBBBZ, QStringLiteral("复查"));
        w->TabSheet2->BtnSaveBB->click();

        QVERIFY2(f.LastBox().startsWith(QStringLiteral("保存失败! ")), qPrintable(f.LastBox()));
        f.data.Value(QStringLiteral("commit"));
        QCOMPARE(f.Specimens(), before);
        QVERIFY(w->TabSheet2->BtnSaveBB->isEnabled());
        QCOMPARE(w->TabSheet2->QueryBBMX->RowCount(), 3);
        QCOMPARE(w->TabSheet2->QueryBBMX->Value(2, w->TabSheet2->QueryBBMX->FieldIndex(QStringLiteral("BBBH00"))).toString(), QStringLiteral("BB-9"));

        QVERIFY(q.exec(QStringLiteral("create sequence SQ_YS_SYBBCJ_ID0000 start with 2000")));
        f.presenter.boxes.clear();
        w->TabSheet2->BtnSaveBB->click();
        QVERIFY2(f.presenter.boxes.isEmpty(), qPrintable(f.LastBox()));
        const QStringList after = f.Specimens();
        QCOMPARE(after.size(), 3);
        QCOMPARE(after[1].section(u'|', -1), QStringLiteral("复查"));
        // 2000 is the first number of the recreated sequence, so the row draws its number in the
        // second save.
        QCOMPARE(after[2].section(u'|', 0, 2), QStringLiteral("2000|101|BB-9"));
    }

    void deleteRefused()
    {
        SecondPageFixture f;
        f.data.Add(QStringLiteral("create trigger KEEP_FOODS before delete on YS_SYSPMX "
                                  "begin select raise(abort, 'foods are kept'); end;"));
        auto w = f.OpenPage();
        const QStringList before = f.Foods();
        w->TabSheet2->BtnDeleteSP->click();
        QCOMPARE(f.LastBox(), QStringLiteral("删除失败! foods are kept"));
        f.data.Value(QStringLiteral("commit"));
        QCOMPARE(f.Foods(), before);
        QCOMPARE(w->TabSheet2->QuerySPMX->RowCount(), 2);

        f.data.Add(QStringLiteral("drop trigger KEEP_FOODS;"));
        w->TabSheet2->BtnDeleteSP->click();
        // The first food is still current after the refusal, so the repeated click removes that
        // one and before.mid(1) remains.
        QCOMPARE(f.Foods(), before.mid(1));
    }
};

QTEST_MAIN(TestSecondPageFaults)
#include "tst_secondpagefaults.moc"
