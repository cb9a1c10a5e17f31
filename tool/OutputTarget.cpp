#include "tool/OutputTarget.h"

#include "register/CommentPath.h"
#include "register/SlotLayout.h"
#include "tool/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The register's names compare without regard to case: a file that exists
// under another case of the name is the same file to the window.
bool SameName(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    return SameFile(a, b) || QFileInfo(a).absoluteFilePath().compare(
                                 QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

QString CommentsOf(const QString& dataPath) {
    const auto derived = CommentPathFor(dataPath, QStringLiteral("cmt"));
    return derived ? ExistingCaseVariant(*derived) : QString();
}

// Whether path holds slots this program wrote rather than text: a whole
// number of slots, and the first slot's Deleted field, comment position and
// length hold a zero or 0xFF byte, which UTF-8 text (every export) never does.
// A file of slots' length that cannot be read is taken to hold them: what may
// be a register's is not replaced.
bool HoldsSlots(const QString& path) {
    QFile file(path);
    const qint64 size = file.size();
    if (size == 0 || size % SlotLayout::SlotSize != 0)
        return false;
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray slot = file.read(SlotLayout::SlotSize);
    if (slot.size() != SlotLayout::SlotSize)
        return true;
    const QByteArray numbers = slot.mid(SlotLayout::DeletedOffset);
    return numbers.contains('\0') || numbers.contains('\xFF');
}

// A file beside path whose comments file path is: the data file of the
// register whose comments path would be.
QString DataFileFor(const QString& path) {
    const QFileInfo info(path);
    const QDir dir = info.absoluteDir();
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (SameName(entry.absoluteFilePath(), path))
            continue;
        const auto derived = CommentPathFor(entry.absoluteFilePath(), QStringLiteral("cmt"));
        if (derived && SameName(*derived, path) && HoldsSlots(entry.absoluteFilePath()))
            return entry.absoluteFilePath();
    }
    return {};
}

} // namespace

std::variant<HeldLock, OutputRefusal> ClaimOutput(const QString& path, const Register& read) {
    if (SameFile(path, read.DataFile->fileName()))
        return OutputRefusal{OutputClash::ReadDataFile, path, read.DataFile->fileName(), {}};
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
        if (!comments.isEmpty() && !SameName(comments, path) && QFileInfo(comments).isFile() &&
            HoldsSlots(path))
            return OutputRefusal{OutputClash::RegisterData, path, comments, {}};
    }
    if (const QString data = DataFileFor(path); !data.isEmpty())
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
