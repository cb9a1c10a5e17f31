#include "register/StagedFile.h"

#include "register/PlatformFile.h"
#include "register/RegisterFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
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

// The note of a renaming, beside last's target: a fixed first line, then the
// names of the two targets, the tag that names their staged and kept files,
// and whether first's target existed before, so that an undo knows to put it
// back rather than remove it. A note is believed only when it is, byte for
// byte, what NoteText writes for the targets it is found beside.
QByteArray NoteText(const QString& firstFinal, const QString& lastFinal, const QString& tag,
                    bool firstExisted) {
    return QByteArrayLiteral("Adress Register: two files renamed in together\n") +
           QFileInfo(firstFinal).fileName().toUtf8() + '\n' +
           QFileInfo(lastFinal).fileName().toUtf8() + '\n' + tag.toLatin1() + '\n' +
           (firstExisted ? QByteArrayLiteral("first existed\n") : QByteArrayLiteral("first new\n"));
}

// The most a note can hold: two file names of at most 255 bytes each, and
// the rest.
constexpr qint64 MaxNoteBytes = 1024;

Expected<void> WriteNote(const QString& path, const QByteArray& text) {
    QFile note(path);
    if (!note.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered) ||
        note.write(text) != text.size())
        return LastFileError(note);
    if (auto synced = SyncToDisk(note); !synced)
        return synced;
    note.close();
    StepDone();
    return SyncDirectory(path);
}

// What the note at path says about first's target before the renaming:
// existed or not; nothing when path holds no note of this renaming.
std::optional<bool> ReadNote(const QString& path, const QString& firstFinal,
                             const QString& lastFinal, const QString& tag) {
    const auto text = ReadPlainFile(path, MaxNoteBytes);
    if (!text)
        return std::nullopt;
    for (const bool existed : {true, false}) {
        if (*text == NoteText(firstFinal, lastFinal, tag, existed))
            return existed;
    }
    return std::nullopt;
}

constexpr QLatin1StringView TagStart("adr");
constexpr qsizetype TagDigits = 16;

// The tags of the files named path + "." + kind + "-" + tag in path's folder,
// tags of the form NewTag makes only.
QStringList TagsBeside(const QString& path, QLatin1StringView kind) {
    const QFileInfo info(path);
    const QString prefix = info.fileName() + u'.' + kind + u'-';
    QStringList tags;
    const QStringList entries = info.dir().entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString& entry : entries) {
        if (!entry.startsWith(prefix))
            continue;
        const QString tag = entry.mid(prefix.size());
        if (IsStagedTag(tag))
            tags.append(tag);
    }
    return tags;
}

// A hard link is not to be had (a FAT file system): the old file is moved
// aside instead, and put back from there.
bool NoHardLinks(const std::error_code& error) {
    return error == std::errc::operation_not_permitted ||
           error == std::errc::operation_not_supported ||
           error == std::errc::function_not_supported || error == std::errc::too_many_links;
}

} // namespace

QString FinalPath(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? info.canonicalFilePath() : path;
}

QString StagedFile::NewTag() {
    return TagStart + QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(), TagDigits,
                                               16, QLatin1Char('0'));
}

bool IsStagedTag(QStringView tag) {
    if (tag.size() != TagStart.size() + TagDigits || !tag.startsWith(TagStart))
        return false;
    return std::all_of(tag.begin() + TagStart.size(), tag.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
    });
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
    // Locked while it is written, so that no recovery takes it for a file
    // that a stopped program left.
    if (auto locked = LockExclusive(staged->m_file); !locked)
        return staged->ErrorHere(locked.error());
    // A copy kept private stays private when it is replaced, and a new copy
    // of a private register is not readable by more people than it.
    const QFileDevice::Permissions permissions =
        info.exists() ? info.permissions() : staged->m_file.permissions() & newFileAtMost;
    if (!staged->m_file.setPermissions(permissions))
        return staged->ErrorHere(LastFileError(staged->m_file));
    StepDone();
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
    StepDone();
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
    StepDone();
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

    // The note first: from here on RecoverPair completes the renaming, and
    // it names every file the renaming makes.
    const bool firstExisted = QFileInfo(first.m_final).isFile();
    if (auto noted = WriteNote(note, NoteText(first.m_final, last.m_final, tag, firstExisted));
        !noted) {
        std::error_code ignored;
        std::filesystem::remove(FsPath(note), ignored);
        return noted;
    }
    const auto undoAll = [&](FileError failure) {
        // Put back under the undo note: a stop from here on ends as the old pair.
        std::error_code ignored;
        std::filesystem::rename(FsPath(note), FsPath(undo), ignored);
        (void)RecoverPair(first.m_final, last.m_final);
        return failure;
    };
    // first's old file stays reachable under a second name until last is in,
    // so that it can be put back; a hard link keeps its own name in place.
    if (firstExisted) {
        std::error_code error;
        std::filesystem::create_hard_link(FsPath(first.m_final), FsPath(kept), error);
        if (error && NoHardLinks(error)) {
            error.clear();
            std::filesystem::rename(FsPath(first.m_final), FsPath(kept), error);
        }
        if (error)
            return undoAll(first.ErrorHere(error));
        StepDone();
    }

    Expected<void> renamed = Rename(first.TemporaryPath(), first.m_final, first.Target());
    if (renamed) {
        first.m_renamedIn = true;
        renamed = SyncDirectory(first.m_final);
    }
    if (renamed)
        renamed = Rename(last.TemporaryPath(), last.m_final, last.Target());
    if (!renamed)
        return undoAll(renamed.error());
    last.m_renamedIn = true;
    if (auto synced = SyncDirectory(last.m_final); !synced)
        return synced;
    // Done: the kept old file goes, then the note, which stays while the
    // kept file does, so that RecoverPair removes it later. A failure here is
    // no reason to fail the copy.
    if (!firstExisted || Remove(kept))
        (void)Remove(note);
    return SyncDirectory(last.m_final);
}

