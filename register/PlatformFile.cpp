// The only file with calls outside Qt: each has its POSIX and its Windows form.
#include "PlatformFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

FileError ErrorFor(const QFile& file, const QString& reason) {
    return {file.fileName(), reason};
}

FileError GoneError(const QString& path) {
    return {path,
            QCoreApplication::translate("Register", "The file has been deleted, moved or replaced "
                                                    "since the register was opened."),
            FileFault::Gone};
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

Expected<void> CheckStillAtPath(QFile& file, const QString& path) {
    BY_HANDLE_FILE_INFORMATION open{};
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    if (!GetFileInformationByHandle(handle, &open))
        return ErrorFor(file, QStringLiteral("error %1").arg(GetLastError()));
    // A file deleted while open lingers, with no links, until its last handle closes.
    if (open.nNumberOfLinks == 0)
        return GoneError(path);
    const std::wstring name = QFileInfo(path).absoluteFilePath().toStdWString();
    const HANDLE named =
        CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (named == INVALID_HANDLE_VALUE)
        return GoneError(path);
    BY_HANDLE_FILE_INFORMATION there{};
    const bool read = GetFileInformationByHandle(named, &there);
    CloseHandle(named);
    if (!read || there.dwVolumeSerialNumber != open.dwVolumeSerialNumber ||
        there.nFileIndexHigh != open.nFileIndexHigh || there.nFileIndexLow != open.nFileIndexLow)
        return GoneError(path);
    return {};
}

void IgnoreFileSizeSignal() {
    // Windows has no such signal: a write past a quota fails like any other.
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

Expected<void> CheckStillAtPath(QFile& file, const QString& path) {
    struct stat open {};
    if (::fstat(file.handle(), &open) != 0)
        return ErrorFor(file, QString::fromLocal8Bit(std::strerror(errno)));
    // Deleted, though still open here: no directory names it any more.
    if (open.st_nlink == 0)
        return GoneError(path);
    struct stat named {};
    if (::stat(QFile::encodeName(path).constData(), &named) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return GoneError(path);
        return FileError{path, QString::fromLocal8Bit(std::strerror(error))};
    }
    if (named.st_dev != open.st_dev || named.st_ino != open.st_ino)
        return GoneError(path);
    return {};
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

#endif
