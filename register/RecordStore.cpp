#include "register/RecordStore.h"

#include "register/Cp1252.h"
#include "register/NameOrder.h"
#include "register/PlatformFile.h"
#include "register/RecordCodec.h"
#include "register/RegisterFiles.h"

#include <QCoreApplication>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <limits>

using SlotLayout::SlotSize;

namespace {

// Slots decoded per read while listing: large enough that reading costs
// about what one read of the whole file would, small enough that a full
// register does not sit in memory twice.
constexpr qint32 SlotsPerRead = 2048;

FileError TooManyLive(const QFile& dataFile) {
    return {dataFile.fileName(),
            QCoreApplication::translate(
                "Register", "The register holds more than %1 records, more than the list can show.")
                .arg(MaxLiveRecords)};
}

// Comment positions and lengths are signed 32-bit: no comment byte can lie
// past this position.
constexpr qint64 MaxCommentsBytes = std::numeric_limits<qint32>::max();

FileError CommentsFull(const QFile& commentFile) {
    return {commentFile.fileName(),
            QCoreApplication::translate("Register",
                                        "The comments file is full: it has reached the largest "
                                        "size a comments file can have (2 GB), and the comment "
                                        "does not fit."),
            FileFault::CommentsFull};
}

Expected<void> CheckStillAtPath(QFile& file) {
    return CheckStillAtPath(file, file.fileName());
}

// Appends a copy of the size bytes at from to the comments file at to (both
// 0-based, to at or past the end of the run), a chunk at a time.
Expected<void> CopyWithin(QFile& file, qint64 from, qint64 size, qint64 to) {
    QByteArray chunk(qMin<qint64>(size, 1 << 20), Qt::Uninitialized);
    for (qint64 done = 0; done < size;) {
        const qint64 n = qMin<qint64>(chunk.size(), size - done);
        if (!file.seek(from + done) || file.read(chunk.data(), n) != n)
            return LastFileError(file);
        if (auto written = WriteAt(file, to + done, chunk.constData(), n); !written)
            return written;
        done += n;
    }
    return {};
}

// Whether slot already points at exactly this comment.
bool SlotPointsAt(QFile& dataFile, qint32 slot, qint32 pos, qint32 len) {
    if (slot < 1 || qint64(slot - 1) * SlotSize >= dataFile.size())
        return false;
    const auto current = ReadSlot(dataFile, slot);
    return current && current->CommentPos == pos && current->CommentLen == len;
}

// A comment range a slot points at past the comments file's end, 0-based,
// end excluded.
struct Claimed {
    qint64 start;
    qint64 end;
};

// The ranges past fileLength that slots, live or deleted (undelete makes
// them live again), point at and that can be comments, in order of start:
// what a comments file cut short (restored from an old backup, a disk fault)
// lacks, and a new comment must not be put over. A range that cannot be a
// comment is passed over (IsAbsurdCommentRange): it would refuse every save
// or pad the file towards 2 GB.
Expected<QList<Claimed>> ClaimedPastEnd(QFile& dataFile, qint64 fileLength) {
    auto count = CountSlots(dataFile);
    if (!count)
        return count.error();
    QList<Claimed> claimed;
    auto walked = ForEachSlot(dataFile, *count, [&](qint32, const char* bytes) {
        const qint32 pos = qFromLittleEndian<qint32>(bytes + SlotLayout::CommentPosOffset);
        const qint32 len = qFromLittleEndian<qint32>(bytes + SlotLayout::CommentLenOffset);
        const qint64 end = CommentRangeEnd(pos, len);
        if (end > fileLength && !IsAbsurdCommentRange(pos, len))
            claimed.append({qint64(pos) - 1, end});
        return true;
    });
    if (!walked)
        return walked.error();
    std::sort(claimed.begin(), claimed.end(),
              [](const Claimed& a, const Claimed& b) { return a.start < b.start; });
    return claimed;
}

// The first place at or past from for length bytes that overlaps no claimed range.
qint64 FirstFreePlace(const QList<Claimed>& claimed, qint64 from, qint64 length) {
    // An empty comment has no bytes to put over anything: it stays at the
    // end, where it reads back as empty.
    if (length == 0)
        return from;
    qint64 at = from;
    for (const Claimed& c : claimed) {
        if (c.end <= at)
            continue;
        if (c.start >= at + length)
            break;
        at = c.end;
    }
    return at;
}

// Appends the comment at the comments file's end, or past what slots claim
// there, and sets the record's pointer to it. A failed write is cut back off
// the file.
Expected<void> AppendComment(QFile& dataFile, QFile& commentFile, AdressPost& record,
                             const SavedComment& comment) {
    const bool copy = comment.storedPos > 0;
    const qint64 length = copy ? qint64(comment.storedLen) : Cp1252Length(comment.text);
    const qint64 fileLength = commentFile.size();
    if (copy &&
        (comment.storedLen < 0 || qint64(comment.storedPos) - 1 + comment.storedLen > fileLength))
        return FileError{
            commentFile.fileName(),
            QCoreApplication::translate("Register", "The comment lies outside the comments file.")};
    const auto claimed = ClaimedPastEnd(dataFile, fileLength);
    if (!claimed)
        return claimed.error();
    const qint64 start = FirstFreePlace(*claimed, fileLength, length);
    if (start + 1 > MaxCommentsBytes || start + length > MaxCommentsBytes)
        return CommentsFull(commentFile);
    record.CommentPos = qint32(start + 1);
    record.CommentLen = qint32(length);
    if (length == 0)
        return {};

    Expected<void> written =
        copy ? CopyWithin(commentFile, qint64(comment.storedPos) - 1, length, start)
             : WriteComment(commentFile, record.CommentPos, comment.text);
    if (written)
        written = SyncFile(commentFile);
    if (!written) {
        // Best effort: the write's own failure is what gets reported.
        (void)commentFile.resize(fileLength);
        return written;
    }
    return {};
}

} // namespace

