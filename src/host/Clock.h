#pragma once

#include <QDateTime>

// The library's clock: case numbers, registration dates and times come from
// it. A test can fix it to a moment of its choice.
QDateTime Now();
void SetFixedNow(const QDateTime &moment); // an invalid moment restores the real clock
