/*
 * Exports demo databases through ExportCases and judges the .xlsx files that ReadXlsx gives back,
 * beside exact-text checks of the SQL behind the sheets. Tests that only read share one demo
 * database and one temporary folder, both made for the whole run; tests that change rows, measure
 * open files or need a clean folder make their own. Qt Test first calls a function ending in _data
 * to fill a table, then the function of the same name once for each row. Failure tests limit the
 * file size, drop a view or return false from the progress callback, then check the message and
 * what is left on disk. One test lets another connection commit during the export to prove that
 * the sheets agree with each other.
 */
#include "casequery/CaseExport.h"
#include "casequery/CaseExportError.h"
#include "casequery/CaseWorkbookSheets.h"
#include "ChineseSystemMessages.h"
#include "CommitLoop.h"
#include "TestDatabase.h"
#include "FileSizeLimit.h"
#include "XlsxReader.h"
#include "platform/files/SystemReason.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <sys/stat.h>

namespace {

// Takes dates as yyyymmdd numbers: 20261126 splits into 20261126 / 10000 = 2026, / 100 % 100 = 11
// and % 100 = 26. The four empty values after the dates leave status, visit kind, doctor and
// department unset, and an unset field adds no condition to the statement.
CaseExportFilter dates(int from, int to)
{
    const auto date = [](int d) { return QDate(d / 10000, d / 100 % 100, d % 100); };
    return {date(from), date(to), {}, {}, {}, {}};
}

// Wide enough that every sheet of the demo database gets at least one data row, which
// runningNumberRestartsOnEverySheet insists on.
CaseExportFilter wholeYear()
{
    return dates(20260101, 20261231);
}

// 16 characters are stored with the default font's padding, as Excel stores them.
double storedWidth(double characters)
{
    // The padding is 91/128, which a double holds exactly, so 16 characters become 16.7109375
    // without a rounding error of their own.
    return characters + 0.7109375;
}

// Counts the descriptors of this process from Linux's /proc. QDir::System is needed because many
// entries are links to sockets, pipes or other things that are not plain files. The listing may
// count a descriptor of its own, so only the comparison of two results means anything.
int openFiles()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

// The index in this list is also the index in CaseWorkbookSheets: the statement test takes the
// symptoms from at(1) and the specimens from at(5).
const QStringList kTabOrder{"病例信息", "症状信息", "初步诊断", "既往病史", "暴露信息", "标本信息"};

// Enough specimens of one case for many batches of rows.
const QString kManySpecimens = QStringLiteral(
    "insert into YS_SYBBCJ (ID0000, DJID00, BBLX00, BBSL00) with recursive n(k) as (select 1 union all "
    "select k + 1 from n where k < 2000) select 5000 + k, 101, '粪便', k from n;");

}

// Lets a filter travel through QVariant, which addColumn and QFETCH need. It specialises a Qt
// template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(CaseExportFilter)

// The workbook export on the demo database, judged by the .xlsx read back.
class TestCaseExport : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Shared by the tests, so none may change its rows; a test that needs other data makes its own
    // TestDatabase. It is declared after dir and therefore destroyed before it, while the folder
    // with its file still exists.
    std::unique_ptr<TestDatabase> demo;

    // Calls that leave the name out all write the same book.xlsx, each replacing the one before.
    // The returned book is read completely from that file, so a later export does not alter it.
    XlsxBook exported(const CaseExportFilter &filter, const QString &name = QStringLiteral("book.xlsx"))
    {
        const QString path = dir.filePath(name);
        ExportCases(demo->db, filter, path);
        return ReadXlsx(path);
    }

    // The outpatient numbers of a sheet's data rows, in row order.
    static QStringList outpatientNumbers(const XlsxSheet &sheet, int headingRows)
    {
        QStringList numbers;
        // The number is the tenth column of the case sheet and the second of the other five. A
        // sheet with headings only gives an empty list, as the loop below starts after lastRow.
        const QString column = sheet.name == u"病例信息" ? QStringLiteral("J") : QStringLiteral("B");
        for (int r = headingRows + 1; r <= sheet.lastRow; ++r) numbers << sheet.text(column + QString::number(r));
        return numbers;
    }

    // A case appears once for each of its symptoms, foods or specimens, so the repeats go before
    // the comparison. Sorting then makes the expected texts independent of the row order.
    static QStringList distinctSorted(QStringList list)
    {
        list.removeDuplicates();
        list.sort();
        return list;
    }

