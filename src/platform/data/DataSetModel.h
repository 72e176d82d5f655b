#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>

class DataSet;

// A read-only table over a data set: the columns are chosen and titled by the
// caller, and a column may show a label in place of the stored code
// (Y -> 是). The model follows the data set's rows and values as they change.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
        int width = 80;                 // pixels, for the view
        QHash<QString, QString> labels; // stored code -> shown text; codes not listed show as stored
    };

    // Role carrying a cell's stored value, unaffected by labels.
    static constexpr int StoredValueRole = Qt::UserRole + 1;

    explicit DataSetModel(DataSet *data, QList<Column> columns, QObject *parent = nullptr);

    DataSet *Data() const { return dataSet; }
    const QList<Column> &Columns() const { return columns; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void resolveFields();
    int modelColumnOf(int dataColumn) const;

    DataSet *dataSet;
    QList<Column> columns;
    QList<int> fieldColumn; // per model column: the data set's column, -1 when it has no such field
};
