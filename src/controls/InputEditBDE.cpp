#include "controls/InputEditBDE.h"

#include "controls/DisPlayInputBDE.h"
#include "controls/LookupRowModel.h"
#include "controls/LookupStatement.h"
#include "controls/SongTi.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace {

bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsDigitKey(int key)
{
    return key >= Qt::Key_0 && key <= Qt::Key_9;
}

bool IsLetterKey(int key)
{
    return key >= Qt::Key_A && key <= Qt::Key_Z;
}

bool OnKeypad(const QKeyEvent *event)
{
    return event->modifiers() & Qt::KeypadModifier;
}

bool IsKeypadKey(const QKeyEvent *event)
{
    if (!OnKeypad(event)) return false;
    switch (event->key()) {
    case Qt::Key_Asterisk:
    case Qt::Key_Plus:
    case Qt::Key_Comma:
    case Qt::Key_Minus:
    case Qt::Key_Period:
    case Qt::Key_Slash: return true;
    default: return IsDigitKey(event->key());
    }
}

bool IsAsciiDigitOrLetter(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Codes are typed into the edit; everything else, Chinese included, in the hint window.
bool CharPasses(QChar c)
{
    return c == u'\r' || c == u' ' || c == u'%' || c == u'.' || IsAsciiDigitOrLetter(c);
}

// The character a key press types; Delete types none, as on a PC keyboard.
QChar TypedChar(const QKeyEvent *event)
{
    const QString text = event->text();
    return text.isEmpty() || text.at(0) == QChar(0x7f) ? QChar() : text.at(0);
}

bool ModifierHeld(const QKeyEvent *event)
{
    return event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

}

TInputEditBDE::TInputEditBDE(QWidget *parent) : QLineEdit(parent), hintWindow(new TfrmdisplayinputBDE(this))
{
    setFont(SongTi(14));
    CurrentHostForm = nullptr;
    connect(this, &QLineEdit::textEdited, this, &TInputEditBDE::TextEdited);
}

// A text the user puts in by other means than typing (the context menu's
// Paste, Cut or Delete, a drop) is no choice from the list: the choice goes,
// so that no name is stored with another row's code.
void TInputEditBDE::TextEdited()
{
    if (!handlingKey && !ActAsEdit) ResultList.clear();
}

TInputEditBDE::~TInputEditBDE() = default;

QString TInputEditBDE::DataBaseName() const
{
    return dataBaseName;
}

void TInputEditBDE::SetDataBaseName(const QString &name)
{
    if (name.isEmpty()) return;
    dataBaseName = name;
    hintWindow->AttachDatabaseName(name);
}

QString TInputEditBDE::OrderField() const
{
    return orderField;
}

void TInputEditBDE::SetOrderField(const QString &fields)
{
    orderField = fields;
    hintWindow->OrderField = fields;
}

QSqlDatabase TInputEditBDE::ADOConnection() const
{
    return adoConnection;
}

void TInputEditBDE::SetADOConnection(const QSqlDatabase &db)
{
    adoConnection = db;
    hintWindow->AttachAdoConnection(db);
}

TfrmdisplayinputBDE *TInputEditBDE::HintWindow() const
{
    return hintWindow;
}

LookupSettings TInputEditBDE::Settings(const QString &orderFields) const
{
    return LookupSettings{QueryOption, InputFieldIndex, PPFX, DataBaseType, orderFields};
}

bool TInputEditBDE::DirectLookup(const QString &text)
{
    if (!EnterBh) return false;
    const auto statement = DirectQuery(Settings(orderField), text);
    if (!statement || !hintWindow->RunQuery(*statement, DataSetType)) return false;
    const LookupRowModel &rows = hintWindow->Rows();
    if (rows.rowCount() > 1) return false;
    ResultList.clear();
    if (rows.rowCount() == 0) return false;
    const QStringList row = rows.RowTexts(0);
    for (const QString &value : row) ResultList << TrimmedText(value);
    setText(row.at(0));
    LookupDone = true;
    return true;
}

// The key-down filter: whether the key goes on to the edit and the window around it.
bool TInputEditBDE::KeyDownPasses(const QKeyEvent *event)
{
    EnterMatched = false;
    const int key = event->key();
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
        // Editing a chosen value starts from an empty field.
        ResultList.clear();
        clear();
    }
    const bool passes = IsEnter(key) || key == Qt::Key_Space || key == Qt::Key_Left || key == Qt::Key_Down
        || key == Qt::Key_Delete || IsDigitKey(key) || IsLetterKey(key) || IsKeypadKey(event)
        || (key >= Qt::Key_F1 && key <= Qt::Key_F12);
    if (!passes || !IsEnter(key)) return passes;
    const QString typed = TrimmedText(text());
    if (!EnterBh || typed.isEmpty() || LookupDone) return true;
    // Enter goes on (to the next field) only when the code named exactly one row.
    EnterMatched = DirectLookup(typed);
    return EnterMatched;
}

