#include "platform/desktop/DesktopLook.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace DesktopLook {

void Apply(QCoreApplication &app)
{
    // Owned by the application: it lives exactly as long as the texts it translates.
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !app.installTranslator(translator))
        delete translator;
    QGuiApplication::setWindowIcon(WindowIcon());
}

QIcon WindowIcon()
{
    return QIcon(QStringLiteral(":/desktop/corvane.png"));
}

}
