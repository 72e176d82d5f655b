#include "controls/TextLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolTip>
#include <algorithm>

TextLimit::TextLimit(QWidget *c, Size s) : QObject(c), control(c), size(s) {}

void TextLimit::Apply(QLineEdit *edit, Size size)
{
    auto *limit = new TextLimit(edit, size);
    connect(edit, &QLineEdit::textEdited, limit, [edit, limit](const QString &text) { limit->LineEdited(edit, text); });
}

void TextLimit::Apply(QPlainTextEdit *memo, Size size)
{
    auto *limit = new TextLimit(memo, size);
    connect(memo, &QPlainTextEdit::textChanged, limit, [memo, limit] { limit->MemoChanged(memo); });
}

void TextLimit::LineEdited(QLineEdit *edit, const QString &typed)
{
    QString text = typed;
    int at = edit->cursorPosition();
    if (!Cut(text, at)) return;
    edit->setText(text);
    edit->setCursorPosition(at);
    Notice();
    // Whoever took the edited text (a bound field, a combo's change) takes the cut one after it.
    emit edit->textEdited(text);
}

// A memo tells no typing from loading: only a text changed while it has the focus is the user's.
void TextLimit::MemoChanged(QPlainTextEdit *memo)
{
    if (!memo->hasFocus()) return;
    QString text = memo->toPlainText();
    int at = memo->textCursor().position();
    if (!Cut(text, at)) return;
    const QSignalBlocker quiet(memo);
    memo->setPlainText(text);
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(at);
    memo->setTextCursor(cursor);
    Notice();
}

qsizetype TextLimit::Measure(const QString &text, Counting counting)
{
    if (counting == Counting::Utf8Bytes) return text.toUtf8().size();
    const qsizetype characters = std::count_if(text.cbegin(), text.cend(), [](QChar c) { return !c.isLowSurrogate(); });
    if (counting == Counting::Characters) return characters;
    // GBK: two bytes for each character beyond ASCII
    return characters + std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x80 && !c.isLowSurrogate(); });
}

QString TextLimit::UnitName(Counting counting)
{
    return counting == Counting::Characters ? QStringLiteral("个字") : QStringLiteral("字节");
}

// How many characters of the head fit before the tail. Each character's
// measure is its own, so the excess is taken off character by character
// instead of measuring the whole again: a long paste is cut in one pass.
qsizetype TextLimit::FittingHead(const QString &head, const QString &tail, Size size)
{
    qsizetype excess = Measure(head + tail, size.counting) - size.maximum;
    qsizetype fits = head.size();
    while (fits > 0 && excess > 0) {
        const qsizetype step = fits > 1 && head[fits - 1].isLowSurrogate() ? 2 : 1;
        excess -= Measure(head.mid(fits - step, step), size.counting);
        fits -= step;
    }
    return fits;
}

qsizetype TextLimit::FittingLength(const QString &text, Size size)
{
    return FittingHead(text, {}, size);
}

bool TextLimit::Cut(QString &text, int &at) const
{
    if (Measure(text, size.counting) <= size.maximum) return false;
    const QString tail = text.mid(at);
    const qsizetype fits = FittingHead(text.left(at), tail, size);
    text = text.left(fits) + tail;
    at = int(fits);
    return true;
}

void TextLimit::Notice() const
{
    QToolTip::showText(control->mapToGlobal(QPoint(0, control->height())),
                       QStringLiteral("最多 %1 %2，多出的已截去").arg(size.maximum).arg(UnitName(size.counting)), control);
}
