#include "window/toolkit/ListBox.h"

#include "register/NameSort.h"

#include <QAbstractListModel>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <functional>
#include <future>
#include <memory>
#include <numeric>
#include <system_error>
#include <vector>

namespace {

// Rows put in order at once, at each end of a long list: a few screenfuls,
// what the first paint shows and what End shows.
constexpr qsizetype ScreenRows = 64;
// Lists up to this long are sorted whole at once.
constexpr qsizetype SortedAtOnce = 4 * ScreenRows;

} // namespace

// The entries, in the list's order. A long load into an empty list is sorted
// whole on a thread of its own, while the first and the last rows are picked
// out here at once; the rows between hold empty entries until the first read
// of one of them, through the model or the list box, takes the thread's
// order (waiting for it if need be). Nothing could have shown those rows
// before, so nobody sees the difference but in time.
class EntryModel final : public QAbstractListModel {
public:
    EntryModel(QObject* parent, std::function<QSize()> rowSize)
        : QAbstractListModel(parent), m_rowSize(std::move(rowSize)) {}

    mutable QList<ListBox::Entry> entries;

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : int(entries.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= entries.size())
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            EnsureOrdered(index.row());
            return entries[index.row()].text;
        case Qt::SizeHintRole:
            // With uniform item sizes QListView measures its last row: every
            // row has one size, known without its text.
            return m_rowSize();
        default:
            return {};
        }
    }

    void EnsureOrdered(qsizetype row) const {
        if (m_pending && row >= m_readyTo && row < m_readyFrom)
            FinishOrder();
    }

    bool OrderPending() const { return m_pending != nullptr; }

    // Puts the thread's order in place between the ready rows, which may
    // have changed since.
    void FinishOrder() const {
        if (!m_pending)
            return;
        const std::vector<qsizetype> order = m_pending->sorted.get();
        for (qsizetype i = m_readyTo; i < m_readyFrom; ++i)
            entries[i] = std::move(m_pending->added[order[size_t(i)]]);
        m_pending.reset();
    }

    void insertAt(int row, ListBox::Entry entry) {
        FinishOrder();
        beginInsertRows({}, row, row);
        entries.insert(row, std::move(entry));
        endInsertRows();
    }

    void removeAt(int row) {
        FinishOrder();
        beginRemoveRows({}, row, row);
        entries.removeAt(row);
        endRemoveRows();
    }

    // all in order.
    void replaceAll(QList<ListBox::Entry> all) {
        m_pending.reset(); // waits for its thread
        beginResetModel();
        entries = std::move(all);
        endResetModel();
    }

    // added in any order, more than SortedAtOnce: sorted under collator on a
    // thread, its first and last rows put in order here. False when no
    // thread can be had (a process limit, no room for a stack).
    bool replaceAllUnordered(QList<ListBox::Entry> added, const QCollator& collator) {
        m_pending.reset();
        auto pending = std::make_unique<Pending>();
        QList<QString> texts;
        texts.reserve(added.size());
        for (const ListBox::Entry& e : added)
            texts.append(e.text);
        const qsizetype count = added.size();
        std::vector<qsizetype> order(static_cast<size_t>(count));
        std::iota(order.begin(), order.end(), qsizetype(0));
        const auto less = [&](qsizetype a, qsizetype b) {
            return NameIndexLess(collator, texts, a, b);
        };
        // The first rows, then the last ones from the last back.
        std::partial_sort(order.begin(), order.begin() + ScreenRows, order.end(), less);
        std::partial_sort(order.begin() + ScreenRows, order.begin() + 2 * ScreenRows, order.end(),
                          [&](qsizetype a, qsizetype b) { return less(b, a); });
        try {
            // The thread sorts what is its own: copies of the indices, the
            // texts (which nobody changes while it runs) and the collator.
            pending->sorted = std::async(
                std::launch::async, [order, texts, collator = CollatorLike(collator)]() mutable {
                    SortIndicesByName(order, texts, collator);
                    return order;
                });
        } catch (const std::system_error&) {
            return false;
        }
        QList<ListBox::Entry> shown(count);
        for (qsizetype i = 0; i < ScreenRows; ++i) {
            shown[i] = added.at(order[size_t(i)]);
            shown[count - 1 - i] = added.at(order[size_t(ScreenRows + i)]);
        }
        pending->added = std::move(added);

        beginResetModel();
        entries = std::move(shown);
        m_readyTo = ScreenRows;
        m_readyFrom = count - ScreenRows;
        m_pending = std::move(pending);
        endResetModel();
        return true;
    }

