#pragma once

#include <QCollator>
#include <QList>
#include <QString>

#include <vector>

// Sorting many names at once in the list's order, as a register's load does.
//
// The order is exactly that of a stable sort by collator.compare(): texts
// that compare equal keep the order of their indices. Parts are sorted on a
// few threads side by side and then merged pairwise, side by side, each
// thread with a collator of its own. (Sorting by QCollator::sortKey() was
// measured too: on a full register no faster than this, since comparing two
// keys goes through three pointers, and a third more memory at the peak;
// in the C locale its keys do not even ignore case.)

// Sorts order, a list of indices into texts, by their texts. Reads texts and
// collator only; safe to run on a thread of its own while the caller keeps
// its own copies of both.
void SortIndicesByName(std::vector<qsizetype>& order, const QList<QString>& texts,
                       const QCollator& collator);

// A collator of its own with collator's settings, for another thread:
// QCollator is reentrant, not thread-safe.
QCollator CollatorLike(const QCollator& collator);