Expected<QList<LiveEntry>> ReadLiveEntries(QFile& dataFile, qint32 slotTotal, qint64* commentsEnd) {
    QList<LiveEntry> entries;
    entries.reserve(qMin(slotTotal, MaxLiveRecords));
    qint64 end = 0;
    bool tooMany = false;
    std::array<QChar, SlotLayout::MaxTextWidth> surname;
    std::array<QChar, SlotLayout::MaxTextWidth> firstName;
    auto walked = ForEachSlot(dataFile, slotTotal, [&](qint32 slot, const char* bytes) {
        end = qMax(end, CommentRangeEndOfSlot(bytes));
        if (IsDeletedSlot(bytes))
            return true;
        if (entries.size() == MaxLiveRecords) {
            tooMany = true;
            return false;
        }
        entries.append(
            {ListEntryText(DecodeFieldInto(bytes, SlotLayout::EfterNamn, surname.data()),
                           DecodeFieldInto(bytes, SlotLayout::FörNamn, firstName.data())),
             slot});
        return true;
    });
    if (!walked)
        return walked.error();
    if (tooMany)
        return TooManyLive(dataFile);
    if (commentsEnd)
        *commentsEnd = end;
    return entries;
}

Expected<void> SaveRecord(QFile& dataFile, QFile& commentFile, qint32 slot, AdressPost& record,
                          const SavedComment& comment) {
    // Written into files no path names any more, the record would be gone
    // at the next start while the window said it was saved.
    if (auto there = CheckStillAtPath(dataFile); !there)
        return there;
    if (auto there = CheckStillAtPath(commentFile); !there)
        return there;
    const qint64 commentsLength = commentFile.size();
    if (comment.storedPos > 0 &&
        SlotPointsAt(dataFile, slot, comment.storedPos, comment.storedLen)) {
        record.CommentPos = comment.storedPos;
        record.CommentLen = comment.storedLen;
    } else if (auto appended = AppendComment(dataFile, commentFile, record, comment); !appended) {
        return appended;
    }
    const qint64 dataLength = dataFile.size();
    Expected<void> written = WriteSlot(dataFile, slot, record);
    if (written)
        written = SyncFile(dataFile);
    // A new slot whose write or sync failed is taken off again with its
    // comment, so that a save reported as failed does not list at the next
    // start. An existing slot stays as it is: it may already point at the new
    // comment. Best effort: the write's own failure is what gets reported.
    if (!written && qint64(slot - 1) * SlotSize >= dataLength) {
        (void)dataFile.resize(dataLength);
        (void)commentFile.resize(commentsLength);
    }
    return written;
}

namespace {
// Comment bytes gathered per write when many records are appended at once.
constexpr qsizetype WritePiece = 4 << 20;
} // namespace

