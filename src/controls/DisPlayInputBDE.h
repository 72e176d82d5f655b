#pragma once

#include "controls/QueryOption.h"

#include <QEvent>
#include <QSqlDatabase>
#include <QWidget>

class HintRowLabels;
class LookupRowModel;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTableView;
class QToolButton;
class TInputEditBDE;
struct LookupStatement;

// Posted by a lookup edit to its hint window: open under the focused lookup edit.
inline const QEvent::Type LookupShowMessage = QEvent::Type(QEvent::User + 0x0464);

// The pop-up list under a lookup edit: its own input box takes over the
// typing, the grid lists the matching rows, the tool buttons switch the
// column matched and the match mode. It serves the lookup edit that has the
// focus in CurrentHostForm, and reads every setting from that edit.
class TfrmdisplayinputBDE : public QWidget {
    Q_OBJECT
public:
    explicit TfrmdisplayinputBDE(TInputEditBDE *owner);

    QLineEdit *EditInput;
    QLabel *StTxtResult;
    QToolButton *TlBtnInputField;
    QToolButton *TlBtnPPFX;
    QMenu *PopupMenu1; // match mode
    QMenu *PopupMenu2; // input field
    QAction *menubm, *menumc, *menupym, *menuwbm, *MenuAll;
    QAction *menuxhpp, *menuqhpp, *MenuWqpp;
    QAction *ActionInputField; // Ctrl+M
    QAction *ActionPPFX;       // Ctrl+P
    HintRowLabels *RowLabels;
    QTableView *DbGridEhInputHint;
    QPlainTextEdit *DBMemo1;

    int Tag = 0;          // 1 while the window is asked to be open, 0 when it is to close
    QString PatternText;  // bound to :BM0000 by the last search
    QString OrderField;   // the owning edit's
    bool ImeSwitched = false;

    // Read once per process from XT_SRFSLXSCT.
    static inline bool FirstColumnBold = false;
    static inline bool FirstColumnBoldRead = false;

    // Sets the search text without searching.
    void SetInputText(const QString &text);
    void AttachDatabaseName(const QString &name);
    void AttachAdoConnection(const QSqlDatabase &db);

    // Runs a lookup on the grid's data set; false when it fails, the grid then empty.
    bool RunQuery(const LookupStatement &statement, TDSTValue dataSetType);
    const LookupRowModel &Rows() const { return *rows; }

    void ToggleWindow();
    void SyncModeControls();
    void BuildColumns();
    void Requery();
    void AcceptRow();
    void CancelChoice();

    // Top-left corner for a window of the given size under the control whose
    // bottom-left corner is at anchor: it stays on the screen, and goes above
    // the control near the bottom.
    static QPoint Placement(QPoint anchor, int controlHeight, QSize size, const QRect &screen);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateInputRow();
    void CreateGrid();
    void CreateMemo();
    void Arrange();
    void ConnectEvents();
    TInputEditBDE *ServedEdit() const;
    QSqlDatabase Connection(TDSTValue dataSetType) const;
    void FormShow();
    void ReadFirstColumnBold(TDSTValue dataSetType);
    void ShowModes(const TInputEditBDE &edit);
    void ShowMatchedCodeColumn(const TInputEditBDE &edit);
    void FitColumns();
    void AcceptLabelledRow(int label);
    void EditInputChange(const QString &text);
    bool EditInputKeyDown(QKeyEvent *event); // true: the key types nothing
    void EditInputKeyUp(QKeyEvent *event); // the grid's key releases too
    void DbGridEhInputHintDblClick();
    void DataSource1DataChange();
    void ActionInputFieldExecute();
    void ActionPPFXExecute();
    void PopupMenu2Click(QAction *item);
    void PopupMenu1Click(QAction *item);

    LookupRowModel *rows;
    QString query1DatabaseName;
    QSqlDatabase adoQuery1Connection;
    QString memoField;
};
