/*
 * Moves a group's rows between an in-memory list and a table whose name, columns and sequence are
 * set per group. Load fills the list, shows the case's answer and ends editing. Save walks the
 * list, writes the rows and then the answer, commits, and normally loads again so that new rows
 * get their stored ids. A failed statement or a refused row rolls the transaction back. No
 * separate flag holds the editing state: it is the enabled state of the save button.
 */
#include "registration/RecordGroup.h"

#include "platform/data/DataSet.h"
#include "controls/ExpandComboBox.h"
#include "host/HisErrors.h"
#include "host/UnitDB.h"
#include "host/hisprivate.h"

#include <QAbstractButton>
#include <QScopedValueRollback>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kAskCaption = QStringLiteral("询问?");

// A registration id that is empty or "0" belongs to a case not stored yet.
bool isSaved(const QString &registrationId)
{
    return !registrationId.isEmpty() && registrationId != QLatin1StringView("0");
}

// Ends a failed transaction; the failure that led here is the one to report.
void rollBack()
{
    try {
        ExecSql(QStringLiteral("rollback"));
    } catch (const std::exception &) {
    }
}

}

void RecordGroup::SetEditing(bool editing) const
{
    for (QAbstractButton *b : {add, edit, remove, refresh}) b->setEnabled(!editing);
    save->setEnabled(editing);
    cancel->setEnabled(editing);
    panel->setEnabled(editing);
}

bool RecordGroup::Editing() const
{
    return save->isEnabled();
}

void RecordGroup::Warn(const QString &text, QWidget *focus) const
{
    WarnAndBringToFront(text, window);
    // Focus comes last, once the message is done and the window is in front again.
    if (focus) focus->setFocus();
}

bool RecordGroup::CaseSaved(const QString &registrationId) const
{
    if (isSaved(registrationId)) return true;
    Warn(QStringLiteral("请先保存症状信息!"));
    return false;
}

void RecordGroup::Load(const QString &registrationId) const
{
    list->Close();
    QSqlQuery q(CurrentDataModule().DBHis);
    q.setForwardOnly(true);
    // The answer is read as an extra column of each row, with a null answer turned into 'N'. For
    // YS_SYSPMX and SFHYSP the text ends in ") SFHYSP from  YS_SYSPMX a where DJID00=:DJID00".
    q.prepare(QStringLiteral("select a.*,(select nvl(%1,'N') %1 from YS_SYJBDJ where DJID00=a.DJID00) %1 from  %2 a "
                             "where DJID00=:DJID00")
                  .arg(answerColumn, table));
    q.bindValue(QStringLiteral(":DJID00"), registrationId);
    if (!q.exec()) throw EDatabaseError(q.lastError().text());
    list->Load(q);
    // The answer arrives only with a row, so an empty list leaves the question without a choice,
    // and Save then asks for one.
    questionBox->SetItemIndex(list->IsEmpty() ? -1 : questionBox->IndexOfValue(list->FieldText(answerColumn)));
    SetEditing(false);
}

void RecordGroup::DeleteCurrent(const QString &registrationId) const
{
    if (!list->IsOpen() || list->IsEmpty()) return;
    // An empty ID0000 converts to 0 and so counts as a row never stored; no statement is run and
    // the other rows keep their unsaved state.
    if (list->FieldValue(QStringLiteral("ID0000")).toLongLong() <= 0) {
        list->Remove();
        return;
    }
    try {
        ExecSql(QStringLiteral("delete %1 where DJID00=:DJID00 and ID0000=:ID0000").arg(table),
                {{QStringLiteral("DJID00"), list->FieldValue(QStringLiteral("DJID00")).toLongLong()},
                 {QStringLiteral("ID0000"), list->FieldValue(QStringLiteral("ID0000")).toLongLong()}});
        ExecSql(QStringLiteral("commit"));
    } catch (const std::exception &e) {
        rollBack();
        Warn(QStringLiteral("删除失败! ") + MessageOf(e));
        return;
    }
    // This stands outside the try block: the delete is committed by now, so an error in loading
    // goes to the caller and is not reported as a failed delete.
    Load(registrationId);
}

bool RecordGroup::MayAdd(const QString &registrationId) const
{
    if (!CaseSaved(registrationId)) return false;
    // Index 0 is the only one accepted, so a question not answered yet (-1) is refused too.
    if (questionBox->ItemIndex() != 0) {
        Warn(Quoted() + addRefused);
        return false;
    }
    return true;
}

