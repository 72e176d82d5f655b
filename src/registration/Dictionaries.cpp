/*
 * Both functions fill a combo through FillComboFromTable, handing it a table, a condition that
 * ends in its own order by, the name column and the code column; they keep no state.
 */
#include "registration/Dictionaries.h"

#include "host/hisprivate.h"

namespace Dictionaries {

void FillNames(TExpandComboBox *combo, const char *dictionary)
{
    FillComboFromTable(combo, QStringLiteral("BM_TYZD00"),
                       QStringLiteral("ZDMC00='%1' order by XSXH00 ").arg(QString::fromUtf8(dictionary)),
                       QStringLiteral("MC0000"), QStringLiteral("BH0000"), 0, false);
}

void FillProvinces(TExpandComboBox *combo)
{
    FillComboFromTable(combo, QStringLiteral("VM_BM_BRXXZD"), QStringLiteral("ZDLB00='1' order by SFMRZ0"),
                       QStringLiteral("MC0000"), QStringLiteral("XXZDID"), 0, false);
}

}
