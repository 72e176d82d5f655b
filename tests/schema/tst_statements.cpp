/*
 * Runs a table of SQL statements on the demo database and asks that each succeeds with a minimum
 * number of rows; further tests check the address tree, the schema scripts, date conversion,
 * writes and column widths. initTestCase opens the database and picks one case that has both foods
 * and specimens, and its numbers go into the later statements. run executes a statement and logs a
 * failure, and rows counts what it returns. The tests that write end with a rollback, so the
 * shared demo data stays as it was.
 */
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// The shared conditions of the workbook export, with the department column's alias.
QString exportConditions(const QString &deptAlias)
{
    // The text starts with "and", so the source before it must already hold a where clause. The
    // alias is passed with its dot: "tt." gives "and tt.JZKS00=10", and an empty one leaves the
    // column bare.
    return QStringLiteral(" and GHRQ00>='20260101' \n and GHRQ00<='20261231' \n and ZT0000=1 \n and MZZYBZ='0' \n"
                          " and JZYS00=1001 \n and %1JZKS00=10 \n").arg(deptAlias);
}

// Adds no space before the conditions or the order, as both texts bring their own leading blank.
QString exportStatement(const QStringList &columns, const QString &source, const QString &deptAlias, const QString &order)
{
    return QStringLiteral("select ") + columns.join(u',') + u' ' + source + exportConditions(deptAlias) + order;
}

// The argument is an SQL expression and goes in unquoted. For CYRQ00||CYSJ00, a date '20240106'
// and a time '09:30:00' join to '2024010609:30:00', which the first mask reads without a gap, and
// the result is '2024-01-06 09:30'.
QString when(const char *dateTime)
{
    return QStringLiteral("to_char(to_date(%1,'yyyymmddhh24:mi:ss'),'yyyy-mm-dd hh24:mi')").arg(QLatin1StringView(dateTime));
}

// The entry names are Chinese, so the bytes are read as UTF-8. rownum=1 holds the lookup to one
// row, which a subquery in a select list needs.
QString hospital(const char *entry)
{
    return QStringLiteral("(select MC0000 from BM_TYZD00 where zdmc00='%1' and rownum=1)").arg(QString::fromUtf8(entry));
}

}

// Every kind of statement the plug-in runs, unchanged, on the demo database.
class TestStatements : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> data;
    // Kept as text so that they can be pasted into statements; where a number is to be bound, the
    // caller converts them. They are empty until initTestCase has run.
    QString djid, visit, visitDate;

    // Bind names are given without the colon, which is added here. On failure the error and the
    // statement are logged and the query comes back inactive, so callers test isActive().
    QSqlQuery run(const QString &sql, const QVariantMap &binds = {})
    {
        QSqlQuery q(data->db);
        bool ok = binds.isEmpty() ? q.exec(sql) : q.prepare(sql);
        if (ok && !binds.isEmpty()) {
            for (auto it = binds.cbegin(); it != binds.cend(); ++it) q.bindValue(u':' + it.key(), it.value());
            ok = q.exec();
        }
        if (!ok) qWarning("%s\n%s", qPrintable(q.lastError().text()), qPrintable(sql));
        return q;
    }

    // Gives -1 for a statement that failed, which keeps it apart from one that ran and found
    // nothing. The rows are stepped through because a driver need not report the size of a result.
    int rows(const QString &sql, const QVariantMap &binds = {})
    {
        QSqlQuery q = run(sql, binds);
        if (!q.isActive()) return -1;
        int n = 0;
        while (q.next()) ++n;
        return n;
    }

