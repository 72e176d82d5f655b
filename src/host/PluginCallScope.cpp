#include "host/PluginCallScope.h"

#include "controls/ControlErrors.h"
#include "platform/desktop/MessagePresenter.h"
#include "host/hisprivate.h"

PluginCallScope::PluginCallScope(const QSqlDatabase *database)
{
    module.AttachHandle(database);
    // The context names the module only once it carries the connection.
    PluginContext.DataModule = &module;
    SetControlErrorReporter([](const QString &text) { ShowMessageBox(text, MessagePresenter::Error); });
}

PluginCallScope::~PluginCallScope()
{
    SetControlErrorReporter({});
    PluginContext.DataModule = nullptr;
}
