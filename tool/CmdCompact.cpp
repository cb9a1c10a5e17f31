// compact: a new register pair with every slot in its place and only the
// comments that live records point at. The register read is not changed.
#include "register/CommentPath.h"
#include "register/Cp1252.h"
#include "register/PlatformFile.h"
#include "register/RecordCodec.h"
#include "register/RecordStore.h"
#include "register/Register.h"
#include "register/SlotLayout.h"
#include "tool/Commands.h"
#include "tool/Messages.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

int CompactCommand(const Console& console, const QString& dataPath, const QString& newDataPath) {
    auto reg = Register::OpenForReading(dataPath);
    if (!reg) {
        console.message(Msg::Failure(reg.error()));
        return Failed;
    }
    const auto newCommentPath = CommentPathFor(newDataPath, QStringLiteral("cmt"));
    if (!newCommentPath) {
        console.message(Msg::Failure({newDataPath, Msg::PathTooShort()}));
        return Failed;
    }
    // The new pair must not replace anything: not the register read, and
    // not another register (whose comments the window would also find under
    // a name that differs only in case).
    for (const QString& path : {newDataPath, ExistingCaseVariant(*newCommentPath)}) {
        if (QFileInfo::exists(path)) {
            console.message(Msg::AlreadyExists(path));
            return Failed;
        }
    }

    QFile& dataFile = *reg->DataFile;
    const qint64 length = dataFile.size();
    if (length % SlotLayout::SlotSize != 0)
        console.message(
            Msg::CompactShortSlot(length, qint64(reg->SlotCount) * SlotLayout::SlotSize));

    // Both files are written under temporary names beside their own and
    // renamed in once complete and synced.
    QSaveFile newData(newDataPath);
    QSaveFile newComments(*newCommentPath);
    if (!newData.open(QIODevice::WriteOnly)) {
        console.message(Msg::Failure({newDataPath, newData.errorString()}));
        return Failed;
    }
    if (!newComments.open(QIODevice::WriteOnly)) {
        console.message(Msg::Failure({*newCommentPath, newComments.errorString()}));
        return Failed;
    }

    qint64 written = 0;
    bool failed = false;
    QString failure;
    auto walked = ForEachSlot(dataFile, reg->SlotCount, [&](qint32 slot, const char* bytes) {
        SlotBytes out;
        std::copy(bytes, bytes + SlotLayout::SlotSize, out.begin());
        const AdressPost record = DecodeSlot(bytes);
        qint32 position = 0;
        qint32 commentLength = 0;
        if (!IsDeletedRecord(record) && record.CommentPos > 0) {
            auto comment = reg->Comment(record);
            if (!comment) {
                console.message(Msg::CommentNotCopied(slot, comment.error()));
            } else {
                const QByteArray commentBytes = ToCp1252(*comment);
                if (written + 1 + commentBytes.size() > std::numeric_limits<qint32>::max()) {
                    failure = Msg::Failure({*newCommentPath, Msg::CommentsTooLarge()});
                    failed = true;
                    return false;
                }
                position = qint32(written + 1);
                commentLength = qint32(commentBytes.size());
                if (newComments.write(commentBytes) != commentBytes.size()) {
                    failure = Msg::Failure({*newCommentPath, newComments.errorString()});
                    failed = true;
                    return false;
                }
                written += commentBytes.size();
            }
        }
        EncodeCommentPointer(out.data(), position, commentLength);
        if (newData.write(out.data(), out.size()) != qint64(out.size())) {
            failure = Msg::Failure({newDataPath, newData.errorString()});
            failed = true;
            return false;
        }
        return true;
    });
    if (!walked) {
        console.message(Msg::Failure(walked.error()));
        return Failed;
    }
    if (failed) {
        console.message(failure);
        return Failed;
    }
    // The comments first: a data file is never in place without the comments
    // it points at.
    if (!newComments.commit()) {
        console.message(Msg::Failure({*newCommentPath, newComments.errorString()}));
        return Failed;
    }
    if (!newData.commit()) {
        console.message(Msg::Failure({newDataPath, newData.errorString()}));
        QFile::remove(*newCommentPath);
        return Failed;
    }
    if (auto synced = SyncDirectoryOf(newDataPath); !synced) {
        console.message(Msg::Failure(synced.error()));
        return Failed;
    }
    const qint64 before = reg->CommentFile ? reg->CommentFile->size() : 0;
    console.print(Msg::Compacted(newDataPath, reg->SlotCount, *newCommentPath, written, before));
    return Done;
}
