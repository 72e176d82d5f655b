#include "platform/data/DataGrid.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSetModel.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace {

// Stops at the first model that is not a proxy; an invalid index has no model and comes back
// unchanged.
QModelIndex toSource(QModelIndex index)
{
    while (auto *proxy = qobject_cast<const QAbstractProxyModel *>(index.model())) index = proxy->mapToSource(index);
    return index;
}

QModelIndex fromSource(const QAbstractItemModel *shown, const QModelIndex &source)
{
    auto *proxy = qobject_cast<const QAbstractProxyModel *>(shown);
    if (!proxy) return source;
    // The recursion maps through the innermost proxy first, so each level gets an index of the
    // model just below it.
    return proxy->mapFromSource(fromSource(proxy->sourceModel(), source));
}

void showCurrentRow(QTableView *view, DataSetModel *model)
{
    const int row = model->Data()->CurrentRow();
    const QModelIndex shown = row < 0 ? QModelIndex() : fromSource(view->model(), model->index(row, 0));
    // Invalid for an empty set and for a row that a proxy filters out; the view is then left as it
    // is.
    if (!shown.isValid()) return;
    if (view->currentIndex().row() == shown.row() && view->selectionModel()->isRowSelected(shown.row()))
        return;
    // The cursor keeps its column: selectRow would move it to the first one.
    view->selectionModel()->setCurrentIndex(shown.siblingAtColumn(std::max(view->currentIndex().column(), 0)),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// A column is at least its given width, and wider where its heading or the
// rows read need it in the fonts of the machine (an 8-digit 门诊号 in 70 pixels).
void fitColumns(QTableView *view, const DataSetModel *model)
{
    for (int c = 0; c < model->Columns().size(); ++c)
        view->setColumnWidth(c, std::max({model->Columns()[c].width, static_cast<QAbstractItemView *>(view)->sizeHintForColumn(c),
                                          view->horizontalHeader()->sectionSizeHint(c)}));
}

}

void BindGrid(QTableView *view, DataSetModel *model)
{
    if (!view->model()) view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    fitColumns(view, model);
    DataSet *data = model->Data();
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [data](const QModelIndex &current) {
                         const QModelIndex source = toSource(current);
                         if (source.isValid()) data->SetCurrentRow(source.row());
                     });
    QObject::connect(data, &DataSet::CurrentRowChanged, view, [view, model] { showCurrentRow(view, model); });
    // A reset or a new filter drops the view's selection: show the current row again.
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, view, [view, model] {
        fitColumns(view, model);
        showCurrentRow(view, model);
    });
    QObject::connect(view->model(), &QAbstractItemModel::layoutChanged, view, [view, model] { showCurrentRow(view, model); });
    showCurrentRow(view, model);
}
