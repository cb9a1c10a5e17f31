#pragma once

class QPainter;
class QStyleOptionViewItem;
class QWidget;

// Paints one row of plain text in an item view exactly as the widget's style
// paints such an item (its panel, its text, elided when too wide, and its
// focus frame), but lays the text out once, and a text it must elide once
// more after cutting it. The style's own item painting lays each text out
// two to four times to find the rectangles it paints in, which is most of the
// cost of a full repaint of a long list after a jump.
// option holds the item as a delegate would fill it in: the text, the rect,
// the state, the font and the palette.
void PaintTextRow(QPainter& painter, const QStyleOptionViewItem& option, const QWidget* widget);
