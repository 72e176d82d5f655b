/*
 * Drives the real registration window with simulated keys and mouse clicks, then checks either the
 * row its save button stores or the window's own focus, visibility and geometry. Tests that save
 * follow one path: open the window, fill it with valid values, focus a control, type, save, and
 * read a column back from YS_SYJBDJ. Focus has to be set before typing, because keys go to
 * whichever widget holds it. The fixture, shared by the helpers, holds the data and the recorded
 * message boxes, and is rebuilt for every test and data row.
 */
#include "CaseEntry.h"
#include "RegistrationFixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QToolTip>

namespace {

using namespace DemoCases;

// Keys as a doctor types them into the focused control: 'R' is the Right arrow.
void typeKeys(QWidget *control, const QString &keys)
{
    // The focus widget is looked up again for every key, so typing follows the focus if a key
    // moves it. "2026R1R5" sends 2026, Right, 1, Right, 5; a capital R therefore can't be typed as
    // a letter, and the other keys must be Latin-1.
    for (QChar c : keys) {
        if (c == u'R') QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        else QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    // The argument only names the target at the call; callers must have given it the focus
    // beforehand.
    Q_UNUSED(control);
}

}

// Entry faults met by doctors on the registration window, each driven by
// keys on the real window and judged by the row the save stores.
class TestEntryFaults : public QObject {
    Q_OBJECT

    std::unique_ptr<RegistrationFixture> fx;

    QString stored(const char *column)
    {
        // The column text is spliced into the select, so callers can pass an SQL expression such
        // as length(BRLXDZ) or a concatenation as well as a plain column name. It reads the row of
        // kWaitingVisit only.
        return fx->data.Value(
            QStringLiteral("select %1 from YS_SYJBDJ where ZYGHID=%2").arg(QLatin1StringView(column), kWaitingVisit));
    }

    void save(TFrmYS_SYXJBDJ &w)
    {
        // The click is synchronous, so a box raised by the save handler is already recorded at the
        // next line, whose failure message quotes the first one. A failed check returns from this
        // helper only; the calling test carries on.
        w.BtnSave->click();
        QVERIFY2(fx->presenter.boxes.isEmpty(), qPrintable(fx->presenter.boxes.value(0).text));
    }

private slots:
    void init() { fx = std::make_unique<RegistrationFixture>(); }
    // Each test holds its window in a local pointer, which ends before the fixture is released
    // here.
    void cleanup() { fx.reset(); }

    void pickersTakeTypedDigits_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::newRow("straight through") << "dtpFBRQ" << "20251120" << "FBRQ00" << "20251120";
        QTest::newRow("Right after each completed field") << "dtpFBRQ" << "2026R12R21" << "FBRQ00" << "20261221";
        // Right closes the month after a single digit, so 1 becomes 01; the last 5 becomes day 05
        // when the focus leaves.
        QTest::newRow("Right after a field not complete") << "dtpFBRQ" << "2026R1R5" << "FBRQ00" << "20260105";
        QTest::newRow("separators after completed fields") << "DtpCSRQ" << "1991.11.20" << "BRCSRQ" << "19911120";
        QTest::newRow("separators after single digits") << "DtpCSRQ" << "1991.3.4" << "BRCSRQ" << "19910304";
        QTest::newRow("another separator key") << "DtpCSRQ" << "1991/11/20" << "BRCSRQ" << "19911120";
        QTest::newRow("time straight through") << "dtpFBSJ" << "0830" << "FBSJ00" << "08:30:00";
        QTest::newRow("time with its separator") << "dtpFBSJ" << "08:30" << "FBSJ00" << "08:30:00";
        // The colon closes the hour after one digit, giving 08, and the seconds are stored as 00.
        QTest::newRow("time, one-digit hour") << "dtpFBSJ" << "8:30" << "FBSJ00" << "08:30:00";
    }

    void pickersTakeTypedDigits()
    {
        QFETCH(QString, picker);
        QFETCH(QString, keys);
        QFETCH(QString, column);
        QFETCH(QString, value);
        auto w = fx->OpenWaiting();
        fillValid(*w);
        auto *p = w->findChild<QDateTimeEdit *>(picker);
        // A date-time edit entered by Tab starts at its first section, so the digits begin with
        // the year or the hour.
        p->setFocus(Qt::TabFocusReason);
        typeKeys(p, keys);
        // click() does not move the focus, so the picker is left explicitly to finish a last field
        // that may hold a single digit.
        w->EditSFZH->setFocus(Qt::TabFocusReason);
        save(*w);
        QCOMPARE(stored(column.toLatin1().constData()), value);
    }

