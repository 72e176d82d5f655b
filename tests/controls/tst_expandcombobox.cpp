/*
 * Exercises a combo box that keeps a list of codes beside its items: filling it, selecting by code
 * or text, reading the selected code, and telling key input from calls. Each test builds its own
 * TExpandComboBox, most of them through fill. An index of -1 stands for no match and for no
 * selection, so a failed lookup handed to SetItemIndex clears the box. Where Change matters, a
 * QSignalSpy is attached after the first fill and counts only what follows.
 */
#include "controls/ExpandComboBox.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

// The value-carrying combo: codes beside items, and Change only for the user.
class TestExpandComboBox : public QObject {
    Q_OBJECT

    static void fill(TExpandComboBox &c)
    {
        // Clearing first makes fill repeatable: changeOnlyForTheUser calls it twice and expects
        // the first pair at index 0 again.
        c.ClearAll();
        c.AddPair(QStringLiteral("门诊"), QStringLiteral("0"));
        c.AddPair(QStringLiteral("住院"), QStringLiteral("1"));
        c.AddPair(QStringLiteral("全部"), QStringLiteral("1"));
    }

private slots:
    void selectByCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("present") << "0" << 0 << "门诊";
        QTest::newRow("duplicate code takes the first") << "1" << 1 << "住院";
        QTest::newRow("absent clears the selection") << "9" << -1 << "";
    }

    void selectByCode()
    {
        QFETCH(QString, code);
        QFETCH(int, index);
        QFETCH(QString, text);
        TExpandComboBox c;
        fill(c);
        // Starting on the third item makes each row prove a move: code 1 must go from 2 to 1, and
        // the absent code 9 must turn 2 into -1 and blank the text.
        c.SetItemIndex(2);
        c.SetItemIndex(c.IndexOfValue(code));
        QCOMPARE(c.ItemIndex(), index);
        QCOMPARE(c.currentText(), text);
    }

    void selectByTextIgnoresCase()
    {
        TExpandComboBox c;
        c.AddPair(QStringLiteral("ml"), QStringLiteral("1"));
        c.AddPair(QStringLiteral("G"), QStringLiteral("2"));
        QCOMPARE(c.IndexOfItem(QStringLiteral("g")), 1);
        QCOMPARE(c.IndexOfValue(QStringLiteral("3")), -1);
    }

    void readingAMissingCodeIsAnIndexError()
    {
        TExpandComboBox c;
        c.addItems({QStringLiteral("a"), QStringLiteral("b")});
        // One code for two items: index 0 has a code, index 1 has an item without one, and -1 has
        // neither. The last two must throw std::out_of_range instead of giving an empty code.
        c.Values = {QStringLiteral("A")};
        QCOMPARE(c.count(), 2);
        c.SetItemIndex(0);
        QCOMPARE(c.SelectedValue(), QStringLiteral("A"));
        c.SetItemIndex(1);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, c.SelectedValue());
        c.SetItemIndex(-1);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, c.SelectedValue());
    }

    void refillWithBlankFirstPair()
    {
        TExpandComboBox c;
        fill(c);
        c.SetItemIndex(1);
        c.ClearAll();
        QCOMPARE(c.ItemIndex(), -1);
        c.AddPair(QString(), QString());
        c.AddPair(QStringLiteral("越秀区"), QStringLiteral("440104"));
        // A blank pair is a real entry: its empty code is returned at index 0, whereas reading at
        // -1 throws.
        c.SetItemIndex(0);
        QCOMPARE(c.currentText(), QString());
        QCOMPARE(c.SelectedValue(), QString());
    }

    void changeOnlyForTheUser()
    {
        TExpandComboBox c;
        fill(c);
        c.show();
        QSignalSpy changes(&c, &TExpandComboBox::Change);
        c.SetItemIndex(1);
        c.SetText(QStringLiteral("全部"));
        fill(c);
        QCOMPARE(changes.count(), 0);
        c.setFocus();
        QTest::keyClick(&c, Qt::Key_Down); // the user picks the first item of the fresh list
        QCOMPARE(changes.count(), 1);
        QCOMPARE(c.ItemIndex(), 0);
    }

    void typingIsAChangeSettingTextIsNot()
    {
        TExpandComboBox c;
        c.setEditable(true);
        fill(c);
        c.show();
        QSignalSpy changes(&c, &TExpandComboBox::Change);
        c.SetText(QStringLiteral("外省"));
        QCOMPARE(c.currentText(), QStringLiteral("外省"));
        QCOMPARE(changes.count(), 0);
        c.setFocus();
        QTest::keyClicks(c.lineEdit(), QStringLiteral("x"));
        QCOMPARE(changes.count(), 1);
    }

    void initialsSelectAsTheUserDoes_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::newRow("list") << false;
        QTest::newRow("editable") << true;
    }

    void initialsSelectAsTheUserDoes()
    {
        QFETCH(bool, editable);
        TExpandComboBox c;
        c.setEditable(editable);
        fill(c);
        c.show();
        c.setFocus();
        QSignalSpy changes(&c, &TExpandComboBox::Change);
        QTest::keyClicks(&c, QStringLiteral("zy"));
        QCOMPARE(c.currentText(), QStringLiteral("住院"));
        QCOMPARE(changes.count(), 1); // "z" found it, "y" kept it
        // Escape separates the two searches: q has to be matched by itself against 全部, not as a
        // third letter after zy.
        QTest::keyClick(&c, Qt::Key_Escape);
        QTest::keyClicks(&c, QStringLiteral("q"));
        QCOMPARE(c.SelectedValue(), QStringLiteral("1"));
        // Both 住院 and 全部 carry code 1, so the text is what shows that the selection moved.
        QCOMPARE(c.currentText(), QStringLiteral("全部"));
        QCOMPARE(changes.count(), 2);
    }

    void lettersAfterAnOwnTextAreTyped()
    {
        TExpandComboBox c;
        c.setEditable(true);
        fill(c);
        c.show();
        c.setFocus();
        c.SetText(QStringLiteral("外省"));
        // The caret goes to the end without selecting, so typed letters append. mz are the
        // initials of 门诊, so a search by initials would replace the text here.
        c.lineEdit()->end(false);
        QTest::keyClicks(&c, QStringLiteral("mz"));
        QCOMPARE(c.currentText(), QStringLiteral("外省mz"));
        QCOMPARE(c.ItemIndex(), -1);
    }
};

QTEST_MAIN(TestExpandComboBox)
#include "tst_expandcombobox.moc"
