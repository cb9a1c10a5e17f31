// Loading a full register: the window's LoadRegister against the work no
// load can avoid (one read of the file, both name fields of every slot
// decoded), with the cost of one sort by the list's comparison beside it.
#include "bench/BenchWindow.h"
#include "bench/RegisterGenerator.h"
#include "bench/Rounds.h"
#include "register/NameOrder.h"
#include "register/RecordCodec.h"

#include <QCollator>
#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

struct Entry {
    QString text;
    qint32 slot = 0;
};

// Two copies, so that each load opens files the window does not hold open,
// as a first load does.
QString CopyPath(int turn) {
    const QString dir = SharedRegisterDir(turn % 2 ? "load-b" : "load-a", FullRegister());
    return dir + QStringLiteral("/Adress.dat");
}

QByteArray ReadWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QList<Entry> DecodeNames(const QByteArray& bytes) {
    const qsizetype slotCount = bytes.size() / SlotLayout::SlotSize;
    QList<Entry> entries;
    entries.reserve(slotCount);
    for (qsizetype i = 0; i < slotCount; ++i) {
        const char* slot = bytes.constData() + i * SlotLayout::SlotSize;
        Entry entry;
        entry.text.reserve(SlotLayout::EfterNamn.width + 2 + SlotLayout::FörNamn.width);
        AppendDecodedField(entry.text, slot, SlotLayout::EfterNamn);
        entry.text += QStringLiteral(", ");
        AppendDecodedField(entry.text, slot, SlotLayout::FörNamn);
        entry.slot = qint32(i + 1);
        entries.append(std::move(entry));
    }
    return entries;
}

void SortEntries(QList<Entry>& entries, const QCollator& collator) {
    std::stable_sort(entries.begin(), entries.end(), [&collator](const Entry& a, const Entry& b) {
        return collator.compare(a.text, b.text) < 0;
    });
}

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Each round times one load by the window and, right after it, the floor
// of any load on the same file (one read of the file, both name fields of
// every slot decoded), then one sort of those entries with the list's
// comparison, so that all three see the same machine; the ratios are taken
// per round, and their medians reported. The time column is the load to its
// first paint.
void BM_LoadRegister(benchmark::State& state) {
    BenchWindow& bench = SharedWindow("load", nullptr);
    frmAdr& w = bench.w();
    const QCollator collator = ListCollator();
    Rounds loadToFloor, paintToFloor, orderedToFloor;
    std::vector<double> loads, paints, ordered, floors, sorts;
    int turn = 0;
    for (auto _ : state) {
        // A first load starts from an empty list; freeing the entries of the
        // previous round is not part of it.
        w.AdressLista->Clear();
        Settle();
        const QString dataPath = CopyPath(turn++);
        const QString commentPath = dataPath.chopped(3) + QStringLiteral("cmt");

        const auto start = std::chrono::steady_clock::now();
        const auto loaded = w.LoadRegister(dataPath, commentPath);
        const double load = MsSince(start);
        Settle();
        const double toPaint = MsSince(start);
        // The rest of the order, from its thread.
        w.AdressLista->FinishOrder();
        const double toOrdered = MsSince(start);
        if (!loaded) {
            state.SkipWithError(qPrintable(loaded.error().message()));
            break;
        }

        const auto floorStart = std::chrono::steady_clock::now();
        QList<Entry> entries = DecodeNames(ReadWhole(dataPath));
        benchmark::DoNotOptimize(entries.data());
        const double floor = MsSince(floorStart);
        const auto sortStart = std::chrono::steady_clock::now();
        SortEntries(entries, collator);
        benchmark::DoNotOptimize(entries.data());
        sorts.push_back(MsSince(sortStart));

        loads.push_back(load);
        paints.push_back(toPaint);
        ordered.push_back(toOrdered);
        floors.push_back(floor);
        loadToFloor.Add(load, floor);
        paintToFloor.Add(toPaint, floor);
        orderedToFloor.Add(toOrdered, floor);
        state.SetIterationTime(toPaint / 1e3);
    }
    if (!loads.empty()) {
        state.counters["load_ms"] = Rounds::Quantile(loads, 0.5);
        state.counters["load_paint_ms"] = Rounds::Quantile(paints, 0.5);
        state.counters["ordered_ms"] = Rounds::Quantile(ordered, 0.5);
        state.counters["floor_ms"] = Rounds::Quantile(floors, 0.5);
        state.counters["sort_ms"] = Rounds::Quantile(sorts, 0.5);
        loadToFloor.Report(state, "load_");
        paintToFloor.Report(state, "paint_");
        orderedToFloor.Report(state, "ordered_");
    }
    state.counters["entries"] = w.AdressLista->ListCount();
    state.counters["shown"] = w.EfterNamn->Text().isEmpty() ? 0 : 1;
}

// The floor's two parts, and the sort, one by one.
void BM_FloorRead(benchmark::State& state) {
    const QString path = CopyPath(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadWhole(path).constData());
}

void BM_FloorDecode(benchmark::State& state) {
    const QByteArray bytes = ReadWhole(CopyPath(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeNames(bytes).constData());
}

void BM_SortByCompare(benchmark::State& state) {
    const QList<Entry> unsorted = DecodeNames(ReadWhole(CopyPath(0)));
    const QCollator collator = ListCollator();
    for (auto _ : state) {
        state.PauseTiming();
        QList<Entry> entries = unsorted;
        entries.detach();
        state.ResumeTiming();
        SortEntries(entries, collator);
        benchmark::DoNotOptimize(entries.data());
    }
}

} // namespace

BENCHMARK(BM_LoadRegister)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(0.5)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_FloorRead)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_FloorDecode)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_SortByCompare)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);
