/*
 * Shows data sets as top-level items with their fields below, filled once in the constructor. A
 * double click sends a field out as a signal, a drag as its expression; having a parent is what
 * marks an item as a field.
 */
#include "platform/report/FieldList.h"

#include "platform/report/DesignCanvas.h"
#include "platform/report/DesignEdits.h"

#include <QMimeData>

namespace Report {

FieldList::FieldList(const DataSets &dataSets, QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("TreeFields"));
    setHeaderLabel(QStringLiteral("字段（双击插入或拖到页上）"));
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    for (const NamedDataSet &d : dataSets) {
        auto *set = new QTreeWidgetItem(this, {d.name});
        for (const QString &field : d.data->FieldNames()) new QTreeWidgetItem(set, {field});
    }
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (item->parent()) emit FieldChosen(item->parent()->text(0), item->text(0));
    });
}

QString FieldList::ExpressionOf(const QTreeWidgetItem *item)
{
    return item->parent() ? DesignEdits::FieldExpression(item->parent()->text(0), item->text(0)) : QString();
}

QMimeData *FieldList::mimeData(const QList<QTreeWidgetItem *> &items) const
{
    // Only the first item counts. A data set has no expression, and with null data Qt starts no
    // drag.
    if (items.isEmpty() || ExpressionOf(items.first()).isEmpty()) return nullptr;
    auto *data = new QMimeData;
    data->setData(kFieldMime, ExpressionOf(items.first()).toUtf8());
    // The plain text form lets other text targets take the drop too.
    data->setText(ExpressionOf(items.first()));
    return data;
}

}
