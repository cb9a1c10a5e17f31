// Times search keystrokes as the user feels them, watched from outside the
// process at the X server: two copies of the built program run side by
// side, one on a full register and one on 40 records, and keys are typed
// into their search boxes with XTEST. Each keystroke is timed from the key
// sent (press and release flushed to the server) to the last paint of the
// window that belongs to it: its damage until a quiet gap, the receipt of
// the last one counting, not the end of the gap. The bounding box of that
// damage tells a keystroke that kept the selected entry (the search box and
// the list repainted) from one that selected another entry (its record's
// boxes repainted too).
//
// What is typed is what a user looking people up types: the first letters
// of an entry of the window's own list, one key each. Rounds type one entry
// into each window, the first of the two alternating; a round's figure is
// the mean time per key with the full register over that with 40 records,
// and the medians of those ratios are printed with their spread.
//
//   usage: adress_keywatch PROGRAM [ROUNDS] [-v]
//
// -v prints every keystroke: the window, the character, its time, its
// damaged area and whether the bell rang.
//
// Needs DISPLAY: an X server with the XDAMAGE and XTEST extensions and no
// other client on it (scripts/bench.sh starts a private Xvfb with a Swedish
// keyboard layout and a session bus). Characters the server's layout lacks
// are bound to empty keycodes before the programs start (XKeyboard.h). The program
// starts with its focus in the list, and the search box follows it in the
// tab order: Tab reaches it, and Shift+Tab leaves it, which empties it (the
// list then selects its middle entry), as between two lookups.

// Qt's headers come before Xlib's, whose macros (Bool, Status) break them.
#include "bench/RegisterGenerator.h"
#include "register/NameOrder.h"
#include "register/RecordCodec.h"
#include "register/SlotLayout.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "bench/XKeyboard.h"
#include "bench/XWatch.h"

#include <X11/XKBlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <vector>

