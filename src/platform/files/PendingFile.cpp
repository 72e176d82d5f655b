#include "platform/files/PendingFile.h"

#include "platform/files/SystemReason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// The regular file a target stands for: itself, or the end of its chain of links.
QString destinationOf(const QString &target)
{
    QString path = QFileInfo(target).absoluteFilePath();
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(path);
        if (!info.isSymLink()) {
            if (info.exists() && !info.isFile())
                throw FileWriteError(QStringLiteral("无法写入文件“%1”：它不是普通文件").arg(target));
            // Replacing would need only the folder's leave: a file made read-only is kept as it is.
            if (info.exists() && ::access(encoded(path).constData(), W_OK) != 0)
                throw FileWriteError(QStringLiteral("无法写入文件“%1”：%2").arg(target, SystemReason(errno)));
            return path;
        }
        path = QDir(info.absolutePath()).absoluteFilePath(info.symLinkTarget());
    }
    throw FileWriteError(QStringLiteral("无法写入文件“%1”：%2").arg(target, SystemReason(ELOOP)));
}

const QRegularExpression &leftoverName()
{
    static const QRegularExpression name(QStringLiteral("^\\..+\\.[0-9a-z]{1,7}\\.part$"));
    return name;
}

// A temporary file that no writer holds locked is what a killed one left.
void removeLeftovers(const QString &folder)
{
    for (const QFileInfo &entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (!leftoverName().match(entry.fileName()).hasMatch()) continue;
        const int fd = ::open(encoded(entry.absoluteFilePath()).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(encoded(entry.absoluteFilePath()).constData());
        ::close(fd);
    }
}

// True when the name still leads to the file open under it, which a cleaner
// may have removed between its creation and its lock.
bool stillNamed(int fd, const QString &path)
{
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::stat(encoded(path).constData(), &named) == 0 && open.st_dev == named.st_dev
        && open.st_ino == named.st_ino;
}

// The rename is kept by the folder: until the folder reaches the disk, a crash may bring back the old file.
// A folder this process may not read, or a file system that cannot sync one (EINVAL), gets no more than the rename.
int syncFolder(const QString &folder)
{
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

}

PendingFile::PendingFile(const QString &target) : target(target), destination(destinationOf(target))
{
    const QFileInfo info(destination);
    removeLeftovers(info.absolutePath());
    int error = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        path = info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.'
             + QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36 * 36), 36).rightJustified(4, u'0')
             + QStringLiteral(".part");
        // O_EXCL never takes over a file someone else is writing.
        descriptor = ::open(encoded(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            error = errno;
            if (error == EEXIST) continue;
            break;
        }
        if (::flock(descriptor, LOCK_EX) == 0 && stillNamed(descriptor, path)) {
            struct stat old {};
            if (::stat(encoded(destination).constData(), &old) == 0) ::fchmod(descriptor, old.st_mode & 07777);
            return;
        }
        ::close(descriptor);
        descriptor = -1;
    }
    path.clear();
    fail(error ? error : EEXIST);
}

PendingFile::~PendingFile()
{
    if (!committed && !path.isEmpty()) ::unlink(encoded(path).constData());
    if (descriptor >= 0) ::close(descriptor);
}

void PendingFile::fail(int error) const
{
    throw FileWriteError(QStringLiteral("无法写入文件“%1”：%2").arg(target, SystemReason(error)));
}

void PendingFile::Write(const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(descriptor, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) fail(written < 0 ? errno : ENOSPC);
        done += written;
    }
}

void PendingFile::Commit()
{
    // A full disk or a lost server may only show when the data reaches the disk.
    if (::fsync(descriptor) != 0) fail(errno);
    if (::rename(encoded(path).constData(), encoded(destination).constData()) != 0) fail(errno);
    committed = true;
    if (const int error = syncFolder(QFileInfo(destination).absolutePath())) fail(error);
}

void WriteWholeFile(const QString &target, const QByteArray &bytes)
{
    PendingFile file(target);
    file.Write(bytes);
    file.Commit();
}
