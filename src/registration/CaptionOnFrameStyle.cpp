#include "registration/CaptionOnFrameStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>

namespace {

constexpr int kFrameTop = 9;      // the frame line, through the caption's middle
constexpr int kContentsTop = 16;  // below the line and its padding
constexpr int kCaptionLeft = 8;
constexpr int kCaptionPadding = 2;

const QStyleOptionGroupBox *groupBoxOption(const QStyleOptionComplex *option)
{
    return qstyleoption_cast<const QStyleOptionGroupBox *>(option);
}

bool isFlat(const QStyleOptionGroupBox *box)
{
    return box->features & QStyleOptionFrame::Flat;
}

}

CaptionOnFrameStyle *CaptionOnFrameStyle::Shared()
{
    static QPointer<CaptionOnFrameStyle> style;
    if (!style) {
        style = new CaptionOnFrameStyle;
        style->setParent(qApp); // lives as long as the application's own style
    }
    return style;
}

QRect CaptionOnFrameStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                                          const QWidget *widget) const
{
    const QStyleOptionGroupBox *box = control == CC_GroupBox ? groupBoxOption(option) : nullptr;
    if (!box) return QProxyStyle::subControlRect(control, option, sub, widget);
    const QRect r = box->rect;
    if (isFlat(box)) return sub == SC_GroupBoxLabel || sub == SC_GroupBoxCheckBox ? QRect() : r;
    switch (sub) {
    case SC_GroupBoxFrame: return r.adjusted(0, kFrameTop, 0, 0);
    case SC_GroupBoxContents: return r.adjusted(1, kContentsTop, -1, -1);
    case SC_GroupBoxLabel: {
        if (box->text.isEmpty()) return QRect();
        const QSize text(box->fontMetrics.horizontalAdvance(box->text) + 2 * kCaptionPadding, box->fontMetrics.height());
        return QRect(QPoint(r.left() + kCaptionLeft, r.top() + kFrameTop - text.height() / 2), text);
    }
    default: return QRect();
    }
}

QRect CaptionOnFrameStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    if (element == SE_GroupBoxLayoutItem) return option->rect;
    return QProxyStyle::subElementRect(element, option, widget);
}

QSize CaptionOnFrameStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                            const QWidget *widget) const
{
    if (type == CT_GroupBox) return size + QSize(2, kContentsTop + 1);
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void CaptionOnFrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                             const QWidget *widget) const
{
    const QStyleOptionGroupBox *box = control == CC_GroupBox ? groupBoxOption(option) : nullptr;
    if (!box) return QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (isFlat(box)) return;
    const QRect caption = subControlRect(control, option, SC_GroupBoxLabel, widget);
    painter->save();
    QRegion around(box->rect);
    if (!caption.isEmpty()) around -= caption;
    painter->setClipRegion(around);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(box->palette.color(QPalette::Mid));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(subControlRect(control, option, SC_GroupBoxFrame, widget)).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter->restore();
    if (!caption.isEmpty())
        drawItemText(painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, box->palette, box->state & State_Enabled,
                     box->text, QPalette::WindowText);
}
