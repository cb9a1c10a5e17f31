#include "register/StagedFile.h"

#include "register/PlatformFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path FsPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// A failure of a std::filesystem call on path, its number kept where it is
// an errno.
FileError FsError(const QString& path, const std::error_code& error) {
    const auto condition = error.default_error_condition();
    return {path, QString::fromLocal8Bit(error.message()), FileFault::Failed,
            condition.category() == std::generic_category() ? condition.value() : 0};
}

// A name beside path for a file of this kind ("new", "old", "copy", "undo")
// and tag. Beside it, so that the rename stays within one file system and is
// atomic.
QString NameBeside(const QString& path, QLatin1StringView kind, const QString& tag) {
    return path + u'.' + kind + u'-' + tag;
}

void StepDone() {
    if (PairStepDone)
        PairStepDone();
}

bool Exists(const QString& path) {
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

Expected<void> Rename(const QString& from, const QString& to, const QString& named) {
    std::error_code error;
    std::filesystem::rename(FsPath(from), FsPath(to), error);
    if (error)
        return FsError(named, error);
    StepDone();
    return {};
}

Expected<void> Remove(const QString& path) {
    std::error_code error;
    std::filesystem::remove(FsPath(path), error);
    if (error)
        return FsError(path, error);
    StepDone();
    return {};
}

Expected<void> SyncDirectory(const QString& path) {
    if (auto synced = SyncDirectoryOf(path); !synced)
        return synced;
    StepDone();
    return {};
}

// The note of a renaming: whether first's target existed before it ("1"),
// so that an undo knows to put it back rather than remove it.
Expected<void> WriteNote(const QString& path, bool firstExisted) {
    QFile note(path);
    if (!note.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered) ||
        note.write(firstExisted ? "1" : "0", 1) != 1)
        return LastFileError(note);
    if (auto synced = SyncToDisk(note); !synced)
        return synced;
    note.close();
    StepDone();
    return SyncDirectory(path);
}

bool NoteSaysFirstExisted(const QString& path) {
    QFile note(path);
    return note.open(QIODevice::ReadOnly) && note.read(1) == "1";
}

// The tags of the files named name + "." + kind + "-" + tag in name's folder.
QStringList TagsBeside(const QString& path, QLatin1StringView kind) {
    const QFileInfo info(path);
    const QString prefix = info.fileName() + u'.' + kind + u'-';
    QStringList tags;
    const QStringList entries = info.dir().entryList(
        {prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString& entry : entries)
        tags.append(entry.mid(prefix.size()));
    return tags;
}

} // namespace

QString FinalPath(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? info.canonicalFilePath() : path;
}

QString StagedFile::NewTag() {
    return QString::number(QRandomGenerator::global()->generate64(), 36);
}

Expected<std::unique_ptr<StagedFile>> StagedFile::Create(const QString& target,
                                                         QFileDevice::Permissions newFileAtMost,
                                                         const QString& tag) {
    std::unique_ptr<StagedFile> staged(new StagedFile(target));
    staged->m_tag = tag;
    const QFileInfo info(target);
    // A file made read-only is one its owner protected: the rename would
    // replace it all the same, so it is refused here.
    if (info.exists() && !info.isWritable())
        return staged->ErrorHere(SystemError(target, EACCES));
    staged->m_final = FinalPath(target);
    staged->m_file.setFileName(NameBeside(staged->m_final, QLatin1StringView("new"), tag));
    // NewOnly: the temporary name is never an existing file, link or pipe.
    if (!staged->m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return staged->ErrorHere(LastFileError(staged->m_file));
    staged->m_created = true;
    // A copy kept private stays private when it is replaced, and a new copy
    // of a private register is not readable by more people than it.
    const QFileDevice::Permissions permissions =
        info.exists() ? info.permissions() : staged->m_file.permissions() & newFileAtMost;
    if (!staged->m_file.setPermissions(permissions))
        return staged->ErrorHere(LastFileError(staged->m_file));
    return staged;
}

FileError StagedFile::ErrorHere(const std::error_code& error) const {
    return FsError(m_target, error);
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
            return ErrorHere(LastFileError(m_file));
        done += put;
    }
    return {};
}

Expected<void> StagedFile::Finish() {
    if (auto synced = SyncToDisk(m_file); !synced)
        return ErrorHere(synced.error());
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
        return file.ErrorHere(error);
    file.m_renamedIn = true;
    return SyncDirectoryOf(file.m_final);
}

