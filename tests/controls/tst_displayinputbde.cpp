/*
 * Works the hint window of TInputEditBDE through LookupHost, which sends the first character to
 * the edit and the rest to the window that opens. What the window lists, returns and shows is
 * compared with rows read from the demo database by plain SQL. The database is bound to an alias
 * for the whole run, and messages from the controls gather in a list that is emptied before each
 * test row. Later tests change the edit's query options before it opens, to try columns, colours,
 * connections, errors and placement.
 */
#include "LookupHost.h"

#include "controls/ControlErrors.h"
#include "platform/data/DatabaseAlias.h"
#include "TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>

// The hint window as the user works it: the list follows the typing, a row
// is taken by Enter, Space, a double click or Ctrl+digit, Escape gives the
// last choice back, and the modes switch by shortcut, button or menu.
class TestDisplayInputBDE : public QObject {
    Q_OBJECT

    TestDatabase data{HostSchema::Content::Demo};
    // Filled by the reporter set in initTestCase. Tests expect it to be empty or to start with a
    // certain message.
    QStringList reports;

    // Rows of the diagnosis view for a condition, in a grid's row limit.
    int Matching(const QString &condition) const
    {
        // The grid stops at 30 rows, so a condition met by 45 rows still gives 30 here.
        return qMin(30, data.Value(QStringLiteral("select count(*) from vw_xt_icd900 where ") + condition).toInt());
    }

    // The view's row for a diagnosis code, in the order of the select list.
    QStringList Diagnosis(const QString &code) const
    {
        // Compared as a whole with ResultList, so the columns must stand in the order in which the
        // lookup returns them: name, code, pinyin, wubi, colour.
        QStringList row;
        for (const char *column : {"JBMC00", "ICD900", "PYSM00", "WBSM00", "COLOUR"})
            row << data.Value(QStringLiteral("select %1 from vw_xt_icd900 where ICD900='%2'").arg(QLatin1StringView(column), code));
        return row;
    }

    // Also true for an empty list, so callers check the number of rows separately.
    static bool AllStartWith(const QStringList &texts, const QString &prefix)
    {
        return std::all_of(texts.begin(), texts.end(), [&](const QString &t) { return t.startsWith(prefix); });
    }

private slots:
    void initTestCase()
    {
        DatabaseAlias::bind(QStringLiteral("His_DB"), data.db);
        // The reporter captures this object, which is why cleanupTestCase replaces it with an
        // empty one.
        SetControlErrorReporter([this](const QString &text) { reports << text; });
    }

    void cleanupTestCase()
    {
        SetControlErrorReporter({});
        DatabaseAlias::unbind(QStringLiteral("His_DB"));
    }

    // QTest calls this before each test function and again before each of its data rows.
    void init()
    {
        reports.clear();
    }

