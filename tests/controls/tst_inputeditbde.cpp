/*
 * Sends key, drop, menu and focus events to a lookup edit and checks what it shows, which chosen
 * row it keeps in ResultList, and whether the hint window opens. By default a typed character
 * carries the search into the window; with EnterBh set, typing stays in the edit and Enter or
 * leaving it runs a direct lookup; with ActAsEdit set it behaves as a plain edit. Opening is
 * posted, not immediate, so tests run the event loop before they look at the window. One demo
 * database, bound to its alias for the whole class, serves the tests.
 */
#include "LookupHost.h"

#include "platform/data/DatabaseAlias.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <memory>

// The lookup edit as the user types into it: what it takes, what opens its
// hint window, and the Enter mode that looks a typed code up directly.
class TestInputEditBDE : public QObject {
    Q_OBJECT

    TestDatabase data{HostSchema::Content::Demo};

    static void Click(QWidget *w, int key, const QString &text, Qt::KeyboardModifiers modifiers = {})
    {
        // The text is passed apart from the key code, so a character without a key of its own can
        // be sent, such as 胃 with Key_unknown. Press and release both go to w, even if the press
        // moves the focus.
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(key), text, modifiers);
    }

    // Presses in the edit; the release goes wherever the focus is then, as on a keyboard.
    static void PressAndRelease(QWidget *w, int key, const QString &text)
    {
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key(key), text, {});
        QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), Qt::Key(key), text, {});
    }

    // Lets a posted opening arrive.
    static void Settle()
    {
        // Also needed before checking that nothing opened: without running the event loop, a
        // posted opening would still be waiting and a closed window would prove nothing.
        QTest::qWait(20);
    }

