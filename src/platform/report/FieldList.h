#pragma once

#include "platform/report/ReportDataSet.h"

#include <QTreeWidget>

namespace Report {

// The registered data sets with their fields. A field is dragged onto a page
// as its expression, or inserted with a double click.
class FieldList : public QTreeWidget {
    Q_OBJECT
public:
    FieldList(const DataSets &dataSets, QWidget *parent = nullptr);

    // The expression of a field item, [ds."FIELD"]; empty for a data set.
    static QString ExpressionOf(const QTreeWidgetItem *item);

signals:
    void FieldChosen(const QString &dataSet, const QString &field);

protected:
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
};

}
