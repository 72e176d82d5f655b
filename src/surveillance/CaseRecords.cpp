#include "surveillance/CaseRecords.h"

#include "casequery/CaseWorkbookSheets.h"
#include "surveillance/SheetReads.h"

#include <QHash>

namespace {

enum Sheet { Cases = 0, Symptoms = 1, Diagnoses = 2, Exposures = 4, Specimens = 5 }; // in tab order

const WorkbookSheet &sheet(Sheet s)
{
    return CaseWorkbookSheets().at(s);
}

// A column of the sheet by its heading (and sub-heading).
QString column(Sheet s, const char *heading, const char *subHeading = "")
{
    return SheetColumnExpression(sheet(s), QString::fromUtf8(heading), QString::fromUtf8(subHeading));
}

// The registration of each row, first in every read.
QString keyColumn(Sheet s)
{
    return sheet(s).deptAlias + QStringLiteral("DJID00");
}

// The text fields of the case sheet, in the order of the statement's columns.
struct CaseField {
    const char *column;
    QString CaseRecord::*field;
};

const CaseField kCaseFields[] = {
    {"门诊号", &CaseRecord::outpatient}, {"填表时间", &CaseRecord::filled},  {"发病时间", &CaseRecord::onset},
    {"就诊时间", &CaseRecord::visit},    {"死亡时间", &CaseRecord::death},   {"患者姓名", &CaseRecord::patient},
    {"监护人姓名", &CaseRecord::guardian}, {"身份证号码", &CaseRecord::idCard}, {"出生日期", &CaseRecord::birth},
    {"联系电话", &CaseRecord::phone},
};

// The view's own columns behind them: the keys that open a case.
const CaseField kCaseKeys[] = {
    {"KPH000", &CaseRecord::card}, {"ZYGHID", &CaseRecord::visitId}, {"GHRQ00", &CaseRecord::visitDate},
    {"BRID00", &CaseRecord::patientId}, {"MZZYBZ", &CaseRecord::visitKind},
};

QStringList caseColumns()
{
    QStringList columns{keyColumn(Cases), QStringLiteral("SFHYSP"), QStringLiteral("SFBBCJ")};
    for (const CaseField &f : kCaseFields) columns << column(Cases, f.column);
    for (const CaseField &f : kCaseKeys) columns << QString::fromUtf8(f.column);
    return columns;
}

CaseRecord caseOf(const QStringList &row)
{
    CaseRecord c;
    c.registration = row.at(0).toLongLong();
    c.foodAnswered = row.at(1) == u"Y";
    c.specimenAnswered = row.at(2) == u"Y";
    int i = 3;
    for (const CaseField &f : kCaseFields) c.*f.field = row.at(i++);
    for (const CaseField &f : kCaseKeys) c.*f.field = row.at(i++);
    return c;
}

QStringList placeColumns(const char *group)
{
    QStringList columns;
    for (const char *part : {"省/直辖市", "地市", "区县", "地址"}) columns << column(Exposures, group, part);
    return columns;
}

QStringList foodColumns()
{
    return QStringList{keyColumn(Exposures), column(Exposures, "食品名称"), column(Exposures, "进食时间"),
                       QStringLiteral("t.JSCS00"), QStringLiteral("t.GMDD00")}
         + placeColumns("进食地点") + placeColumns("购买地点");
}

// A place's province, city and district, run together.
QString area(const QStringList &row, int first)
{
    return row.at(first) + row.at(first + 1) + row.at(first + 2);
}

FoodRecord foodOf(const QStringList &row)
{
    return {row.at(1), row.at(2), row.at(3), area(row, 5), row.at(8), row.at(4), area(row, 9), row.at(12)};
}

QStringList specimenColumns()
{
    return {keyColumn(Specimens), column(Specimens, "标本类型"), column(Specimens, "采样日期")};
}

struct Reads {
    QList<SheetRead> list;
    int symptoms = -1, diagnoses = -1, foods = -1, specimens = -1; // positions in list, -1 when not read
};

// The case sheet first.
Reads readsOf(const CaseExportFilter &filter, CaseParts parts)
{
    Reads reads;
    const auto add = [&](Sheet s, const QStringList &columns) {
        reads.list.append({SheetStatement(sheet(s), filter, columns), {}});
        return int(reads.list.size() - 1);
    };
    add(Cases, caseColumns());
    reads.foods = add(Exposures, foodColumns());
    if (parts == CaseParts::ForClusters) return reads;
    reads.symptoms = add(Symptoms, {keyColumn(Symptoms)});
    reads.diagnoses = add(Diagnoses, {keyColumn(Diagnoses)});
    reads.specimens = add(Specimens, specimenColumns());
    return reads;
}

}

QList<CaseRecord> ReadCaseRecords(const QSqlDatabase &db, const CaseExportFilter &filter, CaseParts parts)
{
    Reads reads = readsOf(filter, parts);
    RunSheetReads(db, reads.list);
    QList<CaseRecord> cases;
    cases.reserve(reads.list[0].rows.size());
    for (const QStringList &row : reads.list[0].rows) cases.append(caseOf(row));
    QHash<qint64, CaseRecord *> registered;
    for (CaseRecord &c : cases)
        if (c.registration != 0) registered.insert(c.registration, &c);
    // Each row of another sheet to its case; there is none for a row whose case the filter left out.
    const auto each = [&](int read, auto take) {
        if (read < 0) return;
        for (const QStringList &row : reads.list[read].rows)
            if (CaseRecord *c = registered.value(row.at(0).toLongLong())) take(*c, row);
    };
    each(reads.symptoms, [](CaseRecord &c, const QStringList &) { ++c.symptoms; });
    each(reads.diagnoses, [](CaseRecord &c, const QStringList &) { ++c.diagnoses; });
    each(reads.foods, [](CaseRecord &c, const QStringList &row) { c.foods.append(foodOf(row)); });
    each(reads.specimens, [](CaseRecord &c, const QStringList &row) { c.specimens.append({row.at(1), row.at(2)}); });
    return cases;
}
