#pragma once

#include <QObject>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Keeps what the user types or pastes within what its column holds, counted
// as the database counts (characters, or bytes in the connection's character
// set). Text beyond it is cut where it went in, with a short notice under the
// control; texts set by the program are left as they are.
class TextLimit : public QObject {
    Q_OBJECT
public:
    enum class Counting { Characters, Utf8Bytes, GbkBytes };
    struct Size {
        qsizetype maximum;
        Counting counting;
    };

    static void Apply(QLineEdit *edit, Size size);
    static void Apply(QPlainTextEdit *memo, Size size);
    static qsizetype Measure(const QString &text, Counting counting);
    // How many characters of the text's start fit (a surrogate pair is never split).
    static qsizetype FittingLength(const QString &text, Size size);
    // "个字" or "字节", what a size is counted in, for the doctor.
    static QString UnitName(Counting counting);

private:
    TextLimit(QWidget *control, Size size);
    void LineEdited(QLineEdit *edit, const QString &text);
    void MemoChanged(QPlainTextEdit *memo);
    // Cuts the characters before `at` until the whole fits; true when it cut.
    bool Cut(QString &text, int &at) const;
    static qsizetype FittingHead(const QString &head, const QString &tail, Size size);
    void Notice() const;

    QWidget *control;
    Size size;
};
