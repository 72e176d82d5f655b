/*
 * Enters and saves registrations through the window, then checks the stored rows, the message
 * boxes and the state of the window. Most tests start from newCase, a completed form for a waiting
 * visit, or editedCase, a stored case switched to editing; both open on the demo database that
 * init rebuilds for each test. Times and sequence numbers are fixed where exact values are
 * expected, and SQL triggers or dropped sequences provoke failures. The program can also run as
 * its own child: main then saves one visit and prints its numbers, which
 * twoProcessesSaveDistinctCases uses to let two processes save into one database file.
 */
#include "CaseEntry.h"
#include "host/Clock.h"
#include "controls/ExpandComboBox.h"
#include "controls/InputEditBDE.h"
#include "RegistrationFixture.h"
#include "hostfunctions.h"
#include "platform/oradb/oradb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <cstdio>

namespace {

const QString kWaitingVisit = QStringLiteral("7431068");
const QString kWaitingDate = QStringLiteral("20261222");
// Has the same visit date as the first waiting visit, since the two-process test passes
// kWaitingDate for both.
const QString kSecondWaitingVisit = QStringLiteral("7431070");
const QString kCase = QStringLiteral("101");
const QString kCaseVisit = QStringLiteral("7431003");
const QString kCaseDate = QStringLiteral("20261126");

// Flattens a whole row into one text, so that an unchanged row can be shown by a single
// comparison. NULL and an empty text look the same here; tests that care about the difference use
// nvl. A failed query also ends as "<no row>".
QString rowText(const QSqlDatabase &db, const QString &id)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("select * from YS_SYJBDJ where DJID00=") + id);
    if (!q.next()) return QStringLiteral("<no row>");
    QStringList values;
    for (int i = 0; i < q.record().count(); ++i) values << q.record().fieldName(i) + u'=' + q.value(i).toString();
    return values.join(u'|');
}

// One way to spoil a valid form, with the message the save must then show and the object name of
// the control that must receive the focus.
struct Breakage {
    const char *tag;
    // Called on a window that fillValid has completed, so whatever it leaves alone is valid.
    std::function<void(TFrmYS_SYXJBDJ &)> apply;
    const char *message;
    const char *focus; // empty: the focus stays
};

const std::vector<Breakage> &breakages()
{
    // Entries that tick a symptom also fill in its other details where needed, so a single
    // complaint remains: diarrhoea without a kind gets its times, and without times gets its kind.
    // The typed diagnosis leaves a result list of one entry instead of five. The last entry
    // unticks item 24, the one symptom set by fillValid, and ticks item 81, which alone does not
    // satisfy the check.
    static const std::vector<Breakage> list = {
        {"no province", [](TFrmYS_SYXJBDJ &w) { w.EcbSheng->SetText(QStringLiteral("  ")); }, "现住地址* 省不能为空！", "EcbSheng"},
        {"no city", [](TFrmYS_SYXJBDJ &w) { w.EcbShi->SetText(QString()); }, "现住地址* 市不能为空！", "EcbShi"},
        {"no county", [](TFrmYS_SYXJBDJ &w) { w.EcbXian->SetItemIndex(0); }, "现住地址* 区/县不能为空！", "EcbXian"},
        {"no occupation", [](TFrmYS_SYXJBDJ &w) { w.EcbZY->SetText(QString()); }, "职业不能为空", "EcbZY"},
        {"no belonging", [](TFrmYS_SYXJBDJ &w) { w.EcbBRSY->SetItemIndex(-1); }, "病人属于必须填写！", "EcbBRSY"},
        {"no diagnosis", [](TFrmYS_SYXJBDJ &w) { w.EdtJBMC->setText(QStringLiteral(" ")); }, "疾病名称不能为空", "EdtJBMC"},
        {"diagnosis typed, not chosen", [](TFrmYS_SYXJBDJ &w) { w.EdtJBMC->ResultList = {QStringLiteral("细菌性食物中毒")}; },
         "疾病名称不能为空1", "EdtJBMC"},
        {"no antibiotics answer", [](TFrmYS_SYXJBDJ &w) { w.ExpComZQSYKSS->SetItemIndex(-1); }, "就诊前是否使用抗生素不能为空!", "ExpComZQSYKSS"},
        {"contact of blanks", [](TFrmYS_SYXJBDJ &w) { w.EditLXDH->setText(QStringLiteral("   ")); }, "联系方式不能为空!", "EditLXDH"},
        {"onset at midnight", [](TFrmYS_SYXJBDJ &w) { w.dtpFBSJ->setTime(QTime(0, 0)); }, "发病时间不能为空!", "dtpFBSJ"},
        {"fever without temperature", [](TFrmYS_SYXJBDJ &w) { w.Item(1)->click(); }, "发热,请填写体温!", "EditWD"},
        {"vomiting without times", [](TFrmYS_SYXJBDJ &w) { w.Item(26)->click(); }, "呕吐,请输入次数!", "EditOTCS"},
        {"pupils without kind", [](TFrmYS_SYXJBDJ &w) { w.Item(68)->click(); }, "瞳孔异常,请选择子项!", "EditTKYCBX"},
        {"diarrhoea without kind", [](TFrmYS_SYXJBDJ &w) { w.Item(30)->click(); w.EditFXCS->setText(QStringLiteral("3")); },
         "腹泻 性状,请选择子项!", "EditFXXZBX"},
        {"diarrhoea without times", [](TFrmYS_SYXJBDJ &w) { w.Item(30)->click(); pick(w.EditFXXZBX, QStringLiteral("水样便")); },
         "腹泻 性状,请输入次数!", "EditFXCS"},
        {"no symptom", [](TFrmYS_SYXJBDJ &w) { w.Item(24)->click(); w.Item(81)->click(); }, "主要症状与体症，至少要填写一项！", ""},
    };
    return list;
}

