#pragma once

#include "platform/report/ReportTemplate.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Report {

// One thing of a template that will not print as its designer meant: where it
// stands (the element's line), whose it is (the object's or band's name) and why.
struct CheckFinding {
    int line = 0;
    QString name;
    QString text;
};

// The data a printout supplies: each data set's name and its columns.
using SuppliedData = QList<std::pair<QString, QStringList>>;

// Lists, in the order of the file, objects of kinds the engine does not draw,
// bands it does not print, expressions it cannot evaluate, display formats it
// does not apply, script procedures named by events (which never run), and
// data sets and fields the supplied data does not have.
QList<CheckFinding> CheckTemplate(const ReportTemplate &report, const SuppliedData &data);

}
