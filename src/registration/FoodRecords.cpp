// The food group of the second page: the suspected foods of the case, edited
// in memory and written by its save command.
#include "host/Clock.h"
#include "platform/data/DataSet.h"
#include "host/DateFormats.h"
#include "controls/ExpandComboBox.h"
#include "registration/RecordMoment.h"
#include "registration/FoodSpecimenPage.h"
#include "host/hisprivate.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimeEdit>

namespace {

// Picks the entry of that name; no choice when there is none.
void chooseName(TExpandComboBox *box, const QString &name)
{
    box->SetItemIndex(box->IndexOfItem(name));
}

}

// The editing state lives in foods, and SetFoodField asks it there before it stores anything.
void FoodSpecimenPage::SetEditingSP(bool editing)
{
    foods.SetEditing(editing);
}

void FoodSpecimenPage::BtnRefreshSPClick()
{
    foods.Load(RegistrationId);
}

// Copies the current row into the boxes and pickers that are not bound to the data set; the line
// edits follow the row through BindEdit. It runs on a change of row and as the first callback of
// the save.
void FoodSpecimenPage::QuerySPMXAfterScroll()
{
    chooseName(ExpComSPFL, QuerySPMX->FieldText(QStringLiteral("SPFL00")));
    chooseName(ExpComJGBZFS, QuerySPMX->FieldText(QStringLiteral("JGBZFS")));
    chooseName(ExpJSCSLX, QuerySPMX->FieldText(QStringLiteral("JSCSLX")));
    chooseName(ExpGMCSLX, QuerySPMX->FieldText(QStringLiteral("GMCSLX")));
    // This column holds a code such as Y, so the entry is looked up by value; the four lists above
    // store the name itself and are looked up by name.
    ExpComQTRQK->SetItemIndex(ExpComQTRQK->IndexOfValue(QuerySPMX->FieldText(QStringLiteral("QTRQK0"))));
    ShowStoredMoment(DtpJSRQ, DtpJSSJ, QuerySPMX->FieldText(QStringLiteral("JSRQ00")),
                     QuerySPMX->FieldText(QStringLiteral("JSSJ00")));
    ShowPlace(Bought());
    ShowPlace(Eaten());
}

void FoodSpecimenPage::QuerySPMXNewRecord()
{
    // The clock is read once so that date and time belong to the same moment. Two reads around
    // midnight could pair the old date with 00:00:00.
    const QDateTime now = Now();
    QuerySPMX->SetFieldValue(QStringLiteral("ID0000"), 0);
    QuerySPMX->SetFieldValue(QStringLiteral("JSRQ00"), now.toString(QStringLiteral("yyyyMMdd")));
    QuerySPMX->SetFieldValue(QStringLiteral("JSSJ00"), now.toString(QStringLiteral("HH:mm:ss")));
}

void FoodSpecimenPage::BtnAddSPClick()
{
    if (!foods.MayAdd(RegistrationId)) return;
    if (!QuerySPMX->IsOpen()) foods.Load(RegistrationId);
    // While the current row has no food name, no further row is appended, so repeated clicks do
    // not pile up blank rows.
    if (!QuerySPMX->IsEmpty() && QuerySPMX->FieldText(QStringLiteral("SPMC00")).isEmpty()) return;
    // Editing comes on before the append because SetFoodField drops values while it is off; a
    // change handler that runs as the new row appears can then store.
    SetEditingSP(true);
    QuerySPMX->Append();
    DBEditSPMC->setFocus();
}

// Appends nothing, unlike adding: it loads the list if it is not open yet and lets the existing
// rows be changed.
void FoodSpecimenPage::BtnEditSPClick()
{
    if (!foods.CaseSaved(RegistrationId)) return;
    if (!QuerySPMX->IsOpen()) foods.Load(RegistrationId);
    SetEditingSP(true);
}

void FoodSpecimenPage::BtnCancelSPClick()
{
    // Editing goes off before the reload, so a control that changes while the stored rows are
    // shown again writes nothing into them.
    SetEditingSP(false);
    foods.Load(RegistrationId);
}

void FoodSpecimenPage::BtnDeleteSPClick()
{
    foods.DeleteCurrent(RegistrationId);
}

