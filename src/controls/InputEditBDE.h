#pragma once

#include "controls/QueryOption.h"

#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>

class TfrmdisplayinputBDE;
struct LookupSettings;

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
    // The edit's options and modes, with the given ordering columns.
    LookupSettings Settings(const QString &orderField) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    bool KeyDownPasses(const QKeyEvent *event);
    bool ShowsChoice() const;
    void OpenHintWindow();
    void TextEdited();

    QString dataBaseName;
    QString orderField;
    QSqlDatabase adoConnection;
    TfrmdisplayinputBDE *hintWindow;
    bool handlingKey = false; // inside the edit's own key handling
    QSet<int> keysDown;       // pressed in this edit and not released yet
};

// Shared by every lookup edit of the process; sound because only the focused edit gets keys.
inline bool LookupDone = false;        // a row was just taken directly, or the hint window asked to open
inline bool EnterMatched = false;      // the last Enter lookup found exactly one row
inline QChar LastTypedChar;            // the last character typed into a lookup edit, accepted or not
inline QPointer<QWidget> CurrentHostForm; // the form whose focused lookup edit the hint window serves
