// Where a doctor still has to type: the required entries of the patient group
// that the save would refuse as empty.
#include "controls/ExpandComboBox.h"
#include "registration/UnitYS_SYXJBDJ.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTimeEdit>

QList<QWidget *> TFrmYS_SYXJBDJ::PatientEntryOrder() const
{
    return {EditKPH, EditMZH,  EditHZXM, EditXB,   EditSFZH, DtpCSRQ,    EditJHRXM, EditDWMC, EditLXDH, EcbBRSY,
            EcbSheng, EcbShi,  EcbXian,  EditBRJTDZ, EcbZY,  dtpFBRQ,    dtpFBSJ,   DtpJZRQ,  DtpJZSJ,  ChbSWRQ,
            DtpSWRQ,  DtpSWSJ, EditDJID, EcbXiang, chkCZ,    chkFZ,      edtBRNL};
}

bool TFrmYS_SYXJBDJ::LeftEmpty(const QWidget *entry) const
{
    if (entry == dtpFBSJ) return dtpFBSJ->time() == QTime(0, 0); // midnight counts as not entered
    if (const auto *combo = qobject_cast<const QComboBox *>(entry)) return combo->currentText().trimmed().isEmpty();
    return static_cast<const QLineEdit *>(entry)->text().trimmed().isEmpty();
}

// The first required entry after position `from` of the entry order that is
// still empty and can take the focus; nullptr when none is left.
QWidget *TFrmYS_SYXJBDJ::EntryToFill(qsizetype from) const
{
    const QList<QWidget *> required{EditLXDH, EcbBRSY, EcbSheng, EcbShi, EcbXian, EcbZY, dtpFBSJ};
    const QList<QWidget *> order = PatientEntryOrder();
    for (qsizetype i = from + 1; i < order.size(); ++i)
        if (required.contains(order[i]) && order[i]->isEnabled() && order[i]->isVisible() && LeftEmpty(order[i]))
            return order[i];
    return nullptr;
}

// A new registration starts where the doctor has something to enter.
void TFrmYS_SYXJBDJ::FocusFirstEntryToFill()
{
    QWidget *entry = EntryToFill(-1);
    (entry ? entry : EditSFZH)->setFocus(Qt::TabFocusReason);
}

// Shift+Enter: on to the next required entry of the patient group still
// empty, past those already filled; when none is left, to the checklist.
void TFrmYS_SYXJBDJ::JumpToEntryToFill()
{
    QWidget *focused = QApplication::focusWidget();
    if (focused && qobject_cast<QComboBox *>(focused->parentWidget())) focused = focused->parentWidget();
    const qsizetype at = PatientEntryOrder().indexOf(focused);
    QWidget *entry = at >= 0 ? EntryToFill(at) : nullptr;
    if (entry) entry->setFocus(Qt::TabFocusReason);
    else JumpToChecklist();
}
