#include "register/RegisterFiles.h"

#include "register/CommentPath.h"
#include "register/Cp1252.h"
#include "register/DataFileKind.h"
#include "register/PlatformFile.h"
#include "register/RecordCodec.h"
#include "register/StagedFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <filesystem>
#include <limits>

using SlotLayout::SlotSize;

namespace {

constexpr auto OpenMode = QIODevice::ReadWrite | QIODevice::Unbuffered;

FileError ErrorOf(const QFileDevice& file) {
    return LastFileError(file);
}
// reason is marked with QT_TRANSLATE_NOOP("Register", ...) where it is written.
FileError ErrorOf(const QFileDevice& file, const char* reason) {
    return {file.fileName(), QCoreApplication::translate("Register", reason)};
}

qint64 SlotOffset(qint32 n) {
    return qint64(n - 1) * SlotSize;
}

// Reads size bytes at offset into dest; what lies past the end of the file
// stays as dest held it.
Expected<void> ReadAt(QFile& file, qint64 offset, char* dest, qint64 size) {
    if (!file.seek(offset))
        return ErrorOf(file);
    qint64 done = 0;
    while (done < size) {
        const qint64 got = file.read(dest + done, size - done);
        if (got < 0)
            return ErrorOf(file);
        if (got == 0)
            break;
        done += got;
    }
    return {};
}

std::filesystem::path FsPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

Expected<RegisterFiles> OpenRegisterFiles(const QString& dataPath, const QString& commentPath) {
    // A copy onto these names that was stopped part-way is finished or
    // undone first (StagedFile.h), unless a register holds them open.
    if (auto held = LockIfExists(dataPath)) {
        if (auto recovered =
                RecoverPair(FinalPath(ExistingCaseVariant(commentPath)), FinalPath(dataPath));
            !recovered)
            return recovered.error();
    }
    RegisterFiles files;
    files.DataFile = std::make_unique<QFile>(dataPath);
    const bool dataIsNew = !QFileInfo::exists(dataPath);
    // A comments file that would be refused below (not an ordinary file, or
    // held by another register) must not leave a new, empty data file behind.
    if (dataIsNew) {
        if (auto usable = LockIfExists(ExistingCaseVariant(commentPath)); !usable)
            return usable.error();
    }
    if (auto opened = OpenOrdinaryFile(*files.DataFile, OpenMode); !opened)
        return opened.error();
    if (auto locked = LockExclusive(*files.DataFile); !locked)
        return locked.error();
    // A file this program cannot have written (a vCard chosen by mistake)
    // is refused before anything is created beside it or written into it.
    if (!dataIsNew) {
        if (const DataFileKind kind = KindOfDataFile(*files.DataFile);
            kind != DataFileKind::Register)
            return NotARegisterError(dataPath, kind);
    }

    files.CommentPath = ExistingCaseVariant(commentPath);
    files.CommentFile = std::make_unique<QFile>(files.CommentPath);
    // A data file named like its own comments file (x.cmt) would have the
    // comments appended over its slots.
    if (SameFile(dataPath, files.CommentPath))
        return ErrorOf(
            *files.CommentFile,
            QT_TRANSLATE_NOOP("Register", "The data file cannot also be its comments file."));
    const bool commentsAreNew = !QFileInfo::exists(files.CommentPath);
    if (auto opened = OpenOrdinaryFile(*files.CommentFile, OpenMode); !opened)
        return opened.error();
    // The comments file is locked as well: another register (a second
    // window, a copy under a name that derives the same comments path) must
    // not append to it or replace it while this one is open.
    if (auto locked = LockExclusive(*files.CommentFile); !locked)
        return locked.error();
    // A register created now must not vanish with its first records in a
    // power cut because its names were never written out.
    if (dataIsNew || commentsAreNew) {
        if (auto synced = SyncDirectoryOf(dataPath); !synced)
            return synced.error();
        if (commentsAreNew) {
            if (auto synced = SyncDirectoryOf(files.CommentPath); !synced)
                return synced.error();
        }
    }
    return files;
}

Expected<RegisterFiles> OpenRegisterForReading(const QString& dataPath, const QString& commentPath,
                                               bool anyKind) {
    RegisterFiles files;
    files.CommentPath = ExistingCaseVariant(commentPath);
    QString dataFrom = dataPath;
    QString commentsFrom = files.CommentPath;
    const QString commentFinal = FinalPath(files.CommentPath);
    const QString dataFinal = FinalPath(dataPath);
    const auto stopped = FindStoppedPair(commentFinal, dataFinal);
    // Unless a program holds the register (a window has it open, and has
    // recovered it), what a stopped copy left is cleared as Open clears it.
    const auto held = LockIfExists(dataPath);
    const bool recovered = held && RecoverPair(commentFinal, dataFinal);
    if (stopped) {
        if (recovered) {
            files.FoundCopy = stopped->completes ? StoppedCopy::Completed : StoppedCopy::Undone;
        } else {
            files.FoundCopy =
                stopped->completes ? StoppedCopy::ReadCompleted : StoppedCopy::ReadUndone;
            dataFrom = stopped->last;
            commentsFrom = stopped->first;
        }
    }
    files.DataFile = std::make_unique<QFile>(dataFrom);
    if (auto opened = OpenOrdinaryFile(*files.DataFile, QIODevice::ReadOnly); !opened) {
        FileError error = opened.error();
        error.path = dataPath;
        return error;
    }
    if (const DataFileKind kind = KindOfDataFile(*files.DataFile);
        kind != DataFileKind::Register && !(anyKind && kind == DataFileKind::Unknown))
        return NotARegisterError(dataPath, kind);
    if (commentsFrom.isEmpty() || !QFileInfo::exists(commentsFrom))
        return files;
    files.CommentFile = std::make_unique<QFile>(commentsFrom);
    if (auto opened = OpenOrdinaryFile(*files.CommentFile, QIODevice::ReadOnly); !opened)
        return opened.error();
    return files;
}

qint64 SlotCountForLength(qint64 length) {
    const qint64 whole = length / SlotSize;
    const qint64 rest = length % SlotSize;
    if (rest * 2 > SlotSize || (rest * 2 == SlotSize && whole % 2 == 1))
        return whole + 1;
    return whole;
}

Expected<qint32> CountSlots(QFile& dataFile) {
    const qint64 count = SlotCountForLength(dataFile.size());
    if (count > std::numeric_limits<qint32>::max())
        return ErrorOf(dataFile, QT_TRANSLATE_NOOP("Register",
                                                   "The data file is too large to be a register."));
    return qint32(count);
}

Expected<QByteArray> ReadSlotBytes(QFile& dataFile, qint32 first, qint32 count) {
    // Callers read a register in chunks; a bound here keeps a bad count from
    // asking for gigabytes.
    constexpr qint32 MaxSlotsPerRead = 1 << 20;
    if (first < 1 || count < 0 || count > MaxSlotsPerRead)
        return ErrorOf(dataFile, QT_TRANSLATE_NOOP("Register", "Invalid slot range."));
    QByteArray bytes(qsizetype(count) * SlotSize, '\0');
    if (auto read = ReadAt(dataFile, SlotOffset(first), bytes.data(), bytes.size()); !read)
        return read.error();
    return bytes;
}

Expected<AdressPost> ReadSlot(QFile& dataFile, qint32 n) {
    if (n < 1 || SlotOffset(n) >= dataFile.size())
        return ErrorOf(dataFile, QT_TRANSLATE_NOOP("Register", "No such slot in the data file."));
    SlotBytes slot{};
    if (auto read = ReadAt(dataFile, SlotOffset(n), slot.data(), SlotSize); !read)
        return read.error();
    return DecodeSlot(slot.data());
}

Expected<void> WriteSlot(QFile& dataFile, qint32 n, const AdressPost& post) {
    if (n < 1)
        return ErrorOf(dataFile, QT_TRANSLATE_NOOP("Register", "No such slot in the data file."));
    const SlotBytes slot = EncodeSlot(post);
    return WriteAt(dataFile, SlotOffset(n), slot.data(), SlotSize);
}

Expected<qint32> CommentFileLength(QFile& commentFile) {
    const qint64 length = commentFile.size();
    // A new comment's position is the length + 1, which must fit 32 bits.
    if (length >= std::numeric_limits<qint32>::max())
        return ErrorOf(
            commentFile,
            QT_TRANSLATE_NOOP("Register", "The comments file has reached its largest size."));
    return qint32(length);
}

Expected<void> WriteComment(QFile& commentFile, qint32 position, const QString& text) {
    if (position < 1)
        return ErrorOf(commentFile, QT_TRANSLATE_NOOP("Register", "Invalid comment position."));
    const QByteArray bytes = ToCp1252(text);
    if (qint64(position) - 1 + bytes.size() > std::numeric_limits<qint32>::max())
        return ErrorOf(
            commentFile,
            QT_TRANSLATE_NOOP("Register", "The comments file has reached its largest size."));
    if (bytes.isEmpty())
        return {};
    return WriteAt(commentFile, qint64(position) - 1, bytes.constData(), bytes.size());
}

Expected<CommentText> ReadComment(QFile& commentFile, qint32 position, qint32 length) {
    if (position < 1 || length < 0 || qint64(position) - 1 + qint64(length) > commentFile.size())
        return ErrorOf(commentFile, QT_TRANSLATE_NOOP(
                                        "Register", "The comment lies outside the comments file."));
    CommentText comment;
    comment.cut = length > MaxCommentRead;
    QByteArray bytes(qMin(length, MaxCommentRead), '\0');
    if (auto read = ReadAt(commentFile, qint64(position) - 1, bytes.data(), bytes.size()); !read)
        return read.error();
    // A cut between the two bytes of a line break would leave half of it.
    if (comment.cut && bytes.endsWith('\r'))
        bytes.chop(1);
    comment.text = FromCp1252(bytes);
    return comment;
}

Expected<QByteArray> ReadCommentBytes(QFile& commentFile, qint32 position, qint32 length) {
    if (position < 1 || length < 0 || qint64(position) - 1 + qint64(length) > commentFile.size())
        return ErrorOf(commentFile, QT_TRANSLATE_NOOP(
                                        "Register", "The comment lies outside the comments file."));
    QByteArray bytes(length, '\0');
    if (auto read = ReadAt(commentFile, qint64(position) - 1, bytes.data(), bytes.size()); !read)
        return read.error();
    return bytes;
}

Expected<void> WriteAt(QFile& file, qint64 offset, const char* bytes, qint64 size) {
    if (!file.seek(offset))
        return ErrorOf(file);
    qint64 done = 0;
    while (done < size) {
        const qint64 put = file.write(bytes + done, size - done);
        if (put <= 0)
            return ErrorOf(file);
        done += put;
    }
    return {};
}

Expected<void> SyncFile(QFile& file) {
    return SyncToDisk(file);
}

bool SameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    std::error_code ec;
    const bool same = std::filesystem::equivalent(FsPath(a), FsPath(b), ec);
    return !ec && same;
}

void CloseAll(std::unique_ptr<QFile>& dataFile, std::unique_ptr<QFile>& commentFile) {
    commentFile.reset();
    dataFile.reset();
}
