#pragma once

#include <QCollator>
#include <QList>
#include <QString>

#include <vector>

// Sorting many names at once in the list's order, as a register's load does.
//
// The order is exactly that of a stable sort by collator.compare(): texts
// that compare equal keep the order of their indices. It is reached through
// sort keys, computed once per text on several threads and compared as bytes,
// which costs far less than the comparisons a sort makes; the result is then
// checked against compare() pair by pair, and where the keys disagree with it
// (in the C locale sort keys do not ignore case), the texts are sorted by
// compare() instead.

struct NameSortResult {
    bool byKeys = false; // false: the keys disagreed and compare() sorted
};

// Sorts order, a list of indices into texts, by their texts. Reads texts and
// collator only; safe to run on a thread of its own while the caller keeps
// its own copies of both.
NameSortResult SortIndicesByName(std::vector<qsizetype>& order, const QList<QString>& texts,
                                 const QCollator& collator);

// A collator of its own with collator's settings, for another thread:
// QCollator is reentrant, not thread-safe.
QCollator CollatorLike(const QCollator& collator);