// A second process that registers one waiting visit and prints its numbers.
int runSavingChild(const QString &spec)
{
    // The text has the form file;visit;date, as put together in twoProcessesSaveDistinctCases.
    const QStringList parts = spec.split(u';');
    // The driver has to be registered before a connection can be made with its name.
    HostSchema::registerDriver();
    QSqlDatabase db = QSqlDatabase::addDatabase(OraDb::kDriverName, QStringLiteral("child"));
    db.setDatabaseName(parts.value(0));
    // The exit code tells the parent what happened: 3 if the database does not open, 1 if nothing
    // was saved, 0 for a saved case.
    if (!db.open()) return 3;
    // The child has no fixture, so it takes the same steps itself: date formats and the call scope
    // come before the window.
    InitDateFormats();
    PluginCallScope call(&db);
    RecordingPresenter presenter;
    // Declared after the connection, the scope and the presenter, so it is destroyed before them.
    TFrmYS_SYXJBDJ w;
    w.RegistrationId = QStringLiteral("0");
    w.VisitId = parts.value(1);
    w.VisitDate = parts.value(2);
    w.OpenMode = QStringLiteral("1");
    w.show();
    fillValid(w);
    // Saves directly instead of clicking the button; the window needs no focus or activation for
    // this.
    w.SaveCase();
    // The parent splits this line at the blank, so the registration number has to come first and
    // the card number second.
    std::printf("%s %s\n", qPrintable(w.RegistrationId), qPrintable(w.EditKPH->text()));
    // Messages go to the error stream to keep the standard output to the two numbers.
    for (const auto &box : presenter.boxes) std::fprintf(stderr, "%s\n", qPrintable(box.text));
    // A new registration carries the number "0" until a save gives it a real one.
    return w.RegistrationId == QLatin1StringView("0") ? 1 : 0;
}

}

// Saving a case through the window, judged by the rows in the embedded database.
class TestCaseSaving : public QObject {
    Q_OBJECT

    std::unique_ptr<RegistrationFixture> fx;

    // Returns a form ready to save, with nothing saved yet.
    std::unique_ptr<TFrmYS_SYXJBDJ> newCase()
    {
        auto w = fx->Open(QStringLiteral("0"), kWaitingVisit, kWaitingDate, QStringLiteral("1"), QStringLiteral("300013"));
        fillValid(*w);
        return w;
    }

    std::unique_ptr<TFrmYS_SYXJBDJ> editedCase()
    {
        auto w = fx->Open(kCase, kCaseVisit, kCaseDate, QStringLiteral("0"), QStringLiteral("300001"));
        // A stored case opens for browsing with the save button disabled, so editing has to be
        // switched on first.
        w->BtnEdit->click();
        return w;
    }

