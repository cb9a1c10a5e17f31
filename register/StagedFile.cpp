#include "register/StagedFile.h"

#include "register/PlatformFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path FsPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString Reason(const std::error_code& error) {
    return QString::fromLocal8Bit(error.message());
}

// An unused name beside path, for a file of this kind ("new", "old"). Beside
// it, so that the rename stays within one file system and is atomic.
QString NameBeside(const QString& path, QLatin1StringView kind) {
    return path + u'.' + kind + u'-' +
           QString::number(QRandomGenerator::global()->generate64(), 36);
}

} // namespace

Expected<std::unique_ptr<StagedFile>> StagedFile::Create(const QString& target,
                                                         QFileDevice::Permissions newFileAtMost) {
    std::unique_ptr<StagedFile> staged(new StagedFile(target));
    const QFileInfo info(target);
    // A file made read-only is one its owner protected: the rename would
    // replace it all the same, so it is refused here.
    if (info.exists() && !info.isWritable())
        return staged->ErrorHere(QString::fromLocal8Bit(std::strerror(EACCES)));
    staged->m_final = info.exists() ? info.canonicalFilePath() : target;
    staged->m_file.setFileName(NameBeside(staged->m_final, QLatin1StringView("new")));
    // NewOnly: the temporary name is never an existing file, link or pipe.
    if (!staged->m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return staged->ErrorHere(staged->m_file.errorString());
    staged->m_created = true;
    // A copy kept private stays private when it is replaced, and a new copy
    // of a private register is not readable by more people than it.
    const QFileDevice::Permissions permissions =
        info.exists() ? info.permissions() : staged->m_file.permissions() & newFileAtMost;
    if (!staged->m_file.setPermissions(permissions))
        return staged->ErrorHere(staged->m_file.errorString());
    return staged;
}

StagedFile::~StagedFile() {
    if (m_created && !m_renamedIn)
        m_file.remove();
}

Expected<void> StagedFile::Write(const char* bytes, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const qint64 put = m_file.write(bytes + done, size - done);
        if (put <= 0)
            return ErrorHere(m_file.errorString());
        done += put;
    }
    return {};
}

Expected<void> StagedFile::Finish() {
    if (auto synced = SyncToDisk(m_file); !synced)
        return ErrorHere(synced.error().reason);
    m_file.close();
    m_finished = true;
    return {};
}

Expected<void> RenameIn(StagedFile& file) {
    if (!file.m_finished)
        return file.ErrorHere(
            QCoreApplication::translate("Register", "The copy was not complete."));
    std::error_code error;
    std::filesystem::rename(FsPath(file.TemporaryPath()), FsPath(file.m_final), error);
    if (error)
        return file.ErrorHere(Reason(error));
    file.m_renamedIn = true;
    return SyncDirectoryOf(file.m_final);
}

Expected<void> RenameInTogether(StagedFile& first, StagedFile& last) {
    if (!first.m_finished || !last.m_finished)
        return first.ErrorHere(
            QCoreApplication::translate("Register", "The copy was not complete."));
    const auto firstFinal = FsPath(first.m_final);
    std::error_code error;

    // first's old file stays reachable under a second name until last is in,
    // so that it can be put back: a hard link keeps the target's name in
    // place all along; where the file system has none, the old file is moved
    // aside instead.
    QString kept;
    bool keptByLink = false;
    if (QFileInfo(first.m_final).isFile()) {
        kept = NameBeside(first.m_final, QLatin1StringView("old"));
        std::filesystem::create_hard_link(firstFinal, FsPath(kept), error);
        keptByLink = !error;
        if (error) {
            error.clear();
            std::filesystem::rename(firstFinal, FsPath(kept), error);
            if (error)
                return first.ErrorHere(Reason(error));
        }
    }
    auto putFirstBack = [&] {
        std::error_code ignored;
        if (kept.isEmpty())
            std::filesystem::remove(firstFinal, ignored);
        else
            std::filesystem::rename(FsPath(kept), firstFinal, ignored);
    };

    std::filesystem::rename(FsPath(first.TemporaryPath()), firstFinal, error);
    if (error) {
        const FileError failed = first.ErrorHere(Reason(error));
        std::error_code ignored;
        if (keptByLink)
            std::filesystem::remove(FsPath(kept), ignored);
        else if (!kept.isEmpty())
            std::filesystem::rename(FsPath(kept), firstFinal, ignored);
        return failed;
    }
    first.m_renamedIn = true;
    // Should a power cut come between the two renames, the new first file
    // is then on the disk before the new last one can be.
    if (auto synced = SyncDirectoryOf(first.m_final); !synced) {
        putFirstBack();
        return synced.error();
    }

    std::filesystem::rename(FsPath(last.TemporaryPath()), FsPath(last.m_final), error);
    if (error) {
        putFirstBack();
        return last.ErrorHere(Reason(error));
    }
    last.m_renamedIn = true;
    if (!kept.isEmpty()) {
        std::error_code ignored; // a stray old copy is no reason to fail the copy
        std::filesystem::remove(FsPath(kept), ignored);
    }
    return SyncDirectoryOf(last.m_final);
}
