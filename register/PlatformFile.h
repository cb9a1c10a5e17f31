#pragma once

#include "FileError.h"

#include <QFile>

// The calls the register needs that Qt does not offer: an exclusive advisory
// lock on an open file, a sync of a file to the disk, a sync of the directory
// entry that names a new file, whether an open file is still the file its
// path names, and the file-size limit's signal. PlatformFile.cpp holds the
// POSIX and the Windows forms.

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
