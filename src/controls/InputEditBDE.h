#pragma once

#include <QLineEdit>
#include <QSqlDatabase>
#include <QStringList>

class TfrmdisplayinputBDE;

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

// A one-line edit for a coded value looked up in a table while the user
// types: the typing opens the hint window under the edit; a chosen row
// leaves its first column in the text and every selected column in ResultList.
class TInputEditBDE : public QLineEdit {
    Q_OBJECT
public:
    explicit TInputEditBDE(QWidget *parent = nullptr);
    ~TInputEditBDE() override;

    QString DataBaseName() const;
    void SetDataBaseName(const QString &name); // an empty name is ignored
    QString OrderField() const;
    void SetOrderField(const QString &fields);
    QSqlDatabase ADOConnection() const;
    void SetADOConnection(const QSqlDatabase &db);

    TDBTValue DataBaseType = dvOracle;
    TDSTValue DataSetType = dstBDE;
    TPPFXValue PPFX = pvXHPP;
    TSRMValue InputFieldIndex = svBM;
    TQueryOption QueryOption;
    bool EnterBh = false;
    bool ActAsEdit = false;
    int DispWinWidth = 0;
    bool DispWinAutoFitColWidth = true;

    // After a choice: the text of every column of the select list for the chosen row.
    QStringList ResultList;

    // Enter mode only: looks the text up and takes the row when exactly one matches.
    bool DirectLookup(const QString &text);

    TfrmdisplayinputBDE *HintWindow() const;
};
