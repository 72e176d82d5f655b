/*
 * Compares the SQL text and bound pattern built by WindowQuery and DirectQuery with literal
 * strings, so a single changed space fails a row. A row names a preset, which Options turns into a
 * TQueryOption, plus search field, match mode, dialect, order field and typed text; Build passes
 * these to one of the builders and Check compares the result. The window statement is sorted in
 * prefix mode or when an order field is given, the direct one in each mode tried here. The last
 * tests cover column lists that are too short and two string helpers.
 */
#include "controls/LookupStatement.h"

#include <QTest>

// The lookup statements: fixed text in a fixed order, one bound pattern.
class TestLookupStatement : public QObject {
    Q_OBJECT

    // The settings of the two lookups of the system, and variants of them.
    static TQueryOption Options(const QString &preset)
    {
        TQueryOption o;
        // Presets are words joined in one string: the start picks the lookup, where everything but
        // department means diagnosis, and the words after it switch on variants.
        if (preset.startsWith(u"department")) {
            o.TableName = QStringLiteral("VW_YJ_KDKS00");
            o.FieldNumber = 5;
            // Four strings make a group, with the column name first, so these 20 strings hold the
            // 5 groups of FieldNumber. bmbh00 is marked 否 and is still fetched, as the expected
            // statements show.
            o.FieldList = QStringList{"bmmc00", "部门名称", "80", "是", "bh0000", "部门编号", "60", "是", "pysm00", "拼音码", "60", "是",
                                      "wbsm00", "五笔码", "60", "是", "bmbh00", "bmbh00", "40", "否"};
            o.FilterStr = QStringLiteral("BMXZ00='1'");
            o.InputFieldBM = QStringLiteral("bmbh00");
            o.InputFieldMC = QStringLiteral("bmmc00");
            o.InputFieldPYM = QStringLiteral("pysm00");
            o.InputFieldWBM = QStringLiteral("wbsm00");
        } else {
            o.TableName = QStringLiteral("vw_xt_icd900");
            o.FieldNumber = 4;
            o.FieldList = QStringList{"JBMC00", "诊断名称", "150", "是", "ICD900", "诊断码", "90", "是",
                                      "PYSM00", "拼音首码", "80", "是", "WBSM00", "五笔首码", "80", "是"};
            o.ColorFieldName = QStringLiteral("COLOUR");
            o.InputFieldBM = QStringLiteral("ICD900");
            o.InputFieldMC = QStringLiteral("JBMC00");
            o.InputFieldPYM = QStringLiteral("PYSM00");
            o.InputFieldWBM = QStringLiteral("WBSM00");
        }
        if (preset.contains(u"memo")) {
            o.DisplayMemo = true;
            o.MemoFieldName = QStringLiteral("BZ0000");
            o.BackColorFieldName = QStringLiteral("BJYS00");
        }
        // This has to follow the memo branch, because memo off contains memo too: that branch sets
        // both field names and turns the memo on, and this line turns just the display off.
        if (preset.contains(u"memo off")) o.DisplayMemo = false;
        if (preset.contains(u"blank filter")) o.FilterStr = QStringLiteral("   ");
        if (preset.contains(u"50 rows")) o.RecordNumber = 50;
        // Twelve strings plus three make 15, one short of the 16 that four groups need.
        if (preset.contains(u"three groups")) o.FieldList = o.FieldList.mid(0, 12) + QStringList{"WBSM00", "五笔首码", "80"};
        return o;
    }

    static void statementColumns()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("match");
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("orderField");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("pattern");
    }

    // QFETCH works in a helper because it reads the row of the running test, so a caller needs the
    // columns of statementColumns. The enums travel as int and are cast back here.
    static std::optional<LookupStatement> Build(bool direct)
    {
        QFETCH(QString, preset);
        QFETCH(int, field);
        QFETCH(int, match);
        QFETCH(int, dialect);
        QFETCH(QString, orderField);
        QFETCH(QString, typed);
        const TQueryOption option = Options(preset);
        const LookupSettings settings{option, TSRMValue(field), TPPFXValue(match), TDBTValue(dialect), orderField};
        return direct ? DirectQuery(settings, typed) : WindowQuery(settings, typed);
    }

    static void Check(bool direct)
    {
        QFETCH(QString, sql);
        QFETCH(QString, pattern);
        const auto statement = Build(direct);
        // Stops before an empty optional is read. A failed check returns only from this helper, so
        // Check has to stay the last call of a test.
        QVERIFY(statement);
        QCOMPARE(statement->Sql, sql);
        QCOMPARE(statement->Pattern, pattern);
    }