// After a choice the edit shows the chosen name, which ResultList keeps.
bool TInputEditBDE::ShowsChoice() const
{
    return !ResultList.isEmpty() && text() == ResultList.first();
}

void TInputEditBDE::keyPressEvent(QKeyEvent *event)
{
    if (ActAsEdit) return QLineEdit::keyPressEvent(event);
    const QScopedValueRollback<bool> keys(handlingKey, true);
    keysDown.insert(event->key());
    const bool keyPasses = KeyDownPasses(event);
    const QChar typed = TypedChar(event);
    if (!typed.isNull()) LastTypedChar = typed;
    // What a key types is up to the character filter; Enter and keys that type nothing, to the key filter.
    if (IsEnter(event->key()) || typed.isNull()) {
        if (keyPasses)
            QLineEdit::keyPressEvent(event);
        else
            event->accept();
    } else if (typed >= u' ') {
        if (CharPasses(typed)) {
            // A code typed over a chosen name is a new search; the choice stays
            // in ResultList until another is made, for Escape to show it again.
            if (typed != u' ' && ShowsChoice()) clear();
            QLineEdit::keyPressEvent(event);
        } else {
            event->accept();
        }
    } else if (keyPasses) {
        event->ignore(); // a control character (Ctrl+letter) types nothing; the key still reaches the window
    } else {
        event->accept();
    }
}

void TInputEditBDE::keyReleaseEvent(QKeyEvent *event)
{
    if (ActAsEdit) return QLineEdit::keyReleaseEvent(event);
    LookupDone = false;
    const int key = event->key();
    // A key whose press went elsewhere, to an accelerator (Alt let go
    // before Q), typed nothing here.
    if (!keysDown.remove(key)) return event->accept();
    const bool typingKey = IsDigitKey(key) || IsLetterKey(key) || (OnKeypad(event) && key == Qt::Key_Period);
    // A chord opens the window when its last key comes up ("%" is Shift+5); Enter mode never opens on typing.
    if (ModifierHeld(event) || (EnterBh && typingKey)) return event->accept();
    const QChar c = LastTypedChar;
    const bool opens = c == u'%' || c == u'.' || IsAsciiDigitOrLetter(c) || IsDigitKey(key) || IsLetterKey(key)
        || key == Qt::Key_Space || (IsEnter(key) && EnterBh && !EnterMatched);
    if (opens)
        OpenHintWindow();
    else
        LastTypedChar = QChar();
    QLineEdit::keyReleaseEvent(event);
}

// The window opens from the event loop, once this key release has been handled.
void TInputEditBDE::OpenHintWindow()
{
    const QString typed = TrimmedText(text());
    if (typed.isEmpty()) ResultList.clear();
    hintWindow->SetInputText(typed);
    clear();
    repaint();
    hintWindow->Tag = 1;
    QCoreApplication::postEvent(hintWindow, new QEvent(LookupShowMessage));
    LookupDone = true;
    LastTypedChar = QChar();
}

void TInputEditBDE::focusOutEvent(QFocusEvent *event)
{
    keysDown.clear();
    if (!ActAsEdit && !LookupDone) DirectLookup(TrimmedText(text()));
    QLineEdit::focusOutEvent(event);
}

void TInputEditBDE::inputMethodEvent(QInputMethodEvent *event)
{
    if (ActAsEdit) return QLineEdit::inputMethodEvent(event);
    event->accept();
}
