// The file menu through the fake dialog: New, Open, Save As and Quit, what
// each does to the register state and the files, how each ends when a step
// fails, and what the one dialog object remembers between uses.
#include "tests/WindowFixture.h"

#include <QAccessible>
#include <QDir>
#include <QFileDialog>
#include <QListView>
#include <QMenu>
#include <QPushButton>

#include "register/PlatformFile.h"
#include "tests/FileFaults.h"
#include "tests/LinuxOnly.h"
#include "window/toolkit/QtServices.h"

#include <cerrno>

namespace {

// The next file dialog chooses path (an empty optional cancels).
void Choose(WindowFixture& f, std::optional<QString> path) {
    f.services.dialogAnswers.push_back(std::move(path));
}

// Add, fill in, OK: the record is written to the open register.
void AddRecord(frmAdr& w, const QString& efterNamn, const QString& förNamn,
               const QString& comment = {}) {
    w.AddButton_Click();
    w.EfterNamn->SetText(efterNamn);
    w.FörNamn->SetText(förNamn);
    w.CommentsBox->SetText(comment);
    w.OkButton_Click();
}

// Whether no program holds the register's lock (it was closed).
bool Unlocked(const QString& dataPath, const QString& commentPath) {
    return OpenRegisterFiles(dataPath, commentPath).ok();
}

void Run(frmAdr& w, const QString& command) {
    if (command == "new")
        w.FileNew_Click();
    else if (command == "open")
        w.FileOpen_Click();
    else if (command == "saveas")
        w.FileSaveAs_Click();
    else
        qFatal("no command %s", qPrintable(command));
}

const QList<FixtureRecord> TwoPeople = {{"Berg", "Anna", "första"}, {"Ek", "Bo"}};

} // namespace

class TestFileMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        IgnoreFileSizeSignal();
    }

    // Every command sets the filter, the folder and an empty file name; the
    // title and the default extension are those set last by any command.
    void dialogKeepsWhatTheLastUseSet_data() {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("extensions");
        const QString newTitle = "Enter new file's name";
        const QString saveTitle = "Spara fil som ...";
        QTest::newRow("open first: the dialog's own title")
            << QStringList{"open"} << QStringList{""} << QStringList{"DAT"};
        QTest::newRow("save as first: no extension, then open keeps its title")
            << QStringList{"saveas", "open"} << QStringList{saveTitle, saveTitle}
            << QStringList{"", "DAT"};
        QTest::newRow("new, open, save as")
            << QStringList{"new", "open", "saveas"} << QStringList{newTitle, newTitle, saveTitle}
            << QStringList{"DAT", "DAT", "DAT"};
        QTest::newRow("save as, new, open, save as")
            << QStringList{"saveas", "new", "open", "saveas"}
            << QStringList{saveTitle, newTitle, newTitle, saveTitle}
            << QStringList{"", "DAT", "DAT", "DAT"};
    }

    void dialogKeepsWhatTheLastUseSet() {
        QFETCH(QStringList, commands);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, extensions);
        WindowFixture f;
        f.WriteDefaultRegister(TwoPeople);
        frmAdr& w = f.Start();
        const QByteArray data = ReadBytes(f.DataPath());
        for (const QString& command : commands) {
            Run(w, command); // cancelled
            QCOMPARE(w.CmDialog.Action(), command == "saveas" ? 2 : 1);
        }
        QCOMPARE(f.services.dialogs.size(), commands.size());
        for (int i = 0; i < commands.size(); ++i) {
            const FileDialogRequest& r = f.services.dialogs[i];
            QCOMPARE(r.form, commands[i] == "saveas" ? FileDialogRequest::Form::Save
                                                     : FileDialogRequest::Form::Open);
            QCOMPARE(r.filter, QStringLiteral("DATA FILE|*.DAT"));
            QCOMPARE(r.initDir, f.dir.path());
            QCOMPARE(r.title, titles[i]);
            QCOMPARE(r.defaultExt, extensions[i]);
            QCOMPARE(r.fileName, QString());
        }
        // Cancelling changed nothing.
        QCOMPARE(ListTexts(*w.AdressLista), (QStringList{"Berg, Anna", "Ek, Bo"}));
        QCOMPARE(w.AdressLista->ListIndex(), 0);
        QCOMPARE(w.DataPath, f.DataPath());
        QCOMPARE(w.SlotCount, 2);
        QCOMPARE(ReadBytes(f.DataPath()), data);
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files).size(), 2);
        QVERIFY(f.services.boxes.isEmpty());
        QCOMPARE(f.services.beeps, 0);
    }

    // New on a name that does not exist: an empty register with an upper-case
    // "CMT" comments file, which Open's lower-case "cmt" finds again.
    void newCreatesARegisterThatOpenFindsWithItsComments() {
        WindowFixture f;
        f.WriteDefaultRegister(TwoPeople);
        frmAdr& w = f.Start();
        const QByteArray oldData = ReadBytes(f.DataPath());
        const QString kunder = f.dir.filePath("kunder.dat");
        const QString kunderCmt = f.dir.filePath("kunder.CMT");

        Choose(f, kunder);
        w.FileNew_Click();
        QCOMPARE(QFileInfo(kunder).size(), 0);
        QCOMPARE(QFileInfo(kunderCmt).size(), 0);
        QVERIFY(!HoldsExactName(f.dir.path(), "kunder.cmt"));
        QCOMPARE(w.DataPath, kunder);
        QCOMPARE(w.CommentPath, kunderCmt);
        QCOMPARE(w.SlotCount, 0);
        QCOMPARE(w.AdressLista->ListCount(), 0);
        QVERIFY(InBrowseMode(w));
        // Nothing listed: the caption and the boxes stay as they were.
        QCOMPARE(w.windowTitle(), QStringLiteral("Adress Register    2  Poster"));
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Berg"));
        // The replaced register is closed at once.
        QVERIFY(Unlocked(f.DataPath(), f.CommentPath()));

        AddRecord(w, "Öberg", "Olle", "ny kund");
        QCOMPARE(QFileInfo(kunder).size(), 200);
        QCOMPARE(ReadBytes(kunderCmt), QByteArray("ny kund"));
        QCOMPARE(ReadBytes(f.DataPath()), oldData);

        // A chosen name does not carry over: the next request starts empty,
        // and a cancel leaves the new register open.
        w.FileOpen_Click();
        QCOMPARE(f.services.dialogs.last().fileName, QString());
        QCOMPARE(w.DataPath, kunder);
        QCOMPARE(ListTexts(*w.AdressLista), QStringList{"Öberg, Olle"});

        Choose(f, f.DataPath());
        w.FileOpen_Click();
        QCOMPARE(w.AdressLista->ListCount(), 2);
        Choose(f, kunder);
        w.FileOpen_Click();
        QCOMPARE(w.CommentPath, FoundInOtherCase(kunderCmt, f.dir.filePath("kunder.cmt")));
        QCOMPARE(ListTexts(*w.AdressLista), QStringList{"Öberg, Olle"});
        QCOMPARE(w.CommentsBox->Text(), QStringLiteral("ny kund"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Adress Register    1  Poster"));
    }

    // New on an existing register opens it unlisted; new records go after its
    // slots, deleted ones included, and its own comments file is used.
    void newOnAnExistingRegisterAddsAfterItsSlots() {
        WindowFixture f;
        f.WriteDefaultRegister(TwoPeople);
        frmAdr& w = f.Start();
        const QString gamla = f.dir.filePath("gamla.dat");
        const QString gamlaCmt = f.dir.filePath("gamla.cmt");
        WriteRegister(gamla, gamlaCmt,
                      {{"Al", "Ada", "x"}, {"Bo", "Bea", "", true}, {"Cy", "Cia"}});

        Choose(f, gamla);
        w.FileNew_Click();
        QCOMPARE(w.SlotCount, 3);
        QCOMPARE(w.CommentPath, FoundInOtherCase(gamlaCmt, f.dir.filePath("gamla.CMT")));
        QVERIFY(!HoldsExactName(f.dir.path(), "gamla.CMT"));
        QCOMPARE(w.AdressLista->ListCount(), 0);

        AddRecord(w, "Dal", "Dan", "y");
        QCOMPARE(QFileInfo(gamla).size(), 800);
        QCOMPARE(ReadBytes(gamlaCmt), QByteArray("xy"));
        Choose(f, gamla);
        w.FileOpen_Click();
        QCOMPARE(ListTexts(*w.AdressLista), (QStringList{"Al, Ada", "Cy, Cia", "Dal, Dan"}));
    }

    // The dialog adds "DAT" to a name typed without an extension; beside an
    // existing kunder.dat that name is kunder.dat, as register names ignore case.
    void newAndOpenFindTheDataFileWhateverTheCase_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("new") << "new";
        QTest::newRow("open") << "open";
    }

    void newAndOpenFindTheDataFileWhateverTheCase() {
        QFETCH(QString, command);
        WindowFixture f;
        frmAdr& w = f.Start();
        const QString kunder = f.dir.filePath("kunder.dat");
        WriteRegister(kunder, f.dir.filePath("kunder.cmt"), {{"Al", "Ada"}});
        Choose(f, f.dir.filePath("kunder.DAT"));
        Run(w, command);
        QCOMPARE(w.DataPath, FoundInOtherCase(kunder, f.dir.filePath("kunder.DAT")));
        QCOMPARE(w.SlotCount, 1);
        QVERIFY(!HoldsExactName(f.dir.path(), "kunder.DAT"));
    }

    // A failing New or Open ends silently and leaves the open register the
    // register: its paths, files and slot counter, so the next save lands in
    // it. Only a name too short for a comments path ends before the list is
    // cleared.
    void failingNewOrOpenKeepsTheOpenRegister_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("listCleared");
        for (const QString command : {"new", "open"}) {
            const QByteArray c = command.toLatin1();
            QTest::newRow(c + ": name too short") << command << "short" << false;
            QTest::newRow(c + ": data file is a directory") << command << "datadir" << true;
            QTest::newRow(c + ": comments file is a directory") << command << "cmtdir" << true;
            QTest::newRow(c + ": open in another program") << command << "locked" << true;
            QTest::newRow(c + ": comments file held by another register")
                << command << "cmtheld" << true;
            QTest::newRow(c + ": data file is a pipe") << command << "datafifo" << true;
            QTest::newRow(c + ": data file leads to a device") << command << "datadevice" << true;
            QTest::newRow(c + ": comments file is a pipe") << command << "cmtfifo" << true;
        }
    }

    void failingNewOrOpenKeepsTheOpenRegister() {
        QFETCH(QString, command);
        QFETCH(QString, setup);
        QFETCH(bool, listCleared);
        SKIP_ON_WINDOWS_IF(setup == "datafifo" || setup == "datadevice" || setup == "cmtfifo",
                           LinuxOnly::SpecialFiles);
        WindowFixture f;
        f.WriteDefaultRegister(TwoPeople);
        frmAdr& w = f.Start();
        QFile* const dataFile = w.DataFile.get();
        const QByteArray comments = ReadBytes(f.CommentPath());
        const QString other = f.dir.filePath("annat.dat");
        const QString otherCmt =
            f.dir.filePath(command == "new" ? QStringLiteral("annat.CMT") : "annat.cmt");
        std::optional<RegisterFiles> holder;
        if (setup == "short") {
            Choose(f, "a.dt");
        } else {
            if (setup == "datadir")
                QVERIFY(QDir(f.dir.path()).mkdir("annat.dat"));
            else if (setup == "cmtdir")
                QVERIFY(QDir(f.dir.path()).mkdir(QFileInfo(otherCmt).fileName()));
            else if (setup == "cmtheld")
                holder = std::move(*OpenRegisterFiles(f.dir.filePath("tredje.dat"), otherCmt));
            else if (setup == "datafifo")
                QVERIFY(MakeFifo(other));
            else if (setup == "datadevice")
                QVERIFY(QFile::link(QStringLiteral("/dev/zero"), other));
            else if (setup == "cmtfifo")
                QVERIFY(MakeFifo(otherCmt));
            else
                holder = std::move(*OpenRegisterFiles(other, otherCmt));
            Choose(f, other);
        }

        Run(w, command);
        QCOMPARE(w.AdressLista->ListCount(), listCleared ? 0 : 2);
        QCOMPARE(w.DataPath, f.DataPath());
        QCOMPARE(w.CommentPath, f.CommentPath());
        QCOMPARE(w.DataFile.get(), dataFile);
        QCOMPARE(w.SlotCount, 2);
        QCOMPARE(w.windowTitle(), QStringLiteral("Adress Register    2  Poster"));
        QVERIFY(InBrowseMode(w));
        QVERIFY(f.services.boxes.isEmpty());
        // The half-opened register was let go.
        if (setup == "cmtdir" || setup == "cmtfifo" || setup == "cmtheld")
            QVERIFY(Unlocked(other, f.dir.filePath("annat.txt")));

        AddRecord(w, "Ny", "Post", "sparad");
        QCOMPARE(QFileInfo(f.DataPath()).size(), 600);
        QCOMPARE(ReadBytes(f.CommentPath()), comments + "sparad");
        QVERIFY(f.services.boxes.isEmpty());
    }

    // A vCard or CSV file chosen in New or Open (someone looking for a way to
    // import) is refused with a message that says what it seems to be and
    // how to import it; nothing is created beside it, nothing written into
    // it, and the open register stays the one that takes the next save.
    void fileThatIsNoRegisterIsRefused_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("advice");
        const QByteArray vcard = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Berg;Anna;;;\r\nFN:Anna "
                                 "Berg\r\nEND:VCARD\r\n";
        const QByteArray csv = "EfterNamn,FörNamn\nBerg,Anna\nEk,Bo\n";
        QTest::newRow("new, a vCard file")
            << "new"
            << "kontakter.vcf" << vcard << "adress import --format vcard";
        QTest::newRow("new, a CSV file named .dat")
            << "new"
            << "kontakter.dat" << csv << "adress import --format csv";
        // Open offers a contacts file for import (below); other text it refuses.
        QTest::newRow("open, a text file")
            << "open"
            << "brev.dat" << QByteArray("Hej Anna!\nTack för senast.\n")
            << "adress import --format vcard";
    }
    void fileThatIsNoRegisterIsRefused() {
        QFETCH(QString, command);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, advice);
        WindowFixture f;
        f.WriteDefaultRegister(TwoPeople);
        frmAdr& w = f.Start();
        QFile* const dataFile = w.DataFile.get();
        const QString path = f.dir.filePath(name);
        WriteBytes(path, bytes);
        const QStringList names = QDir(f.dir.path()).entryList(QDir::Files, QDir::Name);

        Choose(f, path);
        Run(w, command);
        QCOMPARE(f.services.boxes.size(), 1);
        const QString text = f.services.boxes[0].text;
        QVERIFY2(text.contains(advice) && text.contains(QDir::toNativeSeparators(path)),
                 qPrintable(text));
        QCOMPARE(w.DataPath, f.DataPath());
        QCOMPARE(w.DataFile.get(), dataFile);
        QCOMPARE(w.SlotCount, 2);
        QVERIFY(InBrowseMode(w));
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files, QDir::Name), names);

        AddRecord(w, "Ny", "Post", "sparad");
        QCOMPARE(QFileInfo(f.DataPath()).size(), 600);
        QCOMPARE(ReadBytes(path), bytes);
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files, QDir::Name), names);
    }

    // A vCard or CSV file chosen in Open is offered for import into the
    // register that is open, with the question a dropped file gets: the list
    // and the register stay as they were until the answer, and after a
    // Cancel; Lägg till adds the people to the open register.
    void openOfContactsFileOffersImport_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("add");
        const QByteArray vcard = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Berg;Anna;;;\r\nFN:Anna "
                                 "Berg\r\nEND:VCARD\r\n";
        const QByteArray csv = "EfterNamn,FörNamn\nBerg,Anna\n";
        QTest::newRow("a vCard file, Cancel") << "kontakter.vcf" << vcard << false;
        QTest::newRow("a vCard file, Lägg till") << "kontakter.vcf" << vcard << true;
        QTest::newRow("a CSV file named .dat, Lägg till") << "kontakter.dat" << csv << true;
    }
    void openOfContactsFileOffersImport() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, add);
        WindowFixture f;
        f.WriteDefaultRegister(TwoPeople);
        frmAdr& w = f.Start();
        QFile* const dataFile = w.DataFile.get();
        const QStringList listed = ListTexts(*w.AdressLista);
        const QString path = f.dir.filePath(name);
        WriteBytes(path, bytes);
        const QStringList names = QDir(f.dir.path()).entryList(QDir::Files, QDir::Name);
        QStringList listedAtTheQuestion;
        f.services.boxAnswers = {add ? MsgAnswer::Ok : MsgAnswer::Cancel};

        Choose(f, path);
        Run(w, "open");
        QVERIFY(!f.services.boxes.isEmpty());
        const QString question = f.services.boxes[0].text;
        QCOMPARE(f.services.boxes[0].buttons, MsgButtons::AddCancel);
        const QString shown = QDir::toNativeSeparators(path);
        QVERIFY2(
            question.startsWith(frmAdr::tr("%1 is a file of contacts, not a register. The "
                                           "register that is open stays open.")
                                    .arg(shown)) &&
                question.contains(
                    frmAdr::tr("Add %n person(s) from %1 to the register?", nullptr, 1).arg(shown)),
            qPrintable(question));
        QCOMPARE(w.DataPath, f.DataPath());
        QCOMPARE(w.DataFile.get(), dataFile);
        QVERIFY(InBrowseMode(w));
        QCOMPARE(ReadBytes(path), bytes);
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files, QDir::Name), names);
        if (add) {
            QCOMPARE(f.services.boxes.size(), 2);
            QCOMPARE(w.SlotCount, 3);
            QCOMPARE(w.AdressLista->ListCount(), listed.size() + 1);
            QVERIFY(ListTexts(*w.AdressLista).contains(QStringLiteral("Berg, Anna")));
        } else {
            QCOMPARE(f.services.boxes.size(), 1);
            QCOMPARE(w.SlotCount, 2);
            QCOMPARE(ListTexts(*w.AdressLista), listed);
            // A save goes into the register still shown.
            AddRecord(w, "Ny", "Post", "sparad");
            QCOMPARE(QFileInfo(f.DataPath()).size(), 600);
        }
    }

    // Open lists the register, selects and shows its first entry and counts
    // it in the caption; a register without live records lists nothing.
    void openListsAndShowsTheRegister() {
        WindowFixture f;
        f.WriteDefaultRegister(TwoPeople);
        frmAdr& w = f.Start();
        const QString kunder = f.dir.filePath("kunder.dat");
        WriteRegister(kunder, f.dir.filePath("kunder.cmt"),
                      {{"Östen", "Olle"}, {"Gone", "Away", "", true}, {"Al", "Ada", "kommentar"}});
        Choose(f, kunder);
        w.FileOpen_Click();
        QCOMPARE(ListTexts(*w.AdressLista), (QStringList{"Al, Ada", "Östen, Olle"}));
        QCOMPARE(w.AdressLista->ListIndex(), 0);
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Al"));
        QCOMPARE(w.CommentsBox->Text(), QStringLiteral("kommentar"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Adress Register    2  Poster"));
        QCOMPARE(w.SlotCount, 3);
        QCOMPARE(QApplication::focusWidget(), w.AdressLista);
        QVERIFY(Unlocked(f.DataPath(), f.CommentPath()));

        // Opening the open register again lists it again.
        Choose(f, kunder);
        w.FileOpen_Click();
        QCOMPARE(w.AdressLista->ListCount(), 2);
        QCOMPARE(w.DataPath, kunder);

        const QString tom = f.dir.filePath("tom.dat");
        WriteRegister(tom, f.dir.filePath("tom.cmt"), {{"Gone", "Away", "", true}});
        Choose(f, tom);
        w.FileOpen_Click();
        QCOMPARE(w.AdressLista->ListCount(), 0);
        QCOMPARE(w.AdressLista->ListIndex(), -1);
        QCOMPARE(w.windowTitle(), QStringLiteral("Adress Register    0  Poster"));
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Al"));
        QCOMPARE(w.SlotCount, 1);
    }

    // Save As copies the whole register, records saved in this run included;
    // the copy opens with its comments, and the window goes on with the
    // register it had open.
    void saveAsCopiesTheWholeRegister() {
        WindowFixture f;
        f.WriteDefaultRegister(TwoPeople);
        frmAdr& w = f.Start();
        AddRecord(w, "Ny", "Post", "kommentar");
        const QString kopia = f.dir.filePath("kopia.dat");
        Choose(f, kopia);
        w.FileSaveAs_Click();
        QCOMPARE(ReadBytes(kopia), ReadBytes(f.DataPath()));
        QCOMPARE(ReadBytes(f.dir.filePath("kopia.cmt")), ReadBytes(f.CommentPath()));
        QCOMPARE(QFileInfo(kopia).size(), 600);
        QCOMPARE(w.SaveAsPath, kopia);
        QCOMPARE(w.DataPath, f.DataPath());
        QCOMPARE(w.AdressLista->ListCount(), 3);
        // No temporary file left beside the copy.
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"Adress.cmt", "Adress.dat", "kopia.cmt", "kopia.dat"}));

        // Existing files are replaced whole, the comments file found in any case.
        const QString gammal = f.dir.filePath("gammal.dat");
        WriteBytes(gammal, QByteArray(5000, 'x'));
        WriteBytes(f.dir.filePath("gammal.CMT"), QByteArray(9000, 'y'));
        Choose(f, gammal);
        w.FileSaveAs_Click();
        QCOMPARE(ReadBytes(gammal), ReadBytes(f.DataPath()));
        QCOMPARE(ReadBytes(f.dir.filePath("gammal.CMT")), ReadBytes(f.CommentPath()));
        QVERIFY(!HoldsExactName(f.dir.path(), "gammal.cmt"));
        QVERIFY(f.services.boxes.isEmpty());

        Choose(f, kopia);
        w.FileOpen_Click();
        QCOMPARE(ListTexts(*w.AdressLista), (QStringList{"Berg, Anna", "Ek, Bo", "Ny, Post"}));
        QCOMPARE(w.CommentsBox->Text(), QStringLiteral("första"));
        w.AdressLista->SetListIndex(2);
        QCOMPARE(w.CommentsBox->Text(), QStringLiteral("kommentar"));
    }

    // The copy must never replace a file of the open register, however the
    // target names it. A cancel does nothing and says nothing; every other
    // copy not made is reported with the file and the reason.
    void saveAsLeavesTheOpenRegisterWhole_data() {
        QTest::addColumn<QString>("target");  // in the register's folder
        QTest::addColumn<QString>("link");    // made a link to this file first
        QTest::addColumn<QString>("failing"); // named in the message; none for a cancel
        QTest::newRow("cancel") << ""
                                << ""
                                << "";
        QTest::newRow("the data file") << "Adress.dat"
                                       << ""
                                       << "Adress.dat";
        QTest::newRow("the data file, spelt otherwise") << "./sub/../Adress.dat"
                                                        << ""
                                                        << "./sub/../Adress.dat";
        QTest::newRow("a link to the data file") << "länk.dat"
                                                 << "Adress.dat"
                                                 << "länk.dat";
        QTest::newRow("the data file in other case") << "ADRESS.DAT"
                                                     << ""
                                                     << "ADRESS.DAT";
        QTest::newRow("the comments file") << "Adress.cmt"
                                           << ""
                                           << "Adress.cmt";
        QTest::newRow("a link to the comments file") << "länk.cmt"
                                                     << "Adress.cmt"
                                                     << "länk.cmt";
        QTest::newRow("the comments file in other case") << "adress.CMT"
                                                         << ""
                                                         << "adress.CMT";
        QTest::newRow("a name whose comments file is the open one") << "Adress.txt"
                                                                    << ""
                                                                    << "Adress.cmt";
        QTest::newRow("a folder that does not exist") << "saknas/kopia.dat"
                                                      << ""
                                                      << "saknas/kopia.dat";
    }

    void saveAsLeavesTheOpenRegisterWhole() {
        QFETCH(QString, target);
        QFETCH(QString, link);
        QFETCH(QString, failing);
        SKIP_ON_WINDOWS_IF(!link.isEmpty(), LinuxOnly::SymbolicLinks);
        WindowFixture f;
        f.WriteDefaultRegister(TwoPeople);
        frmAdr& w = f.Start();
        QVERIFY(QDir(f.dir.path()).mkdir("sub"));
        if (!link.isEmpty())
            QVERIFY(QFile::link(f.dir.filePath(link), f.dir.filePath(target)));
        const QStringList before =
            QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const QByteArray data = ReadBytes(f.DataPath());
        const QByteArray comments = ReadBytes(f.CommentPath());
        Choose(f, target.isEmpty() ? std::optional<QString>() : f.dir.filePath(target));

        w.FileSaveAs_Click();
        QCOMPARE(ReadBytes(f.DataPath()), data);
        QCOMPARE(ReadBytes(f.CommentPath()), comments);
        QCOMPARE(
            QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            before);
        if (failing.isEmpty()) {
            QVERIFY(f.services.boxes.isEmpty());
        } else {
            QCOMPARE(f.services.boxes.size(), 1);
            QVERIFY2(f.services.boxes[0].text.contains(
                         QDir::toNativeSeparators(f.dir.filePath(failing))),
                     qPrintable(f.services.boxes[0].text));
            QCOMPARE(f.services.boxes[0].icon, MsgIcon::Stop);
        }
        QCOMPARE(w.AdressLista->ListCount(), 2);
        QVERIFY(InBrowseMode(w));
        AddRecord(w, "Ny", "Post", "sparad"); // the register still takes records
        QCOMPARE(QFileInfo(f.DataPath()).size(), 600);
        QCOMPARE(ReadBytes(f.CommentPath()), comments + "sparad");
    }

    // A copy that cannot be made is reported in words, with the file it
    // concerns, and an existing copy keeps every byte: the file-size limit
    // part-way, a pipe or a device as target (never waited on), the files of
    // a register open in another window.
    void saveAsReportsACopyNotMade_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("reason"); // a part of it
        // The system's reason, in the system's words: only its file is checked.
        QTest::newRow("file-size limit") << "fsize"
                                         << "kopia.dat"
                                         << "kopia.dat" << QString();
        QTest::newRow("a pipe") << "fifo"
                                << "rör.dat"
                                << "rör.dat"
                                << "pipe";
        QTest::newRow("a device") << ""
                                  << "/dev/full"
                                  << "/dev/full"
                                  << "device";
        QTest::newRow("a register open in another window") << "open"
                                                           << "kopia.dat"
                                                           << "kopia.dat"
                                                           << "already open";
    }

    void saveAsReportsACopyNotMade() {
        QFETCH(QString, fault);
        QFETCH(QString, target);
        QFETCH(QString, failing);
        QFETCH(QString, reason);
        SKIP_ON_WINDOWS_IF(fault == "fsize", LinuxOnly::FileSizeLimit);
        SKIP_ON_WINDOWS_IF(fault == "fifo" || target.startsWith(u'/'), LinuxOnly::SpecialFiles);
        WindowFixture f;
        f.WriteDefaultRegister(TwoPeople);
        frmAdr& w = f.Start();
        const QString kopia = f.dir.filePath("kopia.dat");
        const QByteArray old = SlotOf(MakePost("Gammal", "Kopia")).repeated(40);
        WriteRegister(kopia, f.dir.filePath("kopia.cmt"), {});
        WriteBytes(kopia, old);
        std::optional<RegisterFiles> other;
        if (fault == "fifo")
            QVERIFY(MakeFifo(f.dir.filePath(target)));
        if (fault == "open")
            other = std::move(*OpenRegisterFiles(kopia, f.dir.filePath("kopia.cmt")));
        const QString targetPath = target.startsWith(u'/') ? target : f.dir.filePath(target);
        const QString failingPath = failing.startsWith(u'/') ? failing : f.dir.filePath(failing);
        Choose(f, targetPath);
        {
            std::optional<FileSizeLimit> fsize;
            if (fault == "fsize")
                fsize.emplace(100);
            w.FileSaveAs_Click();
        }
        QCOMPARE(f.services.boxes.size(), 1);
        const QString text = f.services.boxes[0].text;
        QVERIFY2(text.contains(QDir::toNativeSeparators(failingPath)) && text.contains(reason),
                 qPrintable(text));
        QVERIFY2(!text.contains("Unknown error"), qPrintable(text));
        QCOMPARE(f.services.boxes[0].icon, MsgIcon::Stop);
        QCOMPARE(ReadBytes(kopia), old);
        QCOMPARE(QFileInfo(f.dir.filePath("kopia.cmt")).size(), 0);
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"Adress.cmt", "Adress.dat", "kopia.cmt", "kopia.dat"}));
        QVERIFY(InBrowseMode(w));
        QCOMPARE(w.AdressLista->ListCount(), 2);
    }

    // In edit mode the menu and each of its items are disabled, so that no
    // command runs under an edit, however it is reached: a trigger, or an
    // assistive tool pressing the item it was told is enabled.
    void menuWorksInBrowseModeOnly_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("way");
        for (const char* item : {"Ny", "Öppna", "Spara som ...", "Avsluta"}) {
            for (const char* way : {"trigger", "accessibility"})
                QTest::addRow("%s, %s", item, way) << QString::fromUtf8(item) << way;
        }
    }

    void menuWorksInBrowseModeOnly() {
        QFETCH(QString, item);
        QFETCH(QString, way);
        WindowFixture f;
        f.WriteDefaultRegister(TwoPeople);
        frmAdr& w = f.Start();
        QAction* action = nullptr;
        for (QAction* a : w.FileMenu->actions()) {
            if (a->text() == item)
                action = a;
        }
        QVERIFY(action);
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(w.FileMenu);
        QVERIFY(menu);
        QAccessibleInterface* accessible = nullptr;
        for (int i = 0; i < menu->childCount(); ++i) {
            if (menu->child(i)->text(QAccessible::Name) == item)
                accessible = menu->child(i);
        }
        QVERIFY(accessible);
        const auto press = [&] {
            if (way == "trigger")
                action->trigger();
            else
                accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QCoreApplication::processEvents();
        };

        w.EditButton_Click();
        w.EfterNamn->SetText(QStringLiteral("Bergström"));
        QVERIFY(!w.FileMenu->menuAction()->isEnabled());
        QVERIFY(!action->isEnabled());
        QVERIFY(accessible->state().disabled);
        press();
        QVERIFY(f.services.dialogs.isEmpty());
        QVERIFY(w.isVisible());
        QVERIFY(w.OkButton->isVisible());
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Bergström"));
        QCOMPARE(w.DataPath, f.DataPath());

        w.CancelButton_Click();
        QVERIFY(InBrowseMode(w));
        QVERIFY(action->isEnabled());
        QVERIFY(!accessible->state().disabled);
        press();
        if (item == "Avsluta")
            QVERIFY(!w.isVisible());
        else
            QCOMPARE(f.services.dialogs.size(), 1);
    }

    // Quit closes the window, and with it every register opened in the run.
    void quitClosesEveryRegister() {
        WindowFixture f;
        f.WriteDefaultRegister(TwoPeople);
        frmAdr& w = f.Start();
        const QString a = f.dir.filePath("a.dat");
        const QString b = f.dir.filePath("b.dat");
        Choose(f, a);
        w.FileNew_Click();
        Choose(f, b);
        w.FileOpen_Click();
        QCOMPARE(w.DataPath, b);
        w.FileQuit->trigger();
        QVERIFY(!w.isVisible());
        QVERIFY(!w.DataFile && !w.CommentFile);
        for (const QString& path : {f.DataPath(), a, b})
            QVERIFY2(Unlocked(path, path + ".x"), qPrintable(path));
    }

    // Qt's dialog as the program shows it: the filter finds data files
    // whatever the case of their extension, and a request without a title
    // shows the dialog's own.
    void qtDialogShowsDataFilesWhateverTheCase_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shownTitle");
        QTest::addColumn<int>("acceptMode");
        QTest::newRow("open, own title") << 0 << ""
                                         << "Open" << int(QFileDialog::AcceptOpen);
        QTest::newRow("open, New's title")
            << 0 << "Enter new file's name"
            << "Enter new file's name" << int(QFileDialog::AcceptOpen);
        QTest::newRow("save") << 1 << "Spara fil som ..."
                              << "Spara fil som ..." << int(QFileDialog::AcceptSave);
    }

    void qtDialogShowsDataFilesWhateverTheCase() {
        QFETCH(int, form);
        QFETCH(QString, title);
        QFETCH(QString, shownTitle);
        QFETCH(int, acceptMode);
        QTemporaryDir dir;
        for (const char* name : {"Adress.dat", "KUNDER.DAT", "brev.txt", "lista.DATA"})
            WriteBytes(dir.filePath(name), {});
        FileDialogRequest request;
        request.form = form ? FileDialogRequest::Form::Save : FileDialogRequest::Form::Open;
        request.filter = "DATA FILE|*.DAT";
        request.initDir = dir.path();
        request.title = title;
        request.defaultExt = "DAT";
        QFileDialog dialog;
        SetUpFileDialog(dialog, request);
        QCOMPARE(dialog.windowTitle(), shownTitle);
        QCOMPARE(int(dialog.acceptMode()), acceptMode);
        QCOMPARE(dialog.fileMode(), QFileDialog::AnyFile); // New names files that do not exist
        QCOMPARE(dialog.defaultSuffix(), QStringLiteral("DAT"));
        QCOMPARE(QDir(dialog.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());

        dialog.show();
        auto* view = dialog.findChild<QListView*>("listView");
        QVERIFY(view);
        auto shown = [view] {
            QStringList names;
            for (int i = 0; i < view->model()->rowCount(view->rootIndex()); ++i)
                names << view->model()->index(i, 0, view->rootIndex()).data().toString();
            names.sort();
            return names;
        };
        QTRY_COMPARE(shown(), (QStringList{"Adress.dat", "KUNDER.DAT"}));
    }
};

QTEST_MAIN(TestFileMenu)
#include "test_filemenu.moc"
