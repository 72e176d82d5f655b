/*
 * Defines the shared PluginContext and turns raw host input into usable values.
 */
#include "host/hisprivate.h"

#include "platform/data/ColumnText.h"

TPluginContext PluginContext;

HostApplicationInfo HostApplicationInfo::From(const CorvaneHostApplication *host)
{
    HostApplicationInfo info;
    if (!host) return info;
    // A field is read only when its last byte lies within the size the host states, so a host with
    // a shorter structure is not read past its end and the remaining fields keep their defaults.
    auto covers = [host](size_t end) { return host->structSize >= end; };
    if (covers(offsetof(CorvaneHostApplication, mainWindow) + sizeof(void *)))
        info.mainWindow = static_cast<QWidget *>(host->mainWindow);
    if (covers(offsetof(CorvaneHostApplication, context) + sizeof(void *))) info.context = host->context;
    if (covers(offsetof(CorvaneHostApplication, askYesNo) + sizeof(host->askYesNo))) info.askYesNo = host->askYesNo;
    if (covers(offsetof(CorvaneHostApplication, reportFailure) + sizeof(host->reportFailure)))
        info.reportFailure = host->reportFailure;
    return info;
}

QString DecimalText(double value)
{
    return PlainDecimal(value);
}

QString DisplayModeOf(const QString &parameter)
{
    // The second character decides: "12" gives "2", while "1" or an empty text gives "1".
    return parameter.size() > 1 ? parameter.mid(1, 1) : QStringLiteral("1");
}
