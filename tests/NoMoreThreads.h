#pragma once

// Runs a check in a child process that can start no more threads, as when a
// process limit is reached or there is no room left for a thread's stack:
// the child gets room in its address space for the check's own memory, not
// for another stack, and the stacks of threads that have ended (which the C
// library keeps for reuse) are taken up by threads kept waiting.

#include <QFile>
#include <QIODevice>
#include <QtGlobal>

#include <functional>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

enum class NoThreadsResult { Passed, Failed, NotTested };

// check returns whether it passed; it runs in the child alone.
inline NoThreadsResult RunWithoutThreads(const std::function<bool()>& check) {
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer's reservations do not fit under a limit.
    Q_UNUSED(check);
    return NoThreadsResult::NotTested;
#elif defined(Q_OS_WIN)
    // Windows has no fork and no limit on a process's address space.
    Q_UNUSED(check);
    return NoThreadsResult::NotTested;
#else
    const pid_t child = fork();
    if (child < 0)
        return NoThreadsResult::NotTested;
    if (child == 0) {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            _exit(3);
        const qint64 pages = statm.readAll().split(' ').value(0).toLongLong();
        const auto room = rlim_t(pages * sysconf(_SC_PAGESIZE) + 6 * 1024 * 1024);
        const rlimit limit{room, room};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(3);
        std::promise<void> never;
        const std::shared_future<void> waiting = never.get_future().share();
        std::vector<std::thread> held;
        try {
            for (int i = 0; i < 4096; ++i)
                held.emplace_back([waiting] { waiting.wait(); });
            _exit(3); // threads could still start
        } catch (const std::system_error&) {
        }
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return NoThreadsResult::NotTested;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
        return NoThreadsResult::NotTested;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? NoThreadsResult::Passed
                                                         : NoThreadsResult::Failed;
#endif
}
