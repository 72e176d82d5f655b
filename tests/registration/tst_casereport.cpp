/*
 * Prints and designs the case report from an open registration window and judges the prepared
 * pages, the opened designs and the message boxes. A test opens a demo case on the fixture's
 * database, clicks the print button or presses F12, and then reads what the two recorders caught.
 * The recorders live as long as the test object, so init empties them, builds a new fixture and
 * puts the standard template back beside the program. Print takes that template, while F12 takes
 * the one in the current folder, so the tests that use F12 on a template move the process to a
 * temporary folder and back.
 */
#include "registration/CaseReport.h"
#include "platform/report/DesignCanvas.h"
#include "ModalWatcher.h"
#include "RecordingDesigner.h"
#include "RecordingPreview.h"
#include "RegistrationFixture.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPreview.h"
#include "TemplateDiff.h"
#include "platform/report/TemplateReader.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QTabWidget>
#include <QToolButton>

// Printing the case report from the registration window: the template beside
// the program, the print statements, the lists by display mode, the failures.
class TestCaseReport : public QObject {
    Q_OBJECT

    std::unique_ptr<RegistrationFixture> fx;
    // Collects the reports the print button produces; it outlives a single test, which is why init
    // clears its list.
    RecordingPreview preview;
    // Catches the designs F12 opens. designerSavesInPlace takes it out of service for a while and
    // has to put it back for the tests that follow.
    RecordingDesigner designer;
    const QString besideProgram = TCaseReport::PrintTemplatePath();

    // The open mode "0" is the one used here for browsing; a new registration is opened with "1"
    // elsewhere in these tests.
    std::unique_ptr<TFrmYS_SYXJBDJ> openCase(const QString &id, const QString &visit, const QString &date)
    {
        return fx->Open(id, visit, date, QStringLiteral("0"));
    }

    // Demo case 101 holds two foods and two specimens, and the numbers expected from listNumbers
    // rest on that.
    std::unique_ptr<TFrmYS_SYXJBDJ> openFirstCase() { return openCase("101", "7431003", "20261126"); }

    // The running numbers of the printed list rows on page 2, foods then specimens.
    QStringList listNumbers() const
    {
        // Works on the latest report and needs it to have a second page, as at(1) does not accept
        // a missing one.
        QStringList numbers;
        const Report::PreparedPage &page = preview.reports.last().pages.at(1);
        // The first object of the page marks the left edge of the number column. Other cells may
        // hold plain numbers too, so a text counts only if it parses as an integer and starts at
        // exactly this edge.
        const double left = page.objects.first().object.rect.left();
        for (const Report::PlacedObject &o : page.objects) {
            bool number = false;
            o.object.text.toInt(&number);
            if (number && o.object.rect.left() == left) numbers << o.object.text;
        }
        return numbers;
    }

    // F12 pressed in the window, on whatever control has the focus.
    static void pressF12(TFrmYS_SYXJBDJ &w)
    {
        // The key goes to the tab control inside the window, so the test also shows that F12 works
        // without the focus being on the window itself.
        QApplication::setActiveWindow(&w);
        w.PageControl1->setFocus();
        QTest::keyClick(w.PageControl1, Qt::Key_F12);
    }

    // QFile::copy refuses to overwrite, so an existing file has to go first. The result of remove
    // is ignored because the file may not be there yet.
    static void installTemplate(const QString &path)
    {
        QFile::remove(path);
        QVERIFY(QFile::copy(QStringLiteral(STANDARD_TEMPLATE), path));
    }

private slots:
    void init()
    {
        // Qt Test runs init before each test function and again for each data row, so a row that
        // drops a view or deletes foods does not affect the next one.
        fx = std::make_unique<RegistrationFixture>();
        // Some tests delete or overwrite this file, so it is restored here rather than once for
        // the whole run.
        installTemplate(besideProgram);
        preview.reports.clear();
        designer.opened.clear();
    }

