/*
 * Loads the built library with QLibrary and tests it from outside: its exported names, a check
 * against a small database, and its behaviour in host processes with no display or no Qt
 * application. For those processes the test starts its own executable again with
 * CORVANE_PLUGIN_CHILD set, and main then runs one of the two host functions instead of the tests.
 * The child reports through standard output and its exit code, so text printed on one side and
 * expected on the other must be changed together.
 */
#include "TestDatabase.h"
#include "corvane.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QApplication>
#include <QLibrary>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <cstdio>
#include <memory>

namespace {

// The visit has a flagged diagnosis and no registration, so checking 7431837 gives true; 7431838
// has no row and gives false.
const char *const kVisit = "insert into XT_ICD900 (ICD900, JBMC00, SFSYJB) values ('a05.9', '细菌性食物中毒', 'Y');\n"
                           "insert into SF_BRXXB0 (GHID00, BRID00, GHRQ00, JZYS00) values (7431837, 1, '20241210', 7);\n"
                           "insert into YS_BRZDXX (ZDXXID, GHID00, ICD900) values (1, 7431837, 'a05.9');\n";

const char kChildVariable[] = "CORVANE_PLUGIN_CHILD";

// The parent counts output lines by this prefix, so it must stay the same as the text in its
// filter.
void printFailure(void *, const char *message)
{
    std::printf("failure: %s\n", message);
}

// A host process that cannot show windows: no display, and either no Qt
// application at all ("none") or only a QCoreApplication ("core"). It checks a
// visit, then asks for each window; every call must return.
int runHostWithoutDisplay(int argc, char *argv[], const QString &application)
{
    // Stays empty for "none", so that the library finds no application object in the process.
    std::unique_ptr<QCoreApplication> app;
    if (application == QLatin1StringView("core")) app = std::make_unique<QCoreApplication>(argc, argv);
    QLibrary library(QStringLiteral(CORVANE_LIBRARY));
    if (!library.load()) return 3;
    TestDatabase data;
    data.Add(QString::fromUtf8(kVisit));
    const CorvaneHostApplication host{sizeof(CorvaneHostApplication), nullptr, nullptr, nullptr, &printFailure};
    auto check = reinterpret_cast<CheckSYJBFunc>(library.resolve("CheckSYJB"));
    std::printf("check: %s\n", check(7431837, 0, &data.db, &host) ? "true" : "false");
    reinterpret_cast<RegSYJBFunc>(library.resolve("RegSYJB"))(7431837, 0, &data.db, &host, 0, 7);
    reinterpret_cast<RegSYJBFFunc>(library.resolve("RegSYJBF"))(7431837, 0, &data.db, &host, 0, 7, 0);
    reinterpret_cast<SYBRXXCXFunc>(library.resolve("SYBRXXCX"))(&data.db, &host, 0, 0, 7);
    // Shows that the last call came back; exit code 0 alone would also result if a call ended the
    // process with it.
    std::printf("returned\n");
    return 0;
}

// A host without a Qt application of its own, on a platform that shows windows:
// the library makes the application object; while it exists (the failure of a
// call without a database handle reaches the host inside the call), a
// standard box reads in Chinese and windows carry our icon.
void printStandardButtons(void *, const char *)
{
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    // The parent expects the texts in this order. The ampersand marks the shortcut key, so 是(&Y)
    // is printed as 是(Y).
    for (auto button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel})
        std::printf("%s\n", box.button(button)->text().remove(u'&').toUtf8().constData());
    std::printf("%s\n", QApplication::windowIcon().isNull() ? "no icon" : "icon");
}

