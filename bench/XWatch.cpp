// Qt's headers come before Xlib's, whose macros (Bool, Status) break them.
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "bench/XWatch.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to posix_spawn, so that the started program gets this process's environment, DISPLAY
// included.
extern char** environ;

namespace {

constexpr int StartTimeoutMs = 30'000;
constexpr int CloseTimeoutMs = 10'000;

// Windows of the program may go before the observer has looked at them.
int IgnoreXErrors(Display*, XErrorEvent*) {
    // Xlib ignores the returned value; its default handler would end the process instead.
    return 0;
}

// Opening for writing creates each file or cuts an existing one to zero length; nothing is
// written.
void WriteEmptyRegister(const QString& dir) {
    for (const char* name : {"Adress.dat", "Adress.cmt"}) {
        QFile file(QDir(dir).filePath(QLatin1String(name)));
        if (!file.open(QIODevice::WriteOnly))
            Fail("cannot create " + file.fileName().toStdString());
    }
}

} // namespace

double MsBetween(WatchClock::time_point from, WatchClock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// std::exit does not unwind the stack, so destructors of the callers' local objects do not run.
void Fail(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
    std::exit(1);
}

// Sorts its own copy, and gives 0 for no values. For 10, 20, 40, 80 and q 0.5, at is 1.5, so the
// result lies halfway between 20 and 40: 30. With q 1 the upper index is held at the last element.
double Quantile(std::vector<double> values, double q) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double at = q * double(values.size() - 1);
    const size_t below = size_t(at);
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - double(below));
}

QString PrepareProgramDir(const QString& program, const QString& dir,
                          const GeneratedRegister* reg) {
    QDir().mkpath(dir);
    const QString copy = QDir(dir).filePath(QStringLiteral("adressregister"));
    // QFile::copy does not overwrite, so a dir that already holds a copy from an earlier call ends
    // the program here.
    if (!QFile::copy(program, copy))
        Fail("cannot copy " + program.toStdString() + " to " + dir.toStdString());
    if (reg)
        WriteRegisterTo(dir, *reg);
    else
        WriteEmptyRegister(dir);
    return copy;
}

XWatch::XWatch() {
    m_display = XOpenDisplay(nullptr);
    if (!m_display)
        Fail("cannot open the X display (DISPLAY not set?)");
    int errorBase = 0;
    if (!XDamageQueryExtension(m_display, &m_damageEvent, &errorBase))
        Fail("the X server lacks the XDAMAGE extension");
    // The handler is set for the whole process, not for this display alone.
    XSetErrorHandler(IgnoreXErrors);
    m_root = DefaultRootWindow(m_display);
    m_netWmName = XInternAtom(m_display, "_NET_WM_NAME", False);
    m_utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    m_protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
    m_deleteWindow = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
    // New top-level windows are announced on the root window.
    XSelectInput(m_display, m_root, SubstructureNotifyMask);
    // The selection is in force at the server before any Start, so a program's first window is
    // announced.
    XSync(m_display, False);
}

XWatch::~XWatch() {
    XCloseDisplay(m_display);
}

// XSync first brings in whatever the server has produced up to now; the loop then empties the
// queue.
void XWatch::Drain() {
    XSync(m_display, False);
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
    }
}

// Follows the child through two sources at once: X events for its windows and a pidfd for its end.
// The times in the result stay at -1 for whatever was not seen before the loop ended. The child is
// not reaped here, so each Started needs a Close.
Started XWatch::Start(const QString& program, const QString& log) {
    Drain();
    const QByteArray path = QFile::encodeName(program);
    const QByteArray logPath = QFile::encodeName(log);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.constData(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Comes after the open of descriptor 1, so that stderr shares the log file opened for stdout.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    char* argv[] = {const_cast<char*>(path.constData()), nullptr};
    Started started;
    // Taken before the spawn, so the measured times include creating the process and its exec.
    const auto start = WatchClock::now();
    started.execAt = start;
    const int spawned =
        posix_spawn(&started.pid, path.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, hence strerror of the result and not of errno.
    if (spawned != 0)
        Fail("cannot start " + program.toStdString() + ": " + std::strerror(spawned));
    started.exited = int(syscall(SYS_pidfd_open, started.pid, 0));
    if (started.exited < 0)
        Fail(std::string("pidfd_open: ") + std::strerror(errno));

    StartTimes& times = started.times;
    std::vector<Window> watched;
    std::vector<Damage> damages;
    while (times.listedPaintMs < 0 && !started.ended) {
        const double waited = MsBetween(start, WatchClock::now());
        if (waited > StartTimeoutMs)
            break;
        // Polls only when Xlib's queue is empty: events it has already read from the socket would
        // not wake poll.
        if (XPending(m_display) == 0) {
            pollfd fds[] = {{ConnectionNumber(m_display), POLLIN, 0}, {started.exited, POLLIN, 0}};
            // The added 1 rounds up: with 0.4 ms left, poll waits 1 ms instead of spinning with 0.
            // On a timeout or an interrupted wait the loop checks the time again.
            if (poll(fds, 2, int(StartTimeoutMs - waited) + 1) <= 0)
                continue;
            started.ended = fds[1].revents & POLLIN;
        }
        // One time for the whole batch of events read below, taken as they are received.
        const double at = MsBetween(start, WatchClock::now());
        while (XPending(m_display) > 0 && times.listedPaintMs < 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == m_root &&
                !event.xcreatewindow.override_redirect) {
                const Window window = event.xcreatewindow.window;
                // Watched from its creation: it cannot be painted before it
                // is mapped and exposed, which comes later.
                damages.push_back(XDamageCreate(m_display, window, XDamageReportRawRectangles));
                // Selected before Caption reads the title below: a title set earlier is found by
                // that read, a later one is announced by a PropertyNotify.
                XSelectInput(m_display, window, PropertyChangeMask);
                watched.push_back(window);
                XFlush(m_display);
                Caption(window, at, started);
            } else if (event.type == PropertyNotify && (event.xproperty.atom == m_netWmName ||
                                                        event.xproperty.atom == XA_WM_NAME)) {
                // A change of either name property leads here, but Caption reads only
                // _NET_WM_NAME.
                Caption(event.xproperty.window, at, started);
            } else if (event.type == m_damageEvent + XDamageNotify) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                if (times.firstDamageMs < 0)
                    times.firstDamageMs = at;
                // started.window is set by Caption, so damage that was handled before the counting
                // caption counts only towards firstDamageMs.
                if (started.window != 0 && damage.drawable == started.window)
                    times.listedPaintMs = at;
            }
        }
    }
    // What comes after the start is for the caller to watch, if at all.
    for (const Damage damage : damages)
        XDamageDestroy(m_display, damage);
    for (const Window window : watched)
        XSelectInput(m_display, window, NoEventMask);
    // Drops events still queued from the selections just ended, so that they do not reach a later
    // watch.
    Drain();
    return started;
}

