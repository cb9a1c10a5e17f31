/*
 * Sets up the address window, ties its controls to their handlers, and turns Qt's window events
 * into the form's own load, activate and unload steps. Loading the register waits for activation,
 * or for the first showing where activation does not come. File errors end up in two reports:
 * ReportRefusal tells the user and lets the program go on, while ReportAndEnd tells the user and
 * ends it.
 */
#include "window/frmAdr.h"

#include "window/toolkit/KeyPreview.h"
#include "window/toolkit/Services.h"

#include <QCloseEvent>
#include <QDir>
#include <QPushButton>
#include <QTimer>

const QColor frmAdr::BoxBackColor = QColor(224, 223, 194);
const QColor frmAdr::FocusBackColor = QColor(211, 240, 254);

// The order matters: the controls must exist before ConnectHandlers uses their pointers, and
// Form_Load runs last, on a window that is fully wired.
frmAdr::frmAdr(Services& services, QWidget* parent)
    : QMainWindow(parent), CmDialog(services, this), m_services(services) {
    BuildControls();
    ConnectHandlers();
    AcceptDroppedFiles();
    m_keyPreview = new KeyPreview(this, [this](int& KeyAscii) { Form_KeyPress(KeyAscii); });
    Form_Load();
}

frmAdr::~frmAdr() {
    Opened.Close();
}

void frmAdr::ConnectHandlers() {
    connect(AdressLista, &ListBox::Click, this, &frmAdr::AdressLista_Click);
    connect(AdressLista, &ListBox::DblClick, this, &frmAdr::AdressLista_DblClick);

    connect(AddButton, &QPushButton::clicked, this, &frmAdr::AddButton_Click);
    connect(EditButton, &QPushButton::clicked, this, &frmAdr::EditButton_Click);
    connect(OkButton, &QPushButton::clicked, this, &frmAdr::OkButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmAdr::CancelButton_Click);
    connect(DeleteButton, &QPushButton::clicked, this, &frmAdr::DeleteButton_Click);

    connect(SearchText, &TextBox::Change, this, &frmAdr::SearchText_Change);
    connect(SearchText, &TextBox::GotFocus, this, &frmAdr::SearchText_GotFocus);
    connect(SearchText, &TextBox::LostFocus, this, &frmAdr::SearchText_LostFocus);

    // These handlers are assigned, not connected as signals, and get the key by reference, so that
    // they can change it.
    Ort->KeyPress = [this](int& KeyAscii) { Ort_KeyPress(KeyAscii); };
    PostNr->KeyPress = [this](int& KeyAscii) { PostNr_KeyPress(KeyAscii); };
    for (const RecordBox& r : RecordBoxes()) {
        // The box pointer is copied into the lambdas, which outlive the loop; the row r is only
        // needed to find it.
        TextBox* box = this->*r.box;
        connect(box, &TextBox::GotFocus, this, [this, box] { RecordBox_GotFocus(box); });
        connect(box, &TextBox::LostFocus, this, [this, box] { RecordBox_LostFocus(box); });
    }

    connect(FileNew, &QAction::triggered, this, &frmAdr::FileNew_Click);
    connect(FileOpen, &QAction::triggered, this, &frmAdr::FileOpen_Click);
    connect(FileSaveAs, &QAction::triggered, this, &frmAdr::FileSaveAs_Click);
    connect(FileQuit, &QAction::triggered, this, &frmAdr::FileQuit_Click);
}

void frmAdr::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The event also comes when the window loses activation, which the second test filters out.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmAdr::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first showing makes the window the program's active one even where
    // the desktop does not hand it the focus (no window manager, focus
    // stealing prevention), so the register is loaded all the same.
    if (!m_shownOnce) {
        m_shownOnce = true;
        // The zero timer puts this off until control is back in the event loop, after the show
        // event is done. The start file comes second because it is imported into the register that
        // activation opens.
        QTimer::singleShot(0, this, [this] {
            Form_Activate();
            ImportStartFile();
        });
    }
}

// Closing cannot be refused here: Form_Unload runs first and the event is then accepted whatever
// it did.
void frmAdr::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

// False means that nothing was shown and the error is still the caller's to handle. On true the
// message has been given: nothingDone first, then the error's own text, then the advice.
bool frmAdr::ReportRefusal(const FileError& error, const QString& nothingDone) {
    QString advice;
    switch (error.fault) {
    // A failed operation or a locked file is not a refusal in this sense.
    case FileFault::Failed:
    case FileFault::Locked:
        return false;
    case FileFault::Gone:
        advice = tr("Nothing can be saved into files that are gone. Put them back where they "
                    "were, or open the register again from where it is now.");
        break;
    case FileFault::CommentsFull:
        advice = tr("To make room, compact the register with the command-line tool, which "
                    "writes a new register that keeps only the comments in use:\n\n"
                    "adress compact -o NEWNAME.DAT \"%1\"\n\nThen open the new register.")
                     .arg(QDir::toNativeSeparators(DataPath));
        break;
    case FileFault::NotARegister:
        break; // the reason names what the file seems to be and how to import it
    }
    m_services.MsgBox(this,
                      nothingDone + QStringLiteral("\n\n") + error.message() +
                          QStringLiteral("\n\n") + advice,
                      QStringLiteral("Adress Register"), MsgButtons::Ok, MsgIcon::Stop);
    return true;
}

// The message box comes first, since the program is then asked to end, with status 1 for failure.
void frmAdr::ReportAndEnd(const FileError& error) {
    m_services.MsgBox(this, error.message(), QStringLiteral("Adress Register"), MsgButtons::Ok,
                      MsgIcon::Stop);
    m_services.EndProgram(1);
}
