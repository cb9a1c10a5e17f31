#include "window/toolkit/UniformRowView.h"

#include "window/toolkit/CachingStyle.h"
#include "window/toolkit/TextRowPainter.h"

#include <QAccessible>
#include <QEvent>
#include <QHoverEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

UniformRowView::UniformRowView(QWidget* parent) : QListView(parent) {
    // Every row has the same height; the geometry below relies on it.
    setUniformItemSizes(true);
    // The scroll bar repaints whole whenever the selection jumps: its groove
    // and arrows come from an image. It paints all of itself, so moving its
    // slider repaints it alone, not the frames behind it (set after the
    // style, whose polish clears it).
    verticalScrollBar()->setStyle(CachingStyle::Instance());
    verticalScrollBar()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void UniformRowView::setModel(QAbstractItemModel* model) {
    if (QAbstractItemModel* old = this->model())
        disconnect(old, &QAbstractItemModel::rowsRemoved, this, nullptr);
    QListView::setModel(model);
    // The scroll bar follows a removal once the rows are gone.
    if (model) {
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
            updateGeometries();
            viewport()->update();
        });
    }
}

int UniformRowView::RowCount() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

QModelIndex UniformRowView::RowIndex(int row) const {
    return model() ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

// Geometry. Row i lies at i x RowHeight() in the contents, as wide as the
// viewport; the vertical scroll bar counts rows or pixels as the scroll mode
// says. Nothing here visits more rows than the viewport shows. The overrides
// call QAbstractItemView's versions on purpose: QListView's would lay out
// every row.
// NOLINTBEGIN(bugprone-parent-virtual-call)

int UniformRowView::RowHeight() const {
    if (m_rowHeight == 0) {
        int height = 0;
        if (RowCount() > 0) {
            QStyleOptionViewItem option;
            initViewItemOption(&option);
            height = itemDelegate()->sizeHint(option, RowIndex(0)).height();
        }
        if (height <= 0)
            return qMax(1, fontMetrics().height()); // not kept: no row to measure yet
        m_rowHeight = height;
    }
    return m_rowHeight;
}

int UniformRowView::RowsPerPage() const {
    return qMax(1, viewport()->height() / RowHeight());
}

void UniformRowView::doItemsLayout() {
    // Called after a change of font or style.
    m_rowHeight = 0;
    QAbstractItemView::doItemsLayout();
}

void UniformRowView::reset() {
    m_rowHeight = 0;
    QAbstractItemView::reset();
    updateGeometries();
    viewport()->update();
}

void UniformRowView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
    viewport()->update();
}

void UniformRowView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
}

void UniformRowView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                 const QList<int>& roles) {
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

QRect UniformRowView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model())
        return {};
    const int height = RowHeight();
    return {-horizontalOffset(), index.row() * height - verticalOffset(), viewport()->width(),
            height};
}

QModelIndex UniformRowView::indexAt(const QPoint& point) const {
    const int y = point.y() + verticalOffset();
    if (point.x() < 0 || point.x() >= viewport()->width() || y < 0)
        return {};
    const int row = y / RowHeight();
    return row < RowCount() ? RowIndex(row) : QModelIndex();
}

int UniformRowView::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int UniformRowView::verticalOffset() const {
    const int value = verticalScrollBar()->value();
    return ScrollsPerItem() ? value * RowHeight() : value;
}

bool UniformRowView::isIndexHidden(const QModelIndex&) const {
    return false;
}

void UniformRowView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const QRect rect = visualRect(index);
    if (!rect.isValid())
        return;
    const QRect area = viewport()->rect();
    if (hint == EnsureVisible) {
        if (area.contains(rect)) {
            viewport()->update(rect);
            return;
        }
        if (rect.top() < area.top())
            hint = PositionAtTop;
        else if (rect.bottom() > area.bottom())
            hint = PositionAtBottom;
        else
            return;
    }
    QScrollBar* bar = verticalScrollBar();
    if (ScrollsPerItem()) {
        const int row = index.row();
        const int page = RowsPerPage();
        bar->setValue(hint == PositionAtTop      ? row
                      : hint == PositionAtBottom ? row - page + 1
                                                 : row - page / 2);
        return;
    }
    int value = bar->value();
    if (hint == PositionAtTop)
        value += rect.top();
    else if (hint == PositionAtBottom)
        value += qMin(rect.top(), rect.bottom() - area.height() + 1);
    else
        value += rect.top() - (area.height() - rect.height()) / 2;
    bar->setValue(value);
}

QModelIndex UniformRowView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
    const int count = RowCount();
    if (count == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return RowIndex(0);
    // A page moves so that the row left behind stays in view.
    const int page = qMax(1, RowsPerPage() - 1);
    int row = current.row();
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        --row;
        break;
    case MoveDown:
    case MoveNext:
        ++row;
        break;
    case MovePageUp:
        row -= page;
        break;
    case MovePageDown:
        row += page;
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = count - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break; // one column
    }
    return RowIndex(qBound(0, row, count - 1));
}

void UniformRowView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    // The rows under the rectangle's top and bottom edges and those between;
    // nothing when either edge is outside the rows.
    const QRect area = rect.normalized();
    const QModelIndex first = indexAt(QPoint(area.left(), area.top()));
    const QModelIndex last = indexAt(QPoint(area.right(), area.bottom()));
    QItemSelection selection;
    if (first.isValid() && last.isValid())
        selection.select(first, last);
    selectionModel()->select(selection, command);
}

