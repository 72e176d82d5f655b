#pragma once

#include <QWidget>

class QTableView;

// The strip beside the hint grid with the numbers 0 to 12 that Ctrl+digit
// refers to, one beside each visible row.
class HintRowLabels : public QWidget {
public:
    HintRowLabels(QTableView *grid, QWidget *parent);

    static constexpr int LabelCount = 13;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTableView *grid;
};
