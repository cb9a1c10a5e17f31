#include "NameSort.h"

#include <QCollatorSortKey>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

namespace {

// Below this many texts per thread, starting threads would cost more than
// they save.
constexpr qsizetype TextsPerThread = 2048;
// A few: the machine is shared with the program's own window and others.
constexpr qsizetype MaxThreads = 4;

qsizetype PartsFor(qsizetype count) {
    const auto cores = qsizetype(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp<qsizetype>(count / TextsPerThread, 1, std::min(cores, MaxThreads));
}

// Runs work(collator, part) for each part, one thread each, each with a
// collator of its own; the first part on the calling thread, with collator.
template <class Work> void RunParts(qsizetype parts, const QCollator& collator, Work work) {
    std::vector<std::thread> threads;
    threads.reserve(size_t(parts));
    for (qsizetype p = 1; p < parts; ++p)
        threads.emplace_back([&work, own = CollatorLike(collator), p] { work(own, p); });
    work(collator, 0);
    for (std::thread& t : threads)
        t.join();
}

// Sorts items by makeLess(collator)(a, b), a strict total order, with the
// parts sorted side by side and then merged pairwise, side by side.
template <class MakeLess>
void ParallelSort(std::vector<qsizetype>& items, const QCollator& collator, MakeLess makeLess) {
    const auto count = qsizetype(items.size());
    const qsizetype parts = PartsFor(count);
    std::vector<qsizetype> bounds(size_t(parts) + 1);
    for (qsizetype p = 0; p <= parts; ++p)
        bounds[size_t(p)] = count * p / parts;
    const auto at = [&](qsizetype part) { return items.begin() + bounds[size_t(part)]; };
    RunParts(parts, collator, [&](const QCollator& own, qsizetype p) {
        std::sort(at(p), at(p + 1), makeLess(own));
    });
    for (qsizetype width = 1; width < parts; width *= 2) {
        const qsizetype merges = (parts - width + 2 * width - 1) / (2 * width);
        RunParts(merges, collator, [&](const QCollator& own, qsizetype m) {
            const qsizetype first = m * 2 * width;
            std::inplace_merge(at(first), at(first + width), at(std::min(first + 2 * width, parts)),
                               makeLess(own));
        });
    }
}

// Whether each text of order comes after the one before it under compare(),
// an equal text with a greater index: then order is the stable sort's.
bool InOrder(const std::vector<qsizetype>& order, const QList<QString>& texts,
             const QCollator& collator) {
    const auto pairs = qsizetype(order.size()) - 1;
    if (pairs < 1)
        return true;
    const qsizetype parts = PartsFor(pairs);
    std::atomic<bool> ordered = true;
    RunParts(parts, collator, [&](const QCollator& own, qsizetype p) {
        const qsizetype end = pairs * (p + 1) / parts;
        for (qsizetype i = pairs * p / parts; i < end && ordered.load(std::memory_order_relaxed);
             ++i) {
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
    const auto count = qsizetype(order.size());
    if (count < 2) {
        result.byKeys = true;
        return result;
    }
    // One key per text of order, at order's positions.
    std::vector<std::optional<QCollatorSortKey>> keys(order.size());
    {
        const qsizetype parts = PartsFor(count);
        RunParts(parts, collator, [&](const QCollator& own, qsizetype p) {
            const qsizetype end = count * (p + 1) / parts;
            for (qsizetype i = count * p / parts; i < end; ++i)
                keys[size_t(i)].emplace(own.sortKey(texts[order[size_t(i)]]));
        });
    }
    std::vector<qsizetype> positions(order.size());
    for (size_t i = 0; i < positions.size(); ++i)
        positions[i] = qsizetype(i);
    ParallelSort(positions, collator, [&](const QCollator&) {
        return [&](qsizetype a, qsizetype b) {
            const int c = keys[size_t(a)]->compare(*keys[size_t(b)]);
            return c < 0 || (c == 0 && order[size_t(a)] < order[size_t(b)]);
        };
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
    ParallelSort(order, collator, [&texts](const QCollator& own) {
        return [&own, &texts](qsizetype a, qsizetype b) {
            const int c = own.compare(texts[a], texts[b]);
            return c < 0 || (c == 0 && a < b);
        };
    });
    return result;
}
