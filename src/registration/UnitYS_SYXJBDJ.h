#pragma once

#include "registration/CaseReport.h"
#include "registration/ColumnLimits.h"
#include "registration/UnitRootModel.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QVariantMap>
#include <exception>
#include <functional>
#include <memory>

class QAbstractButton;
class QCheckBox;
class FoodSpecimenPage;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTimeEdit;
class QToolBar;
class QToolButton;
class QWidget;
class TExpandComboBox;
class TInputEditBDE;
class ChecklistNavigation;
namespace SymptomChecklist {
struct DependentEdit;
}

// The registration window of one foodborne-disease case: patient and
// residence, onset and visit, the symptom checklist, diagnosis, history and
// antibiotics on the first page; foods and specimens on the second, a page of its own.
class TFrmYS_SYXJBDJ : public TfrmRootModel {
    Q_OBJECT
public:
    explicit TFrmYS_SYXJBDJ(QWidget *parent = nullptr);
    ~TFrmYS_SYXJBDJ() override;

    // Inputs, set by the opener between creating and showing the window.
    QString RegistrationId; // DJID00 as decimal text, "0" for a visit not registered yet
    QString VisitId;
    QString VisitDate;      // YYYYMMDD as the host stores it
    QString PatientId;
    QString OpenMode;       // "1" new registration (editing), "0" existing case (browsing)

    QString HospitalCode;   // read when the window opens; prefix of new case numbers

    void SetEditing(bool editing);
    void ReloadCase();
    void SaveCase();

    // The checklist item numbered n (1..99), a check box or a hidden choice.
    QAbstractButton *Item(int number) const;
    // True after a loading that stopped at a value it could not convert:
    // the window then shows a partial case and must not save it.
    bool LoadFailed() const { return loadFailed; }

    // The registration row that the last ReloadCase loaded.
    QSqlQuery qryData;

    // Tool bar and pages.
    QToolBar *tlb1 = nullptr;
    QToolButton *BtnAdd = nullptr, *BtnEdit = nullptr, *BtnSave = nullptr, *Btnprint = nullptr, *BtnCancel = nullptr,
                *BtnRefresh = nullptr, *BtnNext = nullptr, *BtnExit = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *Panel1 = nullptr;
    FoodSpecimenPage *TabSheet2 = nullptr; // foods and specimens

    // Patient group.
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *EditKPH = nullptr, *EditDJID = nullptr, *EditMZH = nullptr, *EditZYH = nullptr, *Edt_ZJTDBH = nullptr,
              *EditHZXM = nullptr, *EditXB = nullptr, *EditSFZH = nullptr, *edtBRNL = nullptr, *EditJHRXM = nullptr,
              *EditDWMC = nullptr, *EditLXDH = nullptr, *EditBRJTDZ = nullptr;
    QCheckBox *chkCZ = nullptr, *chkFZ = nullptr, *ChbSWRQ = nullptr;
    QDateEdit *DtpCSRQ = nullptr, *dtpFBRQ = nullptr, *DtpJZRQ = nullptr, *DtpSWRQ = nullptr;
    QTimeEdit *dtpFBSJ = nullptr, *DtpJZSJ = nullptr, *DtpSWSJ = nullptr;
    TExpandComboBox *EcbBRSY = nullptr, *EcbSheng = nullptr, *EcbShi = nullptr, *EcbXian = nullptr, *EcbXiang = nullptr,
                    *EcbZY = nullptr;
    QToolButton *BtnSJ = nullptr;

    // Checklist texts and sub-kinds.
    QLineEdit *EditWD = nullptr, *EditOTCS = nullptr, *EditFXCS = nullptr, *EditQTZZ = nullptr, *EditQTXH = nullptr,
              *EditQTHX = nullptr, *EditQTXN = nullptr, *EditQTMN = nullptr, *EditQTSJ = nullptr, *EditQTPFZZ = nullptr,
              *EditQTCBZD = nullptr, *EditQTBS = nullptr;
    TExpandComboBox *EditFXXZBX = nullptr, *EditTKYCBX = nullptr;
    QAbstractButton *ChkXHXTXB = nullptr;

