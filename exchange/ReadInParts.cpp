#include "exchange/ReadInParts.h"

#include <QThread>

#include <exception>
#include <memory>
#include <vector>

namespace {

// Below this, a part costs more to start than it saves.
constexpr qsizetype MinPartBytes = 4 << 20;
// Beyond this many, the parts wait for the disk and for memory.
constexpr int MaxParts = 16;

} // namespace

int PartsFor(qsizetype size) {
    const qsizetype bySize = qMax<qsizetype>(1, size / MinPartBytes);
    return int(qMin<qsizetype>(qMin(QThread::idealThreadCount(), MaxParts), bySize));
}

void ReadSideBySide(int parts, const std::function<void(int)>& read) {
    std::vector<std::exception_ptr> failed(size_t(qMax(parts, 0)));
    std::vector<char> done(failed.size(), 0);
    const auto run = [&](int k) {
        try {
            read(k);
        } catch (...) {
            failed[size_t(k)] = std::current_exception();
        }
        done[size_t(k)] = 1;
    };
    std::vector<std::unique_ptr<QThread>> threads;
    for (int k = 1; k < parts; ++k) {
        threads.emplace_back(QThread::create(run, k));
        threads.back()->start();
    }
    if (parts > 0)
        run(0);
    for (const auto& thread : threads)
        thread->wait();
    // A thread the system would not start leaves its part to this one.
    for (int k = 1; k < parts; ++k) {
        if (!done[size_t(k)])
            run(k);
    }
    for (const std::exception_ptr& f : failed) {
        if (f)
            std::rethrow_exception(f);
    }
}

void AppendPart(ReadPeople& whole, ReadPeople&& part, int offset) {
    for (ReadPerson& p : part.people) {
        p.line += offset;
        whole.people.append(std::move(p));
    }
    for (ReadFault& f : part.skipped) {
        f.line += offset;
        if (f.begins != 0)
            f.begins += offset;
        whole.skipped.append(std::move(f));
    }
}
