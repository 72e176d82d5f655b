/*
 * Passes a control's fault text to the one reporter held for the process, or to qWarning when that
 * is empty.
 */
#include "controls/ControlErrors.h"

#include <QtGlobal>

namespace {

ControlErrorReporter &Reporter()
{
    static ControlErrorReporter reporter;
    return reporter;
}

}

void SetControlErrorReporter(ControlErrorReporter reporter)
{
    Reporter() = std::move(reporter);
}

void ReportControlError(const QString &text)
{
    if (Reporter())
        Reporter()(text);
    else
        qWarning("%s", qPrintable(text));
}
