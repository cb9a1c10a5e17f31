// The name search on a full list: one keystroke's change handler (search,
// select, show) with the repaint of the list, and the binary search alone.
#include "bench/BenchWindow.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

// What a user types while looking people up: the first letters of entries
// spread over the whole list, one more letter each time.
QStringList TypedTexts(const ListBox& list) {
    QStringList typed;
    const int count = list.ListCount();
    for (int n = 0; n < 24 && count > 0; ++n) {
        const QString entry = list.List(int((qint64(n) * 1361 + 17) % count));
        for (int k = 1; k <= qMin(entry.size(), 12); ++k)
            typed << entry.left(k);
    }
    return typed;
}

// range(0) 0: typing names letter by letter, where most letters keep the
// entry already selected; 1: every keystroke selects another entry far from
// the last, so each one also reads and shows a record.
void BM_SearchKeystroke(benchmark::State& state) {
    BenchWindow& bench = FullWindow();
    frmAdr& w = bench.w();
    const ListBox& list = *w.AdressLista;
    const QStringList typed =
        state.range(0) == 0
            ? TypedTexts(list)
            : QStringList{list.List(list.ListCount() / 5), list.List(list.ListCount() * 4 / 5)};
    // range(1) 1: the handler, a forced repaint of the list and whatever else
    // the frame paints; 0: the handler alone, its paint left out of the time
    // but still run, so that every round starts from a painted window. The
    // list's repaint cannot be timed apart from the rest: a synchronous
    // repaint of one widget paints everything dirty in the window, here the
    // record boxes that the handler filled, with their frame and labels.
    const bool paint = state.range(1) != 0;
    long long moves = 0;
    const int beeps = bench.services.beeps;
    qsizetype turn = 0;
    QString previous = w.SearchText->Text();
    for (auto _ : state) {
        QString text = typed[turn++ % typed.size()];
        if (text == previous) // setting the same text is no keystroke
            text += u' ';
        const int before = list.ListIndex();
        w.SearchText->SetText(text);
        moves += list.ListIndex() != before;
        if (paint) {
            w.AdressLista->viewport()->repaint();
            Settle();
        } else {
            state.PauseTiming();
            Settle();
            state.ResumeTiming();
        }
        previous = text;
    }
    state.counters["entries"] = w.AdressLista->ListCount();
    state.counters["beeps"] = bench.services.beeps - beeps;
    state.counters["new_selection"] = double(moves) / double(qMax<qint64>(1, state.iterations()));
    if (w.AdressLista->ListIndex() < 0)
        state.SetLabel("nothing selected (handler not written yet?)");
}

void BM_RepaintList(benchmark::State& state) {
    frmAdr& w = FullWindow().w();
    for (auto _ : state) {
        w.AdressLista->viewport()->repaint();
        Settle();
    }
}

void BM_BSearch(benchmark::State& state) {
    frmAdr& w = FullWindow().w();
    const ListBox& list = *w.AdressLista;
    // A short prefix, a whole entry, one near the end and one that matches
    // nothing; then accented letters that many entries begin with in another
    // accent: one entry begins with "é", none with "è".
    const QString texts[] = {QStringLiteral("l"),   list.List(list.ListCount() / 3),
                             QStringLiteral("öst"), QStringLiteral("Zzyzx"),
                             QStringLiteral("é"),   QStringLiteral("è")};
    const QString text = texts[state.range(0)];
    w.SearchText->SetText(text);
    Settle();
    int found = -1;
    for (auto _ : state) {
        found = w.BSearch();
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(text.toStdString());
    state.counters["found"] = found;
}

} // namespace

BENCHMARK(BM_SearchKeystroke)
    ->ArgNames({"far", "paint"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);
// What is left out of the time each round still takes its time: a fixed count
// keeps the run short.
BENCHMARK(BM_SearchKeystroke)
    ->ArgNames({"far", "paint"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_RepaintList)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_BSearch)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond)->UseRealTime();
