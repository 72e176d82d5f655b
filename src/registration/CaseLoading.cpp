// Opening the window and loading the case into it.
#include "host/DateFormats.h"
#include "registration/ColumnLimits.h"
#include "registration/Dictionaries.h"
#include "registration/FoodSpecimenPage.h"
#include "controls/ExpandComboBox.h"
#include "platform/data/ColumnText.h"
#include "host/HisErrors.h"
#include "controls/InputEditBDE.h"
#include "platform/desktop/MessagePresenter.h"
#include "registration/SymptomChecklist.h"
#include "host/UnitDB.h"
#include "registration/UnitYS_SYXJBDJ.h"
#include "host/hisprivate.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>

namespace {

// A stored YYYYMMDD date through the server's conversion, then the process's date form.
QDate storedDate(const QString &text)
{
    return StrToDate(FormatServerDate(QStringLiteral("YYYY.MM.DD"), text));
}

}

void TFrmYS_SYXJBDJ::showEvent(QShowEvent *event)
{
    TfrmRootModel::showEvent(event);
    if (opened) return;
    // Set before the opening starts, because a show event arriving while a message box is up would
    // otherwise run the opening a second time.
    opened = true;
    FormShow();
}

void TFrmYS_SYXJBDJ::FormShow()
{
    RootFormShow();
    OpenCase();
}

// The opening; a Refresh runs it again until it has once come to its end, so
// that no stopped opening leaves its later steps undone.
void TFrmYS_SYXJBDJ::OpenCase()
{
    try {
        FillDictionaries();
        LimitTexts();
        ApplyDisplayMode();
        PageControl1->setCurrentIndex(0);
        ReloadCase();
        if (loadFailed) return; // the rest of the opening is not carried out
        if (OpenMode == QLatin1StringView("1")) {
            SetEditing(true);
            FocusFirstEntryToFill();
        }
        DtpJZRQ->setEnabled(false);
        DtpJZSJ->setEnabled(false);
        const QString lockCard = ReadSystemParameter(QStringLiteral("CR_SFBYXXGBLBH"), QStringLiteral("N"));
        EditKPH->setReadOnly(lockCard == QLatin1StringView("Y") && OpenMode == QLatin1StringView("0"));
        QSqlQuery q(CurrentDataModule().DBHis);
        if (!q.exec(QStringLiteral("select MC0000 from BM_TYZD00 where ZDMC00='医院编码'"))) throw EDatabaseError(q.lastError().text());
        if (q.next()) HospitalCode = q.value(0).toString();
        openingDone = true;
    } catch (const std::exception &e) {
        StopLoading(e);
    }
}

// What shows is partly the old case: browsing, and neither Edit nor Save may reach it.
void TFrmYS_SYXJBDJ::StopLoading(const std::exception &e)
{
    // The flag also tells OpenCase to stop when the failure came from ReloadCase. The Edit button
    // is disabled after SetEditing so that this has the last word, and the message comes last so
    // that the form is already locked while it shows.
    loadFailed = true;
    SetEditing(false);
    BtnEdit->setEnabled(false);
    ShowMessageBox(MessageOf(e), MessagePresenter::Error);
}

void TFrmYS_SYXJBDJ::FillDictionaries()
{
    Dictionaries::FillNames(EcbZY, "食源性疾病登记职业");
    Dictionaries::FillProvinces(EcbSheng);
}

// The controls whose text a save writes into a text column, by the caption that names them.
QList<ColumnLimits::Field> TFrmYS_SYXJBDJ::TextFields() const
{
    return {{EditSFZH, "SFZH00", "身份证"},         {EditLXDH, "BRLXDH", "联系方式"},        {EditJHRXM, "JHRXM0", "监护人"},
            {EditDWMC, "GZDWMC", "单位"},           {EditBRJTDZ, "BRLXDZ", "详细地址"},      {EcbSheng, "DZSF00", "现住地址 省"},
            {EcbShi, "DZDJS0", "现住地址 市"},      {EcbXian, "DZXQ00", "现住地址 区/县"},   {EcbXiang, "DZXZ00", "乡镇"},
            {EcbZY, "BRZY00", "患者职业"},          {EcbBRSY, "BRLS00", "病人属于"},         {EditHZXM, "HZXM00", "姓名"},
            {EditMZH, "MZH000", "门诊号"},          {EditWD, "BRTW00", "体温"},              {EditOTCS, "OTCS00", "呕吐次数"},
            {EditFXCS, "FXCS00", "腹泻次数"},       {EditFXXZBX, "FXXZBX", "腹泻性状"},      {EditTKYCBX, "TKYCBX", "瞳孔异常"},
            {EditQTZZ, "QTZZ00", "全身症状与体征 其他"}, {EditQTXH, "QTXH00", "消化系统 其他"}, {EditQTHX, "QTHX00", "呼吸系统 其他"},
            {EditQTXN, "QTXNXG", "心脑血管系统 其他"}, {EditQTMN, "QTMNXT", "泌尿系统 其他"},  {EditQTSJ, "QTSJXT", "神经系统 其他"},
            {EditQTPFZZ, "QTPXZZ", "皮肤和皮下组织 其他"}, {EdtJBMC, "ZDMC00", "初步诊断"},   {EditQTCBZD, "QTCBZD", "初步诊断 其他"},
            {MemoBS, "BS0000", "既往病史"},         {EditQTBS, "QTJWBS", "既往病史 其他"},   {EditKSSMC, "KSSMC0", "抗生素名称"}};
}