// Waits on a moving deadline: firstMs after act at first, then quietMs after each paint. With 1000
// and 200, a single paint at 300 ms ends the wait at about 500 ms; no paint at all ends it at
// about 1000 ms with damages 0.
XWatch::Paints XWatch::WatchPaints(Window window, const std::function<void()>& act, int firstMs,
                                   int quietMs) {
    const Damage damage = XDamageCreate(m_display, window, XDamageReportBoundingBox);
    // Starts from an empty region, and the Drain after it drops reports from before act, so that
    // only later paints are counted.
    XDamageSubtract(m_display, damage, None, None);
    Drain();
    act();
    XFlush(m_display);
    Paints paints;
    auto deadline = WatchClock::now() + std::chrono::milliseconds(firstMs);
    for (;;) {
        const auto now = WatchClock::now();
        if (XPending(m_display) == 0) {
            // Tested only with an empty queue, so paints that have already arrived are still
            // counted after the deadline.
            if (now >= deadline)
                break;
            pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
            poll(&fd, 1, int(MsBetween(now, deadline)) + 1);
            // Goes round for a fresh now, which becomes the receipt time of the events that woke
            // the poll.
            continue;
        }
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type != m_damageEvent + XDamageNotify)
                continue;
            const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (notify.damage != damage)
                continue;
            // Emptied, so that the next paint reports again.
            XDamageSubtract(m_display, damage, None, None);
            ++paints.damages;
            paints.last = now;
            // Keeps the furthest edge over all paints: an area at x 40 with width 100 gives 140,
            // and a later one ending at 90 leaves it there.
            paints.right = std::max(paints.right, notify.area.x + notify.area.width);
            deadline = now + std::chrono::milliseconds(quietMs);
        }
        XFlush(m_display);
    }
    XDamageDestroy(m_display, damage);
    Drain();
    return paints;
}

// The first window whose title matches is kept for the rest of the start; later calls return at
// once, so captionMs and entries are not overwritten.
bool XWatch::Caption(Window window, double at, Started& started) {
    if (started.window != 0)
        return false;
    // The spaces must match exactly, four before the number and two after it. "Adress Register
    // 32767  Poster" gives 32767; a title without a number does not match.
    static const QRegularExpression counted(QStringLiteral("^Adress Register    (\\d+)  Poster$"));
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units, so up to 4096 bytes of the title are read. A window
    // without the property leaves data null.
    if (XGetWindowProperty(m_display, window, m_netWmName, 0, 1024, False, m_utf8, &type, &format,
                           &items, &after, &data) != Success ||
        !data)
        return false;
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(data), int(items));
    XFree(data);
    const QRegularExpressionMatch match = counted.match(name);
    if (!match.hasMatch())
        return false;
    started.window = window;
    started.times.captionMs = at;
    started.times.entries = match.captured(1).toInt();
    return true;
}

// Asks the window to close, waits for the process to end, then reaps it. A second call returns at
// once, since pid is 0 by then.
void XWatch::Close(Started& started) {
    if (started.pid == 0)
        return;
    if (started.window != 0 && !started.ended) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = started.window;
        event.xclient.message_type = m_protocols;
        event.xclient.format = 32;
        // The first data item names the protocol, as WM_PROTOCOLS messages require; the toolkit
        // treats it as a request to close, which the program can handle in its normal way.
        event.xclient.data.l[0] = long(m_deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, started.window, False, NoEventMask, &event);
        XFlush(m_display);
    }
    pollfd fd{started.exited, POLLIN, 0};
    // Without a known window no request was sent, so there is nothing to wait for and the child is
    // killed directly. The pid still belongs to it, because it is reaped only below.
    if (started.window == 0 || poll(&fd, 1, CloseTimeoutMs) <= 0)
        kill(started.pid, SIGKILL); // our own child, by its id
    int status = 0;
    // Blocks until the child has ended and releases its pid; from here on the number may be given
    // to another process, so pid is cleared below.
    waitpid(started.pid, &status, 0);
    close(started.exited);
    started.pid = 0;
    started.exited = -1;
    started.window = 0;
    started.ended = true;
}
