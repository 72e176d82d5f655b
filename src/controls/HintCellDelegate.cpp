/*
 * Draws a cell without the style's help: the ground first, then the text in the model's or the
 * palette's colour. Texts that fit are drawn from layouts that LaidOut keeps between paints; wider
 * ones are elided afresh each time. A change of the grid's font empties the kept layouts.
 */
#include "controls/HintCellDelegate.h"

#include <QPainter>

namespace {

constexpr int kTextMargin = 3;

// The cell's ground: the selection, or the row's colour.
void paintGround(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index, QPalette::ColorGroup group)
{
    // The selection hides the row's colour. A model without a colour returns an invalid variant,
    // which converts to no brush, so the palette's base is used.
    if (option.state & QStyle::State_Selected) painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    else if (const QVariant ground = index.data(Qt::BackgroundRole); ground.canConvert<QBrush>())
        painter->fillRect(option.rect, ground.value<QBrush>());
    else painter->fillRect(option.rect, option.palette.brush(group, QPalette::Base));
}

}

void HintCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                               : QPalette::Inactive;
    paintGround(painter, option, index, group);
    const QVariant ink = index.data(Qt::ForegroundRole);
    painter->setPen((option.state & QStyle::State_Selected) ? option.palette.color(group, QPalette::HighlightedText)
                    : ink.canConvert<QColor>()               ? ink.value<QColor>()
                                                             : option.palette.color(group, QPalette::Text));
    const QVariant font = index.data(Qt::FontRole);
    // The model's font may set only boldness; resolve takes the rest from the grid's font.
    const QFont face = font.isValid() ? font.value<QFont>().resolve(option.font) : option.font;
    painter->setFont(face);
    const QRect box = option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
    const QString text = index.data(Qt::DisplayRole).toString();
    // The keys in laidOut do not record the font, so layouts made in the former one must go before
    // any lookup.
    if (option.font != laidOutFace) {
        laidOut.clear();
        laidOutFace = option.font;
    }
    const QStaticText &line = LaidOut(text, face);
    if (line.size().width() <= box.width()) {
        painter->drawStaticText(QPointF(box.left(), box.top() + (box.height() - line.size().height()) / 2), line);
        return;
    }
    painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      QFontMetrics(face).elidedText(text, Qt::ElideRight, box.width()));
}

// The reference points into the hash: use it before the next call, which may insert or clear.
// Cells may differ from the grid's font only in boldness, the one trait the key records.
const QStaticText &HintCellDelegate::LaidOut(const QString &text, const QFont &face) const
{
    constexpr qsizetype kKept = 4096; // some eighty searches' rows
    const QString key = face.bold() ? QChar(1) + text : text;
    if (auto found = laidOut.constFind(key); found != laidOut.cend()) return *found;
    if (laidOut.size() >= kKept) laidOut.clear();
    QStaticText line(text);
    // Without this, a value that looks like markup would be drawn as rich text.
    line.setTextFormat(Qt::PlainText);
    line.setPerformanceHint(QStaticText::AggressiveCaching);
    line.prepare(QTransform(), face);
    return *laidOut.insert(key, line);
}
