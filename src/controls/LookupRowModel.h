#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVector>

class QSqlQuery;

// A column of the hint grid, from one group of FieldList.
struct LookupColumn {
    QString FieldName;
    QString Title;
    int Width = 0;
    bool Visible = true;
    bool Bold = false;
};

// The rows of the last lookup: every column of the select list, shown through
// the grid columns, painted in the colours that the colour columns hold.
class LookupRowModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetColumns(const QList<LookupColumn> &columns);
    const QList<LookupColumn> &Columns() const { return columns; }
    void SetColourFields(const QString &fontField, const QString &backField);

    // Takes every row of an executed query; the model is open afterwards.
    void Open(QSqlQuery &query);
    void Close();
    bool IsOpen() const { return !fields.isEmpty(); }

    // Every column of the select list as text; empty texts past the last row.
    QStringList RowTexts(int row) const;
    QString Value(int row, const QString &field) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void MapColumns();

    QList<LookupColumn> columns;
    QStringList fields;
    QList<QStringList> rows;
    QVector<int> columnField; // grid column -> select-list position, -1 when not fetched
    QString fontColourField;
    QString backColourField;
};
