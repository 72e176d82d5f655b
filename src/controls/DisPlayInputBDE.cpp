/*
 * Shows a pop-up list of the rows that match the text typed for a lookup edit, and writes the
 * chosen row back to that edit. A LookupShowMessage event runs ToggleWindow, which shows the
 * window; FormShow then builds the columns, and Requery fills the rows through RunQuery. A change
 * of the text or of a mode runs Requery again. Key releases lead to AcceptRow or CancelChoice,
 * which close the window through ToggleWindow with Tag at 0. The settings live in the edit, found
 * anew through ServedEdit, so CurrentHostForm must be set before the window is shown.
 */
#include "controls/DisPlayInputBDE.h"

#include "controls/ControlErrors.h"
#include "platform/data/DatabaseAlias.h"
#include "controls/HintCellDelegate.h"
#include "controls/HintRowLabels.h"
#include "controls/InputEditBDE.h"
#include "controls/InputMethod.h"
#include "controls/LookupRowModel.h"
#include "controls/LookupStatement.h"
#include "controls/SongTi.h"

#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>

namespace {

// Indexed by InputFieldIndex, so the order must be that of TSRMValue and of the items in
// PopupMenu2. The modulus 5 in ActionInputFieldExecute is the length of this array.
const QString kInputFieldCaptions[] = {QStringLiteral("编码"), QStringLiteral("名称"), QStringLiteral("拼音"),
                                       QStringLiteral("五笔"), QStringLiteral("所有")};
const QString kMatchCaptions[] = {QStringLiteral("向后"), QStringLiteral("前后"), QStringLiteral("完全")};
const QColor kNavy(0, 0, 128);
constexpr int kRowHeight = 18;

// Controls bear their names, so the host's scripts and tests can find them.
template <class T> T *Named(T *object, const char *name)
{
    object->setObjectName(QLatin1StringView(name));
    return object;
}

QAction *RadioItem(QMenu *menu, const char *name, const QString &caption)
{
    // The first item of a menu creates the action group, and later items find it as the menu's
    // child. A group is exclusive by default, so checking one item unchecks the one before it.
    auto *group = menu->findChild<QActionGroup *>();
    if (!group) group = new QActionGroup(menu);
    QAction *item = Named(menu->addAction(caption), name);
    item->setCheckable(true);
    group->addAction(item);
    return item;
}

// MenuButtonPopup splits the button: its face emits clicked, which steps to the next mode, and its
// arrow opens the menu. NoFocus leaves the focus in EditInput, so the typing goes on after a
// click.
QToolButton *DropDownButton(QWidget *parent, const QString &caption, const QString &hint, QMenu *menu)
{
    auto *button = new QToolButton(parent);
    button->setText(caption);
    button->setToolTip(hint);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QAction *Shortcut(QWidget *window, QKeyCombination key)
{
    auto *action = new QAction(window);
    action->setShortcut(QKeySequence(key));
    window->addAction(action);
    return action;
}

bool SameColumn(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

}

// The order of the steps matters: Arrange lays out the widgets the three Create methods make, and
// ConnectEvents needs the grid's selection model, which comes with setModel in CreateGrid.
TfrmdisplayinputBDE::TfrmdisplayinputBDE(TInputEditBDE *owner)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint), rows(new LookupRowModel(this))
{
    setWindowTitle(QStringLiteral("辅助输入法提示"));
    setFont(SongTi(13));
    resize(400, 289);
    CreateInputRow();
    CreateGrid();
    CreateMemo();
    Arrange();
    ConnectEvents();
}

void TfrmdisplayinputBDE::CreateInputRow()
{
    EditInput = Named(new QLineEdit(this), "EditInput");
    EditInput->setFixedWidth(81);
    QPalette tip = EditInput->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::Text, kNavy);
    EditInput->setPalette(tip);

