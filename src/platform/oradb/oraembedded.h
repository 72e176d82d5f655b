#pragma once

class QSqlDriver;

namespace OraDb {

// Whether driver is the embedded one: connections of its own to the same
// file may then be opened beside the given one, and its rows read as it
// holds them. Any other driver, a hospital's Oracle server's, is used
// through plain QSqlQuery. A test aid: with CORVANE_SERVER_PATH=1 in the
// environment the embedded driver is taken for any other too, so that
// the tests can take the path the plug-in takes on a server.
bool IsEmbedded(const QSqlDriver *driver);

}
