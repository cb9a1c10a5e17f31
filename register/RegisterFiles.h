#pragma once

#include "register/AdressPost.h"
#include "register/FileError.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

// The two open files of a register. Both are locked for as long as they stay
// open, so a second program cannot write the same slots or comments, nor a
// copy replace either file.
// What opening found of a Save As onto the register's names that was
// stopped part-way (StagedFile.h).
enum class StoppedCopy {
    None,
    Completed,     // finished, as its note said
    Undone,        // undone, as its note said
    ReadCompleted, // could not be finished here: read as finishing it will leave it
    ReadUndone,    // could not be undone here: read as undoing it will leave it
};

struct RegisterFiles {
    std::unique_ptr<QFile> DataFile;
    std::unique_ptr<QFile> CommentFile;
    QString CommentPath; // the comments file actually opened (see ExistingCaseVariant)
    StoppedCopy FoundCopy = StoppedCopy::None;
};

// Opens (creating when absent, never truncating) the data file and then the
// comments file for reading and writing. Writes go to the system at once.
// Either file is refused when it is not an ordinary file (a pipe, a device, a
// folder) or belongs to a register open elsewhere, and an existing data file
// that this program cannot have written (DataFileKind.h) with
// FileFault::NotARegister, before anything is created beside it.
Expected<RegisterFiles> OpenRegisterFiles(const QString& dataPath, const QString& commentPath);

// Opens an existing register for reading only: nothing is created or written
// but what a stopped Save As onto its names left, which is finished or undone
// first, under the register's lock, as OpenRegisterFiles does; where that
// cannot be done (the folder cannot be written, or a program holds the
// register) the files are read as it will leave them (FoundCopy says which).
// It works while a window has the register open. The data file must exist
// and be one this program may have written (DataFileKind.h); the comments
// file is looked up as OpenRegisterFiles does (see ExistingCaseVariant), and
// a missing one leaves CommentFile null: such a register has no comment to
// read.
// With anyKind, a data file of no kind it tells (DataFileKind::Unknown) is
// opened too, for a command that examines damage; text is still refused.
Expected<RegisterFiles> OpenRegisterForReading(const QString& dataPath, const QString& commentPath,
                                               bool anyKind = false);

// Slots of a data file of the given length: length / 200 rounded to the
// nearest whole number, a half to the even neighbour.
qint64 SlotCountForLength(qint64 length);
Expected<qint32> CountSlots(QFile& dataFile);

// Slot n (1-based). The bytes of a final slot that the file holds only in part
// read as zero bytes.
Expected<AdressPost> ReadSlot(QFile& dataFile, qint32 n);

// count slots from slot first in one read, count * 200 bytes, zero-filled past
// the end of the file.
Expected<QByteArray> ReadSlotBytes(QFile& dataFile, qint32 first, qint32 count);

// Writes the record's 200 bytes at slot n; the slot after the last lengthens
// the file.
Expected<void> WriteSlot(QFile& dataFile, qint32 n, const AdressPost& post);

Expected<qint32> CommentFileLength(QFile& commentFile);

// Writes the text's code-page bytes (Cp1252Length(text) of them) at the
// 1-based byte position.
Expected<void> WriteComment(QFile& commentFile, qint32 position, const QString& text);

// The most of one comment that is read: a comment's length comes from its
// slot and may be anything up to 2 GB, and the comments box lays out all it
// is given before it paints. 16 KB of one unbroken line is about what it lays
// out and paints within a frame (bench_comments.cpp measures it).
inline constexpr qint32 MaxCommentRead = 16 * 1024;

struct CommentText {
    QString text;     // the comment, or its first MaxCommentRead bytes
    bool cut = false; // the stored comment is longer than text
};

// length bytes from the 1-based position, at most MaxCommentRead of them.
// Fails, without reading, when the position is below 1, the length negative,
// or the run reaches past the end.
Expected<CommentText> ReadComment(QFile& commentFile, qint32 position, qint32 length);

// The whole comment's bytes, however long: for copying a register's comments
// rather than showing one. Fails as ReadComment does.
Expected<QByteArray> ReadCommentBytes(QFile& commentFile, qint32 position, qint32 length);

// Writes size bytes at the 0-based offset, however many writes the system
// takes: one that takes only a part (the disk full, the file-size limit) is
// followed by another, whose failure then names the reason.
Expected<void> WriteAt(QFile& file, qint64 offset, const char* bytes, qint64 size);

// Makes what was written to the file durable (on the disk, not only in the
// system's cache).
Expected<void> SyncFile(QFile& file);

// Whether two paths name the same existing file, however they are spelt.
bool SameFile(const QString& a, const QString& b);

// Closes the register's files (releasing the lock); either may be null.
void CloseAll(std::unique_ptr<QFile>& dataFile, std::unique_ptr<QFile>& commentFile);
