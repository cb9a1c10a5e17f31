#pragma once

#include "register/AdressPost.h"
#include "register/FileError.h"
#include "register/RegisterFiles.h"

#include <QString>

// The register a command works on, found as the window finds it: the
// comments file by the window's rule (the data path with "cmt" for its
// extension, or the one existing file that differs from it only in case).

// For reading: never creates, locks or writes anything.
Expected<RegisterFiles> OpenForReading(const QString& dataPath);

// For writing: the window's own open, with its exclusive lock, so that a
// register open in a window or in another writing command is refused. With
// mayCreate false a missing data file is a failure rather than a new,
// empty register.
Expected<RegisterFiles> OpenForWriting(const QString& dataPath, bool mayCreate);
