#pragma once

#include "ReportTemplate.h"

#include <QByteArray>
#include <stdexcept>

namespace Report {

// A template that cannot be read; the message names the file and the line.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &message) : std::runtime_error(message.toStdString()), text(message) {}
    QString text;
};

// Reads a template file. Fails with ReportError when the file cannot be read,
// is not well-formed XML, has no TfrxReport root, or binds a data set whose
// name is not among the registered ones.
ReportTemplate ReadTemplate(const QString &fileName, const QStringList &registeredDataSets);
ReportTemplate ParseTemplate(const QByteArray &xml, const QString &fileName, const QStringList &registeredDataSets);

}