private slots:
    void initTestCase()
    {
        // The tests share this binding. data is a member and outlives the run, so cleanupTestCase
        // unbinds the alias while the database still exists.
        DatabaseAlias::bind(QStringLiteral("His_DB"), data.db);
    }

    void cleanupTestCase()
    {
        DatabaseAlias::unbind(QStringLiteral("His_DB"));
    }

    void typingOpensTheHintWindow_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<bool>("choiceKept");
        QTest::newRow("letter") << "" << "g" << "g" << false;
        QTest::newRow("digit") << "" << "0" << "0" << false;
        QTest::newRow("percent") << "" << "%" << "%" << false;
        QTest::newRow("point") << "" << "." << "." << false;
        QTest::newRow("space alone searches nothing and forgets the choice") << "霍乱" << " " << "霍乱" << true;
        QTest::newRow("letter over a chosen name starts a new search") << "霍乱" << "x" << "x" << true;
    }

    void typingOpensTheHintWindow()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, typed);
        QFETCH(QString, searched);
        QFETCH(bool, choiceKept);
        LookupHost host;
        // Without a chosen name the choice is an empty list, so only the rows starting from 霍乱 can
        // show whether ResultList survives the opening.
        const QStringList choice = chosen.isEmpty() ? QStringList() : QStringList{chosen, QStringLiteral("a00")};
        host.EdtJBMC->setText(chosen);
        host.EdtJBMC->ResultList = choice;
        QVERIFY(host.ShowFocused());
        QVERIFY(host.OpenByTyping(typed));
        QCOMPARE(host.Hint()->EditInput->text(), searched);
        // The caret stands behind the text carried over, so that the next key continues it: after
        // g, typing w gives gw.
        QCOMPARE(host.Hint()->EditInput->cursorPosition(), searched.size());
        QCOMPARE(host.EdtJBMC->text(), QString());
        QCOMPARE(host.EdtJBMC->ResultList, choiceKept ? choice : QStringList());
        QVERIFY(host.KeysSeen.isEmpty());
    }

    // Alt+Q with Alt let go first: Q's press went to the window's
    // accelerator, its release alone comes to the edit and types nothing.
    void aReleaseWhosePressWentElsewhereOpensNothing()
    {
        LookupHost host;
        host.EdtJBMC->setText(QStringLiteral("霍乱"));
        host.EdtJBMC->ResultList = {QStringLiteral("霍乱"), QStringLiteral("a00")};
        QVERIFY(host.ShowFocused());
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
        QApplication::sendEvent(host.EdtJBMC, &release);
        Settle();
        QVERIFY(!host.Hint()->isVisible());
        QCOMPARE(host.EdtJBMC->text(), QStringLiteral("霍乱"));
        QCOMPARE(host.EdtJBMC->ResultList.size(), 2);
    }

    void percentTypedWithShiftOpensWhenShiftComesUp()
    {
        LookupHost host;
        QVERIFY(host.ShowFocused());
        // One key at a time, as the keyboard sends them: Shift down, 5 down and up, Shift up.
        const auto send = [&](QEvent::Type type, int key, const QString &text) {
            // Each event is built by hand because QTest adds its own Shift press when it is given
            // a Shift modifier, which would blur the order under test.
            QKeyEvent event(type, key, Qt::ShiftModifier, text);
            QApplication::sendEvent(host.EdtJBMC, &event);
        };
        send(QEvent::KeyPress, Qt::Key_Shift, {});
        send(QEvent::KeyPress, Qt::Key_Percent, QStringLiteral("%"));
        send(QEvent::KeyRelease, Qt::Key_Percent, QStringLiteral("%"));
        // While Shift is still down the character only sits in the edit. It is the release of
        // Shift that carries % over to the window, so the window is checked before and after it.
        Settle();
        QVERIFY(!host.Hint()->isVisible());
        QCOMPARE(host.EdtJBMC->text(), QStringLiteral("%"));
        send(QEvent::KeyRelease, Qt::Key_Shift, {});
        QTRY_VERIFY(host.Hint()->isVisible());
        QCOMPARE(host.Hint()->EditInput->text(), QStringLiteral("%"));
    }

    void keysThatNeitherTypeNorOpen_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("actAsEdit");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("formSeesKey");
        // Each row starts from ab with the caret at 1. A key that does nothing therefore expects
        // ab and 1; Left gives 0, and the plain edit inserts at the caret, as in a,b with the
        // caret at 2.
        QTest::newRow("Escape") << int(Qt::Key_Escape) << "\x1b" << 0 << false << "ab" << 1 << false;
        QTest::newRow("Right") << int(Qt::Key_Right) << "" << 0 << false << "ab" << 1 << false;
        QTest::newRow("Home") << int(Qt::Key_Home) << "" << 0 << false << "ab" << 1 << false;
        QTest::newRow("Up") << int(Qt::Key_Up) << "" << 0 << false << "ab" << 1 << false;
        QTest::newRow("comma") << int(Qt::Key_Comma) << "," << 0 << false << "ab" << 1 << false;
        QTest::newRow("Chinese character") << int(Qt::Key_unknown) << "胃" << 0 << false << "ab" << 1 << false;
        QTest::newRow("keypad star") << int(Qt::Key_Asterisk) << "*" << int(Qt::KeypadModifier) << false << "ab" << 1 << false;
        // Here formSeesKey is true: the key goes on to the form although the edit takes nothing
        // from it.
        QTest::newRow("Ctrl+V pastes nothing") << int(Qt::Key_V) << "\x16" << int(Qt::ControlModifier) << false << "ab" << 1 << true;
        QTest::newRow("Left moves") << int(Qt::Key_Left) << "" << 0 << false << "ab" << 0 << false;
        QTest::newRow("plain edit: Escape") << int(Qt::Key_Escape) << "\x1b" << 0 << true << "ab" << 1 << true;
        QTest::newRow("plain edit: Right") << int(Qt::Key_Right) << "" << 0 << true << "ab" << 2 << false;
        QTest::newRow("plain edit: comma") << int(Qt::Key_Comma) << "," << 0 << true << "a,b" << 2 << false;
        QTest::newRow("plain edit: Chinese character") << int(Qt::Key_unknown) << "胃" << 0 << true << "a胃b" << 2 << false;
        QTest::newRow("plain edit: letter") << int(Qt::Key_G) << "g" << 0 << true << "agb" << 2 << false;
        QTest::newRow("plain edit: Backspace") << int(Qt::Key_Backspace) << "\b" << 0 << true << "b" << 0 << false;
    }

    void keysThatNeitherTypeNorOpen()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(bool, actAsEdit);
        QFETCH(QString, shown);
        QFETCH(int, caret);
        QFETCH(bool, formSeesKey);
        LookupHost host;
        host.EdtJBMC->ActAsEdit = actAsEdit;
        host.EdtJBMC->setText(QStringLiteral("ab"));
        host.EdtJBMC->ResultList = QStringList{QStringLiteral("ab")};
        host.EdtJBMC->setCursorPosition(1);
        QVERIFY(host.ShowFocused());
        Click(host.EdtJBMC, key, text, Qt::KeyboardModifiers(modifiers));
        Settle();
        QCOMPARE(host.EdtJBMC->text(), shown);
        QCOMPARE(host.EdtJBMC->cursorPosition(), caret);
        // The choice stays in every row, even where a plain edit turned the text into agb.
        QCOMPARE(host.EdtJBMC->ResultList, QStringList{QStringLiteral("ab")});
        QCOMPARE(host.KeysSeen.contains(key), formSeesKey);
        QVERIFY(!host.Hint()->isVisible());
    }

    void deleteAndBackspaceEmptyTheChoice_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "\b";
        QTest::newRow("Delete") << int(Qt::Key_Delete) << "\x7f";
    }

    void deleteAndBackspaceEmptyTheChoice()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        LookupHost host;
        host.EdtJBMC->setText(QStringLiteral("霍乱"));
        host.EdtJBMC->ResultList = QStringList{QStringLiteral("霍乱"), QStringLiteral("a00")};
        // With the caret in the middle, ordinary editing would leave 乱 after Backspace and 霍 after
        // Delete, so an empty text shows that the name goes as a whole.
        host.EdtJBMC->setCursorPosition(1);
        QVERIFY(host.ShowFocused());
        Click(host.EdtJBMC, key, text);
        Settle();
        QCOMPARE(host.EdtJBMC->text(), QString());
        QVERIFY(host.EdtJBMC->ResultList.isEmpty());
        QVERIFY(!host.Hint()->isVisible());
    }

    // Text that arrives without typing (the context menu, a drop) is no choice:
    // the name would otherwise be stored with the code of the row chosen before.
    void textNotTypedDropsTheChoice_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("context menu Paste") << "&Paste";
        QTest::newRow("context menu Delete") << "Delete";
        QTest::newRow("context menu Cut") << "Cu&t";
        QTest::newRow("drop") << "drop";
    }

    void textNotTypedDropsTheChoice()
    {
        QFETCH(QString, way);
        LookupHost host;
        host.EdtJBMC->setText(QStringLiteral("霍乱"));
        host.EdtJBMC->ResultList = {QStringLiteral("霍乱"), QStringLiteral("a00")};
        QVERIFY(host.ShowFocused());
        // Cut and Delete are enabled only with a selection and Paste only with clipboard text, so
        // both are prepared for every row.
        host.EdtJBMC->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("伤寒"));
        if (way == QLatin1StringView("drop")) {
            QMimeData mime;
            mime.setText(QStringLiteral("伤寒"));
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
            // Qt hands a drop to the widget that accepted the drag enter before it; without this
            // event the drop would reach nobody.
            QApplication::sendEvent(host.EdtJBMC, &enter);
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
            QApplication::sendEvent(host.EdtJBMC, &drop);
        } else {
            // The caller owns the menu. Its action texts may be followed by a tab and the
            // shortcut, so they are matched by their beginning, mnemonic sign included.
            std::unique_ptr<QMenu> menu(host.EdtJBMC->createStandardContextMenu());
            QAction *action = nullptr;
            for (QAction *a : menu->actions())
                if (a->text().startsWith(way)) action = a;
            QVERIFY2(action && action->isEnabled(), qPrintable(way));
            action->trigger();
        }
        // Paste leaves 伤寒 in place of the selected name while Cut and Delete leave nothing, so the
        // rows have only the change from 霍乱 in common.
        QVERIFY(host.EdtJBMC->text() != QStringLiteral("霍乱"));
        QCOMPARE(host.EdtJBMC->ResultList, QStringList());
    }

    void enterLooksTheCodeUpInEnterMode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("result");
        QTest::addColumn<bool>("movesOn");
        QTest::addColumn<QString>("searched"); // the hint window's text when it opens at the release
        const QStringList earlier{QStringLiteral("霍乱"), QStringLiteral("a00")};
        // Typed in capitals, found in small letters: SHHFSH matches the row holding shhfsh. The
        // edit then shows the name, ResultList takes the row's five values, and the focus goes to
        // Next.
        QTest::newRow("one row is taken, Enter goes on")
            << "SHHFSH" << "伤寒和副伤寒" << QStringList{"伤寒和副伤寒", "a01", "shhfsh", "wptgwp", "255"} << true << "";
        QTest::newRow("several rows change nothing, the window opens") << "hl" << "" << earlier << false << "hl";
        // Several matches leave the earlier row in ResultList, but no match empties it. In both
        // cases the edit is blank and the typed code moves to the window.
        QTest::newRow("no row forgets the choice, the window opens") << "zzzz" << "" << QStringList() << false << "zzzz";
        QTest::newRow("an empty edit looks nothing up") << "" << "" << earlier << true << "";
    }

    void enterLooksTheCodeUpInEnterMode()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, result);
        QFETCH(bool, movesOn);
        QFETCH(QString, searched);
        LookupHost host;
        host.EdtJBMC->EnterBh = true;
        host.EdtJBMC->ResultList = QStringList{QStringLiteral("霍乱"), QStringLiteral("a00")};
        QVERIFY(host.ShowFocused());
        QTest::keyClicks(host.EdtJBMC, typed);
        Settle();
        QVERIFY(!host.Hint()->isVisible()); // typing alone opens nothing in Enter mode
        QCOMPARE(host.EdtJBMC->text(), typed);
        PressAndRelease(host.EdtJBMC, Qt::Key_Return, QStringLiteral("\r"));
        Settle();
        QCOMPARE(host.EdtJBMC->text(), shown);
        QCOMPARE(host.EdtJBMC->ResultList, result);
        QCOMPARE(host.Next->hasFocus(), movesOn);
        // searched doubles as the expected visibility: an empty string means the window stays
        // closed and there is no text to compare.
        QCOMPARE(host.Hint()->isVisible(), !searched.isEmpty());
        if (!searched.isEmpty()) QCOMPARE(host.Hint()->EditInput->text(), searched);
    }

    void leavingTheEditLooksTheCodeUpInEnterMode_data()
    {
        QTest::addColumn<bool>("enterBh");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Enter mode") << true << "伤寒和副伤寒";
        QTest::newRow("typing mode") << false << "shhfsh";
    }

    void leavingTheEditLooksTheCodeUpInEnterMode()
    {
        QFETCH(bool, enterBh);
        QFETCH(QString, shown);
        LookupHost host;
        host.EdtJBMC->EnterBh = enterBh;
        host.EdtJBMC->ActAsEdit = !enterBh; // types the code without opening the window
        QVERIFY(host.ShowFocused());
        QTest::keyClicks(host.EdtJBMC, QStringLiteral("shhfsh"));
        // Back to lookup behaviour before the focus leaves, so EnterBh is the only setting that
        // differs between the rows at that moment.
        host.EdtJBMC->ActAsEdit = false;
        host.Next->setFocus();
        QTRY_VERIFY(host.Next->hasFocus());
        QCOMPARE(host.EdtJBMC->text(), shown);
    }

    void directLookupFailsQuietly_data()
    {
        QTest::addColumn<bool>("enterBh");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("fieldNumber");
        QTest::newRow("not in Enter mode") << false << "vw_xt_icd900" << 4;
        QTest::newRow("unknown table") << true << "vw_xt_nothing" << 4;
        QTest::newRow("more column groups than FieldList holds") << true << "vw_xt_icd900" << 5;
    }

    void directLookupFailsQuietly()
    {
        QFETCH(bool, enterBh);
        QFETCH(QString, table);
        QFETCH(int, fieldNumber);
        // DirectLookup is called on an edit that is never shown, so no host or focus takes part.
        // Each row spoils one of three settings, and the failure must return false and leave both
        // the text and the earlier choice in place.
        TInputEditBDE edit;
        ConfigureDiagnosisLookup(edit);
        edit.EnterBh = enterBh;
        edit.QueryOption.TableName = table;
        edit.QueryOption.FieldNumber = fieldNumber;
        edit.setText(QStringLiteral("shhfsh"));
        edit.ResultList = QStringList{QStringLiteral("霍乱"), QStringLiteral("a00")};
        QVERIFY(!edit.DirectLookup(QStringLiteral("shhfsh")));
        QCOMPARE(edit.text(), QStringLiteral("shhfsh"));
        QCOMPARE(edit.ResultList, (QStringList{QStringLiteral("霍乱"), QStringLiteral("a00")}));
    }

    void theWindowOpensOnlyForAFocusedLookupEdit()
    {
        LookupHost host;
        QVERIFY(host.ShowFocused());
        // The click only posts the opening, as no event loop runs between these two lines. When it
        // is processed the focus has already gone to Next, and the request must be dropped.
        QTest::keyClick(host.EdtJBMC, Qt::Key_G);
        host.Next->setFocus(); // before the posted opening arrives
        Settle();
        QVERIFY(!host.Hint()->isVisible());
        QCOMPARE(host.Hint()->Tag, 1);
    }
};

// A full QApplication is created, as widgets, focus and the clipboard need one.
QTEST_MAIN(TestInputEditBDE)
#include "tst_inputeditbde.moc"
