// check: reads a register whole and reports what the window would trip on or
// silently pass over. Writes nothing.
#include "register/Cp1252.h"
#include "register/DataFileKind.h"
#include "register/RecordCodec.h"
#include "register/RecordStore.h"
#include "register/Register.h"
#include "register/RegisterFiles.h"
#include "register/SlotLayout.h"
#include "tool/Commands.h"
#include "tool/CommentPieces.h"
#include "tool/Messages.h"
#include "tool/RegisterToRead.h"

namespace {

// The names of the text fields of a slot that hold undefined bytes.
QStringList FieldsWithUndefinedBytes(const char* slot) {
    QStringList names;
    for (const SlotLayout::TextField& field : SlotLayout::TextFields) {
        const char* bytes = slot + field.offset;
        for (int i = 0; i < field.width; ++i) {
            if (IsUndefinedInCp1252(static_cast<unsigned char>(bytes[i]))) {
                names.append(QString::fromUtf8(field.name));
                break;
            }
        }
    }
    return names;
}

// Only bytes from 0x80 up can be undefined, and most comments have few:
// a block without one is passed over in one pass the compiler can vectorise.
bool HasUndefinedByte(QByteArrayView bytes) {
    constexpr qsizetype Block = 4096;
    for (qsizetype at = 0; at < bytes.size(); at += Block) {
        const QByteArrayView block = bytes.sliced(at, qMin(Block, bytes.size() - at));
        unsigned char high = 0;
        for (const char c : block)
            high |= static_cast<unsigned char>(c);
        if ((high & 0x80) == 0)
            continue;
        if (std::any_of(block.begin(), block.end(),
                        [](char c) { return IsUndefinedInCp1252(static_cast<unsigned char>(c)); }))
            return true;
    }
    return false;
}

// Whether the comment of record holds bytes Windows-1252 does not define:
// read in pieces, so that a slot that claims a 2 GB comment costs a pass over
// it and no more memory than a piece.
Expected<bool> CommentHasUndefined(CommentReader& comments, const AdressPost& record) {
    bool found = false;
    auto read = comments.ForEachPiece(record, [&](QByteArrayView piece) {
        found = HasUndefinedByte(piece);
        return !found;
    });
    if (!read)
        return read.error();
    return found;
}

} // namespace

int CheckCommand(const Console& console, const QString& dataPath) {
    // A file that shows no sign of being a register is examined all the
    // same: it may be a damaged one.
    auto reg = OpenToRead(console, dataPath, true);
    if (!reg) {
        console.message(Msg::Failure(reg.error()));
        return Failed;
    }
    QFile& dataFile = *reg->DataFile;
    const qint64 length = dataFile.size();
    const qint64 commentsLength = reg->CommentFile ? reg->CommentFile->size() : 0;

    int faults = 0;
    const auto fault = [&](const QString& text) {
        console.print(text);
        ++faults;
    };
    if (const DataFileKind kind = KindOfDataFile(dataFile); kind != DataFileKind::Register)
        fault(NotARegisterError(dataPath, kind).reason);
    if (!reg->CommentFile)
        console.print(Msg::CheckNoCommentsFile(reg->CommentPath));
    if (const qint64 rest = length % SlotLayout::SlotSize; rest != 0)
        fault(Msg::CheckShortSlot(length, rest,
                                  SlotCountForLength(length) * SlotLayout::SlotSize > length));

    CommentReader comments(*reg);
    qint32 live = 0;
    qint32 deleted = 0;
    qint64 claimedEnd = 0; // of the ranges past the comments file's end
    auto walked = ForEachSlot(dataFile, reg->SlotCount, [&](qint32 slot, const char* bytes) {
        const AdressPost record = DecodeSlot(bytes);
        const bool isDeleted = IsDeletedRecord(record);
        (isDeleted ? deleted : live)++;
        if (record.Deleted != 0 && !isDeleted)
            fault(Msg::CheckDeletedValue(slot, record.Deleted));
        // A long comment that the file holds is one; past its end, a pointer
        // no save can have written is damage of its own.
        if (CommentRangeEnd(record.CommentPos, record.CommentLen) > commentsLength &&
            IsAbsurdCommentRange(record.CommentPos, record.CommentLen)) {
            fault(Msg::CheckCommentAbsurd(slot, isDeleted, record.CommentPos, record.CommentLen));
        } else if (record.CommentPos > 0) {
            const qint64 end = qint64(record.CommentPos) - 1 + record.CommentLen;
            if (record.CommentLen > 0 && end > commentsLength)
                claimedEnd = qMax(claimedEnd, end);
            if (record.CommentLen < 0 || end > commentsLength)
                fault(Msg::CheckCommentOutside(slot, isDeleted, record.CommentPos,
                                               record.CommentLen, commentsLength));
            else if (!isDeleted && record.CommentLen > 0) {
                auto undefined = CommentHasUndefined(comments, record);
                if (!undefined)
                    fault(Msg::Failure(undefined.error()));
                else if (*undefined)
                    fault(Msg::CheckUndefinedInComment(slot));
            }
        }
        if (!isDeleted) {
            if (const QStringList fields = FieldsWithUndefinedBytes(bytes); !fields.isEmpty())
                fault(Msg::CheckUndefinedInFields(slot, fields));
        }
        return true;
    });
    if (!walked) {
        console.message(Msg::Failure(walked.error()));
        return Failed;
    }
    if (claimedEnd > 0)
        console.print(Msg::CheckCommentsCutShort(commentsLength, claimedEnd));
    if (live > MaxLiveRecords)
        fault(Msg::CheckTooManyLive(live, MaxLiveRecords));
    console.print(Msg::CheckSummary(reg->SlotCount, live, deleted, commentsLength, faults));
    return faults == 0 ? Done : Failed;
}
