#include "RecordStore.h"

#include "NameOrder.h"
#include "RecordCodec.h"
#include "RegisterFiles.h"

#include <QCoreApplication>

#include <array>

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

} // namespace

Expected<QList<LiveEntry>> ReadLiveEntries(QFile& dataFile, qint32 slotTotal) {
    QList<LiveEntry> entries;
    entries.reserve(qMin(slotTotal, MaxLiveRecords));
    std::array<QChar, SlotLayout::MaxTextWidth> surname;
    std::array<QChar, SlotLayout::MaxTextWidth> firstName;
    for (qint32 first = 1; first <= slotTotal; first += SlotsPerRead) {
        const qint32 count = qMin(SlotsPerRead, slotTotal - first + 1);
        auto bytes = ReadSlotBytes(dataFile, first, count);
        if (!bytes)
            return bytes.error();
        for (qint32 i = 0; i < count; ++i) {
            const char* slot = bytes->constData() + qsizetype(i) * SlotSize;
            if (IsDeletedSlot(slot))
                continue;
            if (entries.size() == MaxLiveRecords)
                return TooManyLive(dataFile);
            entries.append(
                {ListEntryText(DecodeFieldInto(slot, SlotLayout::EfterNamn, surname.data()),
                               DecodeFieldInto(slot, SlotLayout::FörNamn, firstName.data())),
                 first + i});
        }
    }
    return entries;
}

Expected<void> SaveRecord(QFile& dataFile, QFile& commentFile, qint32 slot,
                          const AdressPost& record, const QString& comment) {
    if (record.CommentLen > 0) {
        if (auto written = WriteComment(commentFile, record.CommentPos, comment); !written)
            return written;
        if (auto synced = SyncFile(commentFile); !synced)
            return synced;
    }
    const qint64 dataLength = dataFile.size();
    if (auto written = WriteSlot(dataFile, slot, record); !written) {
        // Best effort: the write's own failure is what gets reported.
        if (qint64(slot - 1) * SlotSize >= dataLength)
            (void)dataFile.resize(dataLength);
        return written;
    }
    return SyncFile(dataFile);
}

Expected<void> DeleteRecord(QFile& dataFile, qint32 slot, AdressPost record) {
    record.Deleted = DeletedMark;
    if (auto written = WriteSlot(dataFile, slot, record); !written)
        return written;
    return SyncFile(dataFile);
}
