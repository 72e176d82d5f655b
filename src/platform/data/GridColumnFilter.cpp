/*
 * Turns the grid's current cell into a filter condition: its column decides the kind and the
 * starting value of a modal dialog, and the proxy gets the condition only once the dialog is
 * accepted.
 */
#include "platform/data/GridColumnFilter.h"

#include "platform/data/ColumnFilterDialog.h"
#include "platform/data/ColumnFilterProxy.h"

#include <QTableView>

GridColumnFilter::GridColumnFilter(QTableView *grid, ColumnFilterProxy *proxy, QObject *parent)
    : QObject(parent), grid(grid), proxy(proxy)
{
}

bool GridColumnFilter::Execute()
{
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid()) return false;
    const int column = current.column();
    const ColumnKind kind = proxy->KindOf(column);
    // A text column starts from the text as displayed, other kinds from the value under the
    // proxy's value role.
    const QVariant value = current.data(kind == ColumnKind::Text ? Qt::DisplayRole : proxy->ValueRole());
    ColumnFilterDialog dialog(kind, proxy->headerData(column, Qt::Horizontal).toString(), value, grid->window());
    if (dialog.exec() != QDialog::Accepted) return false;
    proxy->AddCondition(dialog.Condition(column));
    // The current line may have been filtered out: the first line shown takes its place.
    if (!grid->currentIndex().isValid() && proxy->rowCount() > 0) grid->setCurrentIndex(proxy->index(0, column));
    return true;
}
