// compact: a new register pair with every slot in its place and only the
// comments that live records point at. The register read is not changed.
#include "register/CommentPath.h"
#include "register/PlatformFile.h"
#include "register/RecordCodec.h"
#include "register/RecordStore.h"
#include "register/Register.h"
#include "register/SlotLayout.h"
#include "register/StagedFile.h"
#include "tool/Commands.h"
#include "tool/CommentPieces.h"
#include "tool/Messages.h"
#include "tool/OutputTarget.h"
#include "tool/RegisterToRead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

namespace {

void StepDone() {
    if (PairStepDone)
        PairStepDone();
}

std::filesystem::path FsPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// A compact stopped between linking in its comments file and its data file
// leaves the new comments file without its data file, still a second name of
// its staged file, which no program holds. Nothing else leaves that, so that
// name is removed, and the compact starts again.
bool RecoverStoppedCompact(const Console& console, const QString& newDataPath,
                           const QString& newCommentPath) {
    if (QFileInfo::exists(newDataPath) || !IsPlainFile(newCommentPath))
        return false;
    const QStringList staged = StagedLeftovers(newCommentPath);
    const bool ours = std::any_of(staged.cbegin(), staged.cend(), [&](const QString& twin) {
        return SameFile(twin, newCommentPath);
    });
    if (!ours || !QFile::remove(newCommentPath))
        return false;
    console.message(Msg::CompactLeftoverRemoved(newCommentPath));
    return true;
}

// The new pair replaces nothing: neither file may exist (the comments file
// under any case of its name, as the window finds it) or be a file of any
// register. Returns the exit status of a refusal, or 0.
int ClaimTargets(const Console& console, const Register& read, const QString& newDataPath,
                 const QString& newCommentPath) {
    if (QFileInfo(newDataPath)
            .absoluteFilePath()
            .compare(QFileInfo(newCommentPath).absoluteFilePath(), Qt::CaseInsensitive) == 0) {
        console.message(Msg::CompactSameFile(newDataPath));
        return Failed;
    }
    const bool recovered = RecoverStoppedCompact(console, newDataPath, newCommentPath);
    // What a compact stopped part-way left staged: never linked in, or
    // already whole under the targets' names. A stopped compact's comments
    // file that could not be recovered just now (its twin could not be
    // opened) keeps its twin, the proof that the next run needs.
    const bool keepTwin =
        !recovered && !QFileInfo::exists(newDataPath) && IsPlainFile(newCommentPath);
    (void)RemoveStagedLeftovers(FinalPath(newDataPath));
    if (!keepTwin)
        (void)RemoveStagedLeftovers(FinalPath(newCommentPath));
    for (const QString& path : {newDataPath, ExistingCaseVariant(newCommentPath)}) {
        const auto claimed = ClaimOutput(path, read);
        if (const auto* refusal = std::get_if<OutputRefusal>(&claimed)) {
            console.message(RefusalMessage(*refusal));
            return Failed;
        }
        if (QFileInfo::exists(path)) {
            console.message(Msg::AlreadyExists(path));
            return Failed;
        }
    }
    return Done;
}

// Puts a finished staged file at its target's name, which must still be
// free: a hard link fails rather than replace a file made there meanwhile.
// Where the file system has no hard links it is renamed in instead.
std::optional<FileError> LinkIn(StagedFile& file) {
    std::error_code error;
    std::filesystem::create_hard_link(FsPath(file.TemporaryPath()), FsPath(file.Target()), error);
    if (!error)
        return std::nullopt;
    if (error == std::errc::file_exists || QFileInfo::exists(file.Target()))
        return FileError{file.Target(), Msg::AlreadyExistsReason()};
    error.clear();
    std::filesystem::rename(FsPath(file.TemporaryPath()), FsPath(file.Target()), error);
    if (error)
        return FileError{file.Target(), QString::fromLocal8Bit(error.message())};
    return std::nullopt;
}

// Writes are gathered into pieces of about this size.
constexpr qsizetype PieceBytes = 1 << 20;

struct Gathered {
    StagedFile& file;
    QByteArray pending;

