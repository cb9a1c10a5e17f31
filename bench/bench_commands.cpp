// The record commands on a full list, each followed by what the event loop
// does next and one forced repaint of the whole window, against that repaint
// alone. The repaint is grab(): QWidget::repaint() of the window paints only
// the window's own background and its menu bar, not the controls on it.
// Each runs with the syncs to disk the commands make and without them.
#include "bench/BenchWindow.h"
#include "bench/RegisterGenerator.h"
#include "bench/SyncSwitch.h"
#include "register/RegisterFiles.h"
#include "register/SlotLayout.h"

#include <benchmark/benchmark.h>

namespace {

// OK of a new record needs a free slot below 32768: one record fewer than
// the full register, so that the list holds 32767 entries once it is saved.
const GeneratedRegister& AlmostFullRegister() {
    static const GeneratedRegister reg = [] {
        GeneratedRegister r = FullRegister();
        r.data.truncate(qsizetype(FullRegisterRecords - 1) * SlotLayout::SlotSize);
        return r;
    }();
    return reg;
}

BenchWindow& CommandWindow() {
    return SharedWindow("commands", &FullRegister());
}

void FinishFrame(frmAdr& w) {
    Settle();
    benchmark::DoNotOptimize(w.grab());
}

// range(1) 0: the handler alone; what the event loop does after it and the
// repaint are left out of the time.
void FinishCommand(benchmark::State& state, frmAdr& w) {
    if (state.range(1) != 0) {
        FinishFrame(w);
        return;
    }
    state.PauseTiming();
    FinishFrame(w);
    state.ResumeTiming();
}

void Report(benchmark::State& state, long long syncsBefore, bool handled) {
    if (state.iterations() > 0)
        state.counters["syncs_per_command"] =
            double(SyncSwitch::Calls() - syncsBefore) / double(state.iterations());
    if (!handled)
        state.SetLabel("the command changed nothing (handler not written yet?)");
}

void BM_Repaint(benchmark::State& state) {
    frmAdr& w = CommandWindow().w();
    for (auto _ : state)
        FinishFrame(w);
    state.counters["entries"] = w.AdressLista->ListCount();
}

void TypeRecord(frmAdr& w, int turn) {
    w.EfterNamn->SetText(turn % 2 ? QStringLiteral("Lindqvist") : QStringLiteral("Åström"));
    w.FörNamn->SetText(QStringLiteral("Märta"));
    w.Adress->SetText(QStringLiteral("Storgatan 12"));
    w.Ort->SetText(QStringLiteral("UMEÅ"));
    w.PostNr->SetText(QStringLiteral("903 26"));
    w.Tel->SetText(QStringLiteral("090-123 45 67"));
    w.Email->SetText(QStringLiteral("marta@example.se"));
    w.CommentsBox->SetText(QStringLiteral("Ny kund.\r\nRing efter 17."));
}

void BM_OkNewRecord(benchmark::State& state) {
    const SyncSwitch::ScopedSkip skip(state.range(0) == 0);
    BenchWindow& bench = SharedWindow("ok-new", &AlmostFullRegister());
    frmAdr& w = bench.w();
    const qint32 slotCount = w.SlotCount;
    const int listed = w.AdressLista->ListCount();
    const long long syncs = SyncSwitch::Calls();
    bool handled = true;
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.AddButton_Click();
        TypeRecord(w, turn++);
        Settle();
        state.ResumeTiming();

        w.OkButton_Click();
        FinishCommand(state, w);

        // Back to the almost full register, so the next round can add again.
        state.PauseTiming();
        if (w.AdressLista->ListCount() == listed + 1) {
            w.AdressLista->RemoveItem(w.AdressLista->ListIndex());
            w.SlotCount = slotCount;
        } else {
            handled = false;
        }
        state.ResumeTiming();
    }
    Report(state, syncs, handled);
    state.counters["entries_after_ok"] = listed + 1;
}

