// The editing state, the enabling rules of the first page and the window's keys.
#include "registration/ChecklistNavigation.h"
#include "registration/FoodSpecimenPage.h"
#include "controls/ExpandComboBox.h"
#include "controls/InputEditBDE.h"
#include "registration/ShowingErrors.h"
#include "registration/SymptomChecklist.h"
#include "registration/UnitYS_SYXJBDJ.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QTimeEdit>
#include <QToolButton>
#include <algorithm>

void TFrmYS_SYXJBDJ::ConnectHandlers()
{
    using namespace SymptomChecklist;
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl1->widget(index) == TabSheet1) TabSheet1Show();
        if (PageControl1->widget(index) == TabSheet2) ShowingErrors([this] { TabSheet2->TabSheet2Show(); });
    });
    connect(BtnEdit, &QToolButton::clicked, this, &TFrmYS_SYXJBDJ::BtnEditClick);
    connect(BtnSave, &QToolButton::clicked, this, &TFrmYS_SYXJBDJ::BtnSaveClick);
    connect(BtnSJ, &QToolButton::clicked, this, &TFrmYS_SYXJBDJ::BtnSJClick);
    connect(Btnprint, &QToolButton::clicked, this, &TFrmYS_SYXJBDJ::BtnprintClick);
    connect(BtnCancel, &QToolButton::clicked, this, &TFrmYS_SYXJBDJ::BtnCancelClick);
    connect(BtnRefresh, &QToolButton::clicked, this, &TFrmYS_SYXJBDJ::BtnRefreshClick);
    connect(BtnExit, &QToolButton::clicked, this, &TFrmYS_SYXJBDJ::BtnExitClick);
    connect(EcbSheng, &TExpandComboBox::Change, this, [this] { ShowingErrors([this] { EcbShengChange(); }); });
    connect(EcbShi, &TExpandComboBox::Change, this, [this] { ShowingErrors([this] { EcbShiChange(); }); });
    connect(EcbXian, &TExpandComboBox::Change, this, [this] { ShowingErrors([this] { EcbXianChange(); }); });
    connect(EditFXXZBX, &TExpandComboBox::Change, this, &TFrmYS_SYXJBDJ::EditFXXZBXChange);
    connect(EditTKYCBX, &TExpandComboBox::Change, this, &TFrmYS_SYXJBDJ::EditTKYCBXChange);
    // clicked, not toggled: checking by program runs no handler.
    connect(ChbSWRQ, &QCheckBox::clicked, this, &TFrmYS_SYXJBDJ::ChbSWRQClick);
    connect(chkCZ, &QCheckBox::clicked, this, &TFrmYS_SYXJBDJ::chkCZClick);
    connect(chkFZ, &QCheckBox::clicked, this, &TFrmYS_SYXJBDJ::chkFZClick);
    for (const DependentEdit &d : DependentEdits()) {
        const int n = d.item;
        connect(Item(n), &QAbstractButton::clicked, this, [this, n] { ItemClick(n); });
    }
}

QAbstractButton *TFrmYS_SYXJBDJ::Item(int number) const
{
    return items.value(SymptomChecklist::ControlName(number).toLower());
}

void TFrmYS_SYXJBDJ::SetEditing(bool editing)
{
    BtnSave->setEnabled(editing);
    BtnCancel->setEnabled(editing);
    for (QToolButton *b : {BtnAdd, BtnEdit, BtnRefresh, BtnExit, Btnprint, BtnNext}) b->setEnabled(!editing);
    Panel1->setEnabled(editing);
}

// An edit that depends on an item is enabled exactly while the item is set.
void TFrmYS_SYXJBDJ::SyncDependentEdit(const SymptomChecklist::DependentEdit &d)
{
    findChild<QLineEdit *>(QLatin1StringView(d.edit))->setEnabled(Item(d.item)->isChecked());
}

void TFrmYS_SYXJBDJ::ItemClick(int number)
{
    for (const SymptomChecklist::DependentEdit &d : SymptomChecklist::DependentEdits())
        if (d.item == number) SyncDependentEdit(d);
}

void TFrmYS_SYXJBDJ::ChbSWRQClick()
{
    DtpSWRQ->setEnabled(ChbSWRQ->isChecked());
    DtpSWSJ->setEnabled(ChbSWRQ->isChecked());
}

