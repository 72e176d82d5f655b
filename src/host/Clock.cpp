/*
 * Returns the system time unless a valid fixed moment, kept in a function-local static, replaces
 * it.
 */
#include "host/Clock.h"

namespace {

QDateTime &fixedMoment()
{
    static QDateTime moment;
    return moment;
}

}

QDateTime Now()
{
    return fixedMoment().isValid() ? fixedMoment() : QDateTime::currentDateTime();
}

void SetFixedNow(const QDateTime &moment)
{
    fixedMoment() = moment;
}
