/*
 * Types and pastes text into edits limited by TextLimit::Apply and compares what stays. The line
 * edit gets key events one character at a time, and the memo gets one huge insertion. Lengths are
 * counted in characters, UTF-8 bytes or GBK bytes.
 */
#include "controls/TextLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

// Text typed into a limited edit, counted as a database with that character set counts it.
class TestTextLimit : public QObject {
    Q_OBJECT

private slots:
    void typedTextFits_data()
    {
        QTest::addColumn<int>("counting");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The enum goes through the table as int and is cast back in typedTextFits.
        const int chars = int(TextLimit::Counting::Characters), utf8 = int(TextLimit::Counting::Utf8Bytes),
                  gbk = int(TextLimit::Counting::GbkBytes);
        QTest::newRow("characters") << chars << 3 << "广州市天河区" << "广州市";
        // 𠀀 takes two QChars but counts as one, so 𠀀 and a fill the limit of 2.
        QTest::newRow("a character outside the BMP counts once") << chars << 2 << "𠀀a b" << "𠀀a";
        // Three bytes for 广, three for 州 and one for a make 7, so 市 no longer fits.
        QTest::newRow("AL32UTF8 bytes") << utf8 << 7 << "广州a市" << "广州a";
        // In GBK the same text takes 2 + 2 + 1 = 5 bytes.
        QTest::newRow("ZHS16GBK bytes") << gbk << 5 << "广州a市" << "广州a";
        QTest::newRow("what fits is kept whole") << gbk << 8 << "ab广州" << "ab广州";
    }

    void typedTextFits()
    {
        QFETCH(int, counting);
        QFETCH(int, maximum);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QLineEdit edit;
        TextLimit::Apply(&edit, {maximum, TextLimit::Counting(counting)});
        edit.show();
        edit.setFocus();
        for (QChar c : typed) {
            // A low surrogate was already sent together with its high half; half a pair is no
            // character.
            if (c.isLowSurrogate()) continue;
            const QString unit = c.isHighSurrogate() ? typed.mid(typed.indexOf(c), 2) : QString(c);
            QKeyEvent e(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, unit);
            QApplication::sendEvent(&edit, &e);
        }
        QCOMPARE(edit.text(), kept);
        edit.setText(typed); // the program's own text is left whole
        QCOMPARE(edit.text(), typed);
    }

    // A paste far beyond the column is cut in one pass, not character by character.
    void longPasteIsCut()
    {
        QPlainTextEdit memo;
        TextLimit::Apply(&memo, {1000, TextLimit::Counting::GbkBytes});
        memo.show();
        memo.activateWindow();
        memo.setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&memo));
        // The text is 800000 GBK bytes long; at two bytes a character, 1000 bytes leave 500.
        memo.insertPlainText(QString(400000, u'广'));
        QCOMPARE(memo.toPlainText(), QString(500, u'广'));
        QCOMPARE(memo.textCursor().position(), 500);
    }
};

QTEST_MAIN(TestTextLimit)
#include "tst_textlimit.moc"
