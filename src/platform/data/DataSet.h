#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <vector>

class QSqlQuery;

// Rows of a query result held in memory with every column, a current row and
// cached edits. Nothing is ever written back to the database: whoever owns the
// data set writes its rows with statements of its own. Fields are found by
// name without regard to letter case, as hosts name their columns in capitals.
//
// Edits follow the usual record-buffer rules: changing a field puts the
// current row into editing; Post keeps the change, Cancel restores the row
// (and drops a row appended but not yet posted); moving to another row posts.
class DataSet : public QObject {
    Q_OBJECT
public:
    enum class RowState { Unchanged, Modified, Inserted };
    struct RemovedRow {
        QVariantList values;
        RowState state;
    };

    explicit DataSet(QObject *parent = nullptr);

    // Takes every remaining row of an executed query and its column names;
    // the first row becomes current. Replaces whatever the set held.
    void Load(QSqlQuery &query);
    // Empties the set; it holds no columns until the next Load.
    void Close();
    bool IsOpen() const { return open; }

    int RowCount() const { return int(states.size()); }
    int ColumnCount() const { return int(names.size()); }
    bool IsEmpty() const { return states.empty(); }
    const QStringList &FieldNames() const { return names; }
    // Position of a field, letter case ignored; -1 when there is none.
    int FieldIndex(const QString &name) const;

    // The current row, -1 when the set is empty. Moving posts a pending edit.
    int CurrentRow() const { return current; }
    void SetCurrentRow(int row);
    // Makes the first row current and announces it even when it already was,
    // so that a walk over the rows always starts by showing its first row.
    void First();
    void Next();
    // True once Next has moved past the last row (or the set is empty).
    bool Eof() const { return eof; }

    QVariant Value(int row, int column) const;
    // Field of the current row by name; a null value when the set is empty.
    QVariant FieldValue(const QString &name) const;
    // The field as text; a number in plain decimal form whatever type the driver gave it.
    QString FieldText(const QString &name) const;
    // Sets a field of the current row, putting the row into editing first.
    // Throws std::out_of_range for an unknown field or an empty set.
    void SetFieldValue(const QString &name, const QVariant &value);

    RowState State(int row) const { return states[size_t(row)]; }
    // Rows taken out with Remove that had come from the database, in order of removal.
    const std::vector<RemovedRow> &RemovedRows() const { return removed; }

    bool Editing() const { return editing; }
    // Puts the current row into editing; on an open empty set, appends a row to edit.
    void Edit();
    void Post();
    void Cancel();
    // Appends an empty row, makes it current and puts it into editing;
    // NewRecord fires before CurrentRowChanged so that defaults can be set.
    void Append();
    // Takes the current row out of the set; the next row (or the new last one) becomes current.
    void Remove();

signals:
    void CurrentRowChanged(int row);
    void NewRecord();
    // For views: the model adaptor follows the structure and values through these.
    void AboutToReset();
    void Reset();
    void AboutToAppend(int row);
    void Appended(int row);
    void AboutToRemove(int row);
    void Removed(int row);
    void ValueChanged(int row, int column);

private:
    // A value as held. Loaded texts are UTF-8: up to eight bytes (flags,
    // dates, times, most codes) in the cell itself, longer ones in `utf8`;
    // numbers lie in the cell, a loaded NULL has its column's type; anything
    // else (values set later, other types) is one of `variants`. A year of
    // cases is millions of values: a QVariant and a string of its own for
    // each made loading slow and freeing it slower.
    struct Cell {
        enum Kind : qint8 { Empty, TypedNull, Integer, Real, ShortText, Text, Variant };
        static constexpr int kShortText = 8;
        Kind kind = Empty;     // Empty: an appended row's invalid QVariant
        int length = 0;        // bytes of a text
        union {
            qint64 integer = 0;
            double real;
            char bytes[kShortText]; // of a ShortText
            qsizetype index;   // offset of a Text in `utf8`, position of a Variant
        };
    };

    void clearAll();
    void loadRows(QSqlQuery &query);
    void store(QVariant value, int column);
    void storeInteger(qint64 number);
    void storeReal(double number);
    void storeText(const char *utf8, int length);
    void storeVariant(QVariant value);
    void setValue(int row, int column, const QVariant &value);
    QVariantList rowValues(int row) const;
    void restoreRow(int row, const QVariantList &values);
    void moveTo(int row);

    QStringList names;
    QHash<QString, int> columnByName; // upper-case name -> position
    std::vector<Cell> cells;          // row after row
    std::vector<char> utf8;
    std::vector<QVariant> variants;
    std::vector<QMetaType> columnTypes;  // of the loaded NULLs
    std::vector<RowState> states;
    std::vector<RemovedRow> removed;
    int current = -1;
    bool open = false;
    bool eof = true;
    bool editing = false;
    bool appendedInEdit = false;   // the row in editing was appended and never posted
    QVariantList beforeEdit;       // the row as it was when editing began
};
