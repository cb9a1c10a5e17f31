#include "window/toolkit/ListBox.h"

#include "register/NameSort.h"

#include <QAbstractListModel>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <functional>
#include <future>
#include <memory>
#include <system_error>
#include <vector>

namespace {

// Rows put in order before a long list is first shown, and at its end right
// after: a few screenfuls.
constexpr qsizetype ScreenRows = 64;
// Lists up to this long are sorted whole at once.
constexpr qsizetype SortedAtOnce = 4 * ScreenRows;

} // namespace

// The entries, in the list's order. After a long load only the first rows
// are in place at first (those before m_readyTo). Once they have been
// painted, the rest are put in order on a thread of its own and put in place
// when done; meanwhile the last rows (from m_readyFrom on), what End shows,
// are picked out here. Reading any row between, through the model or the
// list box, first waits for the rest. Only those rows change when they come,
// and nothing could have shown them before, so nobody sees the difference
// but in time.
class EntryModel final : public QAbstractListModel {
public:
    EntryModel(QObject* parent, std::function<QSize()> rowSize)
        : QAbstractListModel(parent), m_rowSize(std::move(rowSize)) {}
    ~EntryModel() override { Cancel(); }

    // Rows between the ready ones hold empty entries until they are in order.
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
            // With uniform item sizes QListView measures its last row, which
            // after a long load is not in order yet: every row has one size,
            // known without its text.
            return m_rowSize();
        default:
            return {};
        }
    }

    void EnsureOrdered(qsizetype row) const {
        if (row >= m_readyTo && row < m_readyFrom)
            FinishOrder();
    }

    bool OrderPending() const { return m_pending != nullptr; }
    bool OrderWaiting() const { return m_pending && !m_pending->sorted.valid(); }

    // Starts ordering the rows past the first ones on a thread of its own,
    // and puts the last rows in place meanwhile.
    void StartOrder() const {
        StartThread();
        PlaceLastRows();
    }

    void StartThread() const {
        if (!OrderWaiting())
            return;
        Pending& p = *m_pending;
        const quint64 generation = m_generation;
        const auto finishLater = [this, generation] {
            // The model waits for the thread before it goes, so it is still
            // there; after another load the call does nothing.
            QMetaObject::invokeMethod(
                const_cast<EntryModel*>(this),
                [this, generation] {
                    if (generation == m_generation)
                        FinishOrder();
                },
                Qt::QueuedConnection);
        };
        // The thread works on what is its own (the indices, a collator) and
        // on texts that nobody changes while it runs. Held through a shared
        // pointer, so that the work can be handed to a thread and stay here
        // whole when no thread can be started.
        struct Work {
            std::vector<qsizetype> rest;
            QList<QString> texts;
            QCollator collator;
        };
        const auto work = std::make_shared<Work>(Work{p.rest, p.texts, CollatorLike(p.collator)});
        const auto sort = [work] {
            SortIndicesByName(work->rest, work->texts, work->collator);
            return std::move(work->rest);
        };
        try {
            p.sorted = std::async(std::launch::async, [sort, finishLater] {
                auto sorted = sort();
                finishLater();
                return sorted;
            });
        } catch (const std::system_error&) {
            // No thread to be had (a process limit, no room for a stack): the
            // rest is ordered on this thread, from the event loop, or at once
            // by whatever needs it first.
            p.sorted = std::async(std::launch::deferred, sort);
            finishLater();
        }
    }

    // A full register's End would otherwise wait for the whole order: its
    // last rows are the few greatest, which one pass finds.
    void PlaceLastRows() const {
        if (!m_pending || m_readyFrom < entries.size())
            return;
        Pending& p = *m_pending;
        const qsizetype last = qMin(qsizetype(p.rest.size()), ScreenRows);
        // From the last one back.
        std::partial_sort(
            p.rest.begin(), p.rest.begin() + last, p.rest.end(),
            [&p](qsizetype a, qsizetype b) { return NameIndexLess(p.collator, p.texts, b, a); });
        for (qsizetype i = 0; i < last; ++i)
            entries[entries.size() - 1 - i] = p.added[p.rest[size_t(i)]];
        m_readyFrom = entries.size() - last;
    }

    // Waits for the rows past the first ones and puts them in place.
    void FinishOrder() const {
        if (!m_pending)
            return;
        StartThread();
        const std::vector<qsizetype> rest = m_pending->sorted.get();
        // The last rows of rest may be in place already, and changed since.
        for (qsizetype i = 0; i < m_readyFrom - m_readyTo; ++i)
            entries[m_readyTo + i] = std::move(m_pending->added[rest[size_t(i)]]);
        m_pending.reset();
        AllReady();
    }

    void insertAt(int row, ListBox::Entry entry) {
        FinishOrder();
        beginInsertRows({}, row, row);
        entries.insert(row, std::move(entry));
        endInsertRows();
        AllReady();
    }

    void removeAt(int row) {
        FinishOrder();
        beginRemoveRows({}, row, row);
        entries.removeAt(row);
        endRemoveRows();
        AllReady();
    }

    // all in order.
    void replaceAll(QList<ListBox::Entry> all) {
        Cancel();
        beginResetModel();
        entries = std::move(all);
        AllReady();
        endResetModel();
    }

    // added in any order: the first rows are put in order here, at once,
    // under collator; the rest later (StartOrder, FinishOrder).
    void replaceAllUnordered(QList<ListBox::Entry> added, const QCollator& collator) {
        Cancel();
        auto pending = std::make_unique<Pending>();
        pending->texts.reserve(added.size());
        for (const ListBox::Entry& e : added)
            pending->texts.append(e.text);
        const qsizetype count = added.size();
        const qsizetype first = qMin(count, ScreenRows);
        std::vector<qsizetype> order(static_cast<size_t>(count));
        for (qsizetype i = 0; i < count; ++i)
            order[size_t(i)] = i;
        std::partial_sort(order.begin(), order.begin() + first, order.end(),
                          [&](qsizetype a, qsizetype b) {
                              return NameIndexLess(collator, pending->texts, a, b);
                          });
        QList<ListBox::Entry> shown(count);
        for (qsizetype i = 0; i < first; ++i)
            shown[i] = added[order[size_t(i)]];
        pending->added = std::move(added);
        pending->rest.assign(order.begin() + first, order.end());
        pending->collator = collator;

        beginResetModel();
        entries = std::move(shown);
        m_readyTo = first;
        m_readyFrom = count;
        m_pending = std::move(pending);
        endResetModel();
    }

