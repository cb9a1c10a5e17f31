#pragma once

// The system calls a fuzz target's input makes fail: the n-th call of one
// kind from when the faults are set (counting from 1), or none (0). Each
// target includes this once; its functions take the C library's place for the
// program's code, linked in statically, for Qt's file calls and for the C++
// library's file system calls. Syncs otherwise do nothing: what reaches the
// disk when is not what the targets check, and a sync per save would make
// them many times slower.
//
// The kinds, and the failure each meets:
//   syncs      fsync, fdatasync                         EIO
//   links      link (a file system without hard links)  EPERM
//   renames    rename                                   EIO
//   reads      read of a file (QFile::read)             EIO
//   writes     write to a file (QFile::write)           ENOSPC
//   seeks      lseek (QFile::seek)                      EIO
//   stats      fstat and stat, as the register calls them (Qt's own use
//              statx and fstat64, so a file's size still reads true)  EIO
//   opens      open (the register's locks and folder syncs) and open64
//              (QFile::open)                            EACCES
//   locks      flock                                    ENOLCK (as on a
//              network file system without locks)
// Standard input and output are not counted: a warning printed on the way
// is no call of the register's.

#include <QtGlobal>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

struct Faults {
    int syncs = 0;
    int links = 0;
    int renames = 0;
    int reads = 0;
    int writes = 0;
    int seeks = 0;
    int stats = 0;
    int opens = 0;
    int locks = 0;
};
inline Faults g_faults;

inline bool FailsNow(int& countdown) {
    return countdown > 0 && --countdown == 0;
}

inline bool NoFault(const Faults& f) {
    return f.syncs == 0 && f.links == 0 && f.renames == 0 && f.reads == 0 && f.writes == 0 &&
           f.seeks == 0 && f.stats == 0 && f.opens == 0 && f.locks == 0;
}

// One failing call at a time: a second could be the very call that puts
// things back, which no program can always survive. 0: none; otherwise the
// code picks the kind (code - 1) % 9 and the call (code - 1) / 9 % 8 + 1 of
// that kind, in the order of the fields above.
inline Faults OneFault(int code) {
    Faults faults;
    if (code <= 0)
        return faults;
    const int nth = (code - 1) / 9 % 8 + 1;
    int* const kinds[] = {&faults.syncs, &faults.links,  &faults.renames,
                          &faults.reads, &faults.writes, &faults.seeks,
                          &faults.stats, &faults.opens,  &faults.locks};
    *kinds[(code - 1) % 9] = nth;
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

extern "C" ssize_t read(int fd, void* buffer, size_t size) {
    if (fd > 2 && FailsNow(g_faults.reads)) {
        errno = EIO;
        return -1;
    }
    return ::syscall(SYS_read, fd, buffer, size);
}
extern "C" ssize_t write(int fd, const void* bytes, size_t size) {
    if (fd > 2 && FailsNow(g_faults.writes)) {
        errno = ENOSPC;
        return -1;
    }
    return ::syscall(SYS_write, fd, bytes, size);
}
extern "C" off_t lseek(int fd, off_t offset, int whence) {
    if (fd > 2 && FailsNow(g_faults.seeks)) {
        errno = EIO;
        return -1;
    }
    return ::syscall(SYS_lseek, fd, offset, whence);
}
extern "C" off64_t lseek64(int fd, off64_t offset, int whence) {
    return lseek(fd, offset, whence);
}
extern "C" int fstat(int fd, struct stat* info) {
    if (FailsNow(g_faults.stats)) {
        errno = EIO;
        return -1;
    }
    return int(::syscall(SYS_newfstatat, fd, "", info, AT_EMPTY_PATH));
}
extern "C" int stat(const char* path, struct stat* info) {
    if (FailsNow(g_faults.stats)) {
        errno = EIO;
        return -1;
    }
    return int(::syscall(SYS_newfstatat, AT_FDCWD, path, info, 0));
}

namespace system_faults {
inline int Open(const char* path, int flags, va_list rest) {
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE)
        mode = mode_t(va_arg(rest, int));
    if (FailsNow(g_faults.opens)) {
        errno = EACCES;
        return -1;
    }
    return int(::syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}
} // namespace system_faults

extern "C" int open(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const int fd = system_faults::Open(path, flags, rest);
    va_end(rest);
    return fd;
}
extern "C" int open64(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const int fd = system_faults::Open(path, flags, rest);
    va_end(rest);
    return fd;
}
extern "C" int flock(int fd, int operation) {
    if (FailsNow(g_faults.locks)) {
        errno = ENOLCK;
        return -1;
    }
    return int(::syscall(SYS_flock, fd, operation));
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
