/*
 * Qt Test cases that work the food group on the window's second page through its widgets, then
 * compare the grid, the message boxes and the stored rows of YS_SYSPMX. Every test builds its own
 * SecondPageFixture, opens the page, and puts the group into editing with the add or edit button
 * where it means to change rows. F::Pick and F::Type stand for the user, and f.presenter.boxes
 * collects what the window would have asked or reported. Several tests run a commit or a rollback
 * by hand after the click, to tell what the window had finished from what it had left pending in
 * the transaction.
 */
#include "CaseEntry.h"
#include "SecondPageFixture.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QDateEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <QToolTip>

namespace {

// Demo case 112 has no foods and the answer "N".
const QString kEmptyCase = QStringLiteral("112");
// Case, visit and date go to OpenPage together, so these three constants change together or not at
// all.
const QString kEmptyVisit = QStringLiteral("7431063");
const QString kEmptyDate = QStringLiteral("20261220");

using F = SecondPageFixture;

// A complete food row entered as a doctor enters it, but for the step named by omit.
void fillFood(TFrmYS_SYXJBDJ &w, const QString &name, const QString &omit = {})
{
    // True for a key other than omit. The default omit is empty and equals no key, so every step
    // runs. A key that no step uses leaves nothing out and goes unnoticed, so a new data row must
    // spell its key as it stands below.
    auto step = [&omit](const char *key) { return omit != QLatin1StringView(key); };
    F::Type(w.TabSheet2->DBEditSPMC, name);
    F::Pick(w.TabSheet2->ExpComSPFL, QStringLiteral("肉与肉制品"));
    if (step("JSCSLX")) F::Pick(w.TabSheet2->ExpJSCSLX, QStringLiteral("家庭"));
    if (step("GMCSLX")) F::Pick(w.TabSheet2->ExpGMCSLX, QStringLiteral("超市"));
    if (step("JSRS")) F::Type(w.TabSheet2->DBEditJSRS, QStringLiteral("3"));
    if (step("QTRQK")) F::Pick(w.TabSheet2->ExpComQTRQK, QStringLiteral("否"));
    if (step("GMJNJW")) F::Pick(w.TabSheet2->EcbGMJNJW, QStringLiteral("境内"));
    // Province, then city, then county: picking a province refills the lists below it, so a county
    // picked earlier would be lost.
    F::Pick(w.TabSheet2->EcbGMDZSF, QStringLiteral("广东省"));
    F::Pick(w.TabSheet2->EcbGMDZCS, QStringLiteral("广州市"));
    // Left out, the county stays as the province and city picks left it, blank, and that blank is
    // what the save refuses.
    if (step("GMDZXQ")) F::Pick(w.TabSheet2->EcbGMDZXQ, QStringLiteral("越秀区"));
    F::Type(w.TabSheet2->DBEditGMDZ00, QStringLiteral("北京路1号"));
    if (step("JSJNJW")) F::Pick(w.TabSheet2->EcbJSJNJW, QStringLiteral("境内"));
    F::Pick(w.TabSheet2->EcbJSDZSF, QStringLiteral("广东省"));
    F::Pick(w.TabSheet2->EcbJSDZCS, QStringLiteral("广州市"));
    F::Pick(w.TabSheet2->EcbJSDZXQ, QStringLiteral("天河区"));
    if (step("JSDZ00")) F::Type(w.TabSheet2->DBEditJSDZ00, QStringLiteral("林和西路1号"));
}

// The empty case's page, active, with a complete food 米饭 being added.
std::unique_ptr<TFrmYS_SYXJBDJ> foodBeingAdded(SecondPageFixture &f)
{
    // The window works on the fixture's data, so callers declare f before the returned pointer;
    // locals die in reverse order and the window goes first.
    auto w = f.OpenPage(kEmptyCase, kEmptyVisit, kEmptyDate);
    QApplication::setActiveWindow(w.get());
    // Focus, pasting by key and the tool tip need an active window. QVERIFY returns without a
    // value and cannot stand in a function that returns a pointer, so a failure here ends the
    // whole run.
    if (!QTest::qWaitForWindowActive(w.get())) qFatal("the window did not become active");
    // The answer comes before the add, because the add button refuses to append while the answer
    // is 否 (see addRefusals), and a save with no answer is refused too.
    F::Pick(w->TabSheet2->ExpComSFHYSP, QStringLiteral("是"));
    w->TabSheet2->BtnAddSP->click();
    fillFood(*w, QStringLiteral("米饭"));
    return w;
}

// Reads the texts as the grid displays them, in row order, which can differ from what is stored: a
// stored M in column 10 reads 未知. An empty model gives an empty list.
QStringList gridColumn(const QTableView *grid, int column)
{
    QStringList texts;
    for (int r = 0; r < grid->model()->rowCount(); ++r) texts << grid->model()->index(r, column).data().toString();
    return texts;
}

}

