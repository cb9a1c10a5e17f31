// The "Arkiv" menu: new register, open, copy under another name, quit.
// New and Open end silently at the first step that fails, keeping what they
// did before it (a file that is no register is named, and left alone); the register state describes
// one register at every step (OpenPendingRegister, AdoptRegister). Save As tells the user when the
// copy was not made, since a copy believed made is a backup that is not there.
#include "window/frmAdr.h"

#include "exchange/ExchangeFormat.h"
#include "register/CommentPath.h"
#include "register/DataFileKind.h"
#include "window/toolkit/Services.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace {

QString DataFilter() {
    return QStringLiteral("DATA FILE|*.DAT");
}

// The register's file names compare without regard to case: a chosen name
// that does not exist but differs from an existing file only in case (the
// dialog adds "DAT" to "adress" beside adress.dat) names that file.
QString ChosenDataPath(const QString& fileName) {
    return fileName.isEmpty() ? fileName : ExistingCaseVariant(fileName);
}

} // namespace

void frmAdr::ReportNotARegister(const FileError& error) {
    // Someone who chose a vCard or CSV file was looking for a way to bring
    // its people in: the refusal says what the file is and how.
    if (error.fault == FileFault::NotARegister)
        (void)ReportRefusal(error, tr("The file was not opened as a register."));
}

bool frmAdr::OpenedAnotherKind(const QString& dataPath) {
    // Only an ordinary file is looked into (a pipe would wait for a writer);
    // any other, and one that cannot be read here, is left to the open,
    // which says why.
    QFile file(dataPath);
    if (!QFileInfo(dataPath).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const DataFileKind kind = KindOfDataFile(file);
    file.close();
    switch (kind) {
    case DataFileKind::Register:
        return false;
    case DataFileKind::VCard:
    case DataFileKind::Csv:
        // Someone who chose a contacts file wants its people: the same
        // question as a dropped file, for the register that stays open.
        ImportFile(dataPath,
                   kind == DataFileKind::VCard ? ExchangeFormat::VCard : ExchangeFormat::Csv,
                   tr("%1 is a file of contacts, not a register. The register that is open stays "
                      "open.")
                       .arg(QDir::toNativeSeparators(dataPath)));
        return true;
    case DataFileKind::Unknown:
    case DataFileKind::Text:
        ReportNotARegister(NotARegisterError(dataPath, kind));
        return true;
    }
    return false;
}

void frmAdr::FileNew_Click() {
    // The menu is disabled in edit mode; a trigger from elsewhere must not
    // replace the register under an edit either.
    if (!FileMenu->menuAction()->isEnabled())
        return;
    CmDialog.Filter = DataFilter();
    CmDialog.InitDir = m_services.RegisterDir();
    CmDialog.DialogTitle = QStringLiteral("Enter new file's name");
    CmDialog.DefaultExt = QStringLiteral("DAT");
    CmDialog.FileName = QString();
    CmDialog.SetAction(1); // the open form: the user types the new name there

    const QString name = ChosenDataPath(CmDialog.FileName);
    if (name.isEmpty())
        return;
    const auto commentPath = RegisterCommentPath(name, QStringLiteral("CMT"));
    if (!commentPath)
        return;
    AdressLista->Clear();
    auto pending = OpenPendingRegister(name, *commentPath);
    if (!pending) {
        ReportNotARegister(pending.error());
        return;
    }
    // Nothing is listed, but a file chosen here may hold slots already: new
    // records go after them.
    if (!*pending && !Opened.Recount())
        return;
    AdoptRegister(*pending, name);
    EnterBrowseMode();
    // Nothing is listed: the caption and the boxes stay as they were.
}

void frmAdr::FileOpen_Click() {
    if (!FileMenu->menuAction()->isEnabled())
        return;
    CmDialog.Filter = DataFilter();
    CmDialog.InitDir = m_services.RegisterDir();
    CmDialog.DefaultExt = QStringLiteral("DAT");
    CmDialog.FileName = QString();
    CmDialog.ShowOpen(); // with the title New or Save As set last

    const QString name = ChosenDataPath(CmDialog.FileName);
    if (name.isEmpty())
        return;
    const auto commentPath = RegisterCommentPath(name, QStringLiteral("cmt"));
    if (!commentPath)
        return;
    if (OpenedAnotherKind(name))
        return;
    // A register that cannot be opened or read leaves the open one in place
    // (with the list cleared); Open ends there without a message. A file
    // that is plainly no register was refused above, the list untouched.
    if (auto loaded = LoadRegister(name, *commentPath); !loaded)
        ReportNotARegister(loaded.error());
}

void frmAdr::FileSaveAs_Click() {
    if (!FileMenu->menuAction()->isEnabled())
        return;
    CmDialog.Filter = DataFilter();
    CmDialog.InitDir = m_services.RegisterDir();
    CmDialog.DialogTitle = QStringLiteral("Spara fil som ...");
    CmDialog.FileName = QString();
    CmDialog.ShowSave(); // with the extension New or Open set last, if any

    SaveAsPath = CmDialog.FileName;
    // A cancel leaves no target: nothing to copy and nothing to say.
    if (DataPath.isEmpty() || !DataFile || !CommentFile || SaveAsPath.isEmpty())
        return;
    // Both files are copied (a copy without its comments has lost them), and
    // the copy is not opened. A target that is a file of this or another open
    // register is refused there.
    if (auto copied = Opened.CopyTo(SaveAsPath); !copied) {
        m_services.MsgBox(this,
                          tr("The register was not copied; the files at the chosen name are as "
                             "they were.") +
                              QStringLiteral("\n\n") + copied.error().message(),
                          QStringLiteral("Adress Register"), MsgButtons::Ok, MsgIcon::Stop);
    }
}

void frmAdr::FileQuit_Click() {
    if (!FileMenu->menuAction()->isEnabled())
        return;
    close();
}