private slots:
    void initTestCase()
    {
        data = std::make_unique<TestDatabase>(HostSchema::Content::Demo);
        // The case must have at least one food and one specimen, as the rows below that read them
        // ask for a result, and the write test deletes specimens and expects them back.
        QSqlQuery q = run(QStringLiteral("select DJID00, ZYGHID, JZRQ00 from YS_SYJBDJ where DJID00 in (select DJID00 from YS_SYSPMX)"
                                         " and DJID00 in (select DJID00 from YS_SYBBCJ) and rownum=1"));
        // Without such a case the tests have nothing to work on, so the run stops here.
        QVERIFY(q.next());
        djid = q.value(0).toString();
        visit = q.value(1).toString();
        visitDate = q.value(2).toString();
    }

    // The statements are built from the case chosen in initTestCase, which Qt Test runs first. A
    // minimum of 0 asks just that the statement runs.
    void queries_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantMap>("binds");
        QTest::addColumn<int>("minimumRows");
        auto row = [](const char *tag, const QString &sql, const QVariantMap &binds, int minimum) {
            QTest::newRow(tag) << sql << binds << minimum;
        };
        const QString id = djid;
        row("system parameter", QStringLiteral("select trim(Value0) Value0 from XT_XTCS00 a where name00='YS_SFQYSYJCDJ'   "), {}, 1);
        row("bold first column", QStringLiteral("select substrb(value0,1,1) from xt_xtcs00 where name00='XT_SRFSLXSCT'"), {}, 1);
        // The ordering sits in an inner select because Oracle hands out rownum before it sorts; in
        // a single select the limit would take some 30 rows and then sort those.
        row("diagnosis by pinyin", QStringLiteral("Select * from (select JBMC00,ICD900,PYSM00,WBSM00,COLOUR from vw_xt_icd900 where (PYSM00 Like :BM0000) order by PYSM00) where Rownum<=30"),
            {{QStringLiteral("BM0000"), QStringLiteral("xj%")}}, 1);
        // The pattern is bound in lower case and must still find five codes.
        row("diagnosis by code, typed in upper case", QStringLiteral("Select * from (select JBMC00,ICD900,PYSM00,WBSM00,COLOUR from vw_xt_icd900 where (ICD900 Like :BM0000) order by ICD900) where Rownum<=30"),
            {{QStringLiteral("BM0000"), QStringLiteral("a05%")}}, 5);
        row("diagnosis by name", QStringLiteral("select JBMC00,ICD900,PYSM00,WBSM00,COLOUR from vw_xt_icd900 where (JBMC00 Like :BM0000) and Rownum<=30"),
            {{QStringLiteral("BM0000"), QStringLiteral("%中毒%")}}, 1);
        // The name :BM0000 stands in two places but is bound once, so the one value has to fill
        // both.
        row("department with digits", QStringLiteral("Select * from (select bmmc00,bh0000,pysm00,wbsm00,bmbh00 from VW_YJ_KDKS00 where (pysm00 Like :BM0000 or bmbh00 Like :BM0000) and( BMXZ00='1' )  order by bmbh00,pysm00) where Rownum<=30"),
            {{QStringLiteral("BM0000"), QStringLiteral("2%")}}, 1);
        row("occupations", QStringLiteral("select MC0000,BH0000 from BM_TYZD00\n where ZDMC00='食源性疾病登记职业' order by XSXH00 "), {}, 11);
        row("provinces", QStringLiteral("select MC0000,XXZDID from VM_BM_BRXXZD\n where ZDLB00='1' order by SFMRZ0"), {}, 34);
        row("cities of a province", QStringLiteral("select MC0000,XXZDID from VM_BM_BRXXZD\n where ZDLB00='2' and FJDID0=440000 order by SFMRZ0"), {}, 21);
        // The whole national tree: every province has its cities and counties.
        row("counties of 北京市's 市辖区", QStringLiteral("select MC0000,XXZDID from VM_BM_BRXXZD\n where ZDLB00='3' and FJDID0=110100 order by SFMRZ0"), {}, 16);
        row("cities of 四川省", QStringLiteral("select MC0000,XXZDID from VM_BM_BRXXZD\n where ZDLB00='2' and FJDID0=510000 order by SFMRZ0"), {}, 21);
        row("townships of a 深圳市 county", QStringLiteral("select MC0000,XXZDID from VM_BM_BRXXZD\n where ZDLB00='4' and FJDID0=440303 order by SFMRZ0"), {}, 5);
        row("no parent", QStringLiteral("select MC0000,XXZDID from VM_BM_BRXXZD\n where ZDLB00='3' and FJDID0=-1 order by SFMRZ0"), {}, 0);
        row("hospital code", QStringLiteral("select MC0000 from BM_TYZD00 where ZDMC00='医院编码'"), {}, 1);
        // The two numbers are bound as integers and the date as text.
        row("case load", QStringLiteral(" select t.*, SF_BQ_CSRQTONL(t.BRCSRQ) NL0000 from VW_YS_SYJBDJ t where DJID00=:DJID00 and ZYGHID=:ZYGHID and JZRQ00=:JZRQ00"),
            {{QStringLiteral("DJID00"), djid.toLongLong()}, {QStringLiteral("ZYGHID"), visit.toLongLong()}, {QStringLiteral("JZRQ00"), visitDate}}, 1);
        // DJID00 is bound as text here, while the case load above binds it as a number; the same
        // case has to be found both ways.
        row("foods", QStringLiteral("select a.*,(select nvl(SFHYSP,'N') SFHYSP from YS_SYJBDJ where DJID00=a.DJID00) SFHYSP from  YS_SYSPMX a where DJID00=:DJID00"),
            {{QStringLiteral("DJID00"), djid}}, 1);
        row("specimens", QStringLiteral("select a.*,(select nvl(SFBBCJ,'N') SFBBCJ from YS_SYJBDJ where DJID00=a.DJID00) SFBBCJ from  YS_SYBBCJ a where DJID00=:DJID00"),
            {{QStringLiteral("DJID00"), djid}}, 1);
        row("print form", QStringLiteral("select a.* from VW_YS_SYJBDJPrint_ZDY a  where DJID00=%1 and MZID00=%2 and rownum=1 ").arg(djid, visit), {}, 1);
        // The outer rownum numbers the case's own foods and the rows with DJID00=0 in one
        // sequence. The minimum of 2 asks for a row beyond a single food.
        row("print foods", QStringLiteral("select rownum XH0000,a.* from (\nselect a.* from VW_YS_SYSPMXPrint_ZDY a where DJID00=%1\nunion all\nselect a.* from VW_YS_SYSPMXPrint_ZDY a where DJID00=0 \n) a").arg(djid), {}, 2);
        row("print specimens", QStringLiteral("select rownum XH0000,a.* from (\nselect  a.* from VW_YS_SYBBMXPrint_ZDY a where DJID00=%1\nunion all\nselect a.* from VW_YS_SYBBMXPrint_ZDY a where DJID00=0 \n) a").arg(djid), {}, 2);
        row("case list", QStringLiteral("select a.*   from VW_YS_SYJBDJ a where 1=1 \n and ZT0000=0\n and GHRQ00>='20260101'\n and GHRQ00<='20261231'\n and MZZYBZ='0'\n and a.MZH000=:MZH000"),
            {{QStringLiteral("MZH000"), 1}}, 0);
        // The exports ask for no minimum, as doctor 1001 and department 10 may match no demo case;
        // what counts is that the statement runs with its joins, conversions and quoted Chinese
        // headings.
        row("export specimens", exportStatement({QStringLiteral("trim(MZH000) \"门诊号\""), QStringLiteral("BBLX00 \"标本类型\""), QStringLiteral("BBSL00 \"标本数量\""),
                                                 QStringLiteral("BBDW00 \"标本单位\""), when("CYRQ00||CYSJ00") + QStringLiteral(" \"采样日期\""),
                                                 QStringLiteral("BZ0000 \"备注\""), QStringLiteral("' ' \"导入状态描述\"")},
                                                QStringLiteral("from YS_SYBBCJ t,VW_YS_SYJBDJ tt  where t.DJID00=tt.DJID00 "), QStringLiteral("tt."), QStringLiteral(" order by MZH000 ")), {}, 0);
        // Headings such as "省/直辖市" and "地市" occur twice, once for the place of purchase (GM...)
        // and once for the place of eating (JS...), so a result with repeated column names must be
        // accepted. decode turns 'Y' into 是 and anything else into 否, including NULL and the 'M'
        // that the write test below stores.
        row("export foods", exportStatement({QStringLiteral("trim(MZH000) \"门诊号\""), QStringLiteral("SPMC00 \"食品名称\""), QStringLiteral("SPFL00 \"食品分类\""),
                                             QStringLiteral("JGBZFS \"加工或包装方式\""), QStringLiteral("SPPP00 \"食品品牌\""), QStringLiteral("SCCJ00 \"生产厂家\""),
                                             QStringLiteral("JSCSLX \"进食场所\""), QStringLiteral("GMCSLX \"购买场所\""), QStringLiteral("GMJNJW \"境内/境外\""),
                                             QStringLiteral("GMDZSF \"省/直辖市\""), QStringLiteral("GMDZCS \"地市\""), QStringLiteral("GMDZXQ \"区县\""),
                                             QStringLiteral("GMDZ00 \"地址\""), QStringLiteral("JSJNJW \"境内/境外\""), QStringLiteral("JSDZSF \"省/直辖市\""),
                                             QStringLiteral("JSDZCS \"地市\""), QStringLiteral("JSDZXQ \"区县\""), QStringLiteral("JSDZ00 \"地址\""),
                                             QStringLiteral("JSRS00 \"进食人数\""), when("JSRQ00||JSSJ00") + QStringLiteral(" \"进食时间\""),
                                             QStringLiteral("decode(QTRQK0,'Y','是','否') \"其他人是否发病\""), QStringLiteral("' ' \"导入状态描述\"")},
                                            QStringLiteral("from YS_SYSPMX t,VW_YS_SYJBDJ tt  where t.DJID00=tt.DJID00 "), QStringLiteral("tt."), QStringLiteral(" order by MZH000 ")), {}, 0);
        // Sorting by BSNO00 after MZH000 keeps the entries that share an outpatient number in
        // their own order.
        row("export history", exportStatement({QStringLiteral("trim(MZH000) \"门诊号\""), QStringLiteral("b.BSMC00 \"既往病史\""), QStringLiteral("b.BSMS00 \"描述\""),
                                               QStringLiteral("' ' \"导入状态描述\"")},
                                              QStringLiteral("from VW_YS_SYJBDJ a,VW_YS_SYJBBS b  where a.DJID00=b.DJID00 "), QStringLiteral("a."), QStringLiteral(" order by a.MZH000,b.BSNO00 ")), {}, 0);
        row("export diagnoses", exportStatement({QStringLiteral("trim(a.MZH000) \"门诊号\""), QStringLiteral("b.ZDMC00 \"诊断结果\""), QStringLiteral("b.ZDMS00 \"描述\""),
                                                 QStringLiteral("' ' \"导入状态描述\"")},
                                                QStringLiteral("from VW_YS_SYJBDJ a,VW_YS_SYJBZD b  where a.DJID00=b.DJID00 "), QStringLiteral("a."), QStringLiteral(" order by a.MZH000,b.ZDNO00 ")), {}, 0);
        // Unlike the other joined exports, this one has no blank status column at its end.
        row("export symptoms", exportStatement({QStringLiteral("trim(a.MZH000) \"门诊号\""), QStringLiteral("b.ZZLB00 \"症状类别\""), QStringLiteral("b.ZZMC00 \"症状名称\""),
                                                QStringLiteral("b.ZZZLB0 \"子症状类别\""), QStringLiteral("b.ZZBX00 \"症状表现\"")},
                                               QStringLiteral("from VW_YS_SYJBDJ a,VW_YS_SYJBZZ b  where a.DJID00=b.DJID00 "), QStringLiteral("a."), QStringLiteral(" order by a.MZH000,b.ZZNO00 ")), {}, 0);
        // Reads a single view, so the department column needs no alias, and "where 1=1" gives the
        // shared conditions something to follow. nvl2 converts the time of death just when SWSJ00
        // is present and otherwise gives an empty text.
        row("export cases", exportStatement({hospital("医疗机构省") + QStringLiteral(" \"省\""), hospital("医疗机构地市") + QStringLiteral(" \"地市\""),
                                             hospital("医疗机构区县") + QStringLiteral(" \"区县\""), hospital("医疗机构哨点医院") + QStringLiteral(" \"哨点医院\""),
                                             QStringLiteral("YSXM00 \"接诊医生\""), when("CZRQ00||CZSJ00") + QStringLiteral(" \"填表时间\""),
                                             when("FBRQ00||FBSJ00") + QStringLiteral(" \"发病时间\""), when("JZRQ00||JZSJ00") + QStringLiteral(" \"就诊时间\""),
                                             QStringLiteral("trim(MZH000) \"门诊号\""), QStringLiteral("decode(CZFZBZ,'1','是','否') \"是否复诊\""),
                                             QStringLiteral("decode(MZZYBZ,'1','是','否') \"是否住院\""), QStringLiteral("ZYH000 \"住院号\""),
                                             QStringLiteral("nvl2(SWSJ00,") + when("SWRQ00||SWSJ00") + QStringLiteral(",'') \"死亡时间\""),
                                             QStringLiteral("HZXM00 \"患者姓名\""), QStringLiteral("JHRXM0 \"监护人姓名\""), QStringLiteral("BRXB00 \"患者性别\""),
                                             QStringLiteral("BRZY00 \"患者职业\""), QStringLiteral("SFZH00 \"身份证号码\""),
                                             QStringLiteral("to_char(to_date(BRCSRQ,'YYYYMMDD'),'YYYY-MM-DD') \"出生日期\""), QStringLiteral("BRLXDH \"联系电话\""),
                                             QStringLiteral("GZDWMC \"工作单位\""), QStringLiteral("BRLS00 \"患者属于\""), QStringLiteral("DZSF00 \"省\""),
                                             QStringLiteral("DZDJS0 \"地市\""), QStringLiteral("DZXQ00 \"区县\""), QStringLiteral("BRLXDZ \"具体住址\""),
                                             QStringLiteral("decode(ZQYKSS,'Y','是','否') \"是否使用抗生素\""), QStringLiteral("KSSMC0 \"抗生素名称\""),
                                             QStringLiteral("' ' \"数据验证通过\"")},
                                            QStringLiteral("from VW_YS_SYJBDJ  where 1=1 "), QString(), QStringLiteral(" order by MZH000 ")), {}, 0);
    }

    void queries()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantMap, binds);
        QFETCH(int, minimumRows);
        const int n = rows(sql, binds);
        // Separate from the next check so that a failed statement is not reported as one with too
        // few rows. For a minimum of 0 this check alone decides.
        QVERIFY2(n >= 0, "statement failed");
        QVERIFY2(n >= minimumRows, qPrintable(QString::number(n)));
    }

    // Every patient's address can be entered: only the cities that have no county
    // level in the national codes (东莞市, 中山市, 儋州市) come without counties.
    void everyCityHasItsCounties()
    {
        // Counts the cities that no entry names as its parent, apart from the three exceptions,
        // and expects none.
        QCOMPARE(rows(QStringLiteral("select c.XXZDID from VM_BM_BRXXZD c where c.ZDLB00='2' and not exists "
                                     "(select 1 from VM_BM_BRXXZD x where x.FJDID0=c.XXZDID) and c.XXZDID not in (441900, 442000, 460400)")),
                 0);
        // An exact count, where the provinces row above sets just a minimum. It also keeps the
        // first check from passing on an empty dictionary, which would have no city to complain
        // about.
        QCOMPARE(rows(QStringLiteral("select XXZDID from VM_BM_BRXXZD where ZDLB00='1'")), 34);
    }

    // The scripts create every object under an unquoted name: on an Oracle server
    // that is the upper-case name the plug-in's unquoted statements look for.
    void scriptsQuoteNoObjectName()
    {
        // Matches a double quote right after the object kind, in any letter case and across line
        // breaks: create view "Foo" is caught, create view FOO is not. Views, tables and sequences
        // are covered, other kinds of object are not.
        static const QRegularExpression quoted(QStringLiteral("create\\s+(or\\s+replace\\s+)?(view|table|sequence)\\s+\""),
                                               QRegularExpression::CaseInsensitiveOption);
        const QStringList scripts = QDir(QStringLiteral(":/schema")).entryList({QStringLiteral("*.sql")});
        // A resource folder that cannot be found gives an empty list, and the loop would then pass
        // without reading anything. One known script shows that the listing worked.
        QVERIFY(scripts.contains(QStringLiteral("views_host.sql")));
        for (const QString &name : scripts) {
            QFile f(QStringLiteral(":/schema/") + name);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const auto m = quoted.match(QString::fromUtf8(f.readAll()));
            // The message shows the script and the text that matched.
            QVERIFY2(!m.hasMatch(), qPrintable(name + QStringLiteral(": ") + m.captured(0)));
        }
    }

    // Covers the whole view, registered cases as well as waiting visits. A value that cannot be
    // converted makes the statement fail or stop early, so its row count would fall short of the
    // plain select's.
    void waitingVisitsCarryConvertibleDatesAndTimes()
    {
        QCOMPARE(rows(QStringLiteral("select to_date(JZRQ00,'YYYY.MM.DD'), to_date(FBRQ00,'YYYY.MM.DD'), to_date(BRCSRQ,'YYYY.MM.DD'),"
                                     " to_date(JZSJ00,'HH24:MI:SS'), to_date(FBSJ00,'HH24:MI:SS') from VW_YS_SYJBDJ")),
                 rows(QStringLiteral("select * from VW_YS_SYJBDJ")));
        // to_date passes NULL through without an error, so missing values need a check of their
        // own. FBRQ00 and BRCSRQ are not part of it and may be NULL.
        QCOMPARE(data->Value(QStringLiteral("select count(*) from VW_YS_SYJBDJ where JZRQ00 is null or JZSJ00 is null or FBSJ00 is null")),
                 QStringLiteral("0"));
    }

    // The writes follow one another with no commit, so the rollback at the end has to take back
    // the whole group.
    void writesOfTheFoodAndSpecimenPages()
    {
        QSqlQuery q = run(QStringLiteral("insert into YS_SYSPMX (ID0000, DJID00, SPMC00, JSRQ00, JSSJ00, JSRS00, QTRQK0)"
                                         " values (SQ_YS_SYSPMX_ID0000.nextval, :DJID00, :SPMC00, :JSRQ00, :JSSJ00, :JSRS00, :QTRQK0)"),
                          {{QStringLiteral("DJID00"), djid.toLongLong()}, {QStringLiteral("SPMC00"), QStringLiteral("凉拌木耳")},
                           {QStringLiteral("JSRQ00"), QStringLiteral("20261220")}, {QStringLiteral("JSSJ00"), QStringLiteral("12:30:00")},
                           {QStringLiteral("JSRS00"), QStringLiteral("3")}, {QStringLiteral("QTRQK0"), QStringLiteral("M")}});
        QVERIFY(q.isActive());
        QVERIFY(run(QStringLiteral("update YS_SYJBDJ set SFHYSP='Y' where DJID00=") + djid).isActive());
        // Oracle allows delete without "from", and the statement is run in that form.
        QVERIFY(run(QStringLiteral("delete YS_SYBBCJ where DJID00=") + djid).isActive());
        // Shows that the delete took effect; without this, the count after the rollback would
        // prove nothing.
        QCOMPARE(data->Value(QStringLiteral("select count(*) from YS_SYBBCJ where DJID00=") + djid), QStringLiteral("0"));
        QVERIFY(run(QStringLiteral("RollBack")).isActive());
        // The case was chosen for having specimens, so at least one must be back.
        QVERIFY(data->Value(QStringLiteral("select count(*) from YS_SYBBCJ where DJID00=") + djid).toInt() > 0);
    }

    // A doctor's Chinese text fills the width of a text column; a server counting bytes would take a third.
    void typedTextColumnsCountCharacters()
    {
        // Uses a query of its own instead of run(), because the statement is prepared once and
        // executed twice, and the second failure is expected and should not be logged.
        QSqlQuery q(data->db);
        QVERIFY(q.prepare(QStringLiteral("update YS_SYJBDJ set HZXM00=:HZXM00, BRLXDZ=:BRLXDZ where DJID00=") + djid));
        // Forty characters exactly fill HZXM00. Each takes three bytes in UTF-8, so a limit
        // counted in bytes would see 120 and refuse them; the 200 characters of the address would
        // count as 600.
        q.bindValue(QStringLiteral(":HZXM00"), QString(40, QChar(0x6C5F)));
        q.bindValue(QStringLiteral(":BRLXDZ"), QString(200, QChar(0x8DEF)));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        // One character more than fits. The address keeps its earlier binding, so the name alone
        // can cause the refusal.
        q.bindValue(QStringLiteral(":HZXM00"), QString(41, QChar(0x6C5F)));
        QVERIFY(!q.exec());
        // The message must have Oracle's wording and count characters: 41, not 123 bytes.
        QCOMPARE(q.lastError().text(), QStringLiteral("ORA-12899: value too large for column \"YS_SYJBDJ\".\"HZXM00\" (actual: 41, maximum: 40)"));
        // Takes back the first update, which succeeded, so the case regains its name and address.
        QVERIFY(run(QStringLiteral("RollBack")).isActive());
    }
};

QTEST_GUILESS_MAIN(TestStatements)
#include "tst_statements.moc"
