/*
 * Checks that WriteWholeFile and PendingFile replace a file completely or leave it untouched, and
 * clean up after themselves. Each test builds its own temporary folder, writes through one of the
 * two, then looks at the target's contents and at the .part files left in the folder. The new
 * bytes go to a hidden .part file beside the target, so a .part file still there after a write or
 * a refusal means the cleanup failed.
 */
#include "platform/files/PendingFile.h"
#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray contents(const QString &file)
{
    // An unreadable file gives a text that no test expects, so it cannot pass for an empty file.
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void put(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(file));
}

QStringList partFiles(const QString &folder)
{
    // The part files of the writer start with a dot, so without QDir::Hidden the list would be
    // empty and the checks would pass whatever was left behind.
    return QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
}

}

// A file written whole or not at all, whatever stands at its name.
class TestPendingFile : public QObject {
    Q_OBJECT

private slots:
    void targets_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("written");
        QTest::newRow("new file") << "none" << true;
        QTest::newRow("regular file") << "file" << true;
        QTest::newRow("link to a file") << "link" << true;
        QTest::newRow("link to a link to a file") << "link to link" << true;
        QTest::newRow("dangling link") << "dangling link" << true;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("named pipe") << "fifo" << false;
        QTest::newRow("link to a named pipe") << "link to fifo" << false;
        QTest::newRow("missing folder") << "missing folder" << false;
    }

    // A link keeps its place and the file it leads to is replaced; what is not a regular file is refused by name.
    void targets()
    {
        QFETCH(QString, kind);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString target = dir.filePath(kind == u"missing folder" ? QStringLiteral("no-such/out.pdf") : QStringLiteral("out.pdf"));
        const QString real = dir.filePath(QStringLiteral("real.pdf"));
        if (kind == u"file") put(target, "old");
        if (kind.startsWith(u"link") || kind == u"dangling link") {
            if (kind == u"link to fifo") QCOMPARE(mkfifo(QFile::encodeName(real).constData(), 0600), 0);
            else if (kind != u"dangling link") put(real, "old");
            // The chain is built from its far end: for a link to a link, real.pdf, then middle.pdf
            // pointing to it, then out.pdf pointing to middle.pdf. The links hold bare file names,
            // so they have to be resolved against the folder they stand in, not the working
            // directory.
            const QString first = kind == u"link to link" ? dir.filePath(QStringLiteral("middle.pdf")) : real;
            if (kind == u"link to link") QVERIFY(QFile::link(QStringLiteral("real.pdf"), first));
            QVERIFY(QFile::link(QFileInfo(first).fileName(), target));
        }
        if (kind == u"folder") QVERIFY(QDir().mkdir(target));
        if (kind == u"fifo") QCOMPARE(mkfifo(QFile::encodeName(target).constData(), 0600), 0);

        try {
            WriteWholeFile(target, "new");
            QVERIFY2(written, "a target that is not a regular file was written");
        } catch (const FileWriteError &e) {
            QVERIFY2(!written, qPrintable(e.text));
            // The message must name the path the caller gave, also when a link led to the refused
            // pipe.
            QVERIFY2(e.text.contains(target), qPrintable(e.text));
        }
        const bool linked = kind.startsWith(u"link") || kind == u"dangling link";
        QCOMPARE(QFileInfo(target).isSymLink(), linked);
        if (written) QCOMPARE(contents(linked ? real : target), QByteArray("new"));
        if (kind == u"folder") QVERIFY(QFileInfo(target).isDir());
        if (kind.endsWith(u"fifo")) QVERIFY(!QFileInfo(linked ? real : target).isFile());
        QCOMPARE(partFiles(dir.path()), QStringList());
    }

    // A disk that fills up while the file is written: the old file stays as it was, byte for byte.
    void shortWriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("report.pdf"));
        const QByteArray old(3000, 'o');
        put(target, old);
        {
            // The limit lies between the two sizes: the old 3000 bytes are already written and the
            // new 65536 cannot fit under 4096, so the write breaks off part way. The block ends
            // the limit before the results are read.
            FileSizeLimit full(4096);
            QVERIFY_THROWS_EXCEPTION(FileWriteError, WriteWholeFile(target, QByteArray(64 * 1024, 'n')));
        }
        QCOMPARE(contents(target), old);
        QCOMPARE(partFiles(dir.path()), QStringList());
    }

    // A replaced file keeps who may read it.
    void permissionsKept()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("book.xlsx"));
        put(target, "old");
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
        WriteWholeFile(target, "new");
        struct stat written {};
        QCOMPARE(stat(QFile::encodeName(target).constData(), &written), 0);
        // The mode has to come from the replaced file: a file newly made under a common umask
        // would be 0644, readable by others.
        QCOMPARE(written.st_mode & 0777, mode_t(0600));
    }

    // A file made read-only is not replaced behind its owner's back, though its folder would allow it.
    void readOnlyTargetRefused()
    {
        if (geteuid() == 0) QSKIP("root may write any file");
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("template.fr3"));
        put(target, "old");
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner));
        QVERIFY_THROWS_EXCEPTION(FileWriteError, WriteWholeFile(target, "new"));
        QCOMPARE(contents(target), QByteArray("old"));
        QCOMPARE(partFiles(dir.path()), QStringList());
    }

    // What a killed writer left goes with the next write into the folder; a writer at work keeps its file.
    void leftoversOfKilledWritersRemoved()
    {
        QTemporaryDir dir;
        put(dir.filePath(QStringLiteral(".book.xlsx.k3x9.part")), QByteArray(1000, 'x'));
        put(dir.filePath(QStringLiteral(".other.pdf.1a2b3c4.part")), QByteArray(1000, 'x'));
        put(dir.filePath(QStringLiteral("notes.part")), "not ours");
        PendingFile working(dir.filePath(QStringLiteral("working.xlsx")));
        // Making a PendingFile has already cleared the two leftovers. Its own part file stays, and
        // so does notes.part, which lacks the leading dot and the target's name in front.
        QCOMPARE(partFiles(dir.path()), QStringList{QFileInfo(working.Path()).fileName()} << QStringLiteral("notes.part"));
        WriteWholeFile(dir.filePath(QStringLiteral("book.xlsx")), "new");
        QVERIFY(QFile::exists(working.Path()));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("notes.part"))));
    }

    // Dropped without Commit, the new file goes and the target stays.
    void uncommittedLeavesNothing()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("out.pdf"));
        put(target, "old");
        {
            // The block ends the object's life without a Commit, so its destructor has to remove
            // the part file before the checks below.
            PendingFile file(target);
            file.Write("half");
            QVERIFY(QFileInfo(file.Path()).fileName().startsWith(QStringLiteral(".out.pdf.")));
        }
        QCOMPARE(contents(target), QByteArray("old"));
        QCOMPARE(partFiles(dir.path()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestPendingFile)
#include "tst_pendingfile.moc"
