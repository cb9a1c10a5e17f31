#include "tool/OpenRegister.h"

#include "register/CommentPath.h"
#include "register/Cp1252.h"
#include "tool/Messages.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

Expected<QString> CommentPath(const QString& dataPath) {
    const auto path = CommentPathFor(dataPath, QStringLiteral("cmt"));
    if (!path)
        return FileError{dataPath, Msg::PathTooShort()};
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
    if (!mayCreate && !QFileInfo::exists(dataPath))
        return FileError{dataPath, QString::fromLocal8Bit(std::strerror(ENOENT))};
    return OpenRegisterFiles(dataPath, *comments);
}

Expected<QByteArray> CommentBytesOf(const RegisterFiles& files, const AdressPost& record) {
    if (record.CommentPos <= 0)
        return QByteArray();
    if (!files.CommentFile) {
        if (record.CommentLen == 0 && record.CommentPos == 1)
            return QByteArray();
        return FileError{files.CommentPath, Msg::CommentOutsideFile()};
    }
    return ReadCommentBytes(*files.CommentFile, record.CommentPos, record.CommentLen);
}

Expected<QString> CommentOf(const RegisterFiles& files, const AdressPost& record) {
    auto bytes = CommentBytesOf(files, record);
    if (!bytes)
        return bytes.error();
    return FromCp1252(*bytes);
}
