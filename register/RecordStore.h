#pragma once

#include "AdressPost.h"
#include "FileError.h"

#include <QFile>
#include <QList>
#include <QString>

// The register's operations on whole records, built from the slot and
// comment operations of RegisterFiles.h: listing the live records, saving one
// and deleting one. The window and the command-line tool both go through
// these, so the write order and the limits hold for either.

// The list's indices are 16-bit: a register lists at most this many people.
inline constexpr qint32 MaxLiveRecords = 32767;

struct LiveEntry {
    QString text; // "surname, first name" from the stored, trimmed fields
    qint32 slot = 0;
};

// The live records of slots 1 to slotTotal, in slot order. More than
// MaxLiveRecords live records is a failure: such a register cannot be listed.
[[nodiscard]] Expected<QList<LiveEntry>> ReadLiveEntries(QFile& dataFile, qint32 slotTotal);

// Stores record in slot (the slot after the last lengthens the file), with
// comment at record.CommentPos when record.CommentLen > 0. The comment is on
// the disk before the slot that points at it is written, so a slot never
// points at bytes the comments file lacks, whichever write fails; a new slot
// cut short by a failed write is cut back off the file, so that it cannot
// list as a live record at the next start.
[[nodiscard]] Expected<void> SaveRecord(QFile& dataFile, QFile& commentFile, qint32 slot,
                                        const AdressPost& record, const QString& comment);

// Stores record in slot marked deleted, and makes it durable. The comments
// file is not touched: nothing shows a deleted record.
[[nodiscard]] Expected<void> DeleteRecord(QFile& dataFile, qint32 slot, AdressPost record);
