#pragma once

#include "register/FileError.h"

#include <QByteArray>
#include <QFile>

#include <optional>

// The calls the register needs that Qt does not offer: an exclusive advisory
// lock on an open file, a sync of a file to the disk, a sync of the directory
// entry that names a new file, whether an open file is still the file its
// path names, the file-size limit's signal, and the check that a file is an
// ordinary file. PlatformFile.cpp holds the POSIX and the Windows forms.

// Fails at once (never waits) when another open file holds the lock.
Expected<void> LockExclusive(QFile& file);
Expected<void> SyncToDisk(QFile& file);
// Makes the directory entry of path durable, so that a file just created or
// renamed into place is still there after a power cut.
Expected<void> SyncDirectoryOf(const QString& path);

// Whether the open file is still the file at path: the same file (device and
// inode), not deleted. A register whose files were deleted, moved or replaced
// while it was open would take every later write into a file that no path
// names any more. Fails with FileFault::Gone when it is not; with the
// system's reason when it cannot tell.
Expected<void> CheckStillAtPath(QFile& file, const QString& path);

// A write past the file-size limit (ulimit -f) then fails like any other
// write, with "File too large", instead of the system ending the program in
// the middle of a slot. Called once at the start of every program that writes
// a register.
void IgnoreFileSizeSignal();

// A register is kept in ordinary files only: a pipe would freeze the window
// on the first read, a device such as /dev/zero never ends, and neither can
// be positioned. Fails when path, with symbolic links followed, names
// anything else; a path that names nothing passes.
Expected<void> RequireOrdinaryPath(const QString& path);
// The same check on a file already open, whatever its name says now.
Expected<void> RequireOrdinaryFile(QFile& file);
// Opens file by its name like QFile::open (ReadWrite creates it), but only
// an ordinary file: anything else is refused before it is opened, and checked
// again on the open handle in case the name was changed in between.
Expected<void> OpenOrdinaryFile(QFile& file, QIODevice::OpenMode mode);

// The lock of an existing file taken to make sure that no register has it
// open, held while the file is being replaced so that none opens it then.
class HeldLock {
public:
    HeldLock() = default;
    explicit HeldLock(int fd) : m_fd(fd) {}
    HeldLock(HeldLock&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    ~HeldLock();

private:
    int m_fd = -1;
};

// Whether path itself, links not followed, is an ordinary file: not a link,
// a folder, a pipe or a device. What the program left beside a register is
// only ever an ordinary file; anything else there is someone else's.
bool IsPlainFile(const QString& path);

// The whole of the ordinary file at path, when it is one (a link is not
// followed, a pipe never waited for) and holds at most maxBytes; nothing
// otherwise. For the program's own small notes, which are checked whole.
std::optional<QByteArray> ReadPlainFile(const QString& path, qint64 maxBytes);

// Whether path is an ordinary file (links not followed) that no process
// holds locked: a staged file is locked while it is being written, so one
// that is free was left by a program that stopped.
bool IsUnheldPlainFile(const QString& path);

// No file at path: nothing to hold. A file that is not an ordinary file, or
// that a register holds open (in this program or another), is refused.
Expected<HeldLock> LockIfExists(const QString& path);
