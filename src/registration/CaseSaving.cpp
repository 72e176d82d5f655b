// Validating and saving the case: one transaction of the numbering, the row
// and its flags, ended by "commit", or by "RollBack" on any failure.
#include "host/Clock.h"
#include "controls/ExpandComboBox.h"
#include "host/HisErrors.h"
#include "controls/InputEditBDE.h"
#include "registration/FoodSpecimenPage.h"
#include "registration/ShowingErrors.h"
#include "registration/SymptomChecklist.h"
#include "host/UnitDB.h"
#include "registration/UnitYS_SYXJBDJ.h"
#include "host/hisprivate.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTimeEdit>

namespace {

// The columns a save writes, in the record's order; DJID00, ZYGHID, brid00 and CZY000 are numbers.
const char *const kColumns[] = {
    "DJID00", "KPH000", "ZYGHID", "brid00", "HZXM00", "BRXB00", "BRCSRQ", "SFZH00", "BRLXDH", "DZSF00",
    "DZDJS0", "DZXQ00", "BRLXDZ", "BRZY00", "JHRXM0", "BRLS00", "FBRQ00", "FBSJ00", "JZRQ00", "JZSJ00",
    "SWRQ00", "SWSJ00", "CZY000", "JBBM00", "ZDMC00", "ZQYKSS", "BRTW00", "OTCS00", "FXCS00", "QTZZ00",
    "QTXH00", "QTHX00", "QTXNXG", "QTMNXT", "QTSJXT", "QTPXZZ", "BS0000", "KSSMC0", "QTCBZD", "QTJWBS",
    "CZRQ00", "MZZYBZ", "MZH000", "GZDWMC", "DZXZ00", "CZFZBZ", "ZJTDBH", "CZSJ00", "TKYCBX", "FXXZBX"};

// The text is fixed at eight digits, so 5 March 2024 becomes "20240305"; an invalid date gives an
// empty string.
QString storedDate(const QDate &d) { return d.toString(QStringLiteral("yyyyMMdd")); }
// Seconds are dropped and written as 00: 14:05:37 is stored as "14:05:00".
QString storedTime(const QTime &t) { return t.toString(QStringLiteral("HH:mm")) + QStringLiteral(":00"); }
QString trimmed(const QLineEdit *e) { return e->text().trimmed(); }
QString trimmed(const QComboBox *c) { return c->currentText().trimmed(); }

// Next value of a sequence with at least five digits, zero-padded.
QString runningNumber(const char *sequence)
{
    // Padding only lengthens the number: 42 becomes "00042", while 123456 keeps its six digits.
    return QString::number(NextSequenceValue(QLatin1StringView(sequence))).rightJustified(5, u'0');
}

// True for the tick columns: XHXTXB, and names of SYZZ plus two more characters. KeptColumns
// leaves these out because WriteFlags sets the flags from the boxes after the insert.
bool isFlagColumn(const QString &name)
{
    return name.compare(QLatin1StringView("XHXTXB"), Qt::CaseInsensitive) == 0
        || (name.startsWith(QLatin1StringView("SYZZ"), Qt::CaseInsensitive) && name.size() == 6);
}

}

// What DrawNumbers settles before the row is built. A new case gets the current operator, date and
// time; a saved case carries over the ones it was loaded with.
struct TFrmYS_SYXJBDJ::CaseNumbers {
    QString id;
    QVariant operatorId; // as stored: a saved case's NULL stays NULL
    QString date, time;
};

void TFrmYS_SYXJBDJ::BtnSaveClick()
{
    SaveCase();
}

// Returns false in every case, so that a check in Validate can warn, place the focus and fail in
// one statement. A null focus leaves the focus alone.
bool TFrmYS_SYXJBDJ::Refuse(const QString &message, QWidget *focus)
{
    WarnAndBringToFront(message, this);
    if (focus) focus->setFocus();
    return false;
}

