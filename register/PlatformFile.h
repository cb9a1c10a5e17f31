#pragma once

#include "FileError.h"

#include <QFile>

// The two calls the register needs that Qt does not offer: an exclusive
// advisory lock on an open file and a sync to the disk. PlatformFile.cpp holds
// the POSIX and the Windows forms.

// Fails at once (never waits) when another open file holds the lock.
Expected<void> LockExclusive(QFile& file);
Expected<void> SyncToDisk(QFile& file);
