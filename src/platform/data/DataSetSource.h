#pragma once

#include "platform/data/DataSet.h"
#include "platform/report/ReportDataSet.h"

// A data set as a report reads it: its rows as they stand, pending edits included.
class DataSetSource final : public Report::DataSource {
public:
    explicit DataSetSource(const DataSet &data) : data(data) {}
    QStringList FieldNames() const override { return data.FieldNames(); }
    int FieldIndex(const QString &name) const override { return data.FieldIndex(name); }
    int RowCount() const override { return data.RowCount(); }
    QVariant Value(int row, int column) const override { return data.Value(row, column); }

private:
    const DataSet &data;
};
