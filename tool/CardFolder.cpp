#include "tool/CardFolder.h"

#include "register/PlatformFile.h"
#include "register/StagedFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <optional>
#include <system_error>

#ifdef __linux__
#include <fcntl.h>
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

Expected<void> PutCardFile(const QString& folder, const QString& name, QByteArrayView bytes) {
    const QString target = QDir(folder).filePath(name);
    const QString temporary =
        QDir(folder).filePath(u'.' + name + QStringLiteral(".new-") + StagedFile::NewTag());
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return FileError{target, file.errorString()};
    if (file.write(bytes.constData(), bytes.size()) != bytes.size() || !file.flush()) {
        FileError error{target, file.errorString()};
        file.close();
        QFile::remove(temporary);
        return error;
    }
    file.close();
    std::error_code error;
    std::filesystem::rename(FsPath(temporary), FsPath(target), error);
    if (error) {
        QFile::remove(temporary);
        return FileError{target, QString::fromLocal8Bit(error.message()), FileFault::Failed,
                         error.value()};
    }
    return {};
}

Expected<void> SyncCardFolder(const QString& folder) {
#ifdef __linux__
    // One call for every file of the folder's file system, rather than one
    // for each of thousands of cards.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
