#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Report {

// The rows a report reads from one data set; whoever registers it keeps it alive.
class DataSource {
public:
    virtual ~DataSource() = default;
    virtual QStringList FieldNames() const = 0;
    // Position of a field, letter case ignored; -1 when there is none.
    virtual int FieldIndex(const QString &name) const = 0;
    virtual int RowCount() const = 0;
    virtual QVariant Value(int row, int column) const = 0;
};

// A data set as a template names it ("frxDBDataset1").
struct NamedDataSet {
    QString name;
    const DataSource *data = nullptr;
};
using DataSets = QList<NamedDataSet>;

// A value as a report prints it: whole numbers without a fraction, NULL as nothing.
QString PrintedText(const QVariant &value);

}
