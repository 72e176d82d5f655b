/*
 * Tells the embedded driver apart by its runtime type.
 */
#include "platform/oradb/oraembedded.h"

#include "platform/oradb/oradriver.h"

namespace OraDb {

bool IsEmbedded(const QSqlDriver *driver)
{
    // Read once, at the first call; later changes go unnoticed.
    static const bool takenForAnyOther = qEnvironmentVariable("CORVANE_SERVER_PATH") == QLatin1StringView("1");
    return !takenForAnyOther && dynamic_cast<const OraDriver *>(driver);
}

}
