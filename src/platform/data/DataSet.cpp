/*
 * Keeps a query result as one flat run of cells, row after row, with one state per row, so the
 * cell count must stay rows times columns. Load fills the cells in a compact form and Value
 * rebuilds a QVariant from them on demand. A change goes through Edit, which saves a copy of the
 * row, and ends in Post, which compares with that copy, or Cancel, which restores it. Structural
 * changes happen between a pair of signals, because attached models must be told before and after.
 */
#include "platform/data/DataSet.h"

#include "platform/data/ColumnText.h"
#include "platform/oradb/oracells.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

DataSet::DataSet(QObject *parent) : QObject(parent) {}

// Sends no signals and leaves `open` alone; both are up to the caller. A pending edit is dropped,
// not posted.
void DataSet::clearAll()
{
    names.clear();
    columnByName.clear();
    cells.clear();
    utf8.clear();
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
        // When two columns share a name apart from letter case, the later one is found by name;
        // the earlier is reachable by position only.
        columnByName.insert(record.fieldName(c).toUpper(), c);
        columnTypes.push_back(record.field(c).metaType());
    }
    loadRows(query);
    // The row count follows from the cells: 12 cells under 4 columns make 3 rows. Without columns
    // the division must not happen.
    states.assign(names.isEmpty() ? 0 : cells.size() / size_t(names.size()), RowState::Unchanged);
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
    // Cleared even if the row is already current, so choosing the last row again after a finished
    // walk takes the set off its end.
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
    // On the last of 3 rows, 2 + 1 reaches the count: the row is posted and stays current, and
    // only `eof` tells that the walk is over.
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

// The embedded driver's rows are taken as it holds them, without a QVariant
// per value; other drivers' through QSqlQuery::value.
void DataSet::loadRows(QSqlQuery &query)
{
    if (!query.next()) return;
    std::vector<OraDb::CellView> row;
    if (!OraDb::ReadCurrentRow(query, row)) {
        do {
            for (int c = 0; c < ColumnCount(); ++c) store(query.value(c), c);
        } while (query.next());
        return;
    }
    // The first row has already been fetched to find out which driver this is, so it is stored
    // before the query advances.
    do {
        for (const OraDb::CellView &v : row) {
            switch (v.kind) {
            case OraDb::CellView::Null: cells.emplace_back().kind = Cell::TypedNull; break;
            case OraDb::CellView::Integer: storeInteger(v.integer); break;
            case OraDb::CellView::Real: storeReal(v.real); break;
            case OraDb::CellView::Text: storeText(v.data, v.size); break;
            case OraDb::CellView::Blob: storeVariant(QByteArray(v.data, v.size)); break;
            }
        }
    } while (query.next() && OraDb::ReadCurrentRow(query, row));
}

// Appends a value that another driver loaded to the cells.
void DataSet::store(QVariant value, int column)
{
    if (value.isNull()) {
        // TypedNull keeps no type of its own, and Value takes it from the column, so only a null
        // of exactly that type may use it.
        if (value.metaType() == columnTypes[size_t(column)]) cells.emplace_back().kind = Cell::TypedNull;
        else storeVariant(std::move(value)); // a null of another type stays what it is
        return;
    }
    // Only the types that Value gives back unchanged get a compact cell; an int, for one, would
    // return as a qlonglong, so it is kept as a variant.
    switch (value.typeId()) {
    case QMetaType::LongLong: storeInteger(value.toLongLong()); break;
    case QMetaType::Double: storeReal(value.toDouble()); break;
    case QMetaType::QString: {
        const QByteArray text = value.toString().toUtf8();
        storeText(text.constData(), int(text.size()));
        break;
    }
    default: storeVariant(std::move(value));
    }
}

void DataSet::storeInteger(qint64 number)
{
    Cell &into = cells.emplace_back();
    into.kind = Cell::Integer;
    into.integer = number;
}

void DataSet::storeReal(double number)
{
    Cell &into = cells.emplace_back();
    into.kind = Cell::Real;
    into.real = number;
}

void DataSet::storeText(const char *text, int length)
{
    Cell &into = cells.emplace_back();
    into.length = length;
    // The limit counts UTF-8 bytes, not characters: "20240315" fits with 8, while three Chinese
    // characters usually take 9 and go to `utf8`.
    if (length <= Cell::kShortText) {
        into.kind = Cell::ShortText;
        for (int i = 0; i < length; ++i) into.bytes[i] = text[i];
        return;
    }
    into.kind = Cell::Text;
    // Taken before the insert, while the size is still the start of this text. An offset survives
    // the vector's growth, a pointer would not.
    into.index = qsizetype(utf8.size());
    utf8.insert(utf8.end(), text, text + length);
}

void DataSet::storeVariant(QVariant value)
{
    Cell &into = cells.emplace_back();
    into.kind = Cell::Variant;
    into.index = qsizetype(variants.size());
    variants.push_back(std::move(value));
}

QVariant DataSet::Value(int row, int column) const
{
    const Cell &c = cells[size_t(row) * names.size() + column];
    switch (c.kind) {
    case Cell::Empty: return {};
    case Cell::TypedNull: return QVariant(columnTypes[size_t(column)]);
    case Cell::Integer: return qlonglong(c.integer);
    case Cell::Real: return c.real;
    case Cell::ShortText: return QString::fromUtf8(QByteArrayView(c.bytes, c.length)); // an empty text is not null
    case Cell::Text: return QString::fromUtf8(QByteArrayView(utf8.data() + c.index, c.length));
    case Cell::Variant: break;
    }
    return variants[size_t(c.index)];
}

// Turns the cell into a variant so that the value keeps the type it was set with. A second change
// reuses the slot, so typing does not add one per key. Text bytes the cell pointed to stay in
// `utf8` until clearAll, which keeps the offsets of other cells valid.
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
    // Checked before Edit, so an unknown name neither starts an edit nor appends a row to an empty
    // set.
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
        // Untouched cells keep their compact form and send no signal.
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
    // An edit that ends with the old values leaves the row Unchanged. An Inserted row stays
    // Inserted, however often it is edited.
    if (states[size_t(current)] == RowState::Unchanged && rowValues(current) != beforeEdit)
        states[size_t(current)] = RowState::Modified;
    beforeEdit.clear();
}

void DataSet::Cancel()
{
    if (!editing) return;
    // Remembered before the flags are cleared. Only a row never posted is dropped; one posted and
    // edited again goes back to its posted values.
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
    // There is a single `beforeEdit`, so the pending edit must end before another row takes it
    // over.
    Post();
    const int row = RowCount();
    emit AboutToAppend(row);
    cells.resize(cells.size() + names.size());
    states.push_back(RowState::Inserted);
    emit Appended(row);
    current = row;
    eof = false;
    beforeEdit = rowValues(row);
    // Set before NewRecord, so a handler that fills in defaults finds the row in editing and Edit
    // returns at once instead of starting over.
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
    // An Inserted row leaves no record, as it never came from the query.
    if (states[size_t(row)] != RowState::Inserted) removed.push_back({rowValues(row), states[size_t(row)]});
    emit AboutToRemove(row);
    const auto begin = cells.begin() + ptrdiff_t(size_t(row) * names.size());
    cells.erase(begin, begin + names.size());
    states.erase(states.begin() + row);
    emit Removed(row);
    // The next row has moved into the gap: removing row 0 of 3 leaves 0 current, removing row 2
    // gives 1, and removing the last one left gives -1.
    current = std::min(row, RowCount() - 1);
    eof = current < 0;
    emit CurrentRowChanged(current);
}