Expected<void> RenameInTogether(StagedFile& first, StagedFile& last) {
    if (!first.m_finished || !last.m_finished || first.m_tag != last.m_tag)
        return first.ErrorHere(
            QCoreApplication::translate("Register", "The copy was not complete."));
    StepDone();
    const QString& tag = first.m_tag;
    const QString kept = NameBeside(first.m_final, QLatin1StringView("old"), tag);
    const QString note = NameBeside(last.m_final, QLatin1StringView("copy"), tag);
    const QString undo = NameBeside(last.m_final, QLatin1StringView("undo"), tag);

    // first's old file stays reachable under a second name until last is in,
    // so that it can be put back; a hard link keeps its own name in place.
    const bool firstExisted = QFileInfo(first.m_final).isFile();
    if (firstExisted) {
        std::error_code error;
        std::filesystem::create_hard_link(FsPath(first.m_final), FsPath(kept), error);
        if (error)
            return first.ErrorHere(error);
        StepDone();
    }
    if (auto noted = WriteNote(note, firstExisted); !noted) {
        std::error_code ignored;
        std::filesystem::remove(FsPath(note), ignored);
        std::filesystem::remove(FsPath(kept), ignored);
        return noted;
    }

    Expected<void> renamed = Rename(first.TemporaryPath(), first.m_final, first.Target());
    if (renamed) {
        first.m_renamedIn = true;
        renamed = SyncDirectory(first.m_final);
    }
    if (renamed)
        renamed = Rename(last.TemporaryPath(), last.m_final, last.Target());
    if (!renamed) {
        // Put back under the undo note: a stop from here on ends as the old pair.
        std::error_code ignored;
        std::filesystem::rename(FsPath(note), FsPath(undo), ignored);
        (void)RecoverPair(first.m_final, last.m_final);
        return renamed;
    }
    last.m_renamedIn = true;
    if (auto synced = SyncDirectory(last.m_final); !synced)
        return synced;
    // Done: the note and the kept old file go. A stray one left by a failure
    // here is no reason to fail the copy; RecoverPair removes it later.
    (void)Remove(note);
    if (firstExisted)
        (void)Remove(kept);
    return SyncDirectory(last.m_final);
}

Expected<void> RecoverPair(const QString& firstFinal, const QString& lastFinal) {
    const auto beside = [](const QString& path, const char* kind, const QString& tag) {
        return NameBeside(path, QLatin1StringView(kind), tag);
    };
    // Stopped once the note was on the disk: both staged files were whole
    // and synced, so the renames are completed.
    for (const QString& tag : TagsBeside(lastFinal, QLatin1StringView("copy"))) {
        for (const QString& target : {firstFinal, lastFinal}) {
            const QString staged = beside(target, "new", tag);
            if (!Exists(staged))
                continue;
            if (auto renamed = Rename(staged, target, target); !renamed)
                return renamed;
            if (auto synced = SyncDirectory(target); !synced)
                return synced;
        }
        (void)Remove(beside(firstFinal, "old", tag));
        if (auto removed = Remove(beside(lastFinal, "copy", tag)); !removed)
            return removed;
    }
    // Stopped while a failed renaming was being undone: first's target is
    // put back as it was, or removed again when there was none.
    for (const QString& tag : TagsBeside(lastFinal, QLatin1StringView("undo"))) {
        const QString undo = beside(lastFinal, "undo", tag);
        const QString kept = beside(firstFinal, "old", tag);
        if (NoteSaysFirstExisted(undo)) {
            if (Exists(kept)) {
                if (auto renamed = Rename(kept, firstFinal, firstFinal); !renamed)
                    return renamed;
            }
        } else if (Exists(firstFinal)) {
            if (auto removed = Remove(firstFinal); !removed)
                return removed;
        }
        if (auto synced = SyncDirectory(firstFinal); !synced)
            return synced;
        if (auto removed = Remove(undo); !removed)
            return removed;
    }
    // A copy made before copies were noted, stopped between its renames,
    // left its staged data file beside the new comments file, the old
    // comments kept under another tag: its data file is renamed in too.
    // (A noted copy's staged files share one tag, and while its comments
    // are not yet in, their staged file is still there.)
    const QStringList staleData = TagsBeside(lastFinal, QLatin1StringView("new"));
    if (staleData.size() == 1 && TagsBeside(firstFinal, QLatin1StringView("new")).isEmpty() &&
        !TagsBeside(firstFinal, QLatin1StringView("old")).isEmpty() &&
        !TagsBeside(firstFinal, QLatin1StringView("old")).contains(staleData.first())) {
        const QString staged = beside(lastFinal, "new", staleData.first());
        if (auto renamed = Rename(staged, lastFinal, lastFinal); !renamed)
            return renamed;
        if (auto synced = SyncDirectory(lastFinal); !synced)
            return synced;
    }
    // Without a note, nothing was renamed in: what is left was never part of
    // either register.
    for (const auto& [target, kind] : {std::pair{firstFinal, "new"}, std::pair{lastFinal, "new"},
                                       std::pair{firstFinal, "old"}}) {
        for (const QString& tag : TagsBeside(target, QLatin1StringView(kind))) {
            if (auto removed = Remove(beside(target, kind, tag)); !removed)
                return removed;
        }
    }
    return {};
}