    // Antibiotics, diagnosis and history rows.
    QWidget *Panel10 = nullptr, *Panel3 = nullptr, *Panel8 = nullptr;
    TExpandComboBox *ExpComZQSYKSS = nullptr;
    QLineEdit *EditKSSMC = nullptr;
    QWidget *Panel12 = nullptr, *Panel9 = nullptr, *Panel14 = nullptr, *Panel15 = nullptr;
    TInputEditBDE *EdtJBMC = nullptr;
    QPlainTextEdit *MemoBS = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    // Layout, one part each.
    void BuildToolBar();
    void BuildPages();
    void BuildPatientGroup();
    void BuildChecklist(QWidget *page);
    void BuildTreatmentRows(QWidget *page);
    void SetEntryOrder();
    QList<QWidget *> PatientEntryOrder() const;
    void ConnectHandlers();
    void SetUpAssistance();

    // Opening and loading.
    void FormShow();
    void OpenCase();
    void FillDictionaries();
    QList<ColumnLimits::Field> TextFields() const;
    void LimitTexts();
    void ApplyDisplayMode();
    void LoadRow();
    void LoadDates();
    void LoadDate(QDateEdit *picker, const char *column);
    QString DateToSave(const QDateEdit *picker) const;
    QString HistoryToSave() const;
    void LoadChoices();
    void LoadAddress();
    void LoadTexts();
    void LoadFlags();
    void LoadDependentStates();
    void LoadDeath();
    void StopLoading(const std::exception &e);
    QString Field(const char *name) const;

    // Residence cascade.
    void EcbShengChange();
    void EcbShiChange();
    void EcbXianChange();
    void SelectStoredName(TExpandComboBox *combo, const QString &name);
    QList<TExpandComboBox *> ResidenceLevels() const;
    bool ProposeResidence();
    void ResidenceProposalChange();

    // Where the doctor still has to type.
    bool LeftEmpty(const QWidget *entry) const;
    QWidget *EntryToFill(qsizetype from) const;
    void FocusFirstEntryToFill();
    void JumpToEntryToFill();

    // Checklist and enabling rules.
    void JumpToChecklist();
    bool TypedOnAControlWithoutText(QKeyEvent *event);
    QList<QWidget *> SymptomGroupFrames() const;
    void ItemClick(int number);
    void SyncDependentEdit(const SymptomChecklist::DependentEdit &d);
    void ChbSWRQClick();
    void chkCZClick();
    void chkFZClick();
    void EditFXXZBXChange();
    void EditTKYCBXChange();

    // Saving.
    bool Validate(QString &diseaseCode);
    bool Refuse(const QString &message, QWidget *focus);
    bool TextsFit(const QString &diseaseCode);
    QString DependentText(int item, const QLineEdit *edit) const;
    bool IsNewCase() const;
    struct CaseNumbers;
    CaseNumbers DrawNumbers();
    QVariantMap CaseValues(const QString &id, const QString &diseaseCode, const CaseNumbers &numbers) const;
    void WriteFlags(const QString &id);
    QVariantMap KeptColumns() const;

    // Tool bar.
    void BtnSaveClick();
    void BtnSJClick();
    void BtnprintClick();
    void BtnEditClick();
    void BtnCancelClick();
    void BtnRefreshClick();
    void BtnExitClick();

    // The case report.
    bool HasLoadedCase() const;
    bool PrepareCaseReport(const QString &templatePath);
    TCaseReport caseReport;

    void TabSheet1Show();

    QHash<QString, QAbstractButton *> items; // by lower-case name: "chk1" .. "chk99", "chkxhxtxb"
    std::unique_ptr<ChecklistNavigation> checklistKeys;
    bool opened = false;
    bool openingDone = false; // the opening came to its end once
    bool loadFailed = false;
    // What the last loading showed, beside the stored text it came from, where the two differ.
    struct LoadedDate {
        QDate shown;
        QString stored;
    };
    QHash<const QDateEdit *, LoadedDate> loadedDates;
    struct LoadedText {
        QString shown, stored;
    };
    LoadedText loadedHistory;
};