namespace {

constexpr int SmallRecords = 40;
constexpr int TypedLength = 6;
// A keystroke's paints are over after this long without damage; the Qt
// window flushes each paint at once, so the gaps within one are far shorter.
constexpr int KeyQuietMs = 25;
// After the focus moved (another window, Tab, Shift+Tab): whatever the move
// repaints is done, well before the text cursor's first blink (500 ms).
constexpr int SettleQuietMs = 150;
// A key that has painted nothing by then has gone astray.
constexpr int KeyTimeoutMs = 3'000;
constexpr double Target = 1.3;

// The window's left frame holds the search box and the list, the right one
// the selected person's boxes (frmAdrLayout.cpp): a keystroke whose damage
// stays left of this edge showed no other record, one that reaches the
// right frame selected another entry and showed its record.
constexpr int LeftFrameRightPx = 209; // 60 + 3075 twips

struct Box {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // x2, y2 past the last pixel
    bool Empty() const { return x2 <= x1 || y2 <= y1; }
    void Add(const XRectangle& r) {
        const Box b{r.x, r.y, r.x + r.width, r.y + r.height};
        if (b.Empty())
            return;
        if (Empty()) {
            *this = b;
            return;
        }
        x1 = std::min(x1, b.x1);
        y1 = std::min(y1, b.y1);
        x2 = std::max(x2, b.x2);
        y2 = std::max(y2, b.y2);
    }
};

struct Watched {
    const char* name = "";
    int records = 0;
    QString program;
    QStringList entries; // by record, as the list shows them
    Started started;
    Damage damage = 0;
};

// The list's text of every generated record, as the program builds it when
// it loads the register.
QStringList EntryTexts(const GeneratedRegister& reg) {
    QStringList texts;
    const qsizetype slotCount = reg.data.size() / SlotLayout::SlotSize;
    for (qsizetype i = 0; i < slotCount; ++i) {
        const char* slot = reg.data.constData() + i * SlotLayout::SlotSize;
        texts << ListEntryText(DecodeField(slot, SlotLayout::EfterNamn),
                               DecodeField(slot, SlotLayout::FörNamn));
    }
    return texts;
}

QString Typed(const Watched& w, int turn) {
    const QString& entry = w.entries[int((qint64(turn) * 7919 + 11) % w.entries.size())];
    return entry.left(TypedLength).trimmed();
}

struct Paints {
    int damages = 0;
    double lastMs = -1; // from the start, the receipt of the last damage
    Box area;           // window coordinates
    int bells = 0;
};

class Watcher {
public:
    explicit Watcher(XWatch& watch) : m_watch(watch), m_display(watch.display()) {
        int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
        if (!XkbQueryExtension(m_display, &opcode, &m_xkbEvent, &error, &major, &minor))
            Fail("the X server lacks the XKEYBOARD extension");
        // The program rings the bell when the typed text begins no entry.
        XkbSelectEvents(m_display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    }

    // The damage of window w from start on: returns after quietMs without
    // any, or after firstMs when none came at all.
    Paints Watch(const Watched& w, WatchClock::time_point start, int firstMs, int quietMs) {
        Paints paints;
        auto deadline = start + std::chrono::milliseconds(firstMs);
        for (;;) {
            const auto now = WatchClock::now();
            if (XPending(m_display) == 0) {
                if (now >= deadline)
                    return paints;
                pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
                poll(&fd, 1, int(MsBetween(now, deadline)) + 1);
                continue;
            }
            const auto at = WatchClock::now();
            while (XPending(m_display) > 0) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == m_watch.DamageNotifyType() + XDamageNotify) {
                    const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                    // Emptied, so that the next paint reports again, with
                    // its own bounding box.
                    XDamageSubtract(m_display, damage.damage, None, None);
                    if (damage.drawable != w.started.window)
                        continue;
                    ++paints.damages;
                    paints.lastMs = MsBetween(start, at);
                    paints.area.Add(damage.area);
                    deadline = at + std::chrono::milliseconds(quietMs);
                } else if (event.type == m_xkbEvent) {
                    if (reinterpret_cast<const XkbAnyEvent&>(event).xkb_type == XkbBellNotify)
                        ++paints.bells;
                }
            }
            XFlush(m_display);
        }
    }

    Paints Settle(const Watched& w) {
        XFlush(m_display);
        return Watch(w, WatchClock::now(), SettleQuietMs, SettleQuietMs);
    }

private:
    XWatch& m_watch;
    Display* m_display;
    int m_xkbEvent = 0;
};

// Keystrokes in the search box, by what they did.
struct Typing {
    double movedMs = 0, keptMs = 0;
    int moved = 0, kept = 0;
    int bells = 0, unpainted = 0;
    double Ms() const { return moved + kept > 0 ? (movedMs + keptMs) / (moved + kept) : 0; }
    double MovedMs() const { return moved > 0 ? movedMs / moved : 0; }
    double KeptMs() const { return kept > 0 ? keptMs / kept : 0; }
};

class Typist {
public:
    Typist(XWatch& watch, XKeyboard& keyboard, bool verbose)
        : m_display(watch.display()), m_watcher(watch), m_keyboard(keyboard), m_verbose(verbose) {}

