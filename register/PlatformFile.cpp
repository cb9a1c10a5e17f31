// The only file with calls outside Qt: each has its POSIX and its Windows form.
#include "register/PlatformFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstring>

#ifdef _WIN32
#include <QDir>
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

QString LockedByARegister() {
    return QCoreApplication::translate(
        "Register",
        "The file belongs to a register that is already open, in this window or another.");
}

FileError LockedError(const QFile& file) {
    FileError error = ErrorFor(
        file, QCoreApplication::translate(
                  "Register", "The register is already open in another window of this program."));
    error.fault = FileFault::Locked;
    return error;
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
            return LockedError(file);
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

Expected<void> RequireOrdinaryPath(const QString& path) {
    // Windows has no pipes or devices among the files of a folder; a folder
    // is the one thing a name there can be instead of a file.
    const QFileInfo info(path);
    if (info.exists() && info.isDir())
        return SystemError(path, EISDIR);
    if (info.exists() && !info.isFile())
        return FileError{path, QCoreApplication::translate(
                                   "Register", "This is not an ordinary file; a register can "
                                               "only be kept in ordinary files.")};
    return {};
}

Expected<void> RequireOrdinaryFile(QFile& file) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    if (GetFileType(handle) != FILE_TYPE_DISK)
        return ErrorFor(file, QCoreApplication::translate(
                                  "Register", "This is not an ordinary file; a register can "
                                              "only be kept in ordinary files."));
    return {};
}

HeldLock::~HeldLock() = default;

bool IsPlainFile(const QString& path) {
    const QFileInfo info(path);
    return !info.isSymLink() && !info.isJunction() && info.isFile();
}

std::optional<QByteArray> ReadPlainFile(const QString& path, qint64 maxBytes) {
    if (!IsPlainFile(path))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxBytes)
        return std::nullopt;
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        return std::nullopt;
    return bytes;
}

bool IsUnheldPlainFile(const QString& path) {
    if (!IsPlainFile(path))
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && LockExclusive(file).ok();
}

namespace {

// Windows renames a file over another only when every program that has the
// other open lets it be deleted, which Qt and most programs do not: a copy
// onto such a file would fail at its rename, after the first of the pair is
// in and the old one's second name cannot be taken away again. Asked here,
// before anything is written.
Expected<void> RequireReplaceable(const QString& path) {
    const std::wstring name =
        QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
    const HANDLE probe =
        CreateFileW(name.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        return {};
    }
    if (GetLastError() == ERROR_SHARING_VIOLATION)
        return FileError{path, QCoreApplication::translate(
                                   "Register", "Another program has the file open, and it cannot "
                                               "be replaced while it is. Close it there and try "
                                               "again.")};
    return {}; // anything else is the copy's own steps' to report
}

} // namespace

Expected<HeldLock> LockIfExists(const QString& path) {
    if (auto ordinary = RequireOrdinaryPath(path); !ordinary)
        return ordinary.error();
    QFile existing(path);
    if (!existing.exists())
        return HeldLock();
    if (!existing.open(QIODevice::ReadOnly))
        return LastFileError(existing);
    // A file held open cannot be replaced on Windows: the lock is only tried
    // here, and let go again at once.
    if (auto locked = LockExclusive(existing); !locked)
        return FileError{path, LockedByARegister(), FileFault::Locked};
    existing.close();
    if (auto replaceable = RequireReplaceable(path); !replaceable)
        return replaceable.error();
    return HeldLock();
}

#else