    StTxtResult = Named(new QLabel(this), "StTxtResult");
    StTxtResult->setFixedWidth(197);
    StTxtResult->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    PopupMenu2 = Named(new QMenu(this), "PopupMenu2");
    // ShowModes picks an item by its position and PopupMenu2Click turns a position back into a
    // TSRMValue, so an item inserted or moved here would shift the meaning of the others.
    // PopupMenu1 is tied to TPPFXValue in the same way.
    menubm = RadioItem(PopupMenu2, "menubm", QStringLiteral("编码"));
    menumc = RadioItem(PopupMenu2, "menumc", QStringLiteral("名称"));
    menupym = RadioItem(PopupMenu2, "menupym", QStringLiteral("拼音码"));
    menuwbm = RadioItem(PopupMenu2, "menuwbm", QStringLiteral("五笔码"));
    MenuAll = RadioItem(PopupMenu2, "MenuAll", QStringLiteral("所有"));
    PopupMenu1 = Named(new QMenu(this), "PopupMenu1");
    menuxhpp = RadioItem(PopupMenu1, "menuxhpp", QStringLiteral("向后模糊匹配"));
    menuqhpp = RadioItem(PopupMenu1, "menuqhpp", QStringLiteral("前后模糊匹配"));
    MenuWqpp = RadioItem(PopupMenu1, "MenuWqpp", QStringLiteral("完全模糊匹配"));
    TlBtnInputField = Named(DropDownButton(this, QStringLiteral("编码"), QStringLiteral("切换输入码(CTRL+M)"), PopupMenu2), "TlBtnInputField");
    TlBtnPPFX = Named(DropDownButton(this, QStringLiteral("向后"), QStringLiteral("切换匹配方向(CTRL+P)"), PopupMenu1), "TlBtnPPFX");
    ActionInputField = Named(Shortcut(this, Qt::CTRL | Qt::Key_M), "ActionInputField");
    ActionPPFX = Named(Shortcut(this, Qt::CTRL | Qt::Key_P), "ActionPPFX");
}

void TfrmdisplayinputBDE::CreateGrid()
{
    DbGridEhInputHint = Named(new QTableView(this), "DbGridEhInputHint");
    DbGridEhInputHint->setModel(rows);
    DbGridEhInputHint->setItemDelegate(new HintCellDelegate(DbGridEhInputHint));
    DbGridEhInputHint->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGridEhInputHint->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGridEhInputHint->setSelectionMode(QAbstractItemView::SingleSelection);
    DbGridEhInputHint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DbGridEhInputHint->verticalHeader()->hide();
    // Thirteen rows fit beside the labels 0 to 12.
    DbGridEhInputHint->verticalHeader()->setMinimumSectionSize(kRowHeight);
    DbGridEhInputHint->verticalHeader()->setDefaultSectionSize(kRowHeight);
    DbGridEhInputHint->horizontalHeader()->setHighlightSections(false);
    QPalette grid = DbGridEhInputHint->palette();
    grid.setColor(QPalette::Base, grid.color(QPalette::Button));
    // The chosen row stays marked while the typing goes on in EditInput.
    grid.setColor(QPalette::Inactive, QPalette::Highlight, grid.color(QPalette::Active, QPalette::Highlight));
    grid.setColor(QPalette::Inactive, QPalette::HighlightedText, grid.color(QPalette::Active, QPalette::HighlightedText));
    DbGridEhInputHint->setPalette(grid);
    RowLabels = new HintRowLabels(DbGridEhInputHint, this);
}

void TfrmdisplayinputBDE::CreateMemo()
{
    DBMemo1 = Named(new QPlainTextEdit(this), "DBMemo1");
    DBMemo1->setReadOnly(true);
    DBMemo1->setFixedHeight(100);
    DBMemo1->setFocusPolicy(Qt::NoFocus);
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBMemo1->setFont(SongTi(12));
    QPalette memo = DBMemo1->palette();
    memo.setColor(QPalette::Text, kNavy);
    DBMemo1->setPalette(memo);
    DBMemo1->hide();
}

