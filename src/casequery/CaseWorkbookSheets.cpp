/*
 * Describes the sheets of the export workbook as data and turns a description into its select
 * statement. A column holds its headings next to its SQL expression and alias, so the layout of a
 * sheet and its query come from one list. CaseWorkbookSheets builds the descriptions once;
 * SheetStatement joins the expressions, the source, the conditions of SharedConditions and the
 * order. Those conditions begin with " and ", so every source has to end inside a where clause.
 */
#include "casequery/CaseWorkbookSheets.h"

#include <QStringList>

namespace {

// Takes an SQL expression, not a value: a yyyymmdd date joined to an hh:mi:ss time. 20240305 and
// 08:30:00 become 2024-03-05 08:30; the seconds are dropped.
QString when(const char *dateAndTime)
{
    return QStringLiteral("to_char(to_date(%1,'yyyymmddhh24:mi:ss'),'yyyy-mm-dd hh24:mi')").arg(QLatin1StringView(dateAndTime));
}

// Reads one entry of BM_TYZD00 as a subquery, so every row of the sheet repeats the same value.
// Without rownum=1 a second row of that name would make the whole statement fail; no row gives an
// empty cell. The entry goes between the quotes as it stands, so it has to be a fixed text without
// a quote.
QString hospital(const char *entry)
{
    return QStringLiteral("(select MC0000 from BM_TYZD00 where zdmc00='%1' and rownum=1)").arg(QString::fromUtf8(entry));
}

// A column with a single heading; its sub heading stays empty. An empty expression marks a column
// that the statement does not select.
SheetColumn column(const char *heading, const QString &expression, const char *alias)
{
    return {QString::fromUtf8(heading), {}, expression, QString::fromUtf8(alias)};
}

SheetColumn column(const char *heading, const char *expression, const char *alias)
{
    return column(heading, QString::fromUtf8(expression), alias);
}

// Columns under a common heading repeat the group's text, and the sub heading tells them apart.
SheetColumn grouped(const char *group, const char *subHeading, const QString &expression, const char *alias)
{
    return {QString::fromUtf8(group), QString::fromUtf8(subHeading), expression, QString::fromUtf8(alias)};
}

SheetColumn grouped(const char *group, const char *subHeading, const char *expression, const char *alias)
{
    return grouped(group, subHeading, QString::fromUtf8(expression), alias);
}

// Without an expression, so SheetStatement leaves it out and the query returns no value for it.
const SheetColumn kNumber = column("序号", QString(), "");
// Selects a single space, so unlike kNumber it does take a place in the query's result.
const SheetColumn kImportStatus = column("导入状态描述", "' '", "导入状态描述");

// One row per case, straight from the view. The aliases 省, 地市 and 区县 occur twice, for the hospital
// and for the home address, so an alias alone does not identify a column. The time of death is
// converted only where SWSJ00 is filled; otherwise the cell stays empty.
WorkbookSheet cases()
{
    return {
        .name = QStringLiteral("病例信息"),
        .headingRows = 2,
        .columns = {
            kNumber,
            grouped("医疗机构", "省", hospital("医疗机构省"), "省"),
            grouped("医疗机构", "地市", hospital("医疗机构地市"), "地市"),
            grouped("医疗机构", "区县", hospital("医疗机构区县"), "区县"),
            grouped("医疗机构", "哨点医院", hospital("医疗机构哨点医院"), "哨点医院"),
            grouped("医疗机构", "接诊医生", "YSXM00", "接诊医生"),
            column("填表时间", when("CZRQ00||CZSJ00"), "填表时间"),
            column("发病时间", when("FBRQ00||FBSJ00"), "发病时间"),
            column("就诊时间", when("JZRQ00||JZSJ00"), "就诊时间"),
            column("门诊号", "trim(MZH000)", "门诊号"),
            column("是否复诊", "decode(CZFZBZ,'1','是','否')", "是否复诊"),
            column("是否住院", "decode(MZZYBZ,'1','是','否')", "是否住院"),
            column("住院号", "ZYH000", "住院号"),
            column("死亡时间", QStringLiteral("nvl2(SWSJ00,") + when("SWRQ00||SWSJ00") + QStringLiteral(",'')"), "死亡时间"),
            column("患者姓名", "HZXM00", "患者姓名"),
            column("监护人姓名", "JHRXM0", "监护人姓名"),
            column("患者性别", "BRXB00", "患者性别"),
            column("患者职业", "BRZY00", "患者职业"),
            column("身份证号码", "SFZH00", "身份证号码"),
            column("出生日期", "to_char(to_date(BRCSRQ,'YYYYMMDD'),'YYYY-MM-DD')", "出生日期"),
            column("联系电话", "BRLXDH", "联系电话"),
            column("工作单位", "GZDWMC", "工作单位"),
            column("患者属于", "BRLS00", "患者属于"),
            grouped("现住地址", "省", "DZSF00", "省"),
            grouped("现住地址", "地市", "DZDJS0", "地市"),
            grouped("现住地址", "区县", "DZXQ00", "区县"),
            grouped("现住地址", "具体住址", "BRLXDZ", "具体住址"),
            column("是否使用抗生素", "decode(ZQYKSS,'Y','是','否')", "是否使用抗生素"),
            column("抗生素名称", "KSSMC0", "抗生素名称"),
            column("导入状态描述", "' '", "数据验证通过"),
        },
        .centredColumns = 31, // one column wider than the sheet, as the import template has it
        .wideColumns = {{29, 24}, {31, 24}},
        .source = QStringLiteral("from VW_YS_SYJBDJ  where 1=1 "),
        .deptAlias = QString(), // the view has no alias here
        .order = QStringLiteral(" order by MZH000 "),
    };
}

// One row per symptom: the join repeats a case for each of its symptoms and drops a case that has
// none. In wideColumns the first number is the column counted from 1 and the second its width, so
// 7 is the last column here; adding a column before it means adjusting that number.
WorkbookSheet symptoms()
{
    return {
        .name = QStringLiteral("症状信息"),
        .headingRows = 1,
        .columns = {
            kNumber,
            column("门诊号", "trim(a.MZH000)", "门诊号"),
            column("症状类别", "b.ZZLB00", "症状类别"),
            column("症状名称", "b.ZZMC00", "症状名称"),
            column("子症状类别", "b.ZZZLB0", "子症状类别"),
            column("症状表现", "b.ZZBX00", "症状表现"),
            column("导入状态描述", QString(), ""), // no statement column: its cells stay empty
        },
        .wideColumns = {{7, 20}},
        .source = QStringLiteral("from VW_YS_SYJBDJ a,VW_YS_SYJBZZ b  where a.DJID00=b.DJID00 "),
        .deptAlias = QStringLiteral("a."),
        .order = QStringLiteral(" order by a.MZH000,b.ZZNO00 "),
    };
}

// Joined like the symptoms, one row per diagnosis, in the order of ZDNO00 within an outpatient
// number.
WorkbookSheet diagnoses()
{
    return {
        .name = QStringLiteral("初步诊断"),
        .headingRows = 1,
        .columns = {
            kNumber,
            column("门诊号", "trim(a.MZH000)", "门诊号"),
            column("诊断结果", "b.ZDMC00", "诊断结果"),
            column("描述", "b.ZDMS00", "描述"),
            kImportStatus,
        },
        .wideColumns = {{5, 20}},
        .source = QStringLiteral("from VW_YS_SYJBDJ a,VW_YS_SYJBZD b  where a.DJID00=b.DJID00 "),
        .deptAlias = QStringLiteral("a."),
        .order = QStringLiteral(" order by a.MZH000,b.ZDNO00 "),
    };
}

// MZH000 stands without an alias in the column list, which works as long as VW_YS_SYJBBS has no
// column of that name; otherwise the database rejects it as ambiguous.
WorkbookSheet history()
{
    return {
        .name = QStringLiteral("既往病史"),
        .headingRows = 1,
        .columns = {
            kNumber,
            column("门诊号", "trim(MZH000)", "门诊号"),
            column("既往病史", "b.BSMC00", "既往病史"),
            column("描述", "b.BSMS00", "描述"),
            kImportStatus,
        },
        .wideColumns = {{5, 20}},
        .source = QStringLiteral("from VW_YS_SYJBDJ a,VW_YS_SYJBBS b  where a.DJID00=b.DJID00 "),
        .deptAlias = QStringLiteral("a."),
        .order = QStringLiteral(" order by a.MZH000,b.BSNO00 "),
    };
}

// One row per food item. Here the view is named tt, and deptAlias has to match that name, since it
// is put before JZKS00 in the department condition. The purchase and eating places share their sub
// headings and aliases, so only the group heading separates them.
WorkbookSheet exposures()
{
    return {
        .name = QStringLiteral("暴露信息"),
        .headingRows = 2,
        .columns = {
            kNumber,
            column("门诊号", "trim(MZH000)", "门诊号"),
            column("食品名称", "SPMC00", "食品名称"),
            column("食品分类", "SPFL00", "食品分类"),
            column("加工及包装方式", "JGBZFS", "加工或包装方式"),
            column("食品品牌", "SPPP00", "食品品牌"),
            column("生产厂家", "SCCJ00", "生产厂家"),
            column("进食场所", "JSCSLX", "进食场所"),
            column("购买场所", "GMCSLX", "购买场所"),
            grouped("购买地点", "境内/境外", "GMJNJW", "境内/境外"),
            grouped("购买地点", "省/直辖市", "GMDZSF", "省/直辖市"),
            grouped("购买地点", "地市", "GMDZCS", "地市"),
            grouped("购买地点", "区县", "GMDZXQ", "区县"),
            grouped("购买地点", "地址", "GMDZ00", "地址"),
            grouped("进食地点", "境内/境外", "JSJNJW", "境内/境外"),
            grouped("进食地点", "省/直辖市", "JSDZSF", "省/直辖市"),
            grouped("进食地点", "地市", "JSDZCS", "地市"),
            grouped("进食地点", "区县", "JSDZXQ", "区县"),
            grouped("进食地点", "地址", "JSDZ00", "地址"),
            column("进食人数", "JSRS00", "进食人数"),
            column("进食时间", when("JSRQ00||JSSJ00"), "进食时间"),
            column("其他人是否发病", "decode(QTRQK0,'Y','是','否')", "其他人是否发病"),
            kImportStatus,
        },
        .wideColumns = {{5, 24}, {22, 24}, {23, 24}},
        .source = QStringLiteral("from YS_SYSPMX t,VW_YS_SYJBDJ tt  where t.DJID00=tt.DJID00 "),
        .deptAlias = QStringLiteral("tt."),
        .order = QStringLiteral(" order by MZH000 "),
    };
}

// One row per specimen. Some aliases differ from their headings: the column headed 采样量 is selected
// as 标本数量.
WorkbookSheet specimens()
{
    return {
        .name = QStringLiteral("标本信息"),
        .headingRows = 1,
        .columns = {
            kNumber,
            column("门诊号", "trim(MZH000)", "门诊号"),
            column("标本类型", "BBLX00", "标本类型"),
            column("采样量", "BBSL00", "标本数量"),
            column("单位", "BBDW00", "标本单位"),
            column("采样日期", when("CYRQ00||CYSJ00"), "采样日期"),
            column("备注", "BZ0000", "备注"),
            kImportStatus,
        },
        .wideColumns = {{8, 20}},
        .source = QStringLiteral("from YS_SYBBCJ t,VW_YS_SYJBDJ tt  where t.DJID00=tt.DJID00 "),
        .deptAlias = QStringLiteral("tt."),
        .order = QStringLiteral(" order by MZH000 "),
    };
}

QList<WorkbookSheet> allSheets()
{
    QList<WorkbookSheet> sheets{cases(), symptoms(), diagnoses(), history(), exposures(), specimens()};
    // A count of 0 means that the sheet named none, and all its columns are centred: 7 for the
    // symptoms. The cases keep their own 31.
    for (WorkbookSheet &s : sheets)
        if (s.centredColumns == 0) s.centredColumns = int(s.columns.size());
    return sheets;
}

}

