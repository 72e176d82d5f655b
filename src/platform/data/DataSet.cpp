#include "DataSet.h"

#include "ColumnText.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

DataSet::DataSet(QObject *parent) : QObject(parent) {}

void DataSet::clearAll()
{
    names.clear();
    columnByName.clear();
    cells.clear();
    texts.clear();
    variants.clear();
    columnTypes.clear();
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
        columnTypes.push_back(record.field(c).metaType());
    }
    const int columns = int(names.size());
    while (query.next())
        for (int c = 0; c < columns; ++c) store(query.value(c), c);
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

// Appends a loaded value to the cells.
void DataSet::store(QVariant value, int column)
{
    Cell &into = cells.emplace_back();
    if (value.isNull() && value.metaType() == columnTypes[size_t(column)]) {
        into.kind = Cell::TypedNull;
    } else if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        into.kind = Cell::Text;
        into.index = texts.size();
        into.length = int(text.size());
        texts.append(text);
    } else {
        into.kind = Cell::Variant;
        into.index = qsizetype(variants.size());
        variants.push_back(std::move(value));
    }
}

QVariant DataSet::Value(int row, int column) const
{
    const Cell &c = cells[size_t(row) * names.size() + column];
    switch (c.kind) {
    case Cell::Empty: return {};
    case Cell::TypedNull: return QVariant(columnTypes[size_t(column)]);
    case Cell::Text: return QString(texts.constData() + c.index, c.length);
    case Cell::Variant: break;
    }
    return variants[size_t(c.index)];
}

void DataSet::setValue(int row, int column, const QVariant &value)
{
    Cell &c = cells[size_t(row) * names.size() + column];
    if (c.kind == Cell::Variant) {
        variants[size_t(c.index)] = value;
        return;
    }
    c.kind = Cell::Variant;
    c.index = qsizetype(variants.size());
    variants.push_back(value);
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
    setValue(current, column, value);
    emit ValueChanged(current, column);
}

QVariantList DataSet::rowValues(int row) const
{
    QVariantList values;
    values.reserve(names.size());
    for (int c = 0; c < ColumnCount(); ++c) values.append(Value(row, c));
    return values;
}

void DataSet::restoreRow(int row, const QVariantList &values)
{
    for (int c = 0; c < ColumnCount(); ++c) {
        if (Value(row, c) == values[c]) continue;
        setValue(row, c, values[c]);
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
