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
// The observer only listens: it is told of new windows, caption changes and
// damage by the server, and never asks the window how far it has come.
#include "RegisterGenerator.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int StartTimeoutMs = 30'000;
constexpr int CloseTimeoutMs = 10'000;

double MsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "adress_startwatch: %s\n", message.c_str());
    std::exit(1);
}

// Windows of the program may go before the observer has looked at them.
int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

struct StartTimes {
    double firstDamageMs = -1; // any paint of the program's window
    double captionMs = -1;     // the caption shows the entry count
    double listedPaintMs = -1; // the first paint after that: what the target counts
    int entries = -1;          // the count in the caption
};

class StartObserver {
public:
    StartObserver() {
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            Fail("cannot open the X display (DISPLAY not set?)");
        int errorBase = 0;
        if (!XDamageQueryExtension(m_display, &m_damageEvent, &errorBase))
            Fail("the X server lacks the XDAMAGE extension");
        XSetErrorHandler(IgnoreXErrors);
        m_root = DefaultRootWindow(m_display);
        m_netWmName = XInternAtom(m_display, "_NET_WM_NAME", False);
        m_utf8 = XInternAtom(m_display, "UTF8_STRING", False);
        m_protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
        m_deleteWindow = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
        // New top-level windows are announced on the root window.
        XSelectInput(m_display, m_root, SubstructureNotifyMask);
        XSync(m_display, False);
    }
    ~StartObserver() { XCloseDisplay(m_display); }
    StartObserver(const StartObserver&) = delete;
    StartObserver& operator=(const StartObserver&) = delete;

    StartTimes Start(const QString& program, const QString& log) {
        Drain();
        const QByteArray path = QFile::encodeName(program);
        const QByteArray logPath = QFile::encodeName(log);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, logPath.constData(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        char* argv[] = {const_cast<char*>(path.constData()), nullptr};
        pid_t pid = 0;
        const auto start = Clock::now();
        const int spawned = posix_spawn(&pid, path.constData(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            Fail("cannot start " + program.toStdString() + ": " + std::strerror(spawned));
        const int exited = int(syscall(SYS_pidfd_open, pid, 0));
        if (exited < 0)
            Fail(std::string("pidfd_open: ") + std::strerror(errno));

        StartTimes times;
        Window captioned = 0;
        bool ended = false;
        while (times.listedPaintMs < 0 && !ended) {
            const double waited = MsBetween(start, Clock::now());
            if (waited > StartTimeoutMs)
                break;
            if (XPending(m_display) == 0) {
                pollfd fds[] = {{ConnectionNumber(m_display), POLLIN, 0}, {exited, POLLIN, 0}};
                if (poll(fds, 2, int(StartTimeoutMs - waited) + 1) <= 0)
                    continue;
                ended = fds[1].revents & POLLIN;
            }
            const double at = MsBetween(start, Clock::now());
            while (XPending(m_display) > 0 && times.listedPaintMs < 0) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == CreateNotify && event.xcreatewindow.parent == m_root &&
                    !event.xcreatewindow.override_redirect) {
                    const Window window = event.xcreatewindow.window;
                    // Watched from its creation: it cannot be painted before
                    // it is mapped and exposed, which comes later.
                    XDamageCreate(m_display, window, XDamageReportRawRectangles);
                    XSelectInput(m_display, window, PropertyChangeMask);
                    XFlush(m_display);
                    Caption(window, at, times, captioned);
                } else if (event.type == PropertyNotify && (event.xproperty.atom == m_netWmName ||
                                                            event.xproperty.atom == XA_WM_NAME)) {
                    Caption(event.xproperty.window, at, times, captioned);
                } else if (event.type == m_damageEvent + XDamageNotify) {
                    const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                    if (times.firstDamageMs < 0)
                        times.firstDamageMs = at;
                    if (captioned != 0 && damage.drawable == captioned)
                        times.listedPaintMs = at;
                }
            }
        }
        Close(captioned, pid, exited);
        close(exited);
        return times;
    }

private:
    // Events left from the previous start.
    void Drain() {
        XSync(m_display, False);
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
        }
    }

    std::optional<QString> Name(Window window) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_display, window, m_netWmName, 0, 1024, False, m_utf8, &type,
                               &format, &items, &after, &data) != Success ||
            !data)
            return std::nullopt;
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(data), int(items));
        XFree(data);
        return name;
    }

    void Caption(Window window, double at, StartTimes& times, Window& captioned) {
        if (captioned != 0)
            return;
        static const QRegularExpression counted(
            QStringLiteral("^Adress Register    (\\d+)  Poster$"));
        const auto name = Name(window);
        if (!name)
            return;
        const QRegularExpressionMatch match = counted.match(*name);
        if (!match.hasMatch())
            return;
        captioned = window;
        times.captionMs = at;
        times.entries = match.captured(1).toInt();
    }

    // As a window manager's close button does; the program must then end.
    void Close(Window window, pid_t pid, int exited) {
        if (window != 0) {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = m_protocols;
            event.xclient.format = 32;
            event.xclient.data.l[0] = long(m_deleteWindow);
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(m_display, window, False, NoEventMask, &event);
            XFlush(m_display);
        }
        pollfd fd{exited, POLLIN, 0};
        if (window == 0 || poll(&fd, 1, CloseTimeoutMs) <= 0)
            kill(pid, SIGKILL); // our own child, by its id
        int status = 0;
        waitpid(pid, &status, 0);
    }

    Display* m_display = nullptr;
    Window m_root = 0;
    int m_damageEvent = 0;
    Atom m_netWmName = 0, m_utf8 = 0, m_protocols = 0, m_deleteWindow = 0;
};

struct Case {
    int records = 0;
    QString program;
    std::vector<double> damage, caption, listed, ratio, captionRatio;
};

double Quantile(std::vector<double> values, double q) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double at = q * double(values.size() - 1);
    const size_t below = size_t(at);
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - double(below));
}

void WriteEmptyRegister(const QString& dir) {
    for (const char* name : {"Adress.dat", "Adress.cmt"}) {
        QFile file(QDir(dir).filePath(QLatin1String(name)));
        if (!file.open(QIODevice::WriteOnly))
            Fail("cannot create " + file.fileName().toStdString());
    }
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
        QDir().mkpath(dir);
        Case c;
        c.records = records;
        c.program = QDir(dir).filePath(QStringLiteral("adressregister"));
        if (!QFile::copy(program, c.program))
            Fail("cannot copy " + program.toStdString());
        if (records == 0)
            WriteEmptyRegister(dir);
        else
            WriteRegisterTo(dir, GenerateRegister(records));
        cases.push_back(std::move(c));
    }

    StartObserver observer;
    // Round 0 warms the caches (files, fonts, the session's accessibility
    // bus) and is not counted.
    for (int round = 0; round <= rounds; ++round) {
        std::vector<StartTimes> times(cases.size());
        for (size_t i = 0; i < cases.size(); ++i) {
            const size_t at = (i + size_t(round)) % cases.size();
            times[at] = observer.Start(cases[at].program, log);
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
