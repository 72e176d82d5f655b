#pragma once

#include <QIcon>

class QCoreApplication;

namespace DesktopLook {

// Loads Qt's Chinese translations (qtbase_zh_CN) into the application, so that
// the standard buttons read 是, 否, 确定, 取消. False when they are not installed.
bool InstallQtTranslations(QCoreApplication &app);

// The icon of our windows.
QIcon WindowIcon();

}