// A slot ending in _data supplies rows to the slot of the same name, which runs once per row. The
// fixtures are locals of the test bodies, so what one row stores does not reach the next.
class TestFoodRecords : public QObject {
    Q_OBJECT

private slots:
    void pageShowsTheCaseFoodsAndHidesTheToolBar()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        QVERIFY(w->tlb1->isHidden());
        // Opening makes the first food the current row, which is why the boxes checked next hold
        // the values of 白切鸡.
        QCOMPARE(gridColumn(w->TabSheet2->DBGridEh1, 0), (QStringList{"白切鸡", "凉拌黄瓜"}));
        QCOMPARE(w->TabSheet2->ExpComSFHYSP->Text(), QStringLiteral("是"));
        QCOMPARE(w->TabSheet2->DBEditSPMC->text(), QStringLiteral("白切鸡"));
        QCOMPARE(w->TabSheet2->ExpJSCSLX->Text(), QStringLiteral("餐饮服务单位"));
        QCOMPARE(w->TabSheet2->EcbGMDZXQ->Text(), QStringLiteral("越秀区"));
        QCOMPARE(w->TabSheet2->DtpJSRQ->date(), QDate(2026, 11, 25));
        QCOMPARE(w->TabSheet2->DtpJSSJ->time(), QTime(12, 30));
        // The browsing state: add is possible, save and the entry panel are not. The tests below
        // read a disabled BtnSaveSP as the sign that editing has ended.
        QVERIFY(w->TabSheet2->BtnAddSP->isEnabled() && !w->TabSheet2->BtnSaveSP->isEnabled() && !w->TabSheet2->Panel4->isEnabled());

        // Selecting in the grid moves the query's current row, and the boxes follow it without the
        // group being edited.
        w->TabSheet2->DBGridEh1->selectRow(1);
        QCOMPARE(w->TabSheet2->DBEditSPMC->text(), QStringLiteral("凉拌黄瓜"));
        QCOMPARE(w->TabSheet2->ExpComSPFL->Text(), QStringLiteral("蔬菜类及其制品"));

