#pragma once

#include "platform/report/DesignDocument.h"

#include <QMap>
#include <QWidget>

namespace Report {

// The drag of a field from the field list: its expression, [ds."FIELD"].
inline const QString kFieldMime = QStringLiteral("application/x-corvane-report-field");

// What the tool bar has chosen: the kind of object a click adds (none: select),
// and whether moves and sizes snap to the grid.
struct DesignTool {
    QString addTag;
    bool snap = true;
    double zoom = 1;      // widget pixels per unit
};

// One report page as it will print: the paper with its margins, rulers and
// grid in millimetres, the bands stacked with their captions, their objects;
// selecting, moving and resizing with the mouse and the arrow keys.
class DesignCanvas : public QWidget {
    Q_OBJECT
public:
    DesignCanvas(DesignDocument &document, int page, DesignTool &tool, QWidget *parent = nullptr);

    int Page() const { return page; }
    // Widget pixels of a point on the page's design (units of 96 per inch), and back.
    QPointF ToWidget(const QPointF &units) const;
    QPointF ToUnits(const QPointF &widget) const;
    QRectF ToWidget(const QRectF &units) const;
    void Refresh();

signals:
    void ObjectAdded();       // the add tool has done its work

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // A field dragged from the field list becomes a memo where it is dropped.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    enum class Drag { None, Move, Resize, Rubber };

    QSizeF PaperUnits() const;
    QList<ItemPath> Objects() const;                  // of every band of the page, in drawing order
    std::optional<ItemPath> ObjectAt(const QPointF &units) const;
    std::optional<ItemPath> BandAt(const QPointF &units) const;   // its body or its caption
    // Where a new object goes: the band under the point and the point in it, on the grid when snapping.
    std::optional<std::pair<ItemPath, QPointF>> PlaceAt(const QPointF &units) const;
    QRectF CaptionRect(const ItemPath &band) const;   // in units, above the band
    bool OnResizeHandle(const QPointF &widget) const;
    void BeginDrag(Drag kind, const QPointF &units);
    void DragTo(const QPointF &units);
    void SelectInRubberBand(bool adding);

    void DrawRulers(QPainter &p) const;
    void DrawGrid(QPainter &p) const;
    void DrawBand(QPainter &p, const ItemPath &band) const;
    void DrawObjects(QPainter &p) const;
    void DrawSelection(QPainter &p) const;

    DesignDocument &document;
    const int page;
    DesignTool &tool;
    Drag drag = Drag::None;
    QPointF pressUnits;
    QMap<ItemPath, QRectF> startRects;
    QRectF rubber;                                     // in units
};

}