private:
    struct Pending {
        QList<ListBox::Entry> added; // as added
        QList<QString> texts;        // their texts, for the sort
        QCollator collator;          // the list's
        std::vector<qsizetype> rest; // indices into added for the rows past the first
        std::future<std::vector<qsizetype>> sorted; // rest in order, once started
    };

    void AllReady() const { m_readyTo = m_readyFrom = entries.size(); }

    // Drops an order still being made, once its thread has ended.
    void Cancel() {
        ++m_generation;
        if (m_pending && m_pending->sorted.valid())
            m_pending->sorted.wait();
        m_pending.reset();
    }

    std::function<QSize()> m_rowSize;
    mutable std::unique_ptr<Pending> m_pending;
    // Every row is ready but those from m_readyTo up to m_readyFrom.
    mutable qsizetype m_readyTo = 0;
    mutable qsizetype m_readyFrom = 0;
    quint64 m_generation = 0;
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
    if (m_model->entries.isEmpty() && added.size() > SortedAtOnce) {
        m_model->replaceAllUnordered(std::move(added), m_collator);
    } else {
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

void ListBox::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    // The first rows are on their way to the screen: the rest of a long
    // load's order can have the machine now.
    if (m_model->OrderWaiting())
        QMetaObject::invokeMethod(
            this, [this] { m_model->StartOrder(); }, Qt::QueuedConnection);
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
