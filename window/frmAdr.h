#pragma once

#include "register/AdressPost.h"
#include "register/FileError.h"
#include "register/Register.h"
#include "register/SlotLayout.h"
#include "window/toolkit/CommonDialog.h"
#include "window/toolkit/ListBox.h"
#include "window/toolkit/TextBox.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <optional>

class KeyPreview;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class Services;
struct PlannedRecord;
enum class ExchangeFormat; // tool/Commands.h

// The program's one window: the sorted list of people, the selected person's
// record boxes, the command buttons and the file menu. It owns the open
// register for the whole run.
class frmAdr : public QMainWindow {
    Q_OBJECT
public:
    static constexpr qint16 True = -1;
    static constexpr qint16 False = 0;

    explicit frmAdr(Services& services, QWidget* parent = nullptr);
    ~frmAdr() override;

    // Whether OK overwrites the selected record (True) or adds a new one (False).
    qint16 EDITMODE = False;

    // Controls, named as the window's designer named them.
    QGroupBox* Frame1 = nullptr;
    TextBox* SearchText = nullptr;
    ListBox* AdressLista = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label2 = nullptr;
    TextBox* EfterNamn = nullptr;
    QLabel* Label3 = nullptr;
    TextBox* FörNamn = nullptr;
    QLabel* Label4 = nullptr;
    TextBox* Adress = nullptr;
    QLabel* Label6 = nullptr;
    TextBox* PostNr = nullptr;
    QLabel* Label5 = nullptr;
    TextBox* Ort = nullptr;
    QLabel* Label7 = nullptr;
    TextBox* Tel = nullptr;
    QLabel* Label8 = nullptr;
    TextBox* Email = nullptr;
    QLabel* Label9 = nullptr;
    CommentBox* CommentsBox = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* EditButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QMenu* FileMenu = nullptr;
    QAction* FileNew = nullptr;
    QAction* FileOpen = nullptr;
    QAction* FileSaveAs = nullptr;
    QAction* sep = nullptr;
    QAction* FileQuit = nullptr;
    CommonDialog CmDialog;

    // A single-line record box with the label that names it: the field of the
    // record it shows and stores, and where both stand (twips, in Frame2).
    struct Twips {
        int left, top, width, height;
    };
    struct RecordBox {
        QString AdressPost::*field;
        TextBox* frmAdr::*box;
        QLabel* frmAdr::*label;
        const char* labelName; // the designer's name of the label
        Twips labelPlace;
        Twips boxPlace;
        int maxLength; // what typing may reach; 0: no limit
    };
    // The seven single-line record boxes, in the order a record fills them
    // (RecordFields, whose captions their labels show). Building, clearing,
    // gathering, showing and the focus colours go through it.
    using RecordBoxTable = std::array<RecordBox, SlotLayout::TextFields.size()>;
    static const RecordBoxTable& RecordBoxes();

    // Register state: the open register, and its parts under the names the
    // handlers use.
    Register Opened;
    QString& DataPath = Opened.DataPath;
    QString& CommentPath = Opened.CommentPath;
    std::unique_ptr<QFile>& DataFile = Opened.DataFile;
    std::unique_ptr<QFile>& CommentFile = Opened.CommentFile;
    qint32& SlotCount = Opened.SlotCount; // the next new record goes to slot SlotCount + 1
    QString SaveAsPath;
    bool Activated = false;

    // Window events.
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void Form_KeyPress(int& KeyAscii);

    // List and display.
    Expected<void> LoadRegister(const QString& dataPath, const QString& commentPath);
    void RefreshCaption();
    void EnterBrowseMode();
    void EnterEditMode();
    void ShowRecord(const AdressPost& record);
    void ShowComment(const CommentText& comment, const AdressPost& record);
    void AdressLista_Click();
    void AdressLista_DblClick();

    // Record commands.
    void AddButton_Click();
    void EditButton_Click();
    void EditCommand();
    void OkButton_Click();
    void CancelButton_Click();
    void DeleteButton_Click();
    void ClearBoxes();
    Expected<AdressPost> GatherRecord(); // fails when no register is open
    int AddListEntry(qint32 slot);       // the new entry's index

    // Search.
    int BSearch();
    void SearchText_Change();
    void SearchText_GotFocus();
    void SearchText_LostFocus();

    // Field input rules.
    void Ort_KeyPress(int& KeyAscii);
    void PostNr_KeyPress(int& KeyAscii);
    void RecordBox_GotFocus(TextBox* box);
    void RecordBox_LostFocus(TextBox* box);

    // File menu.
    void FileNew_Click();
    void FileOpen_Click();
    void FileSaveAs_Click();
    void FileQuit_Click();

    // A vCard or CSV file dropped on the window, or named when the program
    // is started, is imported into the open register (frmAdrDrop.cpp).
    QString FileToImport; // named at the start: imported once the register is open
    static std::optional<ExchangeFormat> ImportFormatOf(const QString& path);
    // The people of a contacts file added to the open register after a
    // question; the format found from the file unless given, and preface
    // before the question (why it is asked).
    void ImportFile(const QString& path, std::optional<ExchangeFormat> format = std::nullopt,
                    const QString& preface = QString());

    // The window's colours.
    static const QColor BoxBackColor;
    static const QColor FocusBackColor;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ConnectHandlers();
    void AcceptDroppedFiles();
    void ImportStartFile();
    // Saves the imported people as new records in one save, then lists each
    // at its sorted place; the index of the last one listed. A failure saves
    // and lists none of them.
    Expected<int> SaveImportedRecords(const QList<PlannedRecord>& planned);

    // The register a command is about to make the open one: freshly opened,
    // or none when the command names the open register's data file (opened
    // a second time it would be found locked), which then stays the one.
    Expected<std::optional<Register>> OpenPendingRegister(const QString& dataPath,
                                                          const QString& commentPath);
    Register& RegisterOf(std::optional<Register>& pending) { return pending ? *pending : Opened; }
    void AdoptRegister(std::optional<Register>& pending, const QString& dataPath);

    // Start-up and the record commands: a failed file operation is reported
    // and the program ends.
    void ReportAndEnd(const FileError& error);
    // A command refused before it wrote anything (the files moved, the
    // comments file full): the user is told, and the program goes on.
    // Whether error is such a refusal.
    bool ReportRefusal(const FileError& error, const QString& nothingDone);
    // New and Open: a file that cannot be a register is refused with a
    // message; every other failure ends them silently.
    void ReportNotARegister(const FileError& error);
    // A file chosen in Öppna that is plainly no register: a contacts file is
    // offered for import, other text refused, before anything is cleared.
    bool OpenedAnotherKind(const QString& dataPath);

    // Whether the comments box shows only the start of the record's comment,
    // which lies at pos, len bytes long. OK then saves the stored comment.
    struct CutComment {
        bool shown = false;
        qint32 pos = 0;
        qint32 len = 0;
    };
    CutComment m_cutComment;

    Services& m_services;
    KeyPreview* m_keyPreview = nullptr;
    bool m_shownOnce = false;
};
