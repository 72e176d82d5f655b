#include "casequery/ClusterColumn.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSetModel.h"

ClusterColumn::ClusterColumn(DataSetModel *list, QObject *parent) : QIdentityProxyModel(parent), list(list)
{
    setSourceModel(list);
}

void ClusterColumn::SetGroups(const QHash<qint64, int> &numbers)
{
    groups = numbers;
    if (rowCount() > 0) emit dataChanged(index(0, Column()), index(rowCount() - 1, Column()));
}

int ClusterColumn::Column() const
{
    return list->columnCount();
}

int ClusterColumn::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Column() + 1;
}

QModelIndex ClusterColumn::index(int row, int column, const QModelIndex &parent) const
{
    if (column != Column()) return QIdentityProxyModel::index(row, column, parent);
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

QModelIndex ClusterColumn::parent(const QModelIndex &) const
{
    return {};
}

QModelIndex ClusterColumn::sibling(int row, int column, const QModelIndex &) const
{
    return index(row, column);
}

QModelIndex ClusterColumn::mapToSource(const QModelIndex &index) const
{
    if (index.isValid() && index.column() == Column()) return list->index(index.row(), 0);
    return QIdentityProxyModel::mapToSource(index);
}

QVariant ClusterColumn::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() != Column()) return QIdentityProxyModel::data(index, role);
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole && role != DataSetModel::StoredValueRole) return {};
    const DataSet *rows = list->Data();
    const int registration = rows->FieldIndex(QStringLiteral("DJID00"));
    if (registration < 0) return {};
    const auto group = groups.constFind(rows->Value(index.row(), registration).toLongLong());
    return group == groups.cend() ? QVariant() : QVariant(*group);
}

QVariant ClusterColumn::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section != Column()) return QIdentityProxyModel::headerData(section, orientation, role);
    return role == Qt::DisplayRole ? QVariant(QStringLiteral("聚集")) : QVariant();
}

Qt::ItemFlags ClusterColumn::flags(const QModelIndex &index) const
{
    if (index.isValid() && index.column() == Column()) return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return QIdentityProxyModel::flags(index);
}
