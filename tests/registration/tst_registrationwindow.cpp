/*
 * Opens the registration window on a demo database and compares its widgets, with the message
 * boxes the fixture's presenter has recorded, against stored rows or fixed expectations. Qt Test
 * runs init and cleanup around every test function and data row, so changes to the database or
 * parameters do not leak from one to the next. Such changes must come before Open if the loading
 * is to meet them; made afterwards they reach only later queries, such as an address cascade or a
 * Refresh. Most altered cases are copies of case 101 stored under id 901. The fourth argument of
 * Open selects browsing with "0" and editing with "1".
 */
#include "CaseEntry.h"
#include "platform/desktop/DesktopLook.h"
#include "controls/ExpandComboBox.h"
#include "controls/DisPlayInputBDE.h"
#include "controls/InputEditBDE.h"
#include "registration/FoodSpecimenPage.h"
#include "RegistrationFixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QAbstractItemView>
#include <QToolButton>

namespace {

// Enabled as far as the control itself goes; the browsing state disables the whole page around it.
bool ownEnabled(const TFrmYS_SYXJBDJ &w, const QWidget *control)
{
    // isEnabledTo leaves Panel1's own disabled state out of the answer but still counts a disabled
    // container between it and the control. With plain isEnabled every control would report false
    // while browsing, and the enabling rules could not be observed.
    return control->isEnabledTo(w.Panel1);
}

// Chinese text arrives through the input method, not as key presses.
void typeThroughInputMethod(QWidget *target, const QString &text)
{
    // sendEvent delivers synchronously, so the target's change handlers have already run when this
    // returns and the caller can check their effect at once.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(target, &commit);
}

// A registered outpatient case of the demo data, with foods and specimens.
const QString kCase = QStringLiteral("101");
const QString kCaseVisit = QStringLiteral("7431003");
// Dates travel as yyyyMMdd text, the form the case columns hold too.
const QString kCaseDate = QStringLiteral("20261126");
// A waiting outpatient visit of the demo data.
const QString kWaitingVisit = QStringLiteral("7431068");
// The same day as the QDate(2026, 12, 22) that the new registration must show as its visit date.
const QString kWaitingDate = QStringLiteral("20261222");

// A copy of case 101 under id 901 with some columns replaced.
QString caseVariant(const QString &assignments)
{
    // The row takes a detour through a temporary table so that both ids can change before it is
    // inserted beside the original. The assignments are pasted into the SQL as they stand, so text
    // values must bring their own quotes, as in KSSMC0='loaded'. A window on the copy is opened
    // with case 901 and visit 8901.
    return QStringLiteral("create temp table c as select * from YS_SYJBDJ where DJID00=101;\n"
                          "update c set DJID00=901, ZYGHID=8901, %1;\n"
                          "insert into YS_SYJBDJ select * from c;\n"
                          "drop table c;\n").arg(assignments);
}

}

// The registration window opened on the demo database, judged by what it shows.
class TestRegistrationWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<RegistrationFixture> fx;

    // Reads one column as text straight from the table, giving an expectation that does not depend
    // on the window's loading. Column and id become part of the SQL, so pass only plain names and
    // numbers.
    QString stored(const char *column, const QString &id = kCase)
    {
        return fx->data.Value(QStringLiteral("select %1 from YS_SYJBDJ where DJID00=%2").arg(QLatin1StringView(column), id));
    }

