/*
 * Runs Oracle statements through the driver registered as OraDb::kDriverName and compares what
 * comes back with the result Oracle gives. In the usual path a data function lists statements with
 * expected texts, and checkStatement runs each on a fresh in-memory database from fixture. The
 * helper run turns rows, empty results and errors alike into one text, so values and refusals are
 * checked the same way. Other tests bind values, share one connection over several statements, or
 * open files in a common temporary folder to check transactions, sequences and failed opens. The
 * driver must be registered first, which initTestCase does.
 */
#include "ChineseSystemMessages.h"
#include "platform/files/SystemReason.h"
#include "platform/oradb/oracells.h"
#include "platform/oradb/oradb.h"
#include "platform/oradb/orafunctions.h"
#include "platform/oradb/oratranslator.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <sqlite3.h>
#include <unistd.h>

// While it lives, a test that runs as root (as CI does) runs as an
// unprivileged user, since the superuser writes to read-only files; the
// folder and its files are that user's meanwhile. Does nothing for others.
class AsUnprivileged {
public:
    // The files change hands while the process is still root, since an ordinary user may not give
    // files away. For a user other than root nothing happens and active stays false, so the
    // destructor has nothing to undo.
    explicit AsUnprivileged(const QString &folder) : folder(folder)
    {
        if (geteuid() != 0) return;
        handOver(kUser);
        // The real and effective ids drop to the unprivileged user while the saved id stays 0. The
        // saved id is what lets the destructor become root again; giving it up too would make the
        // change final for the whole process.
        active = setresuid(kUser, kUser, 0) == 0;
        if (!active) qFatal("cannot become an unprivileged user");
    }
    // Undoes the constructor in reverse order: first root again, then the files go back to root.
    // The other way round the chown would be refused. The tests that follow run in the same
    // process and rely on both steps.
    ~AsUnprivileged()
    {
        if (!active) return;
        if (setresuid(0, 0, 0) != 0) qFatal("cannot become root again");
        handOver(0);
    }
    // A copy would run the destructor a second time and hand the folder back while the other
    // object still counts on it.
    AsUnprivileged(const AsUnprivileged &) = delete;
    AsUnprivileged &operator=(const AsUnprivileged &) = delete;

private:
    static constexpr uid_t kUser = 65534; // nobody

    // Covers the folder itself and the files directly inside it at the moment of the call. Folders
    // inside it are not listed and keep their owner, which openFailureTellsTheSystemsReason
    // depends on. A group of -1 tells chown to leave the group alone. A failure ends the run,
    // because the tests would otherwise judge the wrong rights.
    void handOver(uid_t user) const
    {
        QStringList paths{folder};
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
            paths << QDir(folder).filePath(name);
        for (const QString &path : paths)
            if (chown(QFile::encodeName(path).constData(), user, gid_t(-1)) != 0) qFatal("cannot hand over %s", qPrintable(path));
    }

    QString folder;
    bool active = false;
};

// Each construct the plug-in's statements use, against the result Oracle gives.
class TestOraDriver : public QObject {
    Q_OBJECT

private:
    // One folder serves all tests that work with files and goes when the test object does. Since
    // it is shared, each test needs file names of its own.
    QTemporaryDir dir;
    // Counts the connections opened so far and makes their names unique. connect and openError
    // both draw from it.
    int connections = 0;

    // Gives each call a connection name of its own: c1, c2 and so on. QSqlDatabase replaces a
    // connection added under a name already in use, so a repeated name would pull the database
    // away from queries that still work on it. An in-memory database belongs to its connection, so
    // two calls with :memory: share nothing.
    QSqlDatabase connect(const QString &file, const QString &options = {})
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(OraDb::kDriverName, QStringLiteral("c%1").arg(++connections));
        db.setDatabaseName(file);
        db.setConnectOptions(options);
        // A connection that does not open ends the whole run. Tests that expect a refusal
        // therefore open their database without this helper.
        if (!db.open()) qFatal("open failed: %s", qPrintable(db.lastError().text()));
        return db;
    }

    // The path lies in the shared folder, so the same name means the same file in all tests.
    QString file(const char *name) const { return dir.filePath(QLatin1StringView(name)); }

    // Puts a whole result into one string: columns joined by commas, rows by semicolons, NULL as
    // <null>. A statement without rows gives an empty string, whether it was a SELECT that found
    // nothing or an INSERT that succeeded. A failed one gives ERROR and the message, so a test can
    // compare any outcome with one QCOMPARE.
    static QString run(QSqlDatabase db, const QString &sql, QSql::NumericalPrecisionPolicy precision = QSql::LowPrecisionDouble)
    {
        QSqlQuery q(db);
        // Qt applies the policy to the next exec and not to an active query, so it has to be set
        // before the statement runs.
        q.setNumericalPrecisionPolicy(precision);
        // This is the one place where an error is noticed; the loop below does not look for one.
        // Rows that expect an error from a later row, such as a bad mask met on the second,
        // therefore need exec itself to report it, which a query that is not forward-only can do.
        if (!q.exec(sql)) return QStringLiteral("ERROR ") + q.lastError().text();
        QStringList rows;
        while (q.next()) {
            QStringList cols;
            // NULL is asked for separately, since toString of a null value is an empty string and
            // would look like an empty text.
            for (int i = 0; i < q.record().count(); ++i) cols << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            rows << cols.join(u',');
        }
        return rows.join(u';');
    }

    // Each call builds a new database, so no test sees what another wrote. Many expected results
    // rest on details here: T has a NULL name in row 3, a NULL code in row 4 and a trailing blank
    // in 'b2 '; V holds the texts 01, 1, 10 and 9, which sort and compare differently as texts and
    // as numbers; P has one row; S starts at 37.
    QSqlDatabase fixture()
    {
        QSqlDatabase db = connect(QStringLiteral(":memory:"));
        QString error;
        // The script is Oracle's SQL too, so the column types are declared as Oracle knows them.
        // The tests of lengths, padding and number conversion depend on those declarations.
        const bool ok = OraDb::runScript(db, QStringLiteral(
            "create table T (\n ID NUMBER,\n NAME VARCHAR2(10),\n CODE VARCHAR2(10)\n);\n"
            "insert into T values (1,'Alpha','a1'),(2,'beta','b2 '),(3,NULL,'c3'),(4,'delta',NULL);\n"
            "create table V (TXT VARCHAR2(5));\n"
            "create table K (C CHAR(5), U CHAR(3 CHAR));\n"
            "create table P (ID NUMBER PRIMARY KEY, NAME VARCHAR2(10) NOT NULL, AGE NUMBER CHECK (AGE >= 0));\n"
            "create table C (ID NUMBER, PID NUMBER REFERENCES P (ID));\n"
            "insert into P values (1, 'a', 1);\n"
            "insert into V values ('01'),('1'),('10'),('9');\n"
            "create sequence S start with 37;\n"), &error);
        if (!ok) qFatal("fixture: %s", qPrintable(error));
        return db;
    }

    // Tables of a statement and what it returns on the fixture.
    static void statementColumns()
    {
        // The names and types must match the QFETCH lines of the test that reads them. Qt Test
        // stops the run at a fetch that names an unknown column or another type.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
    }

    // The source texts contain Chinese characters, so they are read as UTF-8; fromLatin1 would
    // turn each of their bytes into a character.
    static void row(const char *tag, const char *sql, const char *expected)
    {
        QTest::newRow(tag) << QString::fromUtf8(sql) << QString::fromUtf8(expected);
    }

    // Works in a helper because QFETCH reads the current row of whichever test is running. A
    // failing QCOMPARE returns from this function only, so it has to be the last thing its caller
    // does.
    void checkStatement()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(run(fixture(), sql), expected);
    }

