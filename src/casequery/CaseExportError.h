#pragma once

#include <QString>
#include <stdexcept>

// A failed or cancelled export; the text is what the user is told.
class ECaseExportError : public std::runtime_error {
public:
    explicit ECaseExportError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// The user's cancel of an export: told, but not as a failure.
class ECaseExportCancelled : public ECaseExportError {
public:
    ECaseExportCancelled() : ECaseExportError(QStringLiteral("导出已取消")) {}
};

// A step of writing the workbook for target failed for the reason.
inline QString WorkbookFailure(const QString &target, const QString &step, const QString &reason)
{
    return QStringLiteral("写入工作簿“%1”失败（%2）：%3").arg(target, step, reason);
}