void TfrmdisplayinputBDE::Arrange()
{
    auto *top = new QHBoxLayout;
    top->setSpacing(1);
    top->addWidget(EditInput);
    top->addWidget(StTxtResult);
    top->addWidget(TlBtnInputField);
    top->addWidget(TlBtnPPFX);
    top->addStretch();
    auto *middle = new QHBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(RowLabels);
    middle->addWidget(DbGridEhInputHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addWidget(DBMemo1);
}

void TfrmdisplayinputBDE::ConnectEvents()
{
    connect(EditInput, &QLineEdit::textChanged, this, &TfrmdisplayinputBDE::EditInputChange);
    connect(DbGridEhInputHint, &QAbstractItemView::doubleClicked, this, &TfrmdisplayinputBDE::DbGridEhInputHintDblClick);
    connect(rows, &QAbstractItemModel::modelReset, this, &TfrmdisplayinputBDE::DataSource1DataChange);
    // The selection model was made by setModel. Another setModel on the grid would replace it, and
    // this connection would no longer follow the current row.
    connect(DbGridEhInputHint->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmdisplayinputBDE::DataSource1DataChange);
    connect(TlBtnInputField, &QToolButton::clicked, ActionInputField, &QAction::trigger);
    connect(TlBtnPPFX, &QToolButton::clicked, ActionPPFX, &QAction::trigger);
    connect(ActionInputField, &QAction::triggered, this, &TfrmdisplayinputBDE::ActionInputFieldExecute);
    connect(ActionPPFX, &QAction::triggered, this, &TfrmdisplayinputBDE::ActionPPFXExecute);
    connect(PopupMenu2, &QMenu::triggered, this, &TfrmdisplayinputBDE::PopupMenu2Click);
    connect(PopupMenu1, &QMenu::triggered, this, &TfrmdisplayinputBDE::PopupMenu1Click);
    EditInput->installEventFilter(this);
    DbGridEhInputHint->installEventFilter(this);
    DbGridEhInputHint->viewport()->installEventFilter(this);
}

// While EditInput has the keyboard, the host form's own focusWidget still names the lookup edit,
// which is how the window finds it. The result is null when there is no host form or its focus is
// on another kind of widget, so callers must test it.
TInputEditBDE *TfrmdisplayinputBDE::ServedEdit() const
{
    return CurrentHostForm ? qobject_cast<TInputEditBDE *>(CurrentHostForm->focusWidget()) : nullptr;
}

void TfrmdisplayinputBDE::SetInputText(const QString &text)
{
    const QSignalBlocker quiet(EditInput);
    EditInput->setText(text);
}

void TfrmdisplayinputBDE::AttachDatabaseName(const QString &name)
{
    query1DatabaseName = name;
}

void TfrmdisplayinputBDE::AttachAdoConnection(const QSqlDatabase &db)
{
    adoQuery1Connection = db;
}

QSqlDatabase TfrmdisplayinputBDE::Connection(TDSTValue dataSetType) const
{
    return dataSetType == dstADO ? adoQuery1Connection : DatabaseAlias::resolve(query1DatabaseName);
}

// Closing the rows first is what leaves the grid empty when prepare or exec fails. Forward-only
// mode has to be set before prepare, and lets rows->Open read the result only from first to last.
// The first row becomes current, so Enter can take it without an arrow key.
bool TfrmdisplayinputBDE::RunQuery(const LookupStatement &statement, TDSTValue dataSetType)
{
    rows->Close();
    QSqlQuery query(Connection(dataSetType));
    query.setForwardOnly(true);
    if (!query.prepare(statement.Sql)) return false;
    query.bindValue(QStringLiteral(":BM0000"), statement.Pattern);
    if (!query.exec()) return false;
    rows->Open(query);
    if (rows->rowCount() > 0) DbGridEhInputHint->setCurrentIndex(rows->index(0, 0));
    return true;
}

// On a 1920 by 1080 screen at (0, 0), a 400 by 289 window for a control 20 high with its anchor at
// (1700, 1000) would pass both edges. Its left becomes 1920 - 400 = 1520 and its top 1000 - 20 -
// 289 - 2 = 689, so it ends at 978, two pixels above the control.
QPoint TfrmdisplayinputBDE::Placement(QPoint anchor, int controlHeight, QSize size, const QRect &screen)
{
    const int screenRight = screen.x() + screen.width();
    const int screenBottom = screen.y() + screen.height();
    int left = anchor.x() + size.width() < screenRight ? anchor.x() - 1 : screenRight - size.width();
    // Also catches a control at the very left: anchor.x() 0 on a screen at 0 gives -1 above, and
    // then 1 here.
    if (left < screen.x()) left = screen.x() + 1;
    const int top = anchor.y() + size.height() < screenBottom ? anchor.y() - 2 : anchor.y() - controlHeight - size.height() - 2;
    return {left, top};
}

// Tag tells which way to go and must be set before the call: 0 closes, another value opens. The
// Return on closing is posted, not sent, so it arrives only after AcceptRow or CancelChoice has
// finished and given the focus back to the edit.
void TfrmdisplayinputBDE::ToggleWindow()
{
    if (Tag == 0) {
        hide();
        Tag = 0;
        // Like the user's own Enter: a host form that moves on Enter goes to its next field.
        if (QWidget *control = CurrentHostForm ? CurrentHostForm->focusWidget() : nullptr)
            QCoreApplication::postEvent(control, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
        return;
    }
    auto *edit = qobject_cast<TInputEditBDE *>(QApplication::focusWidget());
    if (!edit) return;
    // Taken before the focus moves to EditInput, because from then on ServedEdit can reach the
    // edit only through this form.
    CurrentHostForm = QApplication::activeWindow();
    // The width is set before the move, since Placement works from the final size. A DispWinWidth
    // of 0 or less keeps the present width.
    if (edit->DispWinWidth > 0) resize(edit->DispWinWidth, height());
    move(Placement(edit->mapToGlobal(QPoint(0, edit->height())), edit->height(), size(), edit->screen()->geometry()));
    // show() runs FormShow, which closes the old rows and builds the columns, so it has to come
    // before Requery.
    show();
    Tag = 1;
    Requery();
    EditInput->setFocus();
    EditInput->end(false);
}

bool TfrmdisplayinputBDE::event(QEvent *event)
{
    if (event->type() != LookupShowMessage) return QWidget::event(event);
    ToggleWindow();
    return true;
}

void TfrmdisplayinputBDE::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

// Starts a new session of the window: the note that the input method was switched is dropped, and
// rows left from the edit served before are closed. The bold flag is read ahead of
// SyncModeControls because BuildColumns puts it into the first column.
void TfrmdisplayinputBDE::FormShow()
{
    ImeSwitched = false;
    TInputEditBDE *edit = ServedEdit();
    if (!edit) return;
    rows->Close();
    ReadFirstColumnBold(edit->DataSetType);
    SyncModeControls();
    if (edit->InputFieldIndex == svMC && SwitchInputMethod(ImeRequest::SwitchOn)) ImeSwitched = true;
}

// The flags are static, so the connection of the first edit served settles the answer for all
// these windows. A failed query leaves FirstColumnBoldRead false and is tried again at the next
// showing; a query that finds no row counts as read and leaves the column plain.
void TfrmdisplayinputBDE::ReadFirstColumnBold(TDSTValue dataSetType)
{
    if (FirstColumnBoldRead) return;
    QSqlQuery query(Connection(dataSetType));
    if (!query.exec(QStringLiteral("select substrb(value0,1,1) from xt_xtcs00 where name00='XT_SRFSLXSCT'"))) {
        ReportControlError(QStringLiteral("无法读取系统参数 XT_SRFSLXSCT：") + query.lastError().text());
        return;
    }
    if (query.next()) FirstColumnBold = query.value(0).toString() == u"Y";
    FirstColumnBoldRead = true;
}

void TfrmdisplayinputBDE::SyncModeControls()
{
    if (TInputEditBDE *edit = ServedEdit()) ShowModes(*edit);
    BuildColumns();
}

// setChecked does not emit QMenu::triggered, so marking the items here does not call the PopupMenu
// click methods and starts no search.
void TfrmdisplayinputBDE::ShowModes(const TInputEditBDE &edit)
{
    TlBtnInputField->setText(kInputFieldCaptions[edit.InputFieldIndex]);
    PopupMenu2->actions().at(edit.InputFieldIndex)->setChecked(true);
    TlBtnPPFX->setText(kMatchCaptions[edit.PPFX]);
    PopupMenu1->actions().at(edit.PPFX)->setChecked(true);
}

void TfrmdisplayinputBDE::BuildColumns()
{
    TInputEditBDE *edit = ServedEdit();
    if (!edit) return;
    const TQueryOption &o = edit->QueryOption;
    QList<LookupColumn> columns;
    QString fault;
    for (int i = 0; i < o.FieldNumber; ++i) {
        // Column i takes the four entries from 4 * i on: the field name first, the width third,
        // and 是 in the fourth if it is shown. With FieldNumber 3 and 10 entries, i = 2 needs entry
        // 11 and stops with a fault. The columns before the faulty one are still set, and the memo
        // settings stay as they were.
        if (4 * i + 3 >= o.FieldList.size()) {
            fault = QStringLiteral("输入提示的列设置有误：FieldNumber 为 %1，FieldList 只有 %2 行。").arg(o.FieldNumber).arg(o.FieldList.size());
            break;
        }
        bool ok = false;
        const int width = o.FieldList.at(4 * i + 2).toInt(&ok);
        if (!ok) {
            fault = QStringLiteral("输入提示的列设置有误：列 %1 的宽度“%2”不是整数。").arg(o.FieldList.at(4 * i), o.FieldList.at(4 * i + 2));
            break;
        }
        columns << LookupColumn{StripTablePrefix(o.FieldList.at(4 * i)), o.FieldList.at(4 * i + 1), width,
                                o.FieldList.at(4 * i + 3) == u"是", i == 0 && FirstColumnBold};
    }
    // Noted before SetColumns and put back afterwards, so that rebuilding the columns keeps the
    // chosen row as long as that row exists.
    const int current = DbGridEhInputHint->currentIndex().row();
    rows->SetColumns(columns);
    for (int c = 0; c < columns.size(); ++c) {
        DbGridEhInputHint->setColumnWidth(c, columns.at(c).Width);
        DbGridEhInputHint->setColumnHidden(c, !columns.at(c).Visible);
    }
    if (current >= 0 && current < rows->rowCount()) DbGridEhInputHint->setCurrentIndex(rows->index(current, 0));
    FitColumns();
    if (!fault.isEmpty()) return ReportControlError(fault);
    const bool memo = o.DisplayMemo && !o.MemoFieldName.isEmpty();
    memoField = memo ? o.MemoFieldName : QString();
    DBMemo1->setVisible(memo);
    DataSource1DataChange();
}

// Columns keep the proportions of their FieldList widths and fill the grid.
void TfrmdisplayinputBDE::FitColumns()
{
    // Works from the widths in rows->Columns(), not from those on the screen, so repeated resizing
    // adds up no rounding errors. Visible widths 100, 50 and 50 in a viewport of 301 give 150, 75
    // and 75; the pixel left over goes to the last visible column, which becomes 76.
    TInputEditBDE *edit = ServedEdit();
    if (!edit || !edit->DispWinAutoFitColWidth) return;
    const QList<LookupColumn> &columns = rows->Columns();
    int total = 0;
    for (int c = 0; c < columns.size(); ++c)
        if (!DbGridEhInputHint->isColumnHidden(c)) total += columns.at(c).Width;
    // Guards the division below, and also makes certain that last names a visible column when the
    // loop ends.
    if (total <= 0) return;
    const int available = DbGridEhInputHint->viewport()->width();
    int used = 0, last = -1;
    for (int c = 0; c < columns.size(); ++c) {
        if (DbGridEhInputHint->isColumnHidden(c)) continue;
        const int width = columns.at(c).Width * available / total;
        DbGridEhInputHint->setColumnWidth(c, width);
        used += width;
        last = c;
    }
    DbGridEhInputHint->setColumnWidth(last, DbGridEhInputHint->columnWidth(last) + available - used);
}

void TfrmdisplayinputBDE::Requery()
{
    // Matching by svMC asks for the input method to be on. In the other modes it is switched off
    // only if ImeSwitched tells that this window had switched it on since it was shown.
    TInputEditBDE *edit = ServedEdit();
    if (edit && edit->InputFieldIndex == svMC) {
        if (SwitchInputMethod(ImeRequest::SwitchOn)) ImeSwitched = true;
    } else if (ImeSwitched) {
        SwitchInputMethod(ImeRequest::SwitchOff);
    }
    if (!edit) return;
    const TQueryOption &o = edit->QueryOption;
    rows->SetColourFields(o.ColorFieldName.trimmed(), o.BackColorFieldName.trimmed());
    const auto statement = WindowQuery(edit->Settings(OrderField), EditInput->text());
    // Without a statement the rows are closed and PatternText keeps the pattern of the last
    // search. AcceptRow then finds no open rows and only hides the window.
    if (!statement) return rows->Close();
    PatternText = statement->Pattern;
    if (RunQuery(*statement, edit->DataSetType) && o.ShowAllFields) ShowMatchedCodeColumn(*edit);
}

// Of the code columns only the one matched is shown.
void TfrmdisplayinputBDE::ShowMatchedCodeColumn(const TInputEditBDE &edit)
{
    const TQueryOption &o = edit.QueryOption;
    // For svALL the name is empty, so no named code column equals it and the code columns are all
    // hidden. Columns that are none of the three code fields keep the visibility BuildColumns gave
    // them.
    const QString matched = edit.InputFieldIndex == svALL ? QString() : InputColumn(o, edit.InputFieldIndex);
    const QList<LookupColumn> &columns = rows->Columns();
    for (int c = 0; c < columns.size(); ++c) {
        const QString &field = columns.at(c).FieldName;
        if (SameColumn(field, o.InputFieldBM) || SameColumn(field, o.InputFieldPYM) || SameColumn(field, o.InputFieldWBM))
            DbGridEhInputHint->setColumnHidden(c, !SameColumn(field, matched));
    }
    FitColumns();
}

// ResultList receives the texts of the whole row, while the edit shows only the first; value(0)
// yields an empty text if the list is empty. Tag must be 0 before ToggleWindow, or the window
// would be opened again. The plain hide() calls post no Return, so the host form stays on its
// field.
void TfrmdisplayinputBDE::AcceptRow()
{
    TInputEditBDE *edit = ServedEdit();
    if (!edit) return hide();
    edit->ResultList.clear();
    if (rows->IsOpen()) {
        edit->ResultList = rows->RowTexts(DbGridEhInputHint->currentIndex().row());
        edit->setText(edit->ResultList.value(0));
        edit->end(false);
        Tag = 0;
        ToggleWindow();
        if (ImeSwitched) SwitchInputMethod(ImeRequest::SwitchOff);
    } else {
        hide(); // no search has run: there is no row to take
    }
    edit->setFocus();
}

// The last choice is the first text of ResultList, as AcceptRow left it. If there is none, the
// edit keeps its present text. Closing goes through ToggleWindow, so the host form receives a
// Return here too.
void TfrmdisplayinputBDE::CancelChoice()
{
    TInputEditBDE *edit = ServedEdit();
    if (edit && !edit->ResultList.isEmpty()) edit->setText(edit->ResultList.first());
    Tag = 0;
    ToggleWindow();
    if (edit) edit->setFocus();
}

// Label N stands beside the N-th visible row.
void TfrmdisplayinputBDE::AcceptLabelledRow(int label)
{
    // rowAt(0) is the row at the top of the viewport, or -1 if there is none. Scrolled down to row
    // 20, label 3 means row 23, and it is ignored if the list has 23 rows or fewer.
    const int top = DbGridEhInputHint->rowAt(0);
    if (top < 0 || top + label >= rows->rowCount()) return;
    DbGridEhInputHint->setCurrentIndex(rows->index(top + label, 0));
    AcceptRow();
}

// While the text holds a space the rows of the last search stay, so the release of the key takes a
// row the user has seen.
void TfrmdisplayinputBDE::EditInputChange(const QString &text)
{
    // A space takes the current row when it is released; it is no search text.
    if (!text.contains(u' ')) Requery();
}

bool TfrmdisplayinputBDE::eventFilter(QObject *watched, QEvent *event)
{
    // Presses are looked at only in EditInput, but releases in the grid as well, so Enter and
    // Escape also work after a click into the list. The grid's releases end here; those of
    // EditInput go on to it. The viewport is watched for resizing because its width is what
    // FitColumns fills.
    if (event->type() == QEvent::KeyPress && watched == EditInput) {
        if (EditInputKeyDown(static_cast<QKeyEvent *>(event))) return true;
    } else if (event->type() == QEvent::KeyRelease && (watched == EditInput || watched == DbGridEhInputHint)) {
        EditInputKeyUp(static_cast<QKeyEvent *>(event));
        return watched == DbGridEhInputHint;
    } else if (event->type() == QEvent::Resize && watched == DbGridEhInputHint->viewport()) {
        FitColumns();
    }
    return QWidget::eventFilter(watched, event);
}

// The typing stays in EditInput while the arrow and page keys move through
// the list; Ctrl+digit picks a row on its release and types nothing.
bool TfrmdisplayinputBDE::EditInputKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // The grid gets its own copy because the original still goes on to EditInput after the
        // return of false. sendEvent delivers before it returns, so the copy can live on the
        // stack.
        QKeyEvent copy(QEvent::KeyPress, event->key(), event->modifiers());
        QCoreApplication::sendEvent(DbGridEhInputHint, &copy);
        return false;
    }
    // Returning true keeps the digit out of the search text, which would otherwise start another
    // search before the release picks the row.
    default: return (event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9;
    }
}

