#pragma once

#include <QString>
#include <QStringList>

// Match mode: prefix ("向后"), contains ("前后"), all typed characters in order ("完全").
enum TPPFXValue { pvXHPP, pvQHPP, pvWQPP };
// Column the typed text is matched against: code, name, pinyin, wubi, or code+pinyin+wubi.
enum TSRMValue { svBM, svMC, svPYM, svWBM, svALL };
// SQL dialect, which decides how the row limit is written.
enum TDBTValue { dvOracle, dvSQL, dvOther };
// Which of the hint window's queries runs the lookup: on DataBaseName, or on ADOConnection.
enum TDSTValue { dstBDE, dstADO };

// Table, columns and conditions of a lookup.
struct TQueryOption {
    int RecordNumber = 30;
    QString TableName;
    QString MemoFieldName;
    QString ColorFieldName;
    QString BackColorFieldName;
    int FieldNumber = 0;
    QStringList FieldList; // four lines per column: name, title, width in pixels, "是" when shown
    QString FilterStr;
    bool DisplayMemo = false;
    bool ShowAllFields = false;
    QString InputFieldBM;
    QString InputFieldMC;
    QString InputFieldPYM;
    QString InputFieldWBM;
};