private slots:
    // Qt Test calls this slot once before the others. No connection can be opened until the driver
    // is registered, and if the temporary folder is not valid none of the tests is run.
    void initTestCase()
    {
        OraDb::registerDriver();
        QVERIFY(dir.isValid());
    }

    // Qt Test finds the rows for a test by the name with _data added. The test these belong to,
    // statements(), stands much further down.
    void statements_data()
    {
        statementColumns();
        row("dual", "select 1 X from Dual", "1");
        row("nvl", "select nvl(NULL,'x'), nvl('a','x') from dual", "x,a");
        row("nvl2 set", "select nvl2('a','y','n') from dual", "y");
        // The text 'bad' cannot be read as a year, so this row gives an error as soon as the
        // branch that is not chosen is evaluated.
        row("nvl2 null is lazy", "select nvl2(NULL, to_date('bad','YYYY'), 'n') from dual", "n");
        row("decode pairs", "select decode('b','a',1,'b',2,3) from dual", "2");
        row("decode default", "select decode('z','a',1,'b',2,3) from dual", "3");
        row("decode no default", "select decode('z','a',1) from dual", "<null>");
        row("decode null matches null", "select decode(NULL,NULL,'n','x') from dual", "n");
        row("trim", "select trim('  ab  ') from dual", "ab");
        row("trim of blanks is null", "select count(*) from dual where trim('   ') is null", "1");
        // Blanks go at both ends and nowhere else: the one between the characters stays, and so do
        // the tabs around a, since a tab is no blank. The bar makes a leftover trailing blank
        // visible. The number is turned into text first.
        row("trim keeps inner blanks, other characters and numbers", "select trim('  食 源 ')||'|', trim(' \ta\t '), trim(-1.5) from dual", "食 源|,\ta\t,-1.5");
        row("empty literal is null", "select count(*) from dual where '' is null", "1");
        row("concat skips null", "select 'a'||NULL||'b', NULL||NULL from dual", "ab,<null>");
        row("concat of columns", "select NAME||'-'||CODE from T where ID in (3,4) order by ID", "-c3;delta-");
        // 5.0 is a whole number and joins as 5. A double written out with its point would give
        // n5.0.
        row("concat whole number", "select 'n'||5.0 from dual", "n5");
        row("concat signed numbers", "select -1||'x', 'a'||-3 from dual", "-1x,a-3");
        row("substrb ascii", "select substrb('Yes',1,1) from dual", "Y");
        // In UTF-8 the first character takes bytes 1 to 3 and the second 4 to 6. Four bytes hold
        // the first whole and one byte of the second, and that byte becomes one blank, so the
        // result is still four bytes long.
        row("substrb blanks a cut character", "select substrb('食源abc',1,4) from dual", "食 ");
        row("to_number", "select to_number(' 42 '), to_number('4.5') from dual", "42,4.5");
        row("to_number invalid", "select to_number('x') from dual", "ERROR ORA-01722: invalid number");
        // The mask has points that the text lacks. The fields are read by their widths, 2023, 01
        // and 05, and the missing separators are passed over.
        row("to_date lenient separators", "select to_char(to_date('20230105','YYYY.MM.DD'),'YYYY.MM.DD') from dual", "2023.01.05");
        // Here the separators end the fields, so the month and day may have one digit where the
        // mask allows two.
        row("to_date short fields", "select to_char(to_date('2023.1.5','YYYY.MM.DD'),'YYYYMMDD') from dual", "20230105");
        row("to_date month 13", "select to_date('20231305','YYYY.MM.DD') from dual", "ERROR ORA-01843: not a valid month");
        row("to_date 30 February", "select to_date('20230230','YYYYMMDD') from dual",
            "ERROR ORA-01847: day of month must be between 1 and last day of month");
        row("to_date trailing text", "select to_date('20230105x','YYYYMMDD') from dual",
            "ERROR ORA-01830: date format picture ends before converting entire input string");
        row("date and time", "select to_char(to_date('2023010514:30:00','yyyymmddhh24:mi:ss'),'yyyy-mm-dd hh24:mi') from dual",
            "2023-01-05 14:30");
        // The text ends after the day. The hours, minutes and seconds left open are 0, so the date
        // falls on midnight and no error is raised.
        row("date without its time", "select to_char(to_date('20230105','yyyymmddhh24:mi:ss'),'yyyy-mm-dd hh24:mi') from dual",
            "2023-01-05 00:00");
        // 2024 has a 29 February. The same day in the next row is refused because 2023 has none.
        row("to_date leap day", "select to_char(to_date('2024022923:59:59','yyyymmddhh24:mi:ss'),'yyyy-mm-dd hh24:mi:ss') from dual",
            "2024-02-29 23:59:59");
        row("to_date no leap day", "select to_date('2023022900:00:00','yyyymmddhh24:mi:ss') from dual",
            "ERROR ORA-01847: day of month must be between 1 and last day of month");
        row("to_date hour 24", "select to_date('2023010524:00:00','yyyymmddhh24:mi:ss') from dual",
            "ERROR ORA-01850: hour must be between 0 and 23");
        row("to_date year 0", "select to_date('00000105','YYYYMMDD') from dual",
            "ERROR ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
        row("to_date other separators of the same length", "select to_char(to_date('2023010514.30.00','yyyymmddhh24:mi:ss'),'yyyy-mm-dd hh24:mi') from dual",
            "2023-01-05 14:30");
        row("to_date without the year takes this year's", "select count(*) from dual where to_char(to_date('0105','MMDD'),'YYYY') = to_char(sysdate,'YYYY')", "1");
        // Punctuation of the mask that is not ASCII is copied as it stands and not taken for an
        // unknown element.
        row("to_char wide separators", "select to_char(date '2023-01-05','YYYY／MM／DD') from dual", "2023／01／05");
        row("to_date null", "select to_date(NULL,'YYYYMMDD') from dual", "<null>");
        row("sysdate", "select count(*) from dual where to_char(sysdate,'YYYY') >= '2024'", "1");
        row("not equal spelt three ways", "select count(*) from T where ID <> 1 and ID != 2 and ID ^= 3", "1");
        row("like is case-sensitive", "select count(*) from T where NAME like 'a%'", "0");
        row("like prefix", "select ID from T where NAME like 'A%'", "1");
        row("whole number", "select 5.0, 2.5, 1234567 from dual", "5,2.5,1234567");
        row("rownum=1 conjunct", "select ID from T where ID>1 and rownum=1", "2");
        row("rownum<=n any case", "select ID from T where RowNum<=2", "1;2");
        row("rownum<n", "select ID from T where rownum<2", "1");
        // A row gets its number only when it is kept. The first candidate would be number 1,
        // fails, and the next candidate is tried with 1 again, so no row can ever be number 2.
        row("rownum=2 gives nothing", "select ID from T where rownum=2", "");
        row("rownum in an expression", "select rownum||':'||NAME from T where ID <= 2", "1:Alpha;2:beta");
        row("rownum > 1 takes no row", "select ID from T where rownum > 1", "");
        // A row that fails the condition gets no number, so the next row is tried with the same one.
        row("rownum between", "select ID from T where rownum between 1 and 2", "1;2");
        row("rownum between from 2 takes no row", "select ID from T where rownum between 2 and 3", "");
        // Rows 1 and 2 pass. The third candidate would be number 3 and is refused, and so is the
        // fourth, which is tried with 3 again. The condition acts like rownum < 3.
        row("rownum <> n stops before the nth row", "select ID from T where rownum <> 3", "1;2");
        row("rownum != 1 takes no row", "select ID from T where rownum != 1", "");
        // With the number on the left the operators turn round: 2 >= rownum is rownum <= 2, and 1
        // <= rownum is always met. The AND inside BETWEEN must not be taken for one that joins
        // conditions.
        row("the bound before rownum", "select ID from T where 2 >= rownum and 1 <= rownum and ID between 1 and 3", "1;2");
        row("rownum >= 1 takes every row", "select ID from T where rownum >= 1 and ID > 2", "3;4");
        // The rows with ID above 1 are 2, 3 and 4, and the limit keeps the first two before they
        // are aggregated, hence 2 rows and a maximum of 3. Limiting the one row that the aggregate
        // returns would give 3 and 4.
        row("rownum with aggregates of an aliased table", "select count(*), max(a.ID) from T a where a.ID > 1 and rownum <= 2", "2,3");
        row("rownum with group by", "select NAME, count(*) from T where rownum <= 3 group by NAME order by NAME", "Alpha,1;beta,1;<null>,1");
        // The first n rows of the join are aggregated.
        row("rownum with aggregates over a join", "select count(*), count(distinct T.ID) from T, V where rownum <= 6", "6,2");
        // The row of T with ID 2 matches nothing, as no text in V equals its code. Rows 3 and 4
        // each pair with the three texts that contain a 1. Of those six joined rows the first
        // three are kept, and all of them belong to ID 3.
        row("rownum with aggregates over a filtered join", "select count(*), min(a.ID) from T a join V b on b.TXT = a.CODE or a.ID > 2 "
            "where a.ID > 1 and rownum < 4 and b.TXT like '%1%'", "3,3");
        // Each row of a takes part in 4 times 4 joined rows. The first five all have the first
        // a.ID, so grouping them gives one group, where a limit set after the grouping would leave
        // four.
        row("rownum with group by over a join", "select count(*) from (select a.ID, count(*) N from T a, V b, T c where rownum <= 5 group by a.ID)", "1");
        // The join condition is never true, so the outer join gives each of the four rows of T
        // once with NULLs. A limit above that number changes nothing.
        row("rownum past the join's rows", "select count(*) from T left join V on 1=0 where rownum <= 10", "4");
        row("rownum with aggregates over an inner join's condition", "select count(*), min(a.ID) from T a inner join V b on b.TXT = a.CODE or a.ID > 2 "
            "where rownum < 4", "3,3");
        // The left join keeps every row of a without a partner in b. The inner join then drops ID
        // 4, which has no successor, so three rows are left below the limit of five and no b.TXT
        // is counted.
        row("rownum with aggregates over an outer and an inner join", "select count(*), count(b.TXT) from T a left join V b on 1=0 join T c on c.ID = a.ID + 1 "
            "where rownum <= 5", "3,0");
        // A construct that cannot be translated is refused with its reason, since an answer
        // counted over the wrong rows would go unnoticed.
        row("rownum with aggregates over joins named by USING", "select count(*) from T a join T b using (ID) where rownum <= 2",
            "ERROR ORA-00900: statement not supported by the embedded database: a ROWNUM filter in a query that aggregates is supported over named sources joined by ON or WHERE");
        row("rownum > 1 with aggregates over a join", "select count(*) from T, V where rownum > 1", "0");
        row("rownum with aggregates over an unnamed subquery", "select count(*) from T, (select 1 from dual) where rownum <= 2",
            "ERROR ORA-00900: statement not supported by the embedded database: a ROWNUM filter in a query that aggregates is supported over named sources joined by ON or WHERE");
        // The window function is part of a larger expression here. Numbered from the highest ID
        // down, the row with ID 1 is the fourth, which gives 40, while the ascending numbering
        // gives it n1.
        row("row_number in an expression", "select row_number() over (order by ID desc) * 10, 'n'||row_number() over (order by ID) from T order by ID", "40,n1;30,n2;20,n3;10,n4");
        row("connect by level makes rows", "select level, level * 2 from dual connect by level <= 3", "1,2;2,4;3,6");
        row("connect by rownum below a bound", "select count(*) from dual connect by rownum < 5", "4");
        // The two days are 31 January and 1 February, and the sort is on their text, descending:
        // 0201 comes before 0131.
        row("connect by level in a query", "select to_char(date '2024-01-30' + level, 'MMDD') from dual connect by level <= 2 order by 1 desc", "0201;0131");
        row("other connect by refused by name", "select 1 from dual connect by prior ID = ID",
            "ERROR ORA-00900: the embedded database reads CONNECT BY only as CONNECT BY LEVEL <= n on DUAL");
        row("rownum sole condition", "select ID from T where rownum <= 1", "1");
        // Oracle takes any n rows, then sorts them.
        row("rownum before order by", "select count(*) from (select ID from T a where rownum<=2 order by a.ID desc)", "2");
        // Both rows pass the conditions before any sorting, and the sort only turns them round.
        row("order by after rownum", "select ID from T a where ID<=2 and rownum<=3 order by a.ID desc", "2;1");
        row("rownum over ordered subquery", "Select * from (select ID from T order by ID desc) where Rownum<=2", "4;3");
        // Neither subquery may drop its limit or fail when it is empty. No name is zzz, so the
        // first is NULL and NVL gives 0; the second finds the code that starts with b and gives
        // its ID 2.
        row("rownum in scalar subquery",
            "select nvl((select ID from T where NAME='zzz' and rownum=1),0), nvl((select ID from T where CODE like 'b%' and rownum=1),0) from dual",
            "0,2");
        row("rownum numbers rows", "select rownum XH0000,a.* from (select ID from T order by ID desc) a", "1,4;2,3;3,2;4,1");
        // The numbers are given to the rows of the union as they come out, first branch first, so
        // ID 3 is row 1.
        row("rownum with union", "select rownum XH0000,a.* from (\nselect ID from T where ID=3\nunion all\nselect ID from T where ID<3 \n) a",
            "1,3;2,1;3,2");
        row("rownum unsupported form", "select ID from T where rownum<=2 or ID=3",
            "ERROR ORA-00900: statement not supported by the embedded database: ROWNUM is supported only as ROWNUM = n, <>, <, <=, > or >= n (a number or a bound value) or BETWEEN a AND b in a WHERE joined by AND, or in a select list");
        // Oracle counts the first n rows.
        row("rownum with an aggregate", "select count(*) from T where rownum<=2", "2");
        row("aggregate over a rownum subquery", "select count(*) from (select ID from T where rownum<=2)", "2");
        // The limit comes first and keeps IDs 1 and 2, and the sort then orders these. Passing the
        // statement on as a sort with a limit would give 4 and 3.
        row("rownum with an alias, sorted by the column", "select ID as K from T where rownum<=2 order by ID desc", "2;1");
        row("rownum sorted by an alias", "select ID K, NAME from T where rownum<=3 order by K desc", "3,<null>;2,beta;1,Alpha");
        // The rows sort by Alpha, beta, z for the missing name, and delta, descending: 3, 4, 2, 1.
        // The sort key uses the table's alias and a column that is not selected, and both must
        // still be known where the limited rows are sorted.
        row("rownum sorted by an expression and a position", "select ID, CODE from T t where rownum<=4 order by nvl(t.NAME,'z') desc, 2", "3,c3;4,<null>;2,b2 ;1,a1");
        // The first two rows both give a. If DISTINCT ran before the limit, the value b of row 3
        // would be found too.
        row("rownum before distinct", "select distinct decode(ID,3,'b','a') C from T where rownum<=2", "a");
        row("rownum before distinct and order", "select distinct ID*0 Z from T where rownum<=3 order by Z", "0");
        // Splitting the condition at every AND would tear BETWEEN apart and leave a lone 3 as a
        // condition.
        row("between keeps its and", "select ID from T where ID between 2 and 3 and rownum=1", "2");
        row("no such table", "select * from NOPE", "ERROR ORA-00942: table or view does not exist: NOPE");
        row("unterminated string", "select 'abc from dual", "ERROR ORA-01756: quoted string not properly terminated");
        // SQLite takes a double-quoted name that matches no column as a text and would return
        // NOSUCHCOL as a value. Here it must stay a name and be refused.
        row("double quotes name a column", "select \"NOSUCHCOL\" from dual", "ERROR ORA-00904: \"NOSUCHCOL\": invalid identifier");
        row("double-quoted alias", "select 1 \"x\" from dual", "1");
    }

    // What Oracle refuses, with its error code.
    void refusals_data()
    {
        // The rows expect Oracle's error number and text, and where a place is given the line and
        // column are those of the statement as written, not of its translation. Statements that
        // Oracle accepts are mixed in, so that a check which refuses too much is caught as well.
        statementColumns();
        row("duplicate key", "insert into P values (1, 'b', 2)", "ERROR ORA-00001: unique constraint (P.ID) violated");
        // The same rule has two errors in Oracle: 01400 for an insert and 01407 for the update in
        // the next row. The constraint alone does not tell which statement broke it.
        row("null into not null", "insert into P (ID, NAME) values (5, NULL)", "ERROR ORA-01400: cannot insert NULL into (\"P\".\"NAME\")");
        row("update to null", "update P set NAME = NULL", "ERROR ORA-01407: cannot update (\"P\".\"NAME\") to NULL");
        row("check", "insert into P values (6, 'x', -1)", "ERROR ORA-02290: check constraint (AGE >= 0) violated");
        row("missing parent", "insert into C values (1, 99)", "ERROR ORA-02291: integrity constraint violated - parent key not found");
        // The pair to the row before: the parent with ID 1 is in the fixture, so the insert
        // passes. An empty expected text stands for a statement that succeeded without returning
        // rows.
        row("parent present", "insert into C values (1, 1)", "");
        row("ambiguous column", "select ID from T, P", "ERROR ORA-00918: column ambiguously defined: ID");
        row("existing name", "create table T (X NUMBER)", "ERROR ORA-00955: name is already used by an existing object: T");
        row("duplicate column", "create table Z (A NUMBER, A NUMBER)", "ERROR ORA-00957: duplicate column name: A");
        row("missing expression", "select from dual", "ERROR ORA-00936: missing expression near \"from\" at line 1, column 8");
        row("missing expression at the end", "select 1 from dual where", "ERROR ORA-00936: missing expression");
        row("not properly ended", "select 1 from dual a b", "ERROR ORA-00933: SQL command not properly ended near \"b\" at line 1, column 22");
        // The letter a also stands inside dual, at column 17. The column reported must be that of
        // the separate token, 22, so searching the statement for the text would give the wrong
        // place.
        row("place of a short token", "select 1 from dual x a", "ERROR ORA-00933: SQL command not properly ended near \"a\" at line 1, column 22");
        // The column counts from the start of its own line: in the third line the b is the
        // thirteenth character.
        row("place on a later line", "select 1\nfrom dual a\nwhere 1 = 1 b", "ERROR ORA-00933: SQL command not properly ended near \"b\" at line 3, column 13");
        row("unknown statement", "selec 1 from dual", "ERROR ORA-00900: invalid SQL statement near \"selec\" at line 1, column 1");
        row("no from", "select 1 frm dual", "ERROR ORA-00923: FROM keyword not found where expected");
        row("no from where it was looked for", "select 1 2 from dual", "ERROR ORA-00923: FROM keyword not found where expected near \"2\" at line 1, column 10");
        row("no table name", "select * from", "ERROR ORA-00903: invalid table name");
        row("no by", "select 1 from dual order 1", "ERROR ORA-00924: missing BY keyword near \"1\" at line 1, column 26");
        row("no right parenthesis", "insert into P values (1", "ERROR ORA-00907: missing right parenthesis");
        row("an empty in list", "select count(*) from T where ID in ()", "ERROR ORA-00936: missing expression");
        // Unquoted names are the same whatever their case, so ID and id are one column named
        // twice.
        row("a column inserted twice", "insert into P (ID, id) values (1, 2)", "ERROR ORA-00957: duplicate column name: ID");
        // What SQLite takes and Oracle does not.
        row("a function of SQLite's", "select ifnull(NULL, 1) from dual", "ERROR ORA-00904: \"IFNULL\": invalid identifier");
        row("another function of SQLite's", "select count(*) from T where substring(NAME, 1, 1) = 'A'", "ERROR ORA-00904: \"SUBSTRING\": invalid identifier");
        row("a select without from", "select 1", "ERROR ORA-00923: FROM keyword not found where expected");
        // SQLite understands LIMIT, so without a check the statement would run and hide that
        // Oracle refuses it.
        row("limit", "select ID from T order by ID limit 2", "ERROR ORA-00933: SQL command not properly ended near \"limit\"");
        row("a statement of SQLite's", "pragma table_info(T)", "ERROR ORA-00900: invalid SQL statement");
        row("insert or replace", "insert or replace into P values (1, 'b', 2)", "ERROR ORA-00925: missing INTO keyword");
        row("brackets around a name", "select [ID] from T", "ERROR ORA-00911: invalid character");
        row("glob", "select ID from T where NAME glob 'A*'", "ERROR ORA-00920: invalid relational operator");
        row("is distinct from", "select ID from T where ID is not distinct from 1", "ERROR ORA-00908: missing NULL keyword");
        // SQLite has a MAX of several values that works within one row. Oracle's is an aggregate
        // with one argument, and GREATEST does the other job.
        row("sqlite's max of two", "select max(1, 2) from dual", "ERROR ORA-00909: invalid number of arguments: MAX");
        row("too many arguments", "select round(1, 2, 3) from dual", "ERROR ORA-00909: invalid number of arguments: ROUND");
        row("too few arguments for decode", "select decode(1) from dual", "ERROR ORA-00938: not enough arguments for function: DECODE");
        // Oracle's forms the embedded database lacks are named.
        row("for update named", "select ID from T where ID = 1 for update",
            "ERROR ORA-00900: statement not supported by the embedded database: SELECT ... FOR UPDATE");
        row("merge named", "merge into T using dual on (1 = 1) when matched then update set NAME = 'x'",
            "ERROR ORA-00900: statement not supported by the embedded database: MERGE");
        row("a comparison with any named", "select ID from T where ID > any (1, 2)",
            "ERROR ORA-00900: statement not supported by the embedded database: > ANY (...)");
        row("a missing function named", "select lnnvl(ID = 1) from T", "ERROR ORA-00904: \"LNNVL\": invalid identifier");
        row("too many values", "insert into P values (7, 'a', 1, 2)", "ERROR ORA-00913: too many values");
        row("not enough values", "insert into P (ID, NAME) values (7)", "ERROR ORA-00947: not enough values");
        row("unknown function", "select nosuch(1) from dual", "ERROR ORA-00904: \"NOSUCH\": invalid identifier");
        // SQLite accepts a plain column beside an aggregate and takes its value from one of the
        // rows. Oracle has no single value to give, so the statement must be refused.
        row("aggregate with a plain column", "select ID, count(*) from T", "ERROR ORA-00937: not a single-group group function");
        row("aggregate with a qualified column and alias", "select count(*) n, a.NAME as x from T a", "ERROR ORA-00937: not a single-group group function");
        // The counterpart to the refusals around it: constants, NULL and expressions built on
        // aggregates need no GROUP BY. The four rows of T give 4, and the highest ID plus 1 is 5.
        row("aggregates with constants and expressions", "select count(*) n, 'x', max(ID) + 1, NULL from T", "4,x,5,<null>");
        // The aggregate is allowed beside its grouped column, and no group has more than five
        // rows, so the result is empty and not an error.
        row("aggregate with its group", "select count(*), CODE from T group by CODE having count(*) > 5", "");
        row("window function beside a column", "select ID, count(*) over () from T where ID = 1", "1,1");
        // A window function is computed over the groups: its arguments and OVER clause name grouped columns or aggregates.
        row("window function of a column outside the group by", "select sum(ID) over (), CODE from T group by CODE",
            "ERROR ORA-00979: not a GROUP BY expression");
        row("window partition outside the group by", "select CODE, count(*) over (partition by NAME) from T group by CODE",
            "ERROR ORA-00979: not a GROUP BY expression");
        row("window function beside an aggregate", "select count(*), max(ID) over () from T", "ERROR ORA-00937: not a single-group group function");
        // With ID below 3 there are two groups of one row each, a1 and b2. Summed over the groups
        // the counts give 2. Ranked by the highest ID, b2 with 2 comes first and a1 second. Each
        // partition holds one group, so both have row number 1.
        row("window functions over groups", "select CODE, sum(count(*)) over (), rank() over (order by max(ID) desc), "
            "row_number() over (partition by CODE order by CODE rows between unbounded preceding and current row) from T where ID < 3 group by CODE order by CODE",
            "a1,2,2,1;b2 ,2,1,1");
        row("column outside the group by", "select NAME, CODE, count(*) from T group by CODE", "ERROR ORA-00979: not a GROUP BY expression");
        row("qualified columns of the group by", "select a.CODE, count(*) from T a where ID = 1 group by a.CODE", "a1,1");
        // WHERE is applied row by row before any group exists, so no count can be known there.
        row("aggregate in where", "select count(*) from T where count(*) > 1", "ERROR ORA-00934: group function is not allowed here");
        // Columns inside expressions count as columns.
        row("aggregate with a column in an expression", "select ID + 1, count(*) from T", "ERROR ORA-00937: not a single-group group function");
        row("aggregate with a column in a case", "select case when count(*) > 1 then 'many' else NAME end from T",
            "ERROR ORA-00937: not a single-group group function");
        row("expression outside the group by", "select substr(NAME, 1, 2), count(*) from T group by ID", "ERROR ORA-00979: not a GROUP BY expression");
        // The expression selected and the one grouped by differ in their blanks only and must
        // count as the same. The missing name forms a group of its own and sorts last.
        row("expression of the group by", "select substr(NAME, 1, 2) s, count(*) from T group by substr(NAME,1,2) order by s", "Al,1;be,1;de,1;<null>,1");
        // Every column used is grouped, so expressions may be built from them freely, even
        // together with an aggregate.
        row("expressions of grouped columns", "select ID + 1 x, upper(NAME) || count(*) from T where ID < 3 group by ID, NAME order by x", "2,ALPHA1;3,BETA1");
        // The word year before FROM is a field of EXTRACT. It must not be taken for a column, or
        // the row would be refused for lack of a GROUP BY.
        row("functions of no column beside an aggregate", "select extract(year from date '2024-05-01'), nvl(max(ID), 0) + 1 from T", "2024,5");
        row("order by a column outside the group by", "select CODE, count(*) from T group by CODE order by NAME", "ERROR ORA-00979: not a GROUP BY expression");
        row("having a column outside the group by", "select CODE from T group by CODE having count(*) > 0 and NAME = 'x'",
            "ERROR ORA-00979: not a GROUP BY expression");
        // Both groups have one row, so the first key leaves them equal and the alias c decides: a1
        // before b2. Aliases, aggregates and the place number 1 must not be mistaken for columns
        // outside the group.
        row("order by aliases, aggregates and places", "select CODE c, count(*) n from T where ID < 3 group by CODE having max(ID) > 0 order by n desc, c, count(*), 1",
            "a1,1;b2 ,1");
        // a.ID is a fixed value for each run of the inner query and so no breach of its grouping.
        // The row with ID 1 gives the count 4 plus 1.
        row("a column of the enclosing query", "select (select count(*) + a.ID from T b) from T a where ID = 1", "5");
        // A scalar subquery gives one value: none is NULL, two are refused.
        row("scalar subquery of two rows", "select (select NAME from T where ID > 1) from dual",
            "ERROR ORA-01427: single-row subquery returns more than one row");
        row("scalar subquery of two rows in a condition", "select ID from T where ID = (select ID from T where ID < 3)",
            "ERROR ORA-01427: single-row subquery returns more than one row");
        row("scalar union of two rows", "select (select ID from T where ID = 1 union select 2 from dual) from dual",
            "ERROR ORA-01427: single-row subquery returns more than one row");
        row("scalar subquery in an update", "update T set NAME = (select NAME from T where ID < 3) where ID = 4",
            "ERROR ORA-01427: single-row subquery returns more than one row");
        // No row has an ID above 9, so that subquery is NULL and NVL gives the dash. The union has
        // two equal rows that fall together into one, and rownum = 1 leaves one name of several.
        // All of these are a single value, so none may be refused.
        row("scalar subqueries of one row or none", "select (select NAME from T where ID = 1) x, nvl((select NAME from T where ID > 9), '-'), "
            "(select count(*) from T), (select ID v from T where ID = 1 union select 1 from dual), (select NAME from T where rownum = 1) from dual",
            "Alpha,-,4,1,Alpha");
        // Each row looks up the code of the next ID. For ID 3 the row exists but its code is NULL,
        // for ID 4 there is no row, and both give NULL.
        row("correlated scalar subquery", "select ID, (select CODE from T b where b.ID = a.ID + 1) from T a order by ID", "1,b2 ;2,c3;3,<null>;4,<null>");
        // = ANY is IN, <> ALL is NOT IN, also for a text compared with numbers.
        row("= any and <> all", "select ID from T where ID = any (1, 2, 3) and ID <> all (select 3 from dual) and CODE = some ('a1', 'b2 ')", "1;2");
        row("= any of numbers for a text", "select count(*) from T where NAME = any (1, 2)", "ERROR ORA-01722: invalid number");
        // The rule of one row must not reach subqueries after IN and EXISTS. IDs 1 and 2 meet all
        // three conditions, which gives 2.
        row("subqueries of many rows where rows are wanted", "select count(*) from T where ID in (select ID from T where ID < 3) "
            "and exists (select 1 from T) and ID < (select max(ID) from T)", "2");
        // Branches of different types, where the statement shows them.
        row("case of a number and a text", "select case when ID = 1 then 1 else 'a' end from T",
            "ERROR ORA-00932: inconsistent datatypes: expected NUMBER got CHAR");
        row("case of a date and a number", "select case when 1 = 1 then sysdate else 1 end from dual",
            "ERROR ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
        row("nvl of a date and a number", "select nvl(sysdate, 1) from dual", "ERROR ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
        // Unlike CASE, NVL converts its second value to the type of the first. A text is therefore
        // accepted as a type, and only its content, which is no number, gives the error.
        row("nvl of a number and a text that is no number", "select nvl(1, 'a') from dual", "ERROR ORA-01722: invalid number");
        row("decode of a number and a date", "select decode(ID, 1, 1, 2, sysdate) from T",
            "ERROR ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
        row("union of a number and a text", "select 1 from dual union select 'a' from dual",
            "ERROR ORA-01790: expression must have same datatype as corresponding expression");
        // The aliases, one of them quoted, must not hide the types of the columns they name.
        row("union of aliased branches", "select 1 a from dual union select 'a' as \"B\" from dual",
            "ERROR ORA-01790: expression must have same datatype as corresponding expression");
        row("minus of a number and a date", "(select 1 from dual) minus (select sysdate from dual)",
            "ERROR ORA-01790: expression must have same datatype as corresponding expression");
        // A column's type is the one every table with a column by that name gives it.
        row("union of a number and a text column", "select ID from T union select NAME from T",
            "ERROR ORA-01790: expression must have same datatype as corresponding expression");
        row("case of a number and a text column", "select case when ID = 1 then a.ID else a.NAME end from T a",
            "ERROR ORA-00932: inconsistent datatypes: expected NUMBER got CHAR");
        row("nvl of a number column and a text that is no number", "select nvl(ID, 'x') from T", "ERROR ORA-01722: invalid number");
        // Sums are numbers, a date plus or minus days a date, two dates apart a number (the datetime/interval arithmetic rules).
        row("union of a sum and a text", "select ID + 1 from T union select NAME from T",
            "ERROR ORA-01790: expression must have same datatype as corresponding expression");
        row("union of a date plus days and a number", "select sysdate + 1 from dual union select 1 from dual",
            "ERROR ORA-01790: expression must have same datatype as corresponding expression");
        row("case of a date minus days and a number", "select case when ID = 1 then sysdate - 1 else 0 end from T",
            "ERROR ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
        row("union of a negated number and a text", "select -ID from T union select 'a' from dual",
            "ERROR ORA-01790: expression must have same datatype as corresponding expression");
        // Functions give the type Oracle gives them: ROUND of a date a date, MAX its argument's, DECODE its first
        // result's (a text when that is NULL), CAST the type named, COUNT and window SUMs numbers.
        row("union of a rounded date and a number", "select round(sysdate) from dual union select 1 from dual",
            "ERROR ORA-01790: expression must have same datatype as corresponding expression");
        row("union of a text's maximum and a number", "select max(NAME) from T union select 1 from dual",
            "ERROR ORA-01790: expression must have same datatype as corresponding expression");
        // The first result is NULL, so the DECODE counts as a text even though its other result is
        // a number, and it cannot be joined with a number in a union.
        row("union of a decode whose first result is null and a number", "select decode(ID, 1, NULL, 2) from T union select 1 from dual",
            "ERROR ORA-01790: expression must have same datatype as corresponding expression");
        row("union of a cast to a text and a number", "select cast(ID as varchar2(10)) from T union select 1 from dual",
            "ERROR ORA-01790: expression must have same datatype as corresponding expression");
        row("case of a count and a text", "select case when 1 = 1 then count(*) else 'n' end from T",
            "ERROR ORA-00932: inconsistent datatypes: expected NUMBER got CHAR");
        row("case of a sine and a text", "select case when 1 = 1 then sin(1) else 'n' end from dual",
            "ERROR ORA-00932: inconsistent datatypes: expected NUMBER got CHAR");
        row("union of an arc tangent and a text", "select atan2(1, 1) from dual union select 'a' from dual",
            "ERROR ORA-01790: expression must have same datatype as corresponding expression");
        row("union of a window sum and a text", "select sum(ID) over () from T union select 'a' from dual",
            "ERROR ORA-01790: expression must have same datatype as corresponding expression");
        // A derived table's, a WITH query's and a scalar subquery's columns have the type of what they select.
        row("union of a derived table's text and a number", "select b.x from (select NAME x from T) b union select 1 from dual",
            "ERROR ORA-01790: expression must have same datatype as corresponding expression");
        // The type of x is known only from inside the derived table. The first branch fixes the
        // type of the whole CASE, so a text is expected and the number is the one refused.
        row("case of a derived table's text and a number", "select case when 1 = 1 then x else 1 end from (select NAME x from T)",
            "ERROR ORA-00932: inconsistent datatypes: expected CHAR got NUMBER");
        row("case of a with query's number and a text", "with a as (select ID n from T) select case when 1 = 1 then n else 'a' end from a",
            "ERROR ORA-00932: inconsistent datatypes: expected NUMBER got CHAR");
        row("nvl of a derived table's number and a text that is no number", "select nvl(x, 'a') from (select ID x from T)",
            "ERROR ORA-01722: invalid number");
        row("union of a scalar subquery's text and a number", "select (select NAME from T where ID = 1) from dual union select 1 from dual",
            "ERROR ORA-01790: expression must have same datatype as corresponding expression");
        // The counterpart to the refusals: types that differ at first sight but agree. In the
        // first branch ID 1 gives 0, the date moves on to 3 January, the two dates lie 2 days
        // apart, and '5' + 1 is the number 6. In the second, ID 2 gives 3. NVL of the text column
        // is a text and matches 'z'.
        row("sums, dates and derived columns of one type", "select ID - 1, date '2024-01-02' + 1, date '2024-01-03' - date '2024-01-01', '5' + 1, nvl(x, 1) from T, "
            "(select NAME x from T where ID = 1) where ID = 1 union all select y + 1, date '2024-01-02' - 1, 1, 3, 'z' from (select ID y from T where ID = 2)",
            "0,2024-01-03 00:00:00,2,6,Alpha;3,2024-01-01 00:00:00,1,3,z");
        // Oracle converts neither a date nor a number into the other for a comparison.
        row("a date compared with a number", "select count(*) from dual where sysdate > 1", "ERROR ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
        row("a number compared with a date", "select count(*) from dual where 20240101 < date '2024-01-01'",
            "ERROR ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
        // The lower bound is a date and fits, and the upper one is a number. Both bounds have to
        // be checked, also behind NOT.
        row("a date between numbers", "select count(*) from dual where sysdate not between sysdate - 10 and 5",
            "ERROR ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
        row("a number in a list of dates", "select count(*) from T where ID in (sysdate)", "ERROR ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
        row("dates between and in dates", "select count(*) from dual where sysdate between date '2020-01-01' and sysdate + 1 "
            "and trunc(sysdate) in (trunc(sysdate), date '2024-01-01') and 2 between 1 and 3", "1");
        // The date functions take dates (or texts, converted), ADD_MONTHS a number of months.
        row("a number for a date function", "select add_months(1, 1) from dual", "ERROR ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
        row("a number between dates", "select months_between(sysdate, 1) from dual", "ERROR ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
        row("a date for months", "select add_months(sysdate, sysdate) from dual", "ERROR ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
        // One month after 31 January falls on the last day of February, the 29th in 2024. From 29
        // February to 31 March is exactly one month, because both are the last day of theirs.
        row("dates and texts for the date functions", "select add_months('2024-01-31 00:00:00', 1), last_day(date '2024-02-01' + 1), "
            "months_between(date '2024-03-31', '2024-02-29 00:00:00') from dual", "2024-02-29 00:00:00,2024-02-29 00:00:00,1");
        // A date less a number of days stays a date, while a date less a date is a number. Each
        // comparison here is of one type, and the year as a text is compared with 2000 as a
        // number.
        row("dates with dates, their differences with numbers", "select count(*) from dual where sysdate - 1 > date '2020-01-01' "
            "and sysdate - date '2020-01-01' > 1 and trunc(sysdate) - 7 <= sysdate and to_char(sysdate, 'YYYY') > 2000", "1");
        row("columns of one type", "select ID, NAME from T where ID = 1 union all select AGE, NAME from P order by 1", "1,Alpha;1,a");
        // NULL fits any type and no branch is refused. Sorted by the second column, binary order
        // puts the text 1 before Alpha and Alpha before beta. The empty literal in the last branch
        // comes out as NULL.
        row("branches of one type, or null", "select case when ID = 1 then 1 when ID = 2 then NULL else ID * 2 end, nvl(NAME, 'x'), nvl(1, '2'), "
            "decode(ID, 1, 'a', 2) from T where ID < 3 union all select 0, to_char(ID), 3, '' from T where ID = 1 order by 2",
            "0,1,3,<null>;1,Alpha,1,a;<null>,beta,1,2");
    }

    void refusals()
    {
        checkStatement();
    }

    // Oracle's ALTER TABLE ... ADD (column) adds the column with its checks; what SQLite cannot do is named.
    void alterTableAddsAColumnInParentheses()
    {
        // All statements run on one connection, because each builds on the one before. The value
        // 12 fits NUMBER(3) and 1234 has a digit too many, which shows that the precision of the
        // new column is checked and not just recorded.
        QSqlDatabase db = fixture();
        QCOMPARE(run(db, QStringLiteral("alter table P add (W NUMBER(3) )")), QString());
        QCOMPARE(run(db, QStringLiteral("update P set W = 12")), QString());
        QCOMPARE(run(db, QStringLiteral("update P set W = 1234")),
                 QStringLiteral("ERROR ORA-01438: value larger than specified precision allowed for this column \"P\".\"W\""));
        QCOMPARE(run(db, QStringLiteral("alter table P add (X NUMBER, Y NUMBER)")),
                 QStringLiteral("ERROR ORA-00900: statement not supported by the embedded database: ALTER TABLE ... ADD of several columns at once"));
        QCOMPARE(run(db, QStringLiteral("alter table P modify NAME VARCHAR2(20)")),
                 QStringLiteral("ERROR ORA-00900: statement not supported by the embedded database: ALTER TABLE ... MODIFY"));
    }

    void deletingAParentOfChildRows()
    {
        QSqlDatabase db = fixture();
        // The child row has to exist first: the fixture leaves C empty, and without it the delete
        // would succeed. The count at the end shows that the refused delete took nothing with it.
        QCOMPARE(run(db, QStringLiteral("insert into C values (1, 1)")), QString());
        QCOMPARE(run(db, QStringLiteral("delete from P where ID = 1")), QStringLiteral("ERROR ORA-02292: integrity constraint violated - child record found"));
        QCOMPARE(run(db, QStringLiteral("select count(*) from P")), QStringLiteral("1"));
    }

    // Oracle sorts NULL above every value: last ascending, first descending,
    // unless NULLS FIRST or NULLS LAST says otherwise.
    void nullOrder_data()
    {
        // SQLite sorts NULL below every value, the opposite of Oracle, so each ORDER BY needs an
        // explicit rule. By name the rows are Alpha 1, beta 2, delta 4 and NULL 3, which gives
        // 1;2;4;3 ascending and the reverse descending.
        statementColumns();
        row("ascending", "select ID from T order by NAME", "1;2;4;3");
        row("descending", "select ID from T order by NAME desc", "3;4;2;1");
        row("explicitly ascending", "select ID from T order by NAME asc, ID", "1;2;4;3");
        row("nulls first", "select ID from T order by NAME nulls first", "3;1;2;4");
        row("descending nulls last", "select ID from T order by NAME desc nulls last", "4;2;1;3");
        // The code of row 4 is NULL and comes first in descending order, followed by c3, b2 and
        // a1. The second key never decides, but it must not disturb the first.
        row("second key", "select ID from T order by CODE desc, NAME", "4;3;2;1");
        row("by position", "select NAME, ID from T order by 1", "Alpha,1;beta,2;delta,4;<null>,3");
        row("in a window", "select ID, row_number() over (order by NAME desc) from T order by ID", "1,4;2,3;3,1;4,2");
        // The sorted rows are 1, 2, 4, 3. The limit keeps the first three, so the row without a
        // name is cut off; sorted the other way it would have stayed.
        row("under rownum", "select ID from (select ID from T order by NAME) where rownum <= 3", "1;2;4");
        row("sorted then limited", "select ID from T where rownum <= 4 order by CODE", "1;2;3;4");
        row("listagg", "select listagg(ID, ',') within group (order by NAME desc) from T", "3,4,2,1");
    }

    void nullOrder()
    {
        checkStatement();
    }

    // Oracle compares a text with a number as numbers.
    void textComparedWithNumber_data()
    {
        // In V the texts 01 and 1 are the same number but different texts, and 10 is above 9 only
        // as a number. Each result therefore shows which comparison was used. Sorting by TXT stays
        // a sort of texts: 01, 1, 10, 9.
        statementColumns();
        row("literals", "select count(*) from dual where '10' = 10", "1");
        row("equal", "select TXT from V where TXT = 1 order by TXT", "01;1");
        row("number on the left", "select TXT from V where 1 = TXT order by TXT", "01;1");
        // As a number 10 is above 9. As a text it would sort below 9, and the row would be
        // missing.
        row("greater", "select TXT from V where TXT > 9", "10");
        row("signed", "select count(*) from V where TXT > -1", "4");
        row("between", "select TXT from V where TXT between 2 and 10 order by TXT", "10;9");
        row("in", "select TXT from V where TXT in (1, 9) order by TXT", "01;1;9");
        row("not in", "select TXT from V where TXT not in (1, 9)", "10");
        // A simple CASE's subject and search values have one type (no conversion, unlike DECODE).
        row("simple case", "select case TXT when 1 then 'one' else 'other' end from V order by TXT",
            "ERROR ORA-00932: inconsistent datatypes: expected CHAR got NUMBER");
        // The subject and the search value are both texts here, so 01 is not '1' and gives other.
        // The second CASE compares two numbers and is one in every row.
        row("simple case of one type", "select case TXT when '1' then 'one' else 'other' end, case ID when 1 then 'one' end from V, T where ID = 1 order by TXT",
            "other,one;one,one;other,one;other,one");
        row("number column with a text", "select ID from T where ID = '2'", "2");
        // ROWNUM is a number of its own. The limit must not be drawn into the conversion of texts,
        // and the first two rows come back.
        row("rownum keeps its bound", "select TXT from V where rownum <= 2", "01;1");
        // A text that is no number cannot be read as one.
        row("column of texts that are no numbers", "select count(*) from T where NAME = 1", "ERROR ORA-01722: invalid number");
        row("literal that is no number", "select count(*) from dual where 'a' = 1", "ERROR ORA-01722: invalid number");
        row("in a list", "select ID from T where NAME in (1, 2)", "ERROR ORA-01722: invalid number");
        row("in a between", "select ID from T where CODE between 1 and 2", "ERROR ORA-01722: invalid number");
        row("in a simple case of a derived table's column", "select case x when 1 then 'y' end from (select NAME x from T)",
            "ERROR ORA-00932: inconsistent datatypes: expected CHAR got NUMBER");
        row("in a condition of the select list", "select case when NAME > 1 then 'y' end from T", "ERROR ORA-01722: invalid number");
        row("a text function's result", "select count(*) from T where substr(NAME, 1, 1) = 1", "ERROR ORA-01722: invalid number");
        // LENGTH gives a number, so its argument being a text plays no part. Alpha and delta have
        // five letters, and the NULL name has no length.
        row("a number function's result", "select count(*) from T where length(NAME) = 5", "2");
        row("null is no text", "select count(*) from dual where NULL = 1 or NULL in (1, 2)", "0");
        // Both 01 and 1 are the number 1 and join with ID 1. The numbers 10 and 9 have no row in
        // T.
        row("join of a text and a number column", "select V.TXT, T.ID from V join T on T.ID = V.TXT order by 1", "01,1;1,1");
        // The first = stores a value and the second one compares. Only the comparison may be
        // turned into one of numbers, or the SET clause would no longer be valid.
        row("an assignment is no comparison", "update V set TXT = 5 where TXT = 9", "");
        row("number column with a text that is no number", "select ID from T where ID = 'abc'", "ERROR ORA-01722: invalid number");
        row("number column joined with texts that are no numbers", "select count(*) from T a, T b where a.ID = b.NAME", "ERROR ORA-01722: invalid number");
        row("number column with a text function's result", "select count(*) from T where ID = substr(NAME, 1, 1)", "ERROR ORA-01722: invalid number");
        // The text side may be any expression that gives a text.
        row("a parenthesised column", "select count(*) from T where (NAME) = 1", "ERROR ORA-01722: invalid number");
        row("a case", "select count(*) from T where case when ID = 1 then NAME end = 1", "ERROR ORA-01722: invalid number");
        row("a concatenation in a list", "select count(*) from T where NAME || '' in (1, 2)", "ERROR ORA-01722: invalid number");
        row("a number column with a case", "select count(*) from T where ID = case when ID = 1 then NAME end", "ERROR ORA-01722: invalid number");
        // Parentheses, a CASE and a concatenation all give texts, and each is converted before it
        // is compared. Only 01 and 1 pass all three conditions.
        row("numeric texts of expressions", "select TXT from V where (TXT) = 1 and case when TXT < 5 then TXT end in (1, 2) "
            "and TXT || '' between 1 and 1 order by TXT", "01;1");
        row("a case of numbers", "select count(*) from T where case when ID = 1 then 1 else 2 end = 1 and (ID) = 1", "1");
        row("in a subquery of numbers", "select TXT from V where TXT in (select ID from T) order by TXT", "01;1");
        // As numbers 01 and 1 are among the IDs 1 to 4, and 10 and 9 are not. Compared as texts,
        // 01 would have been returned too.
        row("not in a subquery of numbers", "select TXT from V where TXT not in (select ID n from T where ID is not null) order by TXT", "10;9");
        row("a text that is no number in a subquery of numbers", "select count(*) from T where NAME in (select 1 from dual)", "ERROR ORA-01722: invalid number");
        row("a number column in a list of texts", "select count(*) from T where ID in ('1', 'x')", "ERROR ORA-01722: invalid number");
        row("a number column between texts", "select count(*) from T where ID not between '1' and 'x'", "ERROR ORA-01722: invalid number");
        row("a number column in a list with a text column", "select count(*) from T where ID in (CODE, 1)", "ERROR ORA-01722: invalid number");
        // Blanks around the digits do not stop a text from being a number, so ' 2 ' matches the ID
        // 2. Row 3 passes the list and fails the upper bound.
        row("a number column in and between numeric texts", "select ID from T where ID in ('1', ' 2 ', 3) and ID between '1' and '2' order by ID", "1;2");
        row("a number column in a subquery of texts", "select ID from T where ID in (select distinct TXT from V) order by ID", "1");
        row("a number column in a subquery of texts that are no numbers", "select count(*) from T where ID in (select NAME x from T)",
            "ERROR ORA-01722: invalid number");
        // The ID 1 joins with both 01 and 1, hence two rows. The other conditions put the text on
        // either side of the comparison and behind TRIM.
        row("number column with numeric texts", "select a.ID from T a join V on a.ID = V.TXT where a.ID = '1' and '2' > a.ID and a.ID = trim(V.TXT)", "1;1");
    }

    void textComparedWithNumber()
    {
        checkStatement();
    }

    // Oracle's old outer join: the table whose columns a condition marks with (+) gives NULLs where it has no row.
    // The refusals follow the rules of the (+) operator in Oracle's description of outer joins.
    void outerJoins_data()
    {
        // The fixture makes the missing partners predictable: T has IDs 1 to 4, so ID + 1 has no
        // row for 4, and P has the single ID 1. A row that turns up with NULLs shows an outer
        // join, and a row that is absent shows an inner one.
        statementColumns();
        row("marked on the right", "select a.ID, b.ID from T a, T b where b.ID(+) = a.ID + 1 order by a.ID", "1,2;2,3;3,4;4,<null>");
        row("marked on the left, apart", "select a.ID, b.ID from T a, T b where a.ID + 1 = b.ID (+) order by a.ID", "1,2;2,3;3,4;4,<null>");
        // Since the filter carries the mark, it decides which rows of b may join, not which
        // results stay. Only beta passes, so ID 1 finds its partner 2, and the other three rows
        // are kept with NULLs.
        row("a marked filter joins", "select a.ID, b.ID from T a, T b where b.ID(+) = a.ID + 1 and b.NAME(+) like 'b%' order by a.ID",
            "1,2;2,<null>;3,<null>;4,<null>");
        // Without the mark the condition looks at the finished join, where NULL stands only for ID
        // 4. Moving it into the join would keep all four rows.
        row("an unmarked condition filters the joined rows", "select a.ID, b.ID from T a, T b where b.ID(+) = a.ID + 1 and b.ID is null", "4,<null>");
        // In the row with ID 3 the second table gives 4, but 5 does not exist for the third. For
        // ID 4 the second is already missing, and the NULL passes down the chain.
        row("a chain", "select a.ID, b.ID, c.ID from T a, T b, T c where b.ID(+) = a.ID + 1 and c.ID(+) = b.ID + 1 order by a.ID",
            "1,2,3;2,3,4;3,4,<null>;4,<null>,<null>");
        // The two joins are independent of each other. P has a row for ID 1 alone, and twice the
        // ID exists in T for 1 and 2, giving 2 and 4.
        row("two tables joined to one", "select a.ID, b.NAME, c.ID from T a, P b, T c where a.ID = b.ID(+) and c.ID(+) = a.ID * 2 order by a.ID",
            "1,a,2;2,<null>,4;3,<null>,<null>;4,<null>,<null>");
        row("beside an inner join", "select a.ID, b.ID, c.NAME from T a, T b, P c where b.ID = a.ID + 1 and c.ID(+) = a.ID order by a.ID",
            "1,2,a;2,3,<null>;3,4,<null>");
        // AGE stands without its table and has to be traced to P, which alone has such a column.
        row("an unqualified column", "select T.ID, AGE from T, P where AGE(+) = T.ID order by T.ID", "1,1;2,<null>;3,<null>;4,<null>");
        row("a derived table", "select a.ID, x.N from T a, (select ID, count(*) N from P group by ID) x where x.ID(+) = a.ID order by a.ID",
            "1,1;2,<null>;3,<null>;4,<null>");
        // The condition is tested against real rows of P, where the name is a and matches the
        // first letter of Alpha. The 'z' would be used only for a row of P without a name; it does
        // not make the NULLs of an unmatched row match anything.
        row("a marked column inside an expression", "select a.ID, b.ID from T a, P b where nvl(b.NAME(+), 'z') = lower(substr(a.NAME, 1, 1)) order by a.ID",
            "1,1;2,<null>;3,<null>;4,<null>");
        row("marked conditions in parentheses", "select a.ID, b.ID from T a, T b where (b.ID(+) = a.ID + 1 and b.ID(+) between 3 and 4) order by a.ID",
            "1,<null>;2,3;3,4;4,<null>");
        // The join has to start from T, whose rows are all kept, yet the columns of P come first
        // because P is named first.
        row("select * keeps the tables' order", "select * from P b, T a where b.ID(+) = a.ID and a.ID < 3 order by a.ID",
            "1,a,1,1,Alpha,a1;<null>,<null>,<null>,2,beta,b2 ");
        row("one table", "select ID from T where ID(+) = 2", "2");
        // The first branch keeps all four rows of T, the second the single row of P, together 5.
        // Each query block has outer joins of its own.
        row("in a union and a subquery", "select count(*) from (select a.ID from T a, P b where b.ID(+) = a.ID union all "
            "select b.ID from T a, P b where a.ID(+) = b.ID)", "5");
        // The outer join gives four rows, of which three are counted.
        row("with rownum", "select count(*) from T a, P b where b.ID(+) = a.ID and rownum <= 3", "3");
        // From here on the marks are refused. Each row breaks one rule and expects the error
        // number belonging to that rule, so the checks must be told apart and not fall under one
        // general refusal.
        row("two tables both ways", "select 1 from T a, P b where a.ID(+) = b.ID and b.AGE(+) = a.ID",
            "ERROR ORA-01416: two tables cannot be outer-joined to each other");
        row("a table joined to two", "select 1 from T a, P b, T c where b.ID(+) = a.ID and b.AGE(+) = c.ID",
            "ERROR ORA-01417: a table may be outer joined to at most one other table");
        row("in an or", "select 1 from T a, P b where b.ID(+) = a.ID or a.ID = 1", "ERROR ORA-01719: outer join operator (+) not allowed in operand of OR or IN");
        row("in an in", "select 1 from T a, P b where b.ID(+) in (1, 2)", "ERROR ORA-01719: outer join operator (+) not allowed in operand of OR or IN");
        row("on both sides", "select 1 from T a, P b where a.ID(+) = b.ID(+)", "ERROR ORA-01468: a predicate may reference only one outer-joined table");
        row("against a subquery", "select 1 from T a, P b where b.ID(+) = (select 1 from dual)",
            "ERROR ORA-01799: a column may not be outer-joined to a subquery");
        // The marked column belongs to the outer query, and the inner one has no table of that
        // name to extend.
        row("on an enclosing query's column", "select count(*) from T a where exists (select 1 from P b where b.ID = a.ID(+))",
            "ERROR ORA-01705: an outer join cannot be specified on a correlation column");
        row("beside an ansi join", "select 1 from T a join P b on b.ID(+) = a.ID", "ERROR ORA-25156: old style outer join (+) cannot be used with ANSI joins");
        row("in the select list", "select b.ID(+) from T a, P b", "ERROR ORA-30563: outer join operator (+) is not allowed here");
    }

    void outerJoins()
    {
        checkStatement();
    }

    // A number bound to a parameter compares with a text as a number literal does; a text bound as a text.
    // A check that a statement made compares as the statement does, and is named as written.
    void checkMadeByAStatement()
    {
        // The same connection is used throughout, since the table and its checks live in it. The
        // text 01 passes because it is 1 as a number. The text 00 differs from 0 as a text and
        // equals it as a number, so the check fails. For x there is no number, which gives the
        // conversion error instead of the check's.
        QSqlDatabase db = fixture();
        QCOMPARE(run(db, QStringLiteral("create table Z (A NUMBER CHECK (A > 0), B VARCHAR2(5) CHECK (B <> 0))")), QString());
        QCOMPARE(run(db, QStringLiteral("insert into Z values (1, '01')")), QString());
        QCOMPARE(run(db, QStringLiteral("insert into Z values (-1, '1')")), QStringLiteral("ERROR ORA-02290: check constraint (A > 0) violated"));
        QCOMPARE(run(db, QStringLiteral("insert into Z values (1, '00')")), QStringLiteral("ERROR ORA-02290: check constraint (B <> 0) violated"));
        QCOMPARE(run(db, QStringLiteral("insert into Z values (1, 'x')")), QStringLiteral("ERROR ORA-01722: invalid number"));
    }

    void boundNumberComparedWithText_data()
    {
        // The value is a QVariant because its type matters: 1 as an int and 1 as a string lead to
        // different comparisons in the same statement.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        // As a number the bound 1 matches both 01 and 1. The next row binds the text 1 and matches
        // that one alone.
        QTest::newRow("number") << "select TXT from V where TXT = ? order by TXT" << QVariant(1) << "01;1";
        QTest::newRow("text") << "select TXT from V where TXT = ? order by TXT" << QVariant(QStringLiteral("1")) << "1";
        QTest::newRow("number on the left") << "select TXT from V where :n < TXT order by TXT" << QVariant(qint64(5)) << "10;9";
        QTest::newRow("fraction") << "select TXT from V where TXT > ? order by TXT" << QVariant(8.5) << "10;9";
        // A null that still has the type int. It equals nothing, so the count is 0, and it must
        // not be read as the number 0.
        QTest::newRow("null") << "select count(*) from V where TXT = ?" << QVariant(QMetaType(QMetaType::Int)) << "0";
        QTest::newRow("text that is no number") << "select count(*) from T where NAME = ?" << QVariant(2) << "ERROR ORA-01722: invalid number";
        QTest::newRow("number column") << "select NAME from T where ID = ?" << QVariant(2) << "beta";
        QTest::newRow("numeric text for a number column") << "select NAME from T where ID = ?" << QVariant(QStringLiteral("2")) << "beta";
        QTest::newRow("text that is no number in a number column's list") << "select NAME from T where ID in (1, ?)" << QVariant(QStringLiteral("x"))
                                                                        << "ERROR ORA-01722: invalid number";
        // The column is a number, so the bound text becomes one. Of the IDs below 4 the list
        // removes 1 and 2 and leaves 3.
        QTest::newRow("numeric text in a number column's list") << "select ID from T where ID not in (1, ?) and ID < 4" << QVariant(QStringLiteral("2"))
                                                                << "3";
        QTest::newRow("text that is no number for a number column") << "select NAME from T where ? < ID" << QVariant(QStringLiteral("abc"))
                                                                    << "ERROR ORA-01722: invalid number";
        QTest::newRow("between") << "select TXT from V where TXT between ? and 10 order by TXT" << QVariant(9) << "10;9";
        QTest::newRow("in a list") << "select TXT from V where TXT in (?, 9) order by TXT" << QVariant(1) << "01;1;9";
        // Both members of the list are texts, so nothing is converted and 01 is not matched,
        // unlike in the row before.
        QTest::newRow("text in a list") << "select TXT from V where TXT in (?, '9') order by TXT" << QVariant(QStringLiteral("1")) << "1;9";
    }

    void boundNumberComparedWithText()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        // The temporary database object goes at the end of this line, but Qt keeps the connection
        // under its name, and with it the in-memory database the query works on.
        QSqlQuery q(fixture());
        QVERIFY(q.prepare(sql));
        q.addBindValue(value);
        QStringList rows;
        // The error is put where the rows would be, so one comparison covers both outcomes. After
        // a failed exec the loop below finds no row.
        if (!q.exec()) rows << QStringLiteral("ERROR ") + q.lastError().text();
        while (q.next()) rows << q.value(0).toString();
        QCOMPARE(rows.join(u';'), expected);
    }

    // One prepared statement bound in turn to a number, a text and a number.
    void numberAndTextBoundInTurn()
    {
        // The statement is prepared once on purpose: how the parameter is compared has to be
        // decided anew for each value and cannot be fixed when it is prepared.
        QSqlQuery q(fixture());
        QVERIFY(q.prepare(QStringLiteral("select count(*) from V where TXT = :v")));
        // The number 1 matches 01 and 1, which makes 2. The text 01 matches itself, and so does
        // the number 10. The text 1.0 is the number 1 but equals no stored text, so it finds
        // nothing.
        for (const auto &[value, count] : {std::pair{QVariant(1), 2}, {QVariant(QStringLiteral("01")), 1}, {QVariant(10), 1}, {QVariant(QStringLiteral("1.0")), 0}}) {
            q.bindValue(QStringLiteral(":v"), value);
            QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
            QCOMPARE(q.value(0).toInt(), count);
        }
    }

    void numbers_data()
    {
        // Each sum or product here goes wrong in binary doubles, in integer division or past 64
        // bits. TO_CHAR shows the full value, where a plain column is read back as a double.
        statementColumns();
        // NUMBER arithmetic is decimal: Oracle's answers, where binary doubles give 0.30000000000000004.
        row("decimal sum", "select to_char(0.1+0.2), to_char(1-0.9), to_char(0.7+0.1+0.2-1) from dual", ".3,.1,0");
        row("sum in decimal", "select to_char(sum(X)), to_char(avg(X)) from (select 0.1 X from dual union all select 0.2 from dual union all select 0.3 from dual)", ".6,.2");
        // The four IDs add up to 10 and average 2.5. A sum of zeros is 0, so NVL must not replace
        // it; only a sum over no rows is NULL.
        row("sum and avg of whole numbers", "select sum(ID), avg(ID), nvl(sum(ID * 0), -1) from T", "10,2.5,0");
        row("sum of no rows is null", "select nvl(sum(ID), -1), nvl(avg(ID), -1) from T where ID > 9", "-1,-1");
        // Each window holds the row and the one before it: 1, then 1+2, 2+3 and 3+4. A row that
        // leaves the window has to be taken out of the running sum again. The average over the
        // whole set is the same in every row.
        row("sum over a sliding window", "select ID, sum(ID) over (order by ID rows between 1 preceding and current row), avg(ID) over () from T order by ID",
            "1,1,2.5;2,3,2.5;3,5,2.5;4,7,2.5");
        row("sum of text", "select sum(NAME) from T", "ERROR ORA-01722: invalid number");
        row("decimal sum compares equal", "select count(*) from dual where 0.1+0.2 = 0.3", "1");
        // In doubles 1.1*1.1 ends in ...0002 and 3*1.1 in ...0003, and 0.3/0.1 falls just short of
        // 3. Decimal arithmetic gives the digits one would write by hand.
        row("decimal products", "select to_char(1.1*1.1), to_char(3*1.1), to_char(2.675*100), to_char(0.3/0.1), to_char(-1.5*-1.5) from dual",
            "1.21,3.3,267.5,3,2.25");
        // The product is 10 to the 22nd, more than 64 bits hold, and must be carried on exactly
        // instead of as a rounded double. The sum beside it still fits and comes out exact as
        // well.
        row("integer overflow goes on in decimal", "select to_char(100000000000*100000000000), to_char(9000000000000000000+100) from dual",
            "10000000000000000000000,9000000000000000100");
        // 9007199254740993 is one more than 2 to the 53rd and has no double of its own. A detour
        // through one would return ...992.
        row("whole products stay integers", "select 123456789*1000, 9007199254740993*1 from dual", "123456789000,9007199254740993");
        row("overflowing literal", "select 1e400 from dual", "ERROR ORA-01426: numeric overflow");
        row("overflowing product", "select 1e125*10 from dual", "ERROR ORA-01426: numeric overflow");
        // CAST to NUMBER(p,s) rounds to s places and refuses more than p-s digits before the point.
        row("cast to number(p,s) rounds", "select cast(123.456 as number(5,2)), cast('2.5' as number(3)), cast(-2.5 as integer), cast(7 as number(4,1)), cast(1.005 as number(4,2)) from dual",
            "123.46,3,-3,7,1.01");
        // A negative scale rounds left of the point; a scale past the precision leaves only leading zeros.
        row("cast to number(p,s) of other scales", "select cast(125 as number(3,-1)), cast(0.0123 as number(2,3)) from dual", "130,0.012");
        // 1234.5 needs four digits before the point, and NUMBER(3) has three. Rounding does not
        // change that.
        row("cast to number(p,s) refuses", "select cast(1234.5 as number(3)) from dual",
            "ERROR ORA-01438: value larger than specified precision allowed for this column");
        row("cast of a text that is no number", "select cast('x' as number) from dual", "ERROR ORA-01722: invalid number");
        row("cast to number keeps a null", "select nvl(cast(NULL as number(3)), -1), cast(ID as number(2)) from T where ID=2", "-1,2");
        // SQLite divides two integers without a remainder and would give 3 for 7/2.
        row("division is exact", "select 7/2, 4/2, -7/2 from dual", "3.5,2,-3.5");
        // Division and multiplication have the same rank and go from the left: 12/2 is 6, and 6/3
        // is 2. In 1+6/4 the division still comes first.
        row("division left to right", "select 12/2/3, 2*3/4, 1+6/4 from dual", "2,1.5,2.5");
        row("division of columns", "select ID/2 from T where ID in (1,2) order by ID", "0.5;1");
        row("division by zero", "select 1/0 from dual", "ERROR ORA-01476: divisor is equal to zero");
        // The divisor is known only when the row is read, so the error has to come from the
        // running statement. SQLite itself would give NULL.
        row("division by a zero column", "select 1/(ID-1) from T where ID=1", "ERROR ORA-01476: divisor is equal to zero");
        row("division by null", "select 1/NULL from dual", "<null>");
        // The remainder takes the sign of the dividend: -3 for -11 and 3 for 11, whatever the sign
        // of the divisor. A divisor of 0 is no error and returns the dividend.
        row("mod by zero is the dividend", "select mod(5,0), mod(-11,4), mod(11,-4), mod(5.5,2) from dual", "5,-3,3,1.5");
        // MOD, ROUND, TRUNC, CEIL, FLOOR, ABS, SIGN and POWER to a whole power compute in decimal too.
        row("mod in decimal", "select mod(0.3, 0.1), mod(-5.5, 2), mod(1e20, 3), mod(7.25, -0.5) from dual", "0,-1.5,1,0.25");
        // The nearest double to 2.675 lies slightly below it and would round to 2.67. Halves go
        // away from zero, so -0.5 becomes -1. With -2 places the rounding is to hundreds, and
        // TRUNC only cuts, giving -1.99.
        row("round and trunc in decimal", "select round(2.675, 2), round(0.285, 2), trunc(-1.999, 2), round(1234.5678, -2), round(-0.5), trunc(0.1 + 0.2, 20) from dual",
            "2.68,0.29,-1.99,1200,-1,0.3");
        // For negative numbers the directions show: the ceiling of -1.1 is -1 and the floor -2.
        row("ceil, floor, abs and sign", "select ceil(1.1), ceil(-1.1), floor(-1.1), floor(2), abs(-1.5), sign(-0.001), sign(0) from dual", "2,-1,-2,2,1.5,-1,0");
        // The distance from the whole number is in the nineteenth decimal, which a double drops.
        // Read through one, the text would be 2 and its ceiling 2 instead of 3.
        row("ceil of a text beyond a double's digits", "select ceil('2.0000000000000000001'), floor('-2.0000000000000000001') from dual", "3,-3");
        row("abs of a text that is no number", "select abs('x') from dual", "ERROR ORA-01722: invalid number");
        // Whole powers are multiplied out in decimal: 1.05 times 1.05 is 1.1025, times 1.05 is
        // 1.157625. A negative power is the reciprocal, 1/4. The power 0.5 is not whole but still
        // has to work.
        row("whole powers", "select to_char(power(1.1, 2)), power(2, 10), power(2, -2), to_char(power(1.05, 3)), power(4, 0.5) from dual", "1.21,1024,0.25,1.157625,2");
        row("power past the range", "select power(10, 200) from dual", "ERROR ORA-01426: numeric overflow");
        row("power of a negative to a fraction", "select power(-8, 0.5) from dual", "ERROR ORA-01428: argument '-8' is out of range");
        // A numeric text is read digit by digit, not through a double.
        row("numeric text read exactly", "select ('1.00000000000000000001' - 1) * 1e20, '9007199254740993' + 0 from dual", "1,9007199254740993");
        row("text in arithmetic", "select 'a'+1 from dual", "ERROR ORA-01722: invalid number");
        row("text column in arithmetic", "select NAME*2 from T where ID=1", "ERROR ORA-01722: invalid number");
        row("numeric text in arithmetic", "select '2'+1, ' 4 '*2, CODE from T where ID=1", "3,8,a1");
        row("signs and precedence", "select -2*-3, 1-2-3, 2+3*4, 10-ID from T where ID=1", "6,-4,14,9");
        row("% is no operator of Oracle's", "select 7 % 5 from dual", "ERROR ORA-00911: invalid character");
        row("exponent literal", "select 1.5e1, 2E-1*10 from dual", "15,2");
        row("select star and count star", "select count(*) from T a where a.ID*2 > 4", "2");
        // The first search value sets the type: with '1' the number 1 is compared as a text, with
        // 1 the text is compared as a number. Both find a match.
        row("decode converts to the first search", "select decode(1,'1','y','n'), decode('1',1,'y','n') from dual", "y,y");
        row("decode text against a number", "select decode('a',1,'y','n') from dual", "ERROR ORA-01722: invalid number");
        row("decode over a column", "select decode(ID,1,'one',2,'two','many') from T order by ID", "one;two;many;many");
        row("decode evaluates results lazily", "select decode(1,1,'y',to_date('bad','YYYY')) from dual", "y");
        row("decode of an aggregate", "select decode(count(*),4,'all','some') from T", "all");
        // A decode in the first argument of another is evaluated apart from it: the same answers.
        row("nested decode: null matches null", "select decode(decode(NULL,1,2),NULL,'n','x') from dual", "n");
        row("nested decode: no match, no default", "select decode(decode(5,1,2),2,'y'), decode(decode(5,1,2,3),3,'y') from dual", "<null>,y");
        // Each level has a type of its own. The first inner DECODE compares as numbers and gives
        // the text 01, which the outer one then matches as a text. In the second nothing matches
        // 1, so the default 2 comes out as a number and is compared with '2' as a text.
        row("nested decode: each compares as its first search",
            "select decode(decode('1',1,'01','x'),'01','y','n'), decode(decode(2,1,'a',2),'2','y','n') from dual", "y,y");
        row("nested decode: text against a number", "select decode(decode('a',1,2,3),3,'y','n') from dual", "ERROR ORA-01722: invalid number");
        // The inner level gives the text a, and the outer one compares as numbers because its
        // first search is 2. The conversion has to be tried and to fail, as if a had been written
        // there.
        row("nested decode: text an inner level gave", "select decode(decode(1,1,'a',2),2,'y','n') from dual", "ERROR ORA-01722: invalid number");
        // Row 1 passes its name and row 2 its code, blank included. Rows 3 and 4 match nothing
        // inside and have no default, so they hand on NULL, which the outer search for NULL finds.
        row("nested decode over columns", "select decode(decode(ID,1,NAME,2,CODE),'Alpha','A','b2 ','B',NULL,'-','?') from T order by ID",
            "A;B;-;-");
        // The inner DECODE gives 2, which matches at once. The bad date in the default must not be
        // evaluated, even though the levels are worked out together.
        row("nested decode: outer results lazily", "select decode(decode(1,1,2,3),2,'y',to_date('bad','YYYY')) from dual", "y");
        row("nested decode: the chosen value's type", "select decode(decode(ID,1,2.5,'x'),2.5,'y','n') from T where ID=1", "y");
        row("decode nested in a later argument", "select decode(1,decode(1,1,1,0),decode(2,2,'y','n'),'n') from dual", "y");
    }

    void numbers()
    {
        checkStatement();
    }

    // Oracle's NUMBER holds twenty base-100 digits: 40 decimal ones when the
    // first pair is full (.33..., 33.3...), 39 when it is not (3.33...); the
    // last is rounded half away from zero. Values a double cannot hold come
    // through exactly, also from one function into the next, as texts at
    // high precision (as Oracle's own Qt driver gives NUMBER then).
    void exactDigits_data()
    {
        // These rows are run at high precision, where a value with more digits than a double holds
        // comes back as a text in Oracle's style, without a zero before the point. A leading zero
        // in an expected result therefore means that the value was still a number.
        statementColumns();
        row("a third has 40 digits", "select 1/3, 2/3, 1/7 from dual",
            ".3333333333333333333333333333333333333333,.6666666666666666666666666666666666666667,.1428571428571428571428571428571428571429");
        row("39 digits when the first pair has one", "select 10/3, 100/3 from dual",
            "3.33333333333333333333333333333333333333,33.33333333333333333333333333333333333333");
        row("past a 64-bit integer", "select 9223372036854775807+1, -9223372036854775807-2, 99999999999999999999*10 from dual",
            "9223372036854775808,-9223372036854775809,999999999999999999990");
        // A third has 40 digits of 3. Three times that is 40 nines, so taking it from 1 leaves a 1
        // in the fortieth decimal. A result of 0 would mean that the digits were lost between the
        // operators.
        row("digits pass between functions", "select to_char(1-1/3*3), round(1/3, 30), trunc(2/3, 39), to_char(1/3) from dual",
            ".0000000000000000000000000000000000000001,.333333333333333333333333333333,.666666666666666666666666666666666666666,"
            ".3333333333333333333333333333333333333333");
        // The sum of the four thirds is ten thirds, with 39 digits. Changing the sign must not cut
        // the value down to a double.
        row("negated", "select -(1/3), -sum(ID/3), round(-(2/3), 39) from T",
            "-.3333333333333333333333333333333333333333,-3.33333333333333333333333333333333333333,-.666666666666666666666666666666666666667");
        row("through CASE, NVL and COALESCE", "select case when ID = 1 then 1/3 else 2/3 end, nvl(1/3, 0), coalesce(NULL, 1/7), "
            "to_char(nvl(NULL, 2/3)) from T where ID = 1",
            ".3333333333333333333333333333333333333333,.3333333333333333333333333333333333333333,.1428571428571428571428571428571428571429,"
            ".6666666666666666666666666666666666666667");
        row("through DECODE", "select decode(ID, 1, 1/3, 2, 2/3, 1/7), decode(ID, 2, 0, -(1/3)) from T where ID = 1",
            ".3333333333333333333333333333333333333333,-.3333333333333333333333333333333333333333");
        // SQLite ranks every text above every number. If the third reached the comparison as a
        // text, it would not be below 0.5 and the count would be 0.
        row("a CASE compared stays a number", "select count(*) from T where case when ID = 1 then 1/3 end < 0.5", "1");
        row("a long literal keeps its digits", "select 123456789012345678901234567890*3, -1.00000000000000000001 + 2 from dual",
            "370370367037037036703703703670,.99999999999999999999");
        // Each third is rounded to its 40 digits before it is added; 3.33... has 39.
        row("sum and avg keep them", "select sum(ID/3), avg(ID/3) from T", "3.33333333333333333333333333333333333333,.8333333333333333333333333333333333333325");
        // The results have 31 and 39 digits, so both fit exactly and no digit is rounded.
        row("whole powers", "select power(2, 100), power(3, 80) from dual",
            "1267650600228229401496703205376,147808829414345923316083210206383297601");
        // The first quotient is 1e-130, the smallest magnitude kept. The second would be 1e-132
        // and becomes 0 without an error, unlike a number that is too large.
        row("under 10^-130 is zero", "select 1e-129/10, 1e-129/1000 from dual", "1e-130,0");
        row("past 10^126 is refused", "select 9.99e125*10 from dual", "ERROR ORA-01426: numeric overflow");
        // Both ends of the range have to pass through a literal and an addition unharmed. The next
        // row writes a few more nines, which round up past the end.
        row("the largest number", "select 9.999999999999999999999999999999999999e125, -9.999999999999999999999999999999999999e125 + 0 from dual",
            "9.999999999999999999999999999999999999E+125,-9.999999999999999999999999999999999999E+125");
        row("a literal past it", "select 9.9999999999999999999999999999999999999999e125 from dual", "ERROR ORA-01426: numeric overflow");
        // The exponents lie far apart, so the remainder cannot come from a quotient held in 40
        // digits. 10 to the 125th leaves 5 when divided by 7. For the last one, 1e-120 is 100000
        // times 1e-125, and 100000 leaves 5 when divided by 7.
        row("mod of numbers far apart", "select mod(1e125, 7), mod(-1e100, 3), mod(5, 1e100), mod(1e-120, 7e-125) from dual", "5,-1,5,5e-125");
        // These quotients fit a double exactly and come back as numbers, as the zero before the
        // point in 0.25 shows.
        row("few digits stay numbers", "select 1/4, 7/2, 2/1 from dual", "0.25,3.5,2");
        // Where SQLite compares, sorts or groups, the value is a number.
        row("compared", "select count(*) from dual where 1/3 < 0.5 and 2/3 > 0.5 and 1/3 > 1/7", "1");
        // A column that the statement sorts by is handed over as a number, even at high precision:
        // as a text it would be ordered by its characters. Hence the sixteen digits of a double
        // here.
        row("sorted by alias and place", "select ID/3 X from T order by X desc", "1.3333333333333333;1;0.6666666666666666;0.3333333333333333");
        row("sorted by place", "select ID/3 from T order by 1", "0.3333333333333333;0.6666666666666666;1;1.3333333333333333");
        // Four equal quotients must fall together into one row.
        row("distinct values", "select distinct ID/ID/3 from T", "0.3333333333333333");
        row("joined by", "select count(*) from T a join T b on a.ID/3 = b.ID/3", "4");
        // A comparison of our functions' results, where no column stands, is on every digit.
        row("compared on every digit", "select count(*) from dual where 1/3 = 0.3333333333333333 or 9223372036854775807+1 = 9223372036854775807",
            "0");
        // Sixteen sixes are below two thirds only from the seventeenth digit on, and the two large
        // integers are the same double. Both comparisons hold on all digits alone.
        row("compared in order", "select case when 2/3 > 0.6666666666666666 and 9223372036854775807+1 > 9223372036854775807 then 'y' end, "
            "case when 0.1+0.2 = 0.3 then 'y' end from dual", "y,y");
        // The sum is 3.33... with 39 digits and so slightly more than the literal with 17. The
        // group passes and its four rows are counted.
        row("compared in HAVING", "select count(*) from T having sum(ID/3) > 3.3333333333333333", "4");
        row("dates still compare", "select count(*) from dual where sysdate + 1 > sysdate and trunc(sysdate) <= sysdate", "1");
        row("a date against a number", "select count(*) from dual where sysdate + 1 > 5", "ERROR ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
    }

    void exactDigits()
    {
        // This test does not use checkStatement, because run must be told to ask for high
        // precision; its default would round every result to a double.
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(run(fixture(), sql, QSql::HighPrecision), expected);
    }

    // A column that hands on its digits keeps the name SQLite gives its
    // expression; below high precision its value is the nearest double, read
    // row by row or all at once.
    void exactColumns_data()
    {
        // The two ways of reading take their values by different paths, so the same checks run for
        // both.
        QTest::addColumn<bool>("forwardOnly");
        QTest::newRow("buffered") << false;
        QTest::newRow("forward only") << true;
    }

    void exactColumns()
    {
        QFETCH(bool, forwardOnly);
        // The expected text is a point and 40 digits of 3, the way Oracle writes a third.
        const QString third = u'.' + QString(40, u'3');
        for (const auto precision : {QSql::HighPrecision, QSql::LowPrecisionDouble}) {
            // A new query for each policy, as the policy and the forward-only flag both have to be
            // set before the statement runs.
            QSqlQuery q(fixture());
            q.setForwardOnly(forwardOnly);
            q.setNumericalPrecisionPolicy(precision);
            QVERIFY2(q.exec(QStringLiteral("select 1/3, to_char(1/3), ID/3 x from T where ID = 1")), qPrintable(q.lastError().text()));
            QCOMPARE(q.record().fieldName(0), QStringLiteral("1/3"));
            QCOMPARE(q.record().fieldName(1), QStringLiteral("TO_CHAR(1/3)"));
            QCOMPARE(q.record().fieldName(2), QStringLiteral("X"));
            QVERIFY(q.next());
            const bool high = precision == QSql::HighPrecision;
            // QVariants are compared, not texts, so the type counts too: a string at high
            // precision and a double below it. The TO_CHAR column is a string in both, as the
            // statement asked for a text.
            QCOMPARE(q.value(0), high ? QVariant(third) : QVariant(1.0 / 3));
            QCOMPARE(q.value(1), QVariant(third));
            QCOMPARE(q.value(2), high ? QVariant(third) : QVariant(1.0 / 3));
            std::vector<OraDb::CellView> cells;
            // Reads the row the query stands on a second time, through the view of the raw cells.
            // Its kinds must agree with what value() gave: a third is Text at high precision and
            // Real otherwise.
            QVERIFY(OraDb::ReadCurrentRow(q, cells));
            QCOMPARE(cells[0].kind, high ? OraDb::CellView::Text : OraDb::CellView::Real);
            QCOMPARE(cells[1].kind, OraDb::CellView::Text);
        }
    }

    // Dates add and subtract as Oracle's: in days and their fractions.
    void dates_data()
    {
        statementColumns();
        // The statements themselves contain quotes, masks and brackets, so small helpers put them
        // together. The lambda date wraps an expression in a TO_CHAR with the full mask, which
        // makes the time of day visible.
        const char *f = "'YYYY-MM-DD HH24:MI:SS'";
        auto date = [f](const char *expr) { return QStringLiteral("select to_char(%1,%2) from dual").arg(QLatin1StringView(expr), QLatin1StringView(f)); };
        auto add = [](const char *tag, const QString &sql, const char *expected) {
            QTest::newRow(tag) << sql << QString::fromUtf8(expected);
        };
        add("date plus days", date("to_date('2014-07-02 10:08:55','YYYY-MM-DD HH:MI:SS')+9"), "2014-07-11 10:08:55");
        add("date plus a day and a half", date("date '2014-07-02' + 1.5"), "2014-07-03 12:00:00");
        add("days plus a date", date("1 + date '2014-07-02'"), "2014-07-03 00:00:00");
        // One twenty-fourth of a day is an hour, so midnight goes back to 23:00 of the day before.
        // The fraction is not exact in decimal, and the result must still fall on the full second.
        add("date minus days", date("date '2014-07-02' - 1/24"), "2014-07-01 23:00:00");
        // The product is worked out before it is added: 6 days on and 1 back is the 7th.
        add("date plus a product", date("date '2014-07-02' + 2*3 - 1"), "2014-07-07 00:00:00");
        // The days from 17 January to 2 July number 166. The times lie 50 minutes and 15 seconds
        // apart, 3015 of 86400 seconds, which is 0.0349 of a day.
        row("date minus date", "select date '2014-07-02' - date '2014-01-17', "
            "round(to_date('2014-07-02 10:08:55','YYYY-MM-DD HH24:MI:SS') - to_date('2014-01-17 09:18:40','YYYY-MM-DD HH24:MI:SS'),4) from dual",
            "166,166.0349");
        row("sysdate minus a day", "select count(*) from dual where sysdate - 1 < sysdate", "1");
        row("sums of numbers", "select 1+2*3-4, 10-2-3, '2'+1, -ID+1 from T where ID=3", "3,5,3,-2");
        row("date plus date", "select date '2014-07-02' + date '2014-07-02' from dual", "ERROR ORA-00975: date + date not allowed");
        row("number minus date", "select 1 - date '2014-07-02' from dual", "ERROR ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
        // A whole CASE or a bracketed expression has to be taken as one operand. In the second
        // column the inner CASE gives 3, times 2 is 6, and 10 less 6 is 4.
        row("case and parentheses as operands", "select case when 1=1 then 2 end + 1, 10 - case when 1=0 then 1 else case when 1=1 then 3 end end * 2, "
            "(select count(*) from T where ID=1 and (ID)+1 = 2) from dual", "3,4,1");
        row("date times a number", "select sysdate*2 from dual", "ERROR ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
        row("bad date literal", "select date '2014-13-01' from dual", "ERROR ORA-01861: literal does not match format string");
        row("a number under a date mask", "select to_char(20140702,'YYYY') from dual", "ERROR ORA-01481: invalid number format model");
        row("text under a date mask", "select to_char('abc','YYYY') from dual", "ERROR ORA-01722: invalid number");
        add("trunc to the day", date("trunc(to_date('2014-07-02 10:08:55','YYYY-MM-DD HH24:MI:SS'))"), "2014-07-02 00:00:00");
        // August belongs to the third quarter, so Q goes back to 1 July. The smaller units clear
        // only what lies below them: HH leaves 10:00:00 and MI leaves 10:38:00.
        row("trunc to units", "select to_char(trunc(d,'YEAR'),'YYYYMMDD'), to_char(trunc(d,'Q'),'YYYYMMDD'), to_char(trunc(d,'MONTH'),'YYYYMMDD'), "
            "to_char(trunc(d,'MM'),'YYYYMMDD'), to_char(trunc(d,'DD'),'YYYYMMDD HH24'), to_char(trunc(d,'HH'),'HH24:MI:SS'), to_char(trunc(d,'MI'),'HH24:MI:SS') "
            "from (select to_date('2014-08-22 10:38:55','YYYY-MM-DD HH24:MI:SS') d from dual)",
            "20140101,20140701,20140801,20140801,20140822 00,10:00:00,10:38:00");
        // A year rounds up from 1 July, a month from its 16th day, and a quarter from the 16th of
        // its second month. 22 August lies past that point of the third quarter and goes on to 1
        // October, while 15 August stays in its month.
        row("round to units", "select to_char(round(date '2003-08-22','YEAR'),'YYYY-MM-DD'), to_char(round(date '2003-06-30','YEAR'),'YYYY-MM-DD'), "
            "to_char(round(date '2003-08-22','Q'),'YYYY-MM-DD'), to_char(round(date '2003-08-15','MONTH'),'YYYY-MM-DD'), "
            "to_char(round(date '2003-08-16','MM'),'YYYY-MM-DD') from dual",
            "2004-01-01,2003-01-01,2003-10-01,2003-08-01,2003-09-01");
        // Half counts as up at every unit: after noon the day becomes the 23rd, 30 minutes past
        // give the next hour, and 30 seconds the next minute.
        row("round to the day, hour and minute", "select to_char(round(d),'DD'), to_char(round(d,'HH'),'HH24:MI'), to_char(round(d,'MI'),'HH24:MI') "
            "from (select to_date('2003-08-22 12:30:30','YYYY-MM-DD HH24:MI:SS') d from dual)", "23,13:00,12:31");
        // Oracle's ROUND and TRUNC date formats: WW weeks begin on January 1st's weekday, IW on Monday,
        // W on the month's first weekday, D on Sunday (AMERICA); centuries with their year 01.
        row("trunc to weeks and centuries", "select to_char(trunc(d,'IW'),'MMDD'), to_char(trunc(d,'WW'),'MMDD'), to_char(trunc(date '2023-03-07','WW'),'MMDD'), "
            "to_char(trunc(d,'W'),'MMDD'), to_char(trunc(d,'D'),'MMDD'), to_char(trunc(d,'CC'),'YYYYMMDD'), to_char(trunc(date '2021-01-01','IYYY'),'YYYYMMDD'), "
            "to_char(trunc(date '2000-05-05','SCC'),'YYYYMMDD') from (select date '2024-03-07' d from dual)",
            "0304,0304,0305,0301,0303,20010101,20191230,19010101");
        // 7 March 2024 is a Thursday. At midnight three days of the week have passed and it goes
        // back to Monday the 4th; at noon it is three and a half, exactly half, and goes on to the
        // 11th. For centuries the years up to 2050 go to 2001 and those after it to 2101.
        row("round to weeks and centuries", "select to_char(round(date '2024-03-07','IW'),'MMDD'), to_char(round(to_date('2024-03-07 12:00','YYYY-MM-DD HH24:MI'),'IW'),'MMDD'), "
            "to_char(round(date '2050-12-31','CC'),'YYYY'), to_char(round(date '2051-01-01','CC'),'YYYY'), to_char(round(to_date('27-OCT-00','DD-MON-RR'),'YEAR'),'DD-MON-RR') from dual",
            "0304,0311,2001,2101,01-JAN-01");
        row("trunc by an unknown unit", "select trunc(date '2003-08-22','XX') from dual", "ERROR ORA-01899: bad precision specifier");
        // A day that the target month lacks becomes its last one, so 31 January gives 28 February.
        // The last day of a month also stays the last: 28 February 2014 goes to 31 March, not to
        // the 28th.
        row("add_months", "select to_char(add_months(date '2014-01-31',1),'YYYYMMDD'), to_char(add_months(date '2014-02-28',1),'YYYYMMDD'), "
            "to_char(add_months(date '2014-01-15',-2),'YYYYMMDD') from dual", "20140228,20140331,20131115");
        row("last_day", "select to_char(last_day(date '2024-02-10'),'YYYYMMDD') from dual", "20240229");
        // The part of a month is counted in 31sts: one month and one day is 1 + 1/31, or
        // 1.03225806. Between two last days, or two equal days of the month, the result is whole.
        row("months_between", "select round(months_between(date '1995-02-02', date '1995-01-01'),8), "
            "months_between(date '2014-03-31', date '2014-02-28'), months_between(date '2014-01-15', date '2014-03-15') from dual",
            "1.03225806,1,-2");
        // The day found is always later than the date given. 20 October 2009 is itself a Tuesday,
        // so the answer is a week later. The name may be shortened and in any case.
        row("next_day", "select to_char(next_day(date '2009-10-15','TUESDAY'),'YYYYMMDD'), to_char(next_day(date '2009-10-20','tue'),'YYYYMMDD') from dual",
            "20091020,20091027");
        row("next_day of no day", "select next_day(date '2009-10-15','XYZ') from dual", "ERROR ORA-01846: not a valid day of the week");
        row("date functions of no date", "select last_day('x') from dual", "ERROR ORA-01861: literal does not match format string");
    }

    void dates()
    {
        checkStatement();
    }

    void dateMasks_data()
    {
        statementColumns();
        // Names are filled with blanks to the longest one, nine letters for September, so October
        // gets two; the bar shows them. FM turns the filling off, and with it the zero of the day.
        // The case of the mask sets the case of the name.
        row("month names", "select to_char(date '2009-10-05','DD-MON-YYYY'), to_char(date '2009-10-05','Mon'), "
            "to_char(date '2009-10-05','Month')||'|', to_char(date '2009-10-05','FMMonth DD, YYYY') from dual",
            "05-OCT-2009,Oct,October  |,October 5, 2009");
        row("day names", "select to_char(date '2009-10-05','DY'), to_char(date '2009-10-05','Day')||'|' from dual", "MON,Monday   |");
        row("julian day", "select to_char(date '2000-01-01','J'), to_char(to_date('2451545','J'),'YYYY-MM-DD') from dual", "2451545,2000-01-01");
        // AM in the mask stands for either half of the day, so an afternoon hour prints PM. Its
        // points and its case are taken over from the mask.
        row("meridian", "select to_char(d,'HH:MI:SS AM'), to_char(d,'HH12 A.M.'), to_char(d,'hh am') "
            "from (select to_date('2014-07-02 15:08:55','YYYY-MM-DD HH24:MI:SS') d from dual)", "03:08:55 PM,03 P.M.,03 pm");
        // 12 is the odd hour of the twelve-hour clock: 12 A.M. is 00 and 12 PM stays 12, while 3
        // PM becomes 15. The mask may say AM though the text says PM.
        row("reading a meridian", "select to_char(to_date('2014-07-02 03:08:55 PM','YYYY-MM-DD HH:MI:SS AM'),'HH24:MI:SS'), "
            "to_char(to_date('12:00 A.M.','HH:MI A.M.'),'HH24:MI'), to_char(to_date('12:05 pm','HH:MI PM'),'HH24:MI') from dual",
            "15:08:55,00:00,12:05");
        row("twelve-hour clock", "select to_date('13:00 PM','HH:MI AM') from dual", "ERROR ORA-01849: hour must be between 1 and 12");
        row("reading month names", "select to_char(to_date('05-oct-2009','DD-MON-YYYY'),'YYYYMMDD'), to_char(to_date('5 October 2009','DD Month YYYY'),'YYYYMMDD') from dual",
            "20091005,20091005");
        row("an element the database lacks", "select to_char(date '2009-10-05','ZZ') from dual", "ERROR ORA-01821: date format not recognized");
        row("not a month", "select to_date('05-XYZ-2009','DD-MON-YYYY') from dual", "ERROR ORA-01843: not a valid month");
        // RR takes the century nearest to this year (2026 as these are written, until 2049).
        row("RR and RRRR", "select to_char(to_date('05-OCT-09','DD-MON-RR'),'YYYY'), to_char(to_date('05-OCT-95','DD-MON-RR'),'YYYY'), "
            "to_char(to_date('95','RRRR'),'YYYY'), to_char(to_date('2095','RRRR'),'YYYY'), to_char(to_date('95','YY'),'YYYY'), "
            "to_char(date '1995-10-05','RR RRRR') from dual",
            "2009,1995,1995,2095,2095,95 1995");
        // A statement keeps a constant mask for its rows; a mask that changes from row to row is read again.
        row("a constant mask over many rows", "select to_char(to_date(to_char(ID)||'-10-2009','DD-MM-YYYY') + ID,'DD.MM') from T order by ID",
            "02.10;04.10;06.10;08.10");
        // The mask is chosen per row, so what was worked out for the first row must not be used
        // for the second. The three rows show the year, the month and the day of the same date.
        row("a mask of each row", "select to_char(date '2009-10-05', decode(ID,1,'YYYY',2,'MM',3,'DD','WW')) from T where ID<4 order by ID",
            "2009;10;05");
        // The same text 0910 is October 2009 under one mask and September 2010 under the other.
        row("a read mask of each row", "select to_char(to_date('0910', decode(ID,1,'YYMM','MMYY')),'YYYYMM') from T where ID<3 order by ID",
            "200910;201009");
        // The first row is fine and the second is not. The statement as a whole must fail, instead
        // of returning the one good row.
        row("a bad mask of a later row", "select to_char(date '2009-10-05', decode(ID,1,'YYYY','ZZ')) from T order by ID",
            "ERROR ORA-01821: date format not recognized");
        // The IDs 1 to 4 are read as days of the month. Days up to 4 exist in any month, so the
        // row does not depend on when the test is run.
        row("the year and month left open are today's", "select count(*) from T "
            "where to_char(to_date(to_char(ID),'DD'),'YYYYMM') = to_char(sysdate,'YYYYMM')", "4");
    }

    void dateMasks()
    {
        checkStatement();
    }

    // The elements as Oracle's format model tables define them.
    void dateElements_data()
    {
        statementColumns();
        // 5 March of a leap year is day 31 + 29 + 5 = 65, written with three digits. One hour, one
        // minute and one second are 3661 seconds, filled to five digits.
        row("day of year, quarter, seconds past midnight", "select to_char(d,'DDD'), to_char(d,'Q'), to_char(d,'SSSSS'), to_char(date '2024-12-31','DDD Q') "
            "from (select to_date('2024-03-05 01:01:01','YYYY-MM-DD HH24:MI:SS') d from dual)", "065,1,03661,366 4");
        // WW counts weeks from January 1st, W from the first of the month.
        row("weeks of the year and month", "select to_char(date '2024-01-07','WW'), to_char(date '2024-01-08','WW'), to_char(date '2024-12-31','WW'), "
            "to_char(date '2024-03-07','W'), to_char(date '2024-03-08','W') from dual", "01,02,53,1,2");
        // ISO weeks start on Monday; week 1 holds January 4th.
        row("ISO weeks and years", "select to_char(date '2021-01-01','IW IYYY'), to_char(date '2024-12-30','IW IYYY'), to_char(date '2024-03-05','IW') from dual",
            "53 2020,01 2025,10");
        // 2002 is of the 21st century, 2000 of the 20th.
        row("century", "select to_char(date '2002-06-01','CC'), to_char(date '2000-06-01','CC'), to_char(date '1999-06-01','CC') from dual", "21,20,20");
        // TH appends the ending, SP writes the number as a word, and both together give the
        // ordinal word. The case follows the mask, as in 22nd and Twenty-First, and 13 takes TH
        // although it ends in a 3. Without fm the zero of 04TH stays.
        row("TH and SP suffixes", "select to_char(date '2024-03-04','fmDDTH'), to_char(date '2024-03-04','DDSP'), to_char(date '2024-03-04','DDSPTH'), "
            "to_char(date '2024-03-04','DDTH'), to_char(date '2024-03-22','fmddth'), to_char(date '2024-03-13','fmDDTH'), to_char(date '2024-03-21','Ddspth') from dual",
            "4TH,FOUR,FOURTH,04TH,22nd,13TH,Twenty-First");
        row("the suffixes' example", "select to_char(d, 'fmDDTH') || ' of ' || to_char(d, 'fmMonth') || ', ' || to_char(d, 'YYYY'), "
            "to_char(d, 'fmDay') || '''s Special' from (select date '2008-04-03' d from dual)", "3RD of April, 2008,Thursday's Special");
        row("a julian day spelled", "select to_char(date '2000-01-01','JSP') from dual",
            "TWO MILLION FOUR HUNDRED FIFTY-ONE THOUSAND FIVE HUNDRED FORTY-FIVE");
        // A year is read in two halves, twenty and twenty-four, except where the second half is a
        // single digit: 2009 is two thousand nine.
        row("the year spelled", "select to_char(date '2024-01-01','YEAR'), to_char(date '1999-01-01','Year'), to_char(date '2009-01-01','year') from dual",
            "TWENTY TWENTY-FOUR,Nineteen Ninety-Nine,two thousand nine");
        // Roman months are filled to four places, the length of VIII, so August has no blank
        // before the bar. Read back, iii is March in any case.
        row("roman months", "select to_char(date '2024-08-01','RM')||'|', to_char(date '2024-04-01','fmrm'), to_char(to_date('2024-iii-05','YYYY-RM-DD'),'MMDD') from dual",
            "VIII|,iv,0305");
        // 1 January 2021 still belongs to the ISO year 2020, so IY gives 20. The days of the week
        // count from Sunday as 1 to Saturday as 7. A year read from its last three digits gets the
        // millennium from today's date.
        row("parts of years, eras, days of the week", "select to_char(date '2024-03-05','YYY Y IYY IY I'), to_char(date '2021-01-01','IY'), to_char(date '2024-03-05','AD a.d.'), "
            "to_char(date '2024-03-03','D'), to_char(date '2024-03-09','D'), to_char(to_date('024-03-05 AD','YYY-MM-DD AD'),'YYYY') from dual",
            "024 4 024 24 4,20,AD a.d.,1,7,2024");
        // In Oracle's default AMERICA territory DS is MM/DD/RRRR, DL fmDay, Month dd, yyyy and TS HH:MI:SS AM.
        row("standard date and time formats", "select to_char(d,'DS'), to_char(d,'DL'), to_char(d,'DL TS') from "
            "(select to_date('2024-03-05 15:04:05','YYYY-MM-DD HH24:MI:SS') d from dual)",
            "03/05/2024,Tuesday, March 5, 2024,Tuesday, March 5, 2024 03:04:05 PM");
        row("suffixes only write", "select to_date('4TH','DDTH') from dual", "ERROR ORA-01821: date format not recognized");
        row("weeks do not read", "select to_date('2024 10','YYYY IW') from dual", "ERROR ORA-01820: format code cannot appear in date input format");
        // Day 65 of the leap year 2024 is 5 March, and 3661 seconds after midnight it is 01:01:01.
        // The reading is the reverse of what the first row of this table writes.
        row("reading days of the year and seconds past midnight",
            "select to_char(to_date('2024-065','YYYY-DDD'),'YYYY-MM-DD'), to_char(to_date('2024 3661','YYYY SSSSS'),'HH24:MI:SS') from dual",
            "2024-03-05,01:01:01");
        row("a day of the year the year lacks", "select to_date('2023-366','YYYY-DDD') from dual",
            "ERROR ORA-01848: day of year must be between 1 and 365 (366 for leap year)");
        // Fractional seconds are kept; FFn writes n digits, truncated.
        row("fractional seconds", "select to_char(timestamp '1997-01-31 09:26:50.124','HH24:MI:SS.FF3'), to_char(timestamp '1997-01-31 09:26:50.124','SSXFF'), "
            "to_char(timestamp '1997-01-31 09:26:50.987654321','FF2 FF9'), extract(second from timestamp '2000-01-01 00:00:12.5') from dual",
            "09:26:50.124,50.124000,98 987654321,12.5");
        // Without a fraction in the text FF1 still writes its digit, a 0, because the value is a
        // timestamp and not a date.
        row("to_timestamp", "select to_char(to_timestamp('2024-01-01 10:00:30.123456','YYYY-MM-DD HH24:MI:SS.FF'),'SS.FF6'), "
            "to_char(to_timestamp('10:00:30','HH24:MI:SS'),'HH24:MI:SS.FF1') from dual", "30.123456,10:00:30.0");
        // The number of digits a fraction was written with must not matter, so .50 equals .5 and
        // .000 equals none. A timestamp without a fraction also equals the date that 10/24 of a
        // day leads to.
        row("fractions order and compare", "select count(*) from dual where timestamp '2024-01-01 10:00:00.5' > timestamp '2024-01-01 10:00:00' "
            "and timestamp '2024-01-01 10:00:00.50' = timestamp '2024-01-01 10:00:00.5' and timestamp '2024-01-01 10:00:00.000' = date '2024-01-01' + 10/24", "1");
        // TIMESTAMP - TIMESTAMP is an INTERVAL DAY TO SECOND.
        row("timestamp minus timestamp", "select extract(second from timestamp '2024-01-01 00:00:01.5' - timestamp '2024-01-01 00:00:00') from dual", "1.5");
        // A DATE holds no fraction: FF in a mask for one is refused (TRUNC of a timestamp gives a DATE too).
        row("a fraction of sysdate", "select to_char(sysdate, 'HH24:MI:SS.FF') from dual", "ERROR ORA-01821: date format not recognized");
        // That x is a date is known from the query that makes it. The mask is therefore refused
        // although the value itself could be read as a timestamp.
        row("a fraction of a date", "select to_char(x, 'FF3') from (select to_date('2024', 'YYYY') x from dual)", "ERROR ORA-01821: date format not recognized");
        row("a fraction of a truncated timestamp", "select to_char(trunc(systimestamp), 'FF') from dual", "ERROR ORA-01821: date format not recognized");
        // Inside double quotes FF is plain text and may stand in a mask for a date.
        row("a fraction of a timestamp, and FF quoted for a date", "select to_char(x, 'FF2'), to_char(date '2024-01-01', '\"FF\"') "
            "from (select timestamp '2024-01-01 10:00:00.5' x from dual)", "50,FF");
        row("a fraction in a date mask", "select to_date('10:00:30.5','HH24:MI:SS.FF') from dual", "ERROR ORA-01821: date format not recognized");
    }

    void dateElements()
    {
        checkStatement();
    }

    void dateColumnHoldsWholeSeconds()
    {
        const QSqlDatabase db = fixture();
        QCOMPARE(run(db, QStringLiteral("create table W (D DATE, T TIMESTAMP)")), QString());
        QCOMPARE(run(db, QStringLiteral("insert into W values (timestamp '2024-01-01 10:00:30.75', timestamp '2024-01-01 10:00:30.75')")), QString());
        // Both columns were given the same value. The DATE drops the .75 and stays at 30, not 31,
        // so it cuts and does not round; the TIMESTAMP keeps it.
        QCOMPARE(run(db, QStringLiteral("select D, to_char(T,'SS.FF2') from W")), QStringLiteral("2024-01-01 10:00:30,30.75"));
        QCOMPARE(run(db, QStringLiteral("select to_char(D,'SS.FF2') from W")), QStringLiteral("ERROR ORA-01821: date format not recognized"));
        // An UPDATE reads all its right sides from the row as it was. T therefore gets the old
        // value of D, 10:00:30, and not the time just assigned to it.
        QCOMPARE(run(db, QStringLiteral("update W set D = systimestamp + 0, T = D")), QString());
        QCOMPARE(run(db, QStringLiteral("update W set D = timestamp '2024-01-01 10:00:30.5'")), QString());
        // Both columns show 10:00:30: D was set again with half a second, which it dropped, and T
        // had already taken over a whole second.
        QCOMPARE(run(db, QStringLiteral("select D, T from W")), QStringLiteral("2024-01-01 10:00:30,2024-01-01 10:00:30"));
    }

    // Names in the call's language, else the session's: SIMPLIFIED CHINESE as Oracle names dates in it.
    void dateLanguage_data()
    {
        statementColumns();
        // This is a literal within a statement: the doubled quotes inside it are one quote each
        // for SQL, since the name of the language contains a blank.
        const char *chinese = "'NLS_DATE_LANGUAGE = ''SIMPLIFIED CHINESE'''";
        auto add = [](const char *tag, const char *sql, const char *language, const char *expected) {
            QTest::newRow(tag) << QString::fromUtf8(sql).arg(QLatin1StringView(language)) << QString::fromUtf8(expected);
        };
        // In Chinese the abbreviated day is the full name. An abbreviated month is its number with
        // the character for month, filled to the width of the two-digit ones, hence the blank in
        // the third month.
        add("days and months", "select to_char(date '2024-01-01','DAY', %1), to_char(date '2024-12-08','DY', %1), to_char(date '2024-01-01','FMMONTH', %1), "
            "to_char(date '2024-11-01','FMMONTH', %1), to_char(date '2024-03-05','DD-MON-YYYY', %1) from dual", chinese,
            "星期一,星期日,一月,十一月,05-3月 -2024");
        add("halves of the day", "select to_char(to_date('15:00','HH24:MI'),'AM HH:MI', %1), to_char(to_date('09:00','HH24:MI'),'A.M.', %1) from dual", chinese,
            "下午 03:00,上午");
        // The characters in double quotes must stand in the text as they are. The blank between
        // month and day is missing from the text and is passed over. The afternoon mark turns 3
        // into 15.
        add("reading Chinese names", "select to_char(to_date('2024年12月05日 下午 3点','YYYY\"年\"MON DD\"日\" AM HH\"点\"', %1),'YYYY-MM-DD HH24') from dual",
            chinese, "2024-12-05 15");
        // The name of the parameter and of the language may be in any case, without blanks or
        // quotes. Monday is filled to nine letters, and the blank of the mask follows.
        add("American", "select to_char(date '2024-01-01','Day Mon', %1) from dual", "'nls_date_language=american'", "Monday    Jan");
        add("Oracle's example", "select to_char(to_date('January 15, 1989, 11:00 A.M.', 'Month dd, YYYY, HH:MI A.M.', %1), 'DD-MON-RR HH24:MI') from dual",
            "'NLS_DATE_LANGUAGE = American'", "15-JAN-89 11:00");
        add("an unknown language", "select to_char(date '2024-01-01','DAY', %1) from dual", "'NLS_DATE_LANGUAGE=KLINGON'",
            "ERROR ORA-12705: Cannot access NLS data files or invalid environment specified");
        // A language says nothing about how a number is written, so the third argument is refused
        // here and not ignored.
        add("a number with an NLS parameter", "select to_char(1, '9', %1) from dual", "'NLS_NUMERIC_CHARACTERS='',.'''",
            "ERROR ORA-12702: invalid NLS parameter string used in SQL function (the embedded database takes none for a number)");
        add("not a date language parameter", "select to_char(date '2024-01-01','DAY', %1) from dual", "'NLS_CALENDAR=GREGORIAN'",
            "ERROR ORA-12702: invalid NLS parameter string used in SQL function");
    }

    void dateLanguage()
    {
        checkStatement();
    }

    // Chinese names in pinyin (丁 ding, 李 li, 王 wang, 一 yi, 赵 zhao), stroke-count (1, 2, 4, 7, 9)
    // and radical (一 一, 丁 一, 李 木, 王 玉, 赵 走) order.
    void linguisticSorts_data()
    {
        statementColumns();
        // LISTAGG puts the five names in one row, so their order under a sort can be compared as a
        // single text. The names are listed in an order that none of the sorts gives.
        const char *names = "select listagg(N, ' ') within group (order by nlssort(N, %1)) from "
                            "(select '赵' N from dual union all select '一' from dual union all select '李' from dual "
                            "union all select '丁' from dual union all select '王' from dual)";
        auto add = [names](const char *tag, const char *sort, const char *expected) {
            QTest::newRow(tag) << QString::fromUtf8(names).arg(QLatin1StringView(sort)) << QString::fromUtf8(expected);
        };
        add("pinyin", "'NLS_SORT = SCHINESE_PINYIN_M'", "丁 李 王 一 赵");
        add("stroke", "'NLS_SORT=SCHINESE_STROKE_M'", "一 丁 王 李 赵");
        add("radical", "'nls_sort=schinese_radical_m'", "一 丁 李 王 赵");
        // The order of the code points. For these five it happens to be the radical order too, so
        // this row alone would not tell the two apart.
        add("binary", "'NLS_SORT=BINARY'", "一 丁 李 王 赵");
        // Latin letters come before the characters. The three surnames all start with zh and are
        // told apart by what follows: zhang, zhao, zhou.
        row("pinyin past the first letter", "select listagg(N, ' ') within group (order by nlssort(N, 'NLS_SORT=SCHINESE_PINYIN_M')) from "
            "(select '赵六' N from dual union all select '张三' from dual union all select '周七' from dual union all select 'Zhang' from dual)",
            "Zhang 张三 赵六 周七");
        // The keys can be compared without a sort. In pinyin li comes before wang, and by strokes
        // 7 is more than 4, so the two orders must disagree.
        row("in a comparison", "select count(*) from dual where nlssort('李', 'NLS_SORT=SCHINESE_PINYIN_M') < nlssort('王', 'NLS_SORT=SCHINESE_PINYIN_M') "
            "and nlssort('李', 'NLS_SORT=SCHINESE_STROKE_M') > nlssort('王', 'NLS_SORT=SCHINESE_STROKE_M')", "1");
        // NULL has no key, so its length is NULL and NVL gives -1. A key made from an empty text
        // would have a length.
        row("of NULL", "select nvl(length(nlssort(NULL, 'NLS_SORT=SCHINESE_PINYIN_M')), -1) from dual", "-1");
        row("an unknown sort", "select nlssort('a', 'NLS_SORT=KLINGON') from dual",
            "ERROR ORA-12702: invalid NLS parameter string used in SQL function "
            "(the embedded database sorts by BINARY, SCHINESE_PINYIN_M, SCHINESE_STROKE_M or SCHINESE_RADICAL_M)");
    }

    void linguisticSorts()
    {
        checkStatement();
    }

    void sessionDateLanguage()
    {
        const QSqlDatabase db = fixture();
        // The same statement is run again after each change, with its text unchanged, so an answer
        // kept from an earlier run would show.
        const QString day = QStringLiteral("select to_char(date '2024-01-01','DAY MON') from dual");
        QCOMPARE(run(db, QStringLiteral("alter session set NLS_DATE_LANGUAGE = 'SIMPLIFIED CHINESE'")), QString());
        QCOMPARE(run(db, day), QStringLiteral("星期一 1月 "));
        // A language named in the call wins over the one of the session, and the session keeps its
        // own for the calls after it.
        QCOMPARE(run(db, QStringLiteral("select to_char(date '2024-01-01','DAY', 'NLS_DATE_LANGUAGE=AMERICAN') from dual")), QStringLiteral("MONDAY   "));
        // The setting belongs to the connection, so a second one opened meanwhile still answers in
        // English.
        QCOMPARE(run(fixture(), day), QStringLiteral("MONDAY    JAN")); // another session keeps its own
        QCOMPARE(run(db, QStringLiteral("alter session set nls_date_language = american")), QString());
        QCOMPARE(run(db, day), QStringLiteral("MONDAY    JAN"));
        QCOMPARE(run(db, QStringLiteral("alter session set nls_date_language = 'KLINGON'")),
                 QStringLiteral("ERROR ORA-12705: Cannot access NLS data files or invalid environment specified"));
        // A setting that would have no effect is refused by name. The one date format that is
        // accepted is the form in which dates are returned anyway, in whatever case it is written.
        QCOMPARE(run(db, QStringLiteral("alter session set nls_date_format = 'YYYY'")),
                 QStringLiteral("ERROR ORA-00900: the embedded database sets only NLS_DATE_LANGUAGE, NLS_SORT, NLS_TERRITORY, "
                                "NLS_DATE_FORMAT = 'YYYY-MM-DD HH24:MI:SS' and NLS_COMP = BINARY by ALTER SESSION"));
        QCOMPARE(run(db, QStringLiteral("alter session set nls_date_format = 'yyyy-mm-dd hh24:mi:ss'")), QString());
        QCOMPARE(run(db, day), QStringLiteral("MONDAY    JAN"));
    }

    // Character functions count characters, the ...b ones bytes; an empty result is NULL.
    void characters_data()
    {
        statementColumns();
        // A position of 0 counts as 1, and a negative one counts from the end: -3 with length 2
        // gives de. Fractions are cut, so 1.9 and 1.9 mean one character from the first.
        row("substr positions", "select substr('abcdef',3), substr('abcdef',-2), substr('abcdef',-3,2), substr('abcdef',0,2), substr('abc',1.9,1.9) from dual",
            "cdef,ef,de,ab,a");
        // Nothing is left in any of the four cases: length 0, a negative length, a start behind
        // the end, and a start further back than the text is long. Oracle has no empty text, so
        // each is NULL.
        row("substr without a result", "select nvl(substr('abcdef',2,0),'N'), nvl(substr('abcdef',2,-1),'N'), nvl(substr('abc',5),'N'), nvl(substr('abc',-5),'N') from dual",
            "N,N,N,N");
        // Positions count characters, whatever bytes they take. A number is turned into its digits
        // first.
        row("substr of characters", "select substr('食源性疾病',2,2), substr(12345,2,3) from dual", "源性,234");
        // The second argument is a set of characters and not a word: from abcba both a and b go in
        // any order until c stops it.
        row("ltrim and rtrim", "select ltrim('xxaxx','x'), rtrim('xxaxx','x'), ltrim('  a ')||'|', rtrim('abcba','ab') from dual", "axx,xxa,a |,abc");
        row("ltrim and rtrim to nothing", "select nvl(ltrim('xx','x'),'N'), nvl(rtrim('   '),'N'), nvl(ltrim(NULL),'N') from dual", "N,N,N");
        // Replacing by NULL removes what was found, and searching for NULL finds nothing and
        // returns the text as it is.
        row("replace", "select replace('abc','b',null), replace('abc','b'), replace('abc',null,'x'), nvl(replace('aa','a'),'N'), nvl(replace(null,'a','b'),'N') from dual",
            "ac,ac,abc,N,N");
        // Bytes 2 to 5 are the last two of the first character and the first two of the second. No
        // whole character is among them, so all four become blanks. In the second column bytes 2
        // to 4 are exactly one character. The third shows that the length in bytes is kept: one
        // character and two blanks.
        row("substrb blanks cut bytes", "select substrb('食源abc',2,4)||'|', substrb('a食b',2,3), lengthb(substrb('食源abc',1,5)) from dual", "    |,食,5");
        row("lengthb", "select lengthb('食a'), lengthb(NULL), length('食a') from dual", "4,<null>,2");
        // The length asked for is that of the result, so abc with 2 is cut. The filling is
        // repeated and cut to fit: ab needs three more and gets xyx. A length of 0 leaves nothing,
        // which is NULL.
        row("lpad and rpad", "select lpad('7',3,'0'), lpad('abc',2), rpad('ab',5,'xy'), lpad('a',3)||'|', nvl(lpad('ab',0),'N'), nvl(lpad(NULL,3,'x'),'N') from dual",
            "007,ab,abxyx,  a|,N,N");
        // n counts the columns the text takes as displayed: a Chinese character takes two.
        row("lpad and rpad count display width", "select lpad('中国',6,'*'), rpad('中国人',5)||'|', lpad('a',4,'中'), rpad('食源性',6,'x'), lpad('中国',1)||'|' from dual",
            "**中国,中国 |, 中a,食源性, |");
        // Oracle's documented examples.
        row("translate", "select translate('SQL*Plus User''s Guide', ' */''', '___'), translate('2KRW229', '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ', '9999999999XXXXXXXXXXXXXXXXXXXXXXXXXX') from dual",
            "SQL_Plus_Users_Guide,9XXX999");
        // The first argument's a becomes A. The hyphen has no partner in the second list and is
        // removed.
        row("translate drops what to lacks", "select translate('a-b-c', 'a-', 'A'), nvl(translate(NULL, 'a', 'b'), 'N') from dual", "Abc,N");
        // A word starts after anything that is neither a letter nor a digit, so the apostrophe and
        // the hyphen both begin one. In 2nd the digit begins it, and the n stays small.
        row("initcap", "select initcap('the soap'), initcap('o''neil mcDONALD-smith 2nd') from dual", "The Soap,O'Neil Mcdonald-Smith 2nd");
        // The code of a character is its UTF-8 bytes read as one number: E4 B8 AD is 14989485. CHR
        // goes the other way. The byte 200 alone is an unfinished character and gives a question
        // mark. The four bytes of the last character need more than 31 bits.
        row("chr and ascii", "select chr(67)||chr(65)||chr(84), ascii('Q'), ascii('中'), chr(14989485), nvl(ascii(NULL), -1), chr(200), ascii('😀') from dual",
            "CAT,81,14989485,中,-1,?,4036991104");
        // The character may be left out, and then blanks are trimmed. LEADING leaves the zeros at
        // the end and inside alone.
        row("trim from", "select trim(leading '0' from '0009872348900'), trim(trailing '1' from 'Hello World1'), trim(both 'x' from 'xxaxx'), trim('x' from 'xbx'), trim(leading from '  a ')||'|' from dual",
            "9872348900,Hello World,a,b,a |");
        row("trim from takes one character", "select trim('ab' from 'abc') from dual", "ERROR ORA-30001: trim set should have only one character");
        row("trim from to nothing is null", "select nvl(trim('x' from 'xx'), 'N') from dual", "N");
        row("extract", "select extract(year from date '2003-08-22'), extract(month from to_date('20240315','YYYYMMDD')), extract(day from timestamp '2024-02-29 10:20:30.5'), extract(minute from timestamp '2024-02-29 10:20:30') from dual",
            "2003,3,29,20");
        // EXTRACT of a DATE gives its year, month and day; the time fields come from a TIMESTAMP.
        row("extract of a date's hour", "select extract(hour from sysdate) from dual", "ERROR ORA-30076: invalid extract field for extract source");
        row("timestamp literal", "select to_char(timestamp '1997-01-31 09:26:50.124', 'YYYY-MM-DD HH24:MI:SS') from dual", "1997-01-31 09:26:50");
        // 90 minutes are an hour and a half. A day and twelve hours back from midnight on 1
        // January is noon on 30 December.
        row("interval literals", "select to_char(date '2024-01-01' + interval '1' day, 'YYYYMMDD HH24:MI'), to_char(date '2024-01-01' + interval '90' minute, 'HH24:MI'), to_char(date '2024-01-01' - interval '1 12:00:00' day to second, 'YYYYMMDD HH24:MI') from dual",
            "20240102 00:00,01:30,20231230 12:00");
        // Months are carried into years, so 50 months are 4 years and 2 months. 14 months before
        // January 2024 is November 2022. An interval may also stand before the date, and the time
        // of day is kept.
        row("interval of years and months", "select interval '1-2' year to month, interval '123-2' year(3) to month, interval '50' month, interval '4' year, "
            "to_char(date '2024-01-15' - interval '14' month, 'YYYYMMDD'), to_char(interval '3' month + to_date('2024-01-30 10:00','YYYY-MM-DD HH24:MI'), 'YYYYMMDD HH24:MI') from dual",
            "+01-02,+123-02,+04-02,+04-00,20221115,20240430 10:00");
        // Interval arithmetic gives an actual date or an error, as Oracle's examples show.
        row("months that the date lacks", "select to_date('31-AUG-2004','DD-MON-YYYY') + to_yminterval('0-1') from dual",
            "ERROR ORA-01839: date not valid for month specified");
        // Unlike ADD_MONTHS this does not fall back to the 28th: 2005 has no 29 February, so the
        // sum is an error.
        row("a leap day a year on", "select to_date('29-FEB-2004','DD-MON-YYYY') + to_yminterval('1-0') from dual",
            "ERROR ORA-01839: date not valid for month specified");
        // 12 months less 14 is minus 2, and the sign stands before both parts. EXTRACT takes the
        // years and the months apart again.
        row("intervals of months added and taken apart", "select interval '1' year + interval '2' month, interval '1' year - interval '14' month, "
            "extract(year from interval '3-7' year to month), extract(month from interval '3-7' year to month) from dual", "+01-02,-00-02,3,7");
        // The cast to a date drops the half second, and the one to a timestamp keeps it without
        // padding it to three digits. A NULL stays NULL through the cast.
        row("casts to dates", "select cast(timestamp '2024-01-31 10:00:00.5' as date), cast(timestamp '2024-01-31 10:00:00.5' as timestamp(3)), "
            "to_char(cast(date '2024-01-31' as timestamp),'YYYYMMDD'), nvl(cast(NULL as date), date '2000-01-01') from dual",
            "2024-01-31 10:00:00,2024-01-31 10:00:00.5,20240131,2000-01-01 00:00:00");
        row("a number cast to a date", "select cast(20240131 as date) from dual", "ERROR ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
        // 2008 is a leap year, so here the same day exists and the sum is allowed.
        row("a leap day four years on", "select to_char(to_date('29-FEB-2004','DD-MON-YYYY') + to_yminterval('4-0'), 'DD-MON-RR') from dual", "29-FEB-08");
        row("an interval not read", "select interval 'abc' day from dual", "ERROR ORA-01867: the interval is invalid");
        // The leading field has two digits unless the unit says more: INTERVAL '123' YEAR is refused.
        row("an interval's leading precision", "select interval '123' year from dual", "ERROR ORA-01873: the leading precision of the interval is too small");
        // 300 months are 25 years. From 1 January 2024 the first 366 days lead to 1 January 2025,
        // and the other 34 to 4 February, with 5 hours on top.
        row("a wider leading precision", "select interval '300' month(3), to_char(date '2024-01-01' + interval '400 5' day(3) to hour, 'YYYYMMDD HH24') from dual",
            "+25-00,20250204 05");
        row("numtodsinterval", "select to_char(date '2024-01-01' + numtodsinterval(36, 'HOUR'), 'YYYYMMDD HH24'), numtodsinterval(2, 'day') from dual",
            "20240102 12,+000000002 00:00:00.000000000");
        row("systimestamp", "select count(*) from dual where systimestamp >= date '2024-01-01'", "1");
        // From position 3 the letters OR stand at 5 and at 14, and the second of these is wanted.
        // With -3 the search goes backwards from the third letter from the end and meets 5, then
        // 2. Occurrences may overlap: in aaa the second aa starts at 2. A start before the text
        // finds nothing.
        row("instr", "select instr('CORPORATE FLOOR','OR',3,2), instr('CORPORATE FLOOR','OR',-3,2), instr('abc','d'), instr('aaa','aa',1,2), instr('abc','c',-9) from dual",
            "14,2,0,2,0");
        row("instr of no occurrence", "select instr('abc','b',1,0) from dual", "ERROR ORA-01428: argument '0' is out of range");
        // The two characters before it take three bytes each, so the third begins at byte 7, while
        // it is character 3.
        row("instrb", "select instrb('食源性','性'), instr('食源性','性') from dual", "7,3");
        row("concat", "select concat('a',null), nvl(concat(null,null),'N'), concat('a','b') from dual", "a,N,ab");
        // As a text a number below 1 has no zero before the point, whether TO_CHAR or || makes it.
        // SQLite would write 0.5.
        row("numbers as text", "select to_char(0.5), 'x'||0.5, 'x'||-0.5, to_char(1.25), 'n'||ID/4 from T where ID=1", ".5,x.5,x-.5,1.25,n.25");
        // No exponent appears where the digits can be written out, neither for small numbers nor
        // for 1e20.
        row("numbers as text in full", "select to_char(0.00001), to_char(-1.5e-7), 'x'||1e20 from dual", ".00001,-.00000015,x100000000000000000000");
    }

    void characters()
    {
        checkStatement();
    }

    // The byte functions count in the server's character set: two bytes a Chinese character in GBK.
    void bytesInGbk()
    {
        // The character set is an option of the connection. The fixture has none, so the database
        // is opened here without its tables.
        const QSqlDatabase db = connect(QStringLiteral(":memory:"), QStringLiteral("CHARSET=ZHS16GBK"));
        // With two bytes a character, 食a has 3 bytes and the third character begins at byte 5.
        // Bytes 2 and 3 are halves of two different characters and become two blanks. Bytes 3 to 5
        // are one whole character and the a.
        QCOMPARE(run(db, QStringLiteral("select lengthb('食a'), instrb('食源性','性'), substrb('食源abc',2,2)||'|', substrb('食源abc',3,3) from dual")),
                 QStringLiteral("3,5,  |,源a"));
        // CHR and ASCII take the character set's codes: GBK's D6D0 is 中.
        QCOMPARE(run(db, QStringLiteral("select ascii('中'), chr(54992), ascii('A'), chr(67)||chr(65)||chr(84), chr(200), ascii('😀'), chr(54992), ascii('中') from dual")),
                 QStringLiteral("54992,中,65,CAT,?,63,中,54992"));
        // BINARY orders by the bytes the server holds: GBK puts its common characters in pinyin order.
        QCOMPARE(run(db, QStringLiteral("select listagg(N, ' ') within group (order by nlssort(N, 'NLS_SORT=BINARY')) from "
                                        "(select '赵' N from dual union all select '李' from dual union all select '王' from dual)")),
                 QStringLiteral("李 王 赵"));
    }

    void numberFormats_data()
    {
        statementColumns();
        // One place is kept for the sign, a blank for positive numbers. The 0 in 990.99 forces a
        // digit before the point, and the 9 in 999.99 leaves it blank.
        row("digits and the point", "select to_char(1234.5,'9999.99'), to_char(-1234.5,'9999.99'), to_char(0.5,'990.99'), to_char(0.5,'999.99') from dual",
            " 1234.50,-1234.50,   0.50,    .50");
        // The group separator takes a place of its own. G and the comma write the same.
        row("zeros and groups", "select to_char(5,'000'), to_char(0,'999'), to_char(1234.5,'9,999.99'), to_char(1234,'9G999') from dual",
            " 005,   0, 1,234.50, 1,234");
        // The three digits and the sign make four places, and all of them are filled with # when
        // the number does not fit, without an error.
        row("too wide", "select to_char(12345,'999') from dual", "####");
        // FM drops the blanks and the zeros that a 9 stands for, but not the point, so 1 comes out
        // as 1 and a point. Zeros asked for by a 0 in the mask stay.
        row("fill mode", "select to_char(1234.5,'FM9999.99'), to_char(1,'FM999.99'), to_char(0,'FM990.00'), to_char(-0.5,'FM90.9') from dual",
            "1234.5,1.,0.00,-0.5");
        // S writes a sign always, in front or behind as it stands in the mask. MI writes a minus
        // behind, or a blank for a positive number.
        row("signs", "select to_char(12,'FMS999'), to_char(-12,'FMS999'), to_char(-12,'FM999MI'), to_char(12,'999MI')||'|', to_char(-12,'999S') from dual",
            "+12,-12,12-, 12 |, 12-");
        row("currency", "select to_char(12.5,'FM$999.99'), to_char(12,'FML99') from dual", "$12.5,$12");
        row("unknown element", "select to_char(1,'9X9') from dual", "ERROR ORA-01481: invalid number format model");
        // Oracle's examples: +1E+123 under 9.9EEEE and FM9.9EEEE.
        row("scientific notation", "select to_char(1e123,'9.9EEEE'), to_char(1e123,'FM9.9EEEE'), to_char(1234.5,'9.9EEEE'), to_char(-0.000123,'9.99EEEE'), "
            "to_char(1250,'FM9.9EEEE'), to_char(9.96,'FM9.9EEEE'), to_char(0,'FM9.9EEEE'), to_char(12,'FM9EEEE') from dual",
            " 1.0E+123,1.0E+123, 1.2E+03,-1.23E-04,1.3E+03,1.0E+01,0.0E+00,1E+01");
        // The mask says which characters may be skipped: the separator, the currency sign and the
        // minus behind. The result is a plain number.
        row("to_number with a format", "select to_number('1,234.50','9,999.99'), to_number('$12.5','$99.99'), to_number('12-','99MI') from dual",
            "1234.5,12.5,-12");
        row("to_number that does not fit", "select to_number('12345','999') from dual", "ERROR ORA-01722: invalid number");
    }

    void numberFormats()
    {
        checkStatement();
    }

    void functions_data()
    {
        statementColumns();
        // The first argument decides. With '10' in front the comparison is of texts, where 9 is
        // the greater; with 2 in front it is of numbers, and the text 1 is the smaller. One NULL
        // makes the result NULL.
        row("greatest and least", "select greatest(1,3,2), least('b','a','c'), nvl(greatest(1,null),-1), greatest('10',9), least(2,'1') from dual",
            "3,a,-1,9,1");
        row("greatest of text against a number", "select greatest(1,'a') from dual", "ERROR ORA-01722: invalid number");
        // REMAINDER uses the nearest whole quotient where MOD cuts it. 11/4 is 2.75, taken as 3,
        // and leaves -1. 10/4 is 2.5, lies between two and goes to the even 2, leaving 2.
        row("nanvl, bitand, remainder", "select nanvl(5,0), bitand(6,3), bitand(12,10), remainder(11,4), remainder(10,4) from dual", "5,2,8,-1,2");
        // TRUNC cuts towards zero, so -15.79 becomes -15. Rounding to -1 places is to tens. 1.005
        // rounds to 1.01 because it is decimal; the nearest double lies below it.
        row("trunc and round of numbers", "select trunc(15.79,1), trunc(15.79,-1), trunc(-15.79), round(15.193,-1), round(-2.5), round(1.005,2) from dual",
            "15.7,10,-15,20,-3,1.01");
        row("trunc of text", "select trunc('abc') from dual", "ERROR ORA-01722: invalid number");
        row("regexp_like", "select count(*) from dual where regexp_like('Steven','^Ste(v|ph)en$') and regexp_like('STEVEN','^ste','i') "
            "and not regexp_like('STEVEN','^ste')", "1");
        // Groups are numbered by their opening bracket: 123, 45678, 56 and 78, so the fourth is
        // 78. The last column asks for the third run of digits.
        row("regexp_substr", "select regexp_substr('500 Oracle Parkway, Redwood Shores, CA', ',[^,]+,'), "
            "regexp_substr('1234567890','(123)(4(56)(78))',1,1,'i',4), nvl(regexp_substr('abc','x'),'N'), regexp_substr('a1b22c333','[0-9]+',1,3) from dual",
            ", Redwood Shores,,78,N,333");
        // The fifth argument picks the occurrence, so only the second b changes. In the
        // replacement \2 and \1 are the groups. Without a replacement the match is removed.
        row("regexp_replace", "select regexp_replace('500   Oracle     Parkway','( ){2,}',' '), regexp_replace('abcabc','b','X',1,2), "
            "regexp_replace('John Smith','(\\w+) (\\w+)','\\2, \\1'), regexp_replace('abc','b') from dual",
            "500 Oracle Parkway,abcaXc,Smith, John,ac");
        // The sixth word is CA, at position 37. In the second column the group 45678 starts at the
        // fourth digit. A return option of 1 gives the position behind the match, 3 for the b at
        // 2.
        row("regexp_instr", "select regexp_instr('500 Oracle Parkway, Redwood Shores, CA','[^ ]+',1,6), "
            "regexp_instr('1234567890','(123)(4(56)(78))',1,1,0,'i',2), regexp_instr('abc','b',1,1,1), regexp_instr('abc','x') from dual",
            "37,4,3,0");
        row("POSIX classes", "select regexp_replace('a1b2','[[:digit:]]','#'), regexp_count('ab 12','[[:alpha:]]') from dual", "a#b#,2");
        // Matches do not overlap. Starting at the third character cuts the first 123 in two, so
        // four of the five are left.
        row("regexp_count", "select regexp_count('123123123123123','(12)3',1,'i'), regexp_count('123123123123123','123',3) from dual", "5,4");
        row("regexp with a bad match parameter", "select regexp_count('a','a',1,'q') from dual",
            "ERROR ORA-01760: illegal argument for function (match parameter 'q')");
        // NULLs are left out along with their separator, so row 3 leaves no double comma. Without
        // a separator the codes follow each other directly, and the blank is part of b2.
        row("listagg", "select listagg(NAME, ',') within group (order by ID desc), listagg(CODE) within group (order by CODE) from T",
            "delta,beta,Alpha,a1b2 c3");
        row("listagg sorts its nulls", "select listagg(ID,',') within group (order by NAME), listagg(ID,',') within group (order by NAME nulls first), "
            "listagg(ID,',') within group (order by NAME desc) from T", "1,2,4,3,3,1,2,4,3,4,2,1");
        // ID/ID is 1 in every row, so there is one group. The grouping is by an expression that is
        // computed in decimal.
        row("listagg by group", "select ID/ID K, listagg(ID,'+') within group (order by ID) from T group by ID/ID", "1,1+2+3+4");
        row("listagg without its order", "select listagg(NAME, ',') from T",
            "ERROR ORA-00900: statement not supported by the embedded database: LISTAGG takes WITHIN GROUP (ORDER BY ...) and no OVER clause here");
        // With an even number of rows the median is the mean of the two in the middle, 2 and 3.
        row("median", "select median(ID), (select median(ID) from T where ID<4) from T", "2.5,2");
    }

    void functions()
    {
        checkStatement();
    }

    // Statements that would crash the process, run away or do more than they say.
    void hostileInput_data()
    {
        // Each statement here starts out as something that could do harm if half understood. The
        // test looks at the message and then counts T, which shows that nothing was deleted on the
        // way.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("error");
        // Where a text ends at its first NUL, the WHERE would be lost and the statement would
        // empty the table.
        QTest::newRow("NUL cuts no statement short") << QStringLiteral("delete from T") + QChar(0) + QStringLiteral(" where ID = 1")
                                                     << QStringLiteral("ORA-00911: invalid character (NUL) in the statement");
        // Nesting this deep would use up the stack of a parser that calls itself for each bracket.
        // The limit of 200 is checked before anything is parsed that way.
        QTest::newRow("deep parentheses") << QStringLiteral("select ") + QString(17000, u'(') + u'1' + QString(17000, u')') + QStringLiteral(" from dual")
                                          << QStringLiteral("ORA-00900: statement not supported by the embedded database: parentheses nested more than 200 deep");
        QTest::newRow("bare truncate") << QStringLiteral("truncate")
                                       << QStringLiteral("ORA-03290: Invalid truncate command - missing CLUSTER or TABLE keyword");
        QTest::newRow("truncate without table") << QStringLiteral("truncate T")
                                                << QStringLiteral("ORA-03290: Invalid truncate command - missing CLUSTER or TABLE keyword");
        QTest::newRow("two statements") << QStringLiteral("delete from T where ID=1; delete from T")
                                        << QStringLiteral("ORA-00933: SQL command not properly ended (one statement at a time)");
    }

    void hostileInput()
    {
        QFETCH(QString, sql);
        QFETCH(QString, error);
        QSqlDatabase db = fixture();
        // The error is expected in full, so a statement that fails for some other reason does not
        // pass.
        QCOMPARE(run(db, sql), QStringLiteral("ERROR ") + error);
        QCOMPARE(run(db, QStringLiteral("select count(*) from T")), QStringLiteral("4"));
    }

    // Each level is decode(<previous>, k, k+1, 0) or, with pairs, decode(<previous>, -1, -1, k, k+1, 0):
    // the value climbs by one per level. SQLite's parser nests at most about 24 expressions.
    void nestedDecode_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<bool>("pairs");
        QTest::newRow("12 levels") << 12 << false;
        QTest::newRow("24 levels") << 24 << false;
        QTest::newRow("more arguments than one call takes") << 60 << true;
        // One level below the limit of 200 nested brackets, so it must still be accepted.
        QTest::newRow("199 levels") << 199 << false;
    }

    void nestedDecode()
    {
        QFETCH(int, levels);
        QFETCH(bool, pairs);
        // The statement is built from the inside out. After two levels it reads
        // decode(decode(0,0,1,0),1,2,0): the inner gives 1, the outer finds 1 and gives 2. If one
        // level failed to match, its default 0 would pass outwards, no later level would match,
        // and the result would be 0.
        QString sql = QStringLiteral("0");
        for (int k = 0; k < levels; ++k)
            sql = QStringLiteral("decode(%1,%2%3,%4,0)").arg(sql, pairs ? QStringLiteral("-1,-1,") : QString()).arg(k).arg(k + 1);
        sql = QStringLiteral("select ") + sql + QStringLiteral(" from dual");
        // The statement is translated on its own first, so that a refusal and the size of the
        // translation can be seen apart from running it.
        const OraDb::Translation t = OraDb::translate(sql);
        QVERIFY2(t.ok(), qPrintable(t.error));
        // If a level wrote its inner expression out more than once, the translation would double
        // with each level. A fixed multiple of the original's length allows linear growth only.
        QCOMPARE_LT(t.sql.size(), 3 * sql.size());
        QCOMPARE(run(fixture(), sql), QString::number(levels));
    }

    void truncateEmptiesTheTable()
    {
        QSqlDatabase db = fixture();
        // The one form of TRUNCATE that passes. Like other statements without rows it gives an
        // empty text.
        QCOMPARE(run(db, QStringLiteral("truncate table T")), QString());
        QCOMPARE(run(db, QStringLiteral("select count(*) from T")), QStringLiteral("0"));
    }

    void statements()
    {
        checkStatement();
    }

    // A schema's own function reaches every connection opened after it is registered.
    void schemaFunction()
    {
        // The functions are registered before fixture opens its connection, because only
        // connections opened later know them. The first one returns the type it was given along
        // with the value, which shows what a function of this kind receives.
        OraDb::registerFunction(QStringLiteral("ORA_TEST_DESCRIBE"), 1, [](const QVariantList &a) -> QVariant {
            if (a.at(0).isNull()) return {};
            return QString::fromLatin1(a.at(0).typeName()) + u':' + a.at(0).toString();
        });
        OraDb::registerFunction(QStringLiteral("ORA_TEST_TWICE"), 1, [](const QVariantList &a) -> QVariant {
            return a.at(0).toLongLong() * 2;
        });
        QSqlDatabase db = fixture();
        // Whole numbers arrive as qlonglong and others as double. A NULL arrives as a null value,
        // and the null returned for it becomes NULL again. The result of the second function takes
        // part in arithmetic: 42 + 1.
        QCOMPARE(run(db, QStringLiteral("select ora_test_describe(ID), ora_test_describe(NAME), ora_test_describe(2.5), "
                                        "ora_test_describe(NULL), ora_test_twice(21) + 1 from T where ID=1")),
                 QStringLiteral("qlonglong:1,QString:Alpha,double:2.5,<null>,43"));
        // A second registration replaces the first.
        OraDb::registerFunction(QStringLiteral("ora_test_twice"), 1, [](const QVariantList &) -> QVariant { return 0; });
        // The new function gives 0 for any argument, where the old one would give 42. The name was
        // registered in lower case this time and still replaces the one in capitals. A new
        // connection is opened for it to show.
        QCOMPARE(run(fixture(), QStringLiteral("select ora_test_twice(21) from dual")), QStringLiteral("0"));
    }

    void columnNames()
    {
        QSqlQuery q(fixture());
        // Names without quotes come out in capitals, as Oracle stores them, whether alias or
        // column. Quoted aliases keep their case and their characters.
        QVERIFY(q.exec(QStringLiteral("select trim(NAME) Name, ID, 1 \"门诊号\", 2 \"mixed\", a.code from T a where rownum=1")));
        const QSqlRecord r = q.record();
        QCOMPARE(r.fieldName(0), QStringLiteral("NAME"));
        QCOMPARE(r.fieldName(1), QStringLiteral("ID"));
        QCOMPARE(r.fieldName(2), QStringLiteral("门诊号"));
        QCOMPARE(r.fieldName(3), QStringLiteral("mixed"));
        QCOMPARE(r.fieldName(4), QStringLiteral("CODE"));
        QVERIFY(q.next());
        // The name is looked up without regard to case, so name finds the column called NAME.
        QCOMPARE(q.value(QStringLiteral("name")).toString(), QStringLiteral("Alpha"));
    }

    // A bound value limits the rows as the number would.
    void rownumAgainstABoundValue_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("<=") << "select ID from T where rownum <= :n" << QVariant(2) << "1;2";
        // Row numbers are whole, so a limit of 2.5 lets 1 and 2 through. Rounding the value to 3
        // would give a row too many.
        QTest::newRow("<= a fraction") << "select ID from T where rownum <= :n" << QVariant(2.5) << "1;2";
        QTest::newRow("<= a text") << "select ID from T where rownum <= :n" << QVariant(QStringLiteral("3")) << "1;2;3";
        // A comparison with NULL is never true, so no row passes. The value must not be taken for
        // the absence of a limit.
        QTest::newRow("<= null") << "select ID from T where rownum <= :n" << QVariant() << "";
        QTest::newRow("<= 0") << "select ID from T where rownum <= :n" << QVariant(0) << "";
        QTest::newRow("<") << "select ID from T where rownum < :n" << QVariant(3) << "1;2";
        // The other side of the fraction: 2 is still below 2.5. Treating < n as <= n - 1 would
        // stop at 1.
        QTest::newRow("< a fraction") << "select ID from T where rownum < :n" << QVariant(2.5) << "1;2";
        QTest::newRow("= 1") << "select ID from T where rownum = :n" << QVariant(1) << "1";
        // The same parameter gives one row for 1 and none for 2, so which case it is can be
        // decided only when the value is known.
        QTest::newRow("= 2") << "select ID from T where rownum = :n" << QVariant(2) << "";
        QTest::newRow("> 0") << "select ID from T where rownum > :n" << QVariant(0) << "1;2;3;4";
        QTest::newRow("> 1") << "select ID from T where rownum > :n" << QVariant(1) << "";
        QTest::newRow("<>") << "select ID from T where rownum <> :n" << QVariant(3) << "1;2";
        QTest::newRow("written first") << "select ID from T where :n >= rownum" << QVariant(2) << "1;2";
        // Both limits hold at once, and the lower of the two decides whatever value is bound.
        QTest::newRow("beside a number") << "select ID from T where rownum <= :n and rownum < 3 and ID > 0" << QVariant(5) << "1;2";
        QTest::newRow("with an aggregate") << "select count(*) from T where rownum <= :n" << QVariant(3) << "3";
        // Here the limit is set inside the rewritten join, and the bound value has to reach it
        // there.
        QTest::newRow("over a join with an aggregate") << "select count(*) from T, V where rownum <= :n" << QVariant(6) << "6";
        QTest::newRow("before order by") << "select ID from T where rownum <= :n order by ID desc" << QVariant(2) << "2;1";
        QTest::newRow("between 1 and a bound value") << "select ID from T where rownum between 1 and :n" << QVariant(3) << "1;2;3";
        // The lower bound is above 1, so no row can be the first, as with a number written in the
        // statement.
        QTest::newRow("between a bound value from 2") << "select ID from T where rownum between :n and 3" << QVariant(2) << "";
    }

    void rownumAgainstABoundValue()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QSqlQuery q(fixture());
        QVERIFY(q.prepare(sql));
        // The parameter is bound by name once, wherever the translation has put it and however
        // often.
        q.bindValue(QStringLiteral(":n"), value);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QStringList rows;
        while (q.next()) rows << q.value(0).toString();
        QCOMPARE(rows.join(u';'), expected);
    }

    // Oracle names an unaliased expression by its text: upper case, every
    // blank removed (inside literals too), quoted names as written; a column
    // keeps its name, * and t.* their columns', a UNION its first branch's.
    void expressionNames_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("names");
        QTest::newRow("sum") << "select 1 + 2 from dual" << "1+2";
        QTest::newRow("literal with blanks") << "select 'hello world' from dual" << "'HELLOWORLD'";
        QTest::newRow("quotient") << "select 1/3 from dual" << "1/3";
        QTest::newRow("product of a column") << "select id*3 from T where id = 1" << "ID*3";
        QTest::newRow("rownum joined") << "select rownum||':'||name from T where id = 1" << "ROWNUM||':'||NAME";
        QTest::newRow("rownum and level") << "select rownum, level from dual connect by level <= 1" << "ROWNUM,LEVEL";
        // The blanks go out of the whole text, so the words of the CAST run together.
        QTest::newRow("cast") << "select cast(1.25 as number(2,1)) from dual" << "CAST(1.25ASNUMBER(2,1))";
        QTest::newRow("extract") << "select extract(hour from timestamp '2024-01-02 03:04:05') from dual"
                                 << "EXTRACT(HOURFROMTIMESTAMP'2024-01-0203:04:05')";
        QTest::newRow("interval literal") << "select interval '1 2:3:4' day to second from dual" << "INTERVAL'12:3:4'DAYTOSECOND";
        QTest::newRow("count and max") << "select count(*), max(id) from T" << "COUNT(*),MAX(ID)";
        QTest::newRow("distinct") << "select distinct id + 0 from T" << "ID+0";
        // A quoted name keeps its quotes when it is part of an expression. As an alias it loses
        // them and keeps its case.
        QTest::newRow("quoted name kept") << "select \"ID\" || 'x', lower(name) \"Low\" from T" << "\"ID\"||'X',Low";
        QTest::newRow("columns and stars") << "select a.id, name, a.* from T a" << "ID,NAME,ID,NAME,CODE";
        QTest::newRow("derived table") << "select * from (select id + 1, 2*2 four from T)" << "ID+1,FOUR";
        // The name made from an expression is a real column name that an outer query can use in
        // quotes.
        QTest::newRow("derived table by name") << "select \"ID+1\" from (select id + 1 from T)" << "ID+1";
        QTest::newRow("with query") << "with q as (select upper(name) from T) select q.* from q" << "UPPER(NAME)";
        QTest::newRow("union") << "select id - 1 from T union select 7 from dual" << "ID-1";
        QTest::newRow("scalar subquery") << "select (select max(id) from T) from dual" << "(SELECTMAX(ID)FROMT)";
        QTest::newRow("case") << "select case when id = 1 then 'a' end from T" << "CASEWHENID=1THEN'A'END";
        QTest::newRow("sysdate") << "select sysdate - sysdate from dual" << "SYSDATE-SYSDATE";
        // The name is cut at 128 bytes. The opening quote takes one, which leaves 127 of the
        // letters in capitals.
        QTest::newRow("over-long: 128 bytes") << "select '" + QString(200, u'x') + "' from dual" << u'\'' + QString(127, u'X');
        // The quote and 42 characters of three bytes are 127 bytes. One more would make 130, so
        // the cut falls before it and no character is split.
        QTest::newRow("over-long: whole characters") << "select '" + QString(50, QChar(0x5F20)) + "' from dual" // 张, three bytes
                                                     << u'\'' + QString(42, QChar(0x5F20));
    }

    void expressionNames()
    {
        QFETCH(QString, sql);
        QFETCH(QString, names);
        QSqlQuery q(fixture());
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        QStringList got;
        // The names come from the result's record and are there without fetching a row.
        for (int i = 0; i < q.record().count(); ++i) got << q.record().fieldName(i);
        QCOMPARE(got.join(u','), names);
    }

    // A view or a table made from a query names its columns after the select list:
    // an expression there needs an alias, unless a list of names stands before AS.
    void viewColumnNames_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("result");
        // The same error is expected for a view and for a table, and also where the statement says
        // OR REPLACE.
        const QString unnamed = QStringLiteral("ERROR ORA-00998: must name this expression with a column alias");
        QTest::newRow("view of an expression") << "create view V1 as select id + 1 from T" << unnamed;
        QTest::newRow("view of a literal") << "create or replace view V1 as select 1 from dual" << unnamed;
        QTest::newRow("table of a count") << "create table T1 as select count(*) from T" << unnamed;
        QTest::newRow("aliased and columns") << "create view V1 as select id + 1 n, name, a.code from T a; select n from V1 where name = 'Alpha'"
                                             << "2";
        QTest::newRow("a list of names") << "create view V1 (n) as select id + 1 from T; select n from V1 where n = 2" << "2";
        // The IDs 1 to 4 and 11 to 14 are eight different values. That the outer query can ask for
        // n shows that the first branch named the column.
        QTest::newRow("a union named by its first branch") << "create view V1 as select id n from T union select id + 10 from T; "
                                                              "select count(n) from V1" << "8";
    }

    void viewColumnNames()
    {
        QFETCH(QString, sql);
        QFETCH(QString, result);
        const QSqlDatabase db = fixture();
        QString got;
        // The statements run one after the other on one connection, and only the last result is
        // kept. If the view was not made, the query on it fails and its error shows in the
        // comparison.
        for (const QString &statement : sql.split(u';')) got = run(db, statement.trimmed());
        QCOMPARE(got, result);
    }

    // A placeholder is named as written, not as the driver numbers it.
    void placeholderNames()
    {
        QSqlQuery q(fixture());
        // The name follows the text the caller wrote, so the placeholder stays a question mark
        // without a number.
        QVERIFY(q.prepare(QStringLiteral("select ? + 1 from dual")));
        q.addBindValue(1);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QCOMPARE(q.record().fieldName(0), QStringLiteral("?+1"));
    }

    // The names leave what sorts the rows as it was.
    void expressionNamesKeepOrder_data()
    {
        // The columns are given names that look like expressions or like other columns. These rows
        // make sure that ORDER BY still means what it did before the names were added.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("rows");
        QTest::newRow("by place") << "select id*2, name from T order by 1 desc" << "8,delta;6,<null>;4,beta;2,Alpha";
        QTest::newRow("by expression") << "select id*2 from T order by id*2 desc" << "8;6;4;2";
        QTest::newRow("by alias beside") << "select id*2, id x from T order by x desc" << "8,4;6,3;4,2;2,1";
        // The name can be used for sorting as well. Descending IDs give ascending values, so 6 to
        // 9 come out in order and not in the order of the table.
        QTest::newRow("by the name given") << "select 10 - id from T order by \"10-ID\"" << "6;7;8;9";
        QTest::newRow("union by place") << "select id + 0 from T union select 0 from dual order by 1 desc" << "4;3;2;1;0";
        // The subquery sorts first, so row 1 is ID 4 and row 2 is ID 3, doubled to 8 and 6.
        QTest::newRow("rownum after order") << "select rownum, id*2 from (select id from T order by id desc) where rownum <= 2" << "1,8;2,6";
    }

    void expressionNamesKeepOrder()
    {
        QFETCH(QString, sql);
        QFETCH(QString, rows);
        QCOMPARE(run(fixture(), sql), rows);
    }

    void namedParameters()
    {
        QSqlQuery q(fixture());
        // The parameter stands twice and is bound once, so its value has to reach both places.
        // Only the row with beta matches, by its name and by its code, and it is counted once.
        QVERIFY(q.prepare(QStringLiteral("select count(*) from T where NAME like :BM0000 or CODE like :BM0000")));
        q.bindValue(QStringLiteral(":BM0000"), QStringLiteral("b%"));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        // A colon inside a literal is no parameter.
        QVERIFY(q.prepare(QStringLiteral("select to_char(to_date(:D,'yyyymmddhh24:mi:ss'),'hh24:mi') DATESTR from Dual")));
        // The value has the date and the time run together, as the mask does: 20230105, then
        // 08:09:00. The colons in the two masks must not be counted as parameters, or this binding
        // would go to the wrong place.
        q.bindValue(QStringLiteral(":D"), QStringLiteral("2023010508:09:00"));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QVERIFY(q.next());
        QCOMPARE(q.value(QStringLiteral("DATESTR")).toString(), QStringLiteral("08:09"));
    }

    // ROWNUM over a join repeats the WHERE inside its filter, placeholders and all.
    void rownumOverAJoinKeepsItsValues()
    {
        const QSqlDatabase db = fixture();
        QSqlQuery q(db);
        // The three parameters stand on both sides of the part that is repeated: one in the select
        // list, two in the WHERE. If the repeat shifted the order in which values are handed over,
        // the label would turn up in a comparison.
        QVERIFY(q.prepare(QStringLiteral("select count(*), min(a.ID), max(:label) from T a, V b where a.ID > :low and b.TXT <> :text and rownum <= 5")));
        q.bindValue(QStringLiteral(":label"), QStringLiteral("x"));
        q.bindValue(QStringLiteral(":low"), 2);
        q.bindValue(QStringLiteral(":text"), QStringLiteral("9"));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QVERIFY(q.next());
        // IDs 3 and 4 each pair with the texts 01, 1 and 10, since 9 is excluded. Five of these
        // six rows are kept, and the lowest ID is 3. The label comes back unchanged.
        QCOMPARE(q.value(0).toInt(), 5);
        QCOMPARE(q.value(1).toInt(), 3);
        QCOMPARE(q.value(2).toString(), QStringLiteral("x"));
    }

    void boundMaskIsReadAgain()
    {
        QSqlQuery q(fixture());
        // The mask is a parameter here. It is the same for all rows of one run but not from run to
        // run, so what was read from it may be kept no longer than that.
        QVERIFY(q.prepare(QStringLiteral("select to_char(to_date('2009-10-05','YYYY-MM-DD'), :M) from T where ID<3")));
        for (const char *mask : {"YYYY", "DD"}) {
            q.bindValue(QStringLiteral(":M"), QLatin1StringView(mask));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            QVERIFY(q.next());
            // If the first mask were still in use, the second run would give 2009 instead of 05.
            QCOMPARE(q.value(0).toString(), QLatin1StringView(mask) == "YYYY" ? QStringLiteral("2009") : QStringLiteral("05"));
        }
    }

    void preparedAgainKeepsItsPlaceholders()
    {
        QSqlQuery q(fixture());
        // With b% the second row matches, with a% the first by its code, and ID 4 is added each
        // time, so the count is 2 in both runs.
        const QString sql = QStringLiteral("select count(*) from T where NAME like :P or CODE like :P or ID = :ID");
        QStringList executed;
        for (const char *pattern : {"b%", "a%"}) {
            // The same text is prepared again in each round, which may reuse the statement that is
            // there. What was bound to it before must be gone all the same.
            QVERIFY(q.prepare(sql));
            QVERIFY(!q.boundValue(QStringLiteral(":ID")).isValid()); // the values bound before are gone
            q.bindValue(QStringLiteral(":P"), QString::fromLatin1(pattern));
            q.bindValue(QStringLiteral(":ID"), 4);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 2);
            QCOMPARE(q.boundValue(QStringLiteral(":P")).toString(), QString::fromLatin1(pattern));
            // Three placeholders are counted though there are two names, because :P stands in the
            // statement twice.
            QCOMPARE(q.boundValues().size(), 3);
            executed << q.executedQuery();
        }
        QCOMPARE(executed, QStringList({sql, sql})); // as Qt reports it for a driver with positional placeholders
        for (int id : {1, 2}) {
            // The same once more with placeholders that have no names. The second one is asked for
            // its value, since a value left over from the round before would show there.
            QVERIFY(q.prepare(QStringLiteral("select NAME from T where ID = ? or ID = ?")));
            QVERIFY(!q.boundValue(1).isValid());
            q.addBindValue(id);
            q.addBindValue(id);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), id == 1 ? QStringLiteral("Alpha") : QStringLiteral("beta"));
        }
    }

    void writes()
    {
        QSqlDatabase db = fixture();
        QSqlQuery q(db);
        // Oracle allows DELETE without FROM.
        QVERIFY(q.exec(QStringLiteral("delete T where ID=4")));
        QCOMPARE(q.numRowsAffected(), 1);
        QVERIFY(q.prepare(QStringLiteral("insert into T (ID, NAME, CODE) values (S.NextVal, :NAME, :CODE)")));
        // A null string is bound, which is stored as NULL.
        q.bindValue(QStringLiteral(":NAME"), QString());
        // The text holds a quote and the start of a comment. It has to arrive in the column as it
        // is, so it must be passed as a value and never put into the statement.
        q.bindValue(QStringLiteral(":CODE"), QStringLiteral("x'; --"));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        // The sequence starts at 37, and this row took its first value. The following lines count
        // on from there, so their order matters.
        QCOMPARE(run(db, QStringLiteral("select ID, NAME, CODE from T where ID>4")), QStringLiteral("37,<null>,x'; --"));
        QCOMPARE(run(db, QStringLiteral("select s.nextval Val from dual")), QStringLiteral("38"));
        // One value per row, however often the row names it.
        QCOMPARE(run(db, QStringLiteral("select S.nextval, s.NEXTVAL + 1, nvl(S.nextval, 0) from dual")), QStringLiteral("39,40,39"));
        QCOMPARE(run(db, QStringLiteral("insert into T (ID, CODE) values (S.nextval, S.nextval)")), QString());
        // Both columns have the same value because one row draws once. The line before drew 39 in
        // the same way, although it names the sequence three times.
        QCOMPARE(run(db, QStringLiteral("select ID, CODE from T where ID=40")), QStringLiteral("40,40"));
        // Two rows draw two values. The sort in the statement must not cause further draws.
        QCOMPARE(run(db, QStringLiteral("select S.nextval from T where ID<3 order by 1")), QStringLiteral("41;42"));
        QCOMPARE(run(db, QStringLiteral("delete from T where ID>=40")), QString());
        QCOMPARE(run(db, QStringLiteral("insert into T (NAME) values ('12345678901')")),
                 QStringLiteral("ERROR ORA-12899: value too large for column \"T\".\"NAME\" (actual: 11, maximum: 10)"));
        // Four rows at the start, less the deleted one, plus the one with 37. The rows from 40 on
        // were deleted again, and the name that was too long was not stored.
        QCOMPARE(run(db, QStringLiteral("select count(*) from T")), QStringLiteral("4"));
        QCOMPARE(run(db, QStringLiteral("select NOPE.NextVal from dual")), QStringLiteral("ERROR ORA-02289: sequence does not exist: NOPE"));
        // CURRVAL repeats the session's last draw, and has none before the first.
        QCOMPARE(run(db, QStringLiteral("select S.currval, S.CurrVal + 1 from dual")), QStringLiteral("42,43"));
        // The sequence exists in the new database, but this session has not drawn from it yet.
        // That is a different error from the one for a sequence that is missing.
        QCOMPARE(run(fixture(), QStringLiteral("select S.currval from dual")),
                 QStringLiteral("ERROR ORA-08002: sequence S.CURRVAL is not yet defined in this session"));
        // A row that names NEXTVAL gives CURRVAL the same value, wherever CURRVAL stands.
        QCOMPARE(run(fixture(), QStringLiteral("select S.currval, S.nextval, S.currval from dual")), QStringLiteral("37,37,37"));
        // CURRVAL stands first in the select list and still shows the value drawn for its own row,
        // not the one left over from the row before.
        QCOMPARE(run(db, QStringLiteral("select S.currval, S.nextval from T where ID<3 order by 2")), QStringLiteral("43,43;44,44"));
    }

    // The values a sequence hands out within its bounds, and what follows the last.
    void sequenceBounds_data()
    {
        // The expected draws are one text. The errors belong to it, since a sequence that is used
        // up goes on failing and does not change.
        QTest::addColumn<QString>("create");
        QTest::addColumn<QString>("draws"); // four draws, ';'-separated
        QTest::newRow("maxvalue without cycle") << "create sequence Q start with 1 maxvalue 3"
            << "1;2;3;ERROR ORA-08004: sequence Q.NEXTVAL exceeds MAXVALUE and cannot be instantiated";
        // Without a start the sequence begins at its lowest value 1. After 5 the next step would
        // be 7, above the limit.
        QTest::newRow("nocycle said") << "create sequence Q increment by 2 maxvalue 5 nocycle"
            << "1;3;5;ERROR ORA-08004: sequence Q.NEXTVAL exceeds MAXVALUE and cannot be instantiated";
        // After the limit the sequence goes back to MINVALUE, not to the value it started with,
        // which is why 1 follows 3.
        QTest::newRow("cycle starts again at minvalue") << "create sequence Q start with 2 minvalue 1 maxvalue 3 cycle nocache" << "2;3;1;2";
        // A descending sequence starts at -1 unless told otherwise. The error names the lower
        // bound this time, and it comes again at the fourth draw.
        QTest::newRow("descending from -1") << "create sequence Q increment by -1 minvalue -2" << "-1;-2;ERROR ORA-08004: sequence Q.NEXTVAL goes below MINVALUE and cannot be instantiated;"
            "ERROR ORA-08004: sequence Q.NEXTVAL goes below MINVALUE and cannot be instantiated";
        // Going down, the cycle starts again at MAXVALUE: 2, 1, and then 3.
        QTest::newRow("descending cycle") << "create sequence Q start with 2 increment by -1 minvalue 1 maxvalue 3 cycle" << "2;1;3;2";
        QTest::newRow("start beyond maxvalue") << "create sequence Q start with 9 maxvalue 5"
            << "ERROR ORA-04008: START WITH cannot be more than MAXVALUE";
    }

    void sequenceBounds()
    {
        QFETCH(QString, create);
        QFETCH(QString, draws);
        QSqlDatabase db = fixture();
        const QString created = run(db, create);
        // A sequence that cannot be created has no draws, so the expected text holds the error of
        // the CREATE itself and the test ends there.
        if (!created.isEmpty()) { QVERIFY(created.startsWith(draws)); return; }
        QStringList got;
        for (int i = 0; i < 4; ++i) got << run(db, QStringLiteral("select Q.nextval from dual"));
        QCOMPARE(got.join(u';'), draws);
    }

    // A CHAR(n) holds its value blank-padded to n and compares with blank-padded semantics.
    void charColumns()
    {
        QSqlDatabase db = fixture();
        QCOMPARE(run(db, QStringLiteral("insert into K values ('ab', '中')")), QString());
        // ab is filled with three blanks to five characters, and the Chinese character with two
        // blanks to three characters. The second column counts characters for its width, so its
        // length in bytes is 3 + 2.
        QCOMPARE(run(db, QStringLiteral("select C||'|', U||'|', length(C), lengthb(U) from K")), QStringLiteral("ab   |,中  |,5,5"));
        // A literal has no fixed length of its own, and trailing blanks do not count against it,
        // neither none nor two.
        QCOMPARE(run(db, QStringLiteral("select count(*) from K where C = 'ab' and C = 'ab  ' and U = '中'")), QStringLiteral("1"));
        // Against a VARCHAR2 or a function's text a CHAR compares as it is, blanks and all (nonpadded semantics).
        QCOMPARE(run(db, QStringLiteral("insert into V values ('ab')")), QString());
        // The CHAR holds ab and three blanks, the VARCHAR2 only ab. Both orders of the comparison
        // and the function must give no match.
        QCOMPARE(run(db, QStringLiteral("select count(*) from K, V where K.C = V.TXT or V.TXT = K.C or K.C = lower(V.TXT)")), QStringLiteral("0"));
        // With the three blanks added to the VARCHAR2 the two are equal as they are. One row pairs
        // up, as no other text in V begins with ab.
        QCOMPARE(run(db, QStringLiteral("select count(*) from K, V where K.C = V.TXT || '   ' and K.C = 'ab' and K.C = K.C")), QStringLiteral("1"));
        QCOMPARE(run(db, QStringLiteral("update K set C = 'xyz'")), QString());
        QCOMPARE(run(db, QStringLiteral("select C||'|' from K where C = 'xyz'")), QStringLiteral("xyz  |"));
        // The length is checked against the value as given, before any filling, and six letters
        // are too many for five.
        QCOMPARE(run(db, QStringLiteral("insert into K (C) values ('abcdef')")),
                 QStringLiteral("ERROR ORA-12899: value too large for column \"K\".\"C\" (actual: 6, maximum: 5)"));
        QCOMPARE(run(db, QStringLiteral("insert into K (C) values (NULL)")), QString());
        // NULL is not filled up. If it were, the column would hold five blanks and no longer count
        // as NULL.
        QCOMPARE(run(db, QStringLiteral("select count(*) from K where C is null")), QStringLiteral("1"));
    }

    // What Oracle refuses to store, in the server's character set.
    void columnChecks_data()
    {
        QTest::addColumn<QString>("charset");
        QTest::addColumn<QString>("assignment");
        QTest::addColumn<QString>("error");
        // This local helper hides the one of the class, which has two columns and not three. The
        // names of the sets and tags are plain ASCII, the other texts may be Chinese.
        auto row = [](const char *tag, const char *charset, const char *assignment, const char *error) {
            QTest::newRow(tag) << QString::fromLatin1(charset) << QString::fromUtf8(assignment) << QString::fromUtf8(error);
        };
        const char *const utf8 = "AL32UTF8";
        const char *const gbk = "ZHS16GBK";
        row("bytes fit", utf8, "B='食源'", "");
        // Three characters of three bytes make 9, and a length without a unit is in bytes. The
        // same value fits further down, where the character set takes two bytes for each.
        row("bytes exceed", utf8, "B='食源性'", "ORA-12899: value too large for column \"W\".\"B\" (actual: 9, maximum: 6)");
        row("ascii bytes", utf8, "B='abcdef'", "");
        row("BYTE declared", utf8, "E='abcdefg'", "ORA-12899: value too large for column \"W\".\"E\" (actual: 7, maximum: 6)");
        row("CHAR counts characters", utf8, "C='食源'", "");
        // The length was declared in characters, so the message counts characters too: 3 of at
        // most 2.
        row("CHAR exceeds", utf8, "C='食源性'", "ORA-12899: value too large for column \"W\".\"C\" (actual: 3, maximum: 2)");
        row("GBK takes two bytes", gbk, "B='食源性'", "");
        row("GBK exceeds", gbk, "B='食源性a'", "ORA-12899: value too large for column \"W\".\"B\" (actual: 7, maximum: 6)");
        row("number fits", utf8, "I=999", "");
        row("number too large", utf8, "I=1000", "ORA-01438: value larger than specified precision allowed for this column \"W\".\"I\"");
        // The value is rounded to the scale first and becomes 1000, and only then are its digits
        // counted.
        row("rounding makes it too large", utf8, "I=999.5", "ORA-01438: value larger than specified precision allowed for this column \"W\".\"I\"");
        // NUMBER(5,2) has five digits, two of them behind the point, which leaves three before it.
        row("scale leaves fewer digits", utf8, "N=1000", "ORA-01438: value larger than specified precision allowed for this column \"W\".\"N\"");
        row("negative fits", utf8, "N=-999.99", "");
        row("rounded to the scale", utf8, "N=1.005, I=2.5", "N=1.01, I=3");
        // Halves go away from zero on the negative side too, to -2.35 and -3.
        row("negative rounded half away", utf8, "N=-2.345, I=-2.5", "N=-2.35, I=-3");
        // The scale of -2 rounds to hundreds. 1250 lies halfway and goes up to 1300.
        row("rounding below the point", utf8, "H=1250", "H=1300");
        row("numeric text converts", utf8, "P='12'", "");
        row("text in a number", utf8, "P='abc'", "ORA-01722: invalid number (column \"W\".\"P\")");
        row("a date", utf8, "D=to_date('20240101','YYYYMMDD')", "");
        row("text in a date", utf8, "D='20240101'", "ORA-01861: literal does not match format string (column \"W\".\"D\")");
        // A number is not taken for a day count or any other form of a date; the column accepts
        // only what reads as one.
        row("a number in a date", utf8, "D=5", "ORA-01861: literal does not match format string (column \"W\".\"D\")");
    }

    void columnChecks()
    {
        QFETCH(QString, charset);
        QFETCH(QString, assignment);
        QFETCH(QString, error);
        QSqlDatabase db = connect(QStringLiteral(":memory:"), QStringLiteral("CHARSET=") + charset);
        QCOMPARE(run(db, QStringLiteral("create table W (B VARCHAR2(6), C varchar2(2 char), E VARCHAR2 ( 6 BYTE ),"
                                        " I NUMBER(3), N NUMBER(5,2), P NUMBER, D DATE, H NUMBER(4,-2))")), QString());
        // An UPDATE needs a row to work on. All its columns are NULL, which passes every check.
        QCOMPARE(run(db, QStringLiteral("insert into W (B) values (NULL)")), QString());
        // An expected text "C=v, ..." is what the columns hold afterwards; any other is the error.
        const bool stored = error.contains(u'=');
        // If the expected text describes stored values or is empty, the update has to succeed and
        // give nothing. Otherwise the text is the error to expect.
        QCOMPARE(run(db, QStringLiteral("update W set ") + assignment), stored || error.isEmpty() ? QString() : QStringLiteral("ERROR ") + error);
        if (stored) {
            // For N=1.01, I=3 the first expression removes the values and leaves the column list
            // N, I. The second removes the names and blanks and leaves 1.01,3, the form in which
            // run returns the row.
            const QString columns = QString(error).remove(QRegularExpression(QStringLiteral("=[^,]*")));
            QCOMPARE(run(db, QStringLiteral("select ") + columns + QStringLiteral(" from W")),
                     QString(error).remove(QRegularExpression(QStringLiteral("\\w+=| "))));
        }
    }

    void scriptTablesAreCheckedToo()
    {
        QSqlDatabase db = connect(QStringLiteral(":memory:"));
        QString error;
        // The checks have to come from the CREATE TABLE of the script just as from one run as a
        // statement. The first insert already shows it: 1.25 is stored as 1.3. The later update
        // has 3 + 1 = 4 bytes for a column of 3.
        QVERIFY2(OraDb::runScript(db, QStringLiteral("create table R (\n X NUMBER(4,1),\n Y VARCHAR2(3)\n);\ninsert into R values (1.25, '食');\n"), &error),
                 qPrintable(error));
        QCOMPARE(run(db, QStringLiteral("select X from R")), QStringLiteral("1.3"));
        QCOMPARE(run(db, QStringLiteral("update R set Y='食a'")),
                 QStringLiteral("ERROR ORA-12899: value too large for column \"R\".\"Y\" (actual: 4, maximum: 3)"));
    }

    void badConnectOptionsAreRefused_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("message");
        // The character set named here exists in Oracle, but the database supports two others
        // only. The message lists them.
        QTest::newRow("unknown character set") << QStringLiteral("CHARSET=WE8ISO8859P1")
                                               << QStringLiteral("unknown CHARSET WE8ISO8859P1 (AL32UTF8 or ZHS16GBK)");
        QTest::newRow("no page cache") << QStringLiteral("CACHE_KIB=0") << QStringLiteral("CACHE_KIB needs a number of KiB above 0, not 0");
        QTest::newRow("negative page cache") << QStringLiteral("CACHE_KIB=-2000")
                                             << QStringLiteral("CACHE_KIB needs a number of KiB above 0, not -2000");
        QTest::newRow("page cache not a number") << QStringLiteral("CACHE_KIB=2 MiB")
                                                 << QStringLiteral("CACHE_KIB needs a number of KiB above 0, not 2 MiB");
    }

    void badConnectOptionsAreRefused()
    {
        QFETCH(QString, options);
        QFETCH(QString, message);
        // The data tag is part of the name, so each row has a connection of its own. The connect
        // helper cannot be used, as it ends the run when a database does not open.
        QSqlDatabase db = QSqlDatabase::addDatabase(OraDb::kDriverName, QStringLiteral("refused ") + QTest::currentDataTag());
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.setConnectOptions(options);
        QVERIFY(!db.open());
        QCOMPARE(db.lastError().text(), message);
    }

    // The export's sheet connections keep their cache small so: a PRAGMA with
    // a number, rewritten by the translator, set cache_size 0.
    void pageCacheFromConnectOption_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("cacheSize");
        // SQLite reports a cache given in KiB as a negative number, while a positive one would
        // count pages. 64 MiB are 65536 KiB.
        QTest::newRow("default, 64 MiB") << QString() << QStringLiteral("-65536");
        QTest::newRow("2000 KiB") << QStringLiteral("CACHE_KIB=2000") << QStringLiteral("-2000");
        QTest::newRow("the last one counts") << QStringLiteral("CACHE_KIB=9000; CACHE_KIB=2000") << QStringLiteral("-2000");
    }

    void pageCacheFromConnectOption()
    {
        QFETCH(QString, options);
        QFETCH(QString, cacheSize);
        // Read past the translator, which takes Oracle's statements only.
        const QSqlDatabase db = connect(file("cache.db"), options);
        auto *handle = static_cast<sqlite3 *>(db.driver()->handle().value<void *>());
        sqlite3_stmt *s = nullptr;
        QCOMPARE(sqlite3_prepare_v2(handle, "PRAGMA cache_size", -1, &s, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(s), SQLITE_ROW);
        const QString got = QString::number(sqlite3_column_int64(s, 0));
        // An unfinished statement would keep the connection from closing, so it is ended before
        // the comparison, which may leave the function.
        sqlite3_finalize(s);
        QCOMPARE(got, cacheSize);
    }

    void forwardOnlyReadsRowByRow()
    {
        QSqlDatabase db = fixture();
        QSqlQuery a(db), b(db);
        a.setForwardOnly(true);
        b.setForwardOnly(true);
        const QString sql = QStringLiteral("select ID, NAME from T order by ID");
        QVERIFY(a.exec(sql));
        // Rows are read one at a time, so how many there will be is not known, and Qt's sign for
        // that is -1.
        QCOMPARE(a.size(), -1);
        QVERIFY(a.next());
        QCOMPARE(a.value(0).toInt(), 1);
        // The same statement again while the first read is open, then a write and its commit.
        QVERIFY(b.exec(sql));
        // Goes to the last row by stepping through all of them, as a forward-only query cannot
        // jump.
        QVERIFY(b.last());
        QCOMPARE(b.value(1).toString(), QStringLiteral("delta"));
        QCOMPARE(run(db, QStringLiteral("insert into T (ID) values (9)")), QString());
        QCOMPARE(run(db, QStringLiteral("commit")), QString());
        QStringList rest;
        while (a.next()) rest << a.value(0).toString() + u':' + (a.isNull(1) ? QStringLiteral("<null>") : a.value(1).toString());
        // The first query goes on at the row after the one it stood on. The row with ID 9 was
        // added after it began and is not among the results.
        QCOMPARE(rest, QStringList({QStringLiteral("2:beta"), QStringLiteral("3:<null>"), QStringLiteral("4:delta")}));
        QVERIFY(!a.lastError().isValid());
        QVERIFY(a.exec(sql));
        int n = 0;
        while (a.next()) ++n;
        // Run again, the same query sees the new row: four from the fixture and one more.
        QCOMPARE(n, 5);
    }

    // A forward-only query reads its values from the statement, the others from their copy: the same values and types.
    void forwardOnlyReadsTheSameValues()
    {
        QSqlDatabase db = fixture();
        // Describes each value by its type name, its text and whether it is null. A number that
        // came back as a text would look the same in the text alone.
        auto read = [&db](bool forwardOnly) {
            QSqlQuery q(db);
            q.setForwardOnly(forwardOnly);
            if (!q.exec(QStringLiteral("select ID, NAME, ID/2, ID*1.5, CODE, date '2009-10-05' + ID from T order by ID")))
                return QStringList{q.lastError().text()};
            QStringList values;
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    values << QStringLiteral("%1 %2 %3").arg(QLatin1StringView(q.value(i).metaType().name()), q.value(i).toString(),
                                                           q.isNull(i) ? QStringLiteral("null") : QString());
            return values;
        };
        const QStringList buffered = read(false);
        // Six columns in four rows. An error would give a list with one entry and is caught here,
        // before two equal errors could pass as equal results.
        QCOMPARE(buffered.size(), 24);
        // Entries 12 to 17 are the third row. Its missing name is null and still has the type of a
        // string, and 5 October plus 3 days is the 8th.
        QCOMPARE(buffered.mid(12, 6), QStringList({QStringLiteral("qlonglong 3 "), QStringLiteral("QString  null"), QStringLiteral("double 1.5 "),
                                                   QStringLiteral("double 4.5 "), QStringLiteral("QString c3 "),
                                                   QStringLiteral("QString 2009-10-08 00:00:00 ")}));
        QCOMPARE(read(true), buffered);
    }

    // Short texts repeat from row to row and are shared between reads: each
    // still reads exactly as stored, whatever came before it or its caller did to it.
    void repeatedShortTextsReadExactly()
    {
        // Equal texts come back after others have been read in between, and some differ from their
        // neighbours only by a character at the end. If a text kept from an earlier row were taken
        // for one that merely resembles it, the lists would differ.
        const QStringList texts = {QStringLiteral("Y"), QStringLiteral("N"), QStringLiteral("Y"), QStringLiteral("ab"), QStringLiteral("abc"),
                                   QStringLiteral("ab"), QStringLiteral("12345678"), QStringLiteral("123456789"), QStringLiteral("12345678"),
                                   QStringLiteral("中文"), QStringLiteral("中文字"), QStringLiteral("中文"), QStringLiteral("Y")};
        QSqlDatabase db = connect(QStringLiteral(":memory:"));
        QCOMPARE(run(db, QStringLiteral("create table R (ID NUMBER, A VARCHAR2(30), B VARCHAR2(30))")), QString());
        QSqlQuery insert(db);
        QVERIFY(insert.prepare(QStringLiteral("insert into R values (:ID, :A, :B)")));
        for (int i = 0; i < texts.size(); ++i) {
            insert.bindValue(QStringLiteral(":ID"), i);
            insert.bindValue(QStringLiteral(":A"), texts[i]);
            // The second column holds the same texts from the end to the start, so the two columns
            // of a row ask for different ones.
            insert.bindValue(QStringLiteral(":B"), texts[texts.size() - 1 - i]);
            QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
        }
        QStringList reversed(texts.crbegin(), texts.crend());
        QSqlQuery q(db);
        // The last round buffers again, to see whether reading row by row has changed anything
        // that is shared.
        for (const bool forwardOnly : {false, true, false}) {
            q.setForwardOnly(forwardOnly);
            QVERIFY(q.exec(QStringLiteral("select A, B from R order by ID")));
            QStringList a, b;
            while (q.next()) {
                QString first = q.value(0).toString();
                a << first;
                // Qt strings share their data until one of them is changed. The change must make a
                // copy, or the next row with the same text would begin with #.
                first[0] = u'#'; // changes the caller's copy only
                b << q.value(1).toString();
            }
            QCOMPARE(a, texts);
            QCOMPARE(b, reversed);
        }
    }

    // The row a forward-only query stands on stays readable when its connection commits, rolls back or closes.
    void forwardOnlyRowOutlivesTheTransaction_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("commit") << QStringLiteral("commit");
        QTest::newRow("rollback") << QStringLiteral("rollback");
        QTest::newRow("close") << QStringLiteral("close");
    }

    void forwardOnlyRowOutlivesTheTransaction()
    {
        QFETCH(QString, end);
        // Each ending has a file of its own. It has to be a file for another reason as well:
        // closing an in-memory database would throw it away.
        QSqlDatabase db = connect(dir.filePath(end + QStringLiteral(".db")));
        QCOMPARE(run(db, QStringLiteral("create table R (ID NUMBER, NAME VARCHAR2(20))")), QString());
        QCOMPARE(run(db, QStringLiteral("insert into R select ID, 'name ' || ID from (select 1 ID from dual union all select 2 from dual)")), QString());
        QCOMPARE(run(db, QStringLiteral("commit")), QString());
        QSqlQuery q(db);
        q.setForwardOnly(true);
        QVERIFY(q.exec(QStringLiteral("select ID, NAME from R order by ID")));
        QVERIFY(q.next());
        // The change is made on the same connection, while the query stands on row 1 and has not
        // read the name yet.
        QCOMPARE(run(db, QStringLiteral("update R set NAME = 'changed'")), QString());
        if (end == QLatin1StringView("close")) db.close();
        else QCOMPARE(run(db, end), QString());
        // The name is read only now, after the transaction or the connection has ended. It must be
        // the one from when the row was fetched and not the changed one.
        QCOMPARE(q.value(1).toString(), QStringLiteral("name 1"));
        if (q.next()) QCOMPARE(q.value(0).toInt(), 2); // the rest may end early, never with a wrong row
        QVERIFY(!q.next());
    }

    void schemaChangeShowsInCachedStatements()
    {
        QSqlDatabase db = fixture();
        QCOMPARE(run(db, QStringLiteral("select * from T where ID=1")), QStringLiteral("1,Alpha,a1"));
        QCOMPARE(run(db, QStringLiteral("alter table T add column EXTRA VARCHAR2(3)")), QString());
        // The text is the same as before the change, so a statement kept from then would still
        // return three columns.
        QCOMPARE(run(db, QStringLiteral("select * from T where ID=1")), QStringLiteral("1,Alpha,a1,<null>"));
        // The new column is checked as well, so the rules for a table must not be remembered from
        // before the change either.
        QCOMPARE(run(db, QStringLiteral("update T set EXTRA='long' where ID=1")),
                 QStringLiteral("ERROR ORA-12899: value too large for column \"T\".\"EXTRA\" (actual: 4, maximum: 3)"));
    }

    // Preparing the same text again keeps the query's statement: it must still
    // follow a schema change and a reopened connection.
    void heldStatementFollowsSchemaAndConnection()
    {
        QSqlDatabase db = fixture();
        QSqlQuery q(db);
        auto read = [&q] {
            // Preparing is part of every read, since the case in question is the same text
            // prepared once more on the same query object.
            q.prepare(QStringLiteral("select * from T where ID=:ID"));
            q.bindValue(QStringLiteral(":ID"), 1);
            if (!q.exec() || !q.next()) return QStringLiteral("ERROR ") + q.lastError().text();
            // The number of columns shows whether the new structure was seen, and the name whether
            // the row was found.
            return QString::number(q.record().count()) + u':' + q.value(1).toString();
        };
        QCOMPARE(read(), QStringLiteral("3:Alpha"));
        QCOMPARE(run(db, QStringLiteral("alter table T add column EXTRA VARCHAR2(3)")), QString());
        QCOMPARE(read(), QStringLiteral("4:Alpha"));
        db.close();
        QVERIFY(db.open()); // a new, empty database: the old statement must not run on
        // Closing has thrown the in-memory database away and T with it. A statement still tied to
        // the old connection would give the old row, or worse.
        QVERIFY2(read().startsWith(QStringLiteral("ERROR ")), qPrintable(read()));
    }

    void transactions()
    {
        const QString f = file("tx.db");
        // Two connections to one file stand for two sessions. They have to be files, as in-memory
        // databases are not shared.
        QSqlDatabase a = connect(f);
        QString error;
        QVERIFY2(OraDb::runScript(a, QStringLiteral("create table T (\n ID NUMBER\n);\ncreate sequence S start with 1;\n"), &error), qPrintable(error));
        // The short wait keeps the test quick: the second session is going to meet a lock that is
        // not released while it waits.
        QSqlDatabase b = connect(f, QStringLiteral("BUSY_TIMEOUT=100"));

        // The first change opens a transaction without being asked. The other session therefore
        // still counts 0 and cannot write until the commit.
        QCOMPARE(run(a, QStringLiteral("insert into T values (1)")), QString());
        QCOMPARE(run(b, QStringLiteral("select count(*) from T")), QStringLiteral("0"));
        QCOMPARE(run(b, QStringLiteral("insert into T values (9)")), QStringLiteral("ERROR ORA-30006: resource busy; acquire with WAIT timeout expired"));
        QCOMPARE(run(a, QStringLiteral("commit")), QString());
        QCOMPARE(run(b, QStringLiteral("select count(*) from T")), QStringLiteral("1"));

        QCOMPARE(run(a, QStringLiteral("insert into T values (2)")), QString());
        // The value is drawn inside a transaction that is then rolled back. The row with 2 goes,
        // but the sequence does not step back, so the other session gets 2 and not 1 again.
        QCOMPARE(run(a, QStringLiteral("select S.nextval from dual")), QStringLiteral("1"));
        QCOMPARE(run(a, QStringLiteral("RollBack")), QString());
        QCOMPARE(run(a, QStringLiteral("select count(*) from T")), QStringLiteral("1"));
        QCOMPARE(run(b, QStringLiteral("select S.NEXTVAL from dual")), QStringLiteral("2"));
        // Ending a transaction when none is open is no error, for either command.
        QCOMPARE(run(a, QStringLiteral("commit")), QString());
        QCOMPARE(run(a, QStringLiteral("rollback")), QString());
        a.close();
        b.close();
    }

    void readOnlyTransactionSeesOneCommittedState()
    {
        const QString f = file("readonly.db");
        QSqlDatabase writer = connect(f);
        QString error;
        QVERIFY2(OraDb::runScript(writer, QStringLiteral("create table T (\n ID NUMBER\n);\ninsert into T values (1);\n"), &error),
                 qPrintable(error));
        QSqlDatabase reader = connect(f);

        // The state is fixed by this statement, before the reader has read anything. The row
        // committed next by the writer is already too late to be seen.
        QCOMPARE(run(reader, QStringLiteral("set transaction read only")), QString());
        QCOMPARE(run(writer, QStringLiteral("insert into T values (2)")), QString());
        QCOMPARE(run(writer, QStringLiteral("commit")), QString());
        QCOMPARE(run(reader, QStringLiteral("select count(*) from T")), QStringLiteral("1"));
        // A second commit while the reader is still open also shows that reading does not block
        // the writer.
        QCOMPARE(run(writer, QStringLiteral("insert into T values (3)")), QString());
        QCOMPARE(run(writer, QStringLiteral("commit")), QString());
        QCOMPARE(run(reader, QStringLiteral("select max(ID) from T")), QStringLiteral("1"));
        QCOMPARE(run(reader, QStringLiteral("insert into T values (9)")),
                 QStringLiteral("ERROR ORA-01456: may not perform insert/delete/update operation inside a READ ONLY transaction"));
        // A second SET TRANSACTION is refused because one is open. The refusal does not end it;
        // that is done by the commit below.
        QCOMPARE(run(reader, QStringLiteral("SET TRANSACTION READ ONLY")),
                 QStringLiteral("ERROR ORA-01453: SET TRANSACTION must be first statement of transaction"));
        QCOMPARE(run(reader, QStringLiteral("commit")), QString());
        // With the transaction ended the reader sees all three rows. The refused insert of 9 is
        // not among them.
        QCOMPARE(run(reader, QStringLiteral("select count(*) from T")), QStringLiteral("3"));

        // A transaction after it may write again, begun by a change or by the Qt call.
        QCOMPARE(run(reader, QStringLiteral("insert into T values (4)")), QString());
        QCOMPARE(run(reader, QStringLiteral("rollback")), QString());
        QCOMPARE(run(reader, QStringLiteral("set transaction read only")), QString());
        QCOMPARE(run(reader, QStringLiteral("rollback")), QString());
        // A transaction begun through Qt's own call follows a read-only one that was rolled back.
        // The ban on writing must have gone with that.
        QVERIFY(reader.transaction());
        QCOMPARE(run(reader, QStringLiteral("insert into T values (5)")), QString());
        QVERIFY(reader.commit());
        // The rows are 1, 2, 3 and 5. The 4 was rolled back and does not count.
        QCOMPARE(run(writer, QStringLiteral("select count(*) from T")), QStringLiteral("4"));
        writer.close();
        reader.close();
    }

    // ---- the files beside a database ----

    // A database with one table and a sequence S starting at 5, closed again.
    QString companionFixture(const char *name)
    {
        // Stands among the slots, but Qt Test runs only those without arguments that return
        // nothing, so it is never taken for a test.
        const QString f = file(name);
        QSqlDatabase db = connect(f);
        QString error;
        if (!OraDb::runScript(db, QStringLiteral("create table T (\n ID NUMBER\n);\ncreate sequence S start with 5;\n"), &error))
            qFatal("fixture: %s", qPrintable(error));
        // The tests go on to copy, cut or remove the files, so no connection may be using them.
        db.close();
        return f;
    }

    // Returns the message of a failed open, or an empty text when it succeeds. The connection gets
    // a name from the same counter as in connect.
    QString openError(const QString &f)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(OraDb::kDriverName, QStringLiteral("c%1").arg(++connections));
        db.setDatabaseName(f);
        return db.open() ? QString() : db.lastError().text();
    }

    void missingSequenceFileIsRefused()
    {
        const QString f = companionFixture("noseq.db");
        // The values of the sequences are kept in a file of their own next to the database.
        // Starting a new one silently would hand out values that are already in use.
        QVERIFY(QFile::remove(f + QStringLiteral(".seq")));
        QCOMPARE(openError(f), QStringLiteral("sequence file %1.seq: missing; it holds the next value of every sequence and belongs beside the database").arg(f));
    }

    void damagedDatabaseIsNamed_data()
    {
        QTest::addColumn<int>("keptBytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("half-written") << 5000 << QStringLiteral("database disk image is malformed");
        QTest::newRow("not a database") << 0 << QStringLiteral("file is not a database");
    }

    void damagedDatabaseIsNamed()
    {
        QFETCH(int, keptBytes);
        QFETCH(QString, reason);
        // Without kept bytes the file is 8192 times the letter x, which has no database header.
        // With them it is the beginning of a real database: the header is there and the rest is
        // missing. The two lead to different reasons.
        QByteArray content(8192, 'x');
        if (keptBytes) {
            QFile whole(companionFixture("whole.db"));
            QVERIFY(whole.open(QIODevice::ReadOnly));
            content = whole.read(keptBytes);
        }
        const QString f = file(keptBytes ? "half.db" : "foreign.db");
        QFile damaged(f);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(content);
        damaged.close();
        // The message is in the user's language and quotes the path, while the reason is SQLite's
        // own text.
        QCOMPARE(openError(f), QStringLiteral("无法打开数据库“%1”：%2").arg(f, reason));
    }

    void openFailureTellsTheSystemsReason_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("error");
        QTest::newRow("no such folder") << "missing/cases.db" << ENOENT;
        QTest::newRow("folder closed to the user") << "closed/cases.db" << EACCES;
    }

    // In the language the C library speaks, Chinese where its messages are installed.
    void openFailureTellsTheSystemsReason()
    {
        QFETCH(QString, file);
        QFETCH(int, error);
        QTemporaryDir folder;
        const QString f = folder.filePath(file);
        // The folder has neither read nor write permission, only the one to pass through, so no
        // database can be created in it. As root the folder belongs to root, and AsUnprivileged
        // does not hand over folders inside its own, so the user is shut out there too.
        if (file.startsWith(u"closed")) QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("closed"), QFile::ExeOwner));
        // The language is set before the user changes and stays until after the comparison. The
        // expected reason is made by SystemReason in the same scope, so both sides speak the same
        // language whether or not Chinese messages are installed.
        const ChineseSystemMessages chinese;
        const AsUnprivileged user(folder.path());
        QCOMPARE(openError(f), QStringLiteral("无法打开数据库“%1”：%2").arg(f, SystemReason(error)));
    }

    void olderSequenceFileCatchesUp()
    {
        const QString f = companionFixture("oldseq.db");
        const QString seq = f + QStringLiteral(".seq");
        // The copy is made while no value has been drawn, so it says that the next one is 5. It
        // plays the part of a backup that is older than the database.
        QVERIFY(QFile::copy(seq, seq + QStringLiteral(".old")));
        QSqlDatabase db = connect(f);
        QCOMPARE(run(db, QStringLiteral("insert into T values (S.nextval)")), QString());
        QCOMPARE(run(db, QStringLiteral("insert into T values (S.nextval)")), QString());
        QCOMPARE(run(db, QStringLiteral("commit")), QString());
        // 5 and 6 are stored with the committed rows. 7 has been drawn, but no commit followed it.
        QCOMPARE(run(db, QStringLiteral("select S.nextval from dual")), QStringLiteral("7")); // drawn, never committed
        db.close();
        QVERIFY(QFile::remove(seq));
        QVERIFY(QFile::rename(seq + QStringLiteral(".old"), seq));
        db = connect(f);
        // The restored file alone would give 5 again, which T already has. The database itself
        // must therefore know how far its committed draws went, and the sequence goes on after 6.
        // The 7 may be given a second time because nothing stored it.
        QCOMPARE(run(db, QStringLiteral("select S.nextval from dual")), QStringLiteral("7"));
        QCOMPARE(run(db, QStringLiteral("select count(*) from T where ID >= 7")), QStringLiteral("0"));
        // What the database keeps for this purpose does not show up among the user's tables.
        QCOMPARE(db.tables(), QStringList{QStringLiteral("T")});
    }

    // A store not behind its marks is only read on opening: a connection opens while another
    // holds the sequence file's write lock, as connections opened side by side do.
    void openingWhileTheSequencesAreLocked()
    {
        const QString f = companionFixture("lockedseq.db");
        {
            // A draw that is committed and a proper end of the connection leave the sequence file
            // level with the database. The lock below would otherwise meet a file that has to be
            // written to.
            QSqlDatabase db = connect(f);
            QCOMPARE(run(db, QStringLiteral("insert into T values (S.nextval)")), QString());
            QCOMPARE(run(db, QStringLiteral("commit")), QString());
        }
        sqlite3 *holder = nullptr;
        QCOMPARE(sqlite3_open((f + QStringLiteral(".seq")).toUtf8().constData(), &holder), SQLITE_OK);
        // Closes the handle even when a check fails and leaves the function early.
        const auto closeHolder = qScopeGuard([holder] { sqlite3_close(holder); });
        QCOMPARE(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        // With a timeout of 0 any attempt to write to the sequence file fails at once instead of
        // waiting. That the connection opens shows that it made none.
        QSqlDatabase db = connect(f, QStringLiteral("BUSY_TIMEOUT=0"));
        QCOMPARE(run(db, QStringLiteral("select ID from T")), QStringLiteral("5"));
        QCOMPARE(sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        // With the lock gone the draw goes on after 5. The value was not lost or repeated by
        // opening under the lock.
        QCOMPARE(run(db, QStringLiteral("select S.nextval from dual")), QStringLiteral("6"));
    }

    void readOnlyFiles_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("database file") << QStringLiteral("file");
        QTest::newRow("folder") << QStringLiteral("folder");
    }

    void readOnlyFiles()
    {
        QFETCH(QString, what);
        QTemporaryDir folder;
        const QString f = folder.filePath(QStringLiteral("ro.db"));
        {
            QSqlDatabase db = connect(f);
            QString error;
            // The insert is part of the script, so there is a row to read later. The sequence
            // makes sure that the file for sequences exists too, before the rights are taken away.
            QVERIFY(OraDb::runScript(db, QStringLiteral("create table T (\n ID NUMBER\n);\ninsert into T values (1);\ncreate sequence S;\n"), &error));
            db.close();
        }
        // SQLite puts its journal beside the database, so a folder that cannot be written to stops
        // changes as surely as a file that cannot.
        const QString target = what == QLatin1StringView("file") ? f : folder.path();
        // The right to execute is what lets a folder be entered; without it the database could not
        // even be read.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::ExeOwner);
        // The temporary folder can be removed only if it is writable again. The order of the
        // declarations matters: user is destroyed first and root is back when this guard runs, and
        // the folder itself goes last.
        const auto restore = qScopeGuard([&] { QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
        const AsUnprivileged user(folder.path());
        // Opening has to succeed although nothing can be written. Reading works, and only the
        // insert meets the refusal.
        QSqlDatabase db = connect(f);
        QCOMPARE(run(db, QStringLiteral("select ID from T")), QStringLiteral("1"));
        const QString reason = what == QLatin1StringView("file") ? f + QStringLiteral(" is not writable")
                                                                 : QStringLiteral("the folder of %1 is not writable").arg(f);
        // The message names what is in the way, the file or its folder, so that the right
        // permissions can be changed.
        QCOMPARE(run(db, QStringLiteral("insert into T values (2)")), QStringLiteral("ERROR ORA-16000: database open for read-only access: ") + reason);
        db.close();
    }

    void readOnlySequenceFileIsRefused()
    {
        const QString f = companionFixture("roseq.db");
        const QString seq = f + QStringLiteral(".seq");
        QFile::setPermissions(seq, QFile::ReadOwner);
        {
            // The shared folder changes hands for this check only. The block ends it, so the
            // rights are restored below as the original user, and later tests find the folder as
            // it was.
            const AsUnprivileged user(dir.path());
            // Unlike a database that is read-only, this is refused on opening: every draw has to
            // write to the file, so a connection without it would fail later, in the middle of
            // work.
            QCOMPARE(openError(f), QStringLiteral("sequence file %1: read-only, so no sequence value can be drawn").arg(seq));
        }
        QFile::setPermissions(seq, QFile::ReadOwner | QFile::WriteOwner);
    }
};

// These tests need the event loop and no windows, so they run without a display.
QTEST_GUILESS_MAIN(TestOraDriver)
#include "tst_oradriver.moc"
