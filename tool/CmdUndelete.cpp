// undelete: a deleted record made live again, the reverse of Delete.
#include "register/NameOrder.h"
#include "register/RecordCodec.h"
#include "register/RecordStore.h"
#include "register/Register.h"
#include "tool/Commands.h"
#include "tool/Messages.h"

int UndeleteCommand(const Console& console, const QString& dataPath, qint32 slot) {
    auto reg = Register::OpenForWriting(dataPath, false);
    if (!reg) {
        console.message(Msg::Failure(reg.error()));
        return Failed;
    }
    QFile& dataFile = *reg->DataFile;
    if (slot > reg->SlotCount) {
        console.message(Msg::NoSuchSlot(dataFile.fileName(), slot, reg->SlotCount));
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
    auto live = reg->List();
    if (!live) {
        console.message(Msg::Failure(live.error()));
        return Failed;
    }
    if (live->size() >= MaxLiveRecords) {
        console.message(Msg::ListFull(MaxLiveRecords));
        return Failed;
    }
    if (auto undeleted = reg->Undelete(slot); !undeleted) {
        console.message(Msg::Failure(undeleted.error()));
        return Failed;
    }
    console.print(Msg::Undeleted(slot, text));
    return Done;
}
