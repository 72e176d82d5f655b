/*
 * Exercises the food list on the second page of the registration window: adding, changing,
 * deleting and saving foods together with the yes or no answer that goes with them. A test opens
 * the page through SecondPageFixture, enters values with F::Type and F::Pick, and clicks
 * BtnSaveSP. It then compares three things: the list being edited in QuerySPMX, the stored rows
 * from f.Foods(), and the message boxes. Foods() gives each row as text joined by bars, so the
 * tests address its columns by position. Where it matters whether something was committed, a test
 * runs rollback or commit itself before reading the rows again.
 */
#include "SecondPageFixture.h"

#include <QAbstractItemView>
#include <QDateEdit>
#include <QTimeEdit>

namespace {

// Demo case 112 has no foods and the answer "N".
const QString kEmptyCase = QStringLiteral("112");
const QString kEmptyVisit = QStringLiteral("7431063");
const QString kEmptyDate = QStringLiteral("20261220");

using F = SecondPageFixture;

// A complete food row entered as a doctor enters it, but for the step named by omit.
void fillFood(TFrmYS_SYXJBDJ &w, const QString &name, const QString &omit = {})
{
    // False for the one step named by omit. The keys are column names, and an empty omit matches
    // none of them, so the whole row is filled in.
    auto step = [&omit](const char *key) { return omit != QLatin1StringView(key); };
    // The group has to be editing before this is called, because entries made while browsing do
    // not reach the list.
    F::Type(w.DBEditSPMC, name);
    F::Pick(w.ExpComSPFL, QStringLiteral("肉与肉制品"));
    if (step("JSCSLX")) F::Pick(w.ExpJSCSLX, QStringLiteral("家庭"));
    if (step("GMCSLX")) F::Pick(w.ExpGMCSLX, QStringLiteral("超市"));
    if (step("JSRS")) F::Type(w.DBEditJSRS, QStringLiteral("3"));
    if (step("QTRQK")) F::Pick(w.ExpComQTRQK, QStringLiteral("否"));
    if (step("GMJNJW")) F::Pick(w.EcbGMJNJW, QStringLiteral("境内"));
    // Province, city and county are picked in this order because choosing a province refills the
    // boxes that depend on it.
    F::Pick(w.EcbGMDZSF, QStringLiteral("广东省"));
    F::Pick(w.EcbGMDZCS, QStringLiteral("广州市"));
    if (step("GMDZXQ")) F::Pick(w.EcbGMDZXQ, QStringLiteral("越秀区"));
    F::Type(w.DBEditGMDZ00, QStringLiteral("北京路1号"));
    if (step("JSJNJW")) F::Pick(w.EcbJSJNJW, QStringLiteral("境内"));
    F::Pick(w.EcbJSDZSF, QStringLiteral("广东省"));
    F::Pick(w.EcbJSDZCS, QStringLiteral("广州市"));
    F::Pick(w.EcbJSDZXQ, QStringLiteral("天河区"));
    if (step("JSDZ00")) F::Type(w.DBEditJSDZ00, QStringLiteral("林和西路1号"));
}

// Takes the display text from the model, so it returns what the user reads and not the stored
// code: a stored M comes out as 未知 in column 10.
QStringList gridColumn(const QTableView *grid, int column)
{
    QStringList texts;
    for (int r = 0; r < grid->model()->rowCount(); ++r) texts << grid->model()->index(r, column).data().toString();
    return texts;
}

}

// The fixture is a local of each test and is declared before the window, so the window is
// destroyed while its database still exists.
class TestFoodRecords : public QObject {
    Q_OBJECT

private slots:
    void pageShowsTheCaseFoodsAndHidesTheToolBar()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        // isHidden tells whether the bar itself was hidden. isVisible would also depend on the
        // windows around it.
        QVERIFY(w->tlb1->isHidden());
        QCOMPARE(gridColumn(w->DBGridEh1, 0), (QStringList{"白切鸡", "凉拌黄瓜"}));
        QCOMPARE(w->ExpComSFHYSP->Text(), QStringLiteral("是"));
        QCOMPARE(w->DBEditSPMC->text(), QStringLiteral("白切鸡"));
        QCOMPARE(w->ExpJSCSLX->Text(), QStringLiteral("餐饮服务单位"));
        QCOMPARE(w->EcbGMDZXQ->Text(), QStringLiteral("越秀区"));
        QCOMPARE(w->DtpJSRQ->date(), QDate(2026, 11, 25));
        QCOMPARE(w->DtpJSSJ->time(), QTime(12, 30));
        // The page opens for browsing: foods can be added, but there is nothing to save and the
        // entry panel is locked.
        QVERIFY(w->BtnAddSP->isEnabled() && !w->BtnSaveSP->isEnabled() && !w->Panel4->isEnabled());

