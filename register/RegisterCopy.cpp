#include "register/RegisterCopy.h"

#include "register/CommentPath.h"
#include "register/DataFileKind.h"
#include "register/PlatformFile.h"
#include "register/RegisterFiles.h"
#include "register/StagedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// text is marked with QT_TRANSLATE_NOOP("Register", ...) where it is written.
QString Tr(const char* text) {
    return QCoreApplication::translate("Register", text);
}

// Whether path names file, however it is spelt, in case included: the
// register's names compare without regard to case.
bool NamesFile(const QString& path, const QString& file) {
    return SameFile(path, file) || SameFile(ExistingCaseVariant(path), file);
}

bool SameName(const QString& a, const QString& b) {
    return SameFile(a, b) || QFileInfo(a).absoluteFilePath().compare(
                                 QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

// The whole of source, from its first byte to its end, into target.
Expected<void> CopyInto(QFile& source, StagedFile& target) {
    if (!source.seek(0))
        return LastFileError(source);
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = source.read(chunk.data(), chunk.size());
        if (got < 0)
            return LastFileError(source);
        if (got == 0)
            break;
        if (auto written = target.Write(chunk.constData(), got); !written)
            return written;
    }
    return target.Finish();
}

} // namespace

Expected<QString> CopyCommentPath(const QString& targetPath) {
    const auto derived = CommentPathFor(targetPath, QStringLiteral("cmt"));
    if (!derived)
        return FileError{
            targetPath, Tr(QT_TRANSLATE_NOOP("Register", "The name is too short for a register."))};
    return ExistingCaseVariant(*derived);
}

Expected<void> CopyRegister(QFile& dataFile, QFile& commentFile, const QString& targetPath) {
    if (targetPath.isEmpty())
        return FileError{targetPath, Tr(QT_TRANSLATE_NOOP("Register", "No file name was given."))};
    // A link is replaced where it leads, and the comments file goes beside
    // that file: the register the link names is the one there.
    const auto commentTarget = CopyCommentPath(FinalPath(targetPath));
    if (!commentTarget)
        return commentTarget.error();

    // Replacing a file of the open register would leave it writing to a file
    // that is no longer in its folder.
    for (const QString& own : {dataFile.fileName(), commentFile.fileName()}) {
        if (NamesFile(targetPath, own))
            return FileError{
                targetPath,
                Tr(QT_TRANSLATE_NOOP("Register",
                                     "The copy cannot replace a file of the open register."))};
        if (NamesFile(*commentTarget, own))
            return FileError{
                *commentTarget,
                Tr(QT_TRANSLATE_NOOP("Register",
                                     "The copy's comments file would replace a file of the open "
                                     "register. Choose another name for the copy."))};
    }
    if (SameName(targetPath, *commentTarget))
        return FileError{
            targetPath,
            Tr(QT_TRANSLATE_NOOP(
                "Register", "The copy's data file would also be its comments file. Choose a name "
                            "with another extension."))};
    // Neither target may be replaced while any register has it open; the
    // locks are held until both are in, so that none opens them meanwhile.
    auto dataHeld = LockIfExists(targetPath);
    if (!dataHeld)
        return dataHeld.error();
    auto commentsHeld = LockIfExists(*commentTarget);
    if (!commentsHeld)
        return commentsHeld.error();

    // What an earlier copy onto these names left when it was stopped is
    // finished or removed first.
    if (auto recovered = RecoverPair(FinalPath(*commentTarget), FinalPath(targetPath)); !recovered)
        return recovered;

    // Another data file in that folder may derive the same comments file
    // (Kunder.dat beside a chosen Kunder.txt): it is that register's.
    if (const QString owner = DataFileOwningComments(*commentTarget, FinalPath(targetPath));
        !owner.isEmpty())
        return FileError{
            *commentTarget,
            Tr(QT_TRANSLATE_NOOP("Register",
                                 "The copy's comments file would replace the comments of the "
                                 "register %1, whose people would then show the copy's "
                                 "comments. Choose another name for the copy."))
                .arg(QDir::toNativeSeparators(owner))};
    // The user chose the data file's name (and confirmed replacing it); the
    // comments file is only replaced along with it. Without a data file at
    // that name, a comments file there may belong to another register: every
    // name with the same stem (kopia.txt, KOPIA.DAT) derives the same one.
    if (!QFileInfo::exists(targetPath) && QFileInfo::exists(*commentTarget))
        return FileError{
            *commentTarget,
            Tr(QT_TRANSLATE_NOOP("Register",
                                 "A comments file of this name exists without the data file it "
                                 "would belong to, and may be another register's. Choose another "
                                 "name for the copy, or move that file away first."))};
    for (QFile* source : {&dataFile, &commentFile}) {
        if (auto ordinary = RequireOrdinaryFile(*source); !ordinary)
            return ordinary;
    }

    // The data file's first, so that a folder that cannot be written is
    // reported under the name the user chose.
    const QString tag = StagedFile::NewTag();
    auto data = StagedFile::Create(targetPath, dataFile.permissions(), tag);
    if (!data)
        return data.error();
    auto comments = StagedFile::Create(*commentTarget, commentFile.permissions(), tag);
    if (!comments)
        return comments.error();
    if (auto copied = CopyInto(commentFile, **comments); !copied)
        return copied;
    if (auto copied = CopyInto(dataFile, **data); !copied)
        return copied;
    return RenameInTogether(**comments, **data);
}
