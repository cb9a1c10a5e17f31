/*
 * Opens a register's data and comments files as one Register and passes work on records to the
 * record store's functions. Each way of opening ends in Adopt, which takes over the open files and
 * counts the slots, so SlotCount is set before a caller gets the object. Save and AppendNew check
 * the slot range against their limits first and raise SlotCount only once the store reports
 * success. List counts again and also judges whether the two files still fit together.
 */
#include "register/Register.h"

#include "register/CommentPath.h"
#include "register/Cp1252.h"
#include "register/RegisterCopy.h"
#include "register/RegisterFiles.h"
#include "register/SlotLayout.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>

namespace {

// The text arrives here as a variable, which Qt's string extraction cannot see, so callers wrap
// their literals in QT_TRANSLATE_NOOP.
QString Tr(const char* text) {
    return QCoreApplication::translate("Register", text);
}

Expected<QString> ToolCommentPath(const QString& dataPath) {
    const auto path = RegisterCommentPath(dataPath, QStringLiteral("cmt"));
    if (!path)
        return FileError{
            dataPath, Tr(QT_TRANSLATE_NOOP("Register", "The path is too short for a register."))};
    return *path;
}

Expected<Register> Adopt(Expected<RegisterFiles> opened, const QString& dataPath) {
    if (!opened)
        return opened.error();
    Register reg;
    reg.DataPath = dataPath;
    reg.CommentPath = opened->CommentPath;
    reg.DataFile = std::move(opened->DataFile);
    reg.CommentFile = std::move(opened->CommentFile);
    reg.FoundCopy = opened->FoundCopy;
    // Must follow the move of DataFile above, because Recount reads through it. If counting fails,
    // the caller gets the error and no half-filled Register.
    if (auto counted = reg.Recount(); !counted)
        return counted.error();
    return reg;
}

} // namespace

Expected<Register> Register::Open(const QString& dataPath, const QString& commentPath) {
    return Adopt(OpenRegisterFiles(dataPath, commentPath), dataPath);
}

Expected<Register> Register::OpenForWriting(const QString& dataPath, bool mayCreate) {
    auto comments = ToolCommentPath(dataPath);
    if (!comments)
        return comments.error();
    // Open has no mayCreate parameter, so a path that names nothing has to be turned away before
    // the call, with the system's own not-found error.
    if (!mayCreate && !QFileInfo::exists(dataPath))
        return SystemError(dataPath, ENOENT);
    return Open(dataPath, *comments);
}

Expected<Register> Register::OpenForReading(const QString& dataPath, bool anyKind) {
    auto comments = ToolCommentPath(dataPath);
    if (!comments)
        return comments.error();
    return Adopt(OpenRegisterForReading(dataPath, *comments, anyKind), dataPath);
}

void Register::Close() {
    CloseAll(DataFile, CommentFile);
}

Expected<void> Register::Recount() {
    auto count = CountSlots(*DataFile);
    if (!count)
        return count.error();
    SlotCount = *count;
    return {};
}

Expected<QList<LiveEntry>> Register::List() {
    // The walk below covers slots 1 to SlotCount, so a data file whose length has changed since
    // the last count is listed at its present length.
    if (auto counted = Recount(); !counted)
        return counted.error();
    qint64 claimedEnd = 0;
    auto live = ReadLiveEntries(*DataFile, SlotCount, &claimedEnd);
    // With no comments file the length is 0, so one slot pointing at a comment of at least one
    // byte is enough to set Damaged; empty comments claim nothing.
    const qint64 commentsLength = CommentFile ? CommentFile->size() : 0;
    // Two signs of a file cut short: a slot's comment ends at byte 120 of a 100-byte comments
    // file, or a data file of 450 bytes holds two 200-byte slots and 50 bytes over.
    Damaged = claimedEnd > commentsLength || DataFile->size() % SlotLayout::SlotSize != 0;
    return live;
}

Expected<void> Register::Save(qint32 slot, AdressPost& record, const SavedComment& comment) {
    if (!SlotCanBeSaved(slot))
        return FileError{DataPath,
                         Tr(QT_TRANSLATE_NOOP("Register", "No such slot in the data file."))};
    if (auto saved = SaveRecord(*DataFile, *CommentFile, slot, record, comment); !saved)
        return saved;
    // Saving over slot 3 of 10 leaves the count at 10; saving slot 11 raises it to 11.
    SlotCount = qMax(SlotCount, slot);
    return {};
}

Expected<void> Register::AppendNew(QList<NewRecord>& records) {
    // Added in 64 bits so that the sum cannot wrap, and tested for the whole batch before any
    // record is written.
    if (qint64(SlotCount) + records.size() > MaxSavedSlot)
        return FileError{DataPath,
                         Tr(QT_TRANSLATE_NOOP("Register", "No such slot in the data file."))};
    // With 10 slots, three records go into slots 11 to 13 and the count becomes 13. After a
    // failure the count stays, matching files that were cut back.
    if (auto saved = AppendRecords(*DataFile, *CommentFile, SlotCount + 1, records); !saved)
        return saved;
    SlotCount += qint32(records.size());
    return {};
}

// SlotCount is left alone: the slot is marked deleted but keeps its place, so later slots keep
// their numbers.
Expected<void> Register::Delete(qint32 slot, AdressPost record) {
    return DeleteRecord(*DataFile, slot, std::move(record));
}

Expected<void> Register::Undelete(qint32 slot) {
    return UndeleteRecord(*DataFile, slot);
}

Expected<void> Register::CopyTo(const QString& targetPath) {
    return CopyRegister(*DataFile, *CommentFile, targetPath);
}

Expected<QByteArray> Register::CommentBytes(const AdressPost& record) const {
    // Position 0 or below means no comment, whatever the length says, and needs no comments file.
    if (record.CommentPos <= 0)
        return QByteArray();
    if (!CommentFile) {
        // A missing comments file holds the empty comment a first save leaves.
        if (record.CommentLen == 0 && record.CommentPos == 1)
            return QByteArray();
        return FileError{
            CommentPath,
            Tr(QT_TRANSLATE_NOOP("Register", "The comment lies outside the comments file."))};
    }
    return ReadCommentBytes(*CommentFile, record.CommentPos, record.CommentLen);
}

Expected<QString> Register::Comment(const AdressPost& record) const {
    auto bytes = CommentBytes(record);
    if (!bytes)
        return bytes.error();
    return FromCp1252(*bytes);
}