private slots:
    // A new fixture for each data row as well: a view dropped or a parameter set by one row is
    // gone for the next.
    void init() { fx = std::make_unique<RegistrationFixture>(); }
    void cleanup() { fx.reset(); }

    // Every control of both pages shows the window's base font, as requested
    // (the face drawn is fontconfig's): nothing of the window's looks drops it.
    void controlsShowTheWindowFont()
    {
        auto w = fx->Open(DemoCases::kCase, DemoCases::kCaseVisit, DemoCases::kCaseDate, QStringLiteral("0"));
        // Qt polishes a widget when it is first shown, and styling can change its font then, so
        // the second page is brought up before its fonts are read.
        w->PageControl1->setCurrentWidget(w->TabSheet2);
        const QList<QAbstractItemView *> grids = w->findChildren<QAbstractItemView *>();
        // isAncestorOf is false for the grid itself, so a grid's own font is still checked; only
        // its header, bars and other inner widgets are passed over.
        auto inGrid = [&grids](const QWidget *c) {
            return std::any_of(grids.cbegin(), grids.cend(), [c](const QWidget *g) { return g->isAncestorOf(c); });
        };
        // Offenders are collected rather than failed one by one, so a single run names every
        // control with a wrong font.
        QStringList other;
        for (QWidget *c : w->findChildren<QWidget *>()) {
            // The lookup and its list have faces of their own, a grid's header and bars the desktop's.
            if (c == w->EdtJBMC || c->window() != w.get() || inGrid(c)) continue;
            // pixelSize() is -1 for a font sized in points, so a control that fell back to such a
            // font is caught even if the family matches.
            if (c->font().family() != QStringLiteral("宋体") || c->font().pixelSize() != 15)
                other << QString::fromLatin1(c->metaObject()->className()) + u' ' + c->objectName();
        }
        QVERIFY2(other.isEmpty(), qPrintable(other.join(u',')));
    }

    void registeredCaseShowsTheStoredRow()
    {
        auto w = fx->Open(kCase, kCaseVisit, kCaseDate, QStringLiteral("0"));
        // value(0) yields an empty box when none was recorded, so building the failure text cannot
        // index past the end.
        QVERIFY2(!w->LoadFailed(), qPrintable(fx->presenter.boxes.value(0).text));
        const std::pair<QLineEdit *, const char *> texts[] = {
            {w->EditDJID, "DJID00"}, {w->EditKPH, "KPH000"}, {w->Edt_ZJTDBH, "ZJTDBH"}, {w->EditMZH, "MZH000"},
            {w->EditHZXM, "HZXM00"}, {w->EditXB, "BRXB00"}, {w->EditSFZH, "SFZH00"}, {w->EditLXDH, "BRLXDH"},
            {w->EditJHRXM, "JHRXM0"}, {w->EditDWMC, "GZDWMC"}, {w->EditBRJTDZ, "BRLXDZ"}, {w->EditWD, "BRTW00"},
            {w->EditFXCS, "FXCS00"}, {w->EditKSSMC, "KSSMC0"}};
        for (const auto &[edit, column] : texts) QCOMPARE(edit->text(), stored(column));
        QCOMPARE(w->EdtJBMC->text(), stored("ZDMC00"));
        // The lookup keeps the name first and the code second; other tests read the code as
        // value(1).
        QCOMPARE(w->EdtJBMC->ResultList, (QStringList{stored("ZDMC00"), stored("JBBM00")}));
        QCOMPARE(w->EcbSheng->currentText(), stored("DZSF00"));
        QCOMPARE(w->EcbShi->currentText(), stored("DZDJS0"));
        QCOMPARE(w->EcbXian->currentText(), stored("DZXQ00"));
        QCOMPARE(w->EcbXiang->currentText(), stored("DZXZ00"));
        QCOMPARE(w->EcbZY->currentText(), stored("BRZY00"));
        QCOMPARE(w->EcbBRSY->currentText(), stored("BRLS00"));
        QCOMPARE(w->ExpComZQSYKSS->SelectedValue(), stored("ZQYKSS"));
        // The editors are formatted back into the column's text form: yyyyMMdd for dates, HH:mm:ss
        // for times.
        QCOMPARE(w->dtpFBRQ->date().toString(QStringLiteral("yyyyMMdd")), stored("FBRQ00"));
        QCOMPARE(w->dtpFBSJ->time().toString(QStringLiteral("HH:mm:ss")), stored("FBSJ00"));
        QCOMPARE(w->DtpJZRQ->date().toString(QStringLiteral("yyyyMMdd")), stored("JZRQ00"));
        // The number is padded to two digits to form the column name: 5 reads SYZZ05, 99 reads
        // SYZZ99. A box must be checked exactly when its column holds Y.
        for (int n = 1; n <= 99; ++n)
            QCOMPARE(w->Item(n)->isChecked(), stored(qPrintable(QStringLiteral("SYZZ%1").arg(n, 2, 10, QLatin1Char('0')))) == "Y");
        // The temperature field follows item 1. Panel1 is disabled while browsing, hence
        // ownEnabled.
        QCOMPARE(ownEnabled(*w, w->EditWD), w->Item(1)->isChecked());
        QCOMPARE(w->Label1->text(), QStringLiteral("门诊号*"));
        QCOMPARE(PluginContext.VisitKind, QStringLiteral("0"));
        QVERIFY(!w->BtnSave->isEnabled() && w->BtnEdit->isEnabled() && !w->Panel1->isEnabled()); // browsing
        QVERIFY(!w->EditKPH->isReadOnly());
        QVERIFY(w->qryData.isValid());
        QCOMPARE(w->HospitalCode, QStringLiteral("4401040001"));
    }

    void windowCarriesOurIcon()
    {
        auto w = fx->Open(kCase, kCaseVisit, kCaseDate, QStringLiteral("0"));
        QVERIFY(!w->windowIcon().isNull());
        // QIcon has no equality comparison, so both icons are rendered at the same size and their
        // pixels compared.
        QCOMPARE(w->windowIcon().pixmap(32).toImage(), DesktopLook::WindowIcon().pixmap(32).toImage());
    }

    void waitingVisitStartsANewRegistration()
    {
        // An address text that names no level of the tree proposes none.
        fx->data.Add(QStringLiteral("update BM_BRJBXX set JTDZ00='天河南二路29号701房' where BRID00=300013;"));
        // Case id "0" asks for a new registration, and the id field goes on showing 0. The last
        // argument is the patient whose address was just replaced.
        auto w = fx->Open(QStringLiteral("0"), kWaitingVisit, kWaitingDate, QStringLiteral("1"), QStringLiteral("300013"));
        QCOMPARE(w->EditDJID->text(), QStringLiteral("0"));
        QCOMPARE(w->EditHZXM->text(), QStringLiteral("马晓东"));
        QCOMPARE(w->EditKPH->text(), QString());
        QCOMPARE(w->EdtJBMC->ResultList.value(1), QStringLiteral("a05.9"));
        QCOMPARE(w->DtpJZRQ->date(), QDate(2026, 12, 22));
        QVERIFY(w->BtnSave->isEnabled() && !w->BtnEdit->isEnabled() && w->Panel1->isEnabled()); // editing
        // Even while editing, the visit's date and time stay closed, as do the name, number, card
        // and sex fields below.
        QVERIFY(!w->DtpJZRQ->isEnabled() && !w->DtpJZSJ->isEnabled());
        QVERIFY(!w->EditHZXM->isEnabled() && !w->EditMZH->isEnabled() && !w->EditKPH->isEnabled() && !w->EditXB->isEnabled());
        // The view names no province: the first province, its first city and the blank county show.
        QCOMPARE(w->EcbSheng->ItemIndex(), 0);
        QCOMPARE(w->EcbShi->ItemIndex(), 0);
        QVERIFY(w->EcbShi->count() > 0);
        QCOMPARE(w->EcbXian->ItemIndex(), 0);
        QCOMPARE(w->EcbXian->currentText(), QString());
        QVERIFY(fx->presenter.boxes.isEmpty());
    }

    void displayMode_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<bool>("checkBoxes");
        QTest::addColumn<QString>("mode");
        QTest::newRow("Y2") << "Y2" << true << "2";
        QTest::newRow("Y1") << "Y1" << false << "1";
        // A bare Y without a digit counts as Y1.
        QTest::newRow("Y") << "Y" << false << "1";
    }

    void displayMode()
    {
        QFETCH(QString, parameter);
        QFETCH(bool, checkBoxes);
        QFETCH(QString, mode);
        fx->SetParameter("YS_SFQYSYJCDJ", qPrintable(parameter));
        auto w = fx->Open(kCase, kCaseVisit, kCaseDate, QStringLiteral("0"));
        // The two pairs of panels exclude each other: mode 2 shows 9 and 15 together with the
        // second tab, mode 1 shows 12 and 14 without it.
        QCOMPARE(w->Panel9->isVisible(), checkBoxes);
        QCOMPARE(w->Panel15->isVisible(), checkBoxes);
        QCOMPARE(w->Panel12->isVisible(), !checkBoxes);
        QCOMPARE(w->Panel14->isVisible(), !checkBoxes);
        QCOMPARE(w->PageControl1->isTabVisible(1), checkBoxes);
        QCOMPARE(w->PageControl1->currentIndex(), 0);
        QCOMPARE(PluginContext.DisplayMode, mode);
    }

    void flagValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("checked");
        // Values are SQL literals with their quotes, which lets NULL stand in the same column as
        // text.
        QTest::newRow("Y") << "'Y'" << true;
        QTest::newRow("lower y") << "'y'" << true;
        QTest::newRow("1") << "'1'" << true;
        QTest::newRow("N") << "'N'" << false;
        QTest::newRow("blanks") << "'  '" << false;
        QTest::newRow("null") << "NULL" << false;
        // A blank before the N is enough to make it count as set: the value is neither blank nor
        // exactly N.
        QTest::newRow("blank then N") << "' N'" << true;
    }

    void flagValues()
    {
        QFETCH(QString, value);
        QFETCH(bool, checked);
        // arg() replaces every %1, so all three columns receive the same value.
        fx->data.Add(caseVariant(QStringLiteral("SYZZ05=%1, SYZZ90=%1, XHXTXB=%1").arg(value)));
        auto w = fx->Open(QStringLiteral("901"), QStringLiteral("8901"), kCaseDate, QStringLiteral("0"));
        QCOMPARE(w->Item(5)->isChecked(), checked);
        QCOMPARE(w->Item(90)->isChecked(), checked);
        // This flag is stricter than the numbered items: 'y', '1' and ' N' check those but leave
        // this one unchecked.
        QCOMPARE(w->ChkXHXTXB->isChecked(), value == "'Y'");
    }

    void followUpAndDeath()
    {
        fx->data.Add(caseVariant(QStringLiteral("CZFZBZ='1', SWRQ00='20261201', SWSJ00='03:25:00'")));
        auto w = fx->Open(QStringLiteral("901"), QStringLiteral("8901"), kCaseDate, QStringLiteral("0"));
        // CZFZBZ '1' selects chkFZ and '0' selects chkCZ, as the next test shows from the other
        // side.
        QVERIFY(w->chkFZ->isChecked() && !w->chkCZ->isChecked());
        QVERIFY(w->ChbSWRQ->isChecked() && ownEnabled(*w, w->DtpSWRQ) && ownEnabled(*w, w->DtpSWSJ));
        QCOMPARE(w->DtpSWRQ->date(), QDate(2026, 12, 1));
        QCOMPARE(w->DtpSWSJ->time(), QTime(3, 25));
    }

    void noDeathShowsToday()
    {
        fx->data.Add(caseVariant(QStringLiteral("CZFZBZ='0', SWRQ00=NULL, SWSJ00=NULL")));
        auto w = fx->Open(QStringLiteral("901"), QStringLiteral("8901"), kCaseDate, QStringLiteral("0"));
        QVERIFY(w->chkCZ->isChecked() && !w->chkFZ->isChecked());
        QVERIFY(!w->ChbSWRQ->isChecked() && !ownEnabled(*w, w->DtpSWRQ) && !ownEnabled(*w, w->DtpSWSJ));
        // The date editor shows the current day when no death is stored, so the unchecked box, not
        // the date, tells that there is none.
        QCOMPARE(w->DtpSWRQ->date(), QDate::currentDate());
    }

    void unknownProvinceOfARegisteredCaseShowsTheName()
    {
        fx->data.Add(caseVariant(QStringLiteral("DZSF00='火星省', DZDJS0='某市', DZXQ00='某县', DZXZ00='某镇'")));
        auto w = fx->Open(QStringLiteral("901"), QStringLiteral("8901"), kCaseDate, QStringLiteral("0"));
        QCOMPARE(w->EcbSheng->currentText(), QStringLiteral("火星省"));
        // Index -1 with a visible text means the name is shown without being an entry of the list.
        // With no province matched there are no cities to offer and only the blank county, yet the
        // stored names still appear.
        QCOMPARE(w->EcbSheng->ItemIndex(), -1);
        QCOMPARE(w->EcbShi->count(), 0);
        QCOMPARE(w->EcbShi->currentText(), QStringLiteral("某市"));
        QCOMPARE(w->EcbXian->Items(), QStringList{QString()});
        QCOMPARE(w->EcbXian->currentText(), QStringLiteral("某县"));
        QCOMPARE(w->EcbXiang->currentText(), QStringLiteral("某镇"));
    }

    void choosingAProvinceLeavesTheTownships()
    {
        auto w = fx->Open(kCase, kCaseVisit, kCaseDate, QStringLiteral("0"));
        // Viewing leaves the page disabled, so editing is switched on before the picks.
        w->BtnEdit->click();
        const QStringList townships = w->EcbXiang->Items();
        QVERIFY(townships.size() > 1);
        const int zhejiang = w->EcbSheng->IndexOfItem(QStringLiteral("浙江省"));
        w->EcbSheng->SetItemIndex(zhejiang);
        // Qt emits activated only for a choice made by the user, so the pick is imitated in two
        // steps. The index goes first because the handler is to find the new selection in place.
        emit w->EcbSheng->activated(zhejiang); // the user's pick
        QCOMPARE(w->EcbShi->currentText(), QStringLiteral("杭州市"));
        QCOMPARE(w->EcbXian->ItemIndex(), 0);
        QCOMPARE(w->EcbXian->currentText(), QString());
        QVERIFY(w->EcbXian->Items().contains(QStringLiteral("西湖区")));
        // A new province refills cities and counties only. The townships of the former county stay
        // until a county is picked, as happens below with 西湖区.
        QCOMPARE(w->EcbXiang->Items(), townships);
        const int xihu = w->EcbXian->IndexOfItem(QStringLiteral("西湖区"));
        w->EcbXian->SetItemIndex(xihu);
        emit w->EcbXian->activated(xihu);
        QVERIFY(w->EcbXiang->Items().contains(QStringLiteral("西溪街道")));
    }

    void aFailingCascadeIsShownNotThrown()
    {
        auto w = fx->Open(kCase, kCaseVisit, kCaseDate, QStringLiteral("1"));
        // Dropped after opening, so the loading succeeds and only the query behind the next pick
        // fails.
        fx->data.Add(QStringLiteral("drop view VM_BM_BRXXZD;"));
        const int other = w->EcbSheng->IndexOfItem(QStringLiteral("浙江省"));
        w->EcbSheng->SetItemIndex(other);
        emit w->EcbSheng->activated(other);
        QCOMPARE(fx->presenter.boxes.size(), 1);
        QCOMPARE(fx->presenter.boxes[0].kind, 1);
        QVERIFY(fx->presenter.boxes[0].text.contains(QStringLiteral("VM_BM_BRXXZD")));
        // The failed pick costs one message; the window stays open and in editing.
        QVERIFY(w->isVisible() && w->BtnSave->isEnabled());
    }

    void cardNumberReadOnly_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QString>("openMode");
        QTest::addColumn<bool>("readOnly");
        // Read-only takes both conditions, the parameter at Y and the window opened for viewing;
        // changing either one frees the field.
        QTest::newRow("Y, viewing") << "Y" << "0" << true;
        QTest::newRow("Y, registering") << "Y" << "1" << false;
        QTest::newRow("N, viewing") << "N" << "0" << false;
    }

    void cardNumberReadOnly()
    {
        QFETCH(QString, parameter);
        QFETCH(QString, openMode);
        QFETCH(bool, readOnly);
        fx->SetParameter("CR_SFBYXXGBLBH", qPrintable(parameter));
        auto w = fx->Open(kCase, kCaseVisit, kCaseDate, openMode);
        QCOMPARE(w->EditKPH->isReadOnly(), readOnly);
    }

    void unconvertibleValueStopsTheLoading_data()
    {
        QTest::addColumn<QString>("assignment");
        // 20261305 reads as year 2026, month 13, day 05, which is no date.
        QTest::newRow("month 13") << "FBRQ00='20261305'";
        QTest::newRow("time that does not parse") << "FBSJ00='25:99'";
        // A stored death date requires its time. Both columns NULL load normally, as
        // noDeathShowsToday relies on.
        QTest::newRow("death date without time") << "SWRQ00='20261201', SWSJ00=NULL";
    }

    void unconvertibleValueStopsTheLoading()
    {
        QFETCH(QString, assignment);
        // KSSMC0 serves as a marker: its field is filled after the faulty ones, so finding it
        // empty shows that the loading broke off early.
        fx->data.Add(caseVariant(assignment + QStringLiteral(", KSSMC0='loaded last'")));
        auto w = fx->Open(QStringLiteral("901"), QStringLiteral("8901"), kCaseDate, QStringLiteral("1"));
        QVERIFY(w->LoadFailed());
        QCOMPARE(fx->presenter.boxes.size(), 1);
        QCOMPARE(fx->presenter.boxes[0].kind, 1);
        QVERIFY(w->EditKSSMC->text().isEmpty()); // the loading stopped before it
        // The window was opened for editing, so the disabled page and Save come from the failure
        // and not from browsing. Only a retry or leaving remains possible.
        QVERIFY(!w->BtnSave->isEnabled() && !w->BtnEdit->isEnabled() && !w->Panel1->isEnabled());
        QVERIFY(w->BtnRefresh->isEnabled() && w->BtnExit->isEnabled());
    }

    // A Refresh that loads after a stopped opening carries out the rest of the
    // opening; the visit's date and time are never open to editing.
    void refreshFinishesAStoppedOpening_data()
    {
        // One fault sits in the case row and the other in the dictionary behind the address lists;
        // each row carries the SQL that undoes it.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("repair");
        QTest::newRow("a time that does not parse") << "update YS_SYJBDJ set FBSJ00='25:99' where DJID00=901;"
                                                    << "update YS_SYJBDJ set FBSJ00='10:00:00' where DJID00=901;";
        QTest::newRow("the address dictionary missing") << "drop view VM_BM_BRXXZD;"
                                                        << "create view VM_BM_BRXXZD as select XXZDID, MC0000, ZDLB00, FJDID0, SFMRZ0 from BM_BRXXZD;";
    }

    void refreshFinishesAStoppedOpening()
    {
        QFETCH(QString, fault);
        QFETCH(QString, repair);
        fx->SetParameter("YS_SFQYSYJCDJ", "Y2");
        fx->data.Add(caseVariant(QStringLiteral("KSSMC0='loaded'")));
        // The fault follows the copy because its update needs row 901 to exist already.
        fx->data.Add(fault);
        auto w = fx->Open(QStringLiteral("901"), QStringLiteral("8901"), kCaseDate, QStringLiteral("1"));
        QVERIFY(w->LoadFailed());
        // An empty hospital code shows that the steps after the loading were not reached; the
        // Refresh must fill it.
        QVERIFY(w->HospitalCode.isEmpty());
        fx->data.Add(repair);
        w->BtnRefresh->click();
        QCOMPARE(w->EcbSheng->currentText(), stored("DZSF00", QStringLiteral("901")));
        QCOMPARE(w->EditKSSMC->text(), QStringLiteral("loaded"));
        QVERIFY(!w->LoadFailed());
        QVERIFY(w->BtnSave->isEnabled() && w->Panel1->isEnabled()); // editing, as its opener asked
        QVERIFY(!w->HospitalCode.isEmpty());
        // isHidden reports the panel's own hide state, whereas isVisible would also depend on its
        // parents being shown.
        QVERIFY(!w->Panel9->isHidden() && w->Panel12->isHidden());
        QVERIFY(!w->DtpJZRQ->isEnabled() && !w->DtpJZSJ->isEnabled());
        // Cancel and Edit enter editing a second time, which must not open the visit's date and
        // time either.
        w->BtnCancel->click();
        w->BtnEdit->click();
        QVERIFY(!w->DtpJZRQ->isEnabled() && !w->DtpJZSJ->isEnabled());
    }

    void loadedTextsRunNoChangeHandlers()
    {
        // 水样便 is the text that sets item 32 when typed, so pairing 32 with a different text makes
        // it visible whether the flags or a change handler decided.
        fx->data.Add(caseVariant(QStringLiteral("FXXZBX='米泔样便', SYZZ30='Y', SYZZ32='Y', SYZZ33='N'")));
        auto w = fx->Open(QStringLiteral("901"), QStringLiteral("8901"), kCaseDate, QStringLiteral("0"));
        QCOMPARE(w->EditFXXZBX->currentText(), QStringLiteral("米泔样便"));
        QVERIFY(w->Item(32)->isChecked()); // from the flags, not from the text
        QVERIFY(!w->Item(33)->isChecked());
    }

    void enablingRules()
    {
        auto w = fx->Open(QStringLiteral("0"), kWaitingVisit, kWaitingDate, QStringLiteral("1"));
        QVERIFY(!w->EditQTSJ->isEnabled());
        w->Item(74)->click();
        QVERIFY(w->EditQTSJ->isEnabled());
        // Item 47 is switched on before 74 goes off, which shows that the two text fields follow
        // their own boxes independently.
        w->Item(47)->click();
        w->Item(74)->click();
        QVERIFY(!w->EditQTSJ->isEnabled());
        QVERIFY(w->EditQTXN->isEnabled());
        w->ChbSWRQ->click();
        QVERIFY(w->DtpSWRQ->isEnabled() && w->DtpSWSJ->isEnabled());
        w->ChbSWRQ->click();
        QVERIFY(!w->DtpSWRQ->isEnabled() && !w->DtpSWSJ->isEnabled());
        w->chkFZ->click();
        QVERIFY(w->chkFZ->isChecked() && !w->chkCZ->isChecked());
        w->chkFZ->click();
        // Unlike radio buttons, the two boxes exclude each other but may both be off: a second
        // click clears the choice.
        QVERIFY(!w->chkFZ->isChecked() && !w->chkCZ->isChecked());
        w->chkCZ->click();
        QVERIFY(w->chkCZ->isChecked());
    }

    void stoolKindSetsOneHiddenChoice()
    {
        auto w = fx->Open(QStringLiteral("0"), kWaitingVisit, kWaitingDate, QStringLiteral("1"));
        w->EditFXXZBX->setFocus();
        const int thin = w->EditFXXZBX->IndexOfItem(QStringLiteral("稀便"));
        w->EditFXXZBX->SetItemIndex(thin);
        emit w->EditFXXZBX->activated(thin);
        // 稀便 has a flag of its own outside the numbered items, so all eight of those must be off.
        QVERIFY(w->ChkXHXTXB->isChecked());
        for (int n : {25, 27, 32, 33, 34, 35, 36, 37}) QVERIFY(!w->Item(n)->isChecked());
        w->EditFXXZBX->lineEdit()->clear();
        typeThroughInputMethod(w->EditFXXZBX->lineEdit(), QStringLiteral("水样便"));
        QVERIFY(w->Item(32)->isChecked() && !w->ChkXHXTXB->isChecked());
        // The key lands after the committed text and gives 水样便x. That matches no known kind, so
        // the choice made a moment ago must be withdrawn.
        QTest::keyClicks(w->EditFXXZBX->lineEdit(), QStringLiteral("x"));
        for (int n : {25, 27, 32, 33, 34, 35, 36, 37}) QVERIFY(!w->Item(n)->isChecked());
    }

    void checklistCaptions()
    {
        auto w = fx->Open(QStringLiteral("0"), kWaitingVisit, kWaitingDate, QStringLiteral("1"));
        // Captions are compared whole, including trailing blanks and unpaired brackets.
        QCOMPARE(w->Item(55)->text(), QStringLiteral("惊厥 "));
        QCOMPARE(w->Item(30)->text(), QStringLiteral("腹泻 性状："));
        QCOMPARE(w->Item(27)->text(), QStringLiteral("其他)"));
        QCOMPARE(w->Item(71)->text(), QStringLiteral("收缩)"));
        // Object names keep their uneven capitals, while Item finds the controls by number
        // regardless.
        QCOMPARE(w->Item(49)->objectName(), QStringLiteral("CHk49"));
        QCOMPARE(w->Item(98)->objectName(), QStringLiteral("chk98"));
        QVERIFY(qobject_cast<QRadioButton *>(w->Item(69)) && !w->Item(69)->isVisible());
        QVERIFY(!w->Item(88)->isVisible());
        QVERIFY(w->Item(81)->isVisible()); // display mode 2 of the demo data
        QVERIFY(!w->BtnAdd->isVisible() && !w->BtnNext->isVisible() && w->BtnExit->isVisible());
    }

    void diseaseNameIsChosenFromTheDiagnosisList()
    {
        fx->SetParameter("YS_SFQYSYJCDJ", "Y1");
        auto w = fx->Open(QStringLiteral("0"), kWaitingVisit, kWaitingDate, QStringLiteral("1"));
        // The search key is made of the pinyin initials of the name: xi jun xing shi wu zhong du
        // gives xjxswzd.
        chooseDisease(*w, QStringLiteral("xjxswzd"));
        QCOMPARE(w->EdtJBMC->text(), QStringLiteral("细菌性食物中毒"));
        QCOMPARE(w->EdtJBMC->ResultList.value(1), QStringLiteral("a05.9"));
        // A posted event is handled only when the event loop runs, so the check is repeated while
        // events are processed instead of being made once.
        QTRY_VERIFY(w->focusWidget() != w->EdtJBMC); // the posted Enter moved on to the next field
    }

    void spaceDropsAnAddressListDown()
    {
        auto w = fx->Open(QStringLiteral("0"), kWaitingVisit, kWaitingDate, QStringLiteral("1"));
        // Keyboard focus takes effect only in an active window, so activation is awaited before
        // the focus is set.
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->EcbShi->setFocus();
        QTest::keyClick(w->EcbShi, Qt::Key_Space);
        QTRY_VERIFY(w->EcbShi->view()->isVisible());
        // An open popup captures mouse and keyboard input, so it is closed before the test ends.
        w->EcbShi->hidePopup();
    }

    void enterMovesThroughThePatientGroup()
    {
        auto w = fx->Open(QStringLiteral("0"), kWaitingVisit, kWaitingDate, QStringLiteral("1"));
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->EditSFZH->setFocus();
        // The order is the window's own, not a reading order: the township comes after the death
        // box. The death date and time are absent, being disabled while that box is unchecked.
        const QList<QWidget *> expected{w->DtpCSRQ, w->EditJHRXM, w->EditDWMC, w->EditLXDH, w->EcbBRSY, w->EcbSheng,
                                        w->EcbShi, w->EcbXian, w->EditBRJTDZ, w->EcbZY, w->dtpFBRQ, w->dtpFBSJ,
                                        w->ChbSWRQ, w->EcbXiang, w->chkCZ, w->chkFZ, w->Item(1)}; // the read-only age passed
        for (QWidget *next : expected) {
            // Each Enter goes to whatever has the focus now, so the walk continues from the real
            // position and stops at the first wrong field.
            QTest::keyClick(w->focusWidget(), Qt::Key_Return);
            // Comparing names instead of pointers makes a failure say which field was reached.
            QCOMPARE(w->focusWidget()->objectName(), next->objectName());
        }
    }
};

// Supplies main with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestRegistrationWindow)
#include "tst_registrationwindow.moc"
