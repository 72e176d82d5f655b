/*
 * Paints the row numbers beside the grid, reading the row height and the first row's position from
 * the grid at each paint.
 */
#include "controls/HintRowLabels.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>

HintRowLabels::HintRowLabels(QTableView *grid, QWidget *parent) : QWidget(parent), grid(grid)
{
    setFixedWidth(11);
    // Two-digit labels have to fit the narrow strip.
    QFont bold = font();
    bold.setBold(true);
    bold.setPixelSize(9);
    bold.setStretch(QFont::SemiCondensed);
    setFont(bold);
}

void HintRowLabels::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int rowHeight = grid->verticalHeader()->defaultSectionSize();
    // Global coordinates link the two widgets whatever their parents are; the viewport begins
    // below the column header.
    int top = mapFromGlobal(grid->viewport()->mapToGlobal(QPoint(0, 0))).y(); // the first data row
    // With top 24, rows of 20 and a height of 100, labels 0 to 3 are drawn.
    for (int label = 0; label < LabelCount && top < height(); ++label, top += rowHeight) {
        p.setPen(Qt::blue);
        p.drawText(QRect(0, top, width(), rowHeight), Qt::AlignCenter, QString::number(label));
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, top + rowHeight - 1, width(), top + rowHeight - 1);
    }
}
