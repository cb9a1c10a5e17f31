#pragma once

#include <QCollator>
#include <QList>
#include <QString>

#include <vector>

// Sorting many names at once in the list's order, as a register's load and
// the command-line tool's listing do.
//
// The order is exactly that of a stable sort by collator.compare(): texts
// that compare equal keep the order of their indices. (Sorting by
// QCollator::sortKey() was measured too: on a full register no faster, a
// third more memory at the peak, and in the C locale its keys do not even
// ignore case.)

// Whether the text at index a comes before the one at index b: by collator,
// equal texts by index. A strict total order, so any sort, whole or partial,
// gives the one stable order.
bool NameIndexLess(const QCollator& collator, const QList<QString>& texts, qsizetype a,
                   qsizetype b);

// Sorts order, a list of indices into texts, by their texts. Reads texts and
// collator only; safe to run on a thread of its own while the caller keeps
// its own copies of both.
void SortIndicesByName(std::vector<qsizetype>& order, const QList<QString>& texts,
                       const QCollator& collator);

// A collator of its own with collator's settings, for another thread:
// QCollator is reentrant, not thread-safe.
QCollator CollatorLike(const QCollator& collator);
