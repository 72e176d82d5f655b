#pragma once

#include "registration/RecordGroup.h"

#include <QWidget>

class DataSet;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimeEdit;
class QToolBar;
class TExpandComboBox;

// The registration window's second page, "食品及标本信息": the suspected
// foods of the case above the specimens collected, each a question, an edit
// panel and a grid over its rows, all hanging on the window's registration id.
class FoodSpecimenPage : public QWidget {
    Q_OBJECT
public:
    // registrationId is the window's, read at every action; the page hides the
    // window's tool bar while it shows a saved case.
    FoodSpecimenPage(const QString &registrationId, QToolBar *windowToolBar, QWidget *owner);

    // Builds the page, with its lists filled, on its first showing, and loads the case's rows.
    void TabSheet2Show();

    void SetEditingSP(bool editing);
    void SetEditingBB(bool editing);

    // Controls, there once the page was first shown. The boxes its building fills:
    QGroupBox *GroupBox9 = nullptr, *GroupBox10 = nullptr;
    TExpandComboBox *ExpComSPFL = nullptr, *ExpComJGBZFS = nullptr, *ExpJSCSLX = nullptr, *ExpGMCSLX = nullptr,
                    *ExpComBBLX = nullptr, *ExpComBBDW = nullptr, *EcbGMJNJW = nullptr, *EcbJSJNJW = nullptr,
                    *EcbGMDZSF = nullptr, *EcbJSDZSF = nullptr, *EcbGMDZCS = nullptr, *EcbJSDZCS = nullptr,
                    *EcbGMDZXQ = nullptr, *EcbJSDZXQ = nullptr;

    // Foods: question strip, edit panel, grid over the food list.
    DataSet *QuerySPMX = nullptr;
    QWidget *Panel5 = nullptr, *Panel4 = nullptr;
    TExpandComboBox *ExpComSFHYSP = nullptr, *ExpComQTRQK = nullptr;
    QPushButton *BtnAddSP = nullptr, *BtnEditSP = nullptr, *BtnDeleteSP = nullptr, *BtnSaveSP = nullptr,
                *BtnCancelSP = nullptr, *BtnRefreshSP = nullptr;
    QLineEdit *DBEditSPMC = nullptr, *DBEditSPPP = nullptr, *DBEditSCCJ = nullptr, *DBEditJSRS = nullptr,
              *DBEditGMDZ00 = nullptr, *DBEditJSDZ00 = nullptr;
    QDateEdit *DtpJSRQ = nullptr;
    QTimeEdit *DtpJSSJ = nullptr;
    QTableView *DBGridEh1 = nullptr;

    // Specimens.
    DataSet *QueryBBMX = nullptr;
    QWidget *Panel6 = nullptr, *Panel7 = nullptr;
    TExpandComboBox *ExpComSFCJBB = nullptr;
    QPushButton *BtnAddBB = nullptr, *BtnEditBB = nullptr, *BtnDeleteBB = nullptr, *BtnSaveBB = nullptr,
                *BtnCancelBB = nullptr, *BtnRefreshBB = nullptr;
    QLineEdit *DBEditBBBH = nullptr, *DBEditBBSL = nullptr, *DBEditBBBZ = nullptr;
    QDateEdit *DtpCYRQ = nullptr;
    QTimeEdit *DtpCYSJ = nullptr;
    QTableView *DBGridEh2 = nullptr;

private:
    // Layout.
    void Build();
    void FillDictionaries();
    void BuildFoodGroup();
    void BuildSpecimenGroup();
    void ConnectHandlers();

    // Foods.
    void BtnRefreshSPClick();
    void QuerySPMXAfterScroll();
    void QuerySPMXNewRecord();
    void BtnAddSPClick();
    void BtnEditSPClick();
    void BtnDeleteSPClick();
    void BtnSaveSPClick();
    void BtnCancelSPClick();
    bool ValidateFoodRow();
    void ExpComSPFLChange();
    void ExpComJGBZFSChange();
    void ExpJSCSLXChange();
    void ExpGMCSLXChange();
    void ExpComQTRQKChange();
    void DtpJSRQChange();
    void DtpJSSJChange();
    // Where a food was bought and eaten: home or abroad, province, city, county.
    struct Place {
        TExpandComboBox *where, *province, *city, *county;
        const char *whereField, *provinceField, *cityField, *countyField;
        bool storesChosenName; // the place eaten stores the chosen entry's name, the place bought the box's text
    };
    Place Bought() const;
    Place Eaten() const;
    void ShowPlace(const Place &place);
    void PlaceProvinceChange(const Place &place);
    void PlaceCityChange(const Place &place);
    void PlaceCountyChange(const Place &place);
    void EcbGMJNJWChange();
    void EcbGMDZSFChange();
    void EcbGMDZCSChange();
    void EcbGMDZXQChange();
    void EcbJSJNJWChange();
    void EcbJSDZSFChange();
    void EcbJSDZCSChange();
    void EcbJSDZXQChange();
    void AppendKeepingChoice(QWidget *changed);
    // Sets a field of the current food row while the group is being edited.
    void SetFoodField(const char *field, const QString &value);

    // Specimens.
    void BtnRefreshBBClick();
    void QueryBBMXNewRecord();
    void BtnAddBBClick();
    void BtnEditBBClick();
    void BtnDeleteBBClick();
    void BtnSaveBBClick();
    void BtnCancelBBClick();
    bool ValidateSpecimenRow();
    void ExpComBBLXChange();
    void ExpComBBDWChange();
    void DtpCYRQChange();
    void DtpCYSJChange();
    void SetSpecimenField(const char *field, const QString &value);

    const QString &RegistrationId;
    QToolBar *windowToolBar;
    QWidget *owner; // brought to the front after each warning
    RecordGroup foods, specimens;
};