private slots:
    void windowQuery_data()
    {
        statementColumns();
        const QString d = QStringLiteral("select JBMC00,ICD900,PYSM00,WBSM00,COLOUR from vw_xt_icd900");
        // GW is bound in small letters with a trailing percent sign. Oracle numbers rows before it
        // sorts them, so the sorted select is wrapped and Rownum applied outside; inside, it would
        // keep any 30 rows and sort those.
        QTest::newRow("diagnosis GW (first example)")
            << "diagnosis" << int(svPYM) << int(pvXHPP) << int(dvOracle) << "" << "GW"
            << "Select * from (select JBMC00,ICD900,PYSM00,WBSM00,COLOUR from vw_xt_icd900 where (PYSM00 Like :BM0000) order by PYSM00) where Rownum<=30"
            << "gw%";
        // For digits such as 01 the code column bmbh00 is searched too and leads the order. The
        // brackets around the or are needed: and binds tighter, and the filter would otherwise
        // apply to the second comparison only.
        QTest::newRow("department 01, digits rule (second example)")
            << "department" << int(svPYM) << int(pvXHPP) << int(dvOracle) << "" << "01"
            << "Select * from (select bmmc00,bh0000,pysm00,wbsm00,bmbh00 from VW_YJ_KDKS00 where (pysm00 Like :BM0000 or bmbh00 Like :BM0000) and( BMXZ00='1' )  order by bmbh00,pysm00) where Rownum<=30"
            << "01%";
        QTest::newRow("diagnosis name contains (third example)")
            << "diagnosis" << int(svMC) << int(pvQHPP) << int(dvOracle) << "" << "胃肠"
            << "select JBMC00,ICD900,PYSM00,WBSM00,COLOUR from vw_xt_icd900 where (JBMC00 Like :BM0000) and Rownum<=30"
            << "%胃肠%";
        // The code column is already the one searched, so it is neither compared nor sorted by
        // twice.
        QTest::newRow("digits in code mode add nothing")
            << "diagnosis" << int(svBM) << int(pvXHPP) << int(dvOracle) << "" << "01"
            << "Select * from (" + d + " where (ICD900 Like :BM0000) order by ICD900) where Rownum<=30" << "01%";
        // A space and a tab trim to nothing, which leaves % alone as the pattern; the code column
        // joins in as it does for digits.
        QTest::newRow("empty text counts as digits")
            << "diagnosis" << int(svPYM) << int(pvXHPP) << int(dvOracle) << "" << " \t"
            << "Select * from (" + d + " where (PYSM00 Like :BM0000 or ICD900 Like :BM0000) order by ICD900,PYSM00) where Rownum<=30" << "%";
        QTest::newRow("digits in wubi mode")
            << "diagnosis" << int(svWBM) << int(pvQHPP) << int(dvOracle) << "" << "9"
            << d + " where (WBSM00 Like :BM0000 or ICD900 Like :BM0000) and Rownum<=30" << "%9%";
        QTest::newRow("all codes, digits lead the order")
            << "diagnosis" << int(svALL) << int(pvXHPP) << int(dvOracle) << "" << "12"
            << "Select * from (" + d + " where (ICD900 like :BM0000 or PYSM00 like :BM0000 or WBSM00 like :BM0000 ) order by ICD900,PYSM00) where Rownum<=30"
            << "12%";
        QTest::newRow("all codes, spread")
            << "diagnosis" << int(svALL) << int(pvWQPP) << int(dvOracle) << "" << "ab"
            << d + " where (ICD900 like :BM0000 or PYSM00 like :BM0000 or WBSM00 like :BM0000 ) and Rownum<=30" << "%a%b%";
        // An order field brings sorting back in the contains mode, and with it the wrapped select.
        QTest::newRow("order field outside the prefix mode")
            << "diagnosis" << int(svWBM) << int(pvQHPP) << int(dvOracle) << "JBMC00" << "FT"
            << "Select * from (" + d + " where (WBSM00 Like :BM0000)order by JBMC00) where Rownum<=30" << "%ft%";
        // The given order comes first and the usual one breaks its ties: COLOUR desc, then ICD900
        // for the digits, then PYSM00.
        QTest::newRow("order field, prefix, digits")
            << "diagnosis" << int(svPYM) << int(pvXHPP) << int(dvOracle) << "COLOUR desc" << "12"
            << "Select * from (" + d + " where (PYSM00 Like :BM0000 or ICD900 Like :BM0000) order by COLOUR desc,ICD900,PYSM00) where Rownum<=30"
            << "12%";
        QTest::newRow("order field, prefix")
            << "diagnosis" << int(svMC) << int(pvXHPP) << int(dvOracle) << "COLOUR desc" << "霍乱"
            << "Select * from (" + d + " where (JBMC00 Like :BM0000) order by COLOUR desc,JBMC00) where Rownum<=30" << "霍乱%";
        // Top takes its rows after sorting, so no outer select is needed here.
        QTest::newRow("SQL Server limits in the head")
            << "diagnosis" << int(svPYM) << int(pvXHPP) << int(dvSQL) << "" << "hl"
            << "select Top 30 JBMC00,ICD900,PYSM00,WBSM00,COLOUR from vw_xt_icd900 where (PYSM00 Like :BM0000) order by PYSM00" << "hl%";
        QTest::newRow("SQL Server without ordering")
            << "diagnosis" << int(svMC) << int(pvWQPP) << int(dvSQL) << "" << "霍乱"
            << "select Top 30 JBMC00,ICD900,PYSM00,WBSM00,COLOUR from vw_xt_icd900 where (JBMC00 Like :BM0000)" << "%霍%乱%";
        QTest::newRow("other dialect has no limit")
            << "diagnosis" << int(svPYM) << int(pvXHPP) << int(dvOther) << "" << "hl"
            << d + " where (PYSM00 Like :BM0000) order by PYSM00" << "hl%";
        QTest::newRow("other dialect, order field")
            << "diagnosis" << int(svPYM) << int(pvQHPP) << int(dvOther) << "JBMC00" << "hl"
            << d + " where (PYSM00 Like :BM0000)order by JBMC00" << "%hl%";
        QTest::newRow("filter before the limit")
            << "department" << int(svMC) << int(pvQHPP) << int(dvOracle) << "" << "内科"
            << "select bmmc00,bh0000,pysm00,wbsm00,bmbh00 from VW_YJ_KDKS00 where (bmmc00 Like :BM0000) and( BMXZ00='1' )  and Rownum<=30" << "%内科%";
        // Three spaces count as no filter; taken as they are, they would leave an empty pair of
        // brackets after and, which is not valid SQL.
        QTest::newRow("blank filter is left out")
            << "department blank filter" << int(svBM) << int(pvXHPP) << int(dvOther) << "" << "01"
            << "select bmmc00,bh0000,pysm00,wbsm00,bmbh00 from VW_YJ_KDKS00 where (bmbh00 Like :BM0000) order by bmbh00" << "01%";
        QTest::newRow("memo and both colour columns are fetched")
            << "diagnosis memo" << int(svPYM) << int(pvXHPP) << int(dvOther) << "" << "hl"
            << "select JBMC00,ICD900,PYSM00,WBSM00,BZ0000,COLOUR,BJYS00 from vw_xt_icd900 where (PYSM00 Like :BM0000) order by PYSM00" << "hl%";
        // BJYS00 does not depend on the memo being shown and stays in the list.
        QTest::newRow("memo column only while shown")
            << "diagnosis memo off" << int(svPYM) << int(pvXHPP) << int(dvOther) << "" << "hl"
            << "select JBMC00,ICD900,PYSM00,WBSM00,COLOUR,BJYS00 from vw_xt_icd900 where (PYSM00 Like :BM0000) order by PYSM00" << "hl%";
        QTest::newRow("limit follows RecordNumber")
            << "diagnosis 50 rows" << int(svMC) << int(pvQHPP) << int(dvOracle) << "" << "x"
            << d + " where (JBMC00 Like :BM0000) and Rownum<=50" << "%x%";
        // The tab, the space and the line end go, while the ideographic space U+3000 stays and Ä
        // keeps its case. QString::trimmed would remove that space and toLower would change the Ä.
        QTest::newRow("only A-Z lower-cased, only control characters trimmed")
            << "diagnosis" << int(svMC) << int(pvXHPP) << int(dvOther) << "" << "\t HL胃Ä\u3000\r\n"
            << d + " where (JBMC00 Like :BM0000) order by JBMC00" << "hl胃Ä\u3000%";
    }

    void windowQuery()
    {
        Check(false);
    }

    void directQuery_data()
    {
        statementColumns();
        const QString d = QStringLiteral("select JBMC00,ICD900,PYSM00,WBSM00,COLOUR from vw_xt_icd900");
        // The same contains mode leaves the window statement unsorted; the direct one is sorted
        // and therefore wrapped.
        QTest::newRow("ordered and limited in the contains mode")
            << "diagnosis" << int(svPYM) << int(pvQHPP) << int(dvOracle) << "" << "GW"
            << "Select * from (" + d + " where (PYSM00 Like :BM0000) order by PYSM00) where Rownum<=30" << "%gw%";
        QTest::newRow("digits rule and filter")
            << "department" << int(svPYM) << int(pvXHPP) << int(dvOracle) << "" << "01"
            << "Select * from (select bmmc00,bh0000,pysm00,wbsm00,bmbh00 from VW_YJ_KDKS00 where (pysm00 Like :BM0000 or bmbh00 Like :BM0000) and( BMXZ00='1' )  order by bmbh00,pysm00) where Rownum<=30"
            << "01%";
        // mid(7) cuts the word select and its space from d, so that Top 30 can stand before the
        // columns. JBMC00 leads the order even in the spread mode, followed by the order for
        // digits.
        QTest::newRow("order field first, whatever the mode")
            << "diagnosis" << int(svALL) << int(pvWQPP) << int(dvSQL) << "JBMC00" << "7"
            << "select Top 30 " + d.mid(7) + " where (ICD900 like :BM0000 or PYSM00 like :BM0000 or WBSM00 like :BM0000 ) order by JBMC00,ICD900,PYSM00"
            << "%7%";
        QTest::newRow("other dialect")
            << "diagnosis" << int(svMC) << int(pvQHPP) << int(dvOther) << "" << "霍乱"
            << d + " where (JBMC00 Like :BM0000) order by JBMC00" << "%霍乱%";
    }

    void directQuery()
    {
        Check(true);
    }

    void tooFewColumnGroupsBuildNothing_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("fieldNumber");
        // Five groups need 20 strings and the diagnosis list has 16.
        QTest::newRow("five groups asked of four") << "diagnosis" << 5;
        QTest::newRow("last group incomplete") << "diagnosis three groups" << 4;
    }

    void tooFewColumnGroupsBuildNothing()
    {
        QFETCH(QString, preset);
        QFETCH(int, fieldNumber);
        TQueryOption option = Options(preset);
        option.FieldNumber = fieldNumber;
        const LookupSettings settings{option, svPYM, pvXHPP, dvOracle, {}};
        QVERIFY(!WindowQuery(settings, QStringLiteral("hl")));
        QVERIFY(!DirectQuery(settings, QStringLiteral("hl")));
    }

    void spreadPattern_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("empty") << "" << "%";
        QTest::newRow("letters") << "ab" << "%a%b%";
        QTest::newRow("Chinese characters whole") << "胃肠" << "%胃%肠%";
        // 𠀀 takes two UTF-16 units in a QString. A split by unit would set a percent sign between
        // its halves and break the character.
        QTest::newRow("character outside the basic plane whole") << QString::fromUcs4(U"𠀀a") << QString::fromUcs4(U"%𠀀%a%");
    }

    void spreadPattern()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QCOMPARE(SpreadPattern(text), pattern);
    }

    void columnNames_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "ICD900" << "ICD900";
        QTest::newRow("table alias") << "t.ICD900" << "ICD900";
        // The cut is made at the first dot, so what follows it stays whole, further dots included.
        QTest::newRow("only the first dot") << "s.t.ICD900" << "t.ICD900";
    }

    void columnNames()
    {
        QFETCH(QString, configured);
        QFETCH(QString, field);
        QCOMPARE(StripTablePrefix(configured), field);
    }
};

// No application object is created: the tests work on strings and settings alone.
QTEST_APPLESS_MAIN(TestLookupStatement)
#include "tst_lookupstatement.moc"
