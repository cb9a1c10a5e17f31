#pragma once

#include "register/AdressPost.h"
#include "register/FileError.h"
#include "register/RecordStore.h"
#include "register/RegisterFiles.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <memory>

// OK keeps a slot number in 16 bits: records are saved in slots 1 to this.
inline constexpr qint32 MaxSavedSlot = 32767;

inline bool SlotCanBeSaved(qint32 slot) {
    return slot >= 1 && slot <= MaxSavedSlot;
}

// An open register: its two files, their paths, and how many slots it has,
// with the operations on its records. The window holds one for the whole run,
// each command of the tool one for its own; both go through these, so that
// the write order, the limits and the slot count hold for either.
class Register {
public:
    Register() = default; // none open
    Register(Register&&) = default;
    Register& operator=(Register&&) = default;

    // For reading and writing, as the window opens a register: both files
    // locked for as long as it stays open, each created when absent (never
    // truncated), and its slots counted.
    static Expected<Register> Open(const QString& dataPath, const QString& commentPath);
    // The same for the tool's commands that write, the comments file found
    // by the window's rule. With mayCreate false a missing data file is a
    // failure rather than a new, empty register.
    static Expected<Register> OpenForWriting(const QString& dataPath, bool mayCreate);
    // For the tool's commands that only read: nothing is created, locked or
    // written, so it works while a window has the register open. A missing
    // comments file leaves CommentFile null: it holds no comment.
    // With anyKind, also a data file that shows neither slots nor text
    // (DataFileKind::Unknown), for the check of a damaged one.
    static Expected<Register> OpenForReading(const QString& dataPath, bool anyKind = false);

    // Closes both files, releasing the lock; the paths stay.
    void Close();

    // The live records in slot order, the slots counted again first; sets
    // Damaged.
    Expected<QList<LiveEntry>> List();
    // Counts the slots again, as a load does, without listing.
    Expected<void> Recount();

    // Stores record in slot, in 1 to MaxSavedSlot, with its comment (see
    // SaveRecord); the slot after the last one makes the register a slot
    // longer.
    Expected<void> Save(qint32 slot, AdressPost& record, const SavedComment& comment);
    // records appended as new records in slots SlotCount + 1 onwards, with
    // their comments, in one save (see AppendRecords); refused whole when
    // the last would lie past MaxSavedSlot. SlotCount grows by their number
    // once they are on the disk, and not at all when the save fails.
    Expected<void> AppendNew(QList<NewRecord>& records);
    // The record marked deleted in slot, its comment kept (see DeleteRecord).
    Expected<void> Delete(qint32 slot, AdressPost record);
    // The deleted record in slot made live again (see UndeleteRecord).
    Expected<void> Undelete(qint32 slot);
    // Both files copied whole under another name (see CopyRegister).
    Expected<void> CopyTo(const QString& targetPath);

    // The whole comment of record, as stored: empty without a position, a
    // failure when it lies outside the comments file.
    Expected<QByteArray> CommentBytes(const AdressPost& record) const;
    Expected<QString> Comment(const AdressPost& record) const;

    QString DataPath;
    QString CommentPath; // the comments file actually opened
    std::unique_ptr<QFile> DataFile;
    std::unique_ptr<QFile> CommentFile;
    // The slots counted at the open, and one more for every record saved
    // past them: the next new record goes to slot SlotCount + 1.
    qint32 SlotCount = 0;
    // What opening found of a Save As onto these names stopped part-way.
    StoppedCopy FoundCopy = StoppedCopy::None;
    // Found by the last List: a slot points at comment bytes the comments
    // file does not hold (cut short, or a pointer no save wrote), or the
    // last slot is cut short. Nothing is lost by going on: new comments
    // keep clear of what slots claim, and adress check tells more.
    bool Damaged = false;
};