    // Runs after failed tests too. The windows are locals of the test functions, so they are gone
    // before the database they were opened on.
    void cleanup() { fx.reset(); }

    // Pins the print statements character by character, including doubled blanks and line breaks.
    void statements()
    {
        // The row is looked up by registration and visit together, and rownum=1 limits the result
        // to a single row even if the view gives more.
        QCOMPARE(TCaseReport::RegistrationStatement("101", "7431003"),
                 QStringLiteral("select a.* from VW_YS_SYJBDJPrint_ZDY a  where DJID00=101 and MZID00=7431003 and rownum=1 "));
        // The rows with key 0 follow the case's own rows, and rownum is taken outside the union,
        // so the numbering runs on through both parts: two foods and three key-0 rows give 1 to 5.
        QCOMPARE(TCaseReport::FoodStatement("101"),
                 QStringLiteral("select rownum XH0000,a.* from (\nselect a.* from VW_YS_SYSPMXPrint_ZDY a where DJID00=101\n"
                                "union all\nselect a.* from VW_YS_SYSPMXPrint_ZDY a where DJID00=0 \n) a"));
        QCOMPARE(TCaseReport::SpecimenStatement("101"),
                 QStringLiteral("select rownum XH0000,a.* from (\nselect  a.* from VW_YS_SYBBMXPrint_ZDY a where DJID00=101\n"
                                "union all\nselect a.* from VW_YS_SYBBMXPrint_ZDY a where DJID00=0 \n) a"));
    }

    // The standard form of a demo case: its data and marks on page 1, its numbered lists on page 2.
    void printPreviewsTheStandardReport()
    {
        // The data comes from demo case 101, so the literals below have to follow any change to
        // that case.
        auto w = openFirstCase();
        QTest::mouseClick(w->Btnprint, Qt::LeftButton);
        QVERIFY(fx->presenter.boxes.isEmpty());
        QCOMPARE(preview.reports.size(), 1);
        const Report::PreparedReport &r = preview.reports.last();
        QCOMPARE(r.pages.size(), 2);
        // Notices are joined into the failure text, so a failing run shows what the report engine
        // complained about.
        QVERIFY2(r.notices.isEmpty(), qPrintable(r.notices.join(u'\n')));
        // The proposed name is the card number and the patient's name, joined by an underscore.
        QCOMPARE(r.exportName, QStringLiteral("202600001_王建国")); // what its PDF export proposes
        const QStringList form = preview.Texts(0);
        for (const char *text : {"食源性疾病病例报告卡", "202600001", "王建国", "440104196803120138", "广东", "北京路128号1603房",
                                 "2026年11月25日22", "38.5", "细菌性食物中毒", "a05.9", "既往体健", "1.发热", "11.贫血", "53.头痛"})
            QVERIFY2(!form.filter(QString::fromUtf8(text)).isEmpty(), text);
        // Marks of item 1 (set) and item 11 (clear), read by their caption's left neighbour.
        auto markBefore = [&](const char *caption) {
            // Relies on the mark being placed directly before its caption in the page's object
            // list; a template that reorders them breaks this lookup.
            const auto &objects = r.pages.at(0).objects;
            // Starts at 1 because a match returns the object before it.
            for (int i = 1; i < objects.size(); ++i)
                if (objects.at(i).object.text == QString::fromUtf8(caption)) return objects.at(i - 1).object.text;
            // An unknown caption gives a text that equals neither a tick nor an empty mark, so a
            // misspelt caption fails the comparison instead of passing as unticked.
            return QStringLiteral("missing");
        };
        QCOMPARE(markBefore("1.发热"), QStringLiteral("√"));
        QCOMPARE(markBefore("11.贫血"), QString());
        QCOMPARE(markBefore("干部职员"), QStringLiteral("√"));
        QCOMPARE(markBefore("外籍"), QString());
        const QStringList lists = preview.Texts(1);
        QVERIFY(lists.contains(QStringLiteral("白切鸡")) && lists.contains(QStringLiteral("BB202611260002")));
        // Two rows of the case and three key-0 rows per list; the count starts again at 1 for the
        // specimens.
        QCOMPARE(listNumbers(), (QStringList{"1", "2", "3", "4", "5", "1", "2", "3", "4", "5"}));
    }

