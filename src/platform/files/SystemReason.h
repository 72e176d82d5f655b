#pragma once

#include <QString>

// The system's reason for an errno value, in the language the C library
// speaks in the user's locale (Chinese on a Chinese desktop with its
// messages installed, English otherwise).
QString SystemReason(int error);
