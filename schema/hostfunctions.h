#pragma once

#include <QDate>
#include <QString>

// The host's server functions, which its Oracle schema provides and the
// embedded database gets through OraDb::registerFunction.
namespace HostSchema {

// The embedded driver, with the host's functions on every connection it opens. Idempotent.
void registerDriver();

// The age text of SF_BQ_CSRQTONL(birth date yyyymmdd), e.g. "34岁", "5月", "12天";
// empty when the date is unusable.
QString ageText(const QString &birthDate, const QDate &today);

}
