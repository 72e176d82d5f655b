/*
 * Keeps a query's result as text and serves it to a table view. Open copies the field names and
 * all rows, so the query is not needed afterwards. SetColumns, Open and Close each rebuild
 * columnField, which links grid columns to fetched fields by name, so columns can be set before or
 * after the rows arrive.
 */
#include "controls/LookupRowModel.h"

#include "platform/data/ColumnText.h"

#include <QColor>
#include <QFont>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Colour numbers carry red in the lowest byte; anything that is no number is black.
QColor ColourNumber(const QString &value)
{
    bool ok = false;
    const int n = value.toInt(&ok);
    // 255 gives pure red and 65280, which is 255 shifted by 8 bits, pure green.
    return ok ? QColor(n & 0xff, (n >> 8) & 0xff, (n >> 16) & 0xff) : QColor(Qt::black);
}

// Columns are named as the database spells them, whatever case the configuration uses.
int FieldPosition(const QStringList &fields, const QString &name)
{
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields.at(i).compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

}

void LookupRowModel::SetColumns(const QList<LookupColumn> &newColumns)
{
    beginResetModel();
    columns = newColumns;
    // The map is rebuilt before the reset ends, because views then ask for data, and data() needs
    // one columnField entry for each grid column.
    MapColumns();
    endResetModel();
}

void LookupRowModel::SetColourFields(const QString &fontField, const QString &backField)
{
    // No signal is sent, so rows already on screen change colour only when they are next painted.
    fontColourField = fontField;
    backColourField = backField;
}

void LookupRowModel::Open(QSqlQuery &query)
{
    beginResetModel();
    const QSqlRecord record = query.record();
    fields.clear();
    // The names come from the record, not from a row, so a result without rows still counts as
    // open.
    for (int i = 0; i < record.count(); ++i) fields << record.fieldName(i);
    rows.clear();
    // Reading goes on from the query's current position; a query already stepped forward would
    // lose its earlier rows.
    while (query.next()) {
        QStringList row;
        row.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i) row << ColumnText(query.value(i));
        rows << row;
    }
    MapColumns();
    endResetModel();
}

void LookupRowModel::Close()
{
    beginResetModel();
    fields.clear();
    rows.clear();
    MapColumns();
    endResetModel();
}

void LookupRowModel::MapColumns()
{
    columnField.clear();
    for (const LookupColumn &c : columns) columnField << FieldPosition(fields, c.FieldName);
}

QStringList LookupRowModel::RowTexts(int row) const
{
    if (row >= 0 && row < rows.size()) return rows.at(row);
    // One empty text for each field lets callers index the list as they would a real row; after
    // Close it has no entries.
    QStringList empty;
    for (qsizetype i = 0; i < fields.size(); ++i) empty << QString();
    return empty;
}

QString LookupRowModel::Value(int row, const QString &field) const
{
    const int i = FieldPosition(fields, field.trimmed());
    // An unknown field and a row out of range both give an empty text, which ColourNumber turns
    // into black.
    return i < 0 || row < 0 || row >= rows.size() ? QString() : rows.at(row).at(i);
}

int LookupRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows.size());
}

int LookupRowModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns.size());
}

QVariant LookupRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole: {
        const int field = columnField.at(index.column());
        return field < 0 ? QString() : rows.at(index.row()).at(field);
    }
    case Qt::ForegroundRole:
        // With no colour field set, the invalid variant leaves the choice to the view's palette.
        if (!fontColourField.isEmpty()) return ColourNumber(Value(index.row(), fontColourField));
        return {};
    case Qt::BackgroundRole:
        if (!backColourField.isEmpty()) return ColourNumber(Value(index.row(), backColourField));
        return {};
    case Qt::FontRole:
        if (columns.at(index.column()).Bold) {
            // Only boldness is set here; HintCellDelegate fills in the rest from the grid's font.
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default: return {};
    }
}

QVariant LookupRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns.size()) return columns.at(section).Title;
    return {};
}
