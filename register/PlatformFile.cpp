// The only file with calls outside Qt: each has its POSIX and its Windows form.
#include "PlatformFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

FileError ErrorFor(const QFile& file, const QString& reason) {
    return {file.fileName(), reason};
}

} // namespace

#ifdef _WIN32

Expected<void> LockExclusive(QFile& file) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    // Windows byte-range locks are mandatory: locking the data itself would
    // also stop this program's own second handle (the Save As copy) reading
    // it. One byte far past any real slot serves as the register's lock.
    OVERLAPPED where{};
    where.Offset = 0xFFFFFFFE;
    where.OffsetHigh = 0x7FFFFFFF;
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where)) {
        if (GetLastError() == ERROR_LOCK_VIOLATION)
            return ErrorFor(
                file,
                QCoreApplication::translate(
                    "Register", "The register is already open in another window of this program."));
        return ErrorFor(
            file, QCoreApplication::translate("Register", "Could not lock the file (error %1).")
                      .arg(GetLastError()));
    }
    return {};
}

Expected<void> SyncToDisk(QFile& file) {
    if (_commit(file.handle()) != 0)
        return ErrorFor(file, QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

Expected<void> SyncDirectoryOf(const QString&) {
    // NTFS journals its directory entries; a directory cannot be opened for
    // flushing without backup rights.
    return {};
}

#else

Expected<void> LockExclusive(QFile& file) {
    // flock, not fcntl: an fcntl lock would vanish as soon as any other
    // descriptor of the same file in this process is closed.
    if (::flock(file.handle(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return ErrorFor(
                file,
                QCoreApplication::translate(
                    "Register", "The register is already open in another window of this program."));
        return ErrorFor(file, QString::fromLocal8Bit(std::strerror(errno)));
    }
    return {};
}

Expected<void> SyncToDisk(QFile& file) {
    if (::fsync(file.handle()) != 0)
        return ErrorFor(file, QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

Expected<void> SyncDirectoryOf(const QString& path) {
    const QString dir = QFileInfo(path).absolutePath();
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return FileError{dir, QString::fromLocal8Bit(std::strerror(errno))};
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0)
        return FileError{dir, QString::fromLocal8Bit(std::strerror(error))};
    return {};
}

#endif