    Typing Turn(Watched& w, int turn) {
        // Brought to the front and given the focus, as a click on it would;
        // the two windows lie on top of each other.
        XRaiseWindow(m_display, w.started.window);
        XSetInputFocus(m_display, w.started.window, RevertToParent, CurrentTime);
        m_watcher.Settle(w);
        m_keyboard.Key(XK_Tab); // from the list to the search box
        m_watcher.Settle(w);

        Typing typing;
        const QString typed = Typed(w, turn);
        for (const QChar c : typed) {
            m_keyboard.Type(c);
            XFlush(m_display);
            const auto start = WatchClock::now();
            const Paints paints = m_watcher.Watch(w, start, KeyTimeoutMs, KeyQuietMs);
            typing.bells += paints.bells;
            const bool kept = paints.area.x2 <= LeftFrameRightPx;
            if (m_verbose)
                std::printf("  %-5s %-8s '%s' %7.2f ms  %2d damages  box %d,%d-%d,%d  %s%s\n",
                            w.name, typed.toUtf8().constData(), QString(c).toUtf8().constData(),
                            paints.lastMs, paints.damages, paints.area.x1, paints.area.y1,
                            paints.area.x2, paints.area.y2, kept ? "kept" : "moved",
                            paints.bells ? "  bell" : "");
            if (paints.damages == 0) {
                ++typing.unpainted;
                continue;
            }
            if (kept) {
                typing.keptMs += paints.lastMs;
                ++typing.kept;
            } else {
                typing.movedMs += paints.lastMs;
                ++typing.moved;
            }
        }
        m_keyboard.Key(XK_Tab, true); // back to the list, which empties the box
        m_watcher.Settle(w);
        return typing;
    }

private:
    Display* m_display;
    Watcher m_watcher;
    XKeyboard& m_keyboard;
    bool m_verbose;
};

// Medians of per-round ratios, as Rounds.h keeps them in the in-process
// benchmarks.
struct Series {
    std::vector<double> a, b, ratio;
    void Add(double aMs, double bMs) {
        a.push_back(aMs);
        b.push_back(bMs);
        ratio.push_back(aMs / bMs);
    }
};

void Line(const char* what, const std::string& value, const std::string& note = {}) {
    std::printf("  %-52s %12s", what, value.c_str());
    if (!note.empty())
        std::printf("   %s", note.c_str());
    std::printf("\n");
}

std::string Ms(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f ms", ms);
    return text;
}

// The target is stated for a search keystroke of any kind; the figures by
// kind show where the time goes.
void PrintSeries(const char* full, const char* small, const char* ratio, const Series& s,
                 bool target) {
    if (s.ratio.empty()) {
        Line(full, "none");
        return;
    }
    Line(full, Ms(Quantile(s.a, 0.5)));
    Line(small, Ms(Quantile(s.b, 0.5)));
    const double median = Quantile(s.ratio, 0.5);
    char value[32], note[160];
    std::snprintf(value, sizeof value, "%.2f", median);
    int used = std::snprintf(note, sizeof note, "[%.2f-%.2f] (%.2f-%.2f), %zu rounds",
                             Quantile(s.ratio, 0.25), Quantile(s.ratio, 0.75), Quantile(s.ratio, 0),
                             Quantile(s.ratio, 1), s.ratio.size());
    if (target)
        std::snprintf(note + used, sizeof note - size_t(used), "  target <= %.1f  %s", Target,
                      median <= Target ? "met" : "MISSED");
    Line(ratio, value, note);
}

} // namespace

