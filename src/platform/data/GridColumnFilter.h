#pragma once

#include <QObject>

class ColumnFilterProxy;
class QTableView;

// The column filter of a grid: asks for a condition on the column that holds
// the grid's cursor, starting from the current cell, and adds it to the
// grid's filter proxy. Issues no statement; works on the rows the grid holds.
class GridColumnFilter : public QObject {
    Q_OBJECT
public:
    GridColumnFilter(QTableView *grid, ColumnFilterProxy *proxy, QObject *parent = nullptr);

    // True when a condition was confirmed and added; a cancelled dialog adds none.
    bool Execute();

private:
    QTableView *grid;
    ColumnFilterProxy *proxy;
};