        // Selecting a row in the grid makes it the current record, and the entry fields have to
        // follow.
        w->DBGridEh1->selectRow(1);
        QCOMPARE(w->DBEditSPMC->text(), QStringLiteral("凉拌黄瓜"));
        QCOMPARE(w->ExpComSPFL->Text(), QStringLiteral("蔬菜类及其制品"));

        w->PageControl1->setCurrentWidget(w->TabSheet1);
        QVERIFY(!w->tlb1->isHidden());
        QVERIFY(f.presenter.boxes.isEmpty());
    }

    void addsAFood_data()
    {
        QTest::addColumn<bool>("touchTime");
        QTest::addColumn<QString>("storedTime");
        // If left alone, the time keeps its seconds. If the user sets it, here to 18:05:31, the
        // seconds are stored as 00.
        QTest::newRow("time of adding, seconds kept") << false << "09:15:42";
        QTest::newRow("time changed by the user, seconds 00") << true << "18:05:00";
    }

    void addsAFood()
    {
        QFETCH(bool, touchTime);
        QFETCH(QString, storedTime);
        SecondPageFixture f;
        auto w = f.OpenPage();
        const QStringList before = f.Foods();
        w->BtnAddSP->click();
        QVERIFY(w->BtnSaveSP->isEnabled() && w->Panel4->isEnabled());
        // Two stored foods and the new row, which so far exists in the list alone.
        QCOMPARE(w->QuerySPMX->RowCount(), 3);
        QCOMPARE(w->DtpJSSJ->time(), QTime(9, 15, 42));
        QCOMPARE(w->ExpJSCSLX->ItemIndex(), -1); // a new row shows no choice
        fillFood(*w, QStringLiteral("卤水鹅"));
        if (touchTime) w->DtpJSSJ->setTime(QTime(18, 5, 31));
        w->BtnSaveSP->click();

        QVERIFY2(f.presenter.boxes.isEmpty(), qPrintable(f.LastBox()));
        const QStringList after = f.Foods();
        QCOMPARE(after.mid(0, 2), before);
        QCOMPARE(after.size(), 3);
        QStringList added = after[2].split(u'|');
        // The id comes from the database and cannot be predicted. It is checked for its range and
        // then overwritten, so that the rest of the row can be compared in one go.
        QVERIFY(added[0].toLongLong() >= 1000);
        added[0] = QStringLiteral("ID");
        // This is the column order that the other tests index into: 5 is the brand, 12 the number
        // of people, 13 whether others fell ill, 14 to 18 the place bought and 19 to 23 the place
        // eaten. 否 is stored as N, and the empty texts are fields that fillFood leaves out.
        QCOMPARE(added, (QStringList{"ID", "101", "卤水鹅", "肉与肉制品", "", "", "", "", "家庭", "", "20261222", storedTime,
                                     "3", "N", "境内", "广东省", "广州市", "越秀区", "北京路1号", "境内", "广东省", "广州市",
                                     "天河区", "林和西路1号", "超市"}));
        QCOMPARE(f.Answer("SFHYSP"), QStringLiteral("Y"));
        QVERIFY(!w->BtnSaveSP->isEnabled());
        QCOMPARE(w->QuerySPMX->RowCount(), 3);
        QVERIFY(w->QuerySPMX->FieldValue(QStringLiteral("ID0000")).toLongLong() > 0); // reloaded from the table
    }

    // A row whose name is blank is neither validated nor written: a new one is dropped, a stored one kept as stored.
    void rowsWithoutAFoodNameAreSkipped()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        const QStringList before = f.Foods();
        // The first of two nameless rows, a new one. Blanks count as no name, and although its
        // other required fields are empty too, no message may appear.
        w->BtnAddSP->click();
        F::Type(w->DBEditSPMC, QStringLiteral("   "));
        // The second is the stored 凉拌黄瓜. Its name is blanked and its place changed, yet the save
        // must write neither, and the reloaded grid shows the old name again.
        w->DBGridEh1->selectRow(1);
        F::Type(w->DBEditSPMC, QStringLiteral(" "));
        F::Pick(w->ExpJSCSLX, QStringLiteral("家庭"));
        w->BtnSaveSP->click();
        QVERIFY2(f.presenter.boxes.isEmpty(), qPrintable(f.LastBox()));
        QCOMPARE(f.Foods(), before);
        QCOMPARE(gridColumn(w->DBGridEh1, 0), (QStringList{"白切鸡", "凉拌黄瓜"}));
        QVERIFY(!w->BtnSaveSP->isEnabled());
    }

    // Only nameless rows and the answer "是": the answer is committed, the group stays editing.
    void answerYesWithoutANamedRow()
    {
        SecondPageFixture f;
        auto w = f.OpenPage(kEmptyCase, kEmptyVisit, kEmptyDate);
        QCOMPARE(w->ExpComSFHYSP->ItemIndex(), -1); // no rows: no choice, whatever is stored
        F::Pick(w->ExpComSFHYSP, QStringLiteral("是"));
        // The row gets no name, so it is in the list but does not count as a food when the save
        // looks for one.
        w->BtnAddSP->click();
        QCOMPARE(w->QuerySPMX->RowCount(), 1);
        w->BtnSaveSP->click();
        QCOMPARE(f.LastBox(), QStringLiteral("\"是否怀疑进食了某些食品后出现以上症状\"选[是],食品明细至少填写一项!"));
        QCOMPARE(f.Answer("SFHYSP", kEmptyCase), QStringLiteral("Y"));
        // Undoes whatever the save left uncommitted. The answer is still Y afterwards, so it was
        // committed even though the save ended with a message.
        f.data.Value(QStringLiteral("rollback"));
        QCOMPARE(f.Answer("SFHYSP", kEmptyCase), QStringLiteral("Y")); // committed
        QVERIFY(f.Foods(kEmptyCase).isEmpty());
        QVERIFY(w->BtnSaveSP->isEnabled());
    }

    void refusesAnIncompleteRow_data()
    {
        QTest::addColumn<QString>("omit");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("kind of place eaten") << "JSCSLX" << "进食场所类型不能为空" << "ExpJSCSLX";
        QTest::newRow("kind of place bought") << "GMCSLX" << "购买场所类型不能为空" << "ExpGMCSLX";
        QTest::newRow("number of people") << "JSRS" << "进食人数不能为空!" << "DBEditJSRS";
        QTest::newRow("others ill") << "QTRQK" << "其他人是否发病不能为空!" << "ExpComQTRQK";
        QTest::newRow("bought at home or abroad") << "GMJNJW" << "购买地点*不能为空！" << "EcbGMJNJW";
        QTest::newRow("eaten at home or abroad") << "JSJNJW" << "进食地点*不能为空！" << "EcbJSJNJW";
        // The address is required because the food was bought at home. A missing part is reported
        // for the place as a whole, so the focus goes to the box for home or abroad and not to the
        // empty county.
        QTest::newRow("county bought, at home") << "GMDZXQ" << "购买地点*不能为空！" << "EcbGMJNJW";
        QTest::newRow("street eaten, at home") << "JSDZ00" << "进食地点*不能为空！" << "EcbJSJNJW";
    }

    // The stored rows are written (updated) first in the walk; the refusal rolls them back.
    void refusesAnIncompleteRow()
    {
        QFETCH(QString, omit);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        SecondPageFixture f;
        auto w = f.OpenPage();
        const QStringList before = f.Foods();
        w->BtnAddSP->click();
        fillFood(*w, QStringLiteral("卤水鹅"), omit);
        // Going back to a stored row and changing its brand gives the save something to write
        // before it reaches the incomplete new row.
        w->DBGridEh1->selectRow(0);
        F::Type(w->DBEditSPPP, QStringLiteral("品牌"));
        w->BtnSaveSP->click();
        QCOMPARE(f.LastBox(), message);
        QCOMPARE(w->focusWidget() ? w->focusWidget()->objectName() : QString(), focus);
        // A commit, not a rollback: had the save left the brand change pending, this would make it
        // permanent and the comparison below would catch it.
        f.data.Value(QStringLiteral("commit"));
        QCOMPARE(f.Foods(), before);
        QVERIFY(w->BtnSaveSP->isEnabled());
        // The list stops at the refused row, index 2, which is the new one. The brand typed into
        // row 0 is still in the list although the table does not have it, so the user can complete
        // the row and save again.
        QCOMPARE(w->QuerySPMX->CurrentRow(), 2);
        QCOMPARE(w->QuerySPMX->Value(0, w->QuerySPMX->FieldIndex(QStringLiteral("SPPP00"))).toString(), QStringLiteral("品牌"));
    }

    void abroadNeedsNoAddress()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        w->BtnAddSP->click();
        // Leaves the home or abroad box for the purchase unset, so that 境外 can be picked next. For
        // the place eaten, 境内 was already picked and is replaced.
        fillFood(*w, QStringLiteral("进口奶酪"), QStringLiteral("GMJNJW"));
        F::Pick(w->EcbGMJNJW, QStringLiteral("境外"));
        F::Pick(w->EcbJSJNJW, QStringLiteral("境外"));
        // Changing a box or an edit from code does not raise the signals that a user's action
        // raises. They are emitted by hand here and below, as the row in the list would otherwise
        // keep the old province and street.
        w->EcbJSDZSF->SetItemIndex(-1);
        emit w->EcbJSDZSF->activated(-1);
        w->DBEditGMDZ00->clear();
        emit w->DBEditGMDZ00->textEdited(QString());
        w->BtnSaveSP->click();
        QVERIFY2(f.presenter.boxes.isEmpty(), qPrintable(f.LastBox()));
        const QStringList added = f.Foods().last().split(u'|');
        QCOMPARE(added[2], QStringLiteral("进口奶酪"));
        // Columns 14 and 19 hold abroad, and the cleared street at 18 and province at 20 are
        // stored empty without a complaint.
        QCOMPARE(added[14], QStringLiteral("境外"));
        QCOMPARE(added[18], QString());
        QCOMPARE(added[19], QStringLiteral("境外"));
        QCOMPARE(added[20], QString());
    }

    void answerNoWithRows_data()
    {
        // drop is the reply given to the question, and left is the number of foods afterwards: the
        // two stored ones and the new one make 3, or none remain.
        QTest::addColumn<bool>("drop");
        QTest::addColumn<int>("left");
        QTest::newRow("answered yes: every food of the case deleted") << true << 0;
        QTest::newRow("answered no: the rows kept, the new one written") << false << 3;
    }

    void answerNoWithRows()
    {
        QFETCH(bool, drop);
        QFETCH(int, left);
        SecondPageFixture f;
        auto w = f.OpenPage();
        w->BtnAddSP->click();
        fillFood(*w, QStringLiteral("卤水鹅"));
        F::Pick(w->ExpComSFHYSP, QStringLiteral("否"));
        // The reply has to be in place before the click, because the question is asked and
        // answered during the save.
        f.presenter.answers = {drop};
        w->BtnSaveSP->click();
        QCOMPARE(f.Questions(), 1);
        QCOMPARE(f.presenter.boxes.first().text, QStringLiteral("\"是否怀疑进食了某些食品后出现以上症状\"选[否],食品明细将被删除,是否继续?"));
        QCOMPARE(f.presenter.boxes.first().caption, QStringLiteral("询问?"));
        QCOMPARE(f.Foods().size(), left);
        // The answer N is stored whichever reply was given. The reply decides about the rows
        // alone.
        QCOMPARE(f.Answer("SFHYSP"), QStringLiteral("N"));
        QCOMPARE(w->QuerySPMX->RowCount(), left);
        QVERIFY(!w->BtnSaveSP->isEnabled());
    }

    void answerNoWithoutRowsAsksNothing()
    {
        SecondPageFixture f;
        // Done before the page opens, so that the window loads a case without foods.
        f.data.Add(QStringLiteral("delete from YS_SYSPMX where DJID00=101;"));
        auto w = f.OpenPage();
        QCOMPARE(w->ExpComSFHYSP->ItemIndex(), -1);
        w->BtnEditSP->click();
        F::Pick(w->ExpComSFHYSP, QStringLiteral("否"));
        w->BtnSaveSP->click();
        QVERIFY(f.presenter.boxes.isEmpty());
        QCOMPARE(f.Answer("SFHYSP"), QStringLiteral("N"));
        // N has been stored, but a case without rows shows no choice, whatever its answer is.
        QCOMPARE(w->ExpComSFHYSP->ItemIndex(), -1);
        QVERIFY(!w->BtnSaveSP->isEnabled());
    }

    // Typing into an empty list starts a row; saving it with no answer chosen writes nothing.
    void saveWithoutAnAnswerWritesNothing()
    {
        SecondPageFixture f;
        auto w = f.OpenPage(kEmptyCase, kEmptyVisit, kEmptyDate);
        w->BtnEditSP->click();
        fillFood(*w, QStringLiteral("卤水鹅"));
        QCOMPARE(w->QuerySPMX->RowCount(), 1);
        w->BtnSaveSP->click();
        QCOMPARE(f.LastBox(), QStringLiteral("\"是否怀疑进食了某些食品后出现以上症状\"请选择[是]或[否]!"));
        // Would make pending writes permanent, so the empty list below shows that the save had
        // written no food at all.
        f.data.Value(QStringLiteral("commit"));
        QVERIFY(f.Foods(kEmptyCase).isEmpty());
        QCOMPARE(f.Answer("SFHYSP", kEmptyCase), QStringLiteral("N"));
        QCOMPARE(w->QuerySPMX->RowCount(), 1);
        QVERIFY(w->BtnSaveSP->isEnabled());
    }

    void unknownOthersIllShownAndKept()
    {
        SecondPageFixture f;
        auto w = f.OpenPage(F::kUnknownCase, F::kUnknownVisit, F::kUnknownDate);
        QCOMPARE(gridColumn(w->DBGridEh1, 10), QStringList{"未知"});
        // The box offers no entry for the stored M and so shows nothing, while the grid has a text
        // for it.
        QCOMPARE(w->ExpComQTRQK->ItemIndex(), -1);
        QCOMPARE(w->ExpComQTRQK->Text(), QString());
        w->BtnEditSP->click();
        F::Type(w->DBEditSPPP, QStringLiteral("老王"));
        w->BtnSaveSP->click();
        QVERIFY2(f.presenter.boxes.isEmpty(), qPrintable(f.LastBox()));
        const QStringList row = f.Foods(F::kUnknownCase).first().split(u'|');
        QCOMPARE(row[5], QStringLiteral("老王"));
        // The box is blank, but the row still holds M, so the save neither reports a missing
        // answer nor overwrites the value. The brand was the one thing changed.
        QCOMPARE(row[13], QStringLiteral("M"));
        QCOMPARE(row[12], QStringLiteral("1"));
    }

    void deletingAStoredRowCommitsAtOnce()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        const QStringList before = f.Foods();
        w->DBGridEh1->selectRow(1);
        w->BtnDeleteSP->click();
        QVERIFY(f.presenter.boxes.isEmpty());
        // Without any click on BtnSaveSP the row stays deleted after a rollback, so the deletion
        // was committed by the button itself. No question is asked first.
        f.data.Value(QStringLiteral("rollback"));
        QCOMPARE(f.Foods(), before.mid(0, 1));
        QCOMPARE(gridColumn(w->DBGridEh1, 0), QStringList{"白切鸡"});
    }

    void leavingThePageDropsUnsavedEdits()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        w->BtnAddSP->click();
        F::Type(w->DBEditSPMC, QStringLiteral("卤水鹅"));
        // Leaves two kinds of unsaved work behind, a new row and a changed stored one.
        w->DBGridEh1->selectRow(0);
        F::Type(w->DBEditSPMC, QStringLiteral("加料"));
        w->PageControl1->setCurrentWidget(w->TabSheet1);
        // Coming back to the page loads the foods from the table again, which drops both edits and
        // ends the editing.
        F::ShowPage(*w);
        QCOMPARE(gridColumn(w->DBGridEh1, 0), (QStringList{"白切鸡", "凉拌黄瓜"}));
        QCOMPARE(w->DBEditSPMC->text(), QStringLiteral("白切鸡"));
        QVERIFY(!w->BtnSaveSP->isEnabled());
    }

    // A new province brings its first city and a blank county; the row keeps its county until one is chosen.
    void anotherProvinceBoughtNeedsItsCounty()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        w->BtnEditSP->click();
        F::Pick(w->EcbGMDZSF, QStringLiteral("北京市"));
        QCOMPARE(w->EcbGMDZCS->ItemIndex(), 0);
        QVERIFY(!w->EcbGMDZCS->Text().isEmpty());
        // Entry 0 of the county box is the blank one, so the box looks empty while the row still
        // has 越秀区 from the old province.
        QCOMPARE(w->EcbGMDZXQ->ItemIndex(), 0);
        QCOMPARE(w->EcbGMDZXQ->Text(), QString());
        QCOMPARE(w->QuerySPMX->FieldText(QStringLiteral("GMDZSF")), QStringLiteral("北京市"));
        QCOMPARE(w->QuerySPMX->FieldText(QStringLiteral("GMDZCS")), w->EcbGMDZCS->Text());
        QCOMPARE(w->QuerySPMX->FieldText(QStringLiteral("GMDZXQ")), QStringLiteral("越秀区"));
        // The save must refuse here although the row's county is filled, because that county was
        // never chosen for the new province.
        w->BtnSaveSP->click();
        QCOMPARE(f.LastBox(), QStringLiteral("购买地点*不能为空！"));
        // Entry 1 is the first real county, since entry 0 is blank.
        F::Pick(w->EcbGMDZXQ, w->EcbGMDZXQ->itemText(1));
        w->BtnSaveSP->click();
        // Still the one box from the refused save, so the second save went through without a
        // message.
        QCOMPARE(f.presenter.boxes.size(), 1);
        QCOMPARE(f.Foods().first().split(u'|')[15], QStringLiteral("北京市"));
    }

    // The place eaten stores the chosen entry's name; a typed name that matches none is kept as typed.
    void typedPlaceEatenIsKept()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        w->BtnEditSP->click();
        w->EcbJSDZXQ->setFocus();
        // Selecting the old text first makes the typed name replace it instead of being added to
        // it.
        w->EcbJSDZXQ->lineEdit()->selectAll();
        QTest::keyClicks(w->EcbJSDZXQ->lineEdit(), QStringLiteral("Xinqu"));
        // The field follows the typing at once, while the box still has the focus.
        QCOMPARE(w->QuerySPMX->FieldText(QStringLiteral("JSDZXQ")), QStringLiteral("Xinqu"));
        F::Pick(w->EcbJSDZXQ, QStringLiteral("海珠区"));
        QCOMPARE(w->QuerySPMX->FieldText(QStringLiteral("JSDZXQ")), QStringLiteral("海珠区"));
    }

    // Field handlers touch the list only while the group is being edited.
    void boxesWriteNothingWhileBrowsing()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        // BtnEditSP is not clicked beforehand, so these changes move the boxes and nothing else.
        // The list must still give the stored values below.
        F::Pick(w->ExpComSPFL, QStringLiteral("蛋与蛋制品"));
        F::Pick(w->EcbJSDZSF, QStringLiteral("北京市"));
        w->DtpJSSJ->setTime(QTime(1, 2, 3));
        QCOMPARE(w->QuerySPMX->FieldText(QStringLiteral("SPFL00")), QStringLiteral("肉与肉制品"));
        QCOMPARE(w->QuerySPMX->FieldText(QStringLiteral("JSDZSF")), QStringLiteral("广东省"));
        QCOMPARE(w->QuerySPMX->FieldText(QStringLiteral("JSSJ00")), QStringLiteral("12:30:00"));
        QVERIFY(!w->QuerySPMX->Editing());
        QVERIFY(w->EcbJSDZCS->count() > 0 && w->EcbJSDZCS->ItemIndex() == 0); // the cascade still refills
    }

    void spaceOpensAPickList()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        w->BtnEditSP->click();
        for (TExpandComboBox *box : {w->ExpComSPFL, w->ExpComJGBZFS, w->ExpJSCSLX, w->ExpGMCSLX, w->ExpComQTRQK}) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
            QVERIFY2(box->view()->isVisible(), qPrintable(box->objectName()));
            // An open list catches the keyboard, so it is closed before the next box gets its key
            // press.
            box->hidePopup();
        }
        // The group is in editing mode, but opening and closing a list without choosing changes no
        // row, so the list itself has not begun an edit.
        QVERIFY(!w->QuerySPMX->Editing());
    }

    void addRefusals_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("answer 否") << "否" << "\"是否怀疑进食了某些食品后出现以上症状\"必须选[是]才能增加食品!";
    }

    void addRefusals()
    {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        SecondPageFixture f;
        auto w = f.OpenPage();
        // The check goes by the choice in the box, which is not saved here. The refusal must leave
        // the two rows alone and must not start editing.
        F::Pick(w->ExpComSFHYSP, answer);
        w->BtnAddSP->click();
        QCOMPARE(f.LastBox(), message);
        QCOMPARE(w->QuerySPMX->RowCount(), 2);
        QVERIFY(!w->BtnSaveSP->isEnabled());
    }
};

// No child process is needed here, so the main that Qt supplies is enough.
QTEST_MAIN(TestFoodRecords)
#include "tst_foodrecords.moc"
