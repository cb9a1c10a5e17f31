#include "NameSort.h"

#include <QCollatorSortKey>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

namespace {

// Below this many texts one thread does it all: starting threads would cost
// more than it saves.
constexpr qsizetype TextsPerThread = 2048;
// A few: the machine is shared with the program's own window and others.
constexpr unsigned MaxThreads = 4;

// Runs work(collator, begin, end) over [0, count) in contiguous parts, one per
// thread, each thread with a collator of its own.
template <class Work> void InParts(qsizetype count, const QCollator& collator, Work work) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const auto parts = qsizetype(
        std::clamp<qsizetype>(count / TextsPerThread, 1, qsizetype(std::min(cores, MaxThreads))));
    if (parts == 1) {
        work(collator, 0, count);
        return;
    }
    std::vector<std::thread> threads;
    threads.reserve(size_t(parts));
    for (qsizetype p = 0; p < parts; ++p) {
        const qsizetype begin = count * p / parts;
        const qsizetype end = count * (p + 1) / parts;
        threads.emplace_back(
            [&work, own = CollatorLike(collator), begin, end] { work(own, begin, end); });
    }
    for (std::thread& t : threads)
        t.join();
}

// Whether each text of order comes after the one before it under compare(),
// an equal text with a greater index: then order is the stable sort's.
bool InOrder(const std::vector<qsizetype>& order, const QList<QString>& texts,
             const QCollator& collator) {
    if (order.size() < 2)
        return true;
    std::atomic<bool> ordered = true;
    InParts(qsizetype(order.size()) - 1, collator,
            [&](const QCollator& own, qsizetype begin, qsizetype end) {
                for (qsizetype i = begin; i < end && ordered.load(std::memory_order_relaxed); ++i) {
                    const qsizetype a = order[size_t(i)];
                    const qsizetype b = order[size_t(i) + 1];
                    const int c = own.compare(texts[a], texts[b]);
                    if (c > 0 || (c == 0 && a > b))
                        ordered = false;
                }
            });
    return ordered;
}

} // namespace

QCollator CollatorLike(const QCollator& collator) {
    QCollator own(collator.locale());
    own.setCaseSensitivity(collator.caseSensitivity());
    own.setNumericMode(collator.numericMode());
    own.setIgnorePunctuation(collator.ignorePunctuation());
    return own;
}

NameSortResult SortIndicesByName(std::vector<qsizetype>& order, const QList<QString>& texts,
                                 const QCollator& collator) {
    NameSortResult result;
    if (order.size() < 2) {
        result.byKeys = true;
        return result;
    }
    // One key per text of order, at order's positions.
    std::vector<std::optional<QCollatorSortKey>> keys(order.size());
    InParts(qsizetype(order.size()), collator,
            [&](const QCollator& own, qsizetype begin, qsizetype end) {
                for (qsizetype i = begin; i < end; ++i)
                    keys[size_t(i)].emplace(own.sortKey(texts[order[size_t(i)]]));
            });
    std::vector<qsizetype> positions(order.size());
    for (size_t i = 0; i < positions.size(); ++i)
        positions[i] = qsizetype(i);
    std::sort(positions.begin(), positions.end(), [&](qsizetype a, qsizetype b) {
        const int c = keys[size_t(a)]->compare(*keys[size_t(b)]);
        return c < 0 || (c == 0 && order[size_t(a)] < order[size_t(b)]);
    });
    std::vector<qsizetype> sorted(order.size());
    for (size_t i = 0; i < sorted.size(); ++i)
        sorted[i] = order[size_t(positions[i])];
    keys = {};

    if (InOrder(sorted, texts, collator)) {
        order = std::move(sorted);
        result.byKeys = true;
        return result;
    }
    std::sort(order.begin(), order.end(), [&collator, &texts](qsizetype a, qsizetype b) {
        const int c = collator.compare(texts[a], texts[b]);
        return c < 0 || (c == 0 && a < b);
    });
    return result;
}
