/*
 * Loads the plug-in library and looks up its four entry points by name; the object is ready for
 * calls only after Load has returned true.
 */
#include "CorvanePlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

bool CorvanePlugin::Load(const QString &path, QString &error)
{
    library.setFileName(path);
    if (!library.load()) {
        error = library.errorString();
        return false;
    }
    // resolve gives null for a name the library does not export. The cast checks no signature, so
    // the types must match the library's.
    CheckSYJB = reinterpret_cast<CheckSYJBFunc>(library.resolve("CheckSYJB"));
    RegSYJB = reinterpret_cast<RegSYJBFunc>(library.resolve("RegSYJB"));
    RegSYJBF = reinterpret_cast<RegSYJBFFunc>(library.resolve("RegSYJBF"));
    SYBRXXCX = reinterpret_cast<SYBRXXCXFunc>(library.resolve("SYBRXXCX"));
    if (CheckSYJB && RegSYJB && RegSYJBF && SYBRXXCX) return true;
    error = QStringLiteral("%1 lacks one of CheckSYJB, RegSYJB, RegSYJBF, SYBRXXCX").arg(path);
    return false;
}

QString CorvanePlugin::DefaultPath()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libCorvane.so"));
    // The build path is returned without a look at whether it exists.
    return QFileInfo::exists(beside) ? beside : QStringLiteral(CORVANE_BUILD_LIBRARY);
}
