/*
 * Evaluates single numeric expressions in an in-memory database and compares their text with
 * Oracle's answers. Unlike a fixture per row, one connection, opened in initTestCase, serves all
 * tests, which works because the expressions touch no tables or session settings. The three
 * table-driven slots differ only in their data: value() returns the digits, a mark for NULL or the
 * error text, and the slot compares that string.
 */
#include "platform/oradb/oradb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// SQRT, EXP, LN, LOG, POWER and the trigonometric functions on NUMBER's
// digits: Oracle's documented examples (SQL Language Reference, shown by
// SQL*Plus in ten characters, so rounded here to the places it shows), the
// full digits that Oracle's 38-40 give, and Oracle's errors.
class TestOraMath : public QObject {
    Q_OBJECT

    QSqlDatabase db;

    // The value as his-sql and a plug-in at QSql::HighPrecision see it: every digit.
    QString value(const QString &expression)
    {
        QSqlQuery q(db);
        // Set before exec() so that it applies to this result. Qt's default policy reads numbers
        // as double, which holds about 17 significant digits, too few for the 39 and 40 compared
        // in fullDigits.
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        // The message stands in for the value, so errors() can use the same helper.
        if (!q.exec(QStringLiteral("select %1 from dual").arg(expression))) return q.lastError().text();
        if (!q.next()) return QStringLiteral("no row");
        return q.isNull(0) ? QStringLiteral("<null>") : q.value(0).toString();
    }

private slots:
    void initTestCase()
    {
        OraDb::registerDriver();
        // Fills the member that value() uses; until then it is an invalid connection.
        db = QSqlDatabase::addDatabase(OraDb::kDriverName, QStringLiteral("math"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
    }

    void documented_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        QTest::newRow("SQRT(26)") << "round(sqrt(26), 8)" << "5.09901951";
        QTest::newRow("EXP(4)") << "round(exp(4), 7)" << "54.59815";
        QTest::newRow("LN(95)") << "round(ln(95), 8)" << "4.55387689";
        QTest::newRow("LOG(10,100)") << "log(10, 100)" << "2";
        // The angles use pi to eleven decimals, so the sine is only close to one half, and
        // rounding to nine places gives 0.5.
        QTest::newRow("SIN(30 degrees)") << "round(sin(30 * 3.14159265359/180), 9)" << "0.5";
        QTest::newRow("COS(180 degrees)") << "round(cos(180 * 3.14159265359/180), 8)" << "-1";
        QTest::newRow("TAN(135 degrees)") << "round(tan(135 * 3.14159265359/180), 8)" << "-1";
        QTest::newRow("ASIN(.3)") << "round(asin(.3), 9)" << "0.304692654";
        QTest::newRow("ACOS(.3)") << "round(acos(.3), 8)" << "1.26610367";
        QTest::newRow("ATAN(.3)") << "round(atan(.3), 9)" << "0.291456794";
        QTest::newRow("ATAN2(.3, .2)") << "round(atan2(.3, .2), 9)" << "0.982793723";
        QTest::newRow("SINH(1)") << "round(sinh(1), 8)" << "1.17520119";
        QTest::newRow("COSH(0)") << "cosh(0)" << "1";
        QTest::newRow("TANH(.5)") << "round(tanh(.5), 9)" << "0.462117157";
    }

    void documented()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        QCOMPARE(value(expression), expected);
    }

    // Twenty base-100 digits: 39 decimal ones when the first pair has one digit (1.41…), 40 otherwise (.69…).
    void fullDigits_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sqrt(2)") << "sqrt(2)" << "1.41421356237309504880168872420969807857";
        // Has to agree with sqrt(2) to the last digit, though it is asked for through POWER.
        QTest::newRow("power(2, 0.5)") << "power(2, 0.5)" << "1.41421356237309504880168872420969807857";
        QTest::newRow("exp(1)") << "exp(1)" << "2.71828182845904523536028747135266249776";
        QTest::newRow("ln(2)") << "ln(2)" << ".6931471805599453094172321214581765680755";
        QTest::newRow("sqrt of an exact quotient") << "sqrt(1/3)" << ".5773502691896257645091487805019574556476";
        // Pi to 39 digits would end in 8419 followed by a 7, which rounds up to 8420. The trailing
        // zero is not printed, so 38 digits remain.
        QTest::newRow("4 * atan(1)") << "4 * atan(1)" << "3.1415926535897932384626433832795028842";
        // Finding where 1e100 falls within a period takes pi to well over a hundred digits. With
        // only forty, none of the digits of the sine would be right.
        QTest::newRow("sin of a large argument") << "sin(1e100)" << "-.3723761236612766882620866955531642957197";
        QTest::newRow("sin of the largest") << "sin(-1e125)" << "-.9167823417154486524850219235110950101084";
        // About 3.16E+125 still fits a NUMBER, which ends below 1E+126; the power of 126.5 among
        // the errors does not.
        QTest::newRow("power within the range") << "power(10, 125.5)" << "3.16227766016837933199889354443271853372E+125";
        // The true value, near 1.9E-174, is smaller than any positive NUMBER, and gives zero
        // rather than an error.
        QTest::newRow("exp below the range") << "exp(-400)" << "0";
        QTest::newRow("zero to a fraction") << "power(0, 0.5)" << "0";
        QTest::newRow("null") << "sqrt(null)" << "<null>";
    }

    void fullDigits()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        QCOMPARE(value(expression), expected);
    }

    // ORA-01428 quotes the argument at fault, which for LOG may be the base, as in log(1, 2), or
    // the second one, as in log(2, -1).
    void errors_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("error");
        QTest::newRow("sqrt of a negative") << "sqrt(-1)" << "ORA-01428: argument '-1' is out of range";
        QTest::newRow("ln of zero") << "ln(0)" << "ORA-01428: argument '0' is out of range";
        QTest::newRow("log to base 1") << "log(1, 2)" << "ORA-01428: argument '1' is out of range";
        QTest::newRow("log of a negative") << "log(2, -1)" << "ORA-01428: argument '-1' is out of range";
        QTest::newRow("asin past 1") << "asin(2)" << "ORA-01428: argument '2' is out of range";
        QTest::newRow("acos below -1") << "acos(-1.5)" << "ORA-01428: argument '-1.5' is out of range";
        // The real cube root of -8 is -2, but a fractional exponent on a negative base is refused.
        QTest::newRow("a negative to a fraction") << "power(-8, 1/3)" << "ORA-01428: argument '-8' is out of range";
        // A negative exponent means dividing by a power of zero, hence the divisor error, whereas
        // power(0, 0.5) above is simply 0.
        QTest::newRow("zero to a negative fraction") << "power(0, -0.5)" << "ORA-01476: divisor is equal to zero";
        // e to the 300th is about 1.9E+130, past the largest NUMBER.
        QTest::newRow("exp past the range") << "exp(300)" << "ORA-01426: numeric overflow";
        QTest::newRow("power past the range") << "power(10, 126.5)" << "ORA-01426: numeric overflow";
        QTest::newRow("cosh past the range") << "cosh(1000)" << "ORA-01426: numeric overflow";
        QTest::newRow("sinh past the range") << "sinh(-1000)" << "ORA-01426: numeric overflow";
        QTest::newRow("a text that is no number") << "sqrt('x')" << "ORA-01722: invalid number";
    }

    void errors()
    {
        QFETCH(QString, expression);
        QFETCH(QString, error);
        QCOMPARE(value(expression), error);
    }
};

QTEST_GUILESS_MAIN(TestOraMath)
#include "tst_oramath.moc"
