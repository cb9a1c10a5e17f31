#include "register/NameSort.h"

#include <algorithm>
#include <system_error>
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
// Parts no thread can be started for (a process limit, no room for a stack)
// run on the calling thread too.
template <class Work> void RunParts(qsizetype parts, const QCollator& collator, Work work) {
    std::vector<std::thread> threads;
    threads.reserve(size_t(parts));
    qsizetype started = 1;
    try {
        for (; started < parts; ++started)
            threads.emplace_back(
                [&work, own = CollatorLike(collator), p = started] { work(own, p); });
    } catch (const std::system_error&) {
    }
    work(collator, 0);
    for (qsizetype p = started; p < parts; ++p)
        work(collator, p);
    for (std::thread& t : threads)
        t.join();
}

} // namespace

QCollator CollatorLike(const QCollator& collator) {
    QCollator own(collator.locale());
    own.setCaseSensitivity(collator.caseSensitivity());
    own.setNumericMode(collator.numericMode());
    own.setIgnorePunctuation(collator.ignorePunctuation());
    return own;
}

void SortIndicesByName(std::vector<qsizetype>& order, const QList<QString>& texts,
                       const QCollator& collator) {
    // Equal texts by index: a strict total order, which any sort, and any
    // merge of sorted parts, takes to the one stable order.
    const auto lessUnder = [&texts](const QCollator& own) {
        return [&own, &texts](qsizetype a, qsizetype b) {
            const int c = own.compare(texts[a], texts[b]);
            return c < 0 || (c == 0 && a < b);
        };
    };
    const auto count = qsizetype(order.size());
    const qsizetype parts = PartsFor(count);
    std::vector<qsizetype> bounds(size_t(parts) + 1);
    for (qsizetype p = 0; p <= parts; ++p)
        bounds[size_t(p)] = count * p / parts;
    const auto at = [&](qsizetype part) { return order.begin() + bounds[size_t(part)]; };
    RunParts(parts, collator, [&](const QCollator& own, qsizetype p) {
        std::sort(at(p), at(p + 1), lessUnder(own));
    });
    for (qsizetype width = 1; width < parts; width *= 2) {
        const qsizetype merges = (parts + 2 * width - 1) / (2 * width);
        RunParts(merges, collator, [&](const QCollator& own, qsizetype m) {
            const qsizetype first = m * 2 * width;
            if (first + width < parts)
                std::inplace_merge(at(first), at(first + width),
                                   at(std::min(first + 2 * width, parts)), lessUnder(own));
        });
    }
}
