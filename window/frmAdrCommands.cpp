// The record commands: add, edit, save, cancel and delete. Each change is on
// the disk when its handler returns; a failed file operation is reported and
// ends the program.
#include "window/frmAdr.h"

#include "register/Cp1252.h"
#include "register/NameOrder.h"
#include "register/RecordCodec.h"
#include "window/toolkit/Services.h"

#include <QPushButton>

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
    if (!SlotCanBeSaved(slot)) {
        // Refused before anything changes: the boxes keep what was typed.
        m_services.MsgBox(
            this,
            tr("This record would be saved in slot %1, but records can only be saved in slots 1 "
               "to %2. Nothing was saved.")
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
    // A comment shown only in part is saved as the whole stored one.
    const SavedComment comment = m_cutComment.shown
                                     ? SavedComment::Stored(m_cutComment.pos, m_cutComment.len)
                                     : SavedComment(TrimSpaces(CommentsBox->Text()));
    if (auto written = Opened.Save(slot, *record, comment); !written) {
        // Refused before anything was written: edit mode and the boxes stay.
        if (!ReportRefusal(written.error(),
                           tr("The record was not saved; what you typed is still in the boxes.")))
            ReportAndEnd(written.error());
        return;
    }

    // The list follows once the record is safely stored.
    if (EDITMODE == True)
        AdressLista->RemoveItem(selected);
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

    // The slot is written as the boxes show the record, keeping its comment
    // pointer; the comments file is neither measured nor written.
    auto record = GatherRecord();
    if (!record) {
        ReportAndEnd(record.error());
        return;
    }
    if (auto deleted = Opened.Delete(slot, std::move(*record)); !deleted) {
        if (!ReportRefusal(deleted.error(), tr("The record was not deleted.")))
            ReportAndEnd(deleted.error());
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
    for (const RecordBox& r : RecordBoxes())
        (this->*r.box)->SetText(QString());
    ShowComment({}, {});
}

Expected<AdressPost> frmAdr::GatherRecord() {
    AdressPost record;
    for (const RecordBox& r : RecordBoxes())
        record.*r.field = TrimSpaces((this->*r.box)->Text());
    record.Deleted = 0;
    if (!DataFile || !CommentFile)
        return FileError{DataPath, tr("No register is open.")};
    // Where the comment goes, and its length in bytes, is decided where it
    // is written (SaveRecord): past every comment any slot points at.
    return record;
}

int frmAdr::AddListEntry(qint32 slot) {
    // The boxes' texts as typed, neither trimmed nor cut to the field widths.
    const int index = AdressLista->AddItem(ListEntryText(EfterNamn->Text(), FörNamn->Text()));
    AdressLista->SetItemData(index, slot);
    return index;
}
