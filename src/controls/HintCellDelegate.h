#pragma once

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

// Paints a cell of the hint grid in one pass: its ground (the selection, or
// the row's colour), then its text on one line, cut with an ellipsis. The
// list is refilled at every keystroke: the texts are laid out once and kept,
// since the next keystroke mostly lists rows already shown.
class HintCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const QStaticText &LaidOut(const QString &text, const QFont &face) const;

    mutable QFont laidOutFace; // the grid's face the texts were laid out in
    mutable QHash<QString, QStaticText> laidOut; // by text, a bold one marked
};