    QString value(const QString &sql) { return fx->data.Value(sql); }
    int registrations() { return value(QStringLiteral("select count(*) from YS_SYJBDJ")).toInt(); }

    // Drops and recreates a sequence, so that the next number a save draws is known.
    void restartSequence(const char *name, int start)
    {
        QSqlQuery q(fx->data.db);
        QVERIFY(q.exec(QStringLiteral("drop sequence %1").arg(QLatin1StringView(name))));
        QVERIFY(q.exec(QStringLiteral("create sequence %1 start with %2").arg(QLatin1StringView(name)).arg(start)));
    }

private slots:
    void init()
    {
        fx = std::make_unique<RegistrationFixture>();
        // This is a global that the save reads; a new case is expected to store 1001 as its
        // CZY000.
        PluginContext.OperatorId = 1001;
    }

    void cleanup()
    {
        // Gives the real clock back even when a test failed halfway, so that a fixed time does not
        // leak into the next one.
        SetFixedNow({});
        fx.reset();
    }

    void validation_data()
    {
        QTest::addColumn<int>("breakage");
        // Passes just the index, because the entries hold functions; the tag names the row in the
        // output.
        for (size_t i = 0; i < breakages().size(); ++i) QTest::newRow(breakages()[i].tag) << int(i);
    }

    void validation()
    {
        QFETCH(int, breakage);
        const Breakage &b = breakages()[size_t(breakage)];
        auto w = newCase();
        QApplication::setActiveWindow(w.get());
        // Puts the focus on a field that is not expected in any of the entries, so a later match
        // shows that the save moved it.
        w->EditSFZH->setFocus();
        b.apply(*w);
        const int before = registrations();
        w->BtnSave->click();
        // Exactly one box: the check stops at the first complaint instead of listing several.
        QCOMPARE(fx->presenter.boxes.size(), 1);
        QCOMPARE(fx->presenter.boxes[0].text, QString::fromUtf8(b.message));
        QCOMPARE(fx->presenter.boxes[0].kind, 0);
        // An empty name stands for no expectation, used where the message belongs to the checklist
        // as a whole.
        if (*b.focus) QCOMPARE(w->focusWidget() ? w->focusWidget()->objectName() : QString(), QString::fromUtf8(b.focus));
        QCOMPARE(registrations(), before);
        QVERIFY(w->BtnSave->isEnabled()); // still editing
    }

    void newCaseIsNumberedAndStored()
    {
        // The seconds are deliberately not zero, to show below that they are dropped: 14:27:45 is
        // stored as 14:27:00.
        SetFixedNow(QDateTime(QDate(2024, 3, 5), QTime(14, 27, 45)));
        // Known starts make both numbers predictable. The card number is the year and five digits,
        // 2024 and 00037. The other number is the hospital code, the year and the sequence value:
        // 4401040001, 2024 and 123456.
        restartSequence("SQ_YS_SYJBDJ_KPH000", 37);
        restartSequence("SQ_YS_SYJBDJ_ZJTDBH", 123456);
        auto w = newCase();
        w->EditWD->setText(QStringLiteral("  ")); // blanks are a temperature: the check does not trim
        w->Item(1)->click();
        w->BtnSave->click();
        QVERIFY2(fx->presenter.boxes.isEmpty(), qPrintable(fx->presenter.boxes.value(0).text));
        const QString id = w->RegistrationId;
        // The number must have been replaced by the save; the demo cases used here have numbers
        // far below 1000.
        QVERIFY(id.toLongLong() >= 1000);
        auto col = [&](const char *c) { return value(QStringLiteral("select %1 from YS_SYJBDJ where DJID00=%2").arg(QLatin1StringView(c), id)); };
        QCOMPARE(col("KPH000"), QStringLiteral("202400037"));
        QCOMPARE(col("ZJTDBH"), QStringLiteral("44010400012024123456"));
        QCOMPARE(col("CZRQ00"), QStringLiteral("20240305"));
        QCOMPARE(col("CZSJ00"), QStringLiteral("14:27:00"));
        // fillValid enters 10:30:17, and the onset loses its seconds like the time of saving.
        QCOMPARE(col("FBSJ00"), QStringLiteral("10:30:00"));
        QCOMPARE(col("CZY000"), QStringLiteral("1001"));
        QCOMPARE(col("ZYGHID"), kWaitingVisit);
        QCOMPARE(col("BRID00"), QStringLiteral("300013"));
        QCOMPARE(col("JBBM00"), QStringLiteral("a05.9"));
        QCOMPARE(col("DZXQ00"), QStringLiteral("越秀区"));
        QCOMPARE(col("DZXZ00"), QStringLiteral("北京街道"));
        // The answer 否 chosen in fillValid is stored as a letter.
        QCOMPARE(col("ZQYKSS"), QStringLiteral("N"));
        QCOMPARE(col("CZFZBZ"), QStringLiteral("0"));
        QCOMPARE(col("MZZYBZ"), QStringLiteral("0"));
        QCOMPARE(col("BRTW00"), QStringLiteral("  "));
        QCOMPARE(col("SWRQ00"), QString());
        // Four flags in one comparison: item 24 from fillValid and item 1 from this test are set,
        // the other two are not. An unticked item is stored as N, not left empty.
        QCOMPARE(col("SYZZ24") + col("SYZZ01") + col("SYZZ02") + col("XHXTXB"), QStringLiteral("YYNN"));
        // This answer is not part of the save, so it stays NULL in a new row.
        QCOMPARE(col("SFHYSP"), QString());
        // The window shows the case as stored, browsing.
        QCOMPARE(w->EditDJID->text(), id);
        // After saving, the window shows the numbers drawn during the save and is back to
        // browsing.
        QCOMPARE(w->EditKPH->text(), QStringLiteral("202400037"));
        QVERIFY(!w->BtnSave->isEnabled() && w->BtnEdit->isEnabled());
    }