Expected<void> RecoverPair(const QString& firstFinal, const QString& lastFinal) {
    const auto beside = [](const QString& path, const char* kind, const QString& tag) {
        return NameBeside(path, QLatin1StringView(kind), tag);
    };
    // Stopped once the note was on the disk: both staged files were whole
    // and synced, so the renames are completed.
    for (const QString& tag : TagsBeside(lastFinal, QLatin1StringView("copy"))) {
        const QString note = beside(lastFinal, "copy", tag);
        if (!ReadNote(note, firstFinal, lastFinal, tag))
            continue;
        for (const QString& target : {firstFinal, lastFinal}) {
            const QString staged = beside(target, "new", tag);
            if (!IsPlainFile(staged))
                continue;
            if (auto renamed = Rename(staged, target, target); !renamed)
                return renamed;
            if (auto synced = SyncDirectory(target); !synced)
                return synced;
        }
        if (const QString kept = beside(firstFinal, "old", tag); IsPlainFile(kept))
            (void)Remove(kept);
        if (auto removed = Remove(note); !removed)
            return removed;
    }
    // Stopped while a failed renaming was being undone: first's target is
    // put back as it was, or removed again when there was none.
    for (const QString& tag : TagsBeside(lastFinal, QLatin1StringView("undo"))) {
        const QString undo = beside(lastFinal, "undo", tag);
        const auto firstExisted = ReadNote(undo, firstFinal, lastFinal, tag);
        if (!firstExisted)
            continue;
        const QString kept = beside(firstFinal, "old", tag);
        if (*firstExisted) {
            // Still a second name of first's target (its rename never
            // happened): a rename onto it would do nothing, so it goes.
            if (IsPlainFile(kept) && SameFile(kept, firstFinal)) {
                if (auto removed = Remove(kept); !removed)
                    return removed;
            } else if (IsPlainFile(kept)) {
                if (auto renamed = Rename(kept, firstFinal, firstFinal); !renamed)
                    return renamed;
            }
        } else if (IsPlainFile(firstFinal)) {
            if (auto removed = Remove(firstFinal); !removed)
                return removed;
        }
        if (auto synced = SyncDirectory(firstFinal); !synced)
            return synced;
        for (const QString& target : {firstFinal, lastFinal}) {
            if (const QString staged = beside(target, "new", tag); IsPlainFile(staged))
                (void)Remove(staged);
        }
        if (auto removed = Remove(undo); !removed)
            return removed;
    }
    // Without a note, nothing was renamed in: a staged file that no program
    // is writing any more was never part of either register.
    for (const QString& target : {firstFinal, lastFinal}) {
        if (auto removed = RemoveStagedLeftovers(target); !removed)
            return removed;
    }
    return {};
}

std::optional<StoppedPair> FindStoppedPair(const QString& firstFinal, const QString& lastFinal) {
    const auto beside = [](const QString& path, const char* kind, const QString& tag) {
        return NameBeside(path, QLatin1StringView(kind), tag);
    };
    const auto there = [](const QString& staged, const QString& target) {
        return IsPlainFile(staged) ? staged : target;
    };
    for (const QString& tag : TagsBeside(lastFinal, QLatin1StringView("copy"))) {
        if (ReadNote(beside(lastFinal, "copy", tag), firstFinal, lastFinal, tag))
            return StoppedPair{true, there(beside(firstFinal, "new", tag), firstFinal),
                               there(beside(lastFinal, "new", tag), lastFinal)};
    }
    for (const QString& tag : TagsBeside(lastFinal, QLatin1StringView("undo"))) {
        const auto firstExisted =
            ReadNote(beside(lastFinal, "undo", tag), firstFinal, lastFinal, tag);
        if (!firstExisted)
            continue;
        return StoppedPair{
            false, *firstExisted ? there(beside(firstFinal, "old", tag), firstFinal) : QString(),
            lastFinal};
    }
    return std::nullopt;
}

QStringList StagedLeftovers(const QString& target) {
    QStringList left;
    for (const QString& tag : TagsBeside(target, QLatin1StringView("new"))) {
        const QString staged = NameBeside(target, QLatin1StringView("new"), tag);
        if (IsUnheldPlainFile(staged))
            left.append(staged);
    }
    return left;
}

Expected<void> RemoveStagedLeftovers(const QString& target) {
    for (const QString& staged : StagedLeftovers(target)) {
        if (auto removed = Remove(staged); !removed)
            return removed;
    }
    return {};
}