void BM_OkEditedRecord(benchmark::State& state) {
    const SyncSwitch::ScopedSkip skip(state.range(0) == 0);
    frmAdr& w = CommandWindow().w();
    const long long syncs = SyncSwitch::Calls();
    bool handled = true;
    int turn = 0;
    if (w.AdressLista->ListIndex() < 0)
        w.AdressLista->SetListIndex(w.AdressLista->ListCount() / 3);
    for (auto _ : state) {
        // The surname changes each round, so the entry moves between the
        // start and the end of the list.
        state.PauseTiming();
        w.EditButton_Click();
        const QString before = w.AdressLista->List(w.AdressLista->ListIndex());
        TypeRecord(w, turn++);
        Settle();
        state.ResumeTiming();

        w.OkButton_Click();
        FinishCommand(state, w);

        state.PauseTiming();
        if (w.AdressLista->List(w.AdressLista->ListIndex()) == before)
            handled = false;
        state.ResumeTiming();
    }
    Report(state, syncs, handled);
    state.counters["entries"] = w.AdressLista->ListCount();
}

void BM_Delete(benchmark::State& state) {
    const SyncSwitch::ScopedSkip skip(state.range(0) == 0);
    BenchWindow& bench = CommandWindow();
    frmAdr& w = bench.w();
    ListBox& list = *w.AdressLista;
    const long long syncs = SyncSwitch::Calls();
    bool handled = true;
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int index = int((qint64(turn++) * 7919) % list.ListCount());
        list.SetListIndex(index);
        Settle();
        const QString text = list.List(index);
        const qint32 slot = list.ItemData(index);
        const auto record = ReadSlot(*w.DataFile, slot);
        const int listed = list.ListCount();
        bench.services.boxes.clear(); // the fake answers the question with Ok
        state.ResumeTiming();

        w.DeleteButton_Click();
        FinishCommand(state, w);

        // The record comes back, so every round deletes from a full list.
        state.PauseTiming();
        if (list.ListCount() == listed - 1 && record) {
            if (!WriteSlot(*w.DataFile, slot, *record)) {
                state.SkipWithError("cannot restore the deleted slot");
                break;
            }
            list.SetItemData(list.AddItem(text), slot);
        } else {
            handled = false;
        }
        state.ResumeTiming();
    }
    Report(state, syncs, handled);
    state.counters["entries"] = list.ListCount();
}

// What a save writes (one slot, one comment) with and without the syncs of
// both files, measured apart from any command.
void BM_WriteSlotAndComment(benchmark::State& state) {
    const bool sync = state.range(0) != 0;
    frmAdr& w = CommandWindow().w();
    const qint32 slot = w.AdressLista->ItemData(0);
    const auto record = ReadSlot(*w.DataFile, slot);
    if (!record) {
        state.SkipWithError("cannot read a slot");
        return;
    }
    const QString comment = QStringLiteral("Ny kund.\r\nRing efter 17.");
    for (auto _ : state) {
        const auto length = CommentFileLength(*w.CommentFile);
        bool ok = length && WriteSlot(*w.DataFile, slot, *record) &&
                  WriteComment(*w.CommentFile, *length + 1, comment);
        if (sync)
            ok = ok && SyncFile(*w.DataFile) && SyncFile(*w.CommentFile);
        if (!ok) {
            state.SkipWithError("a write failed");
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_Repaint)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);

namespace {

// Each command twice: with its paint, with and without the syncs; and its
// handler alone, with the syncs, over a fixed count, since most of each round
// (the paint) is left out of the time.
int RegisterCommand(const char* name, void (*command)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, command)
        ->ArgNames({"sync", "paint"})
        ->Args({1, 1})
        ->Args({0, 1})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(3)
        ->DisplayAggregatesOnly(true);
    benchmark::RegisterBenchmark(name, command)
        ->ArgNames({"sync", "paint"})
        ->Args({1, 0})
        ->Iterations(60)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(3)
        ->DisplayAggregatesOnly(true);
    return 0;
}

[[maybe_unused]] const int registered = RegisterCommand("BM_OkNewRecord", BM_OkNewRecord) +
                                        RegisterCommand("BM_OkEditedRecord", BM_OkEditedRecord) +
                                        RegisterCommand("BM_Delete", BM_Delete);

} // namespace

BENCHMARK(BM_WriteSlotAndComment)
    ->ArgName("sync")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true);