    void hospitalCodeMissing()
    {
        // Removes the code that normally leads the longer number, which then starts directly with
        // the year; the save must not fail over it.
        fx->data.Add(QStringLiteral("delete from BM_TYZD00 where ZDMC00='医院编码';"));
        // Shortly after midnight, to check that the hour keeps its leading zeros; the 59 seconds
        // are cut off, not rounded up.
        SetFixedNow(QDateTime(QDate(2025, 1, 1), QTime(0, 5, 59)));
        auto w = newCase();
        w->BtnSave->click();
        QVERIFY(w->EditKPH->text().startsWith(QStringLiteral("2025")));
        QVERIFY(w->Edt_ZJTDBH->text().startsWith(QStringLiteral("2025")));
        QCOMPARE(value(QStringLiteral("select CZSJ00 from YS_SYJBDJ where DJID00=") + w->RegistrationId), QStringLiteral("00:05:00"));
    }

    void resaveKeepsWhatItDoesNotWrite()
    {
        // Taken before the window opens, as the reference for the columns a second save must keep.
        const QString before = rowText(fx->data.db, kCase);
        const QString foods = value(QStringLiteral("select count(*) from YS_SYSPMX where DJID00=101"));
        auto w = editedCase();
        w->EditLXDH->setText(QStringLiteral("020-12345678"));
        w->BtnSave->click();
        QVERIFY2(fx->presenter.boxes.isEmpty(), qPrintable(fx->presenter.boxes.value(0).text));
        QCOMPARE(w->RegistrationId, kCase);
        for (const char *kept : {"KPH000", "ZJTDBH", "CZY000", "CZRQ00", "CZSJ00", "SFHYSP", "SFBBCJ"}) {
            // nvl makes a NULL visible as a marker, which is then turned back into an empty text
            // because rowText writes NULL that way.
            const QString sql = QStringLiteral("select nvl(to_char(%1),'<null>') from YS_SYJBDJ where DJID00=101").arg(QLatin1StringView(kept));
            QVERIFY2(before.contains(QStringLiteral("%1=%2").arg(QLatin1StringView(kept), value(sql).replace(QStringLiteral("<null>"), QString()))), kept);
        }
        QCOMPARE(value(QStringLiteral("select BRLXDH from YS_SYJBDJ where DJID00=101")), QStringLiteral("020-12345678"));
        // Foods hang on the registration by its number, so replacing the row must not take them
        // along or double them.
        QCOMPARE(value(QStringLiteral("select count(*) from YS_SYSPMX where DJID00=101")), foods);
        // Saving an existing case inserts a row as well, as the insert trigger in failures shows,
        // so the old one must be gone afterwards.
        QCOMPARE(value(QStringLiteral("select count(*) from YS_SYJBDJ where DJID00=101")), QStringLiteral("1"));
    }