    // The longest values the registration holds push the form's lower sections onto a second sheet of the
    // form: nothing lies past a page's printable area, each value prints whole, the lists follow.
    void longestValuesPrintInsideThePages()
    {
        // Repeats the piece once more than the division gives, so there is always enough to cut.
        // For 13 characters and a length of 200 that is 15 + 1 = 16 repeats, 208 characters, cut
        // to 200.
        const auto longest = [](const QString &piece, int length) { return piece.repeated(length / int(piece.size()) + 1).left(length); };
        const QStringList values{longest(QStringLiteral("广州市某某区某某街道社区卫生服务中心"), 200),
                                 longest(QStringLiteral("北京路一百二十八号大院东侧二栋一六零三房"), 200),
                                 longest(QStringLiteral("细菌性食物中毒伴急性胃肠炎"), 200),
                                 longest(QStringLiteral("阿莫西林头孢呋辛左氧氟沙星"), 200),
                                 longest(QStringLiteral("高血压病史十年服用硝苯地平缓释片，"), 1000)};
        // The values contain no quote, so they can stand directly in the SQL text. They are
        // written before the window opens and loads the case.
        fx->data.Add(QStringLiteral("update YS_SYJBDJ set GZDWMC='%1', BRLXDZ='%2', ZDMC00='%3', KSSMC0='%4', BS0000='%5' where DJID00=101;")
                         .arg(values.at(0), values.at(1), values.at(2), values.at(3), values.at(4)));
        auto w = openFirstCase();
        QTest::mouseClick(w->Btnprint, Qt::LeftButton);
        QCOMPARE(preview.reports.size(), 1);
        const Report::PreparedReport &r = preview.reports.last();
        // Two sheets for the form and one for the lists, where the normal case takes two pages in
        // total.
        QCOMPARE(r.pages.size(), 3);
        QMap<QString, QString> printed; // by object, the parts of a memo cut between pages joined
        for (const Report::PreparedPage &page : r.pages) {
            const double bottom = page.size.height() - 1 * Report::kUnitsPerMm; // the template's smallest margin
            for (const Report::PlacedObject &o : page.objects) {
                // The small allowance absorbs rounding in the floating-point positions.
                QVERIFY2(o.object.rect.bottom() <= bottom + 0.01, qPrintable(o.object.name));
                // Pages are visited in order, so the parts of a memo that was cut between two
                // sheets are joined in reading order under its name.
                printed[o.object.name] += o.object.text;
            }
        }
        // Line breaks are removed because wrapping may have put them inside a value. The bar
        // between objects keeps a value from being found across the border of two of them.
        const QString all = QStringList(printed.values()).join(u'|').remove(u'\n');
        for (const QString &value : values) QVERIFY2(all.contains(value), qPrintable(value));
        QVERIFY(preview.Texts(2).contains(QStringLiteral("白切鸡")));
    }

    void listNumbering_data()
    {
        // Despite its name, the column holds any SQL to run on the demo data; the first row
        // deletes with it.
        QTest::addColumn<QString>("extraFoods");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("no foods or specimens: the key-0 rows from 1")
            << "delete from YS_SYSPMX where DJID00=101; delete from YS_SYBBCJ where DJID00=101;"
            << QStringList{"1", "2", "3", "1", "2", "3"};
        // Three foods and three key-0 rows number 1 to 6, while the specimens keep their two own
        // rows and so end at 5.
        QTest::newRow("three foods, then the key-0 rows from 4")
            << "insert into YS_SYSPMX (ID0000, DJID00, SPMC00) values (900, 101, '第三样');"
            << QStringList{"1", "2", "3", "4", "5", "6", "1", "2", "3", "4", "5"};
    }

