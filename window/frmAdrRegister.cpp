// Start-up, the entry list, the record display and the two modes.
#include "window/frmAdr.h"

#include "register/CommentPath.h"
#include "register/RecordStore.h"
#include "register/RegisterHome.h"
#include "window/toolkit/Services.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

namespace {

// The default register lives beside the program: when it cannot be made or
// written there, the way out is to install the program somewhere else.
FileError WithInstallAdvice(FileError error, const QString& dataPath) {
    const QFileInfo data(dataPath);
    // A system installation keeps the register in the user's own folder,
    // where installing elsewhere would not help.
    if (BuiltRegisterPlace() == RegisterPlace::BesideProgram &&
        (!data.exists() || !data.isWritable())) {
        error.reason += QStringLiteral("\n\n") +
                        frmAdr::tr("The program keeps its register beside itself, in %1, and "
                                   "cannot write there. Install the program in a folder you can "
                                   "write to, such as one in your home folder, and start it from "
                                   "there.")
                            .arg(QDir::toNativeSeparators(data.absolutePath()));
    }
    return error;
}

// The items too: a disabled title only stops the menu opening, and assistive
// tools and triggers reach the items without opening it.
void EnableMenu(QMenu& menu, bool enabled) {
    menu.menuAction()->setEnabled(enabled);
    for (QAction* item : menu.actions())
        item->setEnabled(enabled);
}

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
        // Found by the rule that finds comments files and the file menu's data
        // files: a register copied from a system whose names ignore case may
        // be ADRESS.DAT, and its comments are then that file's own.
        const QString dataPath =
            ExistingCaseVariant(m_services.RegisterDir() + QStringLiteral("/Adress.dat"));
        const auto commentPath = RegisterCommentPath(dataPath, QStringLiteral("cmt"));
        if (!commentPath) {
            ReportAndEnd({dataPath, tr("The path is too short for a register.")});
            return;
        }
        DataPath = dataPath;
        CommentPath = *commentPath;
        if (auto loaded = LoadRegister(DataPath, CommentPath); !loaded)
            ReportAndEnd(WithInstallAdvice(loaded.error(), DataPath));
    }
    Activated = true;
}

void frmAdr::Form_Unload() {
    Opened.Close();
}

Expected<std::optional<Register>> frmAdr::OpenPendingRegister(const QString& dataPath,
                                                              const QString& commentPath) {
    if (DataFile && SameFile(dataPath, DataPath))
        return std::optional<Register>();
    auto opened = Register::Open(dataPath, commentPath);
    if (!opened)
        return opened.error();
    return std::optional<Register>(std::move(*opened));
}

void frmAdr::AdoptRegister(std::optional<Register>& pending, const QString& dataPath) {
    if (pending) {
        // The replaced register is closed at once, which releases its lock.
        Opened.Close();
        Opened = std::move(*pending);
    }
    DataPath = dataPath;
}

Expected<void> frmAdr::LoadRegister(const QString& dataPath, const QString& commentPath) {
    // Until the new register has been read whole, the open one stays the
    // register: its paths, files and slot counter are replaced together.
    AdressLista->Clear();
    auto pending = OpenPendingRegister(dataPath, commentPath);
    if (!pending)
        return pending.error();
    auto live = RegisterOf(*pending).List();
    if (!live)
        return live.error();
    AdoptRegister(*pending, dataPath);

    QList<ListBox::Entry> entries;
    entries.reserve(live->size());
    for (LiveEntry& entry : *live)
        entries.append({std::move(entry.text), entry.slot});
    AdressLista->AddItems(std::move(entries));
    EnterBrowseMode();
    if (AdressLista->ListCount() > 0)
        AdressLista->SetListIndex(0);
    AdressLista->setFocus();
    RefreshCaption();
    if (Opened.Damaged)
        m_services.MsgBox(
            this,
            tr("The register is damaged: some records point at comments that its comments file "
               "does not hold, or its last record is cut short. Nothing has been changed, and "
               "new comments are kept clear of what the records point at. For more, run:\n\n"
               "adress check \"%1\"")
                .arg(QDir::toNativeSeparators(dataPath)),
            QStringLiteral("Adress Register"), MsgButtons::Ok, MsgIcon::None);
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
    EnableMenu(*FileMenu, true);
}

void frmAdr::EnterEditMode() {
    AddButton->hide();
    EditButton->hide();
    DeleteButton->hide();
    OkButton->show();
    CancelButton->show();
    EnableMenu(*FileMenu, false);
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
    for (const RecordBox& r : RecordBoxes())
        (this->*r.box)->SetText(record.*r.field);
    CommentText comment;
    if (record.CommentPos > 0 && CommentFile) {
        // A comment that cannot be read shows as none rather than as the
        // previous record's.
        if (auto read = ReadComment(*CommentFile, record.CommentPos, record.CommentLen))
            comment = std::move(*read);
    }
    ShowComment(comment, record);
}

void frmAdr::ShowComment(const CommentText& comment, const AdressPost& record) {
    m_cutComment = {};
    if (!comment.cut) {
        CommentsBox->setReadOnly(false);
        CommentsBox->SetText(comment.text);
        return;
    }
    // Only the start of a long comment is read. The box cannot be edited
    // while it shows a part: saving the record keeps the whole stored
    // comment, and the note below is never saved as its text.
    m_cutComment.shown = true;
    m_cutComment.pos = record.CommentPos;
    m_cutComment.len = record.CommentLen;
    const QLocale locale;
    const QString note =
        tr("[The comment is cut here: it is %1 characters long and only the first %2 are "
           "shown. It cannot be changed here; saving the record keeps the whole comment as it "
           "is.]")
            .arg(locale.toString(record.CommentLen), locale.toString(comment.text.size()));
    CommentsBox->SetText(comment.text + QStringLiteral("\r\n\r\n") + note);
    CommentsBox->setReadOnly(true);
}