void TfrmdisplayinputBDE::EditInputKeyUp(QKeyEvent *event)
{
    const int key = event->key();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (key == Qt::Key_Return || key == Qt::Key_Enter || (key == Qt::Key_Space && !ctrl)) {
        // A release that arrives when the window is already hidden must not take a row a second
        // time.
        if (isVisible()) AcceptRow();
    } else if (key == Qt::Key_Escape) {
        CancelChoice();
    } else if (ctrl && key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Ctrl must still be down when the digit is released. The subtraction gives labels 0 to 9;
        // the rows beside labels 10 to 12 are reached with the arrow keys or the mouse.
        AcceptLabelledRow(key - Qt::Key_0);
    }
}

// Escape closes the window on its release, restoring the last choice; the pop-up must not close on the press.
void TfrmdisplayinputBDE::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void TfrmdisplayinputBDE::DbGridEhInputHintDblClick()
{
    AcceptRow();
}

// Runs after a model reset, on a change of the current row and at the end of BuildColumns, so the
// label and the memo follow the list in all three cases. With no current row, row is -1.
void TfrmdisplayinputBDE::DataSource1DataChange()
{
    const int row = DbGridEhInputHint->currentIndex().row();
    StTxtResult->setText(rows->RowTexts(row).value(0));
    DBMemo1->setPlainText(memoField.isEmpty() ? QString() : rows->Value(row, memoField));
}

