#include "casequery/CaseWorkbookSheets.h"
#include "surveillance/CaseRecords.h"
#include "surveillance/CheckStatements.h"

#include "TestDatabase.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

enum Sheet { Cases = 0, Symptoms = 1, Diagnoses = 2, Exposures = 4, Specimens = 5 }; // in tab order

const WorkbookSheet &sheet(Sheet s)
{
    return CaseWorkbookSheets().at(s);
}

QList<QStringList> rowsOf(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery q(db);
    if (!q.exec(statement)) qFatal("%s\n%s", qPrintable(q.lastError().text()), qPrintable(statement));
    QList<QStringList> rows;
    while (q.next()) {
        QStringList &row = rows.emplace_back();
        for (int i = 0; i < q.record().count(); ++i) row << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
    }
    return rows;
}

QList<QStringList> sorted(QList<QStringList> rows)
{
    std::sort(rows.begin(), rows.end(), [](const QStringList &a, const QStringList &b) { return a.join(u'\t') < b.join(u'\t'); });
    return rows;
}

// Every statement column of the sheet, but those of the registration view that the rows of another table carry.
QStringList columnsOf(const WorkbookSheet &s, const QStringList &besides)
{
    QStringList columns = besides;
    for (const SheetColumn &c : s.columns)
        if (!c.expression.isEmpty() && !c.expression.contains(QLatin1StringView("MZH000"))) columns << c.expression;
    return columns;
}

// The registration's rows on a sheet, counted by DJID00.
QMap<QString, int> countsOf(const QList<QStringList> &rows)
{
    QMap<QString, int> counts;
    for (const QStringList &row : rows)
        if (row.at(0) != u"0") counts[row.at(0)] += row.size() > 1 ? row.at(1).toInt() : 1;
    counts.removeIf([](const auto &entry) { return entry.value() == 0; });
    return counts;
}

}

// The check's own statements read the rows and values of the export's statements: same
// source, conditions and (once ordered) order, fewer columns.
class TestCheckStatements : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> demo;

private slots:
    void initTestCase() { demo = std::make_unique<TestDatabase>(HostSchema::Content::Demo); }

    void sameRowsAsTheExport_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("visitKind");
        QTest::addColumn<int>("doctor");
        QTest::addColumn<int>("department");
        QTest::newRow("all") << -1 << -1 << 0 << 0;
        QTest::newRow("registered") << 1 << -1 << 0 << 0;
        QTest::newRow("waiting") << 0 << -1 << 0 << 0;
        QTest::newRow("inpatients") << -1 << 1 << 0 << 0;
        QTest::newRow("outpatients of a department") << -1 << 0 << 0 << 201;
        QTest::newRow("a doctor's") << -1 << -1 << 1009 << 0;
    }

    void sameRowsAsTheExport()
    {
        QFETCH(int, status);
        QFETCH(int, visitKind);
        QFETCH(int, doctor);
        QFETCH(int, department);
        CaseExportFilter filter{QDate(2000, 1, 1), QDate(2099, 12, 31), {}, {}, {}, {}};
        if (status >= 0) filter.status = status;
        if (visitKind >= 0) filter.visitKind = visitKind;
        if (doctor) filter.doctor = doctor;
        if (department) filter.department = department;
        const QSqlDatabase &db = demo->db;

        const QStringList caseColumns = columnsOf(sheet(Cases), {"trim(MZH000)", "MZH000", "DJID00", "SFHYSP", "SFBBCJ", "KPH000",
                                                                "ZYGHID", "GHRQ00", "BRID00", "MZZYBZ"});
        const QList<QStringList> exported = rowsOf(db, SheetStatement(sheet(Cases), filter, caseColumns));
        QVERIFY(!exported.isEmpty());
        QCOMPARE(sorted(rowsOf(db, CaseRowsStatement(filter, caseColumns))), sorted(exported));
        QList<QStringList> registered = exported;
        registered.removeIf([](const QStringList &row) { return row.at(2) == u"0"; }); // DJID00
        QCOMPARE(registered.isEmpty(), status == 0);
        QCOMPARE(sorted(rowsOf(db, CaseRowsStatement(filter, caseColumns, Visits::Registered))), sorted(registered));

        // The reader orders the cases as the sheet does.
        QStringList exportedOrder, readOrder;
        for (const QStringList &row : exported) exportedOrder << row.first();
        for (const CaseRecord &c : ReadCaseRecords(db, filter)) readOrder << (c.outpatient.isEmpty() ? QStringLiteral("<null>") : c.outpatient);
        QCOMPARE(readOrder, exportedOrder);
        QCOMPARE(ReadCaseRecords(db, filter, CaseParts::ForClusters).size(), registered.size()); // no waiting visit

        for (const auto &[s, items] : {std::pair{Symptoms, ItemSheet::Symptoms}, std::pair{Diagnoses, ItemSheet::Diagnoses}}) {
            const QMap<QString, int> counts = countsOf(rowsOf(db, SheetStatement(sheet(s), filter, {"a.DJID00"})));
            QCOMPARE(countsOf(rowsOf(db, ItemCountStatement(items, filter))), counts);
            QCOMPARE(counts.isEmpty(), status == 0);
        }

        for (const auto &[s, details] : {std::pair{Exposures, DetailSheet::Foods}, std::pair{Specimens, DetailSheet::Specimens}}) {
            const QStringList columns = columnsOf(sheet(s), {"t.DJID00", "t.ID0000"});
            const QList<QStringList> rows = rowsOf(db, SheetStatement(sheet(s), filter, columns));
            QCOMPARE(sorted(rowsOf(db, DetailRowsStatement(details, filter, columns))), sorted(rows));
            QCOMPARE(rows.isEmpty(), status == 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestCheckStatements)
#include "tst_checkstatements.moc"
