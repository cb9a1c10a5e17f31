// The name search on a full list: one keystroke's change handler (search,
// select, show) with the repaint of the list, and the binary search alone.
#include "BenchWindow.h"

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

void BM_SearchKeystroke(benchmark::State& state) {
    BenchWindow& bench = FullWindow();
    frmAdr& w = bench.w();
    const QStringList typed = TypedTexts(*w.AdressLista);
    const int beeps = bench.services.beeps;
    qsizetype turn = 0;
    QString previous = w.SearchText->Text();
    for (auto _ : state) {
        QString text = typed[turn++ % typed.size()];
        if (text == previous) // setting the same text is no keystroke
            text += u' ';
        w.SearchText->SetText(text);
        w.AdressLista->viewport()->repaint();
        Settle();
        previous = text;
    }
    state.counters["entries"] = w.AdressLista->ListCount();
    state.counters["beeps"] = bench.services.beeps - beeps;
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
    // nothing.
    const QString texts[] = {QStringLiteral("l"), list.List(list.ListCount() / 3),
                             QStringLiteral("öst"), QStringLiteral("Zzyzx")};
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
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_RepaintList)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_BSearch)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->UseRealTime();
