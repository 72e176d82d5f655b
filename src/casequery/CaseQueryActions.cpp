// The case query window's behaviour: opening, the list query, opening and
// starting registrations, the column filter, keys.
#include "casequery/CaseListStatement.h"
#include "casequery/ClusterColumn.h"
#include "host/Clock.h"
#include "platform/data/ColumnFilterProxy.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSetModel.h"
#include "controls/ExpandComboBox.h"
#include "platform/data/GridColumnFilter.h"
#include "host/HisErrors.h"
#include "controls/InputEditBDE.h"
#include "platform/desktop/MessagePresenter.h"
#include "host/UnitDB.h"
#include "casequery/UnitYS_SYJBBRXX.h"
#include "registration/UnitYS_SYXJBDJ.h"
#include "host/hisprivate.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>

namespace {

// The code of a pick-only combo's selection; "-1" (all) when nothing is selected.
QString selectedCode(const TExpandComboBox *combo)
{
    const int i = combo->ItemIndex();
    return i >= 0 && i < combo->Values.size() ? combo->Values.at(i) : QStringLiteral("-1");
}

}

void TFrmYS_SYJBBRXX::showEvent(QShowEvent *event)
{
    TfrmRootModel::showEvent(event);
    if (opened) return;
    opened = true;
    CentreOnOwner();
    FormShow();
}

void TFrmYS_SYJBBRXX::FormShow()
{
    RootFormShow();
    DtpFrom->setDate(Now().date());
    DtpEnd->setDate(Now().date());
    ExpComZT->SetItemIndex(ExpComZT->IndexOfValue(QStringLiteral("-1")));
    const QString kind = PluginContext.VisitKind;
    ExpComMZZYBZ->setEnabled(kind == QLatin1StringView("-1"));
    // A kind the list does not offer is an inpatient one, as for the entry points.
    const int item = ExpComMZZYBZ->IndexOfValue(kind);
    ExpComMZZYBZ->SetItemIndex(item >= 0 ? item : ExpComMZZYBZ->IndexOfValue(QStringLiteral("1")));
}

QString TFrmYS_SYJBBRXX::ChosenDepartment() const
{
    const QString shown = InpEdtKdks->text().trimmed();
    const QStringList &chosen = InpEdtKdks->ResultList;
    // A name pasted over an earlier choice is not that choice.
    if (shown.isEmpty() || chosen.size() < 5 || chosen.first().trimmed() != shown) return {};
    return chosen.at(4).trimmed();
}

// The filters that the list and the export share, all but the outpatient
// number; nothing, after a warning, when the department is not one chosen.
std::optional<CaseListFilters> TFrmYS_SYJBBRXX::SharedFilters()
{
    CaseListFilters f;
    f.status = selectedCode(ExpComZT);
    f.from = DtpFrom->date();
    f.to = DtpEnd->date();
    f.visitKind = selectedCode(ExpComMZZYBZ);
    if (ChkBYS->isChecked()) f.doctor = PluginContext.OperatorId;
    if (!InpEdtKdks->text().trimmed().isEmpty()) {
        f.department = WholeNumber(ChosenDepartment());
        if (!f.department) {
            WarnAndBringToFront(QStringLiteral("请从列表中选择科室!"), this);
            InpEdtKdks->setFocus();
            return std::nullopt;
        }
    }
    return f;
}

// The filters as they stand; nothing, after a warning, when a number is not one.
std::optional<CaseListFilters> TFrmYS_SYJBBRXX::Filters()
{
    std::optional<CaseListFilters> f = SharedFilters();
    if (!f) return f;
    if (const QString number = EditMZH->text().trimmed(); !number.isEmpty()) {
        f->outpatientNumber = WholeNumber(number);
        if (!f->outpatientNumber) {
            WarnAndBringToFront(QStringLiteral("门诊号应为不超过18位的数字!"), this);
            EditMZH->setFocus();
            return std::nullopt;
        }
    }
    return f;
}

// Every query replaces the list and drops the column filters; a rejected
// statement leaves the list closed and shows the database's message.
void TFrmYS_SYJBBRXX::RunListQuery()
{
    const std::optional<CaseListFilters> filters = Filters();
    if (!filters) return;
    DBGridEh1->setFocus();
    columnFilters->ClearConditions();
    queryMBXX->Close();
    const CaseListStatement statement = BuildCaseListStatement(*filters);
    try {
        QSqlQuery q(CurrentDataModule().DBHis);
        q.setForwardOnly(true);
        bool ok = q.prepare(statement.text);
        for (auto it = statement.values.cbegin(); ok && it != statement.values.cend(); ++it)
            q.bindValue(u':' + it.key(), it.value());
        if (!ok || !q.exec()) throw EDatabaseError(q.lastError().text());
        queryMBXX->Load(q);
        if (q.lastError().isValid()) { // failed after its first rows: a part must not pass for the list
            queryMBXX->Close();
            throw EDatabaseError(q.lastError().text());
        }
    } catch (const std::exception &e) {
        ShowMessageBox(MessageOf(e), MessagePresenter::Error);
    }
    ShowClusters();
}

bool TFrmYS_SYJBBRXX::HasCurrentRow() const
{
    if (!queryMBXX->IsOpen() || queryMBXX->IsEmpty()) return false;
    return columnFilters->mapFromSource(clusterColumn->mapFromSource(listColumns->index(queryMBXX->CurrentRow(), 0))).isValid();
}

void TFrmYS_SYJBBRXX::OpenRegistration(const QString &registrationId, const QString &openMode)
{
    OpenRegistration(registrationId, queryMBXX->FieldText(QStringLiteral("ZYGHID")), queryMBXX->FieldText(QStringLiteral("GHRQ00")),
                     queryMBXX->FieldText(QStringLiteral("BRID00")), openMode);
}

void TFrmYS_SYJBBRXX::OpenRegistration(const QString &registrationId, const QString &visitId, const QString &visitDate,
                                       const QString &patientId, const QString &openMode)
{
    TFrmYS_SYXJBDJ registration(this);
    registration.RegistrationId = registrationId;
    registration.VisitId = visitId;
    registration.VisitDate = visitDate;
    registration.PatientId = patientId;
    registration.OpenMode = openMode;
    registration.exec();
}

void TFrmYS_SYJBBRXX::btnQueryClick()
{
    RunListQuery();
}

void TFrmYS_SYJBBRXX::BtnEditClick()
{
    if (!HasCurrentRow()) return;
    const double registration = queryMBXX->FieldValue(QStringLiteral("DJID00")).toDouble();
    if (registration == 0) {
        ShowMessageBox(QStringLiteral("病人未登记!"), MessagePresenter::Warning);
        return;
    }
    OpenRegistration(DecimalText(registration), QStringLiteral("0"));
}

void TFrmYS_SYJBBRXX::ToolButton1Click()
{
    if (!HasCurrentRow()) return;
    if (queryMBXX->FieldValue(QStringLiteral("DJID00")).toDouble() > 0) {
        WarnAndBringToFront(QStringLiteral("病人已经登记!"), this);
        DBGridEh1->setFocus();
        return;
    }
    OpenRegistration(QStringLiteral("0"), QStringLiteral("1"));
    RunListQuery();
}

void TFrmYS_SYJBBRXX::btnFilterClick()
{
    DbGridEhFilter1->Execute();
}

void TFrmYS_SYJBBRXX::BtnExitClick()
{
    close();
}

bool TFrmYS_SYJBBRXX::FormKeyDown(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || QApplication::focusWidget() != DtpFrom) return false;
    DtpEnd->setFocus();
    return true;
}