void TFrmYS_SYXJBDJ::LimitTexts()
{
    ColumnLimits::Limit(QStringLiteral("YS_SYJBDJ"), TextFields());
}

void TFrmYS_SYXJBDJ::ApplyDisplayMode()
{
    PluginContext.DisplayMode = DisplayModeOf(ReadSystemParameter(QStringLiteral("YS_SFQYSYJCDJ"), QStringLiteral("N")));
    // Only "1" selects the other layout, so an unexpected mode falls back to the check boxes. The
    // two pairs of panels are shown in turn, never together.
    const bool checkBoxes = PluginContext.DisplayMode != QLatin1StringView("1");
    Panel12->setVisible(!checkBoxes);
    Panel14->setVisible(!checkBoxes);
    Panel9->setVisible(checkBoxes);
    Panel15->setVisible(checkBoxes);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2), checkBoxes);
}

void TFrmYS_SYXJBDJ::ReloadCase()
{
    try {
        LoadRow();
        // Cleared only after the whole row went through, so an earlier failure stays in force
        // until a load succeeds. A query that finds no row counts as a success too.
        loadFailed = false;
        SetEditing(false);
    } catch (const std::exception &e) {
        StopLoading(e); // at the field that did not convert
    }
}

QString TFrmYS_SYXJBDJ::Field(const char *name) const
{
    // Reads from the row qryData stands on, so it is meaningful only after LoadRow has moved to a
    // record.
    return ColumnText(qryData.value(QLatin1StringView(name)));
}

void TFrmYS_SYXJBDJ::LoadRow()
{
    // A fresh query on the current connection replaces the old one. It is a member because Field
    // and the Load methods read the row from it after the query has run.
    qryData = QSqlQuery(CurrentDataModule().DBHis);
    qryData.prepare(QStringLiteral(" select t.*, SF_BQ_CSRQTONL(t.BRCSRQ) NL0000 from VW_YS_SYJBDJ t")
                    + QStringLiteral(" where DJID00=:DJID00 and ZYGHID=:ZYGHID and JZRQ00=:JZRQ00"));
    // An id that is not a number is bound as 0.
    qryData.bindValue(QStringLiteral(":DJID00"), RegistrationId.toLongLong());
    qryData.bindValue(QStringLiteral(":ZYGHID"), VisitId.toLongLong());
    qryData.bindValue(QStringLiteral(":JZRQ00"), VisitDate);
    if (!qryData.exec()) throw EDatabaseError(qryData.lastError().text());
    if (!qryData.next()) return; // nothing to show: the controls keep what they showed

    PluginContext.VisitKind = Field("MZZYBZ");
    Label1->setText(PluginContext.VisitKind == QLatin1StringView("0") ? QStringLiteral("门诊号*") : QStringLiteral("住院号*"));
    EditDJID->setText(Field("DJID00"));
    EditMZH->setText(Field("MZH000"));
    Edt_ZJTDBH->setText(Field("ZJTDBH"));
    EditZYH->clear();
    EditKPH->setText(Field("KPH000"));
    EditHZXM->setText(Field("HZXM00"));
    EditXB->setText(Field("BRXB00"));
    LoadDates();
    LoadChoices();
    EditSFZH->setText(Field("SFZH00"));
    EditLXDH->setText(Field("BRLXDH"));
    EditJHRXM->setText(Field("JHRXM0"));
    EditDWMC->setText(Field("GZDWMC"));
    LoadAddress();
    LoadTexts();
    LoadFlags();
    // Needs the texts and check boxes of this case in place, otherwise the dependent fields would
    // be matched to what the form held before.
    LoadDependentStates();
    LoadDeath();
    EditKSSMC->setText(Field("KSSMC0"));
}

// A stored date that the picker cannot show (before its first day) is kept
// beside it, to be written back as it was while the picker is left alone.
void TFrmYS_SYXJBDJ::LoadDate(QDateEdit *picker, const char *column)
{
    const QString stored = Field(column);
    const QDate date = storedDate(stored);
    picker->setDate(date);
    // A date edit clamps a date to its range and ignores an invalid one, so reading it back shows
    // whether the stored date was taken. The entry pairs the date shown with the stored text,
    // which makes a later change by the user detectable.
    if (picker->date() != date) loadedDates.insert(picker, {picker->date(), stored});
}

