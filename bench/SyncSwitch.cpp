#include "bench/SyncSwitch.h"

#include <atomic>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<bool> skip{false};
std::atomic<long long> calls{0};

} // namespace

void SyncSwitch::SetSkip(bool value) {
    skip = value;
}
bool SyncSwitch::Skipping() {
    return skip;
}
long long SyncSwitch::Calls() {
    return calls;
}

// These replace the C library's functions for the whole program; the real
// work is the system call itself.
extern "C" int fsync(int fd) {
    ++calls;
    if (skip)
        return 0;
    return int(syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd) {
    ++calls;
    if (skip)
        return 0;
    return int(syscall(SYS_fdatasync, fd));
}

// sync's one flush of the folder of cards.
extern "C" int syncfs(int fd) {
    ++calls;
    if (skip)
        return 0;
    return int(syscall(SYS_syncfs, fd));
}
