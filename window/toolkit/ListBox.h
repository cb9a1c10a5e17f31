#pragma once

#include "register/NameOrder.h"
#include "window/toolkit/UniformRowView.h"

#include <QCollator>
#include <QString>
#include <QtGlobal>

class EntryModel;

// The sorted, single-selection list of the window. Each entry is a text and
// one signed 32-bit item data. Entries are kept in the list's order
// (ListCollator: the user's locale without regard to case); entries that
// compare equal keep the order in which they were added.
//
// Selecting an entry, by the user or through SetListIndex, raises Click;
// adding, removing and clearing raise nothing. The user cannot deselect, so
// ListIndex() is -1 only when the program has not selected anything since the
// list last changed.
//
// Every row has the same height, so the list places row i at i x RowHeight()
// itself: Qt's list view would lay out every row again after each added or
// removed entry, which on a full register costs more than the change itself.
// It stays a QListView so that accessibility tools see a list.
class ListBox : public UniformRowView {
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
    // list, a long list is shown before it is in order whole: its first
    // screenfuls are put in order at once, the rest on other threads. Nothing
    // can tell but the time: whatever reads or changes an entry past those
    // first ones (a scroll, the search, a command) waits for the rest first.
    void AddItems(QList<Entry> entries);
    // Whether the rest of such a list is still being put in order.
    bool OrderPending() const;
    // Waits for the rest of the order and puts it in place.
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

    // A typed text to be compared with the beginnings of entries. Every entry
    // that begins with it under Collator() sorts from the text itself up to
    // PastAllBeginnings(text), past every character an entry can hold.
    // Comparing each entry whole with these two bounds keeps the search in
    // step with the order of the list; cutting entries to the text's length
    // does not (an accent, "ß" or "þ" cut off can move a beginning out of
    // order). Between the bounds also lie entries that begin with the same
    // letters but other accents ("Éa" lies between "e" and the bound past it):
    // BeginsWith tells them apart.
    struct Beginning {
        explicit Beginning(const QString& text) : text(text), pastEnd(PastAllBeginnings(text)) {}
        QString text;
        QString pastEnd;
    };
    // For the entry at index (which must exist): > 0 when the entry sorts
    // before the text, < 0 when at or after PastAllBeginnings(text), 0
    // when between the two.
    int CompareBeginning(const Beginning& beginning, int index) const;
    // Whether the entry at index begins with the text: some beginning of it
    // that ends between two characters (never between a letter and its
    // combining accent) equals the text under Collator(), where case does not
    // count and accents do.
    bool BeginsWith(const Beginning& beginning, int index) const;
    // The text compared with the entry cut to the text's length: the order
    // that points a search past an entry that lies between the bounds but
    // does not begin with the text.
    int CompareCut(const Beginning& beginning, int index) const;

signals:
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    // The entry at index (which must exist), in the finished order: a long
    // load's rest is waited for first.
    const Entry& EntryAt(int index) const;

    QCollator m_collator;
    EntryModel* m_model;
    bool m_quiet = false; // no Click while entries are added or removed
};
