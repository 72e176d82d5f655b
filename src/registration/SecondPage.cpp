// The second page becoming visible, and the wiring of its controls to the
// food and specimen handlers. A database error in a handler is shown and the
// window stays as it is.
#include "platform/data/DataSet.h"
#include "controls/ExpandComboBox.h"
#include "registration/UnitYS_SYXJBDJ.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolBar>

// Connects the tab change, both record sets and the controls of the food and specimen groups. It
// needs all these widgets to exist and should run once, since a second run would make each handler
// fire twice.
void TFrmYS_SYXJBDJ::ConnectFoodSpecimenHandlers()
{
    // Keeps the handler as a member pointer and drops the signal's arguments, such as the new
    // date, so handlers read the controls themselves. With the window as context, the connection
    // ends when the window is destroyed.
    auto on = [this](auto *sender, auto signal, void (TFrmYS_SYXJBDJ::*handler)()) {
        connect(sender, signal, this, [this, handler] { ShowingErrors([this, handler] { (this->*handler)(); }); });
    };
    // Compares page widgets instead of index numbers, so the reaction stays right if the tabs
    // change places. An index of -1 gives a null widget and matches neither page.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == TabSheet1) TabSheet1Show();
        if (PageControl1->widget(index) == TabSheet2) ShowingErrors([this] { TabSheet2Show(); });
    });

    on(BtnAddSP, &QPushButton::clicked, &TFrmYS_SYXJBDJ::BtnAddSPClick);
    on(BtnEditSP, &QPushButton::clicked, &TFrmYS_SYXJBDJ::BtnEditSPClick);
    on(BtnDeleteSP, &QPushButton::clicked, &TFrmYS_SYXJBDJ::BtnDeleteSPClick);
    on(BtnSaveSP, &QPushButton::clicked, &TFrmYS_SYXJBDJ::BtnSaveSPClick);
    on(BtnCancelSP, &QPushButton::clicked, &TFrmYS_SYXJBDJ::BtnCancelSPClick);
    on(BtnRefreshSP, &QPushButton::clicked, &TFrmYS_SYXJBDJ::BtnRefreshSPClick);
    // Connected directly, so the new row has its starting values by the time the emitting call
    // returns. There is no ShowingErrors around this one.
    connect(QuerySPMX, &DataSet::NewRecord, this, &TFrmYS_SYXJBDJ::QuerySPMXNewRecord);
    connect(QuerySPMX, &DataSet::CurrentRowChanged, this, [this] {
        // While foods.walking is set, row changes are passed over, so a run through the rows does
        // not start the scroll handler for each of them.
        if (!foods.walking) ShowingErrors([this] { QuerySPMXAfterScroll(); });
    });
    on(ExpComSPFL, &TExpandComboBox::Change, &TFrmYS_SYXJBDJ::ExpComSPFLChange);
    on(ExpComJGBZFS, &TExpandComboBox::Change, &TFrmYS_SYXJBDJ::ExpComJGBZFSChange);
    on(ExpJSCSLX, &TExpandComboBox::Change, &TFrmYS_SYXJBDJ::ExpJSCSLXChange);
    on(ExpGMCSLX, &TExpandComboBox::Change, &TFrmYS_SYXJBDJ::ExpGMCSLXChange);
    on(ExpComQTRQK, &TExpandComboBox::Change, &TFrmYS_SYXJBDJ::ExpComQTRQKChange);
    // Qt emits dateChanged and timeChanged also when code sets a picker to another value, so these
    // handlers run on more than the user's own changes.
    on(DtpJSRQ, &QDateEdit::dateChanged, &TFrmYS_SYXJBDJ::DtpJSRQChange);
    on(DtpJSSJ, &QTimeEdit::timeChanged, &TFrmYS_SYXJBDJ::DtpJSSJChange);
    on(EcbGMJNJW, &TExpandComboBox::Change, &TFrmYS_SYXJBDJ::EcbGMJNJWChange);
    on(EcbGMDZSF, &TExpandComboBox::Change, &TFrmYS_SYXJBDJ::EcbGMDZSFChange);
    on(EcbGMDZCS, &TExpandComboBox::Change, &TFrmYS_SYXJBDJ::EcbGMDZCSChange);
    on(EcbGMDZXQ, &TExpandComboBox::Change, &TFrmYS_SYXJBDJ::EcbGMDZXQChange);
    on(EcbJSJNJW, &TExpandComboBox::Change, &TFrmYS_SYXJBDJ::EcbJSJNJWChange);
    on(EcbJSDZSF, &TExpandComboBox::Change, &TFrmYS_SYXJBDJ::EcbJSDZSFChange);
    on(EcbJSDZCS, &TExpandComboBox::Change, &TFrmYS_SYXJBDJ::EcbJSDZCSChange);
    on(EcbJSDZXQ, &TExpandComboBox::Change, &TFrmYS_SYXJBDJ::EcbJSDZXQChange);

    on(BtnAddBB, &QPushButton::clicked, &TFrmYS_SYXJBDJ::BtnAddBBClick);
    on(BtnEditBB, &QPushButton::clicked, &TFrmYS_SYXJBDJ::BtnEditBBClick);
    on(BtnDeleteBB, &QPushButton::clicked, &TFrmYS_SYXJBDJ::BtnDeleteBBClick);
    on(BtnSaveBB, &QPushButton::clicked, &TFrmYS_SYXJBDJ::BtnSaveBBClick);
    on(BtnCancelBB, &QPushButton::clicked, &TFrmYS_SYXJBDJ::BtnCancelBBClick);
    on(BtnRefreshBB, &QPushButton::clicked, &TFrmYS_SYXJBDJ::BtnRefreshBBClick);
    // No row-change handler is connected for QueryBBMX, in contrast to QuerySPMX.
    connect(QueryBBMX, &DataSet::NewRecord, this, &TFrmYS_SYXJBDJ::QueryBBMXNewRecord);
    on(ExpComBBLX, &TExpandComboBox::Change, &TFrmYS_SYXJBDJ::ExpComBBLXChange);
    on(ExpComBBDW, &TExpandComboBox::Change, &TFrmYS_SYXJBDJ::ExpComBBDWChange);
    on(DtpCYRQ, &QDateEdit::dateChanged, &TFrmYS_SYXJBDJ::DtpCYRQChange);
    on(DtpCYSJ, &QTimeEdit::timeChanged, &TFrmYS_SYXJBDJ::DtpCYSJChange);
}

// The symptom page shows the tool bar that the second page hid.
void TFrmYS_SYXJBDJ::TabSheet1Show()
{
    tlb1->setVisible(true);
}

// Every showing reloads both lists: unsaved edits are dropped.
void TFrmYS_SYXJBDJ::TabSheet2Show()
{
    // An empty id or "0" means there is no saved case to load for. Leaving here also keeps the
    // tool bar visible, so the case can still be saved from this page.
    if (RegistrationId.isEmpty() || RegistrationId == QLatin1StringView("0")) return;
    BtnRefreshSPClick();
    BtnRefreshBBClick();
    // Comes last: if a reload throws, this line is not reached and the tool bar stays.
    tlb1->setVisible(false);
}
