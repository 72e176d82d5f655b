/*
 * Keeps a query's result in memory as field names and rows, and formats single values as the text
 * a report prints.
 */
#include "ReportDataSet.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace Report {

// The query must already be executed; earlier contents are dropped first.
void DataSet::Fill(QSqlQuery &query)
{
    Clear();
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) fields << record.fieldName(i);
    while (query.next()) {
        QVariantList row;
        row.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i) row << query.value(i);
        rows << row;
    }
}

void DataSet::Clear()
{
    fields.clear();
    rows.clear();
}

// Field names as databases report them, in any case.
int DataSet::FieldIndex(const QString &field) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool DataSet::HasField(const QString &field) const
{
    return FieldIndex(field) >= 0;
}

QString DataSet::Text(int row, const QString &field) const
{
    const int index = FieldIndex(field);
    // An unknown field or a row out of range gives empty text.
    if (index < 0 || row < 0 || row >= rows.size()) return {};
    return PrintedText(rows.at(row).value(index));
}

QString PrintedText(const QVariant &value)
{
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        // The limit keeps the cast to qint64 in range: 1250000.0 prints as 1250000, while 0.1 +
        // 0.2 goes on to 15 digits and prints as 0.3.
        if (std::abs(d) < 1e15 && d == std::trunc(d)) return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    return value.toString();
}

}