        w->PageControl1->setCurrentWidget(w->TabSheet1);
        QVERIFY(!w->tlb1->isHidden());
        QVERIFY(f.presenter.boxes.isEmpty());
    }

    void addsAFood_data()
    {
        QTest::addColumn<bool>("touchTime");
        QTest::addColumn<QString>("storedTime");
        // With touchTime false the time stays as the add filled it, 09:15:42, and is stored to the
        // second. With true the test sets 18:05:31 and expects 18:05:00, so the seconds count only
        // for an untouched time.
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
        w->TabSheet2->BtnAddSP->click();
        QVERIFY(w->TabSheet2->BtnSaveSP->isEnabled() && w->TabSheet2->Panel4->isEnabled());
        // Two stored foods and the appended one. The new row exists in the list at once, before a
        // name is typed and before anything is written.
        QCOMPARE(w->TabSheet2->QuerySPMX->RowCount(), 3);
        QCOMPARE(w->TabSheet2->DtpJSSJ->time(), QTime(9, 15, 42));
        QCOMPARE(w->TabSheet2->ExpJSCSLX->ItemIndex(), -1); // a new row shows no choice
        fillFood(*w, QStringLiteral("卤水鹅"));
        // The 31 seconds are there to be dropped; a time that ended in 00 could not show it.
        if (touchTime) w->TabSheet2->DtpJSSJ->setTime(QTime(18, 5, 31));
        w->TabSheet2->BtnSaveSP->click();

        QVERIFY2(f.presenter.boxes.isEmpty(), qPrintable(f.LastBox()));
        const QStringList after = f.Foods();
        // The first two rows must come back unchanged and still in front, since the save walks
        // through the stored rows as well as the new one.
        QCOMPARE(after.mid(0, 2), before);
        QCOMPARE(after.size(), 3);
        QStringList added = after[2].split(u'|');
        // The id is given out during the save, so its exact value is not fixed here. It is checked
        // for its range, then replaced by a fixed word so that the row can be compared as a whole.
        QVERIFY(added[0].toLongLong() >= 1000);
        added[0] = QStringLiteral("ID");
        // This list also fixes the positions other tests index: 2 the name, 5 the text of
        // DBEditSPPP, 12 the number of people, 13 others ill (否 stored as N), 14 to 18 the place
        // bought, 19 to 23 the place eaten, 24 the kind of place bought. A column added to the
        // fixture's listing shifts them all.
        QCOMPARE(added, (QStringList{"ID", "101", "卤水鹅", "肉与肉制品", "", "", "", "", "家庭", "", "20261222", storedTime,
                                     "3", "N", "境内", "广东省", "广州市", "越秀区", "北京路1号", "境内", "广东省", "广州市",
                                     "天河区", "林和西路1号", "超市"}));
        QCOMPARE(f.Answer("SFHYSP"), QStringLiteral("Y"));
        QVERIFY(!w->TabSheet2->BtnSaveSP->isEnabled());
        QCOMPARE(w->TabSheet2->QuerySPMX->RowCount(), 3);
        QVERIFY(w->TabSheet2->QuerySPMX->FieldValue(QStringLiteral("ID0000")).toLongLong() > 0); // reloaded from the table
    }

    // A row whose name is blank is neither validated nor written: a new one is dropped, a stored one kept as stored.
    void rowsWithoutAFoodNameAreSkipped()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        const QStringList before = f.Foods();
        w->TabSheet2->BtnAddSP->click();
        // Three blanks, not an empty text: the name is judged after trimming, so the new row
        // counts as nameless.
        F::Type(w->TabSheet2->DBEditSPMC, QStringLiteral("   "));
        w->TabSheet2->DBGridEh1->selectRow(1);
        F::Type(w->TabSheet2->DBEditSPMC, QStringLiteral(" "));
        // A second field of the stored row is changed too, to show that the row is skipped as a
        // whole and not just its name.
        F::Pick(w->TabSheet2->ExpJSCSLX, QStringLiteral("家庭"));
        w->TabSheet2->BtnSaveSP->click();
        QVERIFY2(f.presenter.boxes.isEmpty(), qPrintable(f.LastBox()));
        QCOMPARE(f.Foods(), before);
        // The blanked name is back in the grid, so a finished save shows the rows as stored and
        // not as last typed.
        QCOMPARE(gridColumn(w->TabSheet2->DBGridEh1, 0), (QStringList{"白切鸡", "凉拌黄瓜"}));
        QVERIFY(!w->TabSheet2->BtnSaveSP->isEnabled());
    }

    // Only nameless rows and the answer "是": the answer is committed, the group stays editing.
    void answerYesWithoutANamedRow()
    {
        SecondPageFixture f;
        auto w = f.OpenPage(kEmptyCase, kEmptyVisit, kEmptyDate);
        QCOMPARE(w->TabSheet2->ExpComSFHYSP->ItemIndex(), -1); // no rows: no choice, whatever is stored
        F::Pick(w->TabSheet2->ExpComSFHYSP, QStringLiteral("是"));
        w->TabSheet2->BtnAddSP->click();
        QCOMPARE(w->TabSheet2->QuerySPMX->RowCount(), 1);
        w->TabSheet2->BtnSaveSP->click();
        QCOMPARE(f.LastBox(), QStringLiteral("\"是否怀疑进食了某些食品后出现以上症状\"选[是],食品明细至少填写一项!"));
        QCOMPARE(f.Answer("SFHYSP", kEmptyCase), QStringLiteral("Y"));
        // The rollback would return the answer to the N stored before if the save had left it
        // pending. Y surviving shows that the answer was committed, although the save ended with a
        // message.
        f.data.Value(QStringLiteral("rollback"));
        QCOMPARE(f.Answer("SFHYSP", kEmptyCase), QStringLiteral("Y")); // committed
        QVERIFY(f.Foods(kEmptyCase).isEmpty());
        // The user can still name the row and save again, so the group must not fall back to
        // browsing.
        QVERIFY(w->TabSheet2->BtnSaveSP->isEnabled());
    }

    void refusesAnIncompleteRow_data()
    {
        // omit is a key of fillFood, focus the objectName of the control that must take the focus.
        // The messages are compared character by character, and their endings differ: none, a
        // half-width or a full-width exclamation mark.
        QTest::addColumn<QString>("omit");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("kind of place eaten") << "JSCSLX" << "进食场所类型不能为空" << "ExpJSCSLX";
        QTest::newRow("kind of place bought") << "GMCSLX" << "购买场所类型不能为空" << "ExpGMCSLX";
        QTest::newRow("number of people") << "JSRS" << "进食人数不能为空!" << "DBEditJSRS";
        QTest::newRow("others ill") << "QTRQK" << "其他人是否发病不能为空!" << "ExpComQTRQK";
        QTest::newRow("bought at home or abroad") << "GMJNJW" << "购买地点*不能为空！" << "EcbGMJNJW";
        QTest::newRow("eaten at home or abroad") << "JSJNJW" << "进食地点*不能为空！" << "EcbJSJNJW";
        // For a missing county or street the focus goes to the box that chooses 境内 or 境外, the
        // first of that address, and not to the blank control itself.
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
        w->TabSheet2->BtnAddSP->click();
        fillFood(*w, QStringLiteral("卤水鹅"), omit);
        // Going back to row 0 and changing it gives the save a stored row to update before it
        // reaches the incomplete one at index 2. Without this change there would be little for the
        // rollback to undo.
        w->TabSheet2->DBGridEh1->selectRow(0);
        F::Type(w->TabSheet2->DBEditSPPP, QStringLiteral("品牌"));
        w->TabSheet2->BtnSaveSP->click();
        QCOMPARE(f.LastBox(), message);
        QCOMPARE(w->focusWidget() ? w->focusWidget()->objectName() : QString(), focus);
        // Had the refused save left its updates pending, this commit would make them permanent and
        // the comparison with before would fail.
        f.data.Value(QStringLiteral("commit"));
        QCOMPARE(f.Foods(), before);
        QVERIFY(w->TabSheet2->BtnSaveSP->isEnabled());
        // Row 0 was current when save was clicked. The refusal moves to row 2, so that the message
        // and the focused control belong to the row on show.
        QCOMPARE(w->TabSheet2->QuerySPMX->CurrentRow(), 2);
        // The rollback concerns the database; the text typed into row 0 must still be in the list,
        // or the user would have to enter it again.
        QCOMPARE(w->TabSheet2->QuerySPMX->Value(0, w->TabSheet2->QuerySPMX->FieldIndex(QStringLiteral("SPPP00"))).toString(), QStringLiteral("品牌"));
    }

    void abroadNeedsNoAddress()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        w->TabSheet2->BtnAddSP->click();
        // The step for GMJNJW is left out because the box is set to 境外 right after. JSJNJW is
        // first set to 境内 by fillFood and then changed, so both ways to 境外 are covered.
        fillFood(*w, QStringLiteral("进口奶酪"), QStringLiteral("GMJNJW"));
        F::Pick(w->TabSheet2->EcbGMJNJW, QStringLiteral("境外"));
        F::Pick(w->TabSheet2->EcbJSJNJW, QStringLiteral("境外"));
        w->TabSheet2->EcbJSDZSF->SetItemIndex(-1);
        // Setting the index from code does not raise activated, the signal of a user's choice, so
        // it is sent by hand to let the row take the empty province.
        emit w->TabSheet2->EcbJSDZSF->activated(-1);
        w->TabSheet2->DBEditGMDZ00->clear();
        // Likewise clear() raises textChanged but not textEdited, which Qt keeps for typing.
        emit w->TabSheet2->DBEditGMDZ00->textEdited(QString());
        w->TabSheet2->BtnSaveSP->click();
        QVERIFY2(f.presenter.boxes.isEmpty(), qPrintable(f.LastBox()));
        const QStringList added = f.Foods().last().split(u'|');
        QCOMPARE(added[2], QStringLiteral("进口奶酪"));
        QCOMPARE(added[14], QStringLiteral("境外"));
        // Position 18 is the street of the place bought, 20 the province of the place eaten. Both
        // are stored empty without a message, where 境内 would have refused the row.
        QCOMPARE(added[18], QString());
        QCOMPARE(added[19], QStringLiteral("境外"));
        QCOMPARE(added[20], QString());
    }

    void answerNoWithRows_data()
    {
        // drop is the reply to the question, left the number of foods afterwards: two stored and
        // one new give 3 when kept, 0 when the deletion is accepted.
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
        w->TabSheet2->BtnAddSP->click();
        fillFood(*w, QStringLiteral("卤水鹅"));
        F::Pick(w->TabSheet2->ExpComSFHYSP, QStringLiteral("否"));
        // The reply is queued before the click, because the question is asked and answered while
        // click() runs.
        f.presenter.answers = {drop};
        w->TabSheet2->BtnSaveSP->click();
        QCOMPARE(f.Questions(), 1);
        QCOMPARE(f.presenter.boxes.first().text, QStringLiteral("\"是否怀疑进食了某些食品后出现以上症状\"选[否],食品明细将被删除,是否继续?"));
        QCOMPARE(f.presenter.boxes.first().caption, QStringLiteral("询问?"));
        QCOMPARE(f.Foods().size(), left);
        // N is stored with either reply; refusing the deletion keeps the foods but does not take
        // the answer back.
        QCOMPARE(f.Answer("SFHYSP"), QStringLiteral("N"));
        QCOMPARE(w->TabSheet2->QuerySPMX->RowCount(), left);
        QVERIFY(!w->TabSheet2->BtnSaveSP->isEnabled());
    }

    void answerNoWithoutRowsAsksNothing()
    {
        SecondPageFixture f;
        // Removed before the page opens, so the page loads an empty list for a case that otherwise
        // has two foods.
        f.data.Add(QStringLiteral("delete from YS_SYSPMX where DJID00=101;"));
        auto w = f.OpenPage();
        QCOMPARE(w->TabSheet2->ExpComSFHYSP->ItemIndex(), -1);
        w->TabSheet2->BtnEditSP->click();
        F::Pick(w->TabSheet2->ExpComSFHYSP, QStringLiteral("否"));
        w->TabSheet2->BtnSaveSP->click();
        QVERIFY(f.presenter.boxes.isEmpty());
        QCOMPARE(f.Answer("SFHYSP"), QStringLiteral("N"));
        // After the save the page shows no choice again although N is stored: with no rows the box
        // stays unset, as it did on opening.
        QCOMPARE(w->TabSheet2->ExpComSFHYSP->ItemIndex(), -1);
        QVERIFY(!w->TabSheet2->BtnSaveSP->isEnabled());
    }

    // Typing into an empty list starts a row; saving it with no answer chosen writes nothing.
    void saveWithoutAnAnswerWritesNothing()
    {
        SecondPageFixture f;
        auto w = f.OpenPage(kEmptyCase, kEmptyVisit, kEmptyDate);
        // The edit button appends nothing. The row appears when fillFood types the name, which the
        // row count of 1 below confirms.
        w->TabSheet2->BtnEditSP->click();
        fillFood(*w, QStringLiteral("卤水鹅"));
        QCOMPARE(w->TabSheet2->QuerySPMX->RowCount(), 1);
        w->TabSheet2->BtnSaveSP->click();
        QCOMPARE(f.LastBox(), QStringLiteral("\"是否怀疑进食了某些食品后出现以上症状\"请选择[是]或[否]!"));
        // A commit first, so that a row written before the refusal would show up in the table.
        f.data.Value(QStringLiteral("commit"));
        QVERIFY(f.Foods(kEmptyCase).isEmpty());
        // N is the answer this case began with, so the refused save has not touched it.
        QCOMPARE(f.Answer("SFHYSP", kEmptyCase), QStringLiteral("N"));
        QCOMPARE(w->TabSheet2->QuerySPMX->RowCount(), 1);
        QVERIFY(w->TabSheet2->BtnSaveSP->isEnabled());
    }

    void unknownOthersIllShownAndKept()
    {
        SecondPageFixture f;
        auto w = f.OpenPage(F::kUnknownCase, F::kUnknownVisit, F::kUnknownDate);
        // The grid has a word for the stored M, but the box offers no such entry and stays unset.
        // The pair is checked because a save that took its value from the box would lose the M.
        QCOMPARE(gridColumn(w->TabSheet2->DBGridEh1, 10), QStringList{"未知"});
        QCOMPARE(w->TabSheet2->ExpComQTRQK->ItemIndex(), -1);
        QCOMPARE(w->TabSheet2->ExpComQTRQK->Text(), QString());
        w->TabSheet2->BtnEditSP->click();
        // A change to another field makes the row worth saving. The save must accept it and leave
        // M in place, not ask for the answer the box does not show.
        F::Type(w->TabSheet2->DBEditSPPP, QStringLiteral("老王"));
        w->TabSheet2->BtnSaveSP->click();
        QVERIFY2(f.presenter.boxes.isEmpty(), qPrintable(f.LastBox()));
        const QStringList row = f.Foods(F::kUnknownCase).first().split(u'|');
        QCOMPARE(row[5], QStringLiteral("老王"));
        QCOMPARE(row[13], QStringLiteral("M"));
        QCOMPARE(row[12], QStringLiteral("1"));
    }

    void deletingAStoredRowCommitsAtOnce()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        const QStringList before = f.Foods();
        w->TabSheet2->DBGridEh1->selectRow(1);
        // Deleting needs neither the edit button nor a save, and no question is asked. The
        // rollback below would bring the row back if the deletion were still pending.
        w->TabSheet2->BtnDeleteSP->click();
        QVERIFY(f.presenter.boxes.isEmpty());
        f.data.Value(QStringLiteral("rollback"));
        QCOMPARE(f.Foods(), before.mid(0, 1));
        QCOMPARE(gridColumn(w->TabSheet2->DBGridEh1, 0), QStringList{"白切鸡"});
    }

    void leavingThePageDropsUnsavedEdits()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        w->TabSheet2->BtnAddSP->click();
        F::Type(w->TabSheet2->DBEditSPMC, QStringLiteral("卤水鹅"));
        w->TabSheet2->DBGridEh1->selectRow(0);
        F::Type(w->TabSheet2->DBEditSPMC, QStringLiteral("加料"));
        // At this point there is both a new unsaved row and a changed stored name. Leaving the
        // page drops the two without a message, and coming back shows the stored list in browsing
        // state.
        w->PageControl1->setCurrentWidget(w->TabSheet1);
        F::ShowPage(*w);
        QCOMPARE(gridColumn(w->TabSheet2->DBGridEh1, 0), (QStringList{"白切鸡", "凉拌黄瓜"}));
        QCOMPARE(w->TabSheet2->DBEditSPMC->text(), QStringLiteral("白切鸡"));
        QVERIFY(!w->TabSheet2->BtnSaveSP->isEnabled());
    }

    // A new province brings its first city and a blank county; the row keeps its county until one is chosen.
    void anotherProvinceBoughtNeedsItsCounty()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        w->TabSheet2->BtnEditSP->click();
        F::Pick(w->TabSheet2->EcbGMDZSF, QStringLiteral("北京市"));
        // City and county both stand at index 0, but that means different things: the first city
        // is a real name, while the county list begins with a blank item.
        QCOMPARE(w->TabSheet2->EcbGMDZCS->ItemIndex(), 0);
        QVERIFY(!w->TabSheet2->EcbGMDZCS->Text().isEmpty());
        QCOMPARE(w->TabSheet2->EcbGMDZXQ->ItemIndex(), 0);
        QCOMPARE(w->TabSheet2->EcbGMDZXQ->Text(), QString());
        QCOMPARE(w->TabSheet2->QuerySPMX->FieldText(QStringLiteral("GMDZSF")), QStringLiteral("北京市"));
        QCOMPARE(w->TabSheet2->QuerySPMX->FieldText(QStringLiteral("GMDZCS")), w->TabSheet2->EcbGMDZCS->Text());
        // The city just set reached the row at once, but the blank county did not replace 越秀区. The
        // save still refuses, so the old county does not count as chosen for the new province.
        QCOMPARE(w->TabSheet2->QuerySPMX->FieldText(QStringLiteral("GMDZXQ")), QStringLiteral("越秀区"));
        w->TabSheet2->BtnSaveSP->click();
        QCOMPARE(f.LastBox(), QStringLiteral("购买地点*不能为空！"));
        // Item 0 is the blank one, so 1 is the first real county of whatever city the cascade
        // picked.
        F::Pick(w->TabSheet2->EcbGMDZXQ, w->TabSheet2->EcbGMDZXQ->itemText(1));
        w->TabSheet2->BtnSaveSP->click();
        // Still the one box from the first attempt, so the second save went through without a
        // message.
        QCOMPARE(f.presenter.boxes.size(), 1);
        QCOMPARE(f.Foods().first().split(u'|')[15], QStringLiteral("北京市"));
    }

    // The place eaten stores the chosen entry's name; a typed name that matches none is kept as typed.
    void typedPlaceEatenIsKept()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        w->TabSheet2->BtnEditSP->click();
        w->TabSheet2->EcbJSDZXQ->setFocus();
        // Selected first so that typing replaces the county already shown; otherwise the letters
        // would be added to it.
        w->TabSheet2->EcbJSDZXQ->lineEdit()->selectAll();
        QTest::keyClicks(w->TabSheet2->EcbJSDZXQ->lineEdit(), QStringLiteral("Xinqu"));
        // Checked without a save: the typed name must already be in the row.
        QCOMPARE(w->TabSheet2->QuerySPMX->FieldText(QStringLiteral("JSDZXQ")), QStringLiteral("Xinqu"));
        F::Pick(w->TabSheet2->EcbJSDZXQ, QStringLiteral("海珠区"));
        QCOMPARE(w->TabSheet2->QuerySPMX->FieldText(QStringLiteral("JSDZXQ")), QStringLiteral("海珠区"));
    }

    // Field handlers touch the list only while the group is being edited.
    void boxesWriteNothingWhileBrowsing()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        // The boxes can be changed while browsing, as the pick here shows, but the row must keep
        // its stored values. The three checks below cover a plain list, an address list and a
        // time.
        F::Pick(w->TabSheet2->ExpComSPFL, QStringLiteral("蛋与蛋制品"));
        F::Pick(w->TabSheet2->EcbJSDZSF, QStringLiteral("北京市"));
        w->TabSheet2->DtpJSSJ->setTime(QTime(1, 2, 3));
        QCOMPARE(w->TabSheet2->QuerySPMX->FieldText(QStringLiteral("SPFL00")), QStringLiteral("肉与肉制品"));
        QCOMPARE(w->TabSheet2->QuerySPMX->FieldText(QStringLiteral("JSDZSF")), QStringLiteral("广东省"));
        QCOMPARE(w->TabSheet2->QuerySPMX->FieldText(QStringLiteral("JSSJ00")), QStringLiteral("12:30:00"));
        QVERIFY(!w->TabSheet2->QuerySPMX->Editing());
        QVERIFY(w->TabSheet2->EcbJSDZCS->count() > 0 && w->TabSheet2->EcbJSDZCS->ItemIndex() == 0); // the cascade still refills
    }

    void spaceOpensAPickList()
    {
        SecondPageFixture f;
        auto w = f.OpenPage();
        w->TabSheet2->BtnEditSP->click();
        // The five boxes that choose from a list. The popup is closed before the next round, since
        // an open one would take the keyboard.
        for (TExpandComboBox *box : {w->TabSheet2->ExpComSPFL, w->TabSheet2->ExpComJGBZFS, w->TabSheet2->ExpJSCSLX, w->TabSheet2->ExpGMCSLX, w->TabSheet2->ExpComQTRQK}) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
            QVERIFY2(box->view()->isVisible(), qPrintable(box->objectName()));
            box->hidePopup();
        }
        // Neither the edit button nor opening a list counts as a change. The query starts editing
        // when a value is entered, so that looking through the lists leaves the rows alone.
        QVERIFY(!w->TabSheet2->QuerySPMX->Editing());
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
        F::Pick(w->TabSheet2->ExpComSFHYSP, answer);
        w->TabSheet2->BtnAddSP->click();
        QCOMPARE(f.LastBox(), message);
        // Still the two stored rows: the refusal comes before the append, and the group stays in
        // browsing.
        QCOMPARE(w->TabSheet2->QuerySPMX->RowCount(), 2);
        QVERIFY(!w->TabSheet2->BtnSaveSP->isEnabled());
    }

    // 修改 on a case without foods: the first box chosen appends the row and keeps its choice.
    void firstChoiceOnAnEmptyListStays()
    {
        SecondPageFixture f;
        auto w = f.OpenPage(kEmptyCase, kEmptyVisit, kEmptyDate);
        auto *p = w->TabSheet2;
        F::Pick(p->ExpComSFHYSP, QStringLiteral("是"));
        p->BtnEditSP->click();
        F::Pick(p->EcbGMDZSF, QStringLiteral("广东省"));
        // Appending makes a blank row current, and refilling the boxes from it would wipe the very
        // choice that caused the append. The box and the row must both still hold it.
        QCOMPARE(p->EcbGMDZSF->Text(), QStringLiteral("广东省"));
        QCOMPARE(p->QuerySPMX->RowCount(), 1);
        QCOMPARE(p->QuerySPMX->FieldText(QStringLiteral("GMDZSF")), QStringLiteral("广东省"));
        // The city was not picked here. The province's first city is shown and must be written to
        // the row too, or the box and the row would disagree.
        QCOMPARE(p->QuerySPMX->FieldText(QStringLiteral("GMDZCS")), p->EcbGMDZCS->Text());
        F::Type(p->DBEditSPMC, QStringLiteral("米饭"));
        F::Pick(p->ExpJSCSLX, QStringLiteral("家庭"));
        F::Pick(p->ExpGMCSLX, QStringLiteral("超市"));
        F::Type(p->DBEditJSRS, QStringLiteral("2"));
        F::Pick(p->ExpComQTRQK, QStringLiteral("否"));
        F::Pick(p->EcbGMJNJW, QStringLiteral("境内"));
        F::Pick(p->EcbGMDZXQ, QStringLiteral("越秀区"));
        F::Type(p->DBEditGMDZ00, QStringLiteral("北京路1号"));
        // 境外 spares the rest of the address eaten, so none of it is entered and the save still
        // passes.
        F::Pick(p->EcbJSJNJW, QStringLiteral("境外"));
        p->BtnSaveSP->click();
        QVERIFY2(f.presenter.boxes.isEmpty(), qPrintable(f.LastBox()));
        QCOMPARE(f.Rows(QStringLiteral("select SPMC00||GMDZSF||GMDZCS||GMDZXQ from YS_SYSPMX where DJID00=112")),
                 QStringList{QStringLiteral("米饭广东省广州市越秀区")});
    }

    // A new case saved from the tool bar while the second page shows: its lists are loaded then.
    void savedFromTheToolBarWhileThePageShows()
    {
        SecondPageFixture f;
        // Case id 0 opens a case that has not been stored yet, so the second page has no id to
        // load its lists by.
        auto w = f.Open(QStringLiteral("0"), DemoCases::kWaitingVisit, DemoCases::kWaitingDate, QStringLiteral("1"),
                        DemoCases::kWaitingPatient);
        fillValid(*w);
        F::ShowPage(*w);
        auto *p = w->TabSheet2;
        F::Type(p->DBEditSPMC, QStringLiteral("粥"));
        // click() needs the button enabled, not visible, so it works from the second page as well.
        w->BtnSave->click();
        QVERIFY2(f.presenter.boxes.isEmpty(), qPrintable(f.LastBox()));
        // The first save gives the case its id, and with it both lists must open without leaving
        // the page and coming back.
        QVERIFY(p->QuerySPMX->IsOpen() && p->QueryBBMX->IsOpen());
        QCOMPARE(p->DBEditSPMC->text(), QString()); // typed before the case had an id: never stored, no longer shown
        QVERIFY(w->tlb1->isHidden());
        F::Pick(p->ExpComSFHYSP, QStringLiteral("是"));
        p->BtnAddSP->click();
        fillFood(*w, QStringLiteral("米饭"));
        p->BtnSaveSP->click();
        QVERIFY2(f.presenter.boxes.isEmpty(), qPrintable(f.LastBox()));
        // The new case id is not known here, so the row is found through the visit. The Y shows
        // that the answer was stored along with the food.
        QCOMPARE(f.Rows(QStringLiteral("select f.SPMC00||r.SFHYSP from YS_SYSPMX f join YS_SYJBDJ r on r.DJID00=f.DJID00 "
                                       "where r.ZYGHID=%1").arg(DemoCases::kWaitingVisit)),
                 QStringList{QStringLiteral("米饭Y")});
    }

    void pastedTextIsCutToItsColumn_data()
    {
        // size is the length, in characters, at which the text is cut and stored.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("size");
        QTest::newRow("food name") << "DBEditSPMC" << "SPMC00" << 100;
        QTest::newRow("address eaten") << "DBEditJSDZ00" << "JSDZ00" << 200;
    }

    // A pasted text too long for its column: cut with a notice, and the food is
    // stored rather than refused with the database's error.
    void pastedTextIsCutToItsColumn()
    {
        QFETCH(QString, control);
        QFETCH(QString, column);
        QFETCH(int, size);
        SecondPageFixture f;
        auto w = foodBeingAdded(f);
        auto *edit = w->TabSheet2->findChild<QLineEdit *>(control);
        edit->setFocus(Qt::TabFocusReason);
        // Selected so that the paste replaces the text fillFood left there.
        edit->selectAll();
        // 63 characters too many: for the name 163 are pasted and 100 must remain. 粥 takes three
        // bytes in UTF-8, so a limit counted in bytes would cut much earlier and show here.
        QApplication::clipboard()->setText(QString(size + 63, u'粥'));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text().size(), size);
        QVERIFY(QToolTip::isVisible());
        w->TabSheet2->BtnSaveSP->click();
        QVERIFY2(f.presenter.boxes.isEmpty(), qPrintable(f.LastBox()));
        QCOMPARE(f.Rows(QStringLiteral("select length(%1) from YS_SYSPMX where DJID00=112").arg(column)),
                 QStringList{QString::number(size)});
    }

    // A dictionary name longer than its column: the save names the field and
    // stores nothing, instead of the database's refusal.
    void tooLongChoiceIsRefusedAtItsField()
    {
        SecondPageFixture f;
        const QString category = QStringLiteral("其他") + QString(59, u'x'); // 61 characters in 65 bytes
        // Added before the page opens, so that its list can offer the entry to the pick below.
        f.data.Add(QStringLiteral("insert into BM_TYZD00 (ZDMC00, BH0000, MC0000, XSXH00) values ('食源性疾病登记食品分类', '99', '%1', 99);")
                       .arg(category));
        auto w = foodBeingAdded(f);
        F::Pick(w->TabSheet2->ExpComSPFL, category);
        w->TabSheet2->BtnSaveSP->click();
        // The message counts 61 characters, not 65 bytes, against a limit of 60, so the name is
        // one character too long.
        QCOMPARE(f.LastBox(), QStringLiteral("食品分类太长：最多 60 个字，现有 61 个字，请修改后再保存！"));
        QCOMPARE(w->focusWidget(), w->TabSheet2->ExpComSPFL);
        QCOMPARE(f.Rows(QStringLiteral("select count(*) from YS_SYSPMX where DJID00=112")), QStringList{QStringLiteral("0")});
    }
};

// Supplies a main with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestFoodRecords)
#include "tst_foodrecords.moc"
