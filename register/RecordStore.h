#pragma once

#include "register/AdressPost.h"
#include "register/FileError.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

// The register's operations on whole records, built from the slot and
// comment operations of RegisterFiles.h: listing the live records, saving one
// and deleting one. The window and the command-line tool both go through
// these, so the write order and the limits hold for either; the rules they
// keep are gathered in WriteRules.h.

// The list's indices are 16-bit: a register lists at most this many people.
inline constexpr qint32 MaxLiveRecords = 32767;

struct LiveEntry {
    QString text; // "surname, first name" from the stored, trimmed fields
    qint32 slot = 0;
};

// The live records of slots 1 to slotTotal, in slot order. More than
// MaxLiveRecords live records is a failure: such a register cannot be listed.
// With commentsEnd, also the end of every comment range that any slot points
// at, live or deleted, learnt in the same pass.
[[nodiscard]] Expected<QList<LiveEntry>> ReadLiveEntries(QFile& dataFile, qint32 slotTotal,
                                                         qint64* commentsEnd = nullptr);

// The comment a save stores with its record: text, appended; or the comment
// already stored at storedPos (storedLen bytes), which the window shows only
// in part. A slot that points at that stored comment keeps pointing at it;
// any other slot gets a copy of it appended.
struct SavedComment {
    SavedComment(QString comment = {}) : text(std::move(comment)) {}
    static SavedComment Stored(qint32 pos, qint32 len) {
        SavedComment c;
        c.storedPos = pos;
        c.storedLen = len;
        return c;
    }

    QString text;
    qint32 storedPos = 0; // > 0: the stored comment, not text
    qint32 storedLen = 0;
};

// Stores record in slot (the slot after the last lengthens the file) with its
// comment, and sets record.CommentPos and CommentLen to where the comment went:
// the comments file's end + 1, or, when slots point at ranges past that end
// (a comments file cut short), the first place past it that overlaps none of
// them, so that no record shows another's comment. A range that cannot be a
// comment (IsAbsurdCommentRange: one slot pointing absurdly far) claims no
// room: it neither blocks a save nor pads the file.
//
// Refused before anything is written when either open file is no longer the
// file at its path (FileFault::Gone), or when the comment would reach past
// the 2 GB that its 32-bit position and length can address
// (FileFault::CommentsFull). The comment is on the disk before the slot that
// points at it is written, so a slot never points at bytes the comments file
// lacks, whichever write fails. A new slot whose write or sync fails is cut
// back off both files, its comment too, so that it cannot list as a live
// record at the next start.
[[nodiscard]] Expected<void> SaveRecord(QFile& dataFile, QFile& commentFile, qint32 slot,
                                        AdressPost& record, const SavedComment& comment);

// A new record and the comment stored with it, as the code-page bytes that
// go into the comments file.
struct NewRecord {
    AdressPost record;
    QByteArray comment;
};

// Appends records as new slots firstSlot onwards (firstSlot at or past the
// data file's end, as a new record of OK goes), their comments one after
// another where a single save of them all would place it (see SaveRecord).
// Sets each record's CommentPos and CommentLen to match, and Deleted to 0.
//
// One save for the lot, with a single save's rules: refused before anything
// is written when either file is no longer the file at its path
// (FileFault::Gone), or when the comments would reach past 2 GB
// (FileFault::CommentsFull). All the comments are written and on the disk
// before any slot that points at them; the slots then go in one write. A
// failed write is cut back off both files, so that they are as they were and
// none of the records lists at the next start.
[[nodiscard]] Expected<void> AppendRecords(QFile& dataFile, QFile& commentFile, qint32 firstSlot,
                                           QList<NewRecord>& records);

// Stores record in slot marked deleted, and makes it durable. The slot keeps
// the comment position and length it has on the disk, so that the comment
// stays its own and no new comment is appended over it; the comments file is
// not needed at all. Refused, FileFault::Gone, when the data file is no longer
// the file at its path.
[[nodiscard]] Expected<void> DeleteRecord(QFile& dataFile, qint32 slot, AdressPost record);

// Calls visit for each of slots 1 to slotTotal in slot order with the slot's
// 200 bytes (zero past the end of the file), read in chunks. A visit that
// returns false stops the walk there.
[[nodiscard]] Expected<void>
ForEachSlot(QFile& dataFile, qint32 slotTotal,
            const std::function<bool(qint32 slot, const char* bytes)>& visit);

// Makes the deleted record in slot live again: only its Deleted field is
// written, so every other byte of the slot stays as it was, and synced.
// Refused when the slot is not in the file or is not deleted.
[[nodiscard]] Expected<void> UndeleteRecord(QFile& dataFile, qint32 slot);
