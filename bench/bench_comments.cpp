// Showing a record with a long comment: the list's click handling (read the
// slot and the comment, fill the boxes), what the event loop does next and a
// repaint of the window, against the same for a 1 KB comment. The comments
// box lays out every line it is given, so the time grows with the bytes read;
// the longest comment read is what keeps the display within a frame or two.
#include "bench/BenchWindow.h"
#include "bench/RegisterGenerator.h"
#include "register/Cp1252.h"
#include "register/RecordCodec.h"
#include "register/RegisterFiles.h"
#include "tests/RegisterFixture.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

// A comment of size bytes: lines of 78 characters and CR LF, or (lines 0)
// one line without a break, which the box wraps itself.
QByteArray CommentBytes(qint64 size, bool lines) {
    QByteArray bytes(size, Qt::Uninitialized);
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz\xe5\xe4\xf6 ";
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = letters[(i * 7 + i / 13) % (sizeof letters - 1)];
    if (lines) {
        for (qint64 i = 78; i + 1 < size; i += 80) {
            bytes[i] = '\r';
            bytes[i + 1] = '\n';
        }
    }
    return bytes;
}

// Two records: slot 1 with a short comment, slot 2 with the long one.
const GeneratedRegister& CommentRegister(qint64 size, bool lines) {
    static std::map<std::pair<qint64, bool>, GeneratedRegister> made;
    auto& reg = made[{size, lines}];
    if (reg.data.isEmpty()) {
        const QByteArray shortComment = "Kort kommentar.";
        const QByteArray longComment = CommentBytes(size, lines);
        AdressPost first = MakePost(QStringLiteral("Alm"), QStringLiteral("Ada"));
        first.CommentPos = 1;
        first.CommentLen = qint32(shortComment.size());
        AdressPost second = MakePost(QStringLiteral("Berg"), QStringLiteral("Bo"));
        second.CommentPos = first.CommentLen + 1;
        second.CommentLen = qint32(longComment.size());
        reg.data = SlotOf(first) + SlotOf(second);
        reg.comments = shortComment + longComment;
    }
    return reg;
}

// range(0): the stored comment's bytes; range(1): 1 for lines of 80, 0 for
// one line. The record is shown by selecting it, as a click does.
void BM_ShowComment(benchmark::State& state) {
    const qint64 size = state.range(0);
    const bool lines = state.range(1) != 0;
    BenchWindow& bench =
        SharedWindow("comment-" + std::to_string(size) + "-" + std::to_string(lines),
                     &CommentRegister(size, lines));
    frmAdr& w = bench.w();
    if (w.AdressLista->ListCount() != 2) {
        state.SkipWithError("the register did not list");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        w.AdressLista->SetListIndex(0);
        Settle();
        benchmark::DoNotOptimize(w.grab());
        state.ResumeTiming();

        w.AdressLista->SetListIndex(1);
        Settle();
        benchmark::DoNotOptimize(w.grab());
    }
    state.counters["shown_chars"] = double(w.CommentsBox->document()->characterCount());
}

// The comments box alone given a text of range(0) bytes, with the window's
// repaint: what decides how much of a comment can be shown within a frame.
void BM_CommentBoxText(benchmark::State& state) {
    const qint64 size = state.range(0);
    const bool lines = state.range(1) != 0;
    frmAdr& w = SharedWindow("comment-box", nullptr).w();
    QString text = FromCp1252(CommentBytes(size, lines));
    const QString other = QStringLiteral("Kort kommentar.");
    for (auto _ : state) {
        state.PauseTiming();
        w.CommentsBox->SetText(other);
        Settle();
        benchmark::DoNotOptimize(w.grab());
        state.ResumeTiming();

        w.CommentsBox->SetText(text);
        Settle();
        benchmark::DoNotOptimize(w.grab());
    }
}

} // namespace

BENCHMARK(BM_ShowComment)
    ->ArgNames({"bytes", "lines"})
    ->ArgsProduct({{1 << 10, MaxCommentRead, 40'000'000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

BENCHMARK(BM_CommentBoxText)
    ->ArgNames({"bytes", "lines"})
    ->ArgsProduct({{1 << 10, 8 << 10, 16 << 10, 32 << 10, 64 << 10, 256 << 10}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);
