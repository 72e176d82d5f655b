#include "platform/files/SystemReason.h"

#include <cstring>

QString SystemReason(int error)
{
    // Qt's qt_error_string() gives the commonest reasons, a full disk among them, in English whatever the locale.
    return QString::fromLocal8Bit(std::strerror(error));
}
