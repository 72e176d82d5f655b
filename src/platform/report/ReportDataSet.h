#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlQuery;

namespace Report {

// Rows of one named data set that a template binds ("frxDBDataset1", ...).
// Filled from a query result; the report reads it and never changes it.
class DataSet {
public:
    explicit DataSet(QString name = {}) : name(std::move(name)) {}

    // Takes every row of an executed query; the query's own state is untouched otherwise.
    void Fill(QSqlQuery &query);
    void Clear();

    const QString &Name() const { return name; }
    int RowCount() const { return int(rows.size()); }
    bool HasField(const QString &field) const;
    // The field of a row as printed text; empty for NULL, an unknown field or a row past the end.
    QString Text(int row, const QString &field) const;

    QStringList fields;
    QList<QVariantList> rows;

private:
    int FieldIndex(const QString &field) const;

    QString name;
};

// A value as a report prints it: whole numbers without a fraction, NULL as nothing.
QString PrintedText(const QVariant &value);

}
