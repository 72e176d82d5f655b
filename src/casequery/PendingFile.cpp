#include "casequery/PendingFile.h"

#include "casequery/CaseExportError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

PendingFile::PendingFile(const QString &target) : target(target)
{
    const QFileInfo info(target);
    QFile file;
    // A name that is already taken costs one attempt; after ten the constructor throws.
    for (int attempt = 0; attempt < 10; ++attempt) {
        path = info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.'
             + QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".part");
        file.setFileName(path);
        // NewOnly never takes over a file someone else is writing.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return;
        // Opening failed although no such file exists, so the name is not the cause and another
        // one would not help.
        if (!file.exists()) break;
    }
    throw ECaseExportError(QStringLiteral("无法写入文件“%1”：%2").arg(target, file.errorString()));
}

PendingFile::~PendingFile()
{
    if (!committed) QFile::remove(path);
}

void PendingFile::Commit()
{
    // rename() replaces an existing target atomically, where QFile::rename refuses to.
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) != 0)
        throw ECaseExportError(QStringLiteral("无法写入文件“%1”：%2").arg(target, QString::fromLocal8Bit(std::strerror(errno))));
    // Set only after the rename succeeded, so a failed Commit still lets the destructor remove the
    // temporary file.
    committed = true;
}
