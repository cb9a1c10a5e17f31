#include "CommentPath.h"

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
    if (dot < 0)
        return ext;
    return dataPath.left(dot + 1) + ext;
}

QString ExistingCaseVariant(const QString& path) {
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QString name = info.fileName();
    if (name.isEmpty())
        return path;
    const QDir dir = info.dir();
    // Sorted by name so the choice among several variants does not depend on
    // the order the file system lists them in.
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return path.left(path.size() - name.size()) + entry;
    }
    return path;
}