void FoodSpecimenPage::BtnSaveSPClick()
{
    // The save gets three callbacks: show the current row, tell whether it has no food name, and
    // check it. The check reads the boxes as well as the data set, so the row has to be shown
    // before it is checked.
    foods.Save(RegistrationId, {[this] { QuerySPMXAfterScroll(); },
                                [this] { return QuerySPMX->FieldText(QStringLiteral("SPMC00")).trimmed().isEmpty(); },
                                [this] { return ValidateFoodRow(); }});
}

// The checks of one named row, on the panel that shows it.
bool FoodSpecimenPage::ValidateFoodRow()
{
    // Returns false so that a failed check can warn, name the control to focus and leave the
    // function in one statement.
    auto refuse = [this](const char *message, QWidget *focus) {
        foods.Warn(QString::fromUtf8(message), focus);
        return false;
    };
    const QString domestic = QStringLiteral("境内");
    // Only a domestic place needs its province, city, county and address. With 境内 and an empty
    // city the result is true; with 境外 it is false even if all four are empty.
    auto incomplete = [&domestic](const TExpandComboBox *where, std::initializer_list<QString> parts) {
        if (where->Text() != domestic) return false;
        for (const QString &part : parts)
            if (part.isEmpty()) return true;
        return false;
    };
    if (ExpJSCSLX->Text().trimmed().isEmpty()) return refuse("进食场所类型不能为空", ExpJSCSLX);
    if (ExpGMCSLX->Text().trimmed().isEmpty()) return refuse("购买场所类型不能为空", ExpGMCSLX);
    if (QuerySPMX->FieldText(QStringLiteral("JSRS00")).trimmed().isEmpty()) return refuse("进食人数不能为空!", DBEditJSRS);
    if (QuerySPMX->FieldText(QStringLiteral("QTRQK0")).trimmed().isEmpty())
        return refuse("其他人是否发病不能为空!", ExpComQTRQK);
    // An empty box has to be refused here, since incomplete() treats anything other than 境内 as
    // needing no further parts and would let it through.
    if (EcbGMJNJW->Text().isEmpty()) return refuse("购买地点*不能为空！", EcbGMJNJW);
    if (EcbJSJNJW->Text().isEmpty()) return refuse("进食地点*不能为空！", EcbJSJNJW);
    if (incomplete(EcbGMJNJW, {EcbGMDZSF->Text(), EcbGMDZCS->Text(), EcbGMDZXQ->Text(), DBEditGMDZ00->text()}))
        return refuse("购买地点*不能为空！", EcbGMJNJW);
    if (incomplete(EcbJSJNJW, {EcbJSDZSF->Text(), EcbJSDZCS->Text(), EcbJSDZXQ->Text(), DBEditJSDZ00->text()}))
        return refuse("进食地点*不能为空！", EcbJSJNJW);
    return true;
}

// The one way the boxes and pickers write to the current row. Outside editing the value is
// dropped, which keeps a control that merely shows a row from changing it.
void FoodSpecimenPage::SetFoodField(const char *field, const QString &value)
{
    if (!foods.Editing() || !QuerySPMX->IsOpen()) return; // nothing loaded yet: the case is not saved
    QuerySPMX->SetFieldValue(QLatin1StringView(field), value);
}

void FoodSpecimenPage::ExpComSPFLChange() { SetFoodField("SPFL00", ExpComSPFL->Text()); }
void FoodSpecimenPage::ExpComJGBZFSChange() { SetFoodField("JGBZFS", ExpComJGBZFS->Text()); }
void FoodSpecimenPage::ExpJSCSLXChange() { SetFoodField("JSCSLX", ExpJSCSLX->Text()); }
void FoodSpecimenPage::ExpGMCSLXChange() { SetFoodField("GMCSLX", ExpGMCSLX->Text()); }
// Stores the code, not the caption: choosing 是 writes Y, which QuerySPMXAfterScroll later looks up
// by value.
void FoodSpecimenPage::ExpComQTRQKChange() { SetFoodField("QTRQK0", ExpComQTRQK->SelectedValue()); }
void FoodSpecimenPage::DtpJSRQChange() { SetFoodField("JSRQ00", StoredDate(DtpJSRQ->date())); }
void FoodSpecimenPage::DtpJSSJChange() { SetFoodField("JSSJ00", StoredMinute(DtpJSSJ->time())); }
