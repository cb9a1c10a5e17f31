#include "register/CommentPath.h"

#include <QDir>
#include <QFileInfo>

std::optional<QString> CommentPathFor(const QString& dataPath, const QString& ext) {
    const qsizetype length = dataPath.size();
    // The dot is looked for from the 1-based position length - 4 on, that is
    // among the last five characters.
    const qsizetype firstPosition = length - 4;
    if (firstPosition < 1)
        return std::nullopt;
    const qsizetype dot = dataPath.indexOf(u'.', firstPosition - 1);
    // Without such a dot the comments file still goes beside its data file
    // (Kopia, Kopia.cmt): a bare "cmt" would land in whatever folder the
    // program was started from, where every such register would share it.
    if (dot < 0)
        return dataPath + u'.' + ext;
    return dataPath.left(dot + 1) + ext;
}

QString ExistingCaseVariant(const QString& path) {
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QString name = info.fileName();
    if (name.isEmpty())
        return path;
    const QStringList entries =
        info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    QString found;
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // Several files that differ only in case cannot all be the one the
        // register means, and none is more likely than another: the name
        // stays as given.
        if (!found.isEmpty())
            return path;
        found = entry;
    }
    return found.isEmpty() ? path : path.left(path.size() - name.size()) + found;
}

std::optional<QString> RegisterCommentPath(const QString& dataPath, const QString& ext) {
    const QFileInfo info(dataPath);
    if (!info.isSymLink() || !info.exists())
        return CommentPathFor(dataPath, ext);
    auto beside = CommentPathFor(info.canonicalFilePath(), ext);
    auto byLink = CommentPathFor(dataPath, ext);
    if (beside && byLink && !QFileInfo::exists(ExistingCaseVariant(*beside)) &&
        QFileInfo::exists(ExistingCaseVariant(*byLink)))
        return byLink;
    return beside;
}