// Checks run in order and stop at the first failure, so the doctor sees one message at a time. It
// also changes the form: the pupil and stool choices are emptied when their boxes are not ticked,
// and that stays so even if a later check refuses the save.
bool TFrmYS_SYXJBDJ::Validate(QString &diseaseCode)
{
    using namespace SymptomChecklist;
    if (LeftEmpty(EcbSheng)) return Refuse(QStringLiteral("现住地址* 省不能为空！"), EcbSheng);
    if (LeftEmpty(EcbShi)) return Refuse(QStringLiteral("现住地址* 市不能为空！"), EcbShi);
    if (LeftEmpty(EcbXian)) return Refuse(QStringLiteral("现住地址* 区/县不能为空！"), EcbXian);
    if (LeftEmpty(EcbZY)) return Refuse(QStringLiteral("职业不能为空"), EcbZY);
    if (LeftEmpty(EcbBRSY)) return Refuse(QStringLiteral("病人属于必须填写！"), EcbBRSY);
    if (trimmed(EdtJBMC).isEmpty()) return Refuse(QStringLiteral("疾病名称不能为空"), EdtJBMC);
    // The code is read from index 1 below, so a typed name without at least two result entries
    // behind it is refused first.
    if (EdtJBMC->ResultList.size() < 2) return Refuse(QStringLiteral("疾病名称不能为空1"), EdtJBMC);
    diseaseCode = EdtJBMC->ResultList.at(1);
    if (ExpComZQSYKSS->currentText().isEmpty()) return Refuse(QStringLiteral("就诊前是否使用抗生素不能为空!"), ExpComZQSYKSS);
    if (LeftEmpty(EditLXDH)) return Refuse(QStringLiteral("联系方式不能为空!"), EditLXDH);
    if (LeftEmpty(dtpFBSJ)) return Refuse(QStringLiteral("发病时间不能为空!"), dtpFBSJ);
    if (Item(1)->isChecked() && EditWD->text().isEmpty()) return Refuse(QStringLiteral("发热,请填写体温!"), EditWD);
    if (Item(26)->isChecked() && EditOTCS->text().isEmpty()) return Refuse(QStringLiteral("呕吐,请输入次数!"), EditOTCS);
    if (Item(kPupil)->isChecked() && EditTKYCBX->currentText().isEmpty())
        return Refuse(QStringLiteral("瞳孔异常,请选择子项!"), EditTKYCBX);
    // A choice left over from a box since unticked is cleared, and the change handler is called so
    // that the form follows the emptied text.
    if (!Item(kPupil)->isChecked()) {
        EditTKYCBX->SetText(QString());
        EditTKYCBXChange();
    }
    if (Item(kStool)->isChecked() && EditFXXZBX->currentText().isEmpty())
        return Refuse(QStringLiteral("腹泻 性状,请选择子项!"), EditFXXZBX);
    if (Item(kStool)->isChecked() && EditFXCS->text().isEmpty()) return Refuse(QStringLiteral("腹泻 性状,请输入次数!"), EditFXCS);
    // The separate XHXTXB box counts as a symptom too. Items numbered above kLastSymptom do not
    // satisfy this check.
    bool anySymptom = ChkXHXTXB->isChecked();
    for (int n = 1; n <= kLastSymptom; ++n) anySymptom = anySymptom || Item(n)->isChecked();
    if (!anySymptom) return Refuse(QStringLiteral("主要症状与体症，至少要填写一项！"), nullptr);
    if (!Item(kStool)->isChecked()) {
        EditFXXZBX->SetText(QString());
        EditFXXZBXChange();
    }
    return true;
}

// Every text as the save would write it fits its column, or the doctor is
// shown the first that does not, its part beyond the column selected.
bool TFrmYS_SYXJBDJ::TextsFit(const QString &diseaseCode)
{
    // The operator, date and time are left blank because no edit supplies them. Checking before
    // DrawNumbers means that a text too long costs no sequence value and deletes nothing.
    const QVariantMap values = CaseValues(EditDJID->text(), diseaseCode, {});
    const QList<ColumnLimits::Field> fields = TextFields();
    const ColumnLimits::Overflow overflow = ColumnLimits::FirstOverflow(
        QStringLiteral("YS_SYJBDJ"), fields, [&values](const QString &column) { return values.value(column.toUpper()).toString(); });
    if (!overflow.field) return true;
    WarnAndBringToFront(overflow.message, this);
    ColumnLimits::Select(overflow);
    return false;
}

// A case is new until its first save gives it an id.
bool TFrmYS_SYXJBDJ::IsNewCase() const
{
    return EditDJID->text().isEmpty() || EditDJID->text() == QLatin1StringView("0");
}

// A picker at its first day (1899.12.31) holds no date and writes "18991231".
QString TFrmYS_SYXJBDJ::DateToSave(const QDateEdit *picker) const
{
    const auto loaded = loadedDates.constFind(picker);
    // A picker still at the date it was loaded with gives back the stored text itself, so opening
    // and saving a case does not rewrite a value the picker could only approximate. Only a
    // different date is formatted anew.
    if (loaded != loadedDates.cend() && loaded->shown == picker->date()) return loaded->stored;
    return storedDate(picker->date());
}

// The edit may normalise what it is given, for example CR LF line ends to LF, so the stored text
// is written back unless the shown text has changed.
QString TFrmYS_SYXJBDJ::HistoryToSave() const
{
    const QString shown = MemoBS->toPlainText();
    return shown == loadedHistory.shown ? loadedHistory.stored : shown;
}

