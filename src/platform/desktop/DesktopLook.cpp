#include "DesktopLook.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace DesktopLook {

bool InstallQtTranslations(QCoreApplication &app)
{
    // Owned by the application: it lives exactly as long as the texts it translates.
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && app.installTranslator(translator))
        return true;
    delete translator;
    return false;
}

QIcon WindowIcon()
{
    return QIcon(QStringLiteral(":/desktop/corvane.png"));
}

}
