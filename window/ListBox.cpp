/*
 * Shows sorted texts, each with a number, as a single-selection list that works out its rows'
 * places by arithmetic instead of QListView's layout. Changes to the entries go through
 * EntryModel's begin and end calls, with m_quiet raised so that selection changes they cause emit
 * no Click. The model's signals then bring the view to refit the scroll bar and repaint. Painting,
 * hit testing and scrolling all rest on RowHeight() and verticalOffset(), so a change to one of
 * these moves them all. AddItem and CompareBeginning need the entries to stay in m_collator's
 * order.
 */
#include "ListBox.h"

#include <QAbstractListModel>
#include <QAccessible>
#include <QEvent>
#include <QHoverEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

// ListBox reads entries directly, but rows must come and go through the methods below: their begin
// and end calls keep the view's selection and persistent indexes in step with the list.
class EntryModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    QList<ListBox::Entry> entries;

    // The list is flat: a valid parent is an entry, and entries have no children.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : int(entries.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= entries.size())
            return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return entries[index.row()].text;
        return {};
    }

    void insertAt(int row, ListBox::Entry entry) {
        beginInsertRows({}, row, row);
        entries.insert(row, std::move(entry));
        endInsertRows();
    }

    void removeAt(int row) {
        beginRemoveRows({}, row, row);
        entries.removeAt(row);
        endRemoveRows();
    }

    // The reset drops the selection and the current entry, unlike insertAt and removeAt, which let
    // those of the remaining rows move along.
    void replaceAll(QList<ListBox::Entry> all) {
        beginResetModel();
        entries = std::move(all);
        endResetModel();
    }
};

ListBox::ListBox(QWidget* parent) : QListView(parent), m_model(new EntryModel(this)) {
    // Upper and lower case sort as equal; AddItem, AddItems and CompareBeginning must share this
    // one collator, or searches would not match the order.
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row has the same height; the geometry below relies on it.
    setUniformItemSizes(true);
    // setModel has just given the view a new selection model, so this connection must come after
    // it. A selection that becomes empty emits no Click, since ListIndex() is then -1.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_quiet && ListIndex() >= 0)
            emit Click();
    });
    connect(this, &QAbstractItemView::doubleClicked, this, &ListBox::DblClick);
    // The scroll bar follows a removal once the rows are gone.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        updateGeometries();
        viewport()->update();
    });
}

ListBox::~ListBox() = default;

// Finds the place by binary search and returns it. A text equal to ones already there goes after
// them: "B" added to "A", "b", "C" lands at row 2.
int ListBox::AddItem(const QString& text) {
    auto& entries = m_model->entries;
    const auto at = std::upper_bound(
        entries.cbegin(), entries.cend(), text,
        [this](const QString& t, const Entry& e) { return m_collator.compare(t, e.text) < 0; });
    const int row = int(at - entries.cbegin());
    m_quiet = true;
    m_model->insertAt(row, Entry{text, 0});
    m_quiet = false;
    return row;
}

// One sort and one reset instead of an insertion per entry. The old entries stand first in the
// joined list and the sort is stable, so among equal texts they stay ahead of the added ones, as
// with AddItem. The selection is lost in the reset.
void ListBox::AddItems(QList<Entry> added) {
    QList<Entry> all = m_model->entries;
    all.append(std::move(added));
    std::stable_sort(all.begin(), all.end(), [this](const Entry& a, const Entry& b) {
        return m_collator.compare(a.text, b.text) < 0;
    });
    m_quiet = true;
    m_model->replaceAll(std::move(all));
    m_quiet = false;
}

// An index outside the list is ignored. Afterwards nothing is selected, whichever entry was
// removed, and no Click tells of it.
void ListBox::RemoveItem(int index) {
    if (index < 0 || index >= ListCount())
        return;
    m_quiet = true;
    m_model->removeAt(index);
    // The view would select a neighbour of the removed entry by itself.
    selectionModel()->clearSelection();
    m_quiet = false;
}

void ListBox::Clear() {
    m_quiet = true;
    m_model->replaceAll({});
    m_quiet = false;
}

int ListBox::ListCount() const {
    return int(m_model->entries.size());
}

QString ListBox::List(int index) const {
    if (index < 0 || index >= ListCount())
        return {};
    return m_model->entries[index].text;
}

// AddItem also stores 0, so a 0 does not tell a bad index from an entry without a number of its
// own.
qint32 ListBox::ItemData(int index) const {
    if (index < 0 || index >= ListCount())
        return 0;
    return m_model->entries[index].itemData;
}