// A text of the row that its column cannot hold stops the save at its field.
bool RecordGroup::RowFits() const
{
    const ColumnLimits::Overflow overflow =
        ColumnLimits::FirstOverflow(table, texts, [this](const QString &column) { return list->FieldText(column); });
    if (!overflow.field) return true;
    Warn(overflow.message);
    ColumnLimits::Select(overflow);
    return false;
}

// Builds the statement from the column list: columns A and B give the placeholders ":A,:B" for an
// insert and "A=:A,B=:B" for an update. It does not commit; Save does so after the last row.
void RecordGroup::WriteRow(const QString &registrationId) const
{
    QVariantMap values{{QStringLiteral("DJID00"), registrationId.toLongLong()}};
    QStringList placeholders, assignments;
    for (const QString &c : columns) {
        const QString text = list->FieldText(c);
        values.insert(c, text);
        placeholders << u':' + c;
        assignments << c + QStringLiteral("=:") + c;
    }
    const qint64 id = list->FieldValue(QStringLiteral("ID0000")).toLongLong();
    if (id == 0) {
        values.insert(QStringLiteral("ID0000"), NextSequenceValue(idSequence));
        ExecSql(QStringLiteral("insert into %1 (ID0000,DJID00,%2) values (:ID0000,:DJID00,%3)")
                    .arg(table, columns.join(u','), placeholders.join(u',')),
                values);
        return; // the list keeps 0 until the committed rows are loaded again: a failed save can be retried
    }
    for (const QString &c : updateNumbers) {
        bool isNumber = false;
        // A text that is no number stays as it is: "2.5" is bound as the number 2.5, an empty text
        // as text.
        const double number = values.value(c).toString().toDouble(&isNumber);
        if (isNumber) values.insert(c, number);
    }
    values.insert(QStringLiteral("ID0000"), id);
    ExecSql(QStringLiteral("update %1 set %2 where DJID00=:DJID00 and ID0000=:ID0000").arg(table, assignments.join(u',')),
            values);
}

void RecordGroup::Save(const QString &registrationId, const Walk &walk) const
{
    if (!CaseSaved(registrationId)) return;
    // The answer decides what the save does after writing the rows: without one, write nothing.
    if (questionBox->ItemIndex() < 0) {
        Warn(Quoted() + QStringLiteral("请选择[是]或[否]!"), questionBox);
        return;
    }
    const QString answer = questionBox->SelectedValue();
    int counted = 0;
    try {
        // Reset when the try block is left, by a return or an exception as well, and so before
        // Load runs below.
        const QScopedValueRollback walkingNow(walking, true);
        for (list->First(); !list->Eof(); list->Next()) {
            if (walk.show) walk.show();
            if (walk.skip && walk.skip()) continue;
            ++counted;
            if (!walk.validate() || !RowFits()) {
                // Undoes the rows written earlier in this walk as well. The list stays on the
                // refused row and editing stays on, so the user can correct it and save again.
                rollBack();
                return;
            }
            WriteRow(registrationId);
        }
        // With the answer "N" and 3 rows counted, agreeing deletes all rows of the case, the 3
        // just written included; declining keeps them stored beside the "N". Either way it belongs
        // to the same transaction.
        if (answer == QLatin1StringView("N") && counted > 0 && AskYesNo(Quoted() + dropAsked, kAskCaption))
            ExecSql(QStringLiteral("delete %1 where DJID00=:DJID00").arg(table),
                    {{QStringLiteral("DJID00"), registrationId.toLongLong()}});
        ExecSql(QStringLiteral("update YS_SYJBDJ set %1=:ANSWER where DJID00=:DJID00").arg(answerColumn),
                {{QStringLiteral("ANSWER"), answer}, {QStringLiteral("DJID00"), registrationId.toLongLong()}});
        ExecSql(QStringLiteral("commit"));
    } catch (const std::exception &e) {
        rollBack();
        Warn(QStringLiteral("保存失败! ") + MessageOf(e));
        return;
    }
    // Load is what ends editing, so a "Y" without a counted row leaves the group in editing and
    // skipped rows in the list.
    if (answer == QLatin1StringView("Y") && counted == 0) Warn(Quoted() + noRowRefused);
    else Load(registrationId);
}