void TFrmYS_SYXJBDJ::LoadDates()
{
    // Entries of a previously loaded case must not survive, or its stored dates could be taken for
    // this one's. LoadDeath may add an entry later, so it has to run after this method.
    loadedDates.clear();
    LoadDate(DtpCSRQ, "BRCSRQ");
    LoadDate(dtpFBRQ, "FBRQ00");
    LoadDate(DtpJZRQ, "JZRQ00");
    edtBRNL->setText(Field("NL0000"));
    dtpFBSJ->setTime(StrToTime(Field("FBSJ00")));
    DtpJZSJ->setTime(StrToTime(Field("JZSJ00")));
}

void TFrmYS_SYXJBDJ::LoadChoices()
{
    // The index is chosen first and the text set last, so the stored name has the final say.
    EcbZY->SetItemIndex(EcbZY->IndexOfItem(Field("BRZY00")));
    EcbBRSY->SetItemIndex(EcbBRSY->IndexOfItem(Field("BRLS00")));
    EcbZY->SetText(Field("BRZY00")); // a name missing from the dictionary still shows
}

void TFrmYS_SYXJBDJ::LoadTexts()
{
    EditBRJTDZ->setText(Field("BRLXDZ"));
    EditWD->setText(Field("BRTW00"));
    EditOTCS->setText(Field("OTCS00"));
    EditFXCS->setText(Field("FXCS00"));
    EditQTZZ->setText(Field("QTZZ00"));
    EditQTXH->setText(Field("QTXH00"));
    EditQTHX->setText(Field("QTHX00"));
    EditQTXN->setText(Field("QTXNXG"));
    EditQTMN->setText(Field("QTMNXT"));
    EditQTSJ->setText(Field("QTSJXT"));
    EditQTPFZZ->setText(Field("QTPXZZ"));
    // Looked up by the stored value, unlike the choices in LoadChoices, which are matched by the
    // name shown.
    ExpComZQSYKSS->SetItemIndex(ExpComZQSYKSS->IndexOfValue(Field("ZQYKSS")));
    // The memo turns line ends into its own: the stored text is kept while the shown one is unchanged.
    MemoBS->setPlainText(Field("BS0000"));
    // Holds the shown text and the stored one: "a\r\nb" in the database gives the pair "a\nb" and
    // "a\r\nb".
    loadedHistory = {MemoBS->toPlainText(), Field("BS0000")};
    EdtJBMC->setText(Field("ZDMC00"));
    EditQTCBZD->setText(Field("QTCBZD"));
    EditQTBS->setText(Field("QTJWBS"));
    // By program: the hidden choices come from the stored flags, not from these texts.
    EditTKYCBX->SetText(Field("TKYCBX"));
    EditFXXZBX->SetText(Field("FXXZBX"));
    // Anything but "1", an empty column included, counts as a first visit, so exactly one of the
    // two values below is true.
    const bool followUp = Field("CZFZBZ") == QLatin1StringView("1");
    chkFZ->setChecked(followUp);
    chkCZ->setChecked(!followUp);
    // The name comes first and the code second; readers of the list depend on that order.
    if (!EdtJBMC->text().isEmpty()) EdtJBMC->ResultList = {Field("ZDMC00"), Field("JBBM00")};
}

void TFrmYS_SYXJBDJ::LoadFlags()
{
    // Ties columns to check boxes by number: SYZZ05 is captured as "05", converts to 5 and selects
    // "chk5". Walking the record's columns means a further flag needs only a check box with the
    // matching name.
    static const QRegularExpression flag(QStringLiteral("^SYZZ(\\d{2,})$"), QRegularExpression::CaseInsensitiveOption);
    const QSqlRecord record = qryData.record();
    for (int i = 0; i < record.count(); ++i) {
        const auto m = flag.match(record.fieldName(i));
        if (!m.hasMatch()) continue;
        QAbstractButton *item = items.value(QStringLiteral("chk%1").arg(m.captured(1).toInt()));
        if (!item) continue;
        const QString value = qryData.value(i).toString();
        // Blank and "N" mean unchecked; any other content, not just "Y", checks the box.
        item->setChecked(!value.trimmed().isEmpty() && value != QLatin1StringView("N"));
    }
    ChkXHXTXB->setChecked(Field("XHXTXB") == QLatin1StringView("Y"));
}

void TFrmYS_SYXJBDJ::LoadDependentStates()
{
    for (const SymptomChecklist::DependentEdit &d : SymptomChecklist::DependentEdits()) SyncDependentEdit(d);
}

void TFrmYS_SYXJBDJ::LoadDeath()
{
    // The date alone decides; a stored time without a date is not shown.
    const bool died = !Field("SWRQ00").isEmpty();
    ChbSWRQ->setChecked(died);
    DtpSWRQ->setEnabled(died);
    DtpSWSJ->setEnabled(died);
    if (!died) {
        // Today is only a starting value for the disabled picker. It makes no entry in
        // loadedDates, as there is no stored date to preserve.
        DtpSWRQ->setDate(QDate::currentDate());
        return;
    }
    LoadDate(DtpSWRQ, "SWRQ00");
    DtpSWSJ->setTime(StrToTime(Field("SWSJ00")));
}
