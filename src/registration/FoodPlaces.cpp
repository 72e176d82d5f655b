// Where a food was bought and where it was eaten: home or abroad, then the
// three levels of the address tree, each level refilled from the one above.
#include "platform/data/DataSet.h"
#include "controls/ExpandComboBox.h"
#include "registration/FoodSpecimenPage.h"
#include "host/hisprivate.h"

namespace {

// Id of the chosen entry; "-1", which no entry has, when there is none.
QString parentId(const TExpandComboBox *box)
{
    if (box->count() == 0 || box->ItemIndex() < 0) return QStringLiteral("-1");
    return box->Values.value(box->ItemIndex(), QStringLiteral("-1"));
}

void fillCities(TExpandComboBox *city, const TExpandComboBox *province)
{
    FillComboFromTable(city, QStringLiteral("VM_BM_BRXXZD"),
                       QStringLiteral("ZDLB00='2' and FJDID0=") + parentId(province) + QStringLiteral(" order by SFMRZ0"),
                       QStringLiteral("MC0000"), QStringLiteral("XXZDID"), 0, false);
}

void fillCounties(TExpandComboBox *county, const TExpandComboBox *city)
{
    FillComboFromTable(county, QStringLiteral("VM_BM_BRXXZD"),
                       QStringLiteral("ZDLB00='3' and FJDID0=") + parentId(city) + QStringLiteral(" order by SFMRZ0"),
                       QStringLiteral("MC0000"), QStringLiteral("XXZDID"), 0, true);
}

// Picks the entry of that name; true when there is one.
bool chooseName(TExpandComboBox *box, const QString &name)
{
    box->SetItemIndex(box->IndexOfItem(name));
    return box->ItemIndex() >= 0;
}

}

FoodSpecimenPage::Place FoodSpecimenPage::Bought() const
{
    return {EcbGMJNJW, EcbGMDZSF, EcbGMDZCS, EcbGMDZXQ, "GMJNJW", "GMDZSF", "GMDZCS", "GMDZXQ", false};
}

FoodSpecimenPage::Place FoodSpecimenPage::Eaten() const
{
    return {EcbJSJNJW, EcbJSDZSF, EcbJSDZCS, EcbJSDZXQ, "JSJNJW", "JSDZSF", "JSDZCS", "JSDZXQ", true};
}

// The current row's place; each level is looked for in the list that the level above gave.
void FoodSpecimenPage::ShowPlace(const Place &place)
{
    chooseName(place.where, QuerySPMX->FieldText(QLatin1StringView(place.whereField)));
    if (chooseName(place.province, QuerySPMX->FieldText(QLatin1StringView(place.provinceField))))
        fillCities(place.city, place.province);
    if (chooseName(place.city, QuerySPMX->FieldText(QLatin1StringView(place.cityField))))
        fillCounties(place.county, place.city);
    chooseName(place.county, QuerySPMX->FieldText(QLatin1StringView(place.countyField)));
}

namespace {

// What a level stores: the chosen entry's name, or the box's text. A name
// typed that matches no entry is stored as typed rather than lost.
QString placeName(const TExpandComboBox *box, bool chosenName)
{
    if (chosenName && box->ItemIndex() >= 0) return box->itemText(box->ItemIndex());
    return box->Text();
}

}

void FoodSpecimenPage::PlaceProvinceChange(const Place &place)
{
    fillCities(place.city, place.province);
    PlaceCityChange(place);
    SetFoodField(place.provinceField, placeName(place.province, place.storesChosenName));
}

void FoodSpecimenPage::PlaceCityChange(const Place &place)
{
    fillCounties(place.county, place.city);
    SetFoodField(place.cityField, placeName(place.city, place.storesChosenName));
}

void FoodSpecimenPage::PlaceCountyChange(const Place &place)
{
    SetFoodField(place.countyField, placeName(place.county, place.storesChosenName));
}

void FoodSpecimenPage::EcbGMJNJWChange() { SetFoodField("GMJNJW", EcbGMJNJW->Text()); }
void FoodSpecimenPage::EcbGMDZSFChange() { PlaceProvinceChange(Bought()); }
void FoodSpecimenPage::EcbGMDZCSChange() { PlaceCityChange(Bought()); }
void FoodSpecimenPage::EcbGMDZXQChange() { PlaceCountyChange(Bought()); }
void FoodSpecimenPage::EcbJSJNJWChange() { SetFoodField("JSJNJW", EcbJSJNJW->Text()); }
void FoodSpecimenPage::EcbJSDZSFChange() { PlaceProvinceChange(Eaten()); }
void FoodSpecimenPage::EcbJSDZCSChange() { PlaceCityChange(Eaten()); }
void FoodSpecimenPage::EcbJSDZXQChange() { PlaceCountyChange(Eaten()); }
