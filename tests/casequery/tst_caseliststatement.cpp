/*
 * Pins the exact SQL text and bound values that BuildCaseListStatement makes from a set of
 * filters, and which typed texts WholeNumber takes as a number. No database is involved. Expected
 * texts are put together from the shared pieces below, so a changed blank, line break or order of
 * conditions fails the comparison.
 */
#include "casequery/CaseListStatement.h"

#include <QTest>

// Both types are columns of the test tables and have to pass through QVariant.
Q_DECLARE_METATYPE(CaseListFilters)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

const QString kBase = QStringLiteral("select a.*   from VW_YS_SYJBDJ a where 1=1 ");
const QString kDates = QStringLiteral("\n and GHRQ00>='20261201'\n and GHRQ00<='20261222'");
// ltrim strips leading digits: '0012345' leaves nothing, so only 'x' remains and to_number gives
// 12345. '26A1' leaves 'A1x', the case yields null and the row drops out before to_number could
// fail on it. The added 'x' keeps the test working where an empty string counts as null.
const QString kNumber = QStringLiteral(
    "\n and case when ltrim(trim(a.MZH000),'0123456789')||'x'='x' then to_number(trim(a.MZH000)) end=:MZH000");

CaseListFilters december()
{
    CaseListFilters f;
    f.from = QDate(2026, 12, 1);
    f.to = QDate(2026, 12, 22);
    return f;
}

// Starts each row from a fresh December filter, so a change cannot leak into the next row.
template <typename Change>
CaseListFilters with(Change change)
{
    CaseListFilters f = december();
    change(f);
    return f;
}

}

class TestCaseListStatement : public QObject {
    Q_OBJECT

private slots:
    void conditionsInTheirOrder_data()
    {
        QTest::addColumn<CaseListFilters>("filters");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantMap>("values");
        QTest::newRow("dates only") << december() << kBase + kDates << QVariantMap{};
        // The status stands before the dates, while the other conditions follow them.
        QTest::newRow("waiting") << with([](auto &f) { f.status = "0"; }) << kBase + "\n and ZT0000=0" + kDates << QVariantMap{};
        QTest::newRow("registered") << with([](auto &f) { f.status = "1"; }) << kBase + "\n and ZT0000=1" + kDates << QVariantMap{};
        QTest::newRow("all statuses") << with([](auto &f) { f.status = "-1"; }) << kBase + kDates << QVariantMap{};
        QTest::newRow("inpatient") << with([](auto &f) { f.visitKind = "1"; }) << kBase + kDates + "\n and MZZYBZ='1'" << QVariantMap{};
        QTest::newRow("own cases") << with([](auto &f) { f.doctor = 1001; }) << kBase + kDates + "\n and JZYS00=1001" << QVariantMap{};
        // The department and the outpatient number are bound as values; status, visit kind and
        // doctor are written into the text.
        QTest::newRow("department bound") << with([](auto &f) { f.department = 204; })
                                          << kBase + kDates + "\n and a.JZKS00=:JZKS00" << QVariantMap{{"JZKS00", qint64(204)}};
        QTest::newRow("number bound, compared as a number")
            << with([](auto &f) { f.outpatientNumber = 12345; }) << kBase + kDates + kNumber
            << QVariantMap{{"MZH000", qint64(12345)}};
        QTest::newRow("everything, in order")
            << with([](auto &f) {
                   f.status = "0";
                   f.visitKind = "0";
                   // A negative id must appear with its sign, as -7.
                   f.doctor = -7;
                   f.department = 201;
                   f.outpatientNumber = 10517890;
               })
            << kBase + "\n and ZT0000=0" + kDates + "\n and MZZYBZ='0'\n and JZYS00=-7\n and a.JZKS00=:JZKS00" + kNumber
            << QVariantMap{{"JZKS00", qint64(201)}, {"MZH000", qint64(10517890)}};
        QTest::newRow("start after end stays as chosen")
            << with([](auto &f) { f.from = QDate(2026, 12, 23); }) << kBase + "\n and GHRQ00>='20261223'\n and GHRQ00<='20261222'"
            << QVariantMap{};
    }
    void conditionsInTheirOrder()
    {
        QFETCH(CaseListFilters, filters);
        QFETCH(QString, text);
        QFETCH(QVariantMap, values);
        const CaseListStatement s = BuildCaseListStatement(filters);
        QCOMPARE(s.text, text);
        QCOMPARE(s.values, values);
    }

    void wholeNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<qint64>>("number");
        QTest::newRow("digits") << "12345" << std::optional<qint64>(12345);
        QTest::newRow("blanks around") << "  0012345 " << std::optional<qint64>(12345);
        // Eighteen digits always fit a qint64, whose largest value is 9223372036854775807.
        // Nineteen may not, so the next row is refused by length although that number itself would
        // fit.
        QTest::newRow("eighteen digits") << "999999999999999999" << std::optional<qint64>(999999999999999999LL);
        QTest::newRow("nineteen digits") << "1000000000000000000" << std::optional<qint64>();
        // Nothing typed gives an empty optional and not 0, which would be a number to search for.
        QTest::newRow("blank") << "   " << std::optional<qint64>();
        QTest::newRow("letters") << "12a45" << std::optional<qint64>();
        QTest::newRow("sign") << "-12" << std::optional<qint64>();
        QTest::newRow("blank inside") << "12 45" << std::optional<qint64>();
        QTest::newRow("SQL") << "1 or 1=1" << std::optional<qint64>();
        // These count as digits in Unicode, so a check by QChar::isDigit would let them through;
        // only 0 to 9 are accepted.
        QTest::newRow("full-width digits") << "１２３" << std::optional<qint64>();
    }
    void wholeNumber()
    {
        QFETCH(QString, typed);
        QFETCH(std::optional<qint64>, number);
        QCOMPARE(WholeNumber(typed), number);
    }
};

QTEST_MAIN(TestCaseListStatement)
#include "tst_caseliststatement.moc"
