#pragma once

class DataSetModel;
class QTableView;

// Shows a data set model in a read-only grid, one whole row selected: column
// widths from the model, the grid's current line following the data set's
// current row and a line chosen by the user becoming the current row. The
// view's model, set before binding, may be the data set model itself or
// proxies stacked over it; without one the grid shows the model directly.
void BindGrid(QTableView *view, DataSetModel *model);