void TfrmdisplayinputBDE::ActionInputFieldExecute()
{
    TInputEditBDE *edit = ServedEdit();
    if (!edit) return;
    // Steps round the five fields: index 4 gives (4 + 1) % 5 = 0, the first again. The mode is
    // stored in the edit, so it is still set when the window next opens for that edit.
    edit->InputFieldIndex = TSRMValue((edit->InputFieldIndex + 1) % 5);
    ShowModes(*edit);
    Requery();
}

void TfrmdisplayinputBDE::ActionPPFXExecute()
{
    TInputEditBDE *edit = ServedEdit();
    if (!edit) return;
    // Three match modes go round in the same way: index 2 is followed by 0.
    edit->PPFX = TPPFXValue((edit->PPFX + 1) % 3);
    ShowModes(*edit);
    Requery();
}

void TfrmdisplayinputBDE::PopupMenu2Click(QAction *item)
{
    TInputEditBDE *edit = ServedEdit();
    if (!edit) return;
    // The position in the menu is the enum value, which holds only while the menu contains the
    // radio items and nothing else, such as a separator.
    edit->InputFieldIndex = TSRMValue(PopupMenu2->actions().indexOf(item));
    ShowModes(*edit);
    Requery();
}

void TfrmdisplayinputBDE::PopupMenu1Click(QAction *item)
{
    TInputEditBDE *edit = ServedEdit();
    if (!edit) return;
    edit->PPFX = TPPFXValue(PopupMenu1->actions().indexOf(item));
    ShowModes(*edit);
    Requery();
}
