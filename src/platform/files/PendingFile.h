#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

// A file that could not be written; the text names the target and the reason.
class FileWriteError : public std::runtime_error {
public:
    explicit FileWriteError(const QString &message) : std::runtime_error(message.toStdString()), text(message) {}
    QString text;
};

// A new file under a hidden temporary name (.NAME.xxxx.part) beside the target
// that takes the target's place only on Commit(), so that the target is never
// left half-written: dropped uncommitted, it is removed. A target that is a
// symbolic link keeps its link, and the file it points to is replaced; a target
// that exists and is not a regular file, or that this process may not write, is
// refused. The temporary file is held locked while it is written, and temporary
// files that no one holds any more (of a writer that was killed) are removed
// from the folder by the next one.
// Every failure throws FileWriteError.
class PendingFile {
public:
    explicit PendingFile(const QString &target);
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;
    ~PendingFile();

    // Where the new file is written, for a writer that opens it by name.
    QString Path() const { return path; }
    void Write(const QByteArray &bytes);
    // Puts the new file, flushed to the disk, in the target's place in one step, and flushes
    // the folder so that the new name lasts; a failure of that last step leaves the new file in place.
    void Commit();

private:
    [[noreturn]] void fail(int error) const;

    QString target, destination, path;
    int descriptor = -1;
    bool committed = false;
};

// Replaces the file with the bytes given, whole or not at all.
void WriteWholeFile(const QString &target, const QByteArray &bytes);