// Tells a binary search which way to go: 1 when the entry sorts before the beginning (look further
// down), -1 when it is at or past pastEnd (look further up), 0 when it lies between. With text "b"
// and pastEnd "c", "Anna" gives 1, "Bo" 0 and "Cia" -1. The index is not checked and must be in
// range.
int ListBox::CompareBeginning(const Beginning& beginning, int index) const {
    const QString& entry = m_model->entries[index].text;
    if (m_collator.compare(entry, beginning.text) < 0)
        return 1;
    if (m_collator.compare(entry, beginning.pastEnd) >= 0)
        return -1;
    return 0;
}

// No dataChanged is needed, since the model's data() does not give out this number.
void ListBox::SetItemData(int index, qint32 value) {
    if (index >= 0 && index < ListCount())
        m_model->entries[index].itemData = value;
}

// The selection counts, not the current index: clearSelection() leaves the current index where it
// was, so the two can differ, as after RemoveItem.
int ListBox::ListIndex() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

// m_quiet is not raised here, so choosing another entry emits Click just as the user's click does.
// Choosing the one already selected changes nothing and emits none; an index outside the list
// clears the selection.
void ListBox::SetListIndex(int index) {
    if (index < 0 || index >= ListCount()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex at = m_model->index(index);
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    scrollTo(at);
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index,
                                                              const QEvent* event) const {
    QItemSelectionModel::SelectionFlags flags = QListView::selectionCommand(index, event);
    if (!event)
        return flags;
    // A click below the last entry would clear the selection.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    // Ctrl+click and Ctrl+Space on the selected entry would deselect it.
    if (flags & QItemSelectionModel::Deselect)
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return flags;
}

// Geometry. Row i lies at i x RowHeight() in the contents, as wide as the
// viewport; the vertical scroll bar counts rows or pixels as the scroll mode
// says. Nothing here visits more rows than the viewport shows. The overrides
// call QAbstractItemView's versions on purpose: QListView's would lay out
// every row.
// NOLINTBEGIN(bugprone-parent-virtual-call)

int ListBox::RowHeight() const {
    // The height is measured once, on the first row, and kept; 0 means not measured yet. The
    // result is at least 1, which the divisions by it need.
    if (m_rowHeight == 0) {
        int height = 0;
        if (ListCount() > 0) {
            QStyleOptionViewItem option;
            initViewItemOption(&option);
            height = itemDelegate()->sizeHint(option, m_model->index(0)).height();
        }
        if (height <= 0)
            return qMax(1, fontMetrics().height()); // not kept: no row to measure yet
        m_rowHeight = height;
    }
    return m_rowHeight;
}

// Counts whole rows only: a viewport of 110 pixels with rows of 20 gives 5, though part of a sixth
// shows.
int ListBox::RowsPerPage() const {
    return qMax(1, viewport()->height() / RowHeight());
}

void ListBox::doItemsLayout() {
    // Called after a change of font or style.
    m_rowHeight = 0;
    QAbstractItemView::doItemsLayout();
}

// AddItems and Clear end up here through the model's reset. The scroll bar is refitted after the
// base call because the number of rows may have changed.
void ListBox::reset() {
    m_rowHeight = 0;
    QAbstractItemView::reset();
    updateGeometries();
    viewport()->update();
}

// The first row put into an empty list also replaces the height guessed from the font, as
// updateGeometries() now has a row to measure.
void ListBox::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
    viewport()->update();
}

// The rows still count in ListCount() at this point, so refitting the scroll bar here would use
// the old number; the constructor's rowsRemoved connection does it.
void ListBox::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
}

void ListBox::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                          const QList<int>& roles) {
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

// In viewport coordinates, and also given for rows scrolled out of sight. Row 7 at height 20 and
// offset 100 has its top at 40.
QRect ListBox::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != m_model)
        return {};
    const int height = RowHeight();
    return {-horizontalOffset(), index.row() * height - verticalOffset(), viewport()->width(),
            height};
}

// The reverse of visualRect. A negative y must be turned away before the division, which rounds
// towards zero: -5 / 20 would give row 0.
QModelIndex ListBox::indexAt(const QPoint& point) const {
    const int y = point.y() + verticalOffset();
    if (point.x() < 0 || point.x() >= viewport()->width() || y < 0)
        return {};
    const int row = y / RowHeight();
    return row < ListCount() ? m_model->index(row) : QModelIndex();
}

int ListBox::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

// Always in pixels: a bar that counts rows and stands at 5 gives 100 with rows of 20.
int ListBox::verticalOffset() const {
    const int value = verticalScrollBar()->value();
    return ScrollsPerItem() ? value * RowHeight() : value;
}

bool ListBox::isIndexHidden(const QModelIndex&) const {
    return false;
}