// Exit code 3 means that the library did not load, 4 that an application object outlived the call.
int runHostWithoutApplication()
{
    QLibrary library(QStringLiteral(CORVANE_LIBRARY));
    if (!library.load()) return 3;
    const CorvaneHostApplication host{sizeof(CorvaneHostApplication), nullptr, nullptr, nullptr, &printStandardButtons};
    // The null database handle makes the call fail and so run the callback; without that nothing
    // would be printed and the parent's comparison would fail.
    reinterpret_cast<RegSYJBFunc>(library.resolve("RegSYJB"))(1, 0, nullptr, &host, 0, 7);
    return QCoreApplication::instance() ? 4 : 0; // and it is gone again after the call
}

}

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
        // The compiler cannot check this cast, so the type must match the signature of the
        // exported function.
        auto check = reinterpret_cast<CheckSYJBFunc>(library.resolve("CheckSYJB"));

        TestDatabase data;
        data.Add(QString::fromUtf8(kVisit));
        const CorvaneHostApplication host{sizeof(CorvaneHostApplication), nullptr, nullptr, nullptr, nullptr};
        QVERIFY(check(7431837, 0, &data.db, &host));
        QVERIFY(!check(7431838, 0, &data.db, &host));
    }

    // An internal symbol that becomes visible by accident fails this test just as a missing
    // function does.
    void exportsExactlyTheFourFunctions()
    {
        QProcess nm;
        nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral(CORVANE_LIBRARY)});
        QVERIFY2(nm.waitForFinished(), "nm did not run");
        QStringList names;
        // Takes the name after address and type: a line such as "0000000000001139 T RegSYJB"
        // yields RegSYJB.
        static const QRegularExpression symbol(QStringLiteral("^\\S*\\s+\\S+\\s+(\\S+)$"));
        for (const QString &line : QString::fromLatin1(nm.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
            if (const auto m = symbol.match(line); m.hasMatch()) names << m.captured(1);
        names.sort();
        QCOMPARE(names, (QStringList{"CheckSYJB", "RegSYJB", "RegSYJBF", "SYBRXXCX"}));
    }

    void libraryApplicationSpeaksChineseAndCarriesTheIcon()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QLatin1StringView(kChildVariable), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{"是(Y)", "否(N)", "确定", "取消", "icon"}));
    }

    void callsReturnInAProcessWithoutDisplay_data()
    {
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("display");
        QTest::newRow("no Qt application") << "none" << "";
        QTest::newRow("QCoreApplication only") << "core" << "";
        // DISPLAY is set here, so looking at the variable alone would not tell the library that
        // windows are impossible.
        QTest::newRow("a display whose server is gone") << "none" << ":9876";
    }

    void callsReturnInAProcessWithoutDisplay()
    {
        QFETCH(QString, application);
        QFETCH(QString, display);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child would otherwise inherit these from the session running the tests and might
        // find a display.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QLatin1StringView(name));
        if (!display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QLatin1StringView(kChildVariable), application);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        // A call that waits for a user would hang the child; the limit of 30 seconds turns that
        // into a failed test.
        QVERIFY(child.waitForFinished(30000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        // The exit code has no meaning after a crash, so the exit status is tested first.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(out + QString::fromUtf8(child.readAllStandardError())));
        const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
        // value gives an empty string for an index out of range, so absent output fails the
        // comparison without stopping the test program.
        QCOMPARE(lines.value(0), QStringLiteral("check: true"));
        QCOMPARE(lines.filter(QStringLiteral("failure: ")).size(), 3); // one for each window call
        QCOMPARE(lines.value(lines.size() - 1), QStringLiteral("returned"));
    }
};

// Written out instead of using QTEST_MAIN, because the child modes must start before an
// application object exists.
int main(int argc, char *argv[])
{
    const QString child = qEnvironmentVariable(kChildVariable);
    // Must come before the general case, which would take "offscreen" for an application name and
    // run the other host.
    if (child == QLatin1StringView("offscreen")) return runHostWithoutApplication();
    if (!child.isEmpty()) return runHostWithoutDisplay(argc, argv, child);
    // The parent opens no window itself, so it needs no QApplication and can run without a
    // display.
    QCoreApplication app(argc, argv);
    TestPluginLibrary test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pluginlibrary.moc"