int main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool verbose = std::count(args.begin(), args.end(), "-v") > 0;
    args.erase(std::remove(args.begin(), args.end(), "-v"), args.end());
    if (args.empty() || args.size() > 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ROUNDS] [-v]\n", argv[0]);
        return 2;
    }
    const QString program = QFile::decodeName(args[0].c_str());
    const int rounds = args.size() == 2 ? std::atoi(args[1].c_str()) : 40;
    if (rounds < 1)
        Fail("ROUNDS must be at least 1");

    QTemporaryDir work;
    if (!work.isValid())
        Fail("cannot create a temporary directory");
    const QString log = work.filePath(QStringLiteral("program.log"));
    const GeneratedRegister small = GenerateRegister(SmallRecords);
    Watched windows[2];
    windows[0].name = "full";
    windows[0].records = FullRegisterRecords;
    windows[0].program =
        PrepareProgramDir(program, work.filePath(QStringLiteral("register-full")), &FullRegister());
    windows[0].entries = EntryTexts(FullRegister());
    windows[1].name = "40";
    windows[1].records = SmallRecords;
    windows[1].program =
        PrepareProgramDir(program, work.filePath(QStringLiteral("register-40")), &small);
    windows[1].entries = EntryTexts(small);

    XWatch watch;
    Display* const display = watch.display();
    // Every character that will be typed gets a key before the programs
    // start and read the layout.
    QString chars;
    for (const Watched& w : windows) {
        for (int turn = 0; turn <= rounds; ++turn)
            chars += Typed(w, turn);
    }
    XKeyboard keyboard(display, chars);

    for (Watched& w : windows) {
        w.started = watch.Start(w.program, log);
        if (w.started.times.listedPaintMs < 0)
            Fail(QStringLiteral("the start with %1 records showed no listed window; see %2")
                     .arg(w.records)
                     .arg(log)
                     .toStdString());
        if (w.started.times.entries != w.records)
            Fail(QStringLiteral("the caption counted %1 entries, not %2")
                     .arg(w.started.times.entries)
                     .arg(w.records)
                     .toStdString());
    }

    // Created once both windows are up: a damage reports nothing more while
    // what it holds is not emptied, and emptied it is by the watch of the
    // keystrokes alone.
    for (Watched& w : windows) {
        w.damage = XDamageCreate(display, w.started.window, XDamageReportBoundingBox);
        XDamageSubtract(display, w.damage, None, None);
    }
    XSync(display, False);

    Typist typist(watch, keyboard, verbose);
    Series all, moved, kept;
    Typing total[2];
    // Round 0 warms both windows (the full list's order finished after its
    // first paint, fonts, the key handling) and is not counted.
    for (int round = 0; round <= rounds; ++round) {
        Typing typing[2];
        for (int i = 0; i < 2; ++i) {
            const int which = (round + i) % 2;
            typing[which] = typist.Turn(windows[which], round);
        }
        if (round == 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            total[i].moved += typing[i].moved;
            total[i].kept += typing[i].kept;
            total[i].bells += typing[i].bells;
            total[i].unpainted += typing[i].unpainted;
        }
        if (typing[0].Ms() > 0 && typing[1].Ms() > 0)
            all.Add(typing[0].Ms(), typing[1].Ms());
        if (typing[0].moved > 0 && typing[1].moved > 0)
            moved.Add(typing[0].MovedMs(), typing[1].MovedMs());
        if (typing[0].kept > 0 && typing[1].kept > 0)
            kept.Add(typing[0].KeptMs(), typing[1].KeptMs());
    }
    for (Watched& w : windows)
        watch.Close(w.started);

    std::printf("\nSearch keystrokes, whole process, %d rounds interleaved: XTEST keys typed into\n"
                "the search box of the program started twice on a private X server (Xvfb), in\n"
                "the Swedish locale, each timed from the key sent to the last damage of the\n"
                "window at the X server that belongs to it (until %d ms without); the first %d\n"
                "letters of an entry per window and round. Medians of per-round ratios of the\n"
                "mean time per key, full register (32767 records) / 40 records: [IQR] (min-max)\n",
                rounds, KeyQuietMs, TypedLength);
    PrintSeries("a search keystroke, full register", "  the same with 40 records",
                "  ratio full / 40 records", all, true);
    PrintSeries("  keystrokes that selected another entry, full", "    the same with 40 records",
                "    ratio full / 40 records", moved, false);
    PrintSeries("  keystrokes that kept the selected entry, full", "    the same with 40 records",
                "    ratio full / 40 records", kept, false);
    char text[96];
    for (int i = 0; i < 2; ++i) {
        std::snprintf(text, sizeof text, "%d moved, %d kept", total[i].moved, total[i].kept);
        Line(i == 0 ? "keystrokes by what they repainted, full" : "  the same with 40 records",
             text, "moved: the record's boxes repainted too");
    }
    std::snprintf(text, sizeof text, "%d, %d", total[0].bells + total[1].bells,
                  total[0].unpainted + total[1].unpainted);
    Line("bells (no entry begins so), keys that painted nothing", text, "both should be 0");
    if (!keyboard.Bound().isEmpty())
        Line("characters not on the server's layout, bound to keys",
             keyboard.Bound().toStdString());
    return total[0].unpainted + total[1].unpainted > 0 ? 1 : 0;
}
