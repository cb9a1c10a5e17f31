// Import of a phone's export as a user runs it: a whole `adress import`
// process into a new register, syncs on, for 500, 5000 and 32767 people.
// With ADRESS_BENCH_BASELINE naming another build's adress (main's, say),
// each round runs both in turns, the order flipped each round, and the
// figure is the median of the per-round ratios to it (Rounds.h); the two
// registers written are compared byte for byte.
#include "bench/PhoneExport.h"
#include "bench/Rounds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

QString CommentPathOf(const QString& dataPath) {
    return dataPath.chopped(3) + QStringLiteral("cmt");
}

QByteArray ReadWhole(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One import of input into a new register at dataPath, in milliseconds, or
// a negative time when it fails.
double ImportMs(const QString& tool, const QString& input, const QString& dataPath) {
    QFile::remove(dataPath);
    QFile::remove(CommentPathOf(dataPath));
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto start = std::chrono::steady_clock::now();
    process.start(tool, {QStringLiteral("import"), input, dataPath});
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_ToolImportPhone(benchmark::State& state) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("kontakter.vcf"));
    const QByteArray export_ = PhoneExport(int(state.range(0)));
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly) || file.write(export_) != export_.size()) {
            state.SkipWithError("cannot write the export");
            return;
        }
    }
    // adress_bench is in <build>/bench, the tool beside the window in <build>/bin.
    const QString tool =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/adress"));
    const QString baseline = qEnvironmentVariable("ADRESS_BENCH_BASELINE");
    const QString ours = dir.filePath(QStringLiteral("ours.dat"));
    const QString theirs = dir.filePath(QStringLiteral("baseline.dat"));
    Rounds rounds;
    std::vector<double> alone;
    bool same = true;
    bool oursFirst = true;
    for (auto _ : state) {
        double a = 0;
        double b = 0;
        if (oursFirst || baseline.isEmpty())
            a = ImportMs(tool, input, ours);
        if (!baseline.isEmpty())
            b = ImportMs(baseline, input, theirs);
        if (!oursFirst && !baseline.isEmpty())
            a = ImportMs(tool, input, ours);
        oursFirst = !oursFirst;
        if (a < 0 || b < 0) {
            state.SkipWithError("import failed");
            return;
        }
        state.SetIterationTime(a / 1e3);
        alone.push_back(a);
        if (!baseline.isEmpty()) {
            rounds.Add(a, b);
            same = same && ReadWhole(ours) == ReadWhole(theirs) &&
                   ReadWhole(CommentPathOf(ours)) == ReadWhole(CommentPathOf(theirs));
        }
    }
    rounds.Report(state);
    state.counters["a_ms"] = Rounds::Quantile(alone, 0.5);
    state.counters["input_MB"] = double(export_.size()) / 1e6;
    if (!baseline.isEmpty())
        state.counters["same_files"] = same ? 1 : 0;
}

} // namespace

BENCHMARK(BM_ToolImportPhone)
    ->Arg(500)
    ->Arg(5000)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(21);
