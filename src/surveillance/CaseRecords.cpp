#include "surveillance/CaseRecords.h"

#include "casequery/CaseWorkbookSheets.h"
#include "casequery/SnapshotReading.h"
#include "surveillance/CheckStatements.h"
#include "surveillance/SheetReads.h"

#include <QHash>
#include <QThread>
#include <algorithm>
#include <tuple>
#include <vector>

namespace {

enum Sheet { Cases = 0, Exposures = 4, Specimens = 5 }; // in tab order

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

// The grouping needs no symptoms nor diagnoses.
QStringList caseColumns(const QList<const CaseField *> &fields, CaseParts parts)
{
    const bool check = parts == CaseParts::ForCheck;
    QStringList columns{QStringLiteral("DJID00"), QStringLiteral("SFHYSP"), QStringLiteral("SFBBCJ"),
                        check ? ItemsTickedColumn(ItemSheet::Symptoms) : QStringLiteral("0"),
                        check ? ItemsTickedColumn(ItemSheet::Diagnoses) : QStringLiteral("0")};
    for (const CaseField *f : fields) columns << (f->ofSheet ? column(Cases, f->column) : QString::fromUtf8(f->column));
    return columns << QString::fromUtf8(kOrder);
}

QString text(const QSqlQuery &row, int i)
{
    return row.value(i).toString();
}

qint64 registrationOf(const QSqlQuery &row)
{
    return row.value(0).toLongLong();
}

// A case with its place in the sheet's order.
struct OrderedCase {
    // As "order by MZH000" puts them, on Oracle and on the embedded database: texts by their bytes, none last.
    bool none;
    QByteArray order;
    CaseRecord c;
};

OrderedCase caseOf(const QSqlQuery &row, const QList<const CaseField *> &fields)
{
    CaseRecord c;
    c.registration = registrationOf(row);
    c.foodAnswered = text(row, 1) == u"Y";
    c.specimenAnswered = text(row, 2) == u"Y";
    c.anySymptom = row.value(3).toInt() == 1;
    c.anyDiagnosis = row.value(4).toInt() == 1;
    int i = 5;
    for (const CaseField *f : fields) c.*(f->field) = text(row, i++);
    return {row.isNull(i), text(row, i).toUtf8(), std::move(c)};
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
QString area(const QSqlQuery &row, int first)
{
    return text(row, first) + text(row, first + 1) + text(row, first + 2);
}

FoodRecord foodOf(const QSqlQuery &row)
{
    return {text(row, 1), text(row, 2), text(row, 3), area(row, 5), text(row, 8), text(row, 4), area(row, 9), text(row, 12)};
}

QStringList specimenColumns()
{
    return {QStringLiteral("t.DJID00"), column(Specimens, "标本类型"), column(Specimens, "采样日期")};
}

SpecimenRecord specimenOf(const QSqlQuery &row)
{
    return {text(row, 1), text(row, 2)};
}

// The rows of the sheets in one part of the range, each list filled by the thread of its read.
template <typename Record>
using ByRegistration = QList<std::pair<qint64, Record>>;

struct PartRows {
    QList<OrderedCase> cases;
    ByRegistration<FoodRecord> foods;
    ByRegistration<SpecimenRecord> specimens;
};

// The registration of each row first in every read.
void addReads(QList<SheetRead> &reads, PartRows &rows, const CaseExportFilter &filter, CaseParts parts,
              const QList<const CaseField *> &fields)
{
    const auto add = [&](const QString &statement, auto &list, auto recordOf) {
        reads.append({statement, [&list, recordOf](const QSqlQuery &row) { list.append({registrationOf(row), recordOf(row)}); }});
    };
    const Visits visits = parts == CaseParts::ForCheck ? Visits::All : Visits::Registered;
    reads.append({CaseRowsStatement(filter, caseColumns(fields, parts), visits),
                  [&rows, fields](const QSqlQuery &row) { rows.cases.append(caseOf(row, fields)); }});
    add(DetailRowsStatement(DetailSheet::Foods, filter, foodColumns(parts)), rows.foods, foodOf);
    if (parts == CaseParts::ForClusters) return;
    add(DetailRowsStatement(DetailSheet::Specimens, filter, specimenColumns()), rows.specimens, specimenOf);
}

// Where the reads run side by side, a long range is read in parts, as many
// as the cores can run together with the three reads of each.
QList<CaseExportFilter> rangeParts(const QSqlDatabase &db, const CaseExportFilter &filter)
{
    constexpr int kReadsPerPart = 3, kMaxParts = 4, kShortestPartDays = 7;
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

// The parts' cases in the sheet's order.
QList<CaseRecord> inSheetOrder(std::vector<PartRows> &parts)
{
    std::vector<OrderedCase *> ordered; // a record is moved once, not by every step of the sort
    for (PartRows &part : parts)
        for (OrderedCase &o : part.cases) ordered.push_back(&o);
    std::stable_sort(ordered.begin(), ordered.end(), [](const OrderedCase *a, const OrderedCase *b) {
        return std::tie(a->none, a->order) < std::tie(b->none, b->order);
    });
    QList<CaseRecord> cases;
    cases.reserve(qsizetype(ordered.size()));
    for (OrderedCase *o : ordered) cases.append(std::move(o->c));
    return cases;
}

}

QList<CaseRecord> ReadCaseRecords(const QSqlDatabase &db, const CaseExportFilter &filter, CaseParts parts)
{
    const QList<const CaseField *> fields = caseFields(parts);
    const QList<CaseExportFilter> ranges = rangeParts(db, filter);
    std::vector<PartRows> rows(size_t(ranges.size()));
    QList<SheetRead> reads;
    for (size_t i = 0; i < rows.size(); ++i) addReads(reads, rows[i], ranges.at(qsizetype(i)), parts, fields);
    RunSheetReads(db, reads);
    QList<CaseRecord> cases = inSheetOrder(rows);
    QHash<qint64, CaseRecord *> registered;
    for (CaseRecord &c : cases)
        if (c.registration != 0) registered.insert(c.registration, &c);
    // Each row of another sheet to its case; there is none for a row whose case the filter left out.
    const auto each = [&](auto PartRows::*list, auto take) {
        for (PartRows &part : rows)
            for (auto &[registration, record] : part.*list)
                if (CaseRecord *c = registered.value(registration)) take(*c, std::move(record));
    };
    each(&PartRows::foods, [](CaseRecord &c, FoodRecord &&food) { c.foods.append(std::move(food)); });
    each(&PartRows::specimens, [](CaseRecord &c, SpecimenRecord &&specimen) { c.specimens.append(std::move(specimen)); });
    return cases;
}
