/*
 * Loads the built library at run time and calls CheckSYJB through the resolved pointer, with an
 * embedded database holding one visit and its diagnosis.
 */
#include "TestDatabase.h"
#include "corvane.h"

#include <QLibrary>
#include <QTest>

// The built plug-in, loaded by file name and resolved by name, as a host does it.
class TestPluginLibrary : public QObject {
    Q_OBJECT

private slots:
    void resolvesTheFourFunctionsAndChecksAVisit()
    {
        QLibrary library(QStringLiteral(CORVANE_LIBRARY));
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        for (const char *name : {"CheckSYJB", "RegSYJB", "RegSYJBF", "SYBRXXCX"})
            QVERIFY2(library.resolve(name), name);
        // The compiler can't check this cast, so CheckSYJBFunc must agree with the exported
        // function.
        auto check = reinterpret_cast<CheckSYJBFunc>(library.resolve("CheckSYJB"));

        TestDatabase data;
        data.Add(QStringLiteral(
            "insert into XT_ICD900 (ICD900, JBMC00, SFSYJB) values ('A05.9', '细菌性食物中毒', 'Y');\n"
            "insert into SF_BRXXB0 (GHID00, BRID00, GHRQ00, JZYS00) values (7431837, 1, '20241210', 7);\n"
            "insert into YS_BRZDXX (ZDXXID, GHID00, ICD900) values (1, 7431837, 'A05.9');\n"));
        // The first member carries the size of the structure; the callbacks stay null.
        const CorvaneHostApplication host{sizeof(CorvaneHostApplication), nullptr, nullptr, nullptr, nullptr};
        // Visit 7431837 has diagnosis A05.9, whose SFSYJB is 'Y'; 7431838 has no rows, so the
        // answer is false.
        QVERIFY(check(7431837, 0, &data.db, &host));
        QVERIFY(!check(7431838, 0, &data.db, &host));
    }
};

QTEST_MAIN(TestPluginLibrary)
#include "tst_pluginlibrary.moc"
