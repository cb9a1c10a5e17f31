#pragma once

// A real "File too large" for tests: writes past the limit fail as they would
// on a full disk (whatever the permissions, also for root). The limit is
// lifted again when it goes out of scope. SIGXFSZ must be ignored, or the
// first write past the limit ends the test.

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>

class FileSizeLimit {
public:
    static constexpr bool Available = true;
    static void IgnoreSignal() { std::signal(SIGXFSZ, SIG_IGN); }

    explicit FileSizeLimit(qint64 bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = rlim_t(bytes);
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_old); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
};
#else
class FileSizeLimit {
public:
    static constexpr bool Available = false;
    static void IgnoreSignal() {}
    explicit FileSizeLimit(qint64) {}
};
#endif
