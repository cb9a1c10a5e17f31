// The command-line tool on a full register, every record with a comment and
// a comments file of about 200 MB:
// - export, as vCard and as CSV, against the physical work it cannot avoid:
//   reading both files once and writing an output of the same size once, and
//   against abook's conversion of the same people from vCard to its own
//   format (abook --convert, a program of its own started each round);
// - import of that export into a new register, against reading the file
//   once and writing a data file and a comments file of the register's size
//   once, and against the same conversion by abook;
// - list against the window's own load of the same register, to its list
//   painted and wholly in order (and, for reference, to its first paint).
// Each round times the two cases in turn; the figures are the medians of the
// per-round ratios with their spread (Rounds.h). Syncs are skipped in both
// cases of a round, so that the disk's flush does not hide the work.
#include "bench/BenchWindow.h"
#include "bench/RegisterGenerator.h"
#include "bench/Rounds.h"
#include "bench/SyncSwitch.h"
#include "register/Cp1252.h"
#include "register/RecordCodec.h"
#include "tool/Tool.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// A comment of about this many bytes in every slot: 32767 of them make the
// 200 MB comments file of a register used for many years.
constexpr qsizetype CommentBytes = 6100;

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The full register's people, each given a comment of several lines with the
// characters the formats must escape or encode.
const QString& CommentedRegisterDir() {
    static QTemporaryDir dir;
    static const QString path = [] {
        if (!dir.isValid())
            qFatal("cannot create a temporary directory");
        const GeneratedRegister& full = FullRegister();
        const QByteArray line = ToCp1252(QStringLiteral(
            "Träffades på mässan i Älvsjö; ringer om \"offerten\", pris 1 200 €.\r\n"));
        const QByteArray text = line.repeated(CommentBytes / line.size() + 1).left(CommentBytes);
        QByteArray data = full.data;
        QFile comments(QDir(dir.path()).filePath(QStringLiteral("Adress.cmt")));
        if (!comments.open(QIODevice::WriteOnly))
            qFatal("cannot write the comments file");
        const qsizetype slotTotal = data.size() / SlotLayout::SlotSize;
        for (qsizetype i = 0; i < slotTotal; ++i) {
            // Slightly different lengths, so that no two comments line up alike.
            const QByteArray comment = text.left(CommentBytes - i % 97);
            EncodeCommentPointer(data.data() + i * SlotLayout::SlotSize, qint32(comments.pos() + 1),
                                 qint32(comment.size()));
            comments.write(comment);
        }
        QFile dataFile(QDir(dir.path()).filePath(QStringLiteral("Adress.dat")));
        if (!dataFile.open(QIODevice::WriteOnly) || dataFile.write(data) != data.size())
            qFatal("cannot write the data file");
        return QDir(dir.path()).filePath(QStringLiteral("Adress.dat"));
    }();
    return path;
}

QString CommentPathOf(const QString& dataPath) {
    return dataPath.chopped(3) + QStringLiteral("cmt");
}

int RunTool(const QStringList& arguments, QIODevice& out) {
    QFile err;
    if (!err.open(stderr, QIODevice::WriteOnly))
        return -1;
    return RunAdress(arguments, out, err, QString());
}

QByteArray ReadWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// Reading both files once and writing size bytes once: what no export can
// do without.
void Floor(const QString& dataPath, const QString& outPath, qint64 size) {
    const QByteArray data = ReadWhole(dataPath);
    const QByteArray comments = ReadWhole(CommentPathOf(dataPath));
    QFile out(outPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(outPath));
    // The comments' own bytes, then as many more as the export wrote.
    out.write(comments.left(size));
    const QByteArray rest(qMax<qint64>(0, size - comments.size()), 'x');
    out.write(rest);
    benchmark::DoNotOptimize(data.constData());
}

// Writes size bytes of data (the input's own bytes first) to path.
void WriteOnce(const QString& path, const QByteArray& source, qint64 size) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    out.write(source.left(size));
    const QByteArray rest(qMax<qint64>(0, size - source.size()), 'x');
    out.write(rest);
}

// Reading the import file once and writing the new register's two files
// once: what no import can do without.
void ImportFloor(const QString& inputPath, const QString& dataPath, qint64 dataSize,
                 qint64 commentsSize) {
    const QByteArray input = ReadWhole(inputPath);
    WriteOnce(dataPath, input, dataSize);
    WriteOnce(CommentPathOf(dataPath), input, commentsSize);
}

// abook's conversion of a vCard file to its own format, or a negative time
// when abook is not there or fails.
double AbookConvertMs(const QString& vcardPath, const QString& outPath) {
    const QString abook = QStandardPaths::findExecutable(QStringLiteral("abook"));
    if (abook.isEmpty())
        return -1;
    QFile::remove(outPath); // abook will not write over a file
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto start = std::chrono::steady_clock::now();
    process.start(abook, {QStringLiteral("--convert"), QStringLiteral("--informat"),
                          QStringLiteral("vcard"), QStringLiteral("--infile"), vcardPath,
                          QStringLiteral("--outformat"), QStringLiteral("abook"),
                          QStringLiteral("--outfile"), outPath});
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return -1;
    return MsSince(start);
}

