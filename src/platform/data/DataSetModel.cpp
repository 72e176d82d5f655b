/*
 * Presents a DataSet as a read-only table whose columns are chosen by field name. The model holds
 * no values: it translates each model column to a data set column through `fieldColumn` and asks
 * the set. The set's paired signals are passed on as Qt's begin and end calls, which keeps views
 * and proxies in step with its rows.
 */
#include "platform/data/DataSetModel.h"

#include "platform/data/ColumnText.h"
#include "platform/data/DataSet.h"

DataSetModel::DataSetModel(DataSet *data, QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), dataSet(data), columns(std::move(columns))
{
    // The set may already be loaded, in which case no Reset would come to resolve the names.
    resolveFields();
    connect(data, &DataSet::AboutToReset, this, [this] { beginResetModel(); });
    connect(data, &DataSet::Reset, this, [this] {
        // Another query may place the fields elsewhere, and views read cells as soon as the reset
        // ends, so the positions must be renewed first.
        resolveFields();
        endResetModel();
    });
    connect(data, &DataSet::AboutToAppend, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(data, &DataSet::Appended, this, [this] { endInsertRows(); });
    connect(data, &DataSet::AboutToRemove, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(data, &DataSet::Removed, this, [this] { endRemoveRows(); });
    connect(data, &DataSet::ValueChanged, this, [this](int row, int dataColumn) {
        const int column = modelColumnOf(dataColumn);
        // A changed field that no column shows gives -1 and is not announced.
        if (column >= 0) emit dataChanged(index(row, column), index(row, column));
    });
}

void DataSetModel::resolveFields()
{
    fieldColumn.clear();
    for (const Column &c : std::as_const(columns)) fieldColumn.append(dataSet->FieldIndex(c.field));
}

int DataSetModel::modelColumnOf(int dataColumn) const
{
    return int(fieldColumn.indexOf(dataColumn));
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : dataSet->RowCount();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != StoredValueRole)) return {};
    const int dataColumn = fieldColumn[index.column()];
    // A column whose field the set lacks stays blank instead of failing.
    if (dataColumn < 0) return {};
    const QVariant stored = dataSet->Value(index.row(), dataColumn);
    if (role == StoredValueRole) return stored;
    const QString text = ColumnText(stored);
    // Labels are looked up by the plain text, so a code held as the double 1.0 finds the label of
    // "1"; a text without a label is shown as it is.
    return columns[index.column()].labels.value(text, text);
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns.size()) return {};
    if (role == Qt::DisplayRole) return columns[section].title;
    return {};
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    // Without Qt::ItemIsEditable views offer no editor for the cells.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
