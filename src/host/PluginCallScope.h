#pragma once

#include "host/UnitDB.h"

// One call into the plug-in: the data module on the host's connection, named
// by PluginContext for the length of the call, and a control's configuration
// fault shown in the plug-in's boxes like every other message.
class PluginCallScope {
public:
    // Throws EDatabaseError for a null or closed connection; nothing is set then.
    explicit PluginCallScope(const QSqlDatabase *database);
    ~PluginCallScope();
    PluginCallScope(const PluginCallScope &) = delete;
    PluginCallScope &operator=(const PluginCallScope &) = delete;

    TfrmDB module;
};