    Expected<void> Add(QByteArrayView bytes) {
        pending.append(bytes);
        if (pending.size() < PieceBytes)
            return {};
        return Flush();
    }
    Expected<void> Flush() {
        auto written = file.Write(pending.constData(), pending.size());
        pending.clear();
        return written;
    }
};

int WriteCompacted(const Console& console, const Register& files, qint32 count,
                   const QString& newDataPath, const QString& newCommentPath) {
    // Both files are written under temporary names beside their own, synced,
    // and linked in once complete.
    auto newComments =
        StagedFile::Create(newCommentPath, files.CommentFile ? files.CommentFile->permissions()
                                                             : files.DataFile->permissions());
    if (!newComments) {
        console.message(Msg::CompactNotMade(newComments.error()));
        return Failed;
    }
    auto newData = StagedFile::Create(newDataPath, files.DataFile->permissions());
    if (!newData) {
        console.message(Msg::CompactNotMade(newData.error()));
        return Failed;
    }
    Gathered data{**newData, {}};
    Gathered comments{**newComments, {}};

    qint64 written = 0;
    std::optional<FileError> failure;
    CommentReader stored(files);
    auto walked = ForEachSlot(*files.DataFile, count, [&](qint32 slot, const char* bytes) {
        SlotBytes out;
        std::copy(bytes, bytes + SlotLayout::SlotSize, out.begin());
        const AdressPost record = DecodeSlot(bytes);
        qint32 position = 0;
        qint32 commentLength = 0;
        if (!IsDeletedRecord(record) && record.CommentPos > 0) {
            qint64 copied = 0;
            auto read = stored.ForEachPiece(record, [&](QByteArrayView piece) {
                if (written + 1 + copied + piece.size() > std::numeric_limits<qint32>::max()) {
                    failure = FileError{newCommentPath, Msg::CommentsTooLarge()};
                    return false;
                }
                if (auto added = comments.Add(piece); !added) {
                    failure = added.error();
                    return false;
                }
                copied += piece.size();
                return true;
            });
            if (failure)
                return false;
            // A comment that lies inside the comments file and cannot be
            // read (a read that failed, at its start or part-way) is no
            // damage to leave behind: the copy would lack a comment the
            // register holds.
            if (!read && (copied > 0 || CommentLiesInside(files, record))) {
                failure = read.error();
                return false;
            }
            if (!read) {
                console.message(Msg::CommentNotCopied(slot, read.error()));
            } else {
                position = qint32(written + 1);
                commentLength = qint32(copied);
                written += copied;
            }
        }
        EncodeCommentPointer(out.data(), position, commentLength);
        if (auto added = data.Add(QByteArrayView(out.data(), qsizetype(out.size()))); !added) {
            failure = added.error();
            return false;
        }
        return true;
    });
    if (!walked) {
        console.message(Msg::Failure(walked.error()));
        return Failed;
    }
    for (Gathered* g : {&comments, &data}) {
        if (failure)
            break;
        if (auto flushed = g->Flush(); !flushed)
            failure = flushed.error();
        else if (auto finished = g->file.Finish(); !finished)
            failure = finished.error();
    }
    if (failure) {
        console.message(Msg::CompactNotMade(*failure));
        return Failed;
    }
    // The comments first: a data file is never in place without the comments
    // it points at. A stop between the two leaves what the next compact to
    // the same name recovers (RecoverStoppedCompact).
    if (auto linked = LinkIn(**newComments)) {
        console.message(Msg::CompactNotMade(*linked));
        return Failed;
    }
    StepDone();
    if (auto linked = LinkIn(**newData)) {
        QFile::remove(newCommentPath);
        console.message(Msg::CompactNotMade(*linked));
        return Failed;
    }
    StepDone();
    newComments->reset(); // removes the temporary names
    StepDone();
    newData->reset();
    StepDone();
    if (auto synced = SyncDirectoryOf(newDataPath); !synced) {
        console.message(Msg::Failure(synced.error()));
        return Failed;
    }
    const qint64 before = files.CommentFile ? files.CommentFile->size() : 0;
    console.print(Msg::Compacted(newDataPath, count, newCommentPath, written, before));
    return Done;
}

} // namespace

int CompactCommand(const Console& console, const QString& dataPath, const QString& newDataPath) {
    auto reg = OpenToRead(console, dataPath);
    if (!reg) {
        console.message(Msg::Failure(reg.error()));
        return Failed;
    }
    const auto newCommentPath = CommentPathFor(newDataPath, QStringLiteral("cmt"));
    if (!newCommentPath) {
        console.message(Msg::Failure({newDataPath, Msg::PathTooShort()}));
        return Failed;
    }
    if (const int refused = ClaimTargets(console, *reg, newDataPath, *newCommentPath))
        return refused;

    QFile& dataFile = *reg->DataFile;
    const qint64 length = dataFile.size();
    if (length % SlotLayout::SlotSize != 0)
        console.message(
            Msg::CompactShortSlot(length, qint64(reg->SlotCount) * SlotLayout::SlotSize));
    return WriteCompacted(console, *reg, reg->SlotCount, newDataPath, *newCommentPath);
}
