/*
 * Qt Test cases that work the registration window by key events and check where the focus lands,
 * what the boxes and combos show and, for whole cases, the row saved in YS_SYJBDJ. init makes a
 * new RegistrationFixture in fx before every test and data row, and cleanup drops it. Changes to
 * parameters or to the patient's record go through fx before the window is opened, which then
 * starts from them. The press helpers send a key to whatever holds the focus at that moment, so a
 * sequence follows the window's own moves, and one wrong landing misdirects the keys after it.
 */
#include "controls/ExpandComboBox.h"
#include "RegistrationFixture.h"
#include "registration/SymptomChecklist.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

namespace {

using namespace DemoCases;

// Empty when nothing has the focus, so a lost focus shows as a failed comparison instead of a
// crash.
QString focusName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// A Chinese character delivered by a key, as some keyboards and input tools do.
void typeCharacter(QChar c)
{
    // QTest::keyClick takes a Latin character or a key code, so the event is built by hand: no
    // known key, with the character as its text. It is a press without a release, enough for code
    // that reads the text.
    QKeyEvent e(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(QApplication::focusWidget(), &e);
}

void press(const QString &keys)
{
    // The focus widget is looked up again for each character, since a letter may move the focus.
    // In "fx " from Chk1 the letters lead to Chk30 and the blank then ticks that box, not Chk1.
    for (QChar c : keys) {
        if (c == u' ') QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        else if (c.unicode() >= 128) typeCharacter(c);
        else QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// The mark is a dynamic property. A combo that never received it yields an invalid QVariant, which
// reads as false, so unmarked and unset look the same.
bool proposed(const TExpandComboBox *combo)
{
    return combo->property("proposal").toBool();
}

}

// The registration window worked by keyboard: checklist keys, initials in
// combos, the residence proposed from a waiting visit's address text.
class TestRegistrationKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<RegistrationFixture> fx;

    // Both texts are pasted into the query as they are, so column may be a whole expression; the
    // tests join several columns with || to compare them in one go.
    QString stored(const char *column, const QString &where)
    {
        return fx->data.Value(QStringLiteral("select %1 from YS_SYJBDJ where %2").arg(QLatin1StringView(column), where));
    }

private slots:
    // Runs before each data row as well. The tests hold the window in a local, which is gone by
    // the time cleanup drops the fixture.
    void init() { fx = std::make_unique<RegistrationFixture>(); }
    void cleanup() { fx.reset(); }

    // A new registration opens at the first required entry still empty.
    void opensAtTheFirstEntryToFill_data()
    {
        // change is an SQL statement run before the window opens, or empty for the record as it
        // is. A missing telephone moves the start from EcbBRSY to EditLXDH, because that entry
        // comes earlier and is now empty.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("focus");
        QTest::newRow("belonging, the rest from the visit") << "" << "EcbBRSY";
        QTest::newRow("no telephone") << "update BM_BRJBXX set LXDH00=NULL where BRID00=300013;" << "EditLXDH";
    }

    void opensAtTheFirstEntryToFill()
    {
        QFETCH(QString, change);
        QFETCH(QString, focus);
        if (!change.isEmpty()) fx->data.Add(change);
        auto w = fx->OpenWaiting();
        QCOMPARE(focusName(), focus);
        auto *frame = w->findChild<QWidget *>(QStringLiteral("FocusFrame"));
        QVERIFY(frame && frame->isVisible());
        w->Item(1)->setFocus();
        // geometry() is relative to the parent, so the frame must share the parent of the focused
        // control before the two rectangles can be compared. Moving to a checklist box therefore
        // has to move the frame to another parent.
        QCOMPARE(frame->parentWidget(), w->Item(1)->parentWidget());
        QVERIFY(frame->geometry().contains(w->Item(1)->geometry()));
    }

    // Shift+Enter passes what is filled, on to the next required entry still empty.
    void shiftEnterGoesToTheNextEntryToFill_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("past the proposed residence to the occupation") << "EcbBRSY" << "EcbZY";
        QTest::newRow("from the identity number to belonging") << "EditSFZH" << "EcbBRSY";
        // The onset date is already filled on opening and is passed over; its time still has to be
        // entered.
        QTest::newRow("past the onset date to its time") << "EcbZY" << "dtpFBSJ";
        QTest::newRow("nothing left: the checklist") << "chkCZ" << "Chk1";
        QTest::newRow("from the checklist: the diagnosis") << "Chk2" << "Chk81";
    }

    void shiftEnterGoesToTheNextEntryToFill()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        // With Y2 the checklist has the diagnosis boxes, which the row ending at Chk81 needs.
        fx->SetParameter("YS_SFQYSYJCDJ", "Y2");
        auto w = fx->OpenWaiting();
        w->findChild<QWidget *>(from)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(focusName(), to);
    }

