#pragma once

#include "platform/report/ReportTemplate.h"

#include <QList>
#include <QSizeF>
#include <QStringList>

namespace Report {

// An object as it prints: its rectangle on the page in units of 96 per inch,
// its text with every expression evaluated.
struct PlacedObject {
    ReportObject object;
    bool checked = false; // check boxes
};

struct PreparedPage {
    QSizeF size;          // the paper, in units
    QList<PlacedObject> objects;
};

// The pages that preview, printout and PDF all draw, and what could not be
// rendered as the template asked (each said once).
struct PreparedReport {
    QList<PreparedPage> pages;
    QStringList notices;
    QString exportName; // proposed for the file it is exported to, without a suffix

    // Pages that hold the text, from the page given; -1 when none does.
    int FindText(const QString &text, int fromPage, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
};

}
