#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>

// The text layer of a PDF as pdftotext (poppler-utils) reads it; nothing when pdftotext did not finish.
inline std::optional<QString> PdfText(const QString &file, const QStringList &options = {})
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), options + QStringList{file, QStringLiteral("-")});
    if (!p.waitForFinished()) return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline bool PdfToTextInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}