Expected<void> LockExclusive(QFile& file) {
    // flock, not fcntl: an fcntl lock would vanish as soon as any other
    // descriptor of the same file in this process is closed.
    if (::flock(file.handle(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return LockedError(file);
        return SystemError(file.fileName(), errno);
    }
    return {};
}

Expected<void> SyncToDisk(QFile& file) {
    if (::fsync(file.handle()) != 0)
        return SystemError(file.fileName(), errno);
    return {};
}

Expected<void> SyncDirectoryOf(const QString& path) {
    const QString dir = QFileInfo(path).absolutePath();
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return SystemError(dir, errno);
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0)
        return SystemError(dir, error);
    return {};
}

Expected<void> CheckStillAtPath(QFile& file, const QString& path) {
    struct stat open {};
    if (::fstat(file.handle(), &open) != 0)
        return SystemError(file.fileName(), errno);
    // Deleted, though still open here: no directory names it any more.
    if (open.st_nlink == 0)
        return GoneError(path);
    struct stat named {};
    if (::stat(QFile::encodeName(path).constData(), &named) != 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return GoneError(path);
        return SystemError(path, error);
    }
    if (named.st_dev != open.st_dev || named.st_ino != open.st_ino)
        return GoneError(path);
    return {};
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

namespace {

QString NotOrdinaryReason(mode_t mode) {
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("Register",
                                           "This is a pipe, not an ordinary file; a register can "
                                           "only be kept in ordinary files.");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QCoreApplication::translate("Register",
                                           "This is a device, not an ordinary file; a register "
                                           "can only be kept in ordinary files.");
    if (S_ISSOCK(mode))
        return QCoreApplication::translate("Register",
                                           "This is a socket, not an ordinary file; a register "
                                           "can only be kept in ordinary files.");
    return QCoreApplication::translate(
        "Register", "This is not an ordinary file; a register can only be kept in ordinary files.");
}

FileError NotOrdinary(const QString& path, mode_t mode) {
    if (S_ISDIR(mode))
        return SystemError(path, EISDIR);
    return {path, NotOrdinaryReason(mode)};
}

} // namespace

Expected<void> RequireOrdinaryPath(const QString& path) {
    struct stat info {};
    // stat, not lstat: a symbolic link is judged by what it leads to.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {}; // nothing there (or nothing reachable): opening will say why
    if (!S_ISREG(info.st_mode))
        return NotOrdinary(path, info.st_mode);
    return {};
}

Expected<void> RequireOrdinaryFile(QFile& file) {
    struct stat info {};
    if (::fstat(file.handle(), &info) != 0)
        return SystemError(file.fileName(), errno);
    if (!S_ISREG(info.st_mode))
        return NotOrdinary(file.fileName(), info.st_mode);
    return {};
}

HeldLock::~HeldLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool IsPlainFile(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

namespace {

// The file at path opened for reading when it is itself an ordinary file:
// O_NOFOLLOW refuses a link, O_NONBLOCK keeps a pipe from waiting for a
// writer, and the check on the open file settles what was opened.
int OpenPlain(const QString& path) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::optional<QByteArray> ReadPlainFile(const QString& path, qint64 maxBytes) {
    const int fd = OpenPlain(path);
    if (fd < 0)
        return std::nullopt;
    const HeldLock closed(fd);
    QByteArray bytes(maxBytes + 1, Qt::Uninitialized);
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        done += got;
    }
    if (done > maxBytes)
        return std::nullopt;
    bytes.truncate(done);
    return bytes;
}

bool IsUnheldPlainFile(const QString& path) {
    const int fd = OpenPlain(path);
    if (fd < 0)
        return false;
    const HeldLock closed(fd);
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

Expected<HeldLock> LockIfExists(const QString& path) {
    if (auto ordinary = RequireOrdinaryPath(path); !ordinary)
        return ordinary.error();
    // Non-blocking, so that a pipe put there after the check is refused
    // below instead of waiting for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return HeldLock();
        return SystemError(path, errno);
    }
    HeldLock held(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return SystemError(path, errno);
    if (!S_ISREG(info.st_mode))
        return NotOrdinary(path, info.st_mode);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return FileError{path, LockedByARegister(), FileFault::Locked};
        return SystemError(path, errno);
    }
    return held;
}

#endif

// The same on every platform: the checks before and after the open are the
// platform's own.
Expected<void> OpenOrdinaryFile(QFile& file, QIODevice::OpenMode mode) {
    if (auto ordinary = RequireOrdinaryPath(file.fileName()); !ordinary)
        return ordinary;
    // A pipe put in the file's place after the check cannot freeze the
    // window: the register's files are opened for reading and writing, which
    // never waits for a pipe's other end. It is refused just below.
    if (!file.open(mode))
        return LastFileError(file);
    if (auto ordinary = RequireOrdinaryFile(file); !ordinary) {
        file.close();
        return ordinary;
    }
    return {};
}
