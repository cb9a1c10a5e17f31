#include "tool/CardFolder.h"

#include "register/PlatformFile.h"
#include "register/StagedFile.h"
#include "tool/Messages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <filesystem>
#include <optional>
#include <system_error>

#ifdef __linux__
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::filesystem::path FsPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

CardFile Described(const QFileInfo& info) {
    return {info.fileName(), info.size(),
            info.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch()};
}

#ifdef __linux__
// Every byte written to fd, and the file's time of change then.
struct Whole {
    int error = 0;
    explicit operator bool() const { return error == 0; }
};
Whole WriteAll(int fd, QByteArrayView bytes, CardFile* written) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {n < 0 ? errno : ENOSPC};
        done += n;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return {errno};
    written->modified = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    return {};
}

// Names the unnamed file fd as path. Linux 6.10 and later let a program name
// a file it opened itself directly; before that, only the path through /proc
// does, which takes a tenth of the time of writing a new card.
bool LinkUnnamed(int fd, const QByteArray& path) {
    static std::atomic<bool> direct = true;
    if (direct) {
        if (::linkat(fd, "", AT_FDCWD, path.constData(), AT_EMPTY_PATH) == 0)
            return true;
        if (errno != ENOENT)
            return false;
        direct = false; // refused (or the folder is gone, which the path below tells)
    }
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW) == 0;
}
#endif

} // namespace

Expected<QList<CardFile>> ListCardFiles(const QString& folder) {
    QList<CardFile> files;
    QDirIterator it(folder, {QStringLiteral("*.vcf")},
                    QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (!info.fileName().endsWith(u".vcf") || !info.isFile())
            continue;
        files.append(Described(info));
    }
    if (!QFileInfo(folder).isDir())
        return SystemError(folder, ENOTDIR);
    return files;
}

std::optional<CardFile> CardFileNow(const QString& folder, const QString& name) {
    const QFileInfo info(QDir(folder).filePath(name));
    if (!info.isFile())
        return std::nullopt;
    return Described(info);
}

Expected<QByteArray> ReadCardFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return LastFileError(file);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return LastFileError(file);
    return bytes;
}

Expected<CardFile> PutCardFile(const QString& folder, const QString& name, QByteArrayView bytes,
                               bool replacing) {
    const QString target = QDir(folder).filePath(name);
    CardFile written{name, bytes.size(), 0};
#ifdef __linux__
    // A new card: written into a file without a name, which is given its
    // name only once it is whole. A stop before leaves nothing at all, and
    // the name is taken only if it is still free.
    if (!replacing) {
        const int fd =
            ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            const auto whole = WriteAll(fd, bytes, &written);
            const bool linked = whole && LinkUnnamed(fd, QFile::encodeName(target));
            const int error = whole ? errno : whole.error;
            ::close(fd);
            if (!linked)
                return SystemError(target, error);
            return written;
        }
        // A file system without such files: as for a card replaced.
    }
#endif
    const QString temporary =
        QDir(folder).filePath(u'.' + name + QStringLiteral(".new-") + StagedFile::NewTag());
#ifdef __linux__
    // The system's calls themselves: a first sync writes a file for every
    // person, and Qt's open looks at each path several times first.
    const QByteArray path = QFile::encodeName(temporary);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return SystemError(target, errno);
    const auto whole = WriteAll(fd, bytes, &written);
    if (::close(fd) != 0 || !whole) {
        const int error = whole ? errno : whole.error;
        ::unlink(path.constData());
        return SystemError(target, error);
    }
#else
    {
        QFile file(temporary);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return FileError{target, file.errorString()};
        if (file.write(bytes.constData(), bytes.size()) != bytes.size() || !file.flush()) {
            FileError error{target, file.errorString()};
            file.close();
            QFile::remove(temporary);
            return error;
        }
    }
#endif
    // A new card takes a name no file has: Qt's rename refuses one that exists.
    if (!replacing) {
        QFile moved(temporary);
        if (!moved.rename(target)) {
            const FileError error{target, QFileInfo::exists(target) ? Msg::AlreadyExistsReason()
                                                                    : moved.errorString()};
            QFile::remove(temporary);
            return error;
        }
        if (const auto now = CardFileNow(folder, name))
            written = *now;
        return written;
    }
    std::error_code error;
    std::filesystem::rename(FsPath(temporary), FsPath(target), error);
    if (error) {
        QFile::remove(temporary);
        return FileError{target, QString::fromLocal8Bit(error.message()), FileFault::Failed,
                         error.value()};
    }
#ifndef __linux__
    if (const auto now = CardFileNow(folder, name))
        written = *now;
#endif
    return written;
}

Expected<void> SyncCardFolder(const QString& folder) {
#ifdef __linux__
    // One call for every file of the folder's file system, rather than one
    // for each of thousands of cards.
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return SystemError(folder, errno);
    const int synced = ::syncfs(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0)
        return SystemError(folder, error);
    return {};
#else
    return SyncDirectoryOf(QDir(folder).filePath(QStringLiteral("x")));
#endif
}
