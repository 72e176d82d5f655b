#pragma once

#include "platform/report/DesignDocument.h"

#include <QTreeWidget>

namespace Report {

// The bands and objects of every page as a tree that shows the document's
// selection and selects in it.
class ItemTree : public QTreeWidget {
    Q_OBJECT
public:
    ItemTree(DesignDocument &document, QWidget *parent = nullptr);

    void Refresh();        // built again only when bands or objects come, go or are renamed
    void ShowSelection();

private:
    void TreeSelectionChanged();

    DesignDocument &document;
    QStringList shape;
    bool syncing = false;
};

}
