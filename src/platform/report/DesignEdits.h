#pragma once

#include "platform/report/DesignDocument.h"

#include <QMap>

namespace Report {

// The edits of the designer, each one undoable step on the document's selection.
namespace DesignEdits {

constexpr double kGridMm = 1;      // the grid items snap to
double Snap(double units);         // to the nearest line of the grid

// Rectangles as the elements hold them (objects relative to their band).
QMap<ItemPath, QRectF> RectsOf(const DesignDocument &d, const QList<ItemPath> &items);
void SetRects(Element &root, const QMap<ItemPath, QRectF> &rects);
// The rectangles moved, or resized (never below nothing), by delta; a band
// keeps its place across the page, so it follows only the vertical part.
QMap<ItemPath, QRectF> Moved(QMap<ItemPath, QRectF> rects, const QPointF &delta);
QMap<ItemPath, QRectF> Resized(QMap<ItemPath, QRectF> rects, const QSizeF &delta);

// The selection moved or resized by a step in units (the arrow keys).
void MoveSelection(DesignDocument &d, const QPointF &delta);
void ResizeSelection(DesignDocument &d, const QSizeF &delta);

enum class Alignment { Left, Right, Top, Bottom, HorizontalCentre, VerticalCentre, SameWidth, SameHeight };
// The selected objects lined up with (or sized as) the first one selected.
void Align(DesignDocument &d, Alignment how);

// A new object of the tag ("TfrxMemoView", ...) in the band, at a point of the band; selected.
ItemPath AddObject(DesignDocument &d, const ItemPath &band, const QString &tag, const QPointF &at,
                   const QList<std::pair<QString, QString>> &attributes = {});
// A new band of the tag below the page's last band; selected.
ItemPath AddBand(DesignDocument &d, int page, const QString &tag);
// The expression a memo's text binds a field with: [ds."F"].
QString FieldExpression(const QString &dataSet, const QString &field);
// A field of a data set: into the text of the selected memos, or as a new memo in the selected band.
void InsertField(DesignDocument &d, const QString &dataSet, const QString &field);

void DeleteSelection(DesignDocument &d);
// The selected objects, to paste elsewhere.
QList<Element> CopySelection(const DesignDocument &d);
// Copies pasted into the selected band (or the band of the first selected object),
// renamed, a grid step lower and to the right than their originals; selected.
void Paste(DesignDocument &d, const QList<Element> &copies);

// The band of the selection that new objects and pasted copies go to; invalid when none.
ItemPath TargetBand(const DesignDocument &d);

}

}
