#pragma once

#include <QIcon>

class QCoreApplication;

namespace DesktopLook {

// Gives a QGuiApplication our icon (its windows, the report preview, boxes)
// and Qt's Chinese translations (qtbase_zh_CN) when installed, so that the
// standard buttons read 是, 否, 确定, 取消.
void Apply(QCoreApplication &app);

// The icon of our windows.
QIcon WindowIcon();

}
