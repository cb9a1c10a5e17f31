// sync on a full register (32767 people, comments of several lines):
// - the first sync into an empty folder, against twice an export of the
//   same register plus the file system's cost of one file per person (each
//   created, written with a card's worth of bytes and closed);
// - a sync with nothing to do, against the half second a timer's run may
//   take on our side.
// Each round times the cases in turn; the figures are the medians of the
// per-round ratios with their spread (Rounds.h). Syncs to the disk are
// skipped in every case, so that the disk's flush does not hide the work.
#include "bench/RegisterGenerator.h"
#include "bench/Rounds.h"
#include "bench/SyncSwitch.h"
#include "tool/Tool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

int RunTool(const QStringList& arguments) {
    QFile out(QStringLiteral("/dev/null"));
    QFile err;
    if (!out.open(QIODevice::WriteOnly) || !err.open(stderr, QIODevice::WriteOnly))
        return -1;
    return RunAdress(arguments, out, err, QString());
}

// One file of size bytes for each of count people: what no sync into an
// empty folder can do without.
void FilesFloor(const QString& folder, int count, qint64 size) {
    const QByteArray bytes(size, 'x');
    for (int i = 0; i < count; ++i) {
        QFile file(QDir(folder).filePath(QString::number(i) + QStringLiteral(".vcf")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
            file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
    }
}

qint64 CardBytes(const QString& folder) {
    qint64 total = 0;
    for (const QFileInfo& info : QDir(folder).entryInfoList({QStringLiteral("*.vcf")}, QDir::Files))
        total += info.size();
    return total;
}

void BM_ToolSync(benchmark::State& state) {
    QTemporaryDir dir;
    WriteRegisterTo(dir.path(), FullRegister());
    const QString data = dir.filePath(QStringLiteral("Adress.dat"));
    const SyncSwitch::ScopedSkip noSync(true);
    Rounds first;
    Rounds nothing;
    for (auto _ : state) {
        QTemporaryDir round(dir.filePath(QStringLiteral("round-XXXXXX")));
        const QString folder = round.filePath(QStringLiteral("mapp"));
        QDir().mkpath(folder);
        const auto start = std::chrono::steady_clock::now();
        if (RunTool({QStringLiteral("sync"), folder, data}) != 0) {
            state.SkipWithError("the first sync failed");
            return;
        }
        const double firstMs = MsSince(start);
        state.SetIterationTime(firstMs / 1e3);

        const auto exportStart = std::chrono::steady_clock::now();
        if (RunTool({QStringLiteral("export"), QStringLiteral("-o"),
                     round.filePath(QStringLiteral("all.vcf")), data}) != 0) {
            state.SkipWithError("export failed");
            return;
        }
        const double exportMs = MsSince(exportStart);
        const QString floorFolder = round.filePath(QStringLiteral("floor"));
        QDir().mkpath(floorFolder);
        const auto floorStart = std::chrono::steady_clock::now();
        FilesFloor(floorFolder, FullRegisterRecords, CardBytes(folder) / FullRegisterRecords);
        const double filesMs = MsSince(floorStart);
        first.Add(firstMs, 2 * exportMs + filesMs);

        const auto againStart = std::chrono::steady_clock::now();
        if (RunTool({QStringLiteral("sync"), folder, data}) != 0) {
            state.SkipWithError("the second sync failed");
            return;
        }
        nothing.Add(MsSince(againStart), 500);
        state.counters["export_ms"] = exportMs;
        state.counters["files_ms"] = filesMs;
    }
    first.Report(state);
    nothing.Report(state, "nothing_");
}

} // namespace

BENCHMARK(BM_ToolSync)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