// The tick decides, not the text: a temperature still standing in its edit is saved as empty once
// item 1 is unticked.
QString TFrmYS_SYXJBDJ::DependentText(int item, const QLineEdit *edit) const
{
    return Item(item)->isChecked() ? edit->text() : QString();
}

// A new case draws its id and two case numbers; a saved case keeps its own.
TFrmYS_SYXJBDJ::CaseNumbers TFrmYS_SYXJBDJ::DrawNumbers()
{
    // The clock is read once, so the year in the case numbers, the date and the time agree even
    // when a save runs across midnight.
    const QDateTime now = Now();
    const QString year = now.toString(QStringLiteral("yyyy"));
    if (!IsNewCase()) {
        const QString id = EditDJID->text();
        // A saved case is replaced, not updated: its row goes here and SaveCase inserts it again
        // under the same id. KeptColumns must therefore have read the row already, and the delete
        // must stay in the transaction that RollBack undoes.
        ExecSql(QStringLiteral("delete from YS_SYJBDJ where DJID00=:DJID00"), {{QStringLiteral("DJID00"), id.toLongLong()}});
        return {id, qryData.value(QStringLiteral("CZY000")), Field("CZRQ00"), Field("CZSJ00")};
    }
    // The id is not put into EditDJID, so after a failed save the case still counts as new and the
    // next attempt draws fresh numbers.
    const QString id = QString::number(NextSequenceValue(QStringLiteral("SQ_YS_SYJBDJ_DJID00")));
    // Both numbers go into their edits because CaseValues reads them from there, so it must run
    // after this. In 2024 a sequence value of 42 gives "202400042", here with the hospital code in
    // front.
    Edt_ZJTDBH->setText(HospitalCode + year + runningNumber("SQ_YS_SYJBDJ_ZJTDBH"));
    EditKPH->setText(year + runningNumber("SQ_YS_SYJBDJ_KPH000"));
    return {id, qint64(PluginContext.OperatorId), storedDate(now.date()), storedTime(now.time())};
}

QVariantMap TFrmYS_SYXJBDJ::CaseValues(const QString &id, const QString &diseaseCode, const CaseNumbers &numbers) const
{
    const bool died = ChbSWRQ->isChecked();
    // Values pair with kColumns by position alone: a column added, removed or moved there needs
    // the same change here, or the texts land in the wrong columns.
    const QVariantList values{
        id.toLongLong(), EditKPH->text(), VisitId.toLongLong(), PatientId.toLongLong(), trimmed(EditHZXM), trimmed(EditXB),
        DateToSave(DtpCSRQ), trimmed(EditSFZH),
        trimmed(EditLXDH), trimmed(EcbSheng), trimmed(EcbShi), trimmed(EcbXian), trimmed(EditBRJTDZ), trimmed(EcbZY),
        trimmed(EditJHRXM), trimmed(EcbBRSY), DateToSave(dtpFBRQ), storedTime(dtpFBSJ->time()),
        DateToSave(DtpJZRQ), storedTime(DtpJZSJ->time()), died ? DateToSave(DtpSWRQ) : QString(),
        died ? storedTime(DtpSWSJ->time()) : QString(), numbers.operatorId, diseaseCode, EdtJBMC->text(),
        ExpComZQSYKSS->SelectedValue(), DependentText(1, EditWD), DependentText(26, EditOTCS), DependentText(30, EditFXCS),
        DependentText(23, EditQTZZ), DependentText(38, EditQTXH), DependentText(42, EditQTHX), DependentText(47, EditQTXN),
        DependentText(52, EditQTMN), DependentText(74, EditQTSJ), DependentText(80, EditQTPFZZ), HistoryToSave(),
        EditKSSMC->text(), DependentText(89, EditQTCBZD), DependentText(97, EditQTBS), numbers.date, PluginContext.VisitKind,
        EditMZH->text(), EditDWMC->text(), trimmed(EcbXiang), chkFZ->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
        Edt_ZJTDBH->text(), numbers.time, Item(SymptomChecklist::kPupil)->isChecked() ? EditTKYCBX->currentText() : QString(),
        Item(SymptomChecklist::kStool)->isChecked() ? EditFXXZBX->currentText() : QString()};
    QVariantMap map;
    // Keys are upper case, so brid00 is found as BRID00 by the placeholders in SaveCase and by the
    // lookup in TextsFit.
    for (size_t i = 0; i < std::size(kColumns); ++i) map.insert(QString::fromLatin1(kColumns[i]).toUpper(), values.at(qsizetype(i)));
    return map;
}