    // What the loading took from the row and the user left alone goes back byte for byte.
    void resaveKeepsUntouchedStoredValues_data()
    {
        QTest::addColumn<QString>("assignment");
        QTest::addColumn<QString>("column");
        // The column expression turns NULL into -1, since a plain read could not tell NULL from an
        // empty value.
        QTest::newRow("operator NULL") << "CZY000=NULL" << "nvl(CZY000,-1)";
        // The text control works with single line feeds, so writing its text back unconditionally
        // would lose the carriage returns.
        QTest::newRow("history with CR LF line ends") << "BS0000='无' || char(13,10) || '高血压' || char(13,10)" << "BS0000";
        // A date picker cannot show a day before its first one. The stored value has to survive as
        // long as the user does not change the date.
        QTest::newRow("placeholder birth date before the pickers' first day") << "BRCSRQ='18000101'" << "BRCSRQ";
        QTest::newRow("onset date before the pickers' first day") << "FBRQ00='18991230'" << "FBRQ00";
    }

    void resaveKeepsUntouchedStoredValues()
    {
        QFETCH(QString, assignment);
        QFETCH(QString, column);
        // Changes the row before it is loaded, so the window meets the unusual value as stored
        // data.
        fx->data.Add(QStringLiteral("update YS_SYJBDJ set %1 where DJID00=101;").arg(assignment));
        const QString sql = QStringLiteral("select %1 from YS_SYJBDJ where DJID00=101").arg(column);
        const QString before = value(sql);
        auto w = editedCase();
        // An unrelated field is changed, so the save really writes something and the check below
        // is not met by a save that did nothing.
        w->EditLXDH->setText(QStringLiteral("020-12345678"));
        w->BtnSave->click();
        QVERIFY2(fx->presenter.boxes.isEmpty(), qPrintable(fx->presenter.boxes.value(0).text));
        QCOMPARE(value(sql), before);
        QCOMPARE(value(QStringLiteral("select BRLXDH from YS_SYJBDJ where DJID00=101")), QStringLiteral("020-12345678"));
    }

    void changedHistoryAndBirthDateAreWritten()
    {
        // The counterpart of the test above: the same unusual values, but now edited, so the new
        // ones must replace them.
        fx->data.Add(QStringLiteral("update YS_SYJBDJ set BRCSRQ='18000101', BS0000='a' || char(13,10) || 'b' where DJID00=101;"));
        auto w = editedCase();
        w->DtpCSRQ->setDate(QDate(1990, 5, 6));
        w->MemoBS->setPlainText(QStringLiteral("a\nc"));
        w->BtnSave->click();
        QCOMPARE(value(QStringLiteral("select BRCSRQ from YS_SYJBDJ where DJID00=101")), QStringLiteral("19900506"));
        // Once the history is changed it is stored as the control holds it, with plain line feeds;
        // the old line ends are not restored.
        QCOMPARE(value(QStringLiteral("select BS0000 from YS_SYJBDJ where DJID00=101")), QStringLiteral("a\nc"));
    }

    // The flags reach the row just inserted, whatever form its card number is stored in.
    void flagsAreWrittenWhateverTheStoredCardNumber_data()
    {
        QTest::addColumn<QString>("cardNumber");
        // The values are SQL literals with their own quotes, so that NULL can be one of them.
        QTest::newRow("NULL") << "NULL";
        QTest::newRow("trailing blank") << "'202600001 '";
        QTest::newRow("leading blank") << "' 202600001'";
    }

