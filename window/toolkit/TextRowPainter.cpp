#include "window/toolkit/TextRowPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QWidget>

#include <cmath>

namespace {

QPalette::ColorGroup TextColorGroup(QStyle::State state) {
    if (!(state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
}

void PaintFocusFrame(QPainter& painter, const QStyleOptionViewItem& option, const QWidget* widget) {
    const QStyle* style = widget->style();
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &option, widget);
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    const QPalette::ColorGroup group =
        option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    focus.backgroundColor = option.palette.color(
        group, option.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, widget);
}

} // namespace

void PaintTextRow(QPainter& painter, const QStyleOptionViewItem& option, const QWidget* widget) {
    const QStyle* style = widget->style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, widget) + 1;

    // One layout of the text, at its natural width: that decides the text's
    // rectangle, and the same line, set to the rectangle's width, is drawn.
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    // Kept after the layout: without it the layout forgets its glyphs at the
    // end and shapes the text again to draw it.
    QTextLayout layout(option.text, option.font);
    layout.setCacheEnabled(true);
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    const bool oneLine = line.isValid() && !layout.createLine().isValid();
    QRect textRect = option.rect;
    bool fits = false;
    if (oneLine) {
        line.setLineWidth(qreal(INT_MAX / 256));
        const qreal width = line.naturalTextWidth();
        if (!option.showDecorationSelected) {
            const QSize natural(int(std::ceil(width)) + 2 * margin, int(std::ceil(line.height())));
            textRect = QStyle::alignedRect(option.direction, option.displayAlignment,
                                           natural.boundedTo(option.rect.size()), option.rect);
        }
        textRect.adjust(margin, 0, -margin, 0);
        fits = width <= textRect.width();
        // The line ends with the text, whatever the width: setting the width
        // again places it without shaping the text again.
        line.setLineWidth(textRect.width());
    }
    layout.endLayout();

    // Several lines: the style paints them.
    if (option.text.isEmpty() || !oneLine) {
        style->drawControl(QStyle::CE_ItemViewItem, &option, &painter, widget);
        return;
    }
    // Its place comes from the whole text, as the style's does: an elided
    // text has the same height.
    const QRect layoutRect = QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment,
                                                 layout.boundingRect().size().toSize(), textRect);
    // A text too wide for its rectangle is cut as the style cuts it, and the
    // cut text laid out on its own.
    QTextLayout elided;
    if (!fits) {
        elided.setText(QFontMetrics(option.font)
                           .elidedText(option.text, option.textElideMode, textRect.width()));
        elided.setFont(option.font);
        elided.setCacheEnabled(true);
        elided.setTextOption(textOption);
        elided.beginLayout();
        elided.createLine().setLineWidth(textRect.width());
        elided.endLayout();
    }

    painter.save();
    painter.setClipRect(option.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &painter, widget);
    const QPalette::ColorGroup group = TextColorGroup(option.state);
    painter.setPen(option.palette.color(
        group, option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    if (option.state & QStyle::State_Editing) {
        painter.setPen(option.palette.color(group, QPalette::Text));
        painter.drawRect(textRect.adjusted(-margin, 0, margin - 1, -1));
    }
    (fits ? layout : elided).draw(&painter, QPointF(textRect.x(), layoutRect.top()));
    if (option.state & QStyle::State_HasFocus)
        PaintFocusFrame(painter, option, widget);
    painter.restore();
}