void TFrmYS_SYXJBDJ::chkCZClick()
{
    if (chkCZ->isChecked()) chkFZ->setChecked(false);
}

void TFrmYS_SYXJBDJ::chkFZClick()
{
    if (chkFZ->isChecked()) chkCZ->setChecked(false);
}

namespace {

// Sets the hidden choice whose kind equals the combo's text, clearing the rest of its set.
void selectChoice(const std::vector<SymptomChecklist::HiddenChoice> &set, const QString &text,
                  const std::function<QAbstractButton *(const SymptomChecklist::HiddenChoice &)> &control)
{
    for (const auto &c : set) control(c)->setChecked(false);
    for (const auto &c : set)
        if (text == QString::fromUtf8(c.kind)) control(c)->setChecked(true);
}

}

void TFrmYS_SYXJBDJ::EditFXXZBXChange()
{
    selectChoice(SymptomChecklist::StoolChoices(), EditFXXZBX->currentText(),
                 [this](const SymptomChecklist::HiddenChoice &c) { return c.item ? Item(c.item) : ChkXHXTXB; });
}

void TFrmYS_SYXJBDJ::EditTKYCBXChange()
{
    selectChoice(SymptomChecklist::PupilChoices(), EditTKYCBX->currentText(),
                 [this](const SymptomChecklist::HiddenChoice &c) { return Item(c.item); });
}

// The symptom page shows the tool bar that the second page hid.
void TFrmYS_SYXJBDJ::TabSheet1Show()
{
    tlb1->setVisible(true);
}

void TFrmYS_SYXJBDJ::BtnEditClick()
{
    SetEditing(true);
    EditSFZH->setFocus();
}

void TFrmYS_SYXJBDJ::BtnCancelClick()
{
    SetEditing(false);
    ReloadCase();
}

void TFrmYS_SYXJBDJ::BtnRefreshClick()
{
    if (openingDone)
        ReloadCase();
    else
        OpenCase();
}

void TFrmYS_SYXJBDJ::BtnExitClick()
{
    close();
}

// Enter moves on through the entry order, Ctrl+Enter jumps to the checklist
// (from the checklist, to the diagnosis), Shift+Enter to the next required
// entry still empty, F12 opens the report designer,
// Space drops an address list down and the checklist has keys of its own;
// the window takes them before the focused control.
bool TFrmYS_SYXJBDJ::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (event->modifiers() & Qt::ControlModifier) JumpToChecklist();
        else if (event->modifiers() & Qt::ShiftModifier) JumpToEntryToFill();
        else focusNextChild();
        return true;
    }
    if (checklistKeys->KeyDown(event)) return true;
    if (event->key() == Qt::Key_F12) {
        BtnSJClick();
        return true;
    }
    // Space drops the address lists down.
    if (event->key() == Qt::Key_Space) {
        for (TExpandComboBox *address : {EcbSheng, EcbShi, EcbXian, EcbXiang}) {
            if (!address->hasFocus()) continue;
            address->showPopup();
            return true;
        }
    }
    return TypedOnAControlWithoutText(event);
}

void TFrmYS_SYXJBDJ::JumpToChecklist()
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !Panel1->isAncestorOf(focused)) return;
    const QList<QWidget *> symptoms = SymptomGroupFrames();
    const bool inSymptoms =
        std::any_of(symptoms.cbegin(), symptoms.cend(), [focused](QWidget *frame) { return frame->isAncestorOf(focused); });
    QWidget *target = Item(1);
    if (inSymptoms) target = Panel12->isVisible() ? static_cast<QWidget *>(EdtJBMC) : Item(81);
    target->setFocus(Qt::TabFocusReason);
}

// Letters typed on a check box or picker of the first page find the checklist box.
bool TFrmYS_SYXJBDJ::TypedOnAControlWithoutText(QKeyEvent *event)
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !Panel1->isAncestorOf(focused)) return false;
    if (!qobject_cast<QAbstractButton *>(focused) && !qobject_cast<QDateTimeEdit *>(focused)) return false;
    return checklistKeys->TypedOutside(focused, event);
}
