#pragma once

#include "registration/UnitRootModel.h"

#include <QString>
#include <functional>
#include <optional>

class BackgroundRead;
class CaseCheckRun;
class ClusterColumn;
struct ClusterGroups;
class ColumnFilterProxy;
class DataSet;
class DataSetModel;
class GridColumnFilter;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolButton;
class TExpandComboBox;
class TFrmYS_SYXJBDJ;
class TInputEditBDE;
struct CaseExportFilter;
struct CaseListFilters;
struct CaseRecord;
struct CheckedCases;
struct CheckedSelection;

// The window that lists registered cases and visits waiting for registration
// by visit date, status, kind, doctor, department and outpatient number,
// opens a listed case, starts a registration and narrows the list by a column.
class TFrmYS_SYJBBRXX : public TfrmRootModel {
    Q_OBJECT
public:
    explicit TFrmYS_SYJBBRXX(QWidget *parent = nullptr);
    ~TFrmYS_SYJBBRXX() override;

    // The number of the department chosen in InpEdtKdks; empty while the
    // edit is blank or shows another name, whatever its ResultList still holds.
    QString ChosenDepartment() const;

    // Tool bar.
    QToolBar *ToolBar1 = nullptr;
    QToolButton *btnQuery = nullptr, *BtnEdit = nullptr, *ToolButton1 = nullptr, *btnFilter = nullptr,
                *btn_Export = nullptr, *btnCheck = nullptr, *BtnExit = nullptr;

    // Filter panel.
    QWidget *Panel1 = nullptr;
    TExpandComboBox *ExpComMZZYBZ = nullptr, *ExpComZT = nullptr;
    QDateEdit *DtpFrom = nullptr, *DtpEnd = nullptr;
    QCheckBox *ChkBYS = nullptr;
    TInputEditBDE *InpEdtKdks = nullptr;
    QLineEdit *EditMZH = nullptr;

    // The list: queryMBXX holds the rows read, DBGridEh1 shows them through the column filters.
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QTableView *DBGridEh1 = nullptr;
    DataSet *queryMBXX = nullptr;
    DataSetModel *listColumns = nullptr;
    ColumnFilterProxy *columnFilters = nullptr;
    GridColumnFilter *DbGridEhFilter1 = nullptr;

    // Beside the list: the possible clusters in its range, a line above it and the column 聚集.
    QLabel *lblClusters = nullptr;
    ClusterColumn *clusterColumn = nullptr;
    BackgroundRead *clusterSearch = nullptr;
    // The check of 检查 and 导出, and the notice above the list while it runs.
    CaseCheckRun *caseCheck = nullptr;
    QLabel *lblChecking = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    // Layout.
    void BuildToolBar();
    void BuildFilterPanel();
    void BuildGrid();
    void SetTabOrder();
    void CentreOnOwner();

    // Opening and the list.
    void FormShow();
    std::optional<CaseListFilters> SharedFilters();
    std::optional<CaseListFilters> Filters();
    void RunListQuery();
    // True when the list shows a row, with the grid's current row current in queryMBXX.
    bool HasCurrentRow() const;
    void OpenRegistration(const QString &registrationId, const QString &openMode);
    void OpenRegistration(const QString &registrationId, const QString &visitId, const QString &visitDate,
                          const QString &patientId, const QString &openMode);

    // The case check and the possible clusters.
    std::optional<CaseExportFilter> ExportFilter();
    // The cases the grid shows, through its column filters.
    CheckedSelection ListedCases(const CaseExportFilter &filter);
    // Exports when no case has an error, or when the user chooses 仍然导出.
    void ExportAfterCheck(const CaseExportFilter &filter, const CheckedCases &checked);
    void ShowProblems(const CheckedCases &checked, const CheckedSelection &selection);
    void ShowChecking(bool checking);
    void OpenCheckedCase(const CaseRecord &c);
    void ShowClusters();
    void ShowFoundClusters(const ClusterGroups &found);

    // Tool bar.
    void btnQueryClick();
    void BtnEditClick();
    void ToolButton1Click();
    void btnFilterClick();
    void btn_ExportClick();
    void btnCheckClick();
    void BtnExitClick();

    bool opened = false;
};