    // The prefix is what the search should really use: typing G and then Z must search for gz and
    // leave the pattern gz%.
    void theListFollowsTheTyping_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("more");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("one letter") << "g" << "" << "g";
        QTest::newRow("two letters") << "g" << "z" << "gz";
        QTest::newRow("upper case is searched lower") << "G" << "Z" << "gz";
        QTest::newRow("more rows than the limit") << "x" << "" << "x";
        QTest::newRow("no row") << "g" << "wq" << "gwq";
    }

    // Checks the number of rows, their prefix and their order by pinyin, the third column. The
    // window has to search again after each further key, because only the first character is typed
    // before it opens.
    void theListFollowsTheTyping()
    {
        QFETCH(QString, first);
        QFETCH(QString, more);
        QFETCH(QString, prefix);
        LookupHost host;
        QVERIFY(host.ShowFocused());
        QVERIFY(host.OpenByTyping(first));
        QTest::keyClicks(host.Hint()->EditInput, more);
        const QStringList pinyin = host.Column(2);
        QCOMPARE(pinyin.size(), Matching(QStringLiteral("PYSM00 like '%1%'").arg(prefix)));
        QVERIFY(AllStartWith(pinyin, prefix));
        QStringList sorted = pinyin;
        sorted.sort();
        QCOMPARE(pinyin, sorted);
        // The label shows the name in the top row. value(0) gives an empty string for an empty
        // list, so the comparison also holds when nothing is found.
        QCOMPARE(host.Hint()->StTxtResult->text(), host.Column(0).value(0));
        QCOMPARE(host.Hint()->PatternText, prefix + u'%');
    }

    // In code mode a code typed as printed (upper case) lists its codes.
    void codeModeFindsACodeTypedInUpperCase()
    {
        LookupHost host;
        host.EdtJBMC->InputFieldIndex = svBM;
        QVERIFY(host.ShowFocused());
        QVERIFY(host.OpenByTyping(QStringLiteral("A05")));
        const QStringList codes = host.Column(1);
        // This count is not capped at the grid's 30 rows, so the check holds only while no more
        // codes than that begin with a05.
        QCOMPARE(QString::number(codes.size()), data.Value(QStringLiteral("select count(*) from XT_ICD900 where ICD900 like 'a05%'")));
        QVERIFY(codes.size() >= 5);
        QVERIFY(AllStartWith(codes, QStringLiteral("a05")));
    }

    // Rows count from 0 and Ctrl with a digit takes the row of that number. The gz search lists
    // two rows, 0 and 1, so Ctrl+1 takes the last one and Ctrl+2 is the first to point past the
    // end.
    void aRowIsTaken_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("row"); // -1: nothing is taken
        QTest::newRow("Enter") << "hl" << "Enter" << 0;
        QTest::newRow("Space") << "hl" << "Space" << 0;
        QTest::newRow("double click") << "hl" << "double click" << 2;
        QTest::newRow("Ctrl+0 takes the top row") << "hl" << "Ctrl+0" << 0;
        QTest::newRow("Ctrl+3") << "hl" << "Ctrl+3" << 3;
        QTest::newRow("Ctrl+keypad 1") << "gz" << "Ctrl+keypad 1" << 1;
        // From the top row the keys lead to rows 1, 2 and back to 1.
        QTest::newRow("Down Down Up, then Enter") << "hl" << "Down Down Up Enter" << 1;
        QTest::newRow("Enter in the grid") << "hl" << "grid Down Enter" << 1;
        QTest::newRow("Ctrl+2 with two rows does nothing") << "gz" << "Ctrl+2" << -1;
        QTest::newRow("Ctrl+5 with two rows does nothing") << "gz" << "Ctrl+5" << -1;
    }

    // Performs the way named in the row, then compares the edit with the database row of the code
    // that stood in the expected line. An earlier choice is stored first, so that a key that takes
    // nothing can be seen to leave it alone.
    void aRowIsTaken()
    {
        QFETCH(QString, typed);
        QFETCH(QString, way);
        QFETCH(int, row);
        LookupHost host;
        const QStringList earlier{QStringLiteral("霍乱"), QStringLiteral("a00")};
        host.EdtJBMC->ResultList = earlier;
        QVERIFY(host.ShowFocused());
        QVERIFY(host.OpenByTyping(typed));
        TfrmdisplayinputBDE *hint = host.Hint();
        QLineEdit *input = hint->EditInput;
        // Read before the choice is made, while the list still shows the rows the key will act on.
        const QStringList codes = host.Column(1);
        if (way == u"Enter") {
            QTest::keyClick(input, Qt::Key_Return);
        } else if (way == u"Space") {
            QTest::keyClick(input, Qt::Key_Space);
        } else if (way == u"double click") {
            QWidget *cells = host.Grid()->viewport();
            // visualRect gives viewport coordinates, so the clicks go to the viewport and not to
            // the table itself.
            const QRect cell = host.Grid()->visualRect(host.Grid()->model()->index(row, 0));
            // A real double click also begins with a single one.
            QTest::mouseClick(cells, Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(cells, Qt::LeftButton, {}, cell.center());
        } else if (way.startsWith(u"Ctrl+")) {
            const Qt::KeyboardModifiers keypad = way.contains(u"keypad") ? Qt::KeypadModifier : Qt::NoModifier;
            // The last character of the name is the digit. For Ctrl+keypad 1 this sends Key_1 with
            // both the Ctrl and the keypad modifier.
            QTest::keyClick(input, Qt::Key(Qt::Key_0 + way.back().digitValue()), Qt::ControlModifier | keypad);
        } else {
            QWidget *target = way.startsWith(u"grid") ? static_cast<QWidget *>(host.Grid()) : input;
            // The leading word grid only picks the target; it matches none of the keys and is
            // passed over.
            for (const QString &key : way.split(u' ')) {
                if (key == u"Down") QTest::keyClick(target, Qt::Key_Down);
                if (key == u"Up") QTest::keyClick(target, Qt::Key_Up);
                if (key == u"Enter") QTest::keyClick(target, Qt::Key_Return);
            }
        }
        if (row < 0) {
            // Gives events still in the queue time to arrive, so that a choice made late would be
            // noticed.
            QTest::qWait(20);
            QVERIFY(hint->isVisible());
            QCOMPARE(host.EdtJBMC->ResultList, earlier);
            return;
        }
        const QStringList chosen = Diagnosis(codes.at(row));
        QCOMPARE(host.EdtJBMC->ResultList, chosen);
        QCOMPARE(host.EdtJBMC->text(), chosen.at(0));
        QCOMPARE(host.EdtJBMC->cursorPosition(), chosen.at(0).size());
        QVERIFY(!hint->isVisible());
        // Tag is 0 after a choice and 1 when the window was merely hidden, as
        // clickingElsewhereOnlyHides checks.
        QCOMPARE(hint->Tag, 0);
        // The Enter posted to the edit takes the form on to its next field.
        QTRY_VERIFY(host.Next->hasFocus());
        // Exactly one key may reach the form. The letters, the arrows and the key that took the
        // row must stay in the lookup, or the form would move on twice.
        QCOMPARE(host.KeysSeen, QList<int>{Qt::Key_Return});
    }

    void escapeGivesTheLastChoiceBack_data()
    {
        QTest::addColumn<QStringList>("earlier");
        QTest::newRow("after a choice") << QStringList{"霍乱", "a00", "hl", "ft", "255"};
        QTest::newRow("without a choice") << QStringList();
    }

    // Escape undoes the typing: both the text and ResultList are as before, even when they were
    // empty. Like a choice, it still moves the form on to its next field.
    void escapeGivesTheLastChoiceBack()
    {
        QFETCH(QStringList, earlier);
        LookupHost host;
        host.EdtJBMC->setText(earlier.value(0));
        host.EdtJBMC->ResultList = earlier;
        QVERIFY(host.ShowFocused());
        QVERIFY(host.OpenByTyping(QStringLiteral("g")));
        QTest::keyClick(host.Hint()->EditInput, Qt::Key_Escape);
        QVERIFY(!host.Hint()->isVisible());
        QCOMPARE(host.EdtJBMC->text(), earlier.value(0));
        QCOMPARE(host.EdtJBMC->ResultList, earlier);
        QTRY_VERIFY(host.Next->hasFocus());
    }

    // Unlike Escape, Enter without a row counts as a choice. It replaces the earlier result with
    // five empty strings, one for each result column, and clears the text.
    void enterOnAnEmptyListLeavesEmptyColumns()
    {
        LookupHost host;
        host.EdtJBMC->ResultList = QStringList{QStringLiteral("霍乱"), QStringLiteral("a00")};
        QVERIFY(host.ShowFocused());
        QVERIFY(host.OpenByTyping(QStringLiteral("zzq")));
        QCOMPARE(host.Grid()->model()->rowCount(), 0);
        QCOMPARE(host.Hint()->StTxtResult->text(), QString());
        QTest::keyClick(host.Hint()->EditInput, Qt::Key_Return);
        QVERIFY(!host.Hint()->isVisible());
        QCOMPARE(host.EdtJBMC->text(), QString());
        QCOMPARE(host.EdtJBMC->ResultList, QStringList(5, QString()));
    }

    // Neither a choice nor an Escape: the text ends up empty, ResultList keeps the earlier choice,
    // and the form is not sent on to its next field.
    void clickingElsewhereOnlyHides()
    {
        LookupHost host;
        const QStringList earlier{QStringLiteral("霍乱"), QStringLiteral("a00")};
        host.EdtJBMC->setText(earlier.at(0));
        host.EdtJBMC->ResultList = earlier;
        QVERIFY(host.ShowFocused());
        QVERIFY(host.OpenByTyping(QStringLiteral("x")));
        // Through the window system, as a real click comes; the form's corner is outside the pop-up.
        QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(2, 2));
        QTRY_VERIFY(!host.Hint()->isVisible());
        // Allows a posted Enter to arrive before KeysSeen is checked.
        QTest::qWait(20);
        QCOMPARE(host.EdtJBMC->text(), QString());
        QCOMPARE(host.EdtJBMC->ResultList, earlier);
        QCOMPARE(host.Hint()->Tag, 1);
        QVERIFY(host.KeysSeen.isEmpty()); // no Enter was posted
    }

    // Ctrl+M goes through pinyin, wubi, all codes, code, name and back to pinyin after five
    // presses; Ctrl+P goes through prefix, contains and spread and is back after three. The item
    // columns hold the object names of the menu actions that must then be checked.
    void theModesSwitch_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("fieldCaption");
        QTest::addColumn<QString>("fieldItem");
        QTest::addColumn<QString>("matchCaption");
        QTest::addColumn<QString>("matchItem");
        QTest::addColumn<QString>("condition"); // what the listed rows meet
        QTest::newRow("Ctrl+M: wubi") << "Ctrl+M" << 1 << "五笔" << "menuwbm" << "向后" << "menuxhpp" << "WBSM00 like 'j%'";
        QTest::newRow("Ctrl+M twice: all codes") << "Ctrl+M" << 2 << "所有" << "MenuAll" << "向后" << "menuxhpp"
                                                 << "(ICD900 like 'j%' or PYSM00 like 'j%' or WBSM00 like 'j%')";
        QTest::newRow("Ctrl+M three times: code") << "Ctrl+M" << 3 << "编码" << "menubm" << "向后" << "menuxhpp" << "ICD900 like 'j%'";
        QTest::newRow("Ctrl+M four times: name") << "Ctrl+M" << 4 << "名称" << "menumc" << "向后" << "menuxhpp" << "JBMC00 like 'j%'";
        QTest::newRow("Ctrl+M five times: pinyin") << "Ctrl+M" << 5 << "拼音" << "menupym" << "向后" << "menuxhpp" << "PYSM00 like 'j%'";
        QTest::newRow("Ctrl+P: contains") << "Ctrl+P" << 1 << "拼音" << "menupym" << "前后" << "menuqhpp" << "PYSM00 like '%j%'";
        // For a single letter, spread finds the same rows as contains, so only the caption and the
        // checked item tell the two apart here.
        QTest::newRow("Ctrl+P twice: spread") << "Ctrl+P" << 2 << "拼音" << "menupym" << "完全" << "MenuWqpp" << "PYSM00 like '%j%'";
        QTest::newRow("Ctrl+P three times: prefix") << "Ctrl+P" << 3 << "拼音" << "menupym" << "向后" << "menuxhpp" << "PYSM00 like 'j%'";
        QTest::newRow("field button") << "TlBtnInputField" << 1 << "五笔" << "menuwbm" << "向后" << "menuxhpp" << "WBSM00 like 'j%'";
        QTest::newRow("mode button") << "TlBtnPPFX" << 1 << "拼音" << "menupym" << "前后" << "menuqhpp" << "PYSM00 like '%j%'";
        QTest::newRow("code item") << "menubm" << 1 << "编码" << "menubm" << "向后" << "menuxhpp" << "ICD900 like 'j%'";
        QTest::newRow("spread item") << "MenuWqpp" << 1 << "拼音" << "menupym" << "完全" << "MenuWqpp" << "PYSM00 like '%j%'";
    }

    // Switches the mode in the way given, then closes the window and opens it once more to see
    // that the mode was kept.
    void theModesSwitch()
    {
        QFETCH(QString, how);
        QFETCH(int, times);
        QFETCH(QString, fieldCaption);
        QFETCH(QString, fieldItem);
        QFETCH(QString, matchCaption);
        QFETCH(QString, matchItem);
        QFETCH(QString, condition);
        LookupHost host;
        QVERIFY(host.ShowFocused());
        QVERIFY(host.OpenByTyping(QStringLiteral("j")));
        TfrmdisplayinputBDE *hint = host.Hint();
        QCOMPARE(hint->TlBtnInputField->text(), QStringLiteral("拼音"));
        for (int i = 0; i < times; ++i) {
            // Any other name is looked up first among the tool buttons and then among the actions,
            // so an action must not share its name with a button.
            if (how == u"Ctrl+M") QTest::keyClick(hint->EditInput, Qt::Key_M, Qt::ControlModifier);
            else if (how == u"Ctrl+P") QTest::keyClick(hint->EditInput, Qt::Key_P, Qt::ControlModifier);
            else if (auto *button = hint->findChild<QToolButton *>(how)) QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, 4));
            else hint->findChild<QAction *>(how)->trigger(); // chosen from the button's menu
        }
        // A failed comparison returns from the lambda only. The test is still marked as failed,
        // but its remaining steps go on.
        const auto check = [&] {
            QCOMPARE(hint->TlBtnInputField->text(), fieldCaption);
            QCOMPARE(hint->TlBtnPPFX->text(), matchCaption);
            QVERIFY(hint->findChild<QAction *>(fieldItem)->isChecked());
            QVERIFY(hint->findChild<QAction *>(matchItem)->isChecked());
            QCOMPARE(host.Grid()->model()->rowCount(), Matching(condition));
        };
        check();
        // The modes stay with the edit for its next lookup.
        QTest::keyClick(hint->EditInput, Qt::Key_Escape);
        // The Enter posted on closing has to be handled first; arriving after setFocus, it would
        // take the focus away from the edit again.
        QTRY_VERIFY(host.Next->hasFocus());
        host.EdtJBMC->setFocus();
        QVERIFY(host.OpenByTyping(QStringLiteral("j")));
        check();
    }

    // With the option on, the name stays and of the code columns only the one being searched is
    // shown. Searching by name or by all codes singles out none, so the name stands alone. With it
    // off, all four are visible.
    void showAllFieldsShowsOnlyTheMatchedCode_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("showAllFields");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("off") << int(svMC) << false << QStringList{"JBMC00", "ICD900", "PYSM00", "WBSM00"};
        QTest::newRow("code") << int(svBM) << true << QStringList{"JBMC00", "ICD900"};
        QTest::newRow("pinyin") << int(svPYM) << true << QStringList{"JBMC00", "PYSM00"};
        QTest::newRow("wubi") << int(svWBM) << true << QStringList{"JBMC00", "WBSM00"};
        QTest::newRow("name") << int(svMC) << true << QStringList{"JBMC00"};
        QTest::newRow("all codes") << int(svALL) << true << QStringList{"JBMC00"};
    }

    void showAllFieldsShowsOnlyTheMatchedCode()
    {
        QFETCH(int, field);
        QFETCH(bool, showAllFields);
        QFETCH(QStringList, shown);
        LookupHost host;
        host.EdtJBMC->InputFieldIndex = TSRMValue(field);
        host.EdtJBMC->QueryOption.ShowAllFields = showAllFields;
        host.EdtJBMC->QueryOption.TableName = QStringLiteral("vw_xt_icd900 t");
        // The field list has four entries per column, so entry 8 is the field name of the third
        // one, pinyin. It must be matched with InputFieldPYM although it is written with an alias
        // and in lower case.
        host.EdtJBMC->QueryOption.FieldList[8] = QStringLiteral("t.pysm00"); // alias and case do not matter
        QVERIFY(host.ShowFocused());
        QVERIFY(host.OpenByTyping(QStringLiteral("a")));
        QStringList visible;
        // In the order of the grid's columns, so that a column number can be turned into its
        // field.
        const QStringList fields{"JBMC00", "ICD900", "PYSM00", "WBSM00"};
        for (int c = 0; c < 4; ++c)
            if (!host.Grid()->isColumnHidden(c)) visible << fields.at(c);
        QCOMPARE(visible, shown);
    }

    // A font field that is set gives each row a font colour, black where the value is no number.
    // The name of the background field is given with spaces around it, which must not matter.
    void rowColours_data()
    {
        QTest::addColumn<QString>("fontField");
        QTest::addColumn<QString>("backField");
        QTest::addColumn<QVariant>("flaggedFont");
        QTest::addColumn<QVariant>("flaggedBack");
        QTest::addColumn<QVariant>("plainFont");
        // The invalid variant none means that the model has nothing to say for that role and the
        // view uses its own colour.
        const QVariant red = QColor(255, 0, 0), black = QColor(0, 0, 0), none;
        QTest::newRow("font colour") << "COLOUR" << "" << red << none << black;
        QTest::newRow("background colour") << "" << " COLOUR " << none << red << none;
        QTest::newRow("a name is no colour number") << "JBMC00" << "" << black << none << black;
    }

    // Flagged foodborne codes carry 255 in COLOUR: red, with red in the lowest byte.
    void rowColours()
    {
        QFETCH(QString, fontField);
        QFETCH(QString, backField);
        QFETCH(QVariant, flaggedFont);
        QFETCH(QVariant, flaggedBack);
        QFETCH(QVariant, plainFont);
        LookupHost host;
        host.EdtJBMC->QueryOption.ColorFieldName = fontField;
        host.EdtJBMC->QueryOption.BackColorFieldName = backField;
        QVERIFY(host.ShowFocused());
        QVERIFY(host.OpenByTyping(QStringLiteral("h")));
        const QAbstractItemModel *m = host.Grid()->model();
        int flagged = 0, plain = 0;
        for (int row = 0; row < m->rowCount(); ++row) {
            // The flag is read from the base table and not from COLOUR, so the expectation does
            // not rest on the column under test. Codes are compared in lower case, as the view
            // shows them.
            const bool isFlagged = data.Value(QStringLiteral("select SFSYJB from XT_ICD900 where lower(ICD900)='%1'").arg(m->index(row, 1).data().toString())) == u"Y";
            for (int c = 0; c < m->columnCount(); ++c) {
                QCOMPARE(m->index(row, c).data(Qt::ForegroundRole), isFlagged ? flaggedFont : plainFont);
                if (isFlagged) QCOMPARE(m->index(row, c).data(Qt::BackgroundRole), flaggedBack);
            }
            ++(isFlagged ? flagged : plain);
        }
        // If the search listed only one kind of row, the loop would have checked only half of the
        // rule.
        QVERIFY(flagged > 0 && plain > 0);
    }

    void firstColumnBoldIsReadOncePerProcess_data()
    {
        QTest::addColumn<QString>("value"); // empty: the parameter is missing
        QTest::addColumn<bool>("bold");
        QTest::newRow("Y") << "Y" << true;
        QTest::newRow("Yes") << "Yes" << true;
        QTest::newRow("N") << "N" << false;
        QTest::newRow("missing") << "" << false;
    }

    // The first window after the reset reads the parameter, and the second must keep that answer
    // although the stored value has been turned round. For the row N, the value becomes Y and the
    // column still is not bold.
    void firstColumnBoldIsReadOncePerProcess()
    {
        QFETCH(QString, value);
        QFETCH(bool, bold);
        // Deleting first keeps the parameter to a single row, and an empty value leaves it missing
        // altogether.
        const auto setParameter = [&](const QString &v) {
            data.Add(QStringLiteral("delete from XT_XTCS00 where NAME00='XT_SRFSLXSCT';"));
            if (!v.isEmpty()) data.Add(QStringLiteral("insert into XT_XTCS00 (NAME00, VALUE0) values ('XT_SRFSLXSCT', '%1');").arg(v));
        };
        // Returns an empty list when the window does not open, which then fails the comparison.
        // QVERIFY cannot be used here, since it returns without a value.
        const auto firstColumnsBold = [&]() -> QList<bool> {
            LookupHost host;
            if (!host.ShowFocused() || !host.OpenByTyping(QStringLiteral("h"))) return {};
            const QAbstractItemModel *m = host.Grid()->model();
            QList<bool> weights;
            // Looks at the second column too, because only the first may turn bold.
            for (int c = 0; c < 2; ++c) weights << m->index(0, c).data(Qt::FontRole).value<QFont>().bold();
            return weights;
        };
        // The flag is static, so without this reset a row would see the answer read by an earlier
        // window.
        TfrmdisplayinputBDE::FirstColumnBoldRead = false;
        setParameter(value);
        QCOMPARE(firstColumnsBold(), (QList<bool>{bold, false}));
        setParameter(bold ? QStringLiteral("N") : QStringLiteral("Y"));
        QCOMPARE(firstColumnsBold(), (QList<bool>{bold, false}));
        // Leaves the same value behind after every row, since the database is shared with the
        // tests that follow.
        setParameter(QStringLiteral("Y"));
        QVERIFY(reports.isEmpty());
    }

    // Entry 6 is the width of the second column: four entries belong to the first, and the width
    // is the third of a group. Building stops there with one column done. In the other row the
    // list is sound but holds four groups, so the fifth one asked for is the error.
    void aBadColumnSettingIsReported_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("fieldNumber");
        QTest::addColumn<int>("columnsBuilt");
        QTest::addColumn<QString>("named");
        QTest::newRow("width that is no number") << 6 << "九十" << 4 << 1 << "九十";
        QTest::newRow("more groups than the list holds") << 0 << "JBMC00" << 5 << 4 << "FieldNumber";
    }

    // The window still opens with the columns built before the error, and the first message has to
    // name the bad value or setting.
    void aBadColumnSettingIsReported()
    {
        QFETCH(int, line);
        QFETCH(QString, setting);
        QFETCH(int, fieldNumber);
        QFETCH(int, columnsBuilt);
        QFETCH(QString, named);
        LookupHost host;
        host.EdtJBMC->QueryOption.FieldList[line] = setting;
        host.EdtJBMC->QueryOption.FieldNumber = fieldNumber;
        QVERIFY(host.ShowFocused());
        QVERIFY(host.OpenByTyping(QStringLiteral("h")));
        QVERIFY(!reports.isEmpty());
        QVERIFY2(reports.first().contains(named), qPrintable(reports.first()));
        QCOMPARE(host.Grid()->model()->columnCount(), columnsBuilt);
    }

    // A BDE lookup goes by the database name, in any case of letters, and an empty name leaves the
    // former one in force. An ADO lookup goes by the connection it was given. Neither falls back
    // on the other: a connection does not help an unbound alias, nor a bound alias a missing
    // connection.
    void theLookupRunsOnItsConnection_data()
    {
        QTest::addColumn<int>("dataSetType");
        QTest::addColumn<QString>("databaseName");
        QTest::addColumn<bool>("adoConnection");
        QTest::addColumn<bool>("listed");
        QTest::newRow("database alias") << int(dstBDE) << "His_DB" << false << true;
        QTest::newRow("alias in another case") << int(dstBDE) << "his_db" << false << true;
        QTest::newRow("an empty name is ignored") << int(dstBDE) << "" << false << true;
        QTest::newRow("alias bound to nothing") << int(dstBDE) << "Other_DB" << true << false;
        QTest::newRow("ADO connection") << int(dstADO) << "Other_DB" << true << true;
        QTest::newRow("ADO without a connection") << int(dstADO) << "His_DB" << false << false;
    }

    // Without a usable connection the window must still open, only with no rows in it.
    void theLookupRunsOnItsConnection()
    {
        QFETCH(int, dataSetType);
        QFETCH(QString, databaseName);
        QFETCH(bool, adoConnection);
        QFETCH(bool, listed);
        LookupHost host;
        host.EdtJBMC->DataSetType = TDSTValue(dataSetType);
        host.EdtJBMC->SetDataBaseName(databaseName);
        if (adoConnection) host.EdtJBMC->SetADOConnection(data.db);
        QVERIFY(host.ShowFocused());
        QVERIFY(host.OpenByTyping(QStringLiteral("gz")));
        QCOMPARE(host.Grid()->model()->rowCount(), listed ? Matching(QStringLiteral("PYSM00 like 'gz%'")) : 0);
    }

    // One row breaks the table and the other the searched column, so the statement itself fails in
    // both.
    void aFailingSearchShowsAnEmptyList_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("pinyinColumn");
        QTest::newRow("unknown view") << "vw_xt_nothing" << "PYSM00";
        QTest::newRow("unknown column") << "vw_xt_icd900" << "PYM000";
    }

    void aFailingSearchShowsAnEmptyList()
    {
        QFETCH(QString, table);
        QFETCH(QString, pinyinColumn);
        LookupHost host;
        host.EdtJBMC->QueryOption.TableName = table;
        host.EdtJBMC->QueryOption.InputFieldPYM = pinyinColumn;
        QVERIFY(host.ShowFocused());
        QVERIFY(host.OpenByTyping(QStringLiteral("h")));
        QCOMPARE(host.Grid()->model()->rowCount(), 0);
        QCOMPARE(host.Hint()->StTxtResult->text(), QString());
        // A failed search stays silent, unlike a bad column setting, which is reported.
        QVERIFY(reports.isEmpty());
    }

    void theMemoShowsItsColumn_data()
    {
        QTest::addColumn<bool>("displayMemo");
        QTest::addColumn<int>("resultColumns");
        QTest::newRow("shown") << true << 6;
        QTest::newRow("not shown") << false << 5;
    }

    // The memo field is named in both rows, so DisplayMemo alone decides whether the memo is
    // visible, follows the current row and adds a sixth result column.
    void theMemoShowsItsColumn()
    {
        QFETCH(bool, displayMemo);
        QFETCH(int, resultColumns);
        LookupHost host;
        host.EdtJBMC->QueryOption.DisplayMemo = displayMemo;
        host.EdtJBMC->QueryOption.MemoFieldName = QStringLiteral("ICD900");
        QVERIFY(host.ShowFocused());
        QVERIFY(host.OpenByTyping(QStringLiteral("hl")));
        TfrmdisplayinputBDE *hint = host.Hint();
        QCOMPARE(hint->DBMemo1->isVisible(), displayMemo);
        // Moves to the second row, so that the memo and the label must follow the selection and
        // not just show the top row.
        QTest::keyClick(hint->EditInput, Qt::Key_Down);
        const QString code = host.Column(1).at(1);
        QCOMPARE(hint->DBMemo1->toPlainText(), displayMemo ? code : QString());
        QCOMPARE(hint->StTxtResult->text(), host.Column(0).at(1));
        QTest::keyClick(hint->EditInput, Qt::Key_Return);
        QCOMPARE(host.EdtJBMC->ResultList.size(), resultColumns);
        // The memo's column does not shift the others: the code is still the second entry.
        QCOMPARE(host.EdtJBMC->ResultList.at(1), code);
    }

    // A DispWinWidth of 0 gives the standard width of 400. The middle rows place the form at 300,
    // where 400 fits up to about 700 but 600 would reach about 900, so they need a screen whose
    // width lies between the two.
    void placementNearTheScreenEdges_data()
    {
        QTest::addColumn<QString>("where"); // where the form stands on the screen
        QTest::addColumn<int>("dispWinWidth");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("alignedRight");
        QTest::addColumn<bool>("above");
        QTest::newRow("room below and to the right") << "top left" << 0 << 400 << false << false;
        QTest::newRow("right edge") << "top right" << 0 << 400 << true << false;
        QTest::newRow("bottom edge") << "bottom left" << 0 << 400 << false << true;
        QTest::newRow("bottom right corner") << "bottom right" << 0 << 400 << true << true;
        QTest::newRow("wider window") << "middle" << 600 << 600 << true << false;
        QTest::newRow("narrower window there") << "middle" << 0 << 400 << false << false;
        QTest::newRow("wider window, far left") << "far left" << 600 << 600 << false << false;
    }

    void placementNearTheScreenEdges()
    {
        QFETCH(QString, where);
        QFETCH(int, dispWinWidth);
        QFETCH(int, width);
        QFETCH(bool, alignedRight);
        QFETCH(bool, above);
        LookupHost host;
        host.EdtJBMC->DispWinWidth = dispWinWidth;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The form is 320 wide and just fits 330 from the right edge, while the window of 400 does
        // not.
        const int x = where.contains(u"right") ? screen.right() - 330 : where.contains(u"far") ? 0 : where.contains(u"middle") ? 300 : 150;
        // The form is 90 high, so at 120 from the bottom there is no room beneath it for a window
        // of 289.
        const int y = where.contains(u"bottom") ? screen.bottom() - 120 : 40;
        host.move(x, y);
        QVERIFY(host.ShowFocused());
        QVERIFY(host.OpenByTyping(QStringLiteral("g")));
        const QRect placed = host.Hint()->geometry();
        // The lower left corner of the edit on the screen, from which the window's place is
        // reckoned.
        const QPoint anchor = host.EdtJBMC->mapToGlobal(QPoint(0, host.EdtJBMC->height()));
        QCOMPARE(placed.width(), width);
        QCOMPARE(placed.height(), 289);
        // Flush with the right edge when the window would pass it, else one pixel left of the
        // edit. The edge is x plus width, because QRect::right() is one less than that.
        QCOMPARE(placed.left(), alignedRight ? screen.x() + screen.width() - width : anchor.x() - 1);
        // Below, the window overlaps the edit by two pixels; above, it keeps two pixels clear of
        // it. With the anchor at 600 and an edit 24 high, the top is at 598 below or at 285 above,
        // which ends at 574, two short of the edit's top at 576.
        QCOMPARE(placed.top(), above ? anchor.y() - host.EdtJBMC->height() - 289 - 2 : anchor.y() - 2);
    }
};

QTEST_MAIN(TestDisplayInputBDE)
#include "tst_displayinputbde.moc"
