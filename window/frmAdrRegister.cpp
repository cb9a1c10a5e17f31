// Start-up, the entry list, the record display and the two modes.
#include "frmAdr.h"

#include "CommentPath.h"
#include "RecordCodec.h"
#include "Services.h"

#include <QDir>
#include <QMenu>
#include <QPushButton>

namespace {

// The list's indices are 16-bit.
constexpr qint32 MaxListEntries = 32767;
// Slots decoded per read while listing: large enough that reading costs
// about what one read of the whole file would, small enough that a full
// register does not sit in memory twice.
constexpr qint32 SlotsPerRead = 2048;

} // namespace

void frmAdr::Form_Load() {
    AddButton->hide();
    EditButton->hide();
    DeleteButton->hide();
    OkButton->hide();
    CancelButton->hide();
    Activated = false;
}

void frmAdr::Form_Activate() {
    if (!Activated) {
        Activated = true;
        const QString dataPath =
            m_services.ProgramDir() + QDir::separator() + QStringLiteral("Adress.dat");
        const auto commentPath = CommentPathFor(dataPath, QStringLiteral("cmt"));
        if (!commentPath) {
            ReportAndEnd({dataPath, QStringLiteral("The path is too short for a register.")});
            return;
        }
        DataPath = dataPath;
        CommentPath = *commentPath;
        if (auto loaded = LoadRegister(DataPath, CommentPath); !loaded)
            ReportAndEnd(loaded.error());
    }
    Activated = true;
}

void frmAdr::Form_Unload() {
    CloseAll(DataFile, CommentFile);
}

Expected<frmAdr::PendingRegister> frmAdr::OpenPendingRegister(const QString& dataPath,
                                                              const QString& commentPath) {
    PendingRegister pending;
    if (DataFile && SameFile(dataPath, DataPath)) {
        pending.isOpenOne = true;
        return pending;
    }
    auto opened = OpenRegisterFiles(dataPath, commentPath);
    if (!opened)
        return opened.error();
    pending.files = std::move(*opened);
    return pending;
}

QFile& frmAdr::DataFileOf(PendingRegister& pending) const {
    return pending.isOpenOne ? *DataFile : *pending.files.DataFile;
}

void frmAdr::AdoptRegister(PendingRegister& pending, const QString& dataPath, qint32 slotCount) {
    if (!pending.isOpenOne) {
        // The replaced register is closed at once, which releases its lock.
        CloseAll(DataFile, CommentFile);
        DataFile = std::move(pending.files.DataFile);
        CommentFile = std::move(pending.files.CommentFile);
        CommentPath = pending.files.CommentPath;
    }
    DataPath = dataPath;
    SlotCount = slotCount;
}

Expected<QList<ListBox::Entry>> frmAdr::ReadListEntries(QFile& dataFile, qint32 slotTotal) const {
    QList<ListBox::Entry> entries;
    entries.reserve(qMin(slotTotal, MaxListEntries));
    for (qint32 first = 1; first <= slotTotal; first += SlotsPerRead) {
        const qint32 count = qMin(SlotsPerRead, slotTotal - first + 1);
        auto bytes = ReadSlotBytes(dataFile, first, count);
        if (!bytes)
            return bytes.error();
        for (qint32 i = 0; i < count; ++i) {
            const char* slot = bytes->constData() + qsizetype(i) * SlotLayout::SlotSize;
            if (IsDeletedSlot(slot))
                continue;
            if (entries.size() == MaxListEntries) {
                return FileError{dataFile.fileName(),
                                 QStringLiteral("The register holds more than %1 records, more "
                                                "than the list can show.")
                                     .arg(MaxListEntries)};
            }
            ListBox::Entry entry;
            entry.text.reserve(SlotLayout::EfterNamn.width + 2 + SlotLayout::FörNamn.width);
            AppendDecodedField(entry.text, slot, SlotLayout::EfterNamn);
            entry.text += QStringLiteral(", ");
            AppendDecodedField(entry.text, slot, SlotLayout::FörNamn);
            entry.text.squeeze();
            entry.itemData = first + i;
            entries.append(std::move(entry));
        }
    }
    return entries;
}

Expected<void> frmAdr::LoadRegister(const QString& dataPath, const QString& commentPath) {
    // Until the new register has been read whole, the open one stays the
    // register: its paths, files and slot counter are replaced together.
    AdressLista->Clear();
    auto pending = OpenPendingRegister(dataPath, commentPath);
    if (!pending)
        return pending.error();
    QFile& dataFile = DataFileOf(*pending);
    const auto slotTotal = CountSlots(dataFile);
    if (!slotTotal)
        return slotTotal.error();
    auto entries = ReadListEntries(dataFile, *slotTotal);
    if (!entries)
        return entries.error();
    AdoptRegister(*pending, dataPath, *slotTotal);

    AdressLista->AddItems(std::move(*entries));
    EnterBrowseMode();
    if (AdressLista->ListCount() > 0)
        AdressLista->SetListIndex(0);
    AdressLista->setFocus();
    RefreshCaption();
    return {};
}

void frmAdr::RefreshCaption() {
    setWindowTitle(QStringLiteral("Adress Register    %1  Poster").arg(AdressLista->ListCount()));
}

void frmAdr::EnterBrowseMode() {
    OkButton->hide();
    CancelButton->hide();
    AddButton->show();
    EditButton->show();
    DeleteButton->show();
    FileMenu->menuAction()->setEnabled(true);
}

void frmAdr::EnterEditMode() {
    AddButton->hide();
    EditButton->hide();
    DeleteButton->hide();
    OkButton->show();
    CancelButton->show();
    FileMenu->menuAction()->setEnabled(false);
}

void frmAdr::AdressLista_Click() {
    // Each step that fails is passed over: a record that cannot be read shows
    // as empty boxes.
    AdressPost record;
    const int index = AdressLista->ListIndex();
    const qint32 slot = index >= 0 ? AdressLista->ItemData(index) : 0;
    if (slot > 0 && DataFile) {
        if (auto read = ReadSlot(*DataFile, slot))
            record = std::move(*read);
    }
    ShowRecord(record);
}

void frmAdr::ShowRecord(const AdressPost& record) {
    EfterNamn->SetText(record.EfterNamn);
    FörNamn->SetText(record.FörNamn);
    Adress->SetText(record.Adress);
    Ort->SetText(record.Ort);
    PostNr->SetText(record.PostNr);
    Tel->SetText(record.Tel);
    Email->SetText(record.Email);
    QString comment;
    if (record.CommentPos > 0 && CommentFile) {
        // A comment that cannot be read shows as none rather than as the
        // previous record's.
        if (auto read = ReadComment(*CommentFile, record.CommentPos, record.CommentLen))
            comment = std::move(*read);
    }
    CommentsBox->SetText(comment);
}
