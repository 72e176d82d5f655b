#include "DataSet.h"

#include "ColumnText.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

DataSet::DataSet(QObject *parent) : QObject(parent) {}

void DataSet::clearAll()
{
    names.clear();
    columnByName.clear();
    cells.clear();
    states.clear();
    removed.clear();
    beforeEdit.clear();
    editing = appendedInEdit = false;
    current = -1;
    eof = true;
}

void DataSet::Load(QSqlQuery &query)
{
    emit AboutToReset();
    clearAll();
    const QSqlRecord record = query.record();
    for (int c = 0; c < record.count(); ++c) {
        names.append(record.fieldName(c));
        columnByName.insert(record.fieldName(c).toUpper(), c);
    }
    const int columns = int(names.size());
    while (query.next())
        for (int c = 0; c < columns; ++c) cells.push_back(query.value(c));
    states.assign(columns ? cells.size() / size_t(columns) : 0, RowState::Unchanged);
    open = true;
    current = states.empty() ? -1 : 0;
    eof = states.empty();
    emit Reset();
    if (current >= 0) emit CurrentRowChanged(current);
}

void DataSet::Close()
{
    emit AboutToReset();
    clearAll();
    open = false;
    emit Reset();
}

int DataSet::FieldIndex(const QString &name) const
{
    return columnByName.value(name.toUpper(), -1);
}

void DataSet::SetCurrentRow(int row)
{
    if (row < 0 || row >= RowCount()) return;
    eof = false;
    if (row == current) return;
    Post();
    moveTo(row);
}

void DataSet::First()
{
    if (IsEmpty()) return;
    Post();
    eof = false;
    moveTo(0);
}

void DataSet::Next()
{
    if (current + 1 >= RowCount()) {
        Post();
        eof = true;
        return;
    }
    SetCurrentRow(current + 1);
}

void DataSet::moveTo(int row)
{
    current = row;
    emit CurrentRowChanged(current);
}

QVariant DataSet::FieldValue(const QString &name) const
{
    const int column = FieldIndex(name);
    if (column < 0 || current < 0) return {};
    return Value(current, column);
}

QString DataSet::FieldText(const QString &name) const
{
    return ColumnText(FieldValue(name));
}

void DataSet::SetFieldValue(const QString &name, const QVariant &value)
{
    const int column = FieldIndex(name);
    if (column < 0) throw std::out_of_range("no field " + name.toStdString());
    Edit();
    if (current < 0) throw std::out_of_range("no current row to set " + name.toStdString());
    cell(current, column) = value;
    emit ValueChanged(current, column);
}

QVariantList DataSet::rowValues(int row) const
{
    const auto begin = cells.begin() + ptrdiff_t(size_t(row) * names.size());
    return QVariantList(begin, begin + names.size());
}

void DataSet::restoreRow(int row, const QVariantList &values)
{
    for (int c = 0; c < ColumnCount(); ++c) {
        if (cell(row, c) == values[c]) continue;
        cell(row, c) = values[c];
        emit ValueChanged(row, c);
    }
}

void DataSet::Edit()
{
    if (editing || !open) return;
    if (current < 0) {
        Append();
        return;
    }
    beforeEdit = rowValues(current);
    editing = true;
}

void DataSet::Post()
{
    if (!editing) return;
    editing = appendedInEdit = false;
    if (states[size_t(current)] == RowState::Unchanged && rowValues(current) != beforeEdit)
        states[size_t(current)] = RowState::Modified;
    beforeEdit.clear();
}

void DataSet::Cancel()
{
    if (!editing) return;
    const bool dropRow = appendedInEdit;
    editing = appendedInEdit = false;
    if (dropRow) {
        Remove();
        return;
    }
    restoreRow(current, beforeEdit);
    beforeEdit.clear();
}

void DataSet::Append()
{
    if (!open) throw std::logic_error("appending to a closed data set");
    Post();
    const int row = RowCount();
    emit AboutToAppend(row);
    cells.resize(cells.size() + names.size());
    states.push_back(RowState::Inserted);
    emit Appended(row);
    current = row;
    eof = false;
    beforeEdit = rowValues(row);
    editing = appendedInEdit = true;
    emit NewRecord();
    emit CurrentRowChanged(current);
}

void DataSet::Remove()
{
    if (current < 0) return;
    editing = appendedInEdit = false;
    beforeEdit.clear();
    const int row = current;
    if (states[size_t(row)] != RowState::Inserted) removed.push_back({rowValues(row), states[size_t(row)]});
    emit AboutToRemove(row);
    const auto begin = cells.begin() + ptrdiff_t(size_t(row) * names.size());
    cells.erase(begin, begin + names.size());
    states.erase(states.begin() + row);
    emit Removed(row);
    current = std::min(row, RowCount() - 1);
    eof = current < 0;
    emit CurrentRowChanged(current);
}
