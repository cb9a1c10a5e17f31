/*
 * Sorts indices and leaves the texts where they are, with NameIndexLess as the one rule of order.
 */
#include "register/NameSort.h"

#include <algorithm>

bool NameIndexLess(const QCollator& collator, const QList<QString>& texts, qsizetype a,
                   qsizetype b) {
    const int c = collator.compare(texts[a], texts[b]);
    // std::sort keeps no order among equals, so the index decides: equal texts at 3 and 7 stay in
    // that order. An index is never less than itself.
    return c < 0 || (c == 0 && a < b);
}

void SortIndicesByName(std::vector<qsizetype>& order, const QList<QString>& texts,
                       const QCollator& collator) {
    std::sort(order.begin(), order.end(),
              [&](qsizetype a, qsizetype b) { return NameIndexLess(collator, texts, a, b); });
}

QCollator CollatorLike(const QCollator& collator) {
    QCollator own(collator.locale());
    own.setCaseSensitivity(collator.caseSensitivity());
    own.setNumericMode(collator.numericMode());
    own.setIgnorePunctuation(collator.ignorePunctuation());
    return own;
}