void BM_ToolExport(benchmark::State& state) {
    const QString format = state.range(0) == 0 ? QStringLiteral("vcard") : QStringLiteral("csv");
    const QString dataPath = CommentedRegisterDir();
    QTemporaryDir outDir;
    const QString exported = outDir.filePath(QStringLiteral("out.") + format);
    const QString floorOut = outDir.filePath(QStringLiteral("floor.") + format);
    const SyncSwitch::ScopedSkip noSync(true);
    const QString abookOut = outDir.filePath(QStringLiteral("abook.out"));
    const QString imported = outDir.filePath(QStringLiteral("imported.dat"));
    const QString importFloorData = outDir.filePath(QStringLiteral("floor.dat"));
    Rounds rounds;
    Rounds againstAbook;
    Rounds imports;
    Rounds importsAgainstAbook;
    qint64 size = 0;
    for (auto _ : state) {
        QFile::remove(exported);
        QFile sink;
        const auto start = std::chrono::steady_clock::now();
        const int status = RunTool({QStringLiteral("export"), QStringLiteral("--format"), format,
                                    QStringLiteral("-o"), exported, dataPath},
                                   sink);
        const double exportMs = MsSince(start);
        if (status != 0) {
            state.SkipWithError("export failed");
            return;
        }
        size = QFileInfo(exported).size();

        const auto floorStart = std::chrono::steady_clock::now();
        Floor(dataPath, floorOut, size);
        const double floorMs = MsSince(floorStart);
        rounds.Add(exportMs, floorMs);
        state.SetIterationTime(exportMs / 1e3);

        // The same people into a new register, and abook's conversion of the
        // same people; abook reads only vCard.
        QFile::remove(imported);
        QFile::remove(CommentPathOf(imported));
        const auto importStart = std::chrono::steady_clock::now();
        const int importStatus = RunTool({QStringLiteral("import"), exported, imported}, sink);
        const double importMs = MsSince(importStart);
        if (importStatus != 0) {
            state.SkipWithError("import failed");
            return;
        }
        const auto importFloorStart = std::chrono::steady_clock::now();
        ImportFloor(exported, importFloorData, QFileInfo(imported).size(),
                    QFileInfo(CommentPathOf(imported)).size());
        imports.Add(importMs, MsSince(importFloorStart));
        if (state.range(0) == 0) {
            const double abookMs = AbookConvertMs(exported, abookOut);
            if (abookMs > 0) {
                againstAbook.Add(exportMs, abookMs);
                importsAgainstAbook.Add(importMs, abookMs);
            }
        }
    }
    rounds.Report(state);
    againstAbook.Report(state, "abook_");
    imports.Report(state, "import_");
    importsAgainstAbook.Report(state, "import_abook_");
    state.counters["output_MB"] = double(size) / 1e6;
    state.counters["comments_MB"] = double(QFileInfo(CommentPathOf(dataPath)).size()) / 1e6;
}

void BM_ToolList(benchmark::State& state) {
    const QString dataPath = CommentedRegisterDir();
    BenchWindow& bench = SharedWindow("tool-list", nullptr);
    frmAdr& w = bench.w();
    QFile devNull(QStringLiteral("/dev/null"));
    if (!devNull.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot open /dev/null");
        return;
    }
    Rounds toOrdered;
    Rounds toPaint;
    for (auto _ : state) {
        w.AdressLista->Clear();
        Settle();
        const auto start = std::chrono::steady_clock::now();
        const auto loaded = w.LoadRegister(dataPath, CommentPathOf(dataPath));
        Settle();
        const double paintMs = MsSince(start);
        w.AdressLista->FinishOrder();
        const double orderedMs = MsSince(start);
        if (!loaded) {
            state.SkipWithError(qPrintable(loaded.error().message()));
            return;
        }

        const auto listStart = std::chrono::steady_clock::now();
        const int status = RunTool({QStringLiteral("list"), dataPath}, devNull);
        const double listMs = MsSince(listStart);
        if (status != 0) {
            state.SkipWithError("list failed");
            return;
        }
        toOrdered.Add(listMs, orderedMs);
        toPaint.Add(listMs, paintMs);
        state.SetIterationTime(listMs / 1e3);
    }
    toOrdered.Report(state);
    toPaint.Report(state, "paint_");
    state.counters["entries"] = w.AdressLista->ListCount();
}

} // namespace

BENCHMARK(BM_ToolExport)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("csv")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(7);
BENCHMARK(BM_ToolList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
