/*
 * Exercises the services that plug-in code shares: parameters, sequences, dates, combo filling,
 * SQL, message boxes and number texts. Before a test function or data row, init builds a new
 * TestDatabase and opens a PluginCallScope on it, and cleanup takes both down again. The services
 * are called without a connection argument, so they depend on that scope being open. Dialogs are
 * observed through ModalWatcher, a host callback or RecordingPresenter, so that no test waits for
 * a user.
 */
#include "host/DateFormats.h"
#include "controls/ExpandComboBox.h"
#include "platform/data/ColumnText.h"
#include "host/HisErrors.h"
#include "ModalWatcher.h"
#include "RecordingPresenter.h"
#include "TestDatabase.h"
#include "host/PluginCallScope.h"
#include "host/hisprivate.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

// The shared services on the data module of a fresh embedded database.
class TestServices : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> data;
    // Declared after data because it is built on a pointer to data->db: members are destroyed in
    // reverse order, so the scope goes before the database.
    std::unique_ptr<PluginCallScope> call;

private slots:
    void init()
    {
        data = std::make_unique<TestDatabase>();
        // The value of P_SET is padded with blanks to show trimming. The T_LIST rows go in with 否
        // first, against their XSXH00 order, so a fill that ignored the ordering would show.
        data->Add(QStringLiteral(
            "insert into XT_XTCS00 (NAME00, VALUE0) values ('P_SET', '  Y2 '), ('P_NULL', NULL);\n"
            "insert into BM_TYZD00 (ZDMC00, BH0000, MC0000, XSXH00) values ('T_LIST', '02', '否', 2), ('T_LIST', '01', '是', 1);\n"));
        call = std::make_unique<PluginCallScope>(&data->db);
    }

    void cleanup()
    {
        // The scope has to end while the database it points to still exists.
        call.reset();
        data.reset();
    }

    void readSystemParameter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("trimmed by the server") << "P_SET" << "Y2";
        QTest::newRow("null value is empty, not the default") << "P_NULL" << "";
        // The default stands in for a missing row; a row holding NULL yields empty text instead.
        QTest::newRow("missing row gives the default") << "P_MISSING" << "DEF";
    }

    void readSystemParameter()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(ReadSystemParameter(name, QStringLiteral("DEF")), expected);
    }

    void nextSequenceValueTrimsTheName()
    {
        // The padded and the plain name must reach the same sequence, so the second call gives
        // exactly one more than the first. An unknown sequence throws instead of returning some
        // number.
        const qint64 first = NextSequenceValue(QStringLiteral("  SQ_YS_SYJBDJ_DJID00 "));
        QCOMPARE(NextSequenceValue(QStringLiteral("SQ_YS_SYJBDJ_DJID00")), first + 1);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, NextSequenceValue(QStringLiteral("SQ_NONE")));
    }

    void formatServerDate_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("stored date to display form") << "YYYY.MM.DD" << "20230105" << "2023.01.05";
        QTest::newRow("empty format means YYYY.MM.DD") << "" << "20230105" << "2023.01.05";
        // Text that is not a date gives an empty string here, whereas StrToDate in dateFormats
        // throws.
        QTest::newRow("month 13 is no date") << "YYYY.MM.DD" << "20231305" << "";
        QTest::newRow("letters are no date") << "YYYY.MM.DD" << "abc" << "";
        QTest::newRow("empty text") << "YYYY.MM.DD" << "" << "";
    }

    void formatServerDate()
    {
        QFETCH(QString, format);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(FormatServerDate(format, text), expected);
    }

    void formatServerDateOfEmptyTextRunsNoStatement()
    {
        ReadSystemParameter(QStringLiteral("P_SET"), {});
        // Notes the statement text qryGeneral holds after a parameter was read. If formatting
        // empty text ran another statement through that query, the comparison below would see a
        // different text.
        const QString before = call->module.qryGeneral.lastQuery();
        QCOMPARE(FormatServerDate(QString(), QString()), QString());
        QCOMPARE(call->module.qryGeneral.lastQuery(), before);
    }

    void fillComboFromTable_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("itemIndex");
        QTest::addColumn<bool>("addBlank");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("shown");
        // The condition brings its own "order by", so the caller decides the order of the items.
        const QString list = QStringLiteral("ZDMC00='T_LIST' order by XSXH00 ");
        QTest::newRow("first item") << list << 0 << false << QStringList{"是", "否"} << QStringList{"01", "02"} << "是";
        // The blank takes index 0 and pushes the rows down by one, so itemIndex 0 now selects the
        // blank and the shown text is empty.
        QTest::newRow("blank first") << list << 0 << true << QStringList{"", "是", "否"} << QStringList{"", "01", "02"} << "";
        QTest::newRow("no selection") << list << -1 << false << QStringList{"是", "否"} << QStringList{"01", "02"} << "";
        // The blank is added even when the query returns no rows.
        QTest::newRow("no rows, blank only") << QStringLiteral("ZDMC00='NONE'") << 0 << true << QStringList{""} << QStringList{""} << "";
        QTest::newRow("no rows") << QStringLiteral("ZDMC00='NONE'") << 0 << false << QStringList{} << QStringList{} << "";
    }

    void fillComboFromTable()
    {
        QFETCH(QString, condition);
        QFETCH(int, itemIndex);
        QFETCH(bool, addBlank);
        QFETCH(QStringList, items);
        QFETCH(QStringList, values);
        QFETCH(QString, shown);
        TExpandComboBox combo;
        // This older pair must be gone after the fill, since the expected lists don't contain it.
        combo.AddPair(QStringLiteral("old"), QStringLiteral("9"));
        // Filling by program must not look like a choice of the user, so the spy expects no Change
        // signal, even when an item gets selected.
        QSignalSpy changes(&combo, &TExpandComboBox::Change);
        FillComboFromTable(&combo, QStringLiteral("BM_TYZD00"), condition, QStringLiteral("MC0000"), QStringLiteral("BH0000"),
                           itemIndex, addBlank);
        QCOMPARE(combo.Items(), items);
        QCOMPARE(combo.Values, values);
        QCOMPARE(combo.currentText(), shown);
        // An empty list has nothing to select: asked for index 0, the combo stays at -1.
        QCOMPARE(combo.ItemIndex(), items.isEmpty() ? -1 : itemIndex);
        QCOMPARE(changes.count(), 0);
    }

    void fillComboFromTableWithoutTableDoesNothing()
    {
        TExpandComboBox combo;
        combo.AddPair(QStringLiteral("kept"), QStringLiteral("1"));
        // Without a table name the call leaves the combo untouched: the old pair is not cleared,
        // and no blank is added although addBlank is true.
        FillComboFromTable(&combo, QString(), QString(), QStringLiteral("MC0000"), QStringLiteral("BH0000"), 0, true);
        QCOMPARE(combo.Items(), QStringList{"kept"});
    }

    void execSqlBindsAndEndsTransactions()
    {
        // The quote in a'b would end a literal if the value were pasted into the statement; as a
        // bound parameter it arrives unchanged.
        ExecSql(QStringLiteral("insert into XT_XTCS00 (NAME00, VALUE0) values (:N, :V)"),
                {{QStringLiteral("N"), QStringLiteral("P_NEW")}, {QStringLiteral("V"), QStringLiteral("a'b")}});
        // "RollBack" and "commit" go through the same function as other statements, here in mixed
        // and lower case. After the rollback the row is gone, so the read returns its default.
        ExecSql(QStringLiteral("RollBack"));
        QCOMPARE(ReadSystemParameter(QStringLiteral("P_NEW"), QStringLiteral("gone")), QStringLiteral("gone"));
        ExecSql(QStringLiteral("insert into XT_XTCS00 (NAME00, VALUE0) values (:N, :V)"),
                {{QStringLiteral("N"), QStringLiteral("P_NEW")}, {QStringLiteral("V"), QStringLiteral("a'b")}});
        ExecSql(QStringLiteral("commit"));
        QCOMPARE(ReadSystemParameter(QStringLiteral("P_NEW"), {}), QStringLiteral("a'b"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ExecSql(QStringLiteral("delete NOPE where 1=1")));
    }

    void showMessageBoxIcon_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("icon");
        QTest::newRow("warning") << 0 << int(QMessageBox::Warning);
        QTest::newRow("error") << 1 << int(QMessageBox::Critical);
        QTest::newRow("information") << 2 << int(QMessageBox::Information);
        // A kind outside 0 to 2 still shows the box, just without an icon.
        QTest::newRow("other kind, no icon") << 3 << int(QMessageBox::NoIcon);
    }

    void showMessageBoxIcon()
    {
        QFETCH(int, kind);
        QFETCH(int, icon);
        QMessageBox *seen = nullptr;
        int seenIcon = -1;
        QString caption, text;
        // The callback gets the dialog while it is open, so icon, title and text are copied here.
        // Afterwards the pointer is tested for null but not followed, as the box may no longer
        // exist.
        ModalWatcher watcher([&](QWidget *w) {
            seen = qobject_cast<QMessageBox *>(w);
            if (!seen) return;
            seenIcon = seen->icon();
            caption = seen->windowTitle();
            text = seen->text();
        });
        ShowMessageBox(QStringLiteral("提示内容"), kind);
        QVERIFY(seen);
        QCOMPARE(seenIcon, icon);
        // The caller passes no title; ShowMessageBox supplies this one itself.
        QCOMPARE(caption, QStringLiteral("食源疾病检测"));
        QCOMPARE(text, QStringLiteral("提示内容"));
    }

    void askYesNoClosedWithoutYesIsFalse()
    {
        // The callback presses nothing, so the question ends without a Yes, which has to count as
        // no. The counter shows that exactly one dialog appeared.
        ModalWatcher watcher([](QWidget *) {});
        QVERIFY(!AskYesNo(QStringLiteral("继续?"), QStringLiteral("询问?")));
        QCOMPARE(watcher.seen, 1);
    }

    void askYesNoAnsweredYes()
    {
        ModalWatcher watcher([](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            // Clicking the button ends the modal loop, which lets AskYesNo return.
            if (box) box->button(QMessageBox::Yes)->click();
        });
        QVERIFY(AskYesNo(QStringLiteral("继续?"), QStringLiteral("询问?")));
    }

    void askYesNoThroughTheHostCallback()
    {
        // Static because the lambda below must convert to a plain function pointer, and a lambda
        // with captures can't do that.
        static QString asked;
        CorvaneHostApplication host{sizeof(CorvaneHostApplication), nullptr, nullptr,
                                    [](void *, const char *text, const char *) { asked = QString::fromUtf8(text); return 1; },
                                    nullptr};
        // With a host callback present the question goes to the host, and its return value 1
        // counts as yes. No ModalWatcher is needed, as the host answers in place of a dialog.
        PluginContext.HostApplication = HostApplicationInfo::From(&host);
        QVERIFY(AskYesNo(QStringLiteral("删除?"), QStringLiteral("询问?")));
        QCOMPARE(asked, QStringLiteral("删除?"));
        // PluginContext outlives this function but host doesn't, so the entry is cleared before
        // its callback could be used again.
        PluginContext.HostApplication = {};
    }

    void warnAndBringToFrontWarns()
    {
        RecordingPresenter presenter;
        QWidget window;
        WarnAndBringToFront(QStringLiteral("联系方式不能为空!"), &window);
        QCOMPARE(presenter.boxes.size(), 1);
        // Kind 0 is the warning, as in showMessageBoxIcon_data.
        QCOMPARE(presenter.boxes[0].kind, 0);
        QCOMPARE(presenter.boxes[0].caption, QStringLiteral("食源疾病检测"));
    }

    void dateFormats()
    {
        // Sets the formats first, since the conversions below expect dotted dates and times with
        // colons.
        InitDateFormats();
        QCOMPARE(DateToStr(QDate(2023, 1, 5)), QStringLiteral("2023.01.05"));
        QCOMPARE(StrToDate(QStringLiteral("2023.01.05")), QDate(2023, 1, 5));
        QCOMPARE(StrToTime(QStringLiteral("08:30:00")), QTime(8, 30));
        QCOMPARE(TimeToStr(QTime(14, 5, 9)), QStringLiteral("14:05:09"));
        // The same day without its dots is refused: StrToDate reads the display form, not the
        // stored one.
        QVERIFY_THROWS_EXCEPTION(EConvertError, StrToDate(QStringLiteral("20230105")));
        QVERIFY_THROWS_EXCEPTION(EConvertError, StrToTime(QString()));
        QCOMPARE(CurrencyDecimals(), 2);
    }

    // A driver may hand NUMBER columns out as doubles (the embedded one does for
    // numbers beyond 64 bits): ids still pass on as plain decimals, never as "1e+20".
    void numbersPassOnAsDecimals()
    {
        // 1e20 is beyond 64 bits, which tops out near 1.8e19, and 2.5 shows that a fraction
        // survives.
        data->Add(QStringLiteral("create table T_IDS (MC0000 varchar(10), XXZDID real);"
                                 "insert into T_IDS values ('甲', 1e20), ('乙', 2.5);"));
        QSqlQuery q(data->db);
        QVERIFY(q.exec(QStringLiteral("select XXZDID from T_IDS")) && q.next());
        QCOMPARE(q.value(0).typeId(), int(QMetaType::Double)); // the premise: a double from the driver
        TExpandComboBox combo;
        FillComboFromTable(&combo, QStringLiteral("T_IDS"), QString(), QStringLiteral("MC0000"), QStringLiteral("XXZDID"), 0, false);
        QCOMPARE(combo.Values, (QStringList{"100000000000000000000", "2.5"}));
        QCOMPARE(ColumnText(QVariant(1e6)), QStringLiteral("1000000"));
        // A null double must give empty text, not "0".
        QCOMPARE(ColumnText(QVariant(QMetaType(QMetaType::Double))), QString());
    }

    void decimalText()
    {
        // Seven digits are one more than the six QString::number keeps by default, which would
        // turn this into "7.43184e+06".
        QCOMPARE(DecimalText(7431837.0), QStringLiteral("7431837"));
        QCOMPARE(DecimalText(1234567.0), QStringLiteral("1234567"));
        QCOMPARE(DecimalText(0.0), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestServices)
#include "tst_services.moc"
