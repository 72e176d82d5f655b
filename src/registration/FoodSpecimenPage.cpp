// The second page as a whole: its groups, the wiring of its controls to the
// food and specimen handlers, its lists and its becoming visible. A database
// error in a handler is shown and the window stays as it is.
#include "platform/data/DataSet.h"
#include "controls/ExpandComboBox.h"
#include "registration/ColumnLimits.h"
#include "registration/Dictionaries.h"
#include "registration/FoodSpecimenPage.h"
#include "registration/FormLayout.h"
#include "registration/ShowingErrors.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolBar>
#include <QVBoxLayout>

FoodSpecimenPage::FoodSpecimenPage(const QString &registrationId, QToolBar *toolBar, QWidget *window)
    : QWidget(window), RegistrationId(registrationId), windowToolBar(toolBar), owner(window)
{
    setObjectName(QStringLiteral("TabSheet2"));
}

// Built when first shown, not with the window: most openings never show it.
void FoodSpecimenPage::Build()
{
    if (GroupBox9) return;
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(2, 2, 2, 2);
    BuildFoodGroup();
    BuildSpecimenGroup();
    page->addWidget(GroupBox9, 3);
    page->addWidget(GroupBox10, 2);
    // Shown now, not when the layout gets to it: the boxes hear the doctor's typing once shown.
    if (isVisible()) {
        GroupBox9->show();
        GroupBox10->show();
    }
    FormLayout::FixControlHeights(this);
    ConnectHandlers();
    FillDictionaries();
    ColumnLimits::Limit(foods.table, foods.texts);
    ColumnLimits::Limit(specimens.table, specimens.texts);
}

void FoodSpecimenPage::ConnectHandlers()
{
    auto on = [this](auto *sender, auto signal, void (FoodSpecimenPage::*handler)()) {
        connect(sender, signal, this, [this, handler] { ShowingErrors([this, handler] { (this->*handler)(); }); });
    };
    // A food field's first choice on an empty list appends the row before it is stored.
    auto onFood = [this](auto *sender, auto signal, void (FoodSpecimenPage::*handler)()) {
        connect(sender, signal, this, [this, sender, handler] {
            ShowingErrors([this, sender, handler] {
                AppendKeepingChoice(sender);
                (this->*handler)();
            });
        });
    };
    on(BtnAddSP, &QPushButton::clicked, &FoodSpecimenPage::BtnAddSPClick);
    on(BtnEditSP, &QPushButton::clicked, &FoodSpecimenPage::BtnEditSPClick);
    on(BtnDeleteSP, &QPushButton::clicked, &FoodSpecimenPage::BtnDeleteSPClick);
    on(BtnSaveSP, &QPushButton::clicked, &FoodSpecimenPage::BtnSaveSPClick);
    on(BtnCancelSP, &QPushButton::clicked, &FoodSpecimenPage::BtnCancelSPClick);
    on(BtnRefreshSP, &QPushButton::clicked, &FoodSpecimenPage::BtnRefreshSPClick);
    connect(QuerySPMX, &DataSet::NewRecord, this, &FoodSpecimenPage::QuerySPMXNewRecord);
    connect(QuerySPMX, &DataSet::CurrentRowChanged, this, [this] {
        if (!foods.walking) ShowingErrors([this] { QuerySPMXAfterScroll(); });
    });
    onFood(ExpComSPFL, &TExpandComboBox::Change, &FoodSpecimenPage::ExpComSPFLChange);
    onFood(ExpComJGBZFS, &TExpandComboBox::Change, &FoodSpecimenPage::ExpComJGBZFSChange);
    onFood(ExpJSCSLX, &TExpandComboBox::Change, &FoodSpecimenPage::ExpJSCSLXChange);
    onFood(ExpGMCSLX, &TExpandComboBox::Change, &FoodSpecimenPage::ExpGMCSLXChange);
    onFood(ExpComQTRQK, &TExpandComboBox::Change, &FoodSpecimenPage::ExpComQTRQKChange);
    onFood(DtpJSRQ, &QDateEdit::dateChanged, &FoodSpecimenPage::DtpJSRQChange);
    onFood(DtpJSSJ, &QTimeEdit::timeChanged, &FoodSpecimenPage::DtpJSSJChange);
    onFood(EcbGMJNJW, &TExpandComboBox::Change, &FoodSpecimenPage::EcbGMJNJWChange);
    onFood(EcbGMDZSF, &TExpandComboBox::Change, &FoodSpecimenPage::EcbGMDZSFChange);
    onFood(EcbGMDZCS, &TExpandComboBox::Change, &FoodSpecimenPage::EcbGMDZCSChange);
    onFood(EcbGMDZXQ, &TExpandComboBox::Change, &FoodSpecimenPage::EcbGMDZXQChange);
    onFood(EcbJSJNJW, &TExpandComboBox::Change, &FoodSpecimenPage::EcbJSJNJWChange);
    onFood(EcbJSDZSF, &TExpandComboBox::Change, &FoodSpecimenPage::EcbJSDZSFChange);
    onFood(EcbJSDZCS, &TExpandComboBox::Change, &FoodSpecimenPage::EcbJSDZCSChange);
    onFood(EcbJSDZXQ, &TExpandComboBox::Change, &FoodSpecimenPage::EcbJSDZXQChange);

    on(BtnAddBB, &QPushButton::clicked, &FoodSpecimenPage::BtnAddBBClick);
    on(BtnEditBB, &QPushButton::clicked, &FoodSpecimenPage::BtnEditBBClick);
    on(BtnDeleteBB, &QPushButton::clicked, &FoodSpecimenPage::BtnDeleteBBClick);
    on(BtnSaveBB, &QPushButton::clicked, &FoodSpecimenPage::BtnSaveBBClick);
    on(BtnCancelBB, &QPushButton::clicked, &FoodSpecimenPage::BtnCancelBBClick);
    on(BtnRefreshBB, &QPushButton::clicked, &FoodSpecimenPage::BtnRefreshBBClick);
    connect(QueryBBMX, &DataSet::NewRecord, this, &FoodSpecimenPage::QueryBBMXNewRecord);
    on(ExpComBBLX, &TExpandComboBox::Change, &FoodSpecimenPage::ExpComBBLXChange);
    on(ExpComBBDW, &TExpandComboBox::Change, &FoodSpecimenPage::ExpComBBDWChange);
    on(DtpCYRQ, &QDateEdit::dateChanged, &FoodSpecimenPage::DtpCYRQChange);
    on(DtpCYSJ, &QTimeEdit::timeChanged, &FoodSpecimenPage::DtpCYSJChange);
}

