#pragma once

#include "platform/data/DataSet.h"

#include <QList>
#include <QString>

namespace Report {

// A data set as a template names it ("frxDBDataset1"): the rows of a query held in memory.
struct NamedDataSet {
    QString name;
    const DataSet *data = nullptr;
};
using DataSets = QList<NamedDataSet>;

// A value as a report prints it: whole numbers without a fraction, NULL as nothing.
QString PrintedText(const QVariant &value);

}
