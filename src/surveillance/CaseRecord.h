#pragma once

#include <QList>
#include <QString>

// A suspected food as the sheet "暴露信息" holds it, with the two free-text
// place names that the sheet leaves out.
struct FoodRecord {
    QString name;          // 食品名称
    QString eatenAt;       // 进食时间, "yyyy-mm-dd hh24:mi"
    QString eatenPlace;    // JSCS00
    QString eatenArea;     // 进食地点: 省/直辖市, 地市 and 区县 run together
    QString eatenAddress;  // 进食地点: 地址
    QString boughtPlace;   // GMDD00
    QString boughtArea, boughtAddress; // 购买地点, as the eaten one
};

// A specimen as the sheet "标本信息" holds it.
struct SpecimenRecord {
    QString type;    // 标本类型
    QString takenAt; // 采样日期, "yyyy-mm-dd hh24:mi"
};

// One row of the sheet "病例信息" with what the other sheets hold for it,
// in the texts the workbook gets, and the keys that open the case.
struct CaseRecord {
    qint64 registration = 0; // DJID00; 0 for a visit waiting for its registration
    QString card;            // KPH000
    QString visitId, visitDate, patientId, visitKind; // ZYGHID, GHRQ00, BRID00, MZZYBZ

    QString outpatient; // 门诊号
    QString filled, onset, visit, death; // 填表时间, 发病时间, 就诊时间, 死亡时间: "yyyy-mm-dd hh24:mi"
    QString patient, guardian, idCard, birth, phone; // 出生日期 "YYYY-MM-DD"
    bool foodAnswered = false;     // SFHYSP "Y": foods were suspected
    bool specimenAnswered = false; // SFBBCJ "Y": specimens were taken

    bool anySymptom = false;   // a row on "症状信息"
    bool anyDiagnosis = false; // a row on "初步诊断"
    QList<FoodRecord> foods;
    QList<SpecimenRecord> specimens;
};
