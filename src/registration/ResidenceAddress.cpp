// The four-level residence address: province, city, county, township.
#include "controls/ExpandComboBox.h"
#include "registration/UnitYS_SYXJBDJ.h"
#include "host/hisprivate.h"

#include <QSqlQuery>

namespace {

// Id of the chosen item; "-1", which no item has, when there is none.
QString parentId(const TExpandComboBox *combo, bool blankTextCounts)
{
    if (combo->ItemIndex() < 0 || combo->Values.isEmpty() || (blankTextCounts && combo->Text().trimmed().isEmpty()))
        return QStringLiteral("-1");
    return combo->Values.value(combo->ItemIndex(), QStringLiteral("-1"));
}

void fillChildren(TExpandComboBox *child, const char *level, const QString &parent, bool blankFirst)
{
    FillComboFromTable(child, QStringLiteral("VM_BM_BRXXZD"),
                       QStringLiteral("ZDLB00='%1' and FJDID0=").arg(QLatin1StringView(level)) + parent + QStringLiteral(" order by SFMRZ0"),
                       QStringLiteral("MC0000"), QStringLiteral("XXZDID"), 0, blankFirst);
}

}

void TFrmYS_SYXJBDJ::EcbShengChange()
{
    fillChildren(EcbShi, "2", parentId(EcbSheng, false), false);
    EcbShiChange();
}

void TFrmYS_SYXJBDJ::EcbShiChange()
{
    fillChildren(EcbXian, "3", parentId(EcbShi, true), true);
}

void TFrmYS_SYXJBDJ::EcbXianChange()
{
    fillChildren(EcbXiang, "4", parentId(EcbXian, true), true);
}

// The stored name, when the list has it; else the name as text for a saved
// case, and the list's first item for a visit not registered yet.
void TFrmYS_SYXJBDJ::SelectStoredName(TExpandComboBox *combo, const QString &name)
{
    combo->SetItemIndex(0);
    const int found = combo->IndexOfItem(name);
    if (found >= 0) combo->SetItemIndex(found);
    else if (Field("DJID00") != QLatin1StringView("0")) combo->SetText(name);
}

void TFrmYS_SYXJBDJ::LoadAddress()
{
    if (ProposeResidence()) return;
    SelectStoredName(EcbSheng, Field("DZSF00"));
    EcbShengChange();
    SelectStoredName(EcbShi, Field("DZDJS0"));
    EcbShiChange();
    SelectStoredName(EcbXian, Field("DZXQ00"));
    EcbXianChange();
    SelectStoredName(EcbXiang, Field("DZXZ00"));
}
