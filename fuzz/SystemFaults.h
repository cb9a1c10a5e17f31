#pragma once

// The system calls a fuzz target's input makes fail: the n-th sync, hard link
// or rename from when the faults are set (counting from 1), or none (0). Each
// target includes this once; its functions take the C library's place for the
// program's code, linked in statically, and for the C++ library's file system
// calls. Syncs otherwise do nothing: what reaches the disk when is not what
// the targets check, and a sync per save would make them many times slower.

#include <QtGlobal>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

struct Faults {
    int syncs = 0;
    int links = 0;
    int renames = 0;
};
inline Faults g_faults;

inline bool FailsNow(int& countdown) {
    return countdown > 0 && --countdown == 0;
}

// One failing call at a time: a second could be the very call that puts
// things back, which no program can always survive. 0: none.
inline Faults OneFault(int code) {
    Faults faults;
    if (code == 0)
        return faults;
    const int nth = (code - 1) / 3 % 4 + 1;
    (code - 1) % 3 == 0   ? faults.syncs = nth
    : (code - 1) % 3 == 1 ? faults.links = nth
                          : faults.renames = nth;
    return faults;
}

extern "C" int fsync(int) {
    if (FailsNow(g_faults.syncs)) {
        errno = EIO;
        return -1;
    }
    return 0;
}
extern "C" int fdatasync(int fd) {
    return fsync(fd);
}
extern "C" int link(const char* from, const char* to) {
    if (FailsNow(g_faults.links)) {
        errno = EPERM; // as on a file system without hard links
        return -1;
    }
    return int(::syscall(SYS_linkat, AT_FDCWD, from, AT_FDCWD, to, 0));
}
extern "C" int rename(const char* from, const char* to) {
    if (FailsNow(g_faults.renames)) {
        errno = EIO;
        return -1;
    }
    return int(::syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
}

// Lowers the file-size limit while it lives. SIGXFSZ is ignored meanwhile, as
// the program ignores it: libFuzzer's own handler would end the run at the
// first write past the limit.
class SizeLimit {
public:
    explicit SizeLimit(qint64 bytes) {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit lowered = m_saved;
        lowered.rlim_cur = rlim_t(bytes);
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~SizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    SizeLimit(const SizeLimit&) = delete;
    SizeLimit& operator=(const SizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int) = SIG_DFL;
};
