#pragma once

#include "FileError.h"

#include <QFile>

// The calls the register needs that Qt does not offer: an exclusive advisory
// lock on an open file, a sync of a file to the disk, and a sync of the
// directory entry that names a new file. PlatformFile.cpp holds the POSIX and
// the Windows forms.

// Fails at once (never waits) when another open file holds the lock.
Expected<void> LockExclusive(QFile& file);
Expected<void> SyncToDisk(QFile& file);
// Makes the directory entry of path durable, so that a file just created or
// renamed into place is still there after a power cut.
Expected<void> SyncDirectoryOf(const QString& path);
