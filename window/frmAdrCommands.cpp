// The record commands: add, edit, save, cancel and delete. Each change is on
// the disk when its handler returns; a failed file operation is reported and
// ends the program.
#include "frmAdr.h"

#include "Cp1252.h"
#include "RecordCodec.h"
#include "Services.h"

#include <QPushButton>

namespace {

// OK keeps the slot number in 16 bits.
constexpr qint32 MaxSavedSlot = 32767;

// The comment goes in first and is on the disk before the slot that points
// at it is written: a slot never points at bytes the comments file lacks,
// whichever write fails.
Expected<void> WriteRecord(QFile& dataFile, QFile& commentFile, qint32 slot,
                           const AdressPost& record, const QString& comment) {
    if (record.CommentLen > 0) {
        if (auto written = WriteComment(commentFile, record.CommentPos, comment); !written)
            return written;
        if (auto synced = SyncFile(commentFile); !synced)
            return synced;
    }
    const qint64 dataLength = dataFile.size();
    if (auto written = WriteSlot(dataFile, slot, record); !written) {
        // A new slot cut short (a full disk) would count as a live record at
        // the next start; the file goes back to its length. Best effort: the
        // write's own failure is what gets reported.
        if (qint64(slot - 1) * SlotLayout::SlotSize >= dataLength)
            dataFile.resize(dataLength);
        return written;
    }
    return SyncFile(dataFile);
}

} // namespace

void frmAdr::AdressLista_DblClick() {
    EditCommand();
}

void frmAdr::AddButton_Click() {
    ClearBoxes();
    EnterEditMode();
    EDITMODE = False;
    EfterNamn->setFocus();
}

void frmAdr::EditButton_Click() {
    EditCommand();
}

void frmAdr::EditCommand() {
    if (AdressLista->ListIndex() < 0) {
        m_services.Beep();
        return;
    }
    EnterEditMode();
    EDITMODE = True;
}

void frmAdr::OkButton_Click() {
    const int selected = AdressLista->ListIndex();
    qint32 slot = 0;
    if (EDITMODE == True) {
        // Edit mode keeps a selection; should it be gone, there is no slot to overwrite.
        if (selected < 0) {
            m_services.Beep();
            return;
        }
        slot = AdressLista->ItemData(selected);
    } else {
        slot = SlotCount + 1;
    }
    if (slot < 1 || slot > MaxSavedSlot) {
        // Refused before anything changes: the boxes keep what was typed.
        m_services.MsgBox(this,
                          QStringLiteral("This record would be saved in slot %1, but records can "
                                         "only be saved in slots 1 to %2. Nothing was saved.")
                              .arg(slot)
                              .arg(MaxSavedSlot),
                          QStringLiteral("Adress Register"), MsgButtons::Ok, MsgIcon::Stop);
        return;
    }

    auto record = GatherRecord();
    if (!record) {
        ReportAndEnd(record.error());
        return;
    }
    if (auto written =
            WriteRecord(*DataFile, *CommentFile, slot, *record, TrimSpaces(CommentsBox->Text()));
        !written) {
        ReportAndEnd(written.error());
        return;
    }

    // The list follows once the record is safely stored.
    if (EDITMODE == True)
        AdressLista->RemoveItem(selected);
    else
        SlotCount = slot;
    const int added = AddListEntry(slot);
    AdressLista->SetListIndex(added);
    EnterBrowseMode();
    AdressLista->setFocus();
}

void frmAdr::CancelButton_Click() {
    AdressLista_Click();
    EnterBrowseMode();
}

void frmAdr::DeleteButton_Click() {
    const MsgAnswer answer =
        m_services.MsgBox(this, QStringLiteral("Varning du håller på att ta bort en rad !"),
                          QStringLiteral("AdressLista"), MsgButtons::OkCancel, MsgIcon::Stop);
    if (answer == MsgAnswer::Cancel)
        return;
    int a = AdressLista->ListIndex();
    if (a < 0) {
        m_services.Beep();
        return;
    }
    const qint32 slot = AdressLista->ItemData(a);

    // The slot is written as the boxes show the record; its comment is not
    // appended, as nothing will show a deleted record.
    auto record = GatherRecord();
    if (!record) {
        ReportAndEnd(record.error());
        return;
    }
    record->Deleted = DeletedMark;
    if (auto written = WriteSlot(*DataFile, slot, *record); !written) {
        ReportAndEnd(written.error());
        return;
    }
    if (auto synced = SyncFile(*DataFile); !synced) {
        ReportAndEnd(synced.error());
        return;
    }

    AdressLista->RemoveItem(a);
    a = qMax(a - 1, 0);
    if (a < AdressLista->ListCount()) {
        AdressLista->SetListIndex(a);
        RefreshCaption();
    }
}

void frmAdr::ClearBoxes() {
    for (TextBox* box : {EfterNamn, FörNamn, Adress, Ort, PostNr, Tel, Email})
        box->SetText(QString());
    CommentsBox->SetText(QString());
}

Expected<AdressPost> frmAdr::GatherRecord() {
    AdressPost record;
    record.EfterNamn = TrimSpaces(EfterNamn->Text());
    record.FörNamn = TrimSpaces(FörNamn->Text());
    record.Adress = TrimSpaces(Adress->Text());
    record.Ort = TrimSpaces(Ort->Text());
    record.PostNr = TrimSpaces(PostNr->Text());
    record.Tel = TrimSpaces(Tel->Text());
    record.Email = TrimSpaces(Email->Text());
    record.Deleted = 0;
    if (!DataFile || !CommentFile)
        return FileError{DataPath, QStringLiteral("No register is open.")};
    const auto length = CommentFileLength(*CommentFile);
    if (!length)
        return length.error();
    record.CommentPos = *length + 1;
    // The bytes that will be written, not the characters the box holds.
    record.CommentLen = qint32(Cp1252Length(TrimSpaces(CommentsBox->Text())));
    return record;
}

int frmAdr::AddListEntry(qint32 slot) {
    // The boxes' texts as typed, neither trimmed nor cut to the field widths.
    const int index =
        AdressLista->AddItem(EfterNamn->Text() + QStringLiteral(", ") + FörNamn->Text());
    AdressLista->SetItemData(index, slot);
    return index;
}
