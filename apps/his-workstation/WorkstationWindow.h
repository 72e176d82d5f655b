/*
 * Declares a main window that holds a database connection, lists of visit and code rows and
 * pointers to its widgets, alongside a plug-in owned elsewhere.
 */
#pragma once

#include "CorvanePlugin.h"
#include "VisitRecords.h"

#include <QMainWindow>
#include <QSqlDatabase>

class QComboBox;
class DoctorComboBox;
class QLineEdit;
class QTableWidget;
class QLabel;

// The doctor's workstation as far as the plug-in sees it: the working doctor,
// the recent visits, the selected visit's diagnoses, and the plug-in's actions.
class WorkstationWindow : public QMainWindow {
    Q_OBJECT
public:
    WorkstationWindow(const QSqlDatabase &db, CorvanePlugin &plugin, int operatorId, QWidget *parent = nullptr);

private:
    void BuildToolBar();
    void BuildCentre();
    void LoadOperators(int operatorId);
    void LoadVisits();
    void LoadDiagnoses();
    const VisitRow *CurrentVisit() const;
    int CurrentOperator() const;
    void ShowFailure(const QString &message);
    bool ConfirmDoctorSwitch(const QString &doctor);

    void BtnCheckClick();
    void BtnRegisterClick();
    void BtnQueryClick();
    void BtnRefreshClick();
    void EditCodeSearchChange(const QString &text);
    void BtnAddDiagnosisClick();

    // Static because a plain function pointer cannot carry an object; the context argument has to
    // bring it. The signature is that of the failure callback main.cpp puts into its
    // CorvaneHostApplication.
    static void ReportFailure(void *context, const char *message);

    QSqlDatabase db;
    // A reference, so the plug-in must outlive the window; main.cpp declares it first.
    CorvanePlugin &plugin;
    CorvaneHostApplication hostApplication{};
    QList<VisitRow> visits;
    QList<CodeRow> codes;

    DoctorComboBox *cmbOperator = nullptr;
    QTableWidget *gridVisits = nullptr;
    QTableWidget *gridDiagnoses = nullptr;
    QLineEdit *editCodeSearch = nullptr;
    QComboBox *cmbCodes = nullptr;
    QLabel *lblVisit = nullptr;
};
