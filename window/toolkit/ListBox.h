#pragma once

#include "register/NameOrder.h"

#include <QCollator>
#include <QListView>
#include <QString>
#include <QtGlobal>

class EntryModel;

// The sorted, single-selection list of the window: a stock QListView over a
// model of its own. Each entry is a text and one signed 32-bit item data.
// Entries are kept in the list's order (ListCollator: the user's locale
// without regard to case); entries that compare equal keep the order in which
// they were added.
//
// Selecting an entry, by the user or through SetListIndex, raises Click;
// adding, removing and clearing raise nothing. The user cannot deselect, so
// ListIndex() is -1 only when the program has not selected anything since the
// list last changed.
class ListBox : public QListView {
    Q_OBJECT
public:
    struct Entry {
        QString text;
        qint32 itemData = 0;
    };

    explicit ListBox(QWidget* parent);
    ~ListBox() override;

    // Adds at the sorted place; the new entry's index.
    int AddItem(const QString& text);
    // Adds many entries with one sort (a register's load). Added to an empty
    // list, a long list is sorted on a thread of its own while its first and
    // last screenfuls (what the first paint and End show) are put in order at
    // once. Nothing can tell but the time: whatever reads or changes an entry
    // between those (a scroll, the search, a command) takes the thread's
    // order first, waiting for it if need be.
    void AddItems(QList<Entry> entries);
    // Whether the thread's order of such a list is not in place yet.
    bool OrderPending() const;
    // Puts it in place, waiting for the thread if need be.
    void FinishOrder();
    void RemoveItem(int index);
    void Clear();

    int ListCount() const;
    QString List(int index) const;
    qint32 ItemData(int index) const;
    void SetItemData(int index, qint32 value);

    int ListIndex() const;
    void SetListIndex(int index);

    // The comparison that orders the entries.
    const QCollator& Collator() const { return m_collator; }

    // A typed text to be compared with the beginnings of entries (see
    // NameOrder.h): the search's three comparisons, on the entry at index
    // (which must exist) in the finished order.
    using Beginning = NameBeginning;
    // > 0 when the entry sorts before the text, < 0 when at or after
    // PastAllBeginnings(text), 0 when between the two.
    int CompareBeginning(const Beginning& beginning, int index) const;
    // Whether the entry begins with the text.
    bool BeginsWith(const Beginning& beginning, int index) const;
    // The text compared with the entry cut to the text's length: the order
    // that points a search past an entry that lies between the bounds but
    // does not begin with the text.
    int CompareCut(const Beginning& beginning, int index) const;

signals:
    void Click();
    void DblClick();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    // The entry at index (which must exist), in the finished order.
    const Entry& EntryAt(int index) const;
    // The size of every row: as tall as one line of the list's font, as wide
    // as nothing, so that each row is as wide as the viewport.
    QSize RowSize() const;

    QCollator m_collator;
    EntryModel* m_model;
    bool m_quiet = false; // no Click while entries are added or removed
};