// The stored values of every column this save does not write (the food and
// specimen answers among them), so that replacing the row keeps them.
QVariantMap TFrmYS_SYXJBDJ::KeptColumns() const
{
    QVariantMap kept;
    if (IsNewCase()) return kept;
    QSqlQuery q(CurrentDataModule().DBHis);
    q.prepare(QStringLiteral("select * from YS_SYJBDJ where DJID00=:DJID00"));
    q.bindValue(QStringLiteral(":DJID00"), EditDJID->text().toLongLong());
    if (!q.exec()) throw EDatabaseError(q.lastError().text());
    // If the row no longer exists there is nothing to keep, and the insert writes the form's own
    // columns only.
    if (!q.next()) return kept;
    const QSqlRecord r = q.record();
    QStringList written;
    for (const char *c : kColumns) written << QString::fromLatin1(c).toUpper();
    for (int i = 0; i < r.count(); ++i) {
        const QString name = r.fieldName(i).toUpper();
        if (!written.contains(name) && !isFlagColumn(name)) kept.insert(name, q.value(i));
    }
    return kept;
}

// Sets all the flags in one update, with each column's name doubling as its placeholder. The row
// must already be inserted, and nothing is committed here.
void TFrmYS_SYXJBDJ::WriteFlags(const QString &id)
{
    QStringList sets;
    QVariantMap values;
    for (int n = 1; n <= SymptomChecklist::kItemCount; ++n) {
        const QString column = SymptomChecklist::FlagColumn(n);
        sets << column + QStringLiteral("=:") + column;
        values.insert(column, Item(n)->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    sets << QStringLiteral("XHXTXB=:XHXTXB");
    values.insert(QStringLiteral("XHXTXB"), ChkXHXTXB->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    values.insert(QStringLiteral("DJID00"), id.toLongLong());
    // Keyed on the id alone, the row just inserted: a card number stored NULL
    // or with blanks would match nothing, and the flags would be lost in silence.
    const int rows = ExecSql(QStringLiteral("update YS_SYJBDJ set ") + sets.join(u',')
                                 + QStringLiteral(" where DJID00=:DJID00"), values);
    // Thrown inside SaveCase's try block, so the inserted row is rolled back too rather than kept
    // without its symptoms.
    if (rows != 1) throw EDatabaseError(QStringLiteral("症状未能保存 (%1 rows updated)").arg(rows));
}

// The order matters: the kept columns are read, then the numbers drawn and the old row deleted,
// then the row inserted, its flags set and the whole committed.
void TFrmYS_SYXJBDJ::SaveCase()
{
    QString diseaseCode;
    // After a failed load the form may not show the stored case, so nothing is saved from it.
    // Validate comes before TextsFit because it supplies the disease code.
    if (loadFailed || !Validate(diseaseCode) || !TextsFit(diseaseCode)) {
        raise();
        return;
    }
    try {
        const QVariantMap kept = KeptColumns();
        const CaseNumbers numbers = DrawNumbers();
        QVariantMap values = CaseValues(numbers.id, diseaseCode, numbers);
        // KeptColumns skips the columns in kColumns, so this adds to the form's values and
        // replaces none of them.
        for (auto it = kept.cbegin(); it != kept.cend(); ++it) values.insert(it.key(), it.value());
        QStringList columns;
        for (const char *c : kColumns) columns << QString::fromLatin1(c);
        columns << kept.keys();
        QStringList placeholders;
        // Placeholders follow the order of the columns and are upper case like the keys of the
        // value map.
        for (const QString &c : std::as_const(columns)) placeholders << u':' + c.toUpper();
        ExecSql(QStringLiteral("insert into YS_SYJBDJ (") + columns.join(u',') + QStringLiteral(") values (")
                    + placeholders.join(u',') + u')', values);
        WriteFlags(numbers.id);
        ExecSql(QStringLiteral("commit"));
        // Taken over only after the commit, so that a failed insert or flag update leaves the
        // window on the registration it had.
        RegistrationId = numbers.id;
        ReloadCase();
        // Saved from the second page's view: its lists load now, as when it is shown.
        if (PageControl1->currentWidget() == TabSheet2) ShowingErrors([this] { TabSheet2->TabSheet2Show(); });
    } catch (const std::exception &e) {
        // The rollback can fail as well, for instance on a lost connection; its own try block
        // keeps that second exception from replacing the first.
        try {
            ExecSql(QStringLiteral("RollBack"));
        } catch (const std::exception &) {
            // the message below is the one that matters
        }
        WarnAndBringToFront(QStringLiteral("保存失败! ") + MessageOf(e), this);
    }
    raise();
    activateWindow();
}
