// Loading a full register: the window's LoadRegister against the work no
// load can avoid (one read of the file, both name fields of every slot
// decoded, one sort with the list's collator), and the cost of one entry
// added to and removed from the full list.
#include "BenchWindow.h"
#include "NameOrder.h"
#include "RecordCodec.h"
#include "RegisterGenerator.h"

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

// Each round times one load by the window and, right after it, the
// unavoidable work on the same file, so that both see the same machine: the
// ratio is the one figure of the target and does not drift with the load of
// the machine between two benchmarks. The time column is the load to its
// first paint.
void BM_LoadRegister(benchmark::State& state) {
    BenchWindow& bench = SharedWindow("load", nullptr);
    frmAdr& w = bench.w();
    const QCollator collator = ListCollator();
    double loadMs = 0, paintMs = 0, unavoidableMs = 0;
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
        if (!loaded) {
            state.SkipWithError(qPrintable(loaded.error().message()));
            break;
        }

        const auto again = std::chrono::steady_clock::now();
        QList<Entry> entries = DecodeNames(ReadWhole(dataPath));
        SortEntries(entries, collator);
        benchmark::DoNotOptimize(entries.data());
        unavoidableMs += MsSince(again);

        loadMs += load;
        paintMs += toPaint;
        state.SetIterationTime(toPaint / 1e3);
    }
    const double rounds = double(state.iterations());
    if (rounds > 0 && unavoidableMs > 0) {
        state.counters["load_ms"] = loadMs / rounds;
        state.counters["load_paint_ms"] = paintMs / rounds;
        state.counters["unavoidable_ms"] = unavoidableMs / rounds;
        state.counters["ratio"] = loadMs / unavoidableMs;
        state.counters["ratio_paint"] = paintMs / unavoidableMs;
    }
    state.counters["entries"] = w.AdressLista->ListCount();
    state.counters["shown"] = w.EfterNamn->Text().isEmpty() ? 0 : 1;
}

// The three parts of the unavoidable work, one by one.
void BM_UnavoidableRead(benchmark::State& state) {
    const QString path = CopyPath(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadWhole(path).constData());
}

void BM_UnavoidableDecode(benchmark::State& state) {
    const QByteArray bytes = ReadWhole(CopyPath(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeNames(bytes).constData());
}

void BM_UnavoidableSort(benchmark::State& state) {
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

// One entry added to the full list and removed again, each followed by what
// the event loop does next (the list's scroll bar and paint). The list places
// rows of one height itself, so no change visits the other rows.
void AddRemoveBench(benchmark::State& state, BenchWindow& bench) {
    ListBox& list = *bench.w().AdressLista;
    Settle();
    const QString texts[] = {QStringLiteral("Lindqvist, Maja"), QStringLiteral("Åberg, Östen"),
                             QStringLiteral("andersson, Per"), QStringLiteral("Zetterlund, Zoé")};
    int turn = 0;
    for (auto _ : state) {
        const int row = list.AddItem(texts[turn++ % 4]);
        Settle();
        list.RemoveItem(row);
        Settle();
    }
    state.counters["uniform_rows"] = list.uniformItemSizes() ? 1 : 0;
    state.counters["entries"] = list.ListCount();
}

void BM_AddRemoveEntry(benchmark::State& state) {
    AddRemoveBench(state, FullWindow());
}

// The same on a list of 1000 entries: what one change costs whatever the
// length of the list. The full list's figure above should be no larger.
void BM_AddRemoveEntrySmallList(benchmark::State& state) {
    static const GeneratedRegister small = GenerateRegister(1000);
    AddRemoveBench(state, SharedWindow("small", &small));
}

} // namespace

BENCHMARK(BM_LoadRegister)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(0.5)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_UnavoidableRead)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_UnavoidableDecode)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_UnavoidableSort)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_AddRemoveEntry)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_AddRemoveEntrySmallList)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);
