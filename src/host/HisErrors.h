#pragma once

#include <QString>
#include <stdexcept>

// A statement the database rejected; carries the database's own message.
class EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const QString &message) : std::runtime_error(message.toStdString()), text(message) {}
    QString text;
};

// A date or time text that does not convert.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString &message) : std::runtime_error(message.toStdString()), text(message) {}
    QString text;
};

// The message of any exception, for reporting.
QString MessageOf(const std::exception &e);
