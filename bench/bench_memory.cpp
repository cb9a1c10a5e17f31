// Peak memory of the started program with the full register against the same
// program with an empty one. Each start is a process of its own (a peak
// cannot be undone), run a few times; the median counts.
#include "bench/BenchWindow.h"
#include "bench/PeakMemory.h"
#include "bench/RegisterGenerator.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

struct Start {
    qint64 peakKiB = -1;
    int entries = -1;
    QString error;
};

Start StartWindowOn(const QString& dir) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationDirPath() + u'/' + QLatin1String(PeakMemoryProgram),
                {dir});
    Start start;
    if (!child.waitForFinished(60'000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        start.error = QStringLiteral("%1 failed: %2")
                          .arg(QLatin1String(PeakMemoryProgram), child.errorString());
        return start;
    }
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    start.peakKiB = fields.value(0).toLongLong();
    start.entries = fields.value(1).toInt();
    return start;
}

double Median(std::vector<qint64> values) {
    std::sort(values.begin(), values.end());
    return double(values[values.size() / 2]);
}

void BM_PeakMemory(benchmark::State& state) {
    constexpr int Starts = 3;
    const QString fullDir = SharedRegisterDir("memory-full", FullRegister());
    std::vector<qint64> empty, full;
    int fullEntries = -1;
    for (auto _ : state) {
        for (int i = 0; i < Starts; ++i) {
            // A new empty directory each time: the program creates the files.
            QTemporaryDir emptyDir;
            const Start e = StartWindowOn(emptyDir.path());
            const Start f = StartWindowOn(fullDir);
            if (!e.error.isEmpty() || !f.error.isEmpty() || e.peakKiB <= 0 || f.peakKiB <= 0) {
                state.SkipWithError(qPrintable(e.error.isEmpty() ? f.error : e.error));
                return;
            }
            empty.push_back(e.peakKiB);
            full.push_back(f.peakKiB);
            fullEntries = f.entries;
        }
    }
    const double emptyKiB = Median(empty);
    const double fullKiB = Median(full);
    state.counters["empty_MiB"] = emptyKiB / 1024;
    state.counters["full_MiB"] = fullKiB / 1024;
    state.counters["ratio"] = fullKiB / emptyKiB;
    state.counters["entries"] = fullEntries;
}

} // namespace

BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