private:
    struct Pending {
        QList<ListBox::Entry> added;                // as added
        std::future<std::vector<qsizetype>> sorted; // indices into added, in order
    };

    std::function<QSize()> m_rowSize;
    // Its future waits for the thread when it goes.
    mutable std::unique_ptr<Pending> m_pending;
    // Every row is ready but those from m_readyTo up to m_readyFrom.
    mutable qsizetype m_readyTo = 0;
    mutable qsizetype m_readyFrom = 0;
};

ListBox::ListBox(QWidget* parent)
    : QListView(parent), m_collator(ListCollator()),
      m_model(new EntryModel(this, [this] { return RowSize(); })) {
    // Every row has one height: the view places rows without measuring each.
    setUniformItemSizes(true);
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // QListView tells of a selection only through its selection model, and
    // alike for the user's and the program's: Click is raised for both.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_quiet && ListIndex() >= 0)
            emit Click();
    });
    connect(this, &QAbstractItemView::doubleClicked, this, &ListBox::DblClick);
}

ListBox::~ListBox() = default;

QSize ListBox::RowSize() const {
    // What the style gives a row of one line in the list's font. Asked for
    // once per layout: the view keeps the size of uniform items.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("Åg");
    const int height =
        style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height();
    return {0, qMax(1, height)};
}

int ListBox::AddItem(const QString& text) {
    m_model->FinishOrder();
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
    m_quiet = true;
    if (!m_model->entries.isEmpty() || added.size() <= SortedAtOnce ||
        !m_model->replaceAllUnordered(added, m_collator)) {
        m_model->FinishOrder();
        QList<Entry> all = m_model->entries;
        all.append(std::move(added));
        std::stable_sort(all.begin(), all.end(), [this](const Entry& a, const Entry& b) {
            return m_collator.compare(a.text, b.text) < 0;
        });
        m_model->replaceAll(std::move(all));
    }
    m_quiet = false;
}

bool ListBox::OrderPending() const {
    return m_model->OrderPending();
}

void ListBox::FinishOrder() {
    m_model->FinishOrder();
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

const ListBox::Entry& ListBox::EntryAt(int index) const {
    m_model->EnsureOrdered(index);
    return m_model->entries[index];
}

int ListBox::ListCount() const {
    return int(m_model->entries.size());
}

QString ListBox::List(int index) const {
    if (index < 0 || index >= ListCount())
        return {};
    return EntryAt(index).text;
}

qint32 ListBox::ItemData(int index) const {
    if (index < 0 || index >= ListCount())
        return 0;
    return EntryAt(index).itemData;
}

int ListBox::CompareBeginning(const Beginning& beginning, int index) const {
    return ::CompareBeginning(m_collator, EntryAt(index).text, beginning);
}

bool ListBox::BeginsWith(const Beginning& beginning, int index) const {
    return NameBeginsWith(m_collator, EntryAt(index).text, beginning.text);
}

int ListBox::CompareCut(const Beginning& beginning, int index) const {
    const QStringView entry(EntryAt(index).text);
    return m_collator.compare(QStringView(beginning.text), entry.left(beginning.text.size()));
}

void ListBox::SetItemData(int index, qint32 value) {
    if (index >= 0 && index < ListCount()) {
        m_model->EnsureOrdered(index);
        m_model->entries[index].itemData = value;
    }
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
    // Selected in the finished order.
    m_model->EnsureOrdered(index);
    const QModelIndex at = m_model->index(index);
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    scrollTo(at);
}

// In single selection QListView still lets the user clear the selection;
// the window relies on an entry staying selected once one is.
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
