/*
 * Opens a register from its data path alone. Both functions derive the comments path first and
 * return that failure before they try to open anything.
 */
#include "tool/OpenRegister.h"

#include "register/CommentPath.h"
#include "register/Cp1252.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

Expected<QString> CommentPath(const QString& dataPath) {
    const auto path = CommentPathFor(dataPath, QStringLiteral("cmt"));
    if (!path)
        return FileError{dataPath, QStringLiteral("The path is too short for a register.")};
    return *path;
}

} // namespace

Expected<RegisterFiles> OpenForReading(const QString& dataPath) {
    auto comments = CommentPath(dataPath);
    if (!comments)
        return comments.error();
    return OpenRegisterForReading(dataPath, *comments);
}

Expected<RegisterFiles> OpenForWriting(const QString& dataPath, bool mayCreate) {
    auto comments = CommentPath(dataPath);
    if (!comments)
        return comments.error();
    // Tested before the open, which could otherwise create the file. The reason is the system's
    // text for ENOENT, so it reads like a failed open.
    if (!mayCreate && !QFileInfo::exists(dataPath))
        return FileError{dataPath, QString::fromLocal8Bit(std::strerror(ENOENT))};
    return OpenRegisterFiles(dataPath, *comments);
}
