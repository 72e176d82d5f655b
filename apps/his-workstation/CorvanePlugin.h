#pragma once

#include "corvane.h"

#include <QLibrary>
#include <QString>

// The plug-in loaded by file name and resolved by name, as a real host does.
class CorvanePlugin {
public:
    bool Load(const QString &path, QString &error);
    QString FileName() const { return library.fileName(); }

    CheckSYJBFunc CheckSYJB = nullptr;
    RegSYJBFunc RegSYJB = nullptr;
    RegSYJBFFunc RegSYJBF = nullptr;
    SYBRXXCXFunc SYBRXXCX = nullptr;

    // Where the plug-in is looked for when no path is given.
    static QString DefaultPath();

private:
    QLibrary library;
};
