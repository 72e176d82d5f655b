#pragma once

#include "UnitRootModel.h"

// The registration window of one foodborne-disease case.
class TFrmYS_SYXJBDJ : public TfrmRootModel {
    Q_OBJECT
public:
    explicit TFrmYS_SYXJBDJ(QWidget *parent = nullptr);

    // Inputs, set by the opener between creating and showing the window.
    QString RegistrationId; // DJID00 as decimal text, "0" for a visit not registered yet
    QString VisitId;
    QString VisitDate;      // YYYYMMDD as the host stores it
    QString PatientId;
    QString OpenMode;       // "1" new registration (editing), "0" existing case (browsing)

    QString HospitalCode;   // read when the window opens; prefix of new case numbers
};