    void flagsAreWrittenWhateverTheStoredCardNumber()
    {
        QFETCH(QString, cardNumber);
        fx->data.Add(QStringLiteral("update YS_SYJBDJ set KPH000=%1 where DJID00=101;").arg(cardNumber));
        const QString card = value(QStringLiteral("select nvl(KPH000,'<null>') from YS_SYJBDJ where DJID00=101"));
        // The click toggles the item, so the expected value depends on what the demo row holds.
        const QString headache = value(QStringLiteral("select SYZZ53 from YS_SYJBDJ where DJID00=101"));
        auto w = editedCase();
        w->Item(53)->click();
        w->BtnSave->click();
        QVERIFY2(fx->presenter.boxes.isEmpty(), qPrintable(fx->presenter.boxes.value(0).text));
        QCOMPARE(value(QStringLiteral("select SYZZ53 from YS_SYJBDJ where DJID00=101")),
                 headache == QLatin1StringView("Y") ? QStringLiteral("N") : QStringLiteral("Y"));
        // A NULL in the first, the last or another flag would mean that the flags were not written
        // to the new row.
        QCOMPARE(value(QStringLiteral("select count(*) from YS_SYJBDJ where DJID00=101 and (SYZZ01 is null or SYZZ99 is null or XHXTXB is null)")),
                 QStringLiteral("0"));
        // The card number goes back in its stored form, blanks and NULL included; it is neither
        // trimmed nor drawn anew.
        QCOMPARE(value(QStringLiteral("select nvl(KPH000,'<null>') from YS_SYJBDJ where DJID00=101")), card);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        // A trigger that raises an error stands for a refusal by the database at one particular
        // step of the save. Its text has to reach the user after the common prefix.
        QTest::newRow("insert refused") << "create trigger fault before insert on YS_SYJBDJ begin select raise(abort, 'insert refused'); end;"
                                        << "保存失败! insert refused";
        QTest::newRow("update refused") << "create trigger fault before update on YS_SYJBDJ begin select raise(abort, 'update refused'); end;"
                                        << "保存失败! update refused";
        // The flags update must find the row, or the case would be stored without its checklist.
        QTest::newRow("flags find no row") << "create trigger fault after insert on YS_SYJBDJ begin update YS_SYJBDJ set DJID00=-new.DJID00 where DJID00=new.DJID00; end;"
                                           << "保存失败! 症状未能保存 (0 rows updated)";
    }

