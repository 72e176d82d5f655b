#pragma once

#include <QStringList>

namespace Report {

// The faces a template's font name prints in, in order: the name itself where
// this machine has that face, the Debian faces of its kind (宋体 a Song face,
// 黑体 a Hei face, Arial a face of the same metrics ...), then any Chinese face.
// Only installed faces are named, so that no name falls to a substitute of the
// system's choosing (a Latin sans for 宋体).
QStringList FacesFor(const QString &templateName);

}
