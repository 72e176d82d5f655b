#include "surveillance/CaseRecords.h"

#include "casequery/CaseWorkbookSheets.h"
#include "casequery/SnapshotReading.h"
#include "surveillance/CheckStatements.h"
#include "surveillance/SheetReads.h"

#include <QHash>
#include <QThread>
#include <algorithm>
#include <vector>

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

// A text field of the case: a column of the case sheet under its heading, or
// one of the view's own columns, the keys that open a case.
struct CaseField {
    const char *column;
    QString CaseRecord::*field;
    bool ofSheet;
    bool forClusters; // the grouping and its listing need it
};

const CaseField kCaseFields[] = {
    {"门诊号", &CaseRecord::outpatient, true, false},  {"填表时间", &CaseRecord::filled, true, false},
    {"发病时间", &CaseRecord::onset, true, true},      {"就诊时间", &CaseRecord::visit, true, false},
    {"死亡时间", &CaseRecord::death, true, false},     {"患者姓名", &CaseRecord::patient, true, true},
    {"监护人姓名", &CaseRecord::guardian, true, false}, {"身份证号码", &CaseRecord::idCard, true, false},
    {"出生日期", &CaseRecord::birth, true, false},     {"联系电话", &CaseRecord::phone, true, false},
    {"KPH000", &CaseRecord::card, false, true},        {"ZYGHID", &CaseRecord::visitId, false, false},
    {"GHRQ00", &CaseRecord::visitDate, false, false},  {"BRID00", &CaseRecord::patientId, false, true},
    {"MZZYBZ", &CaseRecord::visitKind, false, false},
};

QList<const CaseField *> caseFields(CaseParts parts)
{
    QList<const CaseField *> fields;
    for (const CaseField &f : kCaseFields)
        if (parts == CaseParts::ForCheck || f.forClusters) fields << &f;
    return fields;
}

// The sheet's order, last.
const char kOrder[] = "MZH000";

QStringList caseColumns(const QList<const CaseField *> &fields)
{
    QStringList columns{QStringLiteral("DJID00"), QStringLiteral("SFHYSP"), QStringLiteral("SFBBCJ")};
    for (const CaseField *f : fields) columns << (f->ofSheet ? column(Cases, f->column) : QString::fromUtf8(f->column));
    return columns << QString::fromUtf8(kOrder);
}

// As the database orders the texts of "order by MZH000": by their bytes, none first.
void orderAsTheSheet(QList<QStringList> &rows)
{
    std::vector<std::pair<QByteArray, qsizetype>> order;
    order.reserve(size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i) order.emplace_back(rows.at(i).last().toUtf8(), i);
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<QStringList> ordered;
    ordered.reserve(rows.size());
    for (const auto &o : order) ordered.append(std::move(rows[o.second]));
    rows = std::move(ordered);
}

CaseRecord caseOf(const QStringList &row, const QList<const CaseField *> &fields)
{
    CaseRecord c;
    c.registration = row.at(0).toLongLong();
    c.foodAnswered = row.at(1) == u"Y";
    c.specimenAnswered = row.at(2) == u"Y";
    int i = 3;
    for (const CaseField *f : fields) c.*(f->field) = row.at(i++);
    return c;
}

QStringList placeColumns(const char *group)
{
    QStringList columns;
    for (const char *part : {"省/直辖市", "地市", "区县", "地址"}) columns << column(Exposures, group, part);
    return columns;
}