// Every showing reloads both lists: unsaved edits are dropped.
void FoodSpecimenPage::TabSheet2Show()
{
    Build();
    if (RegistrationId.isEmpty() || RegistrationId == QLatin1StringView("0")) return;
    BtnRefreshSPClick();
    BtnRefreshBBClick();
    windowToolBar->setVisible(false);
}

// Appending shows the new row, which empties the boxes: the box just set keeps
// what the doctor chose, and the handler stores it in the new row.
void FoodSpecimenPage::AppendKeepingChoice(QWidget *changed)
{
    if (!foods.Editing() || !QuerySPMX->IsOpen() || !QuerySPMX->IsEmpty()) return;
    auto *box = qobject_cast<TExpandComboBox *>(changed);
    auto *picker = qobject_cast<QDateTimeEdit *>(changed);
    const int index = box ? box->ItemIndex() : -1;
    const QString text = box ? box->Text() : QString();
    const QDateTime moment = picker ? picker->dateTime() : QDateTime();
    QuerySPMX->Append();
    if (box) {
        box->SetItemIndex(index);
        if (index < 0) box->SetText(text);
    }
    if (picker) {
        const QSignalBlocker quiet(picker);
        picker->setDateTime(moment);
    }
}

void FoodSpecimenPage::FillDictionaries()
{
    using namespace Dictionaries;
    FillNames(ExpComSPFL, "食源性疾病登记食品分类");
    FillNames(ExpComJGBZFS, "食源性疾病登记加工或包装方式");
    FillNames(ExpJSCSLX, "食源性疾病登记进食场所类型");
    FillNames(ExpGMCSLX, "食源性疾病登记购买场所类型");
    FillNames(ExpComBBLX, "食源性疾病登记标本类型");
    FillNames(ExpComBBDW, "食源性疾病登记标本单位");
    EcbGMJNJW->SetItemIndex(0);
    EcbJSJNJW->SetItemIndex(0);
    FillProvinces(EcbGMDZSF);
    FillProvinces(EcbJSDZSF);
}
