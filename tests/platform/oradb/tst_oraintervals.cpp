/*
 * Runs SQL against an in-memory database opened through the OraDb driver and compares the printed
 * result with an expected text. A test is a _data function that fills a table of options, SQL and
 * expected text, and a slot that hands its current row to check(), which opens a fresh connection
 * with the small fixture tables, runs the statements and compares what the last one returned.
 * Refusals go the same way, since run() returns an error as text too. The driver has to be
 * registered before the first connection, which initTestCase sees to. Two slots without a table
 * work on a query directly.
 */
#include "platform/oradb/oradb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// INTERVAL DAY TO SECOND values, and what a session's NLS_SORT and
// NLS_TERRITORY change, against Oracle's documented answers.
class TestOraIntervals : public QObject {
    Q_OBJECT

private:
    // Numbers the connection names i1, i2 and so on. Qt drops an existing connection when
    // addDatabase is given its name again, so a repeated name would pull the database from under
    // queries still using it.
    int connections = 0;

    // Hides QObject::connect inside this class. A failure ends the whole program through qFatal,
    // because QVERIFY leaves by a plain return, which does not compile in a function that returns
    // a value. The fixture creates its tables without dropping any, so it relies on the new
    // connection starting with an empty database.
    QSqlDatabase connect(const QString &options = {})
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(OraDb::kDriverName, QStringLiteral("i%1").arg(++connections));
        db.setDatabaseName(QStringLiteral(":memory:"));
        // Name and options take effect at open(), so both are set before it. CHARSET=ZHS16GBK in
        // the sort tests arrives this way; the default is no options.
        db.setConnectOptions(options);
        if (!db.open()) qFatal("open failed: %s", qPrintable(db.lastError().text()));
        QString error;
        // ENDED - STARTED is a day and 01:30:00.5 for ID 1, minus one hour for ID 2 and zero for
        // ID 3, so the tests on E meet a positive, a negative and a zero interval. A changed value
        // here changes the expected texts of many rows below.
        const bool ok = OraDb::runScript(db, QStringLiteral(
            "create table E (ID NUMBER, STARTED TIMESTAMP, ENDED TIMESTAMP, SEEN DATE);\n"
            "insert into E values (1, '2024-01-01 08:00:00', '2024-01-02 09:30:00.5', '2024-01-01 00:00:00'),"
            " (2, '2024-01-01 08:00:00', '2024-01-01 07:00:00', '2024-01-03 00:00:00'),"
            " (3, '2024-01-01 08:00:00', '2024-01-01 08:00:00', '2024-01-02 12:00:00');\n"
            "create table N (NAME VARCHAR2(20));\n"
            "insert into N values ('赵四'),('张三'),('李五'),('abc'),('王六'),('阿大');\n"
            "create table K (CODE VARCHAR2(10));\n"
            "create index IX_K_CODE on K (CODE);\n"
            "insert into K values ('Z2'),('A1'),('张');\n"), &error);
        if (!ok) qFatal("fixture: %s", qPrintable(error));
        return db;
    }

    // Runs the statements in order and returns the rows of the last, or the text of the first
    // error, after which nothing more is run. The copied QSqlDatabase is a handle to the same
    // connection, so an ALTER SESSION holds for the statements after it and for later calls on
    // that connection.
    static QString run(QSqlDatabase db, const QString &sql)
    {
        QString out;
        // The split knows nothing of quotes, so a semicolon inside a literal would cut the
        // statement in two. Only empty parts are skipped: a text ending in a semicolon and a space
        // would run the space as a last statement.
        for (const QString &statement : sql.split(u';', Qt::SkipEmptyParts)) {
            QSqlQuery q(db);
            if (!q.exec(statement)) return QStringLiteral("ERROR ") + q.lastError().text();
            QStringList rows;
            while (q.next()) {
                QStringList cols;
                // NULL gets its own mark because toString() would give an empty text for it.
                // Values are not escaped, so a comma within a value looks like the one between
                // columns, as in the long date of the AMERICA row.
                for (int i = 0; i < q.record().count(); ++i) cols << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
                rows << cols.join(u',');
            }
            // Overwritten by each statement, so a setup statement without rows leaves only an
            // empty text behind.
            out = rows.join(u';');
        }
        return out; // of the last statement
    }

    // Has to come first in a _data function, as QTest::newRow needs the columns to exist. The
    // names must match those that check() fetches.
    static void columns()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
    }

    // Options come last here so that most rows can omit them, but they are streamed first, in the
    // order of columns(). All three columns are QString, so Qt's type check would not notice two
    // of them swapped.
    static void row(const char *tag, const char *sql, const char *expected, const char *options = "")
    {
        QTest::newRow(tag) << QString::fromUtf8(options) << QString::fromUtf8(sql) << QString::fromUtf8(expected);
    }

    // A new connection for each row keeps one row's session settings and tables out of the next.
    // QCOMPARE returns from this helper only, not from the slot that called it, so a slot should
    // do nothing after check().
    void check()
    {
        QFETCH(QString, options);
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(run(connect(options), sql), expected);
    }