    // Tab leaves a picker for the next entry, Shift+Tab comes back; Left and
    // Right move between its fields.
    void tabLeavesAPickerArrowsMoveInIt_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("next");
        QTest::newRow("birth date") << "DtpCSRQ" << "EditJHRXM";
        QTest::newRow("onset date") << "dtpFBRQ" << "dtpFBSJ";
        QTest::newRow("onset time, past the visit's own") << "dtpFBSJ" << "ChbSWRQ";
    }

    void tabLeavesAPickerArrowsMoveInIt()
    {
        QFETCH(QString, picker);
        QFETCH(QString, next);
        auto w = fx->OpenWaiting();
        auto *p = w->findChild<QDateTimeEdit *>(picker);
        p->setFocus(Qt::TabFocusReason);
        // Starts from the first field, whatever field the focus change had selected.
        p->setSelectedSection(p->sectionAt(0));
        for (int field = 1; field < p->sectionCount(); ++field) {
            press(Qt::Key_Right);
            QCOMPARE(p->currentSectionIndex(), field);
        }
        // For a date with three fields, Right visits 1 and 2 and Left then visits 1 and 0. The
        // picker is left at its first field, where a plain QDateTimeEdit would use Tab to go to
        // the next field, so the Tab below really tests leaving it.
        for (int field = p->sectionCount() - 2; field >= 0; --field) {
            press(Qt::Key_Left);
            QCOMPARE(p->currentSectionIndex(), field);
        }
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), next);
        // Coming back must land on the picker itself, which shows that the entry order is the same
        // in both directions.
        press(Qt::Key_Backtab);
        QCOMPARE(focusName(), picker);
    }

    // Digits typed on a ticked box go into the field its tick enabled; on an unticked one they do nothing.
    void digitsOnATickedBoxGoIntoItsField()
    {
        auto w = fx->OpenWaiting();
        // The digit must be ignored here: the focus stays and the field stays empty, since an
        // unticked box has its field disabled.
        w->Item(26)->setFocus(Qt::TabFocusReason); // 呕吐：, not ticked
        press(QStringLiteral("3"));
        QCOMPARE(focusName(), QStringLiteral("Chk26"));
        QCOMPARE(w->EditOTCS->text(), QString());
        w->Item(1)->setFocus(Qt::TabFocusReason);
        // The blank ticks the box and enables EditWD. The 3 arrives at the box, moves the focus
        // and must not be lost on the way; the remaining characters go straight to the field.
        press(QStringLiteral(" 38.5"));
        QCOMPARE(focusName(), QStringLiteral("EditWD"));
        QCOMPARE(w->EditWD->text(), QStringLiteral("38.5"));
    }

    void checklistKeysMoveTheFocus_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("to");
        // The key and modifier columns are declared int, and a data row must be streamed in the
        // declared types, hence the casts here and their reversal in the test.
        const int none = Qt::NoModifier;
        QTest::newRow("right along a row") << "Y2" << "Chk1" << int(Qt::Key_Right) << none << "Chk2";
        QTest::newRow("right at a line's end to the next line") << "Y2" << "Chk10" << int(Qt::Key_Right) << none << "Chk11";
        QTest::newRow("left at a line's start to the line before") << "Y2" << "Chk11" << int(Qt::Key_Left) << none << "Chk10";
        QTest::newRow("down to the box below") << "Y2" << "Chk2" << int(Qt::Key_Down) << none << "Chk14";
        QTest::newRow("down across a group frame") << "Y2" << "Chk21" << int(Qt::Key_Down) << none << "Chk24";
        QTest::newRow("up across a group frame") << "Y2" << "Chk24" << int(Qt::Key_Up) << none << "Chk21";
        QTest::newRow("right into the group beside") << "Y2" << "Chk46" << int(Qt::Key_Right) << none << "Chk39";
        QTest::newRow("left into the group beside") << "Y2" << "Chk39" << int(Qt::Key_Left) << none << "Chk46";
        QTest::newRow("up at the top stays") << "Y2" << "Chk1" << int(Qt::Key_Up) << none << "Chk1";
        // This row and the next start from the same box with the same key. Only the parameter
        // differs: Y2 has diagnosis boxes below to go to, Y has none, so the focus stays.
        QTest::newRow("down into the diagnosis boxes") << "Y2" << "Chk75" << int(Qt::Key_Down) << none << "Chk81";
        QTest::newRow("down at the last symptoms stays without diagnosis boxes") << "Y" << "Chk75" << int(Qt::Key_Down) << none << "Chk75";
        // Tab goes to the first box of the next group, whatever box it starts from. Shift+Tab
        // below likewise goes from Chk28 to Chk1, the first box of the group before and not its
        // last.
        QTest::newRow("tab to the next group") << "Y2" << "Chk3" << int(Qt::Key_Tab) << none << "Chk24";
        QTest::newRow("tab past the group's edits") << "Y2" << "Chk30" << int(Qt::Key_Tab) << none << "Chk43";
        QTest::newRow("tab to the group beside") << "Y2" << "Chk43" << int(Qt::Key_Tab) << none << "Chk39";
        QTest::newRow("tab from the history leaves the checklist") << "Y2" << "Chk90" << int(Qt::Key_Tab) << none << "ExpComZQSYKSS";
        QTest::newRow("tab from the last symptoms leaves the checklist") << "Y" << "Chk75" << int(Qt::Key_Tab) << none << "ExpComZQSYKSS";
        QTest::newRow("shift+tab to the group before") << "Y2" << "Chk28" << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "Chk1";
        QTest::newRow("enter keeps the entry order") << "Y2" << "Chk2" << int(Qt::Key_Return) << none << "Chk3";
        // Chk1 is not ticked, so its field is disabled and Enter goes on to Chk2. In
        // keyboardOnlyRegistration the box is ticked first and Enter leads to EditWD.
        QTest::newRow("enter passes a disabled edit") << "Y2" << "Chk1" << int(Qt::Key_Return) << none << "Chk2";
    }

    void checklistKeysMoveTheFocus()
    {
        QFETCH(QString, parameter);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, to);
        fx->SetParameter("YS_SFQYSYJCDJ", parameter.toLatin1().constData());
        auto w = fx->OpenWaiting();
        w->findChild<QWidget *>(from)->setFocus();
        press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(focusName(), to);
    }

    void initialsFindABox_data()
    {
        // checked lists the boxes ticked at the end, joined by commas in number order; an empty
        // text means that searching ticked nothing.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("checked");
        QTest::newRow("发热 is the focused box itself") << "fr" << "Chk1" << "";
        QTest::newRow("腹泻 性状：") << "fx" << "Chk30" << "";
        QTest::newRow("腹痛") << "ft" << "Chk28" << "";
        QTest::newRow("肥皂/咸味, its sign passed over") << "fzx" << "Chk17" << "";
        QTest::newRow("letters in order when no caption starts so") << "fxxz" << "Chk30" << "";
        QTest::newRow("a diagnosis box") << "jx" << "Chk81" << "";
        QTest::newRow("its characters") << "腹痛" << "Chk28" << "";
        // fr finds 发热, but no caption goes on with another f, so the search begins again at that f
        // and the x makes it fx, which is 腹泻.
        QTest::newRow("a slip starts over") << "frfx" << "Chk30" << "";
        QTest::newRow("nothing matches: the focus stays") << "vv" << "Chk1" << "";
        QTest::newRow("space toggles the box found") << "fx " << "Chk30" << "Chk30";
        // The blank ticks the box and ends the search. The second qt therefore starts afresh from
        // Chk23 and goes on to the next 其他, leaving both ticked.
        QTest::newRow("the same initials again go to the next 其他") << "qt qt " << "Chk38" << "Chk23,Chk38";
    }

    void initialsFindABox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, to);
        QFETCH(QString, checked);
        auto w = fx->OpenWaiting();
        w->Item(1)->setFocus();
        press(typed);
        QCOMPARE(focusName(), to);
        QStringList set;
        for (int n = 1; n <= SymptomChecklist::kItemCount; ++n)
            if (w->Item(n)->isChecked()) set << SymptomChecklist::ControlName(n);
        QCOMPARE(set.join(u','), checked);
        auto *tip = w->findChild<QLabel *>(QStringLiteral("TypedInitialsTip"));
        QVERIFY(tip);
        // A blank ends the search, so the tip is checked only for texts without one at the end.
        // Its text must be the tail of what was typed, since after a slip such as frfx the dropped
        // letters no longer belong to it.
        if (!typed.endsWith(u' ')) QVERIFY(tip->isVisible() && typed.endsWith(tip->text()));
    }

    void toggledBoxEnablesItsEdit()
    {
        auto w = fx->OpenWaiting();
        w->Item(1)->setFocus();
        press(QStringLiteral("fx "));
        QVERIFY(w->EditFXCS->isEnabled());
        // With the box ticked Enter goes into its fields, and EditFXXZBX comes first, before
        // EditFXCS.
        press(Qt::Key_Return);
        QCOMPARE(w->focusWidget(), w->EditFXXZBX);
    }

    void aPauseStartsANewSearch()
    {
        auto w = fx->OpenWaiting();
        w->Item(1)->setFocus();
        // The events carry their own timestamps, so a pause can be tested without waiting. The key
        // code is counted from Key_A: f is 5 past a and gives Key_F, which holds for small letters
        // alone.
        auto typeAt = [](char letter, quint64 ms) {
            QKeyEvent e(QEvent::KeyPress, Qt::Key_A + (letter - 'a'), Qt::NoModifier, QString(QLatin1Char(letter)));
            e.setTimestamp(ms);
            QApplication::sendEvent(QApplication::focusWidget(), &e);
        };
        typeAt('f', 1000);
        QCOMPARE(focusName(), QStringLiteral("Chk4")); // 发绀, the first f after 发热
        // Four seconds after the f. Taken together, the two letters would have led to Chk30.
        typeAt('x', 5000);
        QCOMPARE(focusName(), QStringLiteral("Chk43")); // 胸闷: "x" alone, not "fx"
    }

    void combosTakeInitials_data()
    {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("province") << "EcbSheng" << "gd" << "广东省";
        // The letters need not be neighbours: t and q fit 天河区 although 河 lies between. Both county
        // rows rely on the proposed 广州市, whose counties fill the list.
        QTest::newRow("county by letters in order") << "EcbXian" << "tq" << "天河区";
        QTest::newRow("county by its initials") << "EcbXian" << "hz" << "海珠区";
        QTest::newRow("belonging") << "EcbBRSY" << "ws" << "外省";
        // w alone fits both 外省 and 外籍, so the second letter decides, and it must refine the first
        // choice instead of starting a new search.
        QTest::newRow("belonging, same first letter") << "EcbBRSY" << "wj" << "外籍";
        QTest::newRow("antibiotics no") << "ExpComZQSYKSS" << "f" << "否";
        QTest::newRow("antibiotics yes") << "ExpComZQSYKSS" << "s" << "是";
        QTest::newRow("stool kind") << "EditFXXZBX" << "sy" << "水样便";
        // The combo had no choice before, so the empty text means that unmatched letters neither
        // pick an entry nor remain as typed text.
        QTest::newRow("nothing matches: the choice stays") << "ExpComZQSYKSS" << "vv" << "";
    }

    void combosTakeInitials()
    {
        QFETCH(QString, combo);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        auto w = fx->OpenWaiting(); // its residence is proposed as 广东省 广州市 天河区
        auto *c = w->findChild<TExpandComboBox *>(combo);
        c->setFocus();
        press(typed);
        QCOMPARE(c->currentText(), text);
    }

    void provinceByInitialsRefillsTheCascade()
    {
        auto w = fx->OpenWaiting();
        w->EcbSheng->setFocus();
        // Choosing a province brings its first city and a blank county, and the proposal taken
        // from the address text no longer holds, so the marks checked below are gone.
        press(QStringLiteral("zj"));
        QCOMPARE(w->EcbSheng->currentText(), QStringLiteral("浙江省"));
        QCOMPARE(w->EcbShi->currentText(), QStringLiteral("杭州市"));
        QCOMPARE(w->EcbXian->currentText(), QString());
        QVERIFY(!proposed(w->EcbSheng) && !proposed(w->EcbShi) && !proposed(w->EcbXiang));
    }

    void residenceProposedFromTheAddressText_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("levels");
        // proposals counts the combos marked as proposed, which can be fewer than those showing a
        // text: a level filled with its list's first item is shown but not marked.
        QTest::addColumn<int>("proposals");
        QTest::newRow("all four levels") << "广东省广州市天河区天河南街道天河南二路29号701房"
                                         << QStringList{"广东省", "广州市", "天河区", "天河南街道"} << 4;
        QTest::newRow("blanks between the names") << " 浙江省 杭州市 西湖区 文二西路808号"
                                                   << QStringList{"浙江省", "杭州市", "西湖区", ""} << 3;
        // The address has no city name between 北京市 and 朝阳区. The city 市辖区 is shown without a mark,
        // and the search goes on below it, so two of three shown levels count.
        QTest::newRow("a municipality's 市辖区 looked past") << "北京市朝阳区建国路88号"
                                                           << QStringList{"北京市", "市辖区", "朝阳区", ""} << 2;
        // 杭州市 is not a city of 广东省, so the search stops after the province. The city falls back to
        // the first item, 广州市, and 西湖区 is not looked for, which leaves one mark.
        QTest::newRow("a city not of the province") << "广东省杭州市西湖区" << QStringList{"广东省", "广州市", "", ""} << 1;
        QTest::newRow("no name of the tree: first items") << "天河南二路29号" << QStringList{"北京市", "市辖区", "", ""} << 0;
        QTest::newRow("no address text") << "" << QStringList{"北京市", "市辖区", "", ""} << 0;
    }

    void residenceProposedFromTheAddressText()
    {
        QFETCH(QString, address);
        QFETCH(QStringList, levels);
        QFETCH(int, proposals);
        // An empty address is stored as NULL, written without quotes. Other texts are set between
        // quotes as they are, so an address in the data rows must not contain one itself.
        fx->data.Add(QStringLiteral("update BM_BRJBXX set JTDZ00=%1 where BRID00=300013;")
                         .arg(address.isEmpty() ? QStringLiteral("NULL") : u'\'' + address + u'\''));
        auto w = fx->OpenWaiting();
        const QList<TExpandComboBox *> combos{w->EcbSheng, w->EcbShi, w->EcbXian, w->EcbXiang};
        QStringList shown;
        int marked = 0;
        for (TExpandComboBox *c : combos) {
            shown << c->currentText();
            // Adds 1 for a marked combo and 0 for another.
            marked += proposed(c);
        }
        QCOMPARE(shown, levels);
        QCOMPARE(marked, proposals);
    }

    void changingAProposalClearsItsMarkAndThoseBelow()
    {
        auto w = fx->OpenWaiting();
        QVERIFY(proposed(w->EcbSheng) && proposed(w->EcbXiang));
        w->EcbShi->setFocus();
        press(QStringLiteral("sz")); // 深圳市
        QCOMPARE(w->EcbShi->currentText(), QStringLiteral("深圳市"));
        // The mark above the changed level stays, since 广东省 still comes from the address text. The
        // county and the town depended on the old city and lose theirs.
        QVERIFY(proposed(w->EcbSheng));
        QVERIFY(!proposed(w->EcbShi) && !proposed(w->EcbXian) && !proposed(w->EcbXiang));
    }

    void registeredCaseKeepsItsStoredResidence()
    {
        // The address text names a place in another province on purpose: if a stored case were
        // given a proposal as well, its residence would turn into 浙江省.
        fx->data.Add(QStringLiteral("update YS_SYJBDJ set DZSF00='广东省', DZDJS0='广州市', DZXQ00='不在字典区', DZXZ00=NULL,"
                                    " BRLXDZ='浙江省杭州市西湖区文二西路808号' where DJID00=101;"));
        auto w = fx->Open(kCase, kCaseVisit, kCaseDate, QStringLiteral("0"));
        QCOMPARE(w->EcbSheng->currentText(), QStringLiteral("广东省"));
        QCOMPARE(w->EcbShi->currentText(), QStringLiteral("广州市"));
        QCOMPARE(w->EcbXian->currentText(), QStringLiteral("不在字典区")); // shown as text, no item
        // A county the dictionary lacks has no item to select, yet its text must stay visible, or
        // a later save could lose it.
        QCOMPARE(w->EcbXian->ItemIndex(), -1);
        for (TExpandComboBox *c : {w->EcbSheng, w->EcbShi, w->EcbXian, w->EcbXiang}) QVERIFY(!proposed(c));
    }

    // A typical case entered by keys alone, judged by the row it saves.
    void keyboardOnlyRegistration()
    {
        auto w = fx->OpenWaiting();
        // The window opens at EcbBRSY, past the identity number, so a click moves back to the
        // first entry.
        QTest::mouseClick(w->EditSFZH, Qt::LeftButton); // the Enter path from the group's first entry
        press(Qt::Key_Return); // identity number, from the patient's record
        press(Qt::Key_Return); // birth date
        press(Qt::Key_Return); // guardian
        press(Qt::Key_Return); // work unit
        press(Qt::Key_Return); // telephone, from the patient's record
        press(QStringLiteral("bx"));
        press(Qt::Key_Return);
        for (int i = 0; i < 4; ++i) press(Qt::Key_Return); // the proposed residence and the address text
        press(QStringLiteral("gr"));
        press(Qt::Key_Return);
        press(Qt::Key_Return); // onset date
        // Four digits fill hours and minutes without a key to change fields; the seconds are 00 in
        // the stored 08:30:00.
        press(QStringLiteral("0830"));
        for (int i = 0; i < 5; ++i) press(Qt::Key_Return); // onset time, death, township, 初诊, 复诊 (the read-only age passed)
        // Checks the count of Enters so far. One too many or too few would send the keys below to
        // the wrong controls.
        QCOMPARE(w->focusWidget(), w->Item(1));
        press(QStringLiteral(" "));
        press(Qt::Key_Return);
        QTest::keyClicks(w->EditWD, QStringLiteral("38.5"));
        press(Qt::Key_Return);
        // The search starts from the box that Enter reached after the temperature. The blank ticks
        // 腹泻, and the next Enter goes to its stool kind.
        press(QStringLiteral("fx "));
        press(Qt::Key_Return);
        press(QStringLiteral("sy"));
        press(Qt::Key_Return);
        press(QStringLiteral("5"));
        press(Qt::Key_Return);
        // Three searches in a row, each closed by a blank that ticks the box found. They run from
        // the symptoms into the diagnosis boxes without a key to change groups.
        press(QStringLiteral("ft jx w "));
        press(Qt::Key_Tab);
        QCOMPARE(w->focusWidget(), w->ExpComZQSYKSS);
        press(QStringLiteral("f"));
        w->BtnSave->click(); // Alt+S, the button's mnemonic, needs a platform that delivers shortcuts
        QVERIFY2(fx->presenter.boxes.isEmpty(), qPrintable(fx->presenter.boxes.value(0).text));

        // The case id is given out by the save, so the row is found by the waiting visit.
        const QString row = QStringLiteral("ZYGHID=7431068");
        QCOMPARE(stored("BRLS00", row), QStringLiteral("本县区"));
        QCOMPARE(stored("DZSF00||DZDJS0||DZXQ00||DZXZ00", row), QStringLiteral("广东省广州市天河区天河南街道"));
        QCOMPARE(stored("BRZY00", row), QStringLiteral("工人"));
        QCOMPARE(stored("FBSJ00", row), QStringLiteral("08:30:00"));
        QCOMPARE(stored("BRTW00||'/'||FXXZBX||'/'||FXCS00||'/'||ZQYKSS", row), QStringLiteral("38.5/水样便/5/N"));
        // The keys tick five boxes with five blanks, while six columns read Y, so one of them is
        // set by the entry itself and not by a key of its own.
        QCOMPARE(stored("SYZZ01||SYZZ28||SYZZ30||SYZZ32||SYZZ81||SYZZ90", row), QStringLiteral("YYYYYY"));
        // Boxes left alone are stored as N, not left empty.
        QCOMPARE(stored("SYZZ02||SYZZ23||SYZZ89", row), QStringLiteral("NNN"));
    }

    // The same kind of case by the short path: opened at 病人属于, Shift+Enter
    // past the filled residence, Ctrl+Enter to the checklist and to the
    // diagnosis, digits on a ticked box into its field, the read-only age
    // passed; onset the day before at a typed time. Judged by the row it saves.
    void shortPathRegistration()
    {
        auto w = fx->OpenWaiting();
        int keys = 0;
        // type counts one per character, key one per stroke whatever modifier is held, so
        // Shift+Enter counts as one.
        auto type = [&keys](const QString &text) { press(text); keys += int(text.size()); };
        auto key = [&keys](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { press(k, m); ++keys; };
        QCOMPARE(w->focusWidget(), w->EcbBRSY);
        // One letter is enough for 本县区 here, where the longer test types bx. The stored row below
        // confirms the choice.
        type(QStringLiteral("b"));
        key(Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(w->focusWidget(), w->EcbZY);
        type(QStringLiteral("g"));
        key(Qt::Key_Return);
        type(QStringLiteral("..")); // onset date: to its day, the day before the visit
        // The two dots step from year to month to day, and Down then takes one from the day. The
        // stored onset date ends in 21 for a visit on the 22nd.
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        type(QStringLiteral("0830"));
        // Goes straight from the onset time to the checklist, in place of the five Enters of the
        // longer test.
        key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(w->focusWidget(), w->Item(1));
        type(QStringLiteral(" 38.5"));
        key(Qt::Key_Return);
        type(QStringLiteral("fx "));
        key(Qt::Key_Return);
        type(QStringLiteral("s"));
        key(Qt::Key_Return);
        type(QStringLiteral("6"));
        key(Qt::Key_Return);
        type(QStringLiteral("ft "));
        // From a symptom box the same keys go on to the first diagnosis box, so what Ctrl+Enter
        // does depends on where it is pressed.
        key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(w->focusWidget(), w->Item(81));
        // The first blank ticks the box just reached. Then w searches on from there and the second
        // blank ticks what it found.
        type(QStringLiteral(" w "));
        key(Qt::Key_Tab);
        QCOMPARE(w->focusWidget(), w->ExpComZQSYKSS);
        type(QStringLiteral("f"));
        w->BtnSave->click(); // Alt+S
        ++keys;
        QVERIFY2(fx->presenter.boxes.isEmpty(), qPrintable(fx->presenter.boxes.value(0).text));
        // Printed for information; no limit is checked, so a longer path would not fail the test.
        qInfo("keystrokes in the window: %d", keys);

        const QString row = QStringLiteral("ZYGHID=7431068");
        QCOMPARE(stored("BRLS00||'/'||BRZY00||'/'||FBRQ00||'/'||FBSJ00", row), QStringLiteral("本县区/工人/20261221/08:30:00"));
        QCOMPARE(stored("DZSF00||DZDJS0||DZXQ00||DZXZ00", row), QStringLiteral("广东省广州市天河区天河南街道"));
        QCOMPARE(stored("BRTW00||'/'||FXXZBX||'/'||FXCS00||'/'||ZQYKSS", row), QStringLiteral("38.5/水样便/6/N"));
        QCOMPARE(stored("SYZZ01||SYZZ28||SYZZ30||SYZZ32||SYZZ81||SYZZ90", row), QStringLiteral("YYYYYY"));
        QCOMPARE(stored("SYZZ02||SYZZ23||SYZZ89", row), QStringLiteral("NNN"));
    }

    void initialsOnAControlWithoutTextFindTheBox_data()
    {
        QTest::addColumn<QString>("from");
        // Controls that have no use for letters. A combo keeps them for its own choice, as
        // combosTakeInitials shows, while from these the letters must start a search in the
        // checklist.
        QTest::newRow("follow-up box") << "chkFZ";
        QTest::newRow("death box") << "ChbSWRQ";
        QTest::newRow("onset time") << "dtpFBSJ";
    }

    void initialsOnAControlWithoutTextFindTheBox()
    {
        QFETCH(QString, from);
        auto w = fx->OpenWaiting();
        w->findChild<QWidget *>(from)->setFocus(Qt::TabFocusReason);
        press(QStringLiteral("fx"));
        // Both letters have to count. The first may already move the focus into the checklist, and
        // the second must continue that search, not begin another.
        QCOMPARE(focusName(), QStringLiteral("Chk30"));
    }
};

QTEST_MAIN(TestRegistrationKeyboard)
#include "tst_registrationkeyboard.moc"
