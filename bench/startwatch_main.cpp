// Times whole starts of the program as a user starts it, watched from outside
// the process at the X server: from the exec of the built program to the
// first paint of its window that shows the listed register (the first damage
// of the window after its caption got the entry count). Each register size
// has a folder of its own holding a copy of the program beside the register,
// since the program opens the register beside itself. Rounds start every size
// once, in an order that turns from round to round; each round's times are
// divided by that round's empty start, and the medians of those ratios are
// printed with their spread.
//
//   usage: adress_startwatch PROGRAM [ROUNDS]
//
// Needs DISPLAY: an X server with the XDAMAGE extension and no other client
// drawing on it (scripts/bench.sh starts a private Xvfb and session bus).
// The observer only listens (XWatch.h).
// Qt's headers come before Xlib's, whose macros (Bool, Status) break them.
#include <QFile>
#include <QTemporaryDir>

#include "bench/RegisterGenerator.h"
#include "bench/XWatch.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Case {
    int records = 0;
    QString program;
    std::vector<double> damage, caption, listed, ratio, captionRatio;
};

void PrintTable(const std::vector<Case>& cases, int rounds) {
    std::printf("\nWhole start of the program at the X server (Xvfb), %d rounds interleaved:\n"
                "exec to the first paint of the listed window (the first damage after the\n"
                "caption shows the count); ratios of each round against its empty start\n",
                rounds);
    std::printf("  %7s %10s %10s %10s   %-36s %s\n", "records", "1st damage", "caption", "paint",
                "paint / empty: median [IQR] (min-max)", "caption / empty");
    for (const Case& c : cases) {
        const double ratio = Quantile(c.ratio, 0.5);
        std::printf("  %7d %7.1f ms %7.1f ms %7.1f ms   %5.2f [%4.2f-%4.2f] (%4.2f-%4.2f)%12.2f",
                    c.records, Quantile(c.damage, 0.5), Quantile(c.caption, 0.5),
                    Quantile(c.listed, 0.5), ratio, Quantile(c.ratio, 0.25),
                    Quantile(c.ratio, 0.75), Quantile(c.ratio, 0), Quantile(c.ratio, 1),
                    Quantile(c.captionRatio, 0.5));
        if (c.records == FullRegisterRecords)
            std::printf("   target <= 1.3 %s", ratio <= 1.3 ? "met" : "MISSED");
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s PROGRAM [ROUNDS]\n", argv[0]);
        return 2;
    }
    const QString program = QFile::decodeName(argv[1]);
    const int rounds = argc == 3 ? std::atoi(argv[2]) : 15;
    if (rounds < 1)
        Fail("ROUNDS must be at least 1");

    QTemporaryDir work;
    if (!work.isValid())
        Fail("cannot create a temporary directory");
    const QString log = work.filePath(QStringLiteral("program.log"));
    std::vector<Case> cases;
    for (const int records : {0, 1024, 4096, 16384, FullRegisterRecords}) {
        const QString dir = work.filePath(QStringLiteral("register-%1").arg(records));
        Case c;
        c.records = records;
        if (records == 0) {
            c.program = PrepareProgramDir(program, dir, nullptr);
        } else {
            const GeneratedRegister reg = GenerateRegister(records);
            c.program = PrepareProgramDir(program, dir, &reg);
        }
        cases.push_back(std::move(c));
    }

    XWatch watch;
    // Round 0 warms the caches (files, fonts, the session's accessibility
    // bus) and is not counted.
    for (int round = 0; round <= rounds; ++round) {
        std::vector<StartTimes> times(cases.size());
        for (size_t i = 0; i < cases.size(); ++i) {
            const size_t at = (i + size_t(round)) % cases.size();
            Started started = watch.Start(cases[at].program, log);
            times[at] = started.times;
            watch.Close(started);
            if (times[at].listedPaintMs < 0)
                Fail(QStringLiteral("the start with %1 records showed no listed window; see %2")
                         .arg(cases[at].records)
                         .arg(log)
                         .toStdString());
            if (times[at].entries != cases[at].records)
                Fail(QStringLiteral("the caption counted %1 entries, not %2")
                         .arg(times[at].entries)
                         .arg(cases[at].records)
                         .toStdString());
        }
        if (round == 0)
            continue;
        for (size_t i = 0; i < cases.size(); ++i) {
            cases[i].damage.push_back(times[i].firstDamageMs);
            cases[i].caption.push_back(times[i].captionMs);
            cases[i].listed.push_back(times[i].listedPaintMs);
            cases[i].ratio.push_back(times[i].listedPaintMs / times[0].listedPaintMs);
            cases[i].captionRatio.push_back(times[i].captionMs / times[0].captionMs);
        }
    }
    PrintTable(cases, rounds);
    return 0;
}
