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
// Right after that first paint, as a user who wants the end of the list,
// End is typed into the window (XTEST, the focus is in the list), then Tab.
// The list is usable once End has been answered: the last entry selected,
// shown in the list and its record in the boxes. Keys are handled in order,
// and Tab repaints the search box whatever the register holds, so the last
// paint after the two marks End answered also where there is no last entry
// (the empty register each round is divided by).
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
#include "bench/XKeyboard.h"
#include "bench/XWatch.h"

#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A key that has painted nothing by then has gone astray.
constexpr int KeyTimeoutMs = 5'000;
// The paints of a key are over after this long without damage; far shorter
// than the text cursor's blink (500 ms) in the search box Tab reaches.
constexpr int KeyQuietMs = 150;
// The window's left frame holds the search box and the list: damage past
// its right edge is the record's boxes (frmAdrLayout.cpp).
constexpr int LeftFrameRightPx = 209; // 60 + 3075 twips

struct Case {
    int records = 0;
    QString program;
    std::vector<double> damage, caption, listed, ratio, captionRatio, usable, usableRatio;
};

// From the exec to End answered (see above), in ms.
double EndAnswered(XWatch& watch, XKeyboard& keyboard, const Started& started, int records) {
    const XWatch::Paints paints = watch.WatchPaints(
        started.window,
        [&keyboard] {
            keyboard.Key(XK_End);
            keyboard.Key(XK_Tab);
        },
        KeyTimeoutMs, KeyQuietMs);
    if (paints.damages == 0)
        Fail(QStringLiteral("End and Tab painted nothing with %1 records")
                 .arg(records)
                 .toStdString());
    if (records > 1 && paints.right <= LeftFrameRightPx)
        Fail(QStringLiteral("End showed no other record with %1 records")
                 .arg(records)
                 .toStdString());
    return MsBetween(started.execAt, paints.last);
}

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
    std::printf("\nThe list usable: End typed at the first paint, to its answer at the X server\n"
                "(the last entry selected and shown); ratios of each round against its empty "
                "start\n");
    std::printf("  %7s %10s   %s\n", "records", "usable", "usable / empty: median [IQR] (min-max)");
    for (const Case& c : cases) {
        const double ratio = Quantile(c.usableRatio, 0.5);
        std::printf("  %7d %7.1f ms   %5.2f [%4.2f-%4.2f] (%4.2f-%4.2f)", c.records,
                    Quantile(c.usable, 0.5), ratio, Quantile(c.usableRatio, 0.25),
                    Quantile(c.usableRatio, 0.75), Quantile(c.usableRatio, 0),
                    Quantile(c.usableRatio, 1));
        if (c.records == FullRegisterRecords)
            std::printf("   target <= 1.6 %s", ratio <= 1.6 ? "met" : "MISSED");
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
    XKeyboard keyboard(watch.display(), QString()); // End and Tab are on every layout
    // Round 0 warms the caches (files, fonts, the session's accessibility
    // bus) and is not counted.
    for (int round = 0; round <= rounds; ++round) {
        std::vector<StartTimes> times(cases.size());
        std::vector<double> usable(cases.size());
        for (size_t i = 0; i < cases.size(); ++i) {
            const size_t at = (i + size_t(round)) % cases.size();
            Started started = watch.Start(cases[at].program, log);
            times[at] = started.times;
            if (times[at].listedPaintMs >= 0 && times[at].entries == cases[at].records)
                usable[at] = EndAnswered(watch, keyboard, started, cases[at].records);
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
            cases[i].usable.push_back(usable[i]);
            cases[i].usableRatio.push_back(usable[i] / usable[0]);
        }
    }
    PrintTable(cases, rounds);
    return 0;
}