// The grouping needs no time of eating.
QStringList foodColumns(CaseParts parts)
{
    const QString eatenAt = parts == CaseParts::ForCheck ? column(Exposures, "进食时间") : QStringLiteral("null");
    return QStringList{QStringLiteral("t.DJID00"), column(Exposures, "食品名称"), eatenAt,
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
    return {QStringLiteral("t.DJID00"), column(Specimens, "标本类型"), column(Specimens, "采样日期")};
}

// The reads' positions in list, by sheet.
struct Reads {
    QList<SheetRead> list;
    QList<int> cases, symptoms, diagnoses, foods, specimens;
};

// The registration of each row first in every read.
void addReads(Reads &reads, const CaseExportFilter &filter, CaseParts parts, const QList<const CaseField *> &fields)
{
    const auto add = [&](QList<int> &positions, const QString &statement) {
        positions.append(int(reads.list.size()));
        reads.list.append({statement, {}});
    };
    const Visits visits = parts == CaseParts::ForCheck ? Visits::All : Visits::Registered;
    add(reads.cases, CaseRowsStatement(filter, caseColumns(fields), visits));
    add(reads.foods, DetailRowsStatement(DetailSheet::Foods, filter, foodColumns(parts)));
    if (parts == CaseParts::ForClusters) return;
    add(reads.symptoms, ItemCountStatement(ItemSheet::Symptoms, filter));
    add(reads.diagnoses, ItemCountStatement(ItemSheet::Diagnoses, filter));
    add(reads.specimens, DetailRowsStatement(DetailSheet::Specimens, filter, specimenColumns()));
}

// Where the reads run side by side, a long range is read in parts, as many
// as the cores can run together with the five reads of each.
QList<CaseExportFilter> rangeParts(const QSqlDatabase &db, const CaseExportFilter &filter)
{
    constexpr int kReadsPerPart = 5, kMaxParts = 4, kShortestPartDays = 7;
    const qint64 days = filter.from.daysTo(filter.to) + 1;
    const qint64 fitting = std::min<qint64>(QThread::idealThreadCount() / kReadsPerPart, days / kShortestPartDays);
    const int parts = ReadsOnOwnConnections(db) ? int(std::clamp<qint64>(fitting, 1, kMaxParts)) : 1;
    QList<CaseExportFilter> list;
    QDate from = filter.from;
    for (int i = 1; i <= parts; ++i) {
        CaseExportFilter part = filter;
        part.from = from;
        part.to = i == parts ? filter.to : filter.from.addDays(days * i / parts - 1);
        from = part.to.addDays(1);
        list.append(part);
    }
    return list;
}

QList<QStringList> rowsOf(Reads &reads, const QList<int> &positions)
{
    QList<QStringList> rows;
    for (int i : positions) rows.append(std::move(reads.list[i].rows));
    return rows;
}

}

QList<CaseRecord> ReadCaseRecords(const QSqlDatabase &db, const CaseExportFilter &filter, CaseParts parts)
{
    const QList<const CaseField *> fields = caseFields(parts);
    Reads reads;
    for (const CaseExportFilter &part : rangeParts(db, filter)) addReads(reads, part, parts, fields);
    RunSheetReads(db, reads.list);
    QList<QStringList> caseRows = rowsOf(reads, reads.cases);
    orderAsTheSheet(caseRows);
    QList<CaseRecord> cases;
    cases.reserve(caseRows.size());
    for (const QStringList &row : caseRows) cases.append(caseOf(row, fields));
    QHash<qint64, CaseRecord *> registered;
    for (CaseRecord &c : cases)
        if (c.registration != 0) registered.insert(c.registration, &c);
    // Each row of another sheet to its case; there is none for a row whose case the filter left out.
    const auto each = [&](const QList<int> &positions, auto take) {
        for (const QStringList &row : rowsOf(reads, positions))
            if (CaseRecord *c = registered.value(row.at(0).toLongLong())) take(*c, row);
    };
    each(reads.symptoms, [](CaseRecord &c, const QStringList &row) { c.symptoms = row.at(1).toInt(); });
    each(reads.diagnoses, [](CaseRecord &c, const QStringList &row) { c.diagnoses = row.at(1).toInt(); });
    each(reads.foods, [](CaseRecord &c, const QStringList &row) { c.foods.append(foodOf(row)); });
    each(reads.specimens, [](CaseRecord &c, const QStringList &row) { c.specimens.append({row.at(1), row.at(2)}); });
    return cases;
}