const QList<WorkbookSheet> &CaseWorkbookSheets()
{
    // Built on the first call, once even if several threads ask at the same time, and kept until
    // the program ends, so callers may hold the reference. It copies kNumber and kImportStatus, so
    // it must not be called while static objects are still being set up.
    static const QList<WorkbookSheet> sheets = allSheets();
    return sheets;
}

QString SheetStatement(const WorkbookSheet &sheet, const CaseExportFilter &filter)
{
    QStringList columns;
    // Skipping columns without an expression shifts the result against the sheet: the symptoms
    // have seven columns but select five, so the first selected value belongs to the second
    // column.
    for (const SheetColumn &c : sheet.columns)
        if (!c.expression.isEmpty()) columns << c.expression + QStringLiteral(" \"") + c.alias + u'"';
    return SheetStatement(sheet, filter, columns);
}

// Lets a caller select other columns over the same rows in the same order. The shared conditions,
// apart from the department's, carry no alias, so their columns may occur in only one of the
// source's tables.
QString SheetStatement(const WorkbookSheet &sheet, const CaseExportFilter &filter, const QStringList &columns)
{
    return QStringLiteral("select ") + columns.join(u',') + u' ' + sheet.source + SharedConditions(filter, sheet.deptAlias)
         + sheet.order;
}

// Both headings have to match exactly: 省 under 现住地址 gives DZSF00, under 医疗机构 the hospital
// subquery. A column with a single heading needs an empty subHeading. An empty result means either
// no such column or one without an expression.
QString SheetColumnExpression(const WorkbookSheet &sheet, const QString &heading, const QString &subHeading)
{
    for (const SheetColumn &c : sheet.columns)
        if (c.heading == heading && c.subHeading == subHeading) return c.expression;
    return {};
}
