#pragma once

// The built program started as a user starts it and watched from outside the
// process at the X server: told of new windows, caption changes and damage by
// the server, never asking the window how far it has come. Shared by the
// whole-process benchmarks (adress_startwatch, adress_keywatch).
//
// Needs DISPLAY: an X server with the XDAMAGE extension and no other client
// drawing on it (scripts/bench.sh starts a private Xvfb and session bus).

#include "bench/RegisterGenerator.h"

#include <QString>

// After every Qt header: Xlib's macros (Bool, Status) break Qt's.
#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

using WatchClock = std::chrono::steady_clock;

double MsBetween(WatchClock::time_point from, WatchClock::time_point to);

// Prints "<program>: message" and ends with status 1.
[[noreturn]] void Fail(const std::string& message);

// values' q-quantile (0: min, 0.5: median, 1: max), linearly interpolated.
double Quantile(std::vector<double> values, double q);

// A folder of its own holding a copy of the program beside a register, since
// the program opens the register beside itself; an empty register when reg is
// null. Returns the copy's path.
QString PrepareProgramDir(const QString& program, const QString& dir, const GeneratedRegister* reg);

// From the exec of the program, in ms.
struct StartTimes {
    double firstDamageMs = -1; // any paint of the program's window
    double captionMs = -1;     // the caption shows the entry count
    double listedPaintMs = -1; // the first paint after that: the listed window
    int entries = -1;          // the count in the caption
};

// One started program and its window.
struct Started {
    StartTimes times;
    WatchClock::time_point execAt; // when the program was started
    Window window = 0;             // the window whose caption shows the count, 0 if none
    pid_t pid = 0;
    int exited = -1; // a pidfd, readable once the process has ended
    bool ended = false;
};

class XWatch {
public:
    XWatch();
    ~XWatch();
    XWatch(const XWatch&) = delete;
    XWatch& operator=(const XWatch&) = delete;

    Display* display() const { return m_display; }
    // The event type of XDamageNotify on this display.
    int DamageNotifyType() const { return m_damageEvent; }

    // Starts program with stdout and stderr appended to log, and returns once
    // its listed window has been painted, the program has ended, or after 30 s.
    Started Start(const QString& program, const QString& log);
    // As a window manager's close button does; a program that does not end
    // within 10 s is killed. Its times stay in started.
    void Close(Started& started);

    // Reads and drops the events that have arrived.
    void Drain();

    // The paints of one window after act (keys sent, say), until quietMs
    // have passed without any (or firstMs without a first one).
    struct Paints {
        int damages = 0;
        WatchClock::time_point last; // the receipt of the last damage
        int right = 0;               // the damage's right edge, window coordinates
    };
    Paints WatchPaints(Window window, const std::function<void()>& act, int firstMs, int quietMs);

private:
    bool Caption(Window window, double at, Started& started);

    Display* m_display = nullptr;
    Window m_root = 0;
    int m_damageEvent = 0;
    Atom m_netWmName = 0, m_utf8 = 0, m_protocols = 0, m_deleteWindow = 0;
};
