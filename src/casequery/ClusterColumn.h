#pragma once

#include <QHash>
#include <QIdentityProxyModel>

class DataSetModel;

// The list's columns and one more after them, "聚集": the number of the
// possible cluster that a listed case belongs to, empty for the others.
class ClusterColumn : public QIdentityProxyModel {
    Q_OBJECT
public:
    explicit ClusterColumn(DataSetModel *list, QObject *parent = nullptr);

    // Group numbers by registration id (DJID00).
    void SetGroups(const QHash<qint64, int> &groups);
    int Column() const;

    int columnCount(const QModelIndex &parent = {}) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex &index) const override;
    // A cell of 聚集 stands for its row: the grid's current row follows it.
    QModelIndex mapToSource(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    DataSetModel *list;
    QHash<qint64, int> groups;
};