private slots:
    void initTestCase() { OraDb::registerDriver(); }

    // The printed width is part of what is tested: a plain literal shows two digits of days and
    // six of the fraction, while the functions and the timestamp differences show nine and nine.
    // An interval with the right length but the wrong precision therefore fails.
    void daySeconds_data()
    {
        columns();
        // A literal is DAY(2) TO SECOND(6) unless its units say more, printed as SQL*Plus prints it.
        row("literals", "select interval '1 2:03:04.5' day to second, interval '4' day, interval '30' minute, interval '5' day(3), "
            "interval '4 5:12:10.222' day to second(3), interval '-2 3' day to hour from dual",
            "+01 02:03:04.500000,+04 00:00:00.000000,+00 00:30:00.000000,+005 00:00:00.000000,+04 05:12:10.222,-02 03:00:00.000000");
        // The examples of Oracle's interval literals: 'hh:mi' HOUR TO MINUTE, a leading field past its clock's range.
        row("leading fields", "select interval '11:12:10.2222222' hour to second(7), interval '10:22' minute to second, "
            "interval '25' hour, interval '40' minute, interval '15.678' second, interval '30.12345' second(2,4) from dual",
            "+00 11:12:10.2222222,+00 00:10:22.000000,+01 01:00:00.000000,+00 00:40:00.000000,+00 00:00:15.678000,+00 00:00:30.1235");
        // 1.5 hours become 01:30, so the amount may have a fraction. The unit is read in either
        // case, and to_dsinterval takes both the 'd hh:mi:ss' form and the ISO form that starts
        // with P.
        row("numtodsinterval and to_dsinterval are DAY(9) TO SECOND(9)",
            "select numtodsinterval(100, 'DAY'), numtodsinterval(1.5, 'hour'), to_dsinterval('100 00:00:00'), "
            "to_dsinterval('-1 2:03:04.5'), to_dsinterval('P1DT2H3M4.5S') from dual",
            "+000000100 00:00:00.000000000,+000000000 01:30:00.000000000,+000000100 00:00:00.000000000,"
            "-000000001 02:03:04.500000000,+000000001 02:03:04.500000000");
        // TIMESTAMP - TIMESTAMP is an INTERVAL DAY(9) TO SECOND(9); DATE - DATE a number of days.
        row("differences", "select timestamp '2024-01-02 00:00:00' - timestamp '2024-01-01 00:00:00', "
            "date '2024-01-02' - date '2024-01-01', timestamp '2024-01-02 10:00:00.25' - timestamp '2024-01-03 00:00:00' from dual",
            "+000000001 00:00:00.000000000,1,-000000000 13:59:59.750000000");
        // SEEN is a DATE, so its difference is a plain number: noon on 2 January less midnight on
        // 1 January is 1.5. The TIMESTAMP columns beside it give intervals.
        row("differences of TIMESTAMP columns", "select ENDED - STARTED, SEEN - date '2024-01-01' from E order by ID",
            "+000000001 01:30:00.500000000,0;-000000000 01:00:00.000000000,2;+000000000 00:00:00.000000000,1.5");
        // The result keeps the type of the date operand: a DATE drops the half second, giving
        // 02:03:04, while a TIMESTAMP keeps it as 04.5. The interval may stand on either side of a
        // plus, and the day before 1 March 2024 is the 29th, a leap day.
        row("a date moved by an interval", "select date '2024-01-01' + interval '1 2:03:04.5' day to second, "
            "timestamp '2024-01-01 00:00:00' + interval '1 2:03:04.5' day to second, "
            "interval '36' hour + date '2024-01-01', date '2024-03-01' - interval '1' day from dual",
            "2024-01-02 02:03:04,2024-01-02 02:03:04.5,2024-01-02 12:00:00,2024-02-29 00:00:00");
        // One day less 36 hours is minus 12 hours, so the sign has to show although the day field
        // is 00. A day times 1.5 is 36 hours, printed as +01 12:00.
        row("interval arithmetic", "select interval '1' day + interval '2' hour, interval '1' day - interval '36' hour, "
            "interval '1' day * 1.5, 2 * interval '1:30' hour to minute, interval '1' day / 4 from dual",
            "+01 02:00:00.000000,-00 12:00:00.000000,+01 12:00:00.000000,+00 03:00:00.000000,+00 06:00:00.000000");
        // EXTRACT gives each field with the interval's sign, SECOND with its fraction.
        row("extract", "select extract(day from interval '-1 2:03:04.5' day to second), extract(hour from interval '-1 2:03:04.5' day to second), "
            "extract(minute from interval '1 2:03:04.5' day to second), extract(second from interval '-1 2:03:04.5' day to second), "
            "extract(day from timestamp '2024-01-03 00:00:00' - timestamp '2024-01-01 12:00:00') from dual", "-1,-2,3,-4.5,1");
        row("extract of no such field", "select extract(year from interval '1' day) from dual",
            "ERROR ORA-30076: invalid extract field for extract source");
        // The count is 1 only if all the conditions hold. Intervals compare by length, not by
        // their printed text: one day equals 24 hours though the two print with different widths,
        // and -2 days is less than -1 day though the text -02 sorts after -01.
        row("comparisons", "select count(*) from dual where interval '1' day > interval '23' hour and numtodsinterval(1, 'day') = interval '24' hour "
            "and interval '-2' day < interval '-1' day and interval '90' minute between interval '1' hour and interval '2' hour", "1");
        // Worked out: 25 hours > -5 days, -25 hours < -5 hours, and -6 days < -5 days. The
        // operands are computed intervals, which have to be recognised as such just like bare
        // literals.
        row("comparisons of sums and products", "select count(*) from dual where interval '1' day + interval '1' hour > interval '-5' day "
            "and interval '-1' day - interval '1' hour < interval '-5' hour and interval '-3' day * 2 < interval '1' day * -5", "1");
        row("comparisons of differences", "select ID from E where ENDED - STARTED > interval '1' hour order by ID", "1");
        // Mixed precisions sort together by length, and each value prints with its own. Sorted as
        // text, -00 00:30 would come before -02.
        row("order by", "select x from (select interval '1' day x from dual union all select interval '-2' day from dual "
            "union all select numtodsinterval(3, 'hour') from dual union all select interval '-30' minute from dual) order by x",
            "-02 00:00:00.000000;-00 00:30:00.000000;+000000000 03:00:00.000000000;+01 00:00:00.000000");
        // Descending by length: a day and a half hour over an hour, then zero, then minus one
        // hour.
        row("order by a difference", "select ID from E order by ENDED - STARTED desc", "1;3;2");
        // The winner keeps its own precision: the maximum comes from a literal and prints two
        // digits of days, the minimum from numtodsinterval and prints nine.
        row("min and max", "select max(x), min(x) from (select interval '-1' day x from dual union all select interval '2' hour from dual "
            "union all select numtodsinterval(-3, 'day') from dual)", "+00 02:00:00.000000,-000000003 00:00:00.000000000");
        row("between", "select count(*) from dual where interval '-1' hour between interval '-2' hour and numtodsinterval(2, 'hour')", "1");
        // A subquery's column is no interval to the rewrites: sum and avg find out from its first value.
        row("sum and avg of a subquery's intervals", "select sum(x), avg(x), sum(y) from (select interval '1' day x, interval '1' year y from dual "
            "union all select interval '2' hour, interval '3' month from dual union all select null, null from dual)", "+01 02:00:00.000000,+00 13:00:00.000000,+01-03");
        row("a number after an interval", "select sum(x) from (select interval '1' day x from dual union all select 1 from dual)",
            "ERROR ORA-00932: inconsistent datatypes: expected INTERVAL got INTERVAL YEAR TO MONTH");
        // INTERVAL columns, made by statements (a script's columns are VARCHAR2, NUMBER and DATE).
        const QString table = QStringLiteral(
            "create table IV (ID NUMBER, D INTERVAL DAY(3) TO SECOND(2), Y INTERVAL YEAR TO MONTH); "
            "insert into IV values (1, interval '1' day, interval '1' month); insert into IV values (2, interval '-2' hour, interval '-1' year); "
            "insert into IV values (3, interval '3' minute, interval '0' month); ");
        // Puts the statements that make and fill IV in front of the query, so run() executes them
        // first on the row's own connection. It calls newRow itself because the SQL is a joined
        // QString and row() takes plain character pointers.
        const auto columnRow = [&table](const char *tag, const char *sql, const char *expected) {
            QTest::newRow(tag) << QString() << table + QString::fromUtf8(sql) << QString::fromUtf8(expected);
        };
        columnRow("interval columns sorted", "select ID from IV order by D", "2;3;1");
        // D is above zero for IDs 1 and 3. Their Y values are one month and zero, so descending
        // order gives 1 and then 3.
        columnRow("interval columns compared", "select ID from IV where D > interval '0' second order by Y desc", "1;3");
        // The sum is 24 hours less 2 hours plus 3 minutes, 22:03. The average of Y is (1 - 12 + 0)
        // / 3 months, about -3.67, cut towards zero to -3. The least D, minus 2 hours, moves the
        // date back into 2023.
        columnRow("interval columns summed", "select max(D), sum(D), avg(Y), date '2024-01-01' + min(D) from IV",
                  "+01 00:00:00.000000,+00 22:03:00.000000,-00-03,2023-12-31 22:00:00");
        // SUM and AVG of intervals are intervals.
        row("sum and avg", "select sum(ENDED - STARTED), avg(ENDED - STARTED), sum(numtodsinterval(ID, 'hour')) from E",
            "+000000001 00:30:00.500000000,+000000000 08:10:00.166666667,+000000000 06:00:00.000000000");
        row("sum by group", "select ID, sum(ENDED - STARTED) from E group by ID order by ID",
            "1,+000000001 01:30:00.500000000;2,-000000000 01:00:00.000000000;3,+000000000 00:00:00.000000000");
        // At ID 3 the first difference has left the frame, so the sum falls from 24:30:00.5 to
        // minus one hour plus zero.
        row("sum as a window", "select ID, sum(ENDED - STARTED) over (order by ID rows between 1 preceding and current row) from E order by ID",
            "1,+000000001 01:30:00.500000000;2,+000000001 00:30:00.500000000;3,-000000000 01:00:00.000000000");
        // '-1-2' is minus 14 months, which comes before minus 3. The texts alone would sort the
        // other way round, -00-03 before -01-02.
        row("year to month intervals order by their length", "select x from (select interval '1' month x from dual union all "
            "select interval '-1-2' year to month from dual union all select interval '-3' month from dual) order by x", "-01-02;-00-03;+00-01");
        // A negated zero prints with a plus, so the sign follows the value and not the operator.
        // Subtracting a negated day adds one, and negation leaves the nine-digit precision of
        // numtodsinterval as it was.
        row("negated", "select -interval '1' day, -numtodsinterval(1, 'hour'), -interval '0' day, -interval '1-2' year to month, "
            "date '2024-01-01' - -interval '1' day, 2 * -interval '1' hour from dual",
            "-01 00:00:00.000000,-000000000 01:00:00.000000000,+00 00:00:00.000000,-01-02,2024-01-02 00:00:00,-00 02:00:00.000000");
        // TO_CHAR of an interval writes it as it prints, whatever the format.
        row("to_char", "select to_char(interval '1' day, 'HH24'), to_char(interval '1-2' year to month, 'YYYY') from dual",
            "+01 00:00:00.000000,+01-02");
        // A NULL operand makes the whole interval NULL, and to_char passes that on, so nvl answers
        // N.
        row("NULL", "select nvl(to_char(interval '1' day + NULL), 'N'), nvl(to_char(numtodsinterval(NULL, 'day')), 'N') from dual", "N,N");
    }
    void daySeconds() { check(); }

    // The expected texts include Oracle's code and message. Mismatched kinds in a comparison, or
    // the two interval kinds added or subtracted, give ORA-00932; other arithmetic that has no
    // meaning gives ORA-30081; the rows after those concern the values themselves.
    void refusals_data()
    {
        columns();
        row("day to second with year to month", "select interval '1' day + interval '1' month from dual",
            "ERROR ORA-00932: inconsistent datatypes: expected INTERVAL DAY TO SECOND got INTERVAL YEAR TO MONTH");
        // The operands are the other way round from the row above, but the message is the same:
        // DAY TO SECOND is named as the expected type in either order.
        row("year to month with day to second", "select interval '1-1' year to month - interval '1' day from dual",
            "ERROR ORA-00932: inconsistent datatypes: expected INTERVAL DAY TO SECOND got INTERVAL YEAR TO MONTH");
        row("an interval and a number", "select interval '1' day + 1 from dual", "ERROR ORA-30081: invalid data type for datetime/interval arithmetic");
        // Only this order is refused; a date less an interval is a date, as daySeconds shows.
        row("an interval less a date", "select interval '1' day - date '2024-01-01' from dual",
            "ERROR ORA-30081: invalid data type for datetime/interval arithmetic");
        row("a product of intervals", "select interval '1' day * interval '1' day from dual",
            "ERROR ORA-30081: invalid data type for datetime/interval arithmetic");
        row("an interval compared with a number", "select count(*) from dual where interval '1' day > 0",
            "ERROR ORA-00932: inconsistent datatypes: expected INTERVAL DAY TO SECOND got NUMBER");
        // The interval type is named as the expected one even when it stands on the right.
        row("a number compared with a year to month", "select count(*) from dual where 1 = to_yminterval('1-0')",
            "ERROR ORA-00932: inconsistent datatypes: expected INTERVAL YEAR TO MONTH got NUMBER");
        row("an interval compared with a NUMBER column", "select count(*) from E where ENDED - STARTED > ID",
            "ERROR ORA-00932: inconsistent datatypes: expected INTERVAL DAY TO SECOND got NUMBER");
        row("a date compared with an interval", "select count(*) from E where SEEN = interval '1' day",
            "ERROR ORA-00932: inconsistent datatypes: expected INTERVAL DAY TO SECOND got DATE");
        row("an interval compared with a date", "select count(*) from dual where numtodsinterval(1, 'day') < date '2024-01-01'",
            "ERROR ORA-00932: inconsistent datatypes: expected INTERVAL DAY TO SECOND got DATE");
        row("a number less an interval", "select 3 - interval '1' hour from dual", "ERROR ORA-30081: invalid data type for datetime/interval arithmetic");
        row("a zero divisor", "select interval '1' day / 0 from dual", "ERROR ORA-01476: divisor is equal to zero");
        row("not read", "select interval '1:2' day to second from dual", "ERROR ORA-01867: the interval is invalid");
        row("fields in the wrong order", "select interval '1 2' hour to day from dual", "ERROR ORA-01867: the interval is invalid");
        // A leading field holds two digits unless the literal asks for more, as interval '5'
        // day(3) does above, so 123 does not fit.
        row("leading precision", "select interval '123' day from dual", "ERROR ORA-01873: the leading precision of the interval is too small");
        row("leading precision of seconds", "select interval '123.5' second from dual",
            "ERROR ORA-01873: the leading precision of the interval is too small");
        // Only the leading field may pass its clock's range: '25' hour is accepted above as a day
        // and an hour, but an hour that follows a day must stay below 24. The next two rows ask
        // the same of minutes and seconds.
        row("an hour past the day", "select interval '1 24' day to hour from dual", "ERROR ORA-01850: hour must be between 0 and 23");
        row("minutes past the hour", "select interval '1 2:60' day to minute from dual", "ERROR ORA-01851: minutes must be between 0 and 59");
        row("seconds past the minute", "select interval '2:60' minute to second from dual", "ERROR ORA-01852: seconds must be between 0 and 59");
        row("a precision past nine", "select interval '1' day(10) from dual", "ERROR ORA-30088: datetime/interval precision is out of range");
        row("to_dsinterval not read", "select to_dsinterval('1 day') from dual", "ERROR ORA-01867: the interval is invalid");
        row("numtodsinterval of an unknown unit", "select numtodsinterval(1, 'week') from dual", "ERROR ORA-01760: illegal argument for function");
        // 1e10 has eleven digits and the result type holds nine.
        row("past nine digits of days", "select numtodsinterval(1e10, 'day') from dual",
            "ERROR ORA-01873: the leading precision of the interval is too small");
    }
    void refusals() { check(); }

    // A DAY TO SECOND interval reaches the program as Oracle's client shows it: its text.
    void reachesTheProgramAsText()
    {
        // The temporary handle ends with this line, but Qt keeps the named connection registered,
        // so the query stays usable.
        QSqlQuery q(connect());
        QVERIFY(q.exec(QStringLiteral("select interval '1 2:03:04.5' day to second from dual")));
        QVERIFY(q.next());
        // The type is checked apart from the text because toString() would convert other types as
        // well.
        QCOMPARE(q.value(0).typeId(), QMetaType::QString);
        QCOMPARE(q.value(0).toString(), QStringLiteral("+01 02:03:04.500000"));
    }

    void sorts_data()
    {
        columns();
        // The order is that of the first characters' code points: 张 U+5F20, 李 U+674E, 王 U+738B, 赵
        // U+8D75, 阿 U+963F, all after the ASCII letters.
        row("binary on AL32UTF8: Unicode's order", "select NAME from N order by NAME", "abc;张三;李五;王六;赵四;阿大");
        // On a ZHS16GBK database the binary sort follows GBK's bytes, which hold GB2312's characters in pinyin order.
        row("binary on ZHS16GBK: GBK's order", "select NAME from N order by NAME", "abc;阿大;李五;王六;张三;赵四", "CHARSET=ZHS16GBK");
        // Appending the empty text makes the sort key an expression rather than a bare column, and
        // the order still has to be GBK's, here reversed.
        row("GBK's order descending, with an expression", "select NAME from N order by NAME || '' desc", "赵四;张三;王六;李五;阿大;abc", "CHARSET=ZHS16GBK");
        // Unlike Oracle, a column that leads an index keeps its order, UTF-8's, so that the lookups' ordered
        // reads that stop early stay index reads; their codes are ASCII, which GBK orders alike.
        row("a column that leads an index on ZHS16GBK", "select CODE from K order by CODE", "A1;Z2;张", "CHARSET=ZHS16GBK");
        // In GBK's order only 张三, which is longer than the bound, and 赵四 come after it. In the
        // next row, by Unicode, all five Chinese names do and only abc does not.
        row("a range of texts on ZHS16GBK: GBK's order", "select count(*) from N where NAME > '张'", "2", "CHARSET=ZHS16GBK");
        row("a range of texts on AL32UTF8: Unicode's order", "select count(*) from N where NAME > '张'", "5");
        row("NLS_SORT orders ORDER BY", "alter session set nls_sort = schinese_pinyin_m; select NAME from N order by NAME",
            "abc;阿大;李五;王六;张三;赵四");
        // By strokes: 王 has four, 张 李 阿 seven, 赵 nine.
        row("NLS_SORT is NLSSORT's default", "alter session set nls_sort = schinese_stroke_m; select NAME from N order by nlssort(NAME)",
            "abc;王六;张三;李五;阿大;赵四");
        // NLS_COMP = BINARY: comparisons stay binary whatever NLS_SORT is.
        row("NLS_COMP binary", "alter session set nls_sort = schinese_pinyin_m; alter session set nls_comp = binary; "
            "select count(*) from N where NAME > '李'", "4");
        // The later setting replaces the earlier one, so the order is again that of the first row.
        row("back to BINARY", "alter session set nls_sort = schinese_pinyin_m; alter session set nls_sort = binary; "
            "select NAME from N order by NAME", "abc;张三;李五;王六;赵四;阿大");
        row("an unknown sort", "alter session set nls_sort = xgerman", "ERROR ORA-12705: Cannot access NLS data files or invalid environment specified");
        // The message lists what ALTER SESSION accepts, so this text has to change along with that
        // list.
        row("NLS_COMP linguistic", "alter session set nls_comp = linguistic",
            "ERROR ORA-00900: the embedded database sets only NLS_DATE_LANGUAGE, NLS_SORT, NLS_TERRITORY, "
            "NLS_DATE_FORMAT = 'YYYY-MM-DD HH24:MI:SS' and NLS_COMP = BINARY by ALTER SESSION");
    }
    void sorts() { check(); }

    // A query prepared once, as the windows prepare theirs, sorts as the session sorts when it runs.
    void preparedQueryFollowsNlsSort()
    {
        QSqlDatabase db = connect();
        QSqlQuery q(db);
        QVERIFY(q.prepare(QStringLiteral("select NAME from N where NAME <> :skip order by NAME")));
        // The placeholder is named in the SQL but bound by position. The value stays bound, so
        // names() can execute the query again without another bind or prepare.
        q.bindValue(0, QStringLiteral("abc"));
        const auto names = [&q] {
            QStringList out;
            // An error becomes the only entry of the list, so a failed run shows its message in
            // the comparison.
            if (!q.exec()) return QStringList{q.lastError().text()};
            while (q.next()) out << q.value(0).toString();
            return out;
        };
        QCOMPARE(names().join(u';'), QStringLiteral("张三;李五;王六;赵四;阿大"));
        // ALTER SESSION returns no rows, hence the empty text; a failure would give one that
        // starts with ERROR. It has to run on the connection the prepared query uses.
        QCOMPARE(run(db, QStringLiteral("alter session set nls_sort = schinese_pinyin_m")), QString());
        QCOMPARE(names().join(u';'), QStringLiteral("阿大;李五;王六;张三;赵四"));
    }

    // The day number and TRUNC by 'D' both depend on where the week begins. Wednesday 3 January is
    // day 4 counted from Sunday and day 3 from Monday, and its week starts on 31 December or on 1
    // January. Sunday the 7th is day 7 in CHINA.
    void territory_data()
    {
        columns();
        // AMERICA, the default, begins the week on Sunday; 2024-01-03 is a Wednesday.
        row("AMERICA", "select to_char(date '2024-01-03', 'D DS'), to_char(date '2024-01-03', 'DL'), trunc(date '2024-01-03', 'D') from dual",
            "4 01/03/2024,Wednesday, January 3, 2024,2023-12-31 00:00:00");
        // CHINA begins it on Monday and writes its dates year first.
        row("CHINA", "alter session set nls_territory = china; "
            "select to_char(date '2024-01-03', 'D DS'), to_char(date '2024-01-07', 'D'), trunc(date '2024-01-03', 'D') from dual",
            "3 2024-01-03,7,2024-01-01 00:00:00");
        // The territory is a quoted upper-case name here and a bare lower-case word in the other
        // rows; both forms are accepted.
        row("CHINA in Chinese", "alter session set nls_territory = 'CHINA'; alter session set nls_date_language = 'SIMPLIFIED CHINESE'; "
            "select to_char(date '2024-01-03', 'DL') from dual", "2024年1月3日 星期三");
        // A CHINA setting that outlived the second statement would give 3 here.
        row("back to AMERICA", "alter session set nls_territory = china; alter session set nls_territory = america; "
            "select to_char(date '2024-01-03', 'D') from dual", "4");
        row("an unknown territory", "alter session set nls_territory = atlantis",
            "ERROR ORA-12705: Cannot access NLS data files or invalid environment specified");
    }
    void territory() { check(); }
};

// Makes a main() with a QCoreApplication, so the test needs no display. The .moc include after it
// is required because a class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestOraIntervals)
#include "tst_oraintervals.moc"