private slots:
    // Qt Test runs this once before the first test, so demo is set wherever it is used.
    void initTestCase()
    {
        demo = std::make_unique<TestDatabase>(HostSchema::Content::Demo, dir.filePath(QStringLiteral("demo.db")));
    }

    void conditions_data()
    {
        QTest::addColumn<CaseExportFilter>("filter");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("conditions");
        // Each condition brings a blank at both ends, so two neighbours are separated by two
        // blanks. The comparison is exact and the expected texts must keep them.
        const QString range = QStringLiteral(" and GHRQ00>='20261201'  and GHRQ00<='20261231' ");
        // Zero is a real choice and not the same as unset: visit kind 0 must still produce
        // MZZYBZ='0', as status 0 below must produce ZT0000=0.
        CaseExportFilter every = dates(20261201, 20261231);
        every.status = 1;
        every.visitKind = 0;
        every.doctor = 1001;
        every.department = 201;
        QTest::newRow("dates only, always") << dates(20261201, 20261231) << "a." << range;
        // Only the department carries the alias, which is passed with its dot. The three rows with
        // this filter differ in nothing but a.JZKS00, tt.JZKS00 and JZKS00.
        QTest::newRow("every filter, view a") << every << "a."
            << range + " and ZT0000=1  and MZZYBZ='0'  and JZYS00=1001  and a.JZKS00=201 ";
        QTest::newRow("department, view tt") << every << "tt." << range + " and ZT0000=1  and MZZYBZ='0'  and JZYS00=1001  and tt.JZKS00=201 ";
        QTest::newRow("department, view unnamed") << every << "" << range + " and ZT0000=1  and MZZYBZ='0'  and JZYS00=1001  and JZKS00=201 ";
        CaseExportFilter waiting = dates(20261201, 20261231);
        waiting.status = 0;
        waiting.visitKind = 1;
        QTest::newRow("waiting inpatients") << waiting << "a." << range + " and ZT0000=0  and MZZYBZ='1' ";
    }

    void conditions()
    {
        QFETCH(CaseExportFilter, filter);
        QFETCH(QString, alias);
        QFETCH(QString, conditions);
        QCOMPARE(SharedConditions(filter, alias), conditions);
    }

    void statementsAreBuiltInTheirFixedOrder()
    {
        CaseExportFilter filter = dates(20261201, 20261231);
        // The department is set because it is the condition whose alias changes from sheet to
        // sheet: tt on the specimens, a on the symptoms.
        filter.department = 204;
        // The shared conditions stand between the join and the order by, so the join condition
        // must already have opened the where clause. The headings are the column aliases, and the
        // literal ' ' at the end fills the import status column with one blank.
        QCOMPARE(SheetStatement(CaseWorkbookSheets().at(5), filter),
                 QStringLiteral("select trim(MZH000) \"门诊号\",BBLX00 \"标本类型\",BBSL00 \"标本数量\",BBDW00 \"标本单位\","
                                "to_char(to_date(CYRQ00||CYSJ00,'yyyymmddhh24:mi:ss'),'yyyy-mm-dd hh24:mi') \"采样日期\","
                                "BZ0000 \"备注\",' ' \"导入状态描述\" from YS_SYBBCJ t,VW_YS_SYJBDJ tt  where t.DJID00=tt.DJID00 "
                                " and GHRQ00>='20261201'  and GHRQ00<='20261231'  and tt.JZKS00=204  order by MZH000 "));
        QCOMPARE(SheetStatement(CaseWorkbookSheets().at(1), filter),
                 QStringLiteral("select trim(a.MZH000) \"门诊号\",b.ZZLB00 \"症状类别\",b.ZZMC00 \"症状名称\",b.ZZZLB0 \"子症状类别\","
                                "b.ZZBX00 \"症状表现\" from VW_YS_SYJBDJ a,VW_YS_SYJBZZ b  where a.DJID00=b.DJID00 "
                                " and GHRQ00>='20261201'  and GHRQ00<='20261231'  and a.JZKS00=204  order by a.MZH000,b.ZZNO00 "));
    }

    void workbookHasSixSheetsFirstActiveA1Selected()
    {
        const XlsxBook book = exported(wholeYear());
        // A file that could not be read is reported with the reader's reason here, before the
        // sheet names are compared.
        QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
        QStringList names;
        for (const XlsxSheet &s : book.sheets) {
            names << s.name;
            // No selection written is A1 selected.
            QVERIFY(s.selections.isEmpty() || s.selections == QStringList{QStringLiteral("A1")});
        }
        QCOMPARE(names, kTabOrder);
        QCOMPARE(book.activeTab, 0);
    }

    // Rows are written as cells joined by '|', an empty cell standing for one swallowed by a
    // merge. An empty row2 means a single heading row. The wide column lists the 1-based numbers
    // of the columns wider than the default, so "29 31" means AC and AE.
    void headings_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("row1");
        QTest::addColumn<QString>("row2");
        QTest::addColumn<QString>("merges");
        QTest::addColumn<QString>("wide");
        // The text of row 1 ends in '|' on purpose: it yields a 31st, blank cell AE after the last
        // heading in AD.
        QTest::newRow("cases") << "病例信息"
            << "序号|医疗机构|||||填表时间|发病时间|就诊时间|门诊号|是否复诊|是否住院|住院号|死亡时间|患者姓名|监护人姓名|患者性别|患者职业|"
               "身份证号码|出生日期|联系电话|工作单位|患者属于|现住地址||||是否使用抗生素|抗生素名称|导入状态描述|"
            << "|省|地市|区县|哨点医院|接诊医生||||||||||||||||||省|地市|区县|具体住址||||"
            << "A1:A2 B1:F1 G1:G2 H1:H2 I1:I2 J1:J2 K1:K2 L1:L2 M1:M2 N1:N2 O1:O2 P1:P2 Q1:Q2 R1:R2 S1:S2 T1:T2 U1:U2 V1:V2 W1:W2 "
               "X1:AA1 AB1:AB2 AC1:AC2 AD1:AD2"
            << "29 31";
        QTest::newRow("symptoms") << "症状信息" << "序号|门诊号|症状类别|症状名称|子症状类别|症状表现|导入状态描述" << "" << "" << "7";
        QTest::newRow("diagnoses") << "初步诊断" << "序号|门诊号|诊断结果|描述|导入状态描述" << "" << "" << "5";
        QTest::newRow("history") << "既往病史" << "序号|门诊号|既往病史|描述|导入状态描述" << "" << "" << "5";
        QTest::newRow("exposures") << "暴露信息"
            << "序号|门诊号|食品名称|食品分类|加工及包装方式|食品品牌|生产厂家|进食场所|购买场所|购买地点|||||进食地点|||||进食人数|进食时间|其他人是否发病|导入状态描述"
            << "|||||||||境内/境外|省/直辖市|地市|区县|地址|境内/境外|省/直辖市|地市|区县|地址||||"
            << "A1:A2 B1:B2 C1:C2 D1:D2 E1:E2 F1:F2 G1:G2 H1:H2 I1:I2 J1:N1 O1:S1 T1:T2 U1:U2 V1:V2 W1:W2" << "5 22 23";
        QTest::newRow("specimens") << "标本信息" << "序号|门诊号|标本类型|采样量|单位|采样日期|备注|导入状态描述" << "" << "" << "8";
    }

    void headings()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, row1);
        QFETCH(QString, row2);
        QFETCH(QString, merges);
        QFETCH(QString, wide);
        const XlsxBook book = exported(dates(20250101, 20250101)); // selects nothing
        const XlsxSheet *s = book.sheet(sheet);
        QVERIFY(s);
        const QStringList first = row1.split(u'|');
        // The empty text is tested before any split, because splitting it would still give a list
        // of one empty cell and look like a second heading row.
        const int headingRows = row2.isEmpty() ? 1 : 2;
        QCOMPARE(s->row(1, int(first.size())), first);
        if (headingRows == 2) QCOMPARE(s->row(2, int(first.size())), row2.split(u'|'));
        QCOMPARE(s->merges.join(u' '), merges);
        QCOMPARE(s->lastRow, headingRows); // an empty selection leaves the headings only

        // On the case sheet the heading style goes one column past the last heading, to the blank
        // AE (26 + 5 = 31). The loops below also visit the cells under a merge, so those must
        // carry the style too.
        const int centred = sheet == u"病例信息" ? 31 : int(first.size());
        for (int r = 1; r <= headingRows; ++r) {
            QCOMPARE(s->rowHeights.value(r), 20.0);
            for (int c = 1; c <= centred; ++c) {
                const XlsxStyle style = s->cells.value(ColumnName(c) + QString::number(r)).style;
                QVERIFY2(style.bold && style.fontSize == 12 && style.centred, qPrintable(ColumnName(c) + QString::number(r)));
            }
        }
        QCOMPARE(s->defaultRowHeight, 15.0);
        QSet<int> wideColumns;
        for (const QString &c : wide.split(u' ')) wideColumns << c.toInt();
        for (int c = 1; c <= 40; ++c) {
            // A sheet with one wide column gives it 20 characters; the two sheets with several,
            // "29 31" and "5 22 23", give them 24. Going on to column 40 also checks the default
            // of 16 beyond the last heading.
            const double expected = !wideColumns.contains(c) ? 16 : (wide == u"5" || wide == u"7" || wide == u"8") ? 20 : 24;
            QCOMPARE(s->widthOf(c), storedWidth(expected));
        }
        // 16384 is the last column an Excel sheet has, so the default width must reach to the very
        // end.
        QCOMPARE(s->widthOf(16384), storedWidth(16));
        // Every column is covered once: overlapping <col> ranges make Excel repair the file.
        for (int i = 1; i < s->columns.size(); ++i) QCOMPARE(s->columns[i].first, s->columns[i - 1].last + 1);
    }

    void valuesOfADemoCaseOnAllSheets()
    {
        CaseExportFilter filter = dates(20261126, 20261126); // 王建国's visit only
        const XlsxBook book = exported(filter);
        const XlsxSheet &cases = *book.sheet(QStringLiteral("病例信息"));
        QCOMPARE(cases.lastRow, 3);
        // Row 3 is the first below the two heading rows. Cell 30 holds the single blank of the
        // import status and cell 31 is really empty, so " " and "" are not interchangeable here.
        QCOMPARE(cases.row(3, 31), QStringList({"1", "广东省", "广州市", "越秀区", "广州市越秀区第一人民医院", "陈建华",
                                                "2026-11-26 09:48", "2026-11-25 22:30", "2026-11-26 09:12", "10517890", "否", "否", "",
                                                "", "王建国", "", "男", "干部职员", "440104196803120138", "1968-03-12", "15651571969",
                                                "越秀区城市管理局", "本县区", "广东省", "广州市", "越秀区", "北京路128号1603房", "否", "",
                                                " ", ""}));
        // The running number in column A is the one real number of the row; the loop below
        // requires text from B to AD.
        const XlsxCell number = cases.cells.value(QStringLiteral("A3"));
        QVERIFY(number.isNumber);
        // The text format "@" keeps digits as typed. Excel holds only 15 significant digits of a
        // number, so an 18-digit identity number stored as a number would lose its end.
        for (int c = 2; c <= 30; ++c) {
            const XlsxCell cell = cases.cells.value(ColumnName(c) + u'3');
            QCOMPARE(cell.style.numberFormat, QStringLiteral("@")); // also the empty ones
            QVERIFY(!cell.style.bold);
            QVERIFY(cell.value.isEmpty() || cell.isText);
        }

        const XlsxSheet &symptoms = *book.sheet(QStringLiteral("症状信息"));
        // One visit with six symptoms gives six rows, each repeating the outpatient number, in the
        // order the statement sorts them.
        QCOMPARE(outpatientNumbers(symptoms, 1), QStringList(6, QStringLiteral("10517890")));
        QCOMPARE(symptoms.row(2, 7), QStringList({"1", "10517890", "全身症状与体征", "发热", "", "38.5℃", ""}));
        QCOMPARE(symptoms.row(7, 7), QStringList({"6", "10517890", "消化系统", "腹泻", "水样便", "水样便，6次/天", ""}));
        QVERIFY(!symptoms.cells.value(QStringLiteral("G2")).isText); // no statement column behind it

        QCOMPARE(book.sheet(QStringLiteral("初步诊断"))->row(2, 5), QStringList({"1", "10517890", "急性胃肠炎", "", " "}));
        QCOMPARE(book.sheet(QStringLiteral("初步诊断"))->lastRow, 2);
        QCOMPARE(book.sheet(QStringLiteral("既往病史"))->row(2, 5), QStringList({"1", "10517890", "无", "", " "}));

        const XlsxSheet &foods = *book.sheet(QStringLiteral("暴露信息"));
        // Two heading rows and two foods make four rows, so the second food has running number 2
        // in A4.
        QCOMPARE(foods.lastRow, 4);
        QCOMPARE(foods.row(3, 23), QStringList({"1", "10517890", "白切鸡", "肉与肉制品", "餐饮服务单位制作", "", "惠福东路食府",
                                                "餐饮服务单位", "餐饮服务单位", "境内", "广东省", "广州市", "越秀区", "惠福东路398号",
                                                "境内", "广东省", "广州市", "越秀区", "惠福东路398号", "4", "2026-11-25 12:30", "是", " "}));
        QCOMPARE(foods.text(QStringLiteral("A4")), QStringLiteral("2"));

        const XlsxSheet &specimens = *book.sheet(QStringLiteral("标本信息"));
        // Time of day is cut to minutes by the statement's to_char pattern, and the amount, a
        // number in the database, arrives as text.
        QCOMPARE(specimens.row(2, 8), QStringList({"1", "10517890", "粪便", "5", "g", "2026-11-26 09:55", "", " "}));
        QCOMPARE(specimens.row(3, 8), QStringList({"2", "10517890", "呕吐物", "20", "ml", "2026-11-26 09:58", "", " "}));
        QCOMPARE(specimens.cells.value(QStringLiteral("D2")).style.numberFormat, QStringLiteral("@"));
    }

    // A driver may give a NUMBER as a double; the workbook still gets its plain decimals.
    void numbersAreWrittenInPlainDecimals()
    {
        // A database of its own, because the update below would spoil the shared one for the tests
        // after it.
        TestDatabase own(HostSchema::Content::Demo, dir.filePath(QStringLiteral("numbers.db")));
        // 1e20 is beyond a 64-bit integer (about 9.2e18) and would come out as 1e+20 in the usual
        // short form. A double holds it exactly, so the 21 digits expected in T3, the number of
        // people eating, are free of rounding.
        own.Add(QStringLiteral("update YS_SYSPMX set JSRS00=1e20 where SPMC00='白切鸡';"));
        const QString path = dir.filePath(QStringLiteral("numbers.xlsx"));
        ExportCases(own.db, dates(20261126, 20261126), path);
        const XlsxBook book = ReadXlsx(path);
        QCOMPARE(book.sheet(QStringLiteral("暴露信息"))->text(QStringLiteral("T3")), QStringLiteral("100000000000000000000"));
    }

    void yesNoAndDeathTime()
    {
        const XlsxBook book = exported(wholeYear());
        const XlsxSheet &cases = *book.sheet(QStringLiteral("病例信息"));
        const QStringList numbers = outpatientNumbers(cases, 2);
        // Index 0 is sheet row 3, hence the + 3. A number that is not found gives -1 and so row 2,
        // a heading row, which cannot match the values expected below. The positions given to at()
        // count from 0: at(13) is column N.
        const auto caseRow = [&](const char *mzh) { return cases.row(numbers.indexOf(QLatin1StringView(mzh)) + 3, 30); };
        QCOMPARE(caseRow("26003143").at(13), QStringLiteral("2026-12-14 03:25")); // 何伟强 died
        QCOMPARE(caseRow("26003143").at(11), QStringLiteral("是"));               // inpatient
        QCOMPARE(caseRow("10084413").at(10), QStringLiteral("是"));               // 周杰 came again
        const XlsxSheet &foods = *book.sheet(QStringLiteral("暴露信息"));
        const QStringList foodNumbers = outpatientNumbers(foods, 2);
        const int row = int(foodNumbers.indexOf(QStringLiteral("10858876"))) + 3; // 凉皮, others' illness not known ("M")
        // Proves that the row found is the intended food before its answer in column V is judged.
        QCOMPARE(foods.text(QStringLiteral("C") + QString::number(row)), QStringLiteral("凉皮"));
        QCOMPARE(foods.text(QStringLiteral("V") + QString::number(row)), QStringLiteral("否"));
    }

    // Each text lists distinct outpatient numbers, sorted and joined by blanks; an empty text
    // expects a sheet without data rows.
    void filtersRestrictEverySheet_data()
    {
        QTest::addColumn<CaseExportFilter>("filter");
        QTest::addColumn<QString>("cases");      // outpatient numbers on the case sheet
        QTest::addColumn<QString>("registered"); // ... on the symptom, diagnosis and history sheets
        QTest::addColumn<QString>("foods");
        QTest::addColumn<QString>("specimens");
        CaseExportFilter department = wholeYear();
        department.department = 204; // 感染科
        // Four of these seven cases appear on the case sheet alone: the other sheets show only
        // cases that have a registration, so their lists are a subset.
        QTest::newRow("department") << department << "10734620 10858876 10888100 26003129 26003143 26003171 26003199"
                                    << "10858876 26003129 26003143" << "10858876 26003129 26003143" << "10858876 26003129 26003143";
        CaseExportFilter waiting = wholeYear();
        waiting.status = 0;
        waiting.visitKind = 1;
        QTest::newRow("waiting inpatients: case sheet only") << waiting << "26003171 26003192 26003199" << "" << "" << "";
        CaseExportFilter own = wholeYear();
        // Doctor and status must both hold; the two conditions are joined by "and" and narrow each
        // other.
        own.doctor = 1009;
        own.status = 1;
        QTest::newRow("own registered cases") << own << "10858876 26003143" << "10858876 26003143" << "10858876 26003143"
                                              << "10858876 26003143";
        // Foods and specimens follow their registration's visit date, not their own dates.
        QTest::newRow("date range") << dates(20261210, 20261213) << "10160154 10524380 10661166 10858876 26003143"
                                    << "10661166 10858876 26003143" << "10661166 10858876 26003143" << "10661166 10858876 26003143";
        // A reversed range is neither swapped nor refused: no date satisfies both limits, so a
        // workbook with headings only is written.
        QTest::newRow("start after end") << dates(20261231, 20261201) << "" << "" << "" << "";
    }

    void filtersRestrictEverySheet()
    {
        QFETCH(CaseExportFilter, filter);
        QFETCH(QString, cases);
        QFETCH(QString, registered);
        QFETCH(QString, foods);
        QFETCH(QString, specimens);
        const XlsxBook book = exported(filter);
        // The number of heading rows must match the sheet: with 1 instead of 2 the second heading
        // row would be read as a case.
        const auto numbers = [&](const char *sheet, int headingRows) {
            return distinctSorted(outpatientNumbers(*book.sheet(QString::fromUtf8(sheet)), headingRows)).join(u' ');
        };
        QCOMPARE(numbers("病例信息", 2), cases);
        QCOMPARE(numbers("症状信息", 1), registered);
        QCOMPARE(numbers("初步诊断", 1), registered);
        QCOMPARE(numbers("既往病史", 1), registered);
        QCOMPARE(numbers("暴露信息", 2), foods);
        QCOMPARE(numbers("标本信息", 1), specimens);
    }

    void runningNumberRestartsOnEverySheet()
    {
        const XlsxBook book = exported(wholeYear());
        for (const XlsxSheet &s : book.sheets) {
            const int headingRows = s.name == u"病例信息" || s.name == u"暴露信息" ? 2 : 1;
            // Without this an empty sheet would pass, since the loop below would have nothing to
            // compare.
            QVERIFY(s.lastRow > headingRows);
            // The number counts data rows and not sheet rows: row 3 of the case sheet is 3 - 2 =
            // 1, and row 2 of the symptoms is 2 - 1 = 1.
            for (int r = headingRows + 1; r <= s.lastRow; ++r)
                QCOMPARE(s.text(QStringLiteral("A") + QString::number(r)), QString::number(r - headingRows));
        }
    }

    // Everything the reader sees of a sheet, cell by cell with its format.
    static QStringList described(const XlsxSheet &sheet)
    {
        // Turning a sheet into lines of text lets one QCOMPARE compare everything and report the
        // first line that differs. Anything added to the format checks has to be added here as
        // well to be compared.
        QStringList lines{sheet.merges.join(u' '), QString::number(sheet.defaultRowHeight)};
        for (const XlsxColumns &c : sheet.columns) lines << QStringLiteral("cols %1-%2 %3").arg(c.first).arg(c.last).arg(c.width);
        for (auto it = sheet.rowHeights.cbegin(); it != sheet.rowHeights.cend(); ++it)
            lines << QStringLiteral("row %1 %2").arg(it.key()).arg(it.value());
        for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it) {
            const XlsxCell &c = it.value();
            lines << QStringLiteral("%1 %2 %3%4 %5 %6%7%8").arg(it.key(), c.value).arg(c.isNumber).arg(c.isText)
                         .arg(c.style.numberFormat).arg(c.style.fontSize).arg(c.style.bold).arg(c.style.centred);
        }
        return lines;
    }

    // A database in a file is read on connections of its own, each sheet
    // filled in a thread of its own: the workbook is the one that the given
    // connection alone writes, across many batches of rows.
    void ownConnectionsWriteTheSameWorkbook()
    {
        // The same content twice, so that the only difference is how the export may read it: the
        // first database is reachable through its own connection alone, the second also through
        // its file.
        TestDatabase inMemory(HostSchema::Content::Demo), inFile(HostSchema::Content::Demo, dir.filePath(QStringLiteral("many.db")));
        // Adds 2000 specimens to registration 101, with ids 5001 to 7000 and amounts 1 to 2000.
        // Both databases need the same rows or the comparison below means nothing.
        inMemory.Add(kManySpecimens);
        inFile.Add(kManySpecimens);
        const QString fromMemory = dir.filePath(QStringLiteral("memory.xlsx")), fromFile = dir.filePath(QStringLiteral("file.xlsx"));
        ExportCases(inMemory.db, wholeYear(), fromMemory);
        ExportCases(inFile.db, wholeYear(), fromFile);
        const XlsxBook expected = ReadXlsx(fromMemory), book = ReadXlsx(fromFile);
        QCOMPARE(book.sheet(QStringLiteral("标本信息"))->lastRow, expected.sheet(QStringLiteral("标本信息"))->lastRow);
        // Equal row counts alone could also be equally small; this makes sure that the added rows
        // really were exported.
        QVERIFY(book.sheet(QStringLiteral("标本信息"))->lastRow > 2000);
        QCOMPARE(book.activeTab, expected.activeTab);
        // Must come before the loop, which uses one index for both books.
        QCOMPARE(book.sheets.size(), expected.sheets.size());
        for (int i = 0; i < expected.sheets.size(); ++i) {
            QCOMPARE(book.sheets.at(i).name, expected.sheets.at(i).name);
            QCOMPARE(described(book.sheets.at(i)), described(expected.sheets.at(i)));
        }
    }

    // Doctors keep registering while an export runs: its six sheets still
    // show one committed state, read beside each other on connections of
    // their own, or one after the other on the given connection when
    // another connection keeps its transaction open too long for that.
    void sheetsOfOneExportShowOneCommittedState_data()
    {
        QTest::addColumn<int>("firstHoldMs");
        QTest::newRow("commits in a loop") << 0;
        QTest::newRow("a transaction held open at the start") << 1500;
    }

    void sheetsOfOneExportShowOneCommittedState()
    {
        QFETCH(int, firstHoldMs);
        // The hold time is part of the name, so the two rows of the table never meet each other's
        // database.
        const QString file = dir.filePath(QStringLiteral("busy-%1.db").arg(firstHoldMs));
        TestDatabase db(HostSchema::Content::Demo, file);
        CaseExportFilter registered = wholeYear();
        // Limits the export to the cases counted with ZT0000=1 further down.
        registered.status = 1;
        CommitLoop loop(file, firstHoldMs);
        // Starting the export earlier could let it finish before the first competing write, and
        // the test would prove nothing.
        loop.WaitUntilWriting();
        // Another commit before every sheet starts, wherever it is read.
        int seen = loop.Commits();
        // Turns false at the first wait that fails and stays so. The callback puts the wait before
        // the && so that it still runs after an earlier failure.
        bool committedBetween = true;
        const ExportProgress progress = [&](int, const QString &, int rows) {
            // A call with 0 rows marks a sheet about to start. Blocking here until a newer commit
            // arrives means that a sheet reading the latest state would see a different generation
            // from the sheet before it.
            if (rows == 0) committedBetween = loop.WaitForCommitAfter(seen) && committedBetween;
            // Updated on each call, so the next sheet has to wait for a commit made after this
            // moment and not for one already seen.
            seen = loop.Commits();
            return true;
        };
        const QString path = dir.filePath(QStringLiteral("busy-%1.xlsx").arg(firstHoldMs));
        ExportCases(db.db, registered, path, progress);
        QVERIFY(committedBetween);
        // Checked before the workbook is read: if the writer itself had failed, agreeing sheets
        // would say nothing about concurrent commits.
        QCOMPARE(loop.Failure(), QString());

        const XlsxBook book = ReadXlsx(path);
        QSet<QString> generations;
        QHash<QString, QSet<QString>> keysOfSheet; // the registrations, DJID00
        for (const XlsxSheet &sheet : book.sheets) {
            const int headingRows = sheet.name == u"病例信息" || sheet.name == u"暴露信息" ? 2 : 1;
            for (const QString &number : outpatientNumbers(sheet, headingRows)) {
                // While the loop writes, an outpatient number has the form
                // generation-registration. From 7-101, for example, 7 goes into generations and
                // 101 into the keys of the sheet.
                const QStringList parts = number.split(u'-');
                QCOMPARE(parts.size(), 2);
                generations << parts.first();
                keysOfSheet[sheet.name] << parts.last();
            }
        }
        // One generation over all six sheets means that they were read from the same commit; a
        // sheet read one commit later would add a second.
        QCOMPARE(generations.size(), 1);
        const QSet<QString> cases = keysOfSheet.value(QStringLiteral("病例信息"));
        QCOMPARE(cases.size(), db.Value(QStringLiteral("select count(*) from VW_YS_SYJBDJ where ZT0000=1")).toInt());
        for (const XlsxSheet &sheet : book.sheets) {
            // An empty set is contained in every set, so without this line a sheet with no rows
            // would pass the check below.
            QVERIFY2(!keysOfSheet.value(sheet.name).isEmpty(), qPrintable(sheet.name));
            // A detail row must not belong to a registration that the case sheet does not show.
            QVERIFY2(cases.contains(keysOfSheet.value(sheet.name)), qPrintable(sheet.name));
        }
    }

    void aSuccessfulExportReplacesAnExistingFile()
    {
        const QString path = dir.filePath(QStringLiteral("replaced.xlsx"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older export");
        old.close();
        QVERIFY(exported(wholeYear(), QStringLiteral("replaced.xlsx")).error.isEmpty());
        // No temporary .part file may remain beside the result. QDir::Hidden is needed to find
        // names that begin with a dot. The folder is shared, so leftovers of earlier tests would
        // show here too.
        QCOMPARE(QDir(dir.path()).entryList(QStringList{QStringLiteral("*.part")}, QDir::Files | QDir::Hidden), QStringList());
    }

    void unwritableTargetsKeepWhatIsThere_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::newRow("disk full") << "full disk" << "失败";
        QTest::newRow("named pipe") << "named pipe" << "不是普通文件";
    }

    // The old workbook stays byte for byte, or the pipe a pipe, and the message names the target.
    void unwritableTargetsKeepWhatIsThere()
    {
        QFETCH(QString, target);
        QFETCH(QString, message);
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("book.xlsx"));
        const QByteArray old(2000, 'o');
        // A named pipe is a target that exists but cannot be replaced like a workbook; mkfifo
        // returns 0 on success.
        if (target == u"named pipe") QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        try {
            // Held in an optional so that only the full-disk row sets a limit. It is destroyed on
            // leaving the try block, also through the exception, before the handler and the checks
            // after it run.
            std::optional<FileSizeLimit> full;
            if (target == u"full disk") full.emplace(4096);
            ExportCases(demo->db, wholeYear(), path);
            QFAIL("the export did not fail");
        } catch (const ECaseExportError &e) {
            const QString text = QString::fromUtf8(e.what());
            // The user chose the target path, so the message must name that and not the temporary
            // .part file.
            QVERIFY2(text.contains(path) && text.contains(message) && !text.contains(QStringLiteral(".part")), e.what());
        }
        // Only the kind is checked, because opening a pipe for reading would block while nobody
        // writes to it.
        if (target == u"named pipe") QVERIFY(!QFileInfo(path).isFile());
        else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), old);
        }
        QCOMPARE(QDir(out.path()).entryList(QStringList{QStringLiteral("*.part")}, QDir::Files | QDir::Hidden), QStringList());
    }

    void aFullDiskIsToldWithTheSystemsReason_data()
    {
        QTest::addColumn<QString>("fullWhen");
        QTest::addColumn<bool>("inFile"); // read on connections of its own
        // Two moments of failure for each way of reading give four rows.
        for (const bool inFile : {false, true}) {
            const QString where = inFile ? QStringLiteral(", database in a file") : QString();
            QTest::newRow(qPrintable(QStringLiteral("rows written") + where)) << "rows" << inFile;
            QTest::newRow(qPrintable(QStringLiteral("a sheet saved") + where)) << "saving" << inFile;
        }
    }

    // A disk that fills up while the rows are written or a sheet is saved:
    // the message names the target and the sheet, then the reason, the
    // system's in the language the C library speaks; no file is left.
    void aFullDiskIsToldWithTheSystemsReason()
    {
        QFETCH(QString, fullWhen);
        QFETCH(bool, inFile);
        // The database gets a folder of its own, so that the output folder can be required to be
        // empty at the end.
        QTemporaryDir out, databaseDir;
        TestDatabase db(HostSchema::Content::Demo, inFile ? databaseDir.filePath(QStringLiteral("cases.db")) : QString());
        const QString path = out.filePath(QStringLiteral("book.xlsx"));
        // A first export without a limit measures how large each sheet's part becomes. Its file is
        // removed again, as otherwise it would count as a leftover.
        ExportCases(db.db, wholeYear(), path);
        const XlsxBook whole = ReadXlsx(path);
        QVERIFY(QFile::remove(path));
        // Saving cuts the largest sheet in its last bytes, after all of its rows.
        const auto largest = std::max_element(whole.sheets.cbegin(), whole.sheets.cend(),
                                              [](const XlsxSheet &a, const XlsxSheet &b) { return a.partBytes < b.partBytes; });
        // Has to exist before SystemReason is asked and for as long as the export runs, so that
        // the expected and the actual reason are in the same language.
        const ChineseSystemMessages chinese;
        // Writing past a file size limit fails with EFBIG, which stands in for the full disk while
        // rows are written. The failed save is expected with a fixed text instead of a system
        // reason.
        const QString reason = fullWhen == u"rows" ? SystemReason(EFBIG) : QStringLiteral("临时文件没有写完，磁盘可能已满");
        const QString sentence = QStringLiteral("写入工作簿“%1”失败（“").arg(path);
        try {
            // The smaller limit already stops the writing of rows. The other ends 16 bytes before
            // the end of the largest part: a part of 90000 bytes would be cut at 89984, when its
            // rows are already through.
            const FileSizeLimit full(fullWhen == u"rows" ? 4096 : rlim_t(largest->partBytes - 16));
            ExportCases(db.db, wholeYear(), path);
            QFAIL("the export did not fail");
        } catch (const ECaseExportError &e) {
            const QString text = QString::fromUtf8(e.what());
            // The sheet name between the two fixed ends is left open here, since more than one
            // sheet may reach the small limit first. Only the saving case knows which sheet it
            // must be.
            QVERIFY2(text.startsWith(sentence) && text.endsWith(QStringLiteral("）：") + reason), e.what());
            if (fullWhen == u"saving") QCOMPARE(text, sentence + largest->name + QStringLiteral("”）：") + reason);
        }
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    void failuresLeaveNoFile_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("inFile"); // read on connections of its own
        for (const bool inFile : {false, true}) {
            // Adds the suffix for the database in a file, so each of the six failures becomes two
            // rows with different names.
            const auto row = [&](const char *name) -> QTestData & { return QTest::newRow(qPrintable(QString::fromUtf8(name) + (inFile ? QStringLiteral(", database in a file") : QString()))); };
            row("rejected statement") << "drop view" << "VW_YS_SYJBZZ" << inFile;
            row("cancelled") << "cancel" << "导出已取消" << inFile;
            row("cancelled on the last sheet") << "cancel on the last sheet" << "导出已取消" << inFile;
            row("cancelled within a sheet") << "cancel after rows" << "导出已取消" << inFile;
            row("cancelled while saving") << "cancel while saving" << "导出已取消" << inFile;
            row("no such folder") << "folder" << "no-such-folder" << inFile;
        }
    }

    void failuresLeaveNoFile()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        QFETCH(bool, inFile);
        QTemporaryDir out, databaseDir;
        // Taken before the database is opened and compared after it is closed, so a descriptor
        // left open by the export or by one of its connections shows up as a difference.
        const int filesBefore = openFiles(); // a host runs many exports in one session
        auto db = std::make_unique<TestDatabase>(HostSchema::Content::Demo, inFile ? databaseDir.filePath(QStringLiteral("cases.db")) : QString());
        if (failure == u"drop view") db->Add(QStringLiteral("drop view VW_YS_SYJBZZ;"));
        // The extra specimens are needed for the callback to be told of 1000 rows or more within
        // one sheet; only then does it cancel.
        if (failure == u"cancel after rows") db->Add(kManySpecimens);
        const QString path = failure == u"folder" ? out.filePath(QStringLiteral("no-such-folder/book.xlsx")) : out.filePath(QStringLiteral("book.xlsx"));
        // An older workbook is put in place first, to show that a failed or cancelled export
        // leaves it untouched. That is impossible where the folder itself is missing.
        if (failure != u"folder") {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older export");
        }
        ExportProgress progress;
        if (failure == u"cancel") progress = [](int, const QString &, int) { return false; };
        // Returning false cancels. Here that happens once five of the six sheets are done.
        if (failure == u"cancel on the last sheet") progress = [](int done, const QString &, int) { return done < 5; };
        if (failure == u"cancel after rows") progress = [](int, const QString &, int rows) { return rows < 1000; };
        // Stays true until all the sheets are counted as done, so the cancellation falls into the
        // saving that follows.
        if (failure == u"cancel while saving") progress = [](int done, const QString &, int) { return done < kExportSheetCount; };
        try {
            ExportCases(db->db, wholeYear(), path, progress);
            QFAIL("the export did not fail");
        } catch (const ECaseExportError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
            // A cancellation arrives as the derived type ECaseExportCancelled, which the caller
            // can tell apart. The check works both ways: a real failure must not arrive as a
            // cancellation.
            QCOMPARE(dynamic_cast<const ECaseExportCancelled *>(&e) != nullptr, failure.startsWith(u"cancel")); // told as no failure
        }
        // SQLite closes the files of the reading connections with the last
        // connection to the database: they stay open while another one locks it.
        db.reset();
        QCOMPARE(openFiles(), filesBefore);
        const QStringList left = QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        if (failure == u"folder") {
            QCOMPARE(left, QStringList());
        } else {
            QCOMPARE(left, QStringList{QStringLiteral("book.xlsx")});
            QFile old(path);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("an older export"));
        }
    }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestCaseExport)
#include "tst_caseexport.moc"
