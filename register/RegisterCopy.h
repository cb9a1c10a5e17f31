#pragma once

#include "register/FileError.h"

#include <QFile>
#include <QString>

// Copies the open register, both its files, to targetPath and the comments
// path derived from it (as Open will find it: "cmt", or a file that differs
// from that only in case). Both are written whole beside their targets,
// synced, and only then renamed in, the comments file first and the data file
// last; any failure leaves both targets as they were. Refused: a target that
// is a file of the open register, or of a register open in any window, or
// that is not an ordinary file, and a comments file at the derived name when
// there is no data file at the chosen one (it may be another register's).
Expected<void> CopyRegister(QFile& dataFile, QFile& commentFile, const QString& targetPath);

// The comments file a copy at targetPath gets; none for a name too short.
Expected<QString> CopyCommentPath(const QString& targetPath);
