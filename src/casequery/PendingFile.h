#pragma once

#include <QString>

// A new file under a temporary name in the target's folder that takes the
// target's place only when Commit() is called, so the target is never left
// half-written; dropped uncommitted, it is removed. Throws ECaseExportError.
class PendingFile {
public:
    explicit PendingFile(const QString &target);
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;
    ~PendingFile();

    QString Path() const { return path; }
    // Replaces the target with the file in one step.
    void Commit();

private:
    QString target, path;
    bool committed = false;
};
