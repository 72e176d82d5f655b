#pragma once

#include <QProxyStyle>

// Group boxes whose caption sits on the frame line, as the host's toolkit
// draws them: a whole line less per group than the desktop style's caption
// above the frame. A flat box is a frameless holder. Set on the group boxes
// alone, so that no other control pays for a style of its own.
class CaptionOnFrameStyle : public QProxyStyle {
public:
    static CaptionOnFrameStyle *Shared();

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
};
