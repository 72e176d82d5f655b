#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// What the workstation reads and writes of the host's own tables.
struct VisitRow {
    int kind = 0; // 0 outpatient, 1 inpatient
    qint64 visitId = 0;
    QString number, patient, sex, date, time, department, doctor;
};

struct DiagnosisRow {
    QString code, name;
};

struct CodeRow {
    QString code, name;
    bool flagged = false;
};

struct DoctorRow {
    int id = 0;
    QString name;
};

// Each throws std::runtime_error with the database's message when a statement fails.
namespace VisitRecords {
QList<VisitRow> RecentVisits(const QSqlDatabase &db, int limit);
QList<DiagnosisRow> Diagnoses(const QSqlDatabase &db, const VisitRow &visit);
QList<CodeRow> SearchCodes(const QSqlDatabase &db, const QString &typed, int limit);
QList<DoctorRow> Doctors(const QSqlDatabase &db);
// Writes the diagnosis as the host's doctor station does, and commits it.
void AddDiagnosis(QSqlDatabase db, const VisitRow &visit, const CodeRow &code, int doctorId);
}