// EnsureVisible moves as little as it can: a row in full view is only repainted, one above goes to
// the top and one below to the bottom.
void ListBox::scrollTo(const QModelIndex& index, ScrollHint hint) {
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
        // With 5 rows to a page, row 12 puts the bar at 12 for the top, 8 for the bottom (rows 8
        // to 12 show) and 10 for the centre. The bar itself limits values outside its range.
        bar->setValue(hint == PositionAtTop      ? row
                      : hint == PositionAtBottom ? row - page + 1
                                                 : row - page / 2);
        return;
    }
    // The rectangle is relative to the viewport, so its distance is added to the present value. At
    // the bottom, a row from 90 to 109 in a viewport of 100 moves it by 10; qMin keeps the top of
    // a row taller than the viewport in sight.
    int value = bar->value();
    if (hint == PositionAtTop)
        value += rect.top();
    else if (hint == PositionAtBottom)
        value += qMin(rect.top(), rect.bottom() - area.height() + 1);
    else
        value += rect.top() - (area.height() - rect.height()) / 2;
    bar->setValue(value);
}

QModelIndex ListBox::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
    const int count = ListCount();
    if (count == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return m_model->index(0);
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
    // Moves past either end stop at the first or last row; the list is not empty here, so the
    // bounds are in order.
    return m_model->index(qBound(0, row, count - 1));
}

void ListBox::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    // The rows under the rectangle's top and bottom edges and those between;
    // nothing when either edge is outside the rows.
    const QRect area = rect.normalized();
    const QModelIndex first = indexAt(QPoint(area.left(), area.top()));
    const QModelIndex last = indexAt(QPoint(area.right(), area.bottom()));
    QItemSelection selection;
    if (first.isValid() && last.isValid())
        selection.select(first, last);
    // An empty selection is passed on too, since the command may ask for the old one to be
    // cleared.
    selectionModel()->select(selection, command);
}

QRegion ListBox::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.model() != m_model)
            continue;
        const QRect top = visualRect(range.topLeft());
        const QRect bottom = visualRect(range.bottomRight());
        // A range is an unbroken run of rows, so its first and last rectangles span it without a
        // visit to those between.
        region += QRect(top.topLeft(), bottom.bottomRight()) & viewport()->rect();
    }
    return region;
}

// The range ends where the last row is in full view. With 12 rows of 20 in a viewport of 110, a
// bar counting rows goes to 12 - 5 = 7, one counting pixels to 240 - 110 = 130.
void ListBox::updateGeometries() {
    const int count = ListCount();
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

// The bar reports its change in its own unit; counted in rows, two rows down at height 20 becomes
// -40 pixels.
void ListBox::scrollContentsBy(int dx, int dy) {
    QAbstractItemView::scrollContentsBy(dx, ScrollsPerItem() ? dy * RowHeight() : dy);
}

void ListBox::resizeEvent(QResizeEvent* event) {
    QAbstractItemView::resizeEvent(event);
}

QSize ListBox::viewportSizeHint() const {
    return QAbstractItemView::viewportSizeHint();
}

void ListBox::paintEvent(QPaintEvent* event) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QStyle::State state = option.state;
    const bool enabled = state.testFlag(QStyle::State_Enabled);
    const int height = RowHeight();
    const int offset = verticalOffset();
    const QRect dirty = event->rect();
    // Only rows touching the area to repaint are drawn: at height 20 and offset 100, an area from
    // 30 to 69 gives rows 6 to 8. In an empty list last is -1 and the loop does not run.
    const int first = qMax(0, (dirty.top() + offset) / height);
    const int last = qMin(ListCount() - 1, (dirty.bottom() + offset) / height);
    QItemSelectionModel* selections = selectionModel();
    QAbstractItemDelegate* delegate = itemDelegate();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = m_model->index(row);
        option.rect = visualRect(index);
        // Starts afresh for each row, or the selected and focus flags of one row would carry over
        // to the next.
        option.state = state;
        if (selections->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (enabled)
            option.palette.setCurrentColorGroup(QPalette::Normal);
        if (focus && index == current) {
            option.state |= QStyle::State_HasFocus;
            if (this->state() == EditingState)
                option.state |= QStyle::State_Editing;
        }
        option.state.setFlag(QStyle::State_MouseOver, index == m_hover);
        delegate->paint(&painter, option, index);
    }
}

// Notes the row under the pointer for paintEvent, then lets QListView handle the event as well. An
// invalid m_hover matches no row.
bool ListBox::viewportEvent(QEvent* event) {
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

// The list view's own announcements ask its layout for the row's place among
// the shown rows; here every row is shown, so that place is the row.
void ListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
#if QT_CONFIG(accessibility)
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent focusEvent(this, QAccessible::Focus);
        focusEvent.setChild(current.row());
        QAccessible::updateAccessibility(&focusEvent);
    }
#endif
    QAbstractItemView::currentChanged(current, previous);
}

void ListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
#if QT_CONFIG(accessibility)
    // Announced whether or not m_quiet is raised, which holds back Click alone. value(0) gives an
    // invalid index for an empty list, so a change that only adds or only removes sends one event.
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
