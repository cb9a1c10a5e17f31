// undelete: a deleted record made live again, the reverse of Delete.
#include "register/NameOrder.h"
#include "register/RecordCodec.h"
#include "register/RecordStore.h"
#include "tool/Commands.h"
#include "tool/Messages.h"
#include "tool/OpenRegister.h"

int UndeleteCommand(const Console& console, const QString& dataPath, qint32 slot) {
    auto files = OpenForWriting(dataPath, false);
    if (!files) {
        console.message(Msg::Failure(files.error()));
        return Failed;
    }
    QFile& dataFile = *files->DataFile;
    auto count = CountSlots(dataFile);
    if (!count) {
        console.message(Msg::Failure(count.error()));
        return Failed;
    }
    if (slot > *count) {
        console.message(Msg::NoSuchSlot(dataFile.fileName(), slot, *count));
        return Failed;
    }
    auto record = ReadSlot(dataFile, slot);
    if (!record) {
        console.message(Msg::Failure(record.error()));
        return Failed;
    }
    const QString text = ListEntryText(record->EfterNamn, record->FörNamn);
    if (!IsDeletedRecord(*record)) {
        console.message(Msg::NotDeleted(slot, text));
        return Failed;
    }
    // One more live record must still fit the list, or the window could no
    // longer open the register.
    auto live = ReadLiveEntries(dataFile, *count);
    if (!live) {
        console.message(Msg::Failure(live.error()));
        return Failed;
    }
    if (live->size() >= MaxLiveRecords) {
        console.message(Msg::ListFull(MaxLiveRecords));
        return Failed;
    }
    if (auto undeleted = UndeleteRecord(dataFile, slot); !undeleted) {
        console.message(Msg::Failure(undeleted.error()));
        return Failed;
    }
    console.print(Msg::Undeleted(slot, text));
    return Done;
}