    void listNumbering()
    {
        QFETCH(QString, extraFoods);
        QFETCH(QStringList, numbers);
        // Runs before the window opens, so both the loading and the print see the changed lists.
        fx->data.Add(extraFoods);
        auto w = openFirstCase();
        QTest::mouseClick(w->Btnprint, Qt::LeftButton);
        QCOMPARE(listNumbers(), numbers);
    }

    // Only display mode "2" reads the lists, also where the food page shows.
    void listsOnlyInDisplayMode2_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::newRow("Y1") << "Y1";
        QTest::newRow("Y3 shows the food page") << "Y3";
    }

    void listsOnlyInDisplayMode2()
    {
        QFETCH(QString, parameter);
        // SetParameter deletes the old row before inserting, so exactly this value is in force
        // when the window opens.
        fx->SetParameter("YS_SFQYSYJCDJ", qPrintable(parameter));
        auto w = openFirstCase();
        QTest::mouseClick(w->Btnprint, Qt::LeftButton);
        QCOMPARE(preview.reports.size(), 1);
        QVERIFY(preview.Texts(0).contains(QStringLiteral("王建国")));
        // The second page is still prepared, otherwise listNumbers could not read it, but it
        // carries no running numbers.
        QVERIFY(listNumbers().isEmpty());
        QVERIFY(!preview.Texts(1).contains(QStringLiteral("白切鸡")));
    }

    // Nothing printable: nothing happens, or for an unsaved visit a request to save first.
    void nothingToPrint_data()
    {
        QTest::addColumn<QString>("registration");
        QTest::addColumn<QString>("visit");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("messages");
        // A registration number without a row ends silently, whereas "0" stands for a visit not
        // yet saved and brings the request to save.
        QTest::newRow("no row loaded") << "555" << "1" << "20261126" << QStringList();
        QTest::newRow("visit not registered") << "0" << "7431023" << "20261206" << QStringList{"请先保存症状信息!"};
    }

    void nothingToPrint()
    {
        QFETCH(QString, registration);
        QFETCH(QString, visit);
        QFETCH(QString, date);
        QFETCH(QStringList, messages);
        auto w = fx->Open(registration, visit, date, QStringLiteral("0"));
        // Whatever the opening itself reported is dropped, so the boxes counted below come from
        // printing and F12.
        fx->presenter.boxes.clear();
        QTest::mouseClick(w->Btnprint, Qt::LeftButton);
        pressF12(*w);
        QStringList shown;
        for (const auto &b : fx->presenter.boxes) shown << b.text;
        // The button and F12 each have to give the same answer, so the expected list appears
        // twice; for a missing row that is still an empty list.
        QCOMPARE(shown, messages + messages);
        QVERIFY(preview.reports.isEmpty());
        QVERIFY(designer.opened.isEmpty());
    }

    void missingTemplateInAPlainBox()
    {
        // Undoes what init installed; the next init copies the template again.
        QVERIFY(QFile::remove(besideProgram));
        auto w = openFirstCase();
        QTest::mouseClick(w->Btnprint, Qt::LeftButton);
        QCOMPARE(fx->presenter.boxes.size(), 1);
        const auto &box = fx->presenter.boxes.first();
        QCOMPARE(box.text, QStringLiteral("”食源疾病报告“模板文件不存在，请和管理员联系！"));
        // This message is shown apart from the usual ones: its caption is not kMessageCaption and
        // its kind is -1, while the validation messages of a save have kind 0.
        QVERIFY(box.caption != kMessageCaption);
        QCOMPARE(box.kind, -1);
        QVERIFY(preview.reports.isEmpty());
    }

    // Print reads the template beside the program, F12 designs the one of the current folder.
    void designLooksInTheCurrentFolder()
    {
        QTemporaryDir dir;
        const QString before = QDir::currentPath();
        // The current folder belongs to the whole process, so it has to be set back before the
        // temporary folder disappears and other tests run.
        QDir::setCurrent(dir.path());
        QFile other(dir.filePath(TCaseReport::TemplateName));
        QVERIFY(other.open(QIODevice::WriteOnly));
        // A one-memo template whose text occurs nowhere else, so the opened design shows which
        // file it came from. The escaped quotes must arrive decoded.
        other.write("<TfrxReport><TfrxReportPage><TfrxReportTitle Height=\"20\">"
                    "<TfrxMemoView Width=\"200\" Height=\"18\" Text=\"本科室的模板 [frxDBDataset1.&#34;HZXM00&#34;]\"/>"
                    "</TfrxReportTitle></TfrxReportPage></TfrxReport>");
        other.close();
        auto w = openFirstCase();
        pressF12(*w);
        // Print must still find the standard template although a different one lies in the current
        // folder.
        QTest::mouseClick(w->Btnprint, Qt::LeftButton);
        // With the local copy gone, the next F12 has no template to open, even though the one
        // beside the program exists.
        QFile::remove(other.fileName());
        pressF12(*w);
        // Set back before the comparisons, because a failing one leaves the function at once.
        QDir::setCurrent(before);
        // Two presses of F12 give one design and one message: the second press came after the file
        // was removed.
        QCOMPARE(designer.opened.size(), 1);
        QCOMPARE(designer.opened.first().layout.fileName, TCaseReport::TemplateName);
        QCOMPARE(designer.opened.first().layout.pages.first().bands.first().objects.first().text,
                 QStringLiteral("本科室的模板 [frxDBDataset1.\"HZXM00\"]"));
        QCOMPARE(designer.opened.first().dataSets, QStringList({"frxDBDataset1", "frxDBDataset2", "frxDBDataset3"}));
        QCOMPARE(preview.reports.size(), 1);
        // The small local template would not give two pages, so print did not use it.
        QCOMPARE(preview.reports.at(0).pages.size(), 2); // the standard report
        QCOMPARE(fx->presenter.boxes.size(), 1);
        QCOMPARE(fx->presenter.boxes.first().text, TCaseReport::MissingTemplateMessage);
    }

    // F12 on a case: the designer of the current folder's copy, with the case's rows; a key moves
    // the selected memo and the copy saved in place differs from the standard one in that alone.
    void designerSavesInPlace()
    {
        QTemporaryDir dir;
        const QString before = QDir::currentPath();
        QDir::setCurrent(dir.path());
        // TemplateName is a relative name, so the copy lands in the temporary folder and the
        // template beside the program stays as it is.
        installTemplate(TCaseReport::TemplateName);
        auto w = openFirstCase();
        // Without the recorder the modal designer runs, and pressF12 returns only after it has
        // closed. The watcher therefore has to exist before the key is pressed.
        Report::SetDesignerPresenter(nullptr); // the real designer, modal
        QString moved, caseName;
        ModalWatcher watcher([&](QWidget *modal) {
            auto *designer = qobject_cast<Report::ReportDesigner *>(modal);
            // A failing check here leaves just the lambda, not the test; the counts and names
            // compared at the end catch such a case.
            QVERIFY(designer);
            Report::DesignDocument &document = designer->Document();
            // The memo is addressed by position: first page, second band, index 3. Its name is
            // read from the document, so the later check need not know it.
            const Report::ItemPath memo{document.Pages().first(), document.Bands(document.Pages().first()).at(1).band, 3};
            moved = document.Item(memo).Attribute(u"Name");
            document.Select({memo});
            QTest::keyClick(designer->Canvas(0), Qt::Key_Right);
            designer->Action(QStringLiteral("BtnSave"))->trigger();
            // The last tab holds the preview. Finding the patient's name there shows that the rows
            // of the open case reached the designer.
            designer->Tabs()->setCurrentIndex(designer->Tabs()->count() - 1);
            auto *preview = designer->findChild<Report::ReportPreview *>();
            caseName = preview && preview->FindNext(QStringLiteral("王建国")) ? QStringLiteral("王建国") : QString();
        });
        pressF12(*w);
        // Here designer is the recorder again, not the local of the lambda. It is put back before
        // the first check that could end the test.
        Report::SetDesignerPresenter(&designer);
        QFile saved(TCaseReport::TemplateName), standard(QStringLiteral(STANDARD_TEMPLATE));
        QVERIFY(saved.open(QIODevice::ReadOnly) && standard.open(QIODevice::ReadOnly));
        const QStringList names{"frxDBDataset1", "frxDBDataset2", "frxDBDataset3"};
        // Both files go through the same parser with the same data set names, so differences in
        // formatting alone do not count as changes.
        const QStringList changes = TemplateDiff::differences(Report::ParseTemplate(standard.readAll(), {}, names).root,
                                                              Report::ParseTemplate(saved.readAll(), {}, names).root);
        QDir::setCurrent(before);
        QCOMPARE(watcher.seen, 1);
        QCOMPARE(changes.size(), 1);
        // One step to the right changes the Left attribute of the chosen memo, and the path of the
        // single difference has to end in exactly that.
        QVERIFY2(changes.first().endsWith(u'/' + moved + QStringLiteral("@Left")), qPrintable(changes.first()));
        QCOMPARE(caseName, QStringLiteral("王建国"));
        QVERIFY(fx->presenter.boxes.isEmpty()); // saved: closing asked nothing
    }

    // A view or a template that fails reaches the user; the window stays open and the case as it was.
    void failuresReachTheUser_data()
    {
        QTest::addColumn<QString>("breakIt");
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<QString>("message");
        // Three kinds of failure: a statement that cannot run, a template whose closing tag does
        // not match on its third line, and a band bound to a name other than the three report data
        // sets. Each message must name the cause.
        QTest::newRow("list view missing") << "drop view VW_YS_SYBBMXPrint_ZDY;" << QString() << "VW_YS_SYBBMXPrint_ZDY";
        QTest::newRow("template not XML") << QString() << "<TfrxReport>\n<TfrxReportPage>\n</TfrxReport>" << "第 3 行";
        QTest::newRow("template binds another data set")
            << QString() << "<TfrxReport>\n<TfrxReportPage>\n<TfrxMasterData DataSetName=\"QueryAll\"/></TfrxReportPage></TfrxReport>"
            << "数据集“QueryAll”没有注册";
    }

    void failuresReachTheUser()
    {
        QFETCH(QString, breakIt);
        QFETCH(QString, templateText);
        QFETCH(QString, message);
        if (!breakIt.isEmpty()) fx->data.Add(breakIt);
        if (!templateText.isEmpty()) {
            QFile file(besideProgram);
            // Replaces the standard template that init has just installed; an empty templateText
            // leaves it in place.
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(templateText.toUtf8());
        }
        auto w = openFirstCase();
        // The card number is compared before and after, to show that a failed print leaves it
        // unchanged.
        const QString before = fx->data.Value("select KPH000 from YS_SYJBDJ where DJID00=101");
        QTest::mouseClick(w->Btnprint, Qt::LeftButton);
        QCOMPARE(fx->presenter.boxes.size(), 1);
        QVERIFY2(fx->presenter.boxes.first().text.contains(message), qPrintable(fx->presenter.boxes.first().text));
        QVERIFY(preview.reports.isEmpty());
        QVERIFY(w->isVisible());
        QCOMPARE(fx->data.Value("select KPH000 from YS_SYJBDJ where DJID00=101"), before);
    }
};

QTEST_MAIN(TestCaseReport)
#include "tst_casereport.moc"