    void failures()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        // Read before the trigger is created, as the state to which a failed save must return.
        const QString before = rowText(fx->data.db, kCase);
        fx->data.Add(fault);
        auto w = editedCase();
        w->EditLXDH->setText(QStringLiteral("020-1"));
        w->BtnSave->click();
        QCOMPARE(fx->presenter.boxes.size(), 1);
        QCOMPARE(fx->presenter.boxes[0].text, message);
        // The save consists of several statements, and a failure in a later one has to undo the
        // earlier ones as well.
        QCOMPARE(rowText(fx->data.db, kCase), before);
        QVERIFY(w->BtnSave->isEnabled());
        // The entries stay in the form, so the user can try again without typing them anew.
        QCOMPARE(w->EditLXDH->text(), QStringLiteral("020-1"));
        // With the cause removed, the same window saves without being reopened. The box count
        // stays at 1, so the second attempt reported nothing.
        fx->data.Add(QStringLiteral("drop trigger fault;"));
        w->BtnSave->click();
        QCOMPARE(fx->presenter.boxes.size(), 1);
        QCOMPARE(value(QStringLiteral("select BRLXDH from YS_SYJBDJ where DJID00=101")), QStringLiteral("020-1"));
    }

    void failingSequenceThenFreshNumbers()
    {
        const int before = registrations();
        QSqlQuery q(fx->data.db);
        // The card number then cannot be drawn, and the save fails before a row is added.
        QVERIFY(q.exec(QStringLiteral("drop sequence SQ_YS_SYJBDJ_KPH000")));
        auto w = newCase();
        w->BtnSave->click();
        QCOMPARE(fx->presenter.boxes.size(), 1);
        QVERIFY(fx->presenter.boxes[0].text.startsWith(QStringLiteral("保存失败! ORA-02289")));
        QCOMPARE(registrations(), before);
        // The longer number was already drawn and shown when the failure came.
        const QString firstCaseNumber = w->Edt_ZJTDBH->text();
        QVERIFY(w->BtnSave->isEnabled());
        QVERIFY(q.exec(QStringLiteral("create sequence SQ_YS_SYJBDJ_KPH000 start with 500")));
        w->BtnSave->click();
        QCOMPARE(fx->presenter.boxes.size(), 1);
        QCOMPARE(registrations(), before + 1);
        // A second attempt draws both numbers again rather than reusing the one left over from the
        // failed save.
        QVERIFY(w->Edt_ZJTDBH->text() != firstCaseNumber);
        // The sequence value 500 is padded to five digits.
        QVERIFY(w->EditKPH->text().endsWith(QStringLiteral("00500")));
    }

    void textIsStoredVerbatim()
    {
        // Holds characters with a meaning in SQL: quotes, a statement end, a comment start and the
        // two wildcards of like.
        const QString nasty = QStringLiteral("O'B\";--%_");
        auto w = newCase();
        // The third value is the checklist item that has to be ticked for the text to be stored,
        // or 0 for a field that does not depend on one.
        const std::tuple<QLineEdit *, const char *, int> fields[] = {
            {w->EditSFZH, "SFZH00", 0}, {w->EditJHRXM, "JHRXM0", 0}, {w->EditDWMC, "GZDWMC", 0},
            {w->EditLXDH, "BRLXDH", 0}, {w->EditBRJTDZ, "BRLXDZ", 0}, {w->EditKSSMC, "KSSMC0", 0},
            {w->EditWD, "BRTW00", 1}, {w->EditOTCS, "OTCS00", 26}, {w->EditQTZZ, "QTZZ00", 23},
            {w->EditQTXH, "QTXH00", 38}, {w->EditQTHX, "QTHX00", 42}, {w->EditQTXN, "QTXNXG", 47},
            {w->EditQTMN, "QTMNXT", 52}, {w->EditQTSJ, "QTSJXT", 74}, {w->EditQTPFZZ, "QTPXZZ", 80},
            {w->EditQTCBZD, "QTCBZD", 89}, {w->EditQTBS, "QTJWBS", 97}};
        for (const auto &[edit, column, item] : fields) {
            // Ticked first, and just once, because a second click would clear the item. fillValid
            // ticks none of these items.
            if (item) w->Item(item)->click();
            edit->setText(nasty);
        }
        w->EcbZY->SetText(nasty);
        // The history may have several lines, so a line break is checked along with the special
        // characters.
        w->MemoBS->setPlainText(nasty + QStringLiteral("\n第二行"));
        w->BtnSave->click();
        QVERIFY2(fx->presenter.boxes.isEmpty(), qPrintable(fx->presenter.boxes.value(0).text));
        const QString id = w->RegistrationId;
        for (const auto &[edit, column, item] : fields)
            QCOMPARE(value(QStringLiteral("select %1 from YS_SYJBDJ where DJID00=%2").arg(QLatin1StringView(column), id)), nasty);
        QCOMPARE(value(QStringLiteral("select BRZY00 from YS_SYJBDJ where DJID00=") + id), nasty);
        QCOMPARE(value(QStringLiteral("select BS0000 from YS_SYJBDJ where DJID00=") + id), nasty + QStringLiteral("\n第二行"));
    }

    // A value set by the program (a stored text, a proposal) that its column
    // cannot hold: the save names the field, selects what does not fit and
    // writes nothing; a text the save would not write (its box unticked) is no bar.
    void tooLongValueChangesNothing_data()
    {
        QTest::addColumn<QString>("control");
        // The length of the text to enter, not the limit; the limit is read from the message
        // later.
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("message");
        QTest::newRow("telephone") << "EditLXDH" << 40 << "联系方式太长：最多 30 个字，现有 40 个字，请修改后再保存！";
        QTest::newRow("township") << "EcbXiang" << 61 << "乡镇太长：最多 60 个字，现有 61 个字，请修改后再保存！";
        QTest::newRow("history memo") << "MemoBS" << 1003 << "既往病史太长：最多 1000 个字，现有 1003 个字，请修改后再保存！";
        // The item this text belongs to is not ticked in the demo case, so the text would not be
        // written and its length does not matter. The empty message stands for a save that
        // succeeds.
        QTest::newRow("unticked 其他 is not written") << "EditQTZZ" << 300 << "";
    }

    void tooLongValueChangesNothing()
    {
        QFETCH(QString, control);
        QFETCH(int, size);
        QFETCH(QString, message);
        const QString before = rowText(fx->data.db, kCase);
        auto w = editedCase();
        const QString text(size, u'9');
        QWidget *c = w->findChild<QWidget *>(control);
        // Sets the text from the program in the way each kind of control offers, without going
        // through key presses.
        if (auto *memo = qobject_cast<QPlainTextEdit *>(c)) memo->setPlainText(text);
        else if (auto *combo = qobject_cast<QComboBox *>(c)) combo->setEditText(text);
        else static_cast<QLineEdit *>(c)->setText(text);
        w->BtnSave->click();
        // For the text that is not written, a save without a message is the whole expectation.
        if (message.isEmpty()) {
            QVERIFY2(fx->presenter.boxes.isEmpty(), qPrintable(fx->presenter.boxes.value(0).text));
            return;
        }
        QCOMPARE(fx->presenter.boxes.size(), 1);
        QCOMPARE(fx->presenter.boxes[0].text, message);
        QCOMPARE(rowText(fx->data.db, kCase), before);
        QCOMPARE(w->focusWidget(), c);
        // Takes the limit from the message, where it is the second part between blanks: "最多 30 个字"
        // gives 30.
        const int maximum = message.section(u' ', 1, 1).toInt();
        // The memo, the combo box and the line edit each keep their selection in a different
        // place.
        const QString selected = qobject_cast<QPlainTextEdit *>(c) ? static_cast<QPlainTextEdit *>(c)->textCursor().selectedText()
                               : qobject_cast<QComboBox *>(c)  ? static_cast<QComboBox *>(c)->lineEdit()->selectedText()
                                                               : static_cast<QLineEdit *>(c)->selectedText();
        // The part beyond the limit is selected: 10 of 40 characters for the telephone, 3 of 1003
        // for the history.
        QCOMPARE(selected.size(), size - maximum);
    }

    void editCancelClose()
    {
        auto w = fx->Open(kCase, kCaseVisit, kCaseDate, QStringLiteral("0"));
        QApplication::setActiveWindow(w.get());
        // Without an active window the key press below might not reach the control.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        const QString phone = w->EditLXDH->text();
        w->BtnEdit->click();
        // Save and exit exclude each other: while editing, the window can be left only after
        // saving or cancelling.
        QVERIFY(w->BtnSave->isEnabled() && !w->BtnExit->isEnabled());
        QCOMPARE(w->focusWidget(), w->EditSFZH);
        w->EditLXDH->setText(QStringLiteral("unsaved"));
        QTest::keyClick(w->EditLXDH, Qt::Key_Escape); // closes nothing: the entries stay
        QVERIFY(w->isVisible());
        QCOMPARE(w->EditLXDH->text(), QStringLiteral("unsaved"));
        // Cancelling brings the stored telephone number back and returns the window to browsing.
        w->BtnCancel->click();
        QCOMPARE(w->EditLXDH->text(), phone);
        QVERIFY(!w->BtnSave->isEnabled() && w->BtnExit->isEnabled());
        w->BtnExit->click();
        QVERIFY(!w->isVisible());
    }

    void twoProcessesSaveDistinctCases()
    {
        QTemporaryDir dir;
        // The block that follows creates the demo database in this file and closes it again before
        // the children open it.
        const QString file = dir.filePath(QStringLiteral("shared.db"));
        { TestDatabase shared(HostSchema::Content::Demo, file); }
        QProcess a, b;
        for (auto [p, visit] : {std::pair{&a, kWaitingVisit}, std::pair{&b, kSecondWaitingVisit}}) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The presence of this variable makes the started program act as a child instead of
            // running the tests.
            env.insert(QStringLiteral("CORVANE_SAVE_CHILD"), file + u';' + visit + u';' + kWaitingDate);
            // The children open real windows, so they get a platform that needs no display.
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            p->setProcessEnvironment(env);
            // Both are started before either is waited for, so that their saves can overlap.
            p->start(QCoreApplication::applicationFilePath(), {});
        }
        QVERIFY(a.waitForFinished(30000) && b.waitForFinished(30000));
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        const QStringList first = QString::fromUtf8(a.readAllStandardOutput()).split(u' ');
        const QStringList second = QString::fromUtf8(b.readAllStandardOutput()).split(u' ');
        // The first part is the registration number and the second the card number; both come from
        // shared sequences and must differ.
        QVERIFY(first.value(0) != second.value(0));
        QVERIFY(first.value(1) != second.value(1));
    }
};

// Written out instead of using QTEST_MAIN, because the program has to decide between the two roles
// before any test runs.
int main(int argc, char *argv[])
{
    // Comes before the decision, since the child opens a window too and needs the application
    // object.
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("CORVANE_SAVE_CHILD")) return runSavingChild(qEnvironmentVariable("CORVANE_SAVE_CHILD"));
    TestCaseSaving test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_casesaving.moc"