    void clickedTimeFieldTakesDigits()
    {
        auto w = fx->OpenWaiting();
        fillValid(*w); // onset 10:30
        QLineEdit *text = w->dtpFBSJ->findChild<QLineEdit *>();
        w->dtpFBSJ->setFocus(Qt::TabFocusReason);
        // The width of "10:3" puts the click inside the minutes, so 45 replaces 30 while the hour
        // stays 10.
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->fontMetrics().horizontalAdvance(QStringLiteral("10:3")), text->height() / 2));
        typeKeys(text, QStringLiteral("45"));
        w->EditSFZH->setFocus(Qt::TabFocusReason);
        save(*w);
        QCOMPARE(stored("FBSJ00"), QStringLiteral("10:45:00"));
    }

    // A visit the registration view has no row for: nothing is loaded, the rules still hold.
    void nothingLoadedKeepsTheEnablingRules()
    {
        auto w = fx->OpenWaiting(kWaitingVisit, QStringLiteral("20261201"));
        QVERIFY(!w->ChbSWRQ->isChecked());
        QVERIFY(!w->DtpSWRQ->isEnabled() && !w->DtpSWSJ->isEnabled());
        QVERIFY(!w->EditWD->isEnabled());
        w->ChbSWRQ->setFocus(Qt::TabFocusReason);
        const QDate shown = w->DtpSWRQ->date();
        QTest::keyClick(w->ChbSWRQ, Qt::Key_Down);
        // Sent to the current focus rather than to the box: had the first Down moved into the
        // date, this one would change it and the comparison with shown would fail.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), w->ChbSWRQ);
        QCOMPARE(w->DtpSWRQ->date(), shown);
    }

    void strayArrowsChangeNothing_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::newRow("Down on 死亡时间") << "ChbSWRQ" << int(Qt::Key_Down);
        QTest::newRow("Right on 死亡时间") << "ChbSWRQ" << int(Qt::Key_Right);
        QTest::newRow("Up on 复诊") << "chkFZ" << int(Qt::Key_Up);
    }

    // Arrows on a check box leave the focus there; the proposed township stays as proposed.
    void strayArrowsChangeNothing()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        auto w = fx->OpenWaiting();
        fillValid(*w);
        pick(w->EcbXiang, QStringLiteral("北京街道"));
        auto *box = w->findChild<QWidget *>(from);
        box->setFocus(Qt::TabFocusReason);
        // Repeated on whatever has the focus, so an arrow that escaped the box would go on to
        // alter the control it reached.
        for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), box);
        save(*w);
        QCOMPARE(stored("DZXZ00"), QStringLiteral("北京街道"));
        // A null and an empty QString compare equal, so either counts as no date stored.
        QCOMPARE(stored("SWRQ00"), QString());
    }

    // A combo reached by the program (a refused save's focus, a jump) keeps its
    // choice under the arrows; reached by Enter it takes them.
    void arrowsChangeACombosChoiceOnlyWhenTheDoctorCameToIt()
    {
        auto w = fx->OpenWaiting();
        fillValid(*w);
        // OtherFocusReason stands for focus set by the program, TabFocusReason for the doctor's
        // own arrival.
        w->EcbXiang->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(w->EcbXiang->currentText(), QStringLiteral("北京街道"));
        w->EcbXian->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // With no focus widget this compares an empty name and fails, instead of dereferencing
        // null.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), QStringLiteral("EditBRJTDZ"));
        w->EcbZY->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ShiftModifier);
        w->EcbBRSY->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        save(*w);
        QCOMPARE(stored("DZXZ00"), QStringLiteral("北京街道"));
        QCOMPARE(stored("BRZY00"), QStringLiteral("教师"));
        QCOMPARE(stored("BRLS00"), QStringLiteral("本市其他县区"));
    }

    // Tab from a box just ticked goes to the field the tick enabled; digits on a box search nothing.
    void tabFromATickedBoxReachesItsField()
    {
        auto w = fx->OpenWaiting();
        fillValid(*w);
        w->Item(2)->setFocus(Qt::TabFocusReason);
        typeKeys(w->Item(2), QStringLiteral("6"));
        QCOMPARE(QApplication::focusWidget(), w->Item(2));
        auto *tip = w->findChild<QLabel *>(QStringLiteral("TypedInitialsTip"));
        // The label may not exist until initials are first typed, so a missing one passes too.
        QVERIFY(!tip || !tip->isVisible());
        w->Item(1)->setFocus(Qt::TabFocusReason);
        // Space toggles, so the box must still be unticked after fillValid.
        QTest::keyClick(w->Item(1), Qt::Key_Space);
        QTest::keyClick(w->Item(1), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->EditWD);
        typeKeys(w->EditWD, QStringLiteral("38.6"));
        QTest::keyClick(w->EditWD, Qt::Key_Tab);
        save(*w);
        // Both columns are checked in one read: Y for the tick, then 38.6 from EditWD.
        QCOMPARE(stored("SYZZ01||BRTW00"), QStringLiteral("Y38.6"));
    }

    void initialsHintLeavesWithTheFocus()
    {
        auto w = fx->OpenWaiting();
        w->Item(1)->setFocus(Qt::TabFocusReason);
        typeKeys(w->Item(1), QStringLiteral("fx"));
        auto *tip = w->findChild<QLabel *>(QStringLiteral("TypedInitialsTip"));
        QVERIFY(tip && tip->isVisible());
        // The letters may have moved the focus off Item(1), so Tab goes to the current holder. The
        // tip pointer is used again below, so the label has to be hidden, not deleted.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != w->Item(30));
        QVERIFY(!tip->isVisible());
    }

    void shiftTabFromTheAntibioticsGoesBackToTheLastBox()
    {
        auto w = fx->OpenWaiting();
        w->Item(90)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->Item(90), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->ExpComZQSYKSS);
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so both are given.
        QTest::keyClick(w->ExpComZQSYKSS, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), w->Item(90));
    }

    void focusFrameIsWhole_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("antibiotics") << "ExpComZQSYKSS";
        QTest::newRow("antibiotic's name") << "EditKSSMC";
        QTest::newRow("a box") << "Chk1";
        QTest::newRow("identity number") << "EditSFZH";
    }

    void focusFrameIsWhole()
    {
        QFETCH(QString, control);
        auto w = fx->OpenWaiting();
        auto *c = w->findChild<QWidget *>(control);
        c->setFocus(Qt::TabFocusReason);
        auto *frame = w->findChild<QWidget *>(QStringLiteral("FocusFrame"));
        QVERIFY(frame->isVisible());
        // Frame and control may have different parents, so both rectangles are mapped to window
        // coordinates before comparing.
        const QRect shown(frame->mapTo(w.get(), QPoint(0, 0)), frame->size());
        // The frame must reach at least one pixel beyond the control on each side: a 100 by 20
        // control needs 102 by 22.
        QVERIFY(shown.contains(QRect(c->mapTo(w.get(), QPoint(0, 0)), c->size()).adjusted(-1, -1, 1, 1)));
        // A child is clipped to its parent, so a frame reaching outside it would lose an edge.
        QVERIFY(frame->parentWidget()->rect().contains(frame->geometry()));
    }

    void pastedTextIsCutToItsColumn_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("size");
        QTest::newRow("address") << "EditBRJTDZ" << "BRLXDZ" << 200;
        QTest::newRow("telephone") << "EditLXDH" << "BRLXDH" << 30;
        QTest::newRow("township typed into its combo") << "EcbXiang" << "DZXZ00" << 60;
        QTest::newRow("history memo") << "MemoBS" << "BS0000" << 1000;
    }

    // Pasted Chinese text longer than the column: cut to what it holds, in
    // characters, with a notice; the save stores it instead of refusing.
    void pastedTextIsCutToItsColumn()
    {
        QFETCH(QString, control);
        QFETCH(QString, column);
        QFETCH(int, size);
        // Set before the window opens, so it applies from the start.
        fx->SetParameter("YS_SFQYSYJCDJ", "Y");
        auto w = fx->OpenWaiting();
        fillValid(*w);
        auto *c = w->findChild<QWidget *>(control);
        // Old text is cleared so that what is stored comes from the paste alone; a combo is
        // cleared through its line edit.
        if (auto *combo = qobject_cast<QComboBox *>(c)) combo->lineEdit()->clear();
        c->setFocus(Qt::TabFocusReason);
        if (auto *edit = qobject_cast<QLineEdit *>(c)) edit->clear();
        if (auto *memo = qobject_cast<QPlainTextEdit *>(c)) memo->clear();
        // For size 200 this pastes 263 characters, of which 200 must remain. The character takes
        // three bytes in UTF-8, so a cut counted in bytes would keep only 66.
        QApplication::clipboard()->setText(QString(size + 63, u'号'));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().contains(QString::number(size)), qPrintable(QToolTip::text()));
        save(*w);
        QCOMPARE(stored(QStringLiteral("length(%1)").arg(column).toLatin1().constData()), QString::number(size));
    }
};

// The class is declared in a .cpp file, so its moc output is included after it.
QTEST_MAIN(TestEntryFaults)
#include "tst_entryfaults.moc"
