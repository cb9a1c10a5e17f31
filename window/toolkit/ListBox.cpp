#include "ListBox.h"

#include "NameOrder.h"

#include <QAbstractListModel>
#include <QEvent>

#include <algorithm>

class EntryModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    QList<ListBox::Entry> entries;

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

    void replaceAll(QList<ListBox::Entry> all) {
        beginResetModel();
        entries = std::move(all);
        endResetModel();
    }
};

ListBox::ListBox(QWidget* parent)
    : UniformRowView(parent), m_collator(ListCollator()), m_model(new EntryModel(this)) {
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_quiet && ListIndex() >= 0)
            emit Click();
    });
    connect(this, &QAbstractItemView::doubleClicked, this, &ListBox::DblClick);
}

ListBox::~ListBox() = default;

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

qint32 ListBox::ItemData(int index) const {
    if (index < 0 || index >= ListCount())
        return 0;
    return m_model->entries[index].itemData;
}

int ListBox::CompareBeginning(const Beginning& beginning, int index) const {
    const QString& entry = m_model->entries[index].text;
    if (m_collator.compare(entry, beginning.text) < 0)
        return 1;
    if (m_collator.compare(entry, beginning.pastEnd) >= 0)
        return -1;
    return 0;
}

void ListBox::SetItemData(int index, qint32 value) {
    if (index >= 0 && index < ListCount())
        m_model->entries[index].itemData = value;
}

int ListBox::ListIndex() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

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
    QItemSelectionModel::SelectionFlags flags = UniformRowView::selectionCommand(index, event);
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