QRegion UniformRowView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.model() != model())
            continue;
        const QRect top = visualRect(range.topLeft());
        const QRect bottom = visualRect(range.bottomRight());
        region += QRect(top.topLeft(), bottom.bottomRight()) & viewport()->rect();
    }
    return region;
}

void UniformRowView::updateGeometries() {
    const int count = RowCount();
    const int height = RowHeight();
    const int viewportHeight = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    if (ScrollsPerItem()) {
        const int page = RowsPerPage();
        bar->setSingleStep(1);
        bar->setPageStep(page);
        bar->setRange(0, count * height > viewportHeight ? count - page : 0);
    } else {
        bar->setSingleStep(height);
        bar->setPageStep(viewportHeight);
        bar->setRange(0, qMax(0, count * height - viewportHeight));
    }
    horizontalScrollBar()->setRange(0, 0); // rows are as wide as the viewport
    QAbstractItemView::updateGeometries();
}

void UniformRowView::scrollContentsBy(int dx, int dy) {
    QAbstractItemView::scrollContentsBy(dx, ScrollsPerItem() ? dy * RowHeight() : dy);
}

void UniformRowView::resizeEvent(QResizeEvent* event) {
    QAbstractItemView::resizeEvent(event);
}

QSize UniformRowView::viewportSizeHint() const {
    return QAbstractItemView::viewportSizeHint();
}

void UniformRowView::paintEvent(QPaintEvent* event) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    // The selection looks different with the focus elsewhere: the style
    // takes the inactive colours for items not marked active.
    if (!hasFocus() && !viewport()->hasFocus())
        option.state &= ~QStyle::State_Active;
    const QStyle::State state = option.state;
    const bool enabled = state.testFlag(QStyle::State_Enabled);
    const int height = RowHeight();
    const int offset = verticalOffset();
    const QRect dirty = event->rect();
    const int first = qMax(0, (dirty.top() + offset) / height);
    const int last = qMin(RowCount() - 1, (dirty.bottom() + offset) / height);
    QItemSelectionModel* selections = selectionModel();
    QAbstractItemDelegate* delegate = itemDelegate();
    const auto* plainText =
        PaintsPlainText() ? static_cast<const QStyledItemDelegate*>(delegate) : nullptr;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = RowIndex(row);
        option.rect = visualRect(index);
        option.state = state;
        if (selections->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (enabled)
            option.palette.setCurrentColorGroup(
                state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive);
        if (focus && index == current) {
            option.state |= QStyle::State_HasFocus;
            if (this->state() == EditingState)
                option.state |= QStyle::State_Editing;
        }
        option.state.setFlag(QStyle::State_MouseOver, index == m_hover);
        if (plainText) {
            option.index = index;
            option.features = QStyleOptionViewItem::HasDisplay;
            option.text = plainText->displayText(index.data(Qt::DisplayRole), option.locale);
            PaintTextRow(painter, option, this);
        } else {
            delegate->paint(&painter, option, index);
        }
    }
}

bool UniformRowView::PaintsPlainText() const {
    // Rows of one line of text, which the styles built on Qt's common item
    // painting draw alike; any other delegate or style paints its own rows.
    const QAbstractItemDelegate* delegate = itemDelegate();
    if (!delegate || delegate->metaObject() != &QStyledItemDelegate::staticMetaObject || wordWrap())
        return false;
    return DrawsFromOptionsAlone(*style());
}

bool UniformRowView::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        m_hover = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        break;
    case QEvent::HoverLeave:
        m_hover = QPersistentModelIndex();
        break;
    default:
        break;
    }
    return QListView::viewportEvent(event);
}

// After a scroll the item view asks where the pointer is, to update the row
// under it; on X that is a round trip to the server for every entry a search
// keystroke selects. With the pointer elsewhere no row is under it, and the
// answer would change nothing.
void UniformRowView::verticalScrollbarValueChanged(int value) {
    if (viewport()->underMouse()) {
        QListView::verticalScrollbarValueChanged(value);
        return;
    }
    if (verticalScrollBar()->maximum() == value && model() && model()->canFetchMore(rootIndex()))
        model()->fetchMore(rootIndex());
}

// The list view's own announcements ask its layout for the row's place among
// the shown rows; here every row is shown, so that place is the row.
void UniformRowView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
#if QT_CONFIG(accessibility)
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent focusEvent(this, QAccessible::Focus);
        focusEvent.setChild(current.row());
        QAccessible::updateAccessibility(&focusEvent);
    }
#endif
    QAbstractItemView::currentChanged(current, previous);
}

void UniformRowView::selectionChanged(const QItemSelection& selected,
                                      const QItemSelection& deselected) {
#if QT_CONFIG(accessibility)
    if (QAccessible::isActive()) {
        const QModelIndex added = selected.indexes().value(0);
        if (added.isValid()) {
            QAccessibleEvent addEvent(this, QAccessible::SelectionAdd);
            addEvent.setChild(added.row());
            QAccessible::updateAccessibility(&addEvent);
        }
        const QModelIndex removed = deselected.indexes().value(0);
        if (removed.isValid()) {
            QAccessibleEvent removeEvent(this, QAccessible::SelectionRemove);
            removeEvent.setChild(removed.row());
            QAccessible::updateAccessibility(&removeEvent);
        }
    }
#endif
    QAbstractItemView::selectionChanged(selected, deselected);
}
// NOLINTEND(bugprone-parent-virtual-call)