Expected<void> AppendRecords(QFile& dataFile, QFile& commentFile, qint32 firstSlot,
                             QList<NewRecord>& records) {
    if (auto there = CheckStillAtPath(dataFile); !there)
        return there;
    if (auto there = CheckStillAtPath(commentFile); !there)
        return there;
    if (records.isEmpty())
        return {};
    if (firstSlot < 1)
        return FileError{dataFile.fileName(),
                         QCoreApplication::translate("Register", "No such slot in the data file.")};

    // Each comment where a save of each in turn would put it, all measured
    // before the first write: a batch that cannot fit is refused whole.
    // The batch's comments go together, past what slots claim beyond the
    // comments file's end.
    const qint64 commentsBefore = commentFile.size();
    qint64 total = 0;
    for (const NewRecord& r : records)
        total += r.comment.size();
    const auto claimed = ClaimedPastEnd(dataFile, commentsBefore);
    if (!claimed)
        return claimed.error();
    const qint64 first = FirstFreePlace(*claimed, commentsBefore, total);
    qint64 end = first;
    for (NewRecord& r : records) {
        const qint64 length = r.comment.size();
        if (end + 1 > MaxCommentsBytes || end + length > MaxCommentsBytes)
            return CommentsFull(commentFile);
        r.record.CommentPos = qint32(end + 1);
        r.record.CommentLen = qint32(length);
        r.record.Deleted = 0;
        end += length;
    }

    const qint64 dataBefore = dataFile.size();
    // Best effort: the write's own failure is what gets reported.
    const auto cutBack = [&](Expected<void> failed) {
        (void)commentFile.resize(commentsBefore);
        (void)dataFile.resize(dataBefore);
        return failed;
    };

    // The comments in pieces of about WritePiece bytes, then made durable,
    // before any slot points at them.
    QByteArray piece;
    piece.reserve(qMin<qint64>(end - first, WritePiece));
    qint64 at = first;
    const auto flush = [&]() -> Expected<void> {
        auto written = WriteAt(commentFile, at, piece.constData(), piece.size());
        at += piece.size();
        piece.clear();
        return written;
    };
    for (const NewRecord& r : records) {
        if (!piece.isEmpty() && piece.size() + r.comment.size() > WritePiece) {
            if (auto written = flush(); !written)
                return cutBack(written);
        }
        piece.append(r.comment);
    }
    if (!piece.isEmpty()) {
        if (auto written = flush(); !written)
            return cutBack(written);
    }
    if (end > first) {
        if (auto synced = SyncFile(commentFile); !synced)
            return cutBack(synced);
    }

    QByteArray encoded(records.size() * SlotSize, Qt::Uninitialized);
    for (qsizetype i = 0; i < records.size(); ++i) {
        const SlotBytes bytes = EncodeSlot(records[i].record);
        std::copy(bytes.begin(), bytes.end(), encoded.data() + i * SlotSize);
    }
    if (auto written = WriteAt(dataFile, qint64(firstSlot - 1) * SlotSize, encoded.constData(),
                               encoded.size());
        !written)
        return cutBack(written);
    if (auto synced = SyncFile(dataFile); !synced)
        return cutBack(synced);
    return {};
}

Expected<void> DeleteRecord(QFile& dataFile, qint32 slot, AdressPost record) {
    if (auto there = CheckStillAtPath(dataFile); !there)
        return there;
    const auto current = ReadSlot(dataFile, slot);
    if (!current)
        return current.error();
    record.CommentPos = current->CommentPos;
    record.CommentLen = current->CommentLen;
    record.Deleted = DeletedMark;
    if (auto written = WriteSlot(dataFile, slot, record); !written)
        return written;
    return SyncFile(dataFile);
}

Expected<void> ForEachSlot(QFile& dataFile, qint32 slotTotal,
                           const std::function<bool(qint32 slot, const char* bytes)>& visit) {
    for (qint32 first = 1; first <= slotTotal; first += SlotsPerRead) {
        const qint32 count = qMin(SlotsPerRead, slotTotal - first + 1);
        auto bytes = ReadSlotBytes(dataFile, first, count);
        if (!bytes)
            return bytes.error();
        for (qint32 i = 0; i < count; ++i) {
            if (!visit(first + i, bytes->constData() + qsizetype(i) * SlotSize))
                return {};
        }
    }
    return {};
}

Expected<void> UndeleteRecord(QFile& dataFile, qint32 slot) {
    auto count = CountSlots(dataFile);
    if (!count)
        return count.error();
    if (slot < 1 || slot > *count)
        return FileError{dataFile.fileName(),
                         QCoreApplication::translate("Register", "No such slot in the data file.")};
    auto bytes = ReadSlotBytes(dataFile, slot, 1);
    if (!bytes)
        return bytes.error();
    if (!IsDeletedSlot(bytes->constData()))
        return FileError{dataFile.fileName(),
                         QCoreApplication::translate("Register", "The record is not deleted.")};
    std::array<char, 2> live{};
    qToLittleEndian<qint16>(0, live.data());
    const qint64 at = qint64(slot - 1) * SlotSize + SlotLayout::DeletedOffset;
    if (!dataFile.seek(at) || dataFile.write(live.data(), live.size()) != qint64(live.size()))
        return LastFileError(dataFile);
    return SyncFile(dataFile);
}
