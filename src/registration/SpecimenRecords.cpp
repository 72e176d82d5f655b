// The specimen group of the second page: the biological specimens of the
// case. Unlike the food group, its type and unit boxes and its pickers do not
// follow the current row; a new row takes what they show.
#include "host/Clock.h"
#include "platform/data/DataSet.h"
#include "controls/ExpandComboBox.h"
#include "registration/RecordMoment.h"
#include "registration/FoodSpecimenPage.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

void FoodSpecimenPage::SetEditingBB(bool editing)
{
    specimens.SetEditing(editing);
}

void FoodSpecimenPage::BtnRefreshBBClick()
{
    specimens.Load(RegistrationId);
}

void FoodSpecimenPage::QueryBBMXNewRecord()
{
    const QDateTime now = Now();
    // The pickers are set along with the fields because they do not follow the row; otherwise they
    // would show an older moment than the one stored.
    ShowNow(DtpCYRQ, DtpCYSJ);
    QueryBBMX->SetFieldValue(QStringLiteral("CYRQ00"), now.toString(QStringLiteral("yyyyMMdd")));
    // Date and time come from the same reading of the clock, so the pair cannot fall on two sides
    // of midnight. Five past nine is stored as "09:05:00".
    QueryBBMX->SetFieldValue(QStringLiteral("CYSJ00"), now.toString(QStringLiteral("HH:mm:ss")));
    QueryBBMX->SetFieldValue(QStringLiteral("BBLX00"), ExpComBBLX->Text());
    QueryBBMX->SetFieldValue(QStringLiteral("BBDW00"), ExpComBBDW->Text());
    QueryBBMX->SetFieldValue(QStringLiteral("ID0000"), 0);
}

void FoodSpecimenPage::BtnAddBBClick()
{
    if (!specimens.MayAdd(RegistrationId)) return;
    // Only a closed set is loaded; an open one keeps its rows, including those not saved yet.
    if (!QueryBBMX->IsOpen()) specimens.Load(RegistrationId);
    // Editing is switched on before the row is added, because SetSpecimenField ignores changes
    // while it is off.
    SetEditingBB(true);
    QueryBBMX->Append();
    DBEditBBBH->setFocus();
}

void FoodSpecimenPage::BtnEditBBClick()
{
    if (!specimens.CaseSaved(RegistrationId)) return;
    if (!QueryBBMX->IsOpen()) specimens.Load(RegistrationId);
    SetEditingBB(true);
}

void FoodSpecimenPage::BtnCancelBBClick()
{
    // Editing ends before the reload, so a control that changes during it writes nothing into the
    // rows. The reload then drops the unsaved ones.
    SetEditingBB(false);
    specimens.Load(RegistrationId);
}

void FoodSpecimenPage::BtnDeleteBBClick()
{
    specimens.DeleteCurrent(RegistrationId);
}

void FoodSpecimenPage::BtnSaveBBClick()
{
    // Only the third hook is given. It checks the row that is current in QueryBBMX at the moment
    // Save calls it.
    specimens.Save(RegistrationId, {{}, {}, [this] { return ValidateSpecimenRow(); }});
}

// The checks of one row, on its own fields.
bool FoodSpecimenPage::ValidateSpecimenRow()
{
    // The order decides which message comes first when several fields are empty.
    const std::pair<const char *, std::pair<const char *, QWidget *>> checks[] = {
        {"BBBH00", {"标本编号不能为空!", DBEditBBBH}},
        {"BBLX00", {"标本类型不能为空!", ExpComBBLX}},
        {"BBSL00", {"标本数量不能为空!", DBEditBBSL}},
        {"BBDW00", {"标本单位不能为空!", ExpComBBDW}}};
    for (const auto &[field, refusal] : checks) {
        // Blanks alone count as empty. The first empty field ends the check with one warning,
        // which is given the control to correct.
        if (!QueryBBMX->FieldText(QLatin1StringView(field)).trimmed().isEmpty()) continue;
        specimens.Warn(QString::fromUtf8(refusal.first), refusal.second);
        return false;
    }
    return true;
}

void FoodSpecimenPage::SetSpecimenField(const char *field, const QString &value)
{
    // The controls can change without an edit going on, for example while they are being filled;
    // such changes must not reach the row.
    if (!specimens.Editing() || !QueryBBMX->IsOpen()) return; // nothing loaded yet: the case is not saved
    QueryBBMX->SetFieldValue(QLatin1StringView(field), value);
}

void FoodSpecimenPage::ExpComBBLXChange() { SetSpecimenField("BBLX00", ExpComBBLX->Text()); }
void FoodSpecimenPage::ExpComBBDWChange() { SetSpecimenField("BBDW00", ExpComBBDW->Text()); }
void FoodSpecimenPage::DtpCYRQChange() { SetSpecimenField("CYRQ00", StoredDate(DtpCYRQ->date())); }
// A picked time goes through StoredMinute, whereas a new row starts with its seconds included.
void FoodSpecimenPage::DtpCYSJChange() { SetSpecimenField("CYSJ00", StoredMinute(DtpCYSJ->time())); }
