/*
 * Tests an output path against the register being read, then for what kind of file is there and
 * whether it can be locked, then against other registers. The first clash ends the search as an
 * OutputRefusal, whose fields RefusalMessage turns into the user's text. With no clash the caller
 * gets the lock, if there is a file to lock, and has to keep it until the replacement is done.
 */
#include "tool/OutputTarget.h"

#include "register/CommentPath.h"
#include "register/DataFileKind.h"
#include "tool/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The register's names compare without regard to case: a file that exists
// under another case of the name is the same file to the window.
bool SameName(const QString& a, const QString& b) {
    // Two empty names would otherwise compare equal, though an empty name here means that there is
    // no such file.
    if (a.isEmpty() || b.isEmpty())
        return false;
    return SameFile(a, b) || QFileInfo(a).absoluteFilePath().compare(
                                 QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

QString CommentsOf(const QString& dataPath) {
    const auto derived = CommentPathFor(dataPath, QStringLiteral("cmt"));
    return derived ? ExistingCaseVariant(*derived) : QString();
}

} // namespace

std::variant<HeldLock, OutputRefusal> ClaimOutput(const QString& path, const Register& read) {
    if (SameFile(path, read.DataFile->fileName()))
        return OutputRefusal{OutputClash::ReadDataFile, path, read.DataFile->fileName(), {}};
    // The name is compared as well as the file, because CommentFile may be null while CommentPath
    // still names the place of the comments.
    if (SameName(path, read.CommentPath) ||
        (read.CommentFile && SameFile(path, read.CommentFile->fileName())))
        return OutputRefusal{OutputClash::ReadCommentsFile, path, read.DataFile->fileName(), {}};
    if (auto ordinary = RequireOrdinaryPath(path); !ordinary)
        return OutputRefusal{OutputClash::NotOrdinary, path, {}, ordinary.error().reason};
    auto held = LockIfExists(path);
    if (!held) {
        const FileError& error = held.error();
        // Only what the lock says: a pipe put there since the check above is
        // still no ordinary file.
        if (auto ordinary = RequireOrdinaryPath(path); !ordinary)
            return OutputRefusal{OutputClash::NotOrdinary, path, {}, ordinary.error().reason};
        return OutputRefusal{OutputClash::OpenRegister, path, {}, error.reason};
    }
    if (QFileInfo::exists(path)) {
        const QString comments = CommentsOf(path);
        // A file counts as another register's data only with a comments file beside it that is not
        // path itself; IsDataFile is asked last, once the names fit.
        if (!comments.isEmpty() && !SameName(comments, path) && QFileInfo(comments).isFile() &&
            IsDataFile(path))
            return OutputRefusal{OutputClash::RegisterData, path, comments, {}};
    }
    // Asked also when nothing exists at path, since a new file could still take the name of a data
    // file's comments.
    if (const QString data = DataFileOwningComments(path); !data.isEmpty())
        return OutputRefusal{OutputClash::RegisterComments, path, data, {}};
    return std::move(*held);
}

QString RefusalMessage(const OutputRefusal& refusal) {
    switch (refusal.clash) {
    case OutputClash::ReadDataFile:
        return Msg::OutputIsReadData(refusal.path);
    case OutputClash::ReadCommentsFile:
        return Msg::OutputIsReadComments(refusal.path, refusal.other);
    case OutputClash::OpenRegister:
        return Msg::OutputIsOpen(refusal.path);
    case OutputClash::RegisterData:
        return Msg::OutputIsRegisterData(refusal.path, refusal.other);
    case OutputClash::RegisterComments:
        return Msg::OutputIsRegisterComments(refusal.path, refusal.other);
    case OutputClash::NotOrdinary:
        break;
    }
    return Msg::OutputNotOrdinary(refusal.path, refusal.reason);
}
