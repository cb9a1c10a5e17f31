#pragma once

#include <QListView>
#include <QPersistentModelIndex>

// A list view whose rows all have one height, placed by the view itself: row
// i lies at i x the row height, as wide as the viewport. Qt's list view lays
// out every row again after each inserted or removed row; here an insert or a
// removal costs the same whatever the length of the list, and painting,
// scrolling and hit testing visit only the rows in view. It stays a QListView,
// so that screen readers see it as a list.
class UniformRowView : public QListView {
    Q_OBJECT
public:
    explicit UniformRowView(QWidget* parent);

    void setModel(QAbstractItemModel* model) override;

    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;
    void reset() override;

protected:
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    QSize viewportSizeHint() const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void verticalScrollbarValueChanged(int value) override;

    int RowCount() const;
    QModelIndex RowIndex(int row) const;

private:
    // The delegate's height for a row, the same for every row.
    int RowHeight() const;
    // Rows that fit whole in the viewport, at least one.
    int RowsPerPage() const;
    bool ScrollsPerItem() const { return verticalScrollMode() == ScrollPerItem; }
    // Whether the rows are painted by PaintTextRow rather than the delegate.
    bool PaintsPlainText() const;

    mutable int m_rowHeight = 0; // 0 until measured again
    QPersistentModelIndex m_hover;
};
