// Start-up and browsing: the real window, offscreen, with fake services.
#include "register/NameOrder.h"
#include "register/RecordStore.h"
#include "register/RegisterFiles.h"
#include "tests/AwkwardNames.h"
#include "tests/FileFaults.h"
#include "tests/LinuxOnly.h"
#include "tests/WindowFixture.h"

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

// Runs the address window against small registers and checks what its controls show and what its
// files hold afterwards. Most tests write the register files first, then call Start on the
// fixture, then act on the controls by clicks, keys or direct calls to the handlers. The order
// matters, because the register is read at the first activation and not at later ones. Message
// boxes and the end status land in the fake services, so a failed start is checked there. Tests of
// captions and layout build the window without starting it.
class TestWindowBrowse : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test. The default locale belongs to the whole process, so every
    // window built later gets the Swedish one, whatever the machine is set to.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden)); }

    // The window is built but never activated, so the title has no record count yet. isHidden is
    // asked instead of isVisible because isVisible is false for every child of a window that is
    // not shown, which would prove nothing.
    void buttonsHiddenBeforeFirstActivation() {
        FakeServices services;
        frmAdr w(services);
        for (QPushButton* b :
             {w.AddButton, w.OkButton, w.EditButton, w.CancelButton, w.DeleteButton})
            QVERIFY(b->isHidden());
        QCOMPARE(w.windowTitle(), QStringLiteral("Adress Register"));
        QCOMPARE(w.Activated, false);
    }

    // An empty directory is a normal first start and not an error: both files are made, the data
    // file has no bytes, and no message box appears. With nothing listed, the index is -1 and the
    // boxes are empty.
    void firstStartInEmptyDirectory() {
        WindowFixture f;
        frmAdr& w = f.Start();
        QVERIFY(QFileInfo(f.DataPath()).isFile());
        QVERIFY(QFileInfo(f.CommentPath()).isFile());
        QCOMPARE(QFileInfo(f.DataPath()).size(), 0);
        QCOMPARE(w.AdressLista->ListCount(), 0);
        QCOMPARE(w.AdressLista->ListIndex(), -1);
        QCOMPARE(w.EfterNamn->Text(), QString());
        QCOMPARE(w.CommentsBox->Text(), QString());
        QVERIFY(InBrowseMode(w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Adress Register    0  Poster"));
        QCOMPARE(w.SlotCount, 0);
        QCOMPARE(w.DataPath, f.DataPath());
        QVERIFY(f.services.boxes.isEmpty());
    }

    void listsLiveRecordsInSwedishOrder() {
        WindowFixture f;
        f.WriteDefaultRegister({{"Östen", "Olle", "ö-kommentar"},
                                {"Zorro", "Zed"},
                                {"Berg", "Borttagen", "", true},
                                {"ärlig", "Ärla"},
                                {"Adam", "Anna", "Första\r\nraden"},
                                {"Åsa", "Åke"},
                                {"apa", "Axel"},
                                {"", ""}});
        frmAdr& w = f.Start();
        QCOMPARE(ListTexts(*w.AdressLista),
                 (QStringList{", ", "Adam, Anna", "apa, Axel", "Zorro, Zed", "Åsa, Åke",
                              "ärlig, Ärla", "Östen, Olle"}));
        // Each row carries the number of its slot in the file, counted from 1. "Adam" was written
        // fifth and is listed second, so row 1 holds 5. Slot 3 is missing because that record is
        // deleted.
        const QList<qint32> slotOrder = {8, 5, 7, 2, 6, 4, 1};
        for (int i = 0; i < slotOrder.size(); ++i)
            QCOMPARE(w.AdressLista->ItemData(i), slotOrder[i]);
        // Deleted slots are not listed but are counted, so new records go after them.
        QCOMPARE(w.SlotCount, 8);
        // The title counts listed records, not slots: eight slots less one deleted gives 7.
        QCOMPARE(w.windowTitle(), QStringLiteral("Adress Register    7  Poster"));
        QCOMPARE(w.AdressLista->ListIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), w.AdressLista);
        QVERIFY(InBrowseMode(w));
    }

    // A long register opens with its first screen before the rest is in
    // order; what the window shows and does is that of the finished order.
    void longRegisterOpensInFullOrder() {
        // Each text is cut at its first ", " into surname and first name, so a text without that
        // separator would give wrong names. The window joins the two again when it lists them.
        QList<FixtureRecord> records;
        for (const QString& text : AwkwardListTexts()) {
            const qsizetype comma = text.indexOf(QStringLiteral(", "));
            records.append({text.left(comma), text.mid(comma + 2)});
        }
        WindowFixture f;
        f.WriteDefaultRegister(records);
        QStringList expected;
        {
            // The expected order is worked out from the file itself. The inner block closes both
            // files again before the window starts, since a register that is open elsewhere is
            // refused.
            auto files = OpenRegisterFiles(f.DataPath(), f.CommentPath());
            QVERIFY(files.ok());
            auto live = ReadLiveEntries(*files->DataFile, qint32(records.size()));
            QVERIFY(live.ok());
            const QCollator collator = ListCollator();
            // The sort is stable, so texts that the collator finds equal stay in slot order. The
            // window must list them the same way for the last comparison to hold.
            std::stable_sort(live->begin(), live->end(),
                             [&collator](const LiveEntry& a, const LiveEntry& b) {
                                 return collator.compare(a.text, b.text) < 0;
                             });
            for (const LiveEntry& e : *live)
                expected << e.text;
        }

        frmAdr& w = f.Start();
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("Adress Register    %1  Poster").arg(records.size()));
        QCOMPARE(w.AdressLista->ListIndex(), 0);
        QCOMPARE(w.AdressLista->List(0), expected[0]);
        QCOMPARE(ListEntryText(w.EfterNamn->Text(), w.FörNamn->Text()), expected[0]);
        // The search at once: the whole text of an entry a third of the way down.
        const QString sought = expected[expected.size() / 3];
        w.SearchText->setFocus();
        w.SearchText->SetText(sought);
        // Compared through the collator and not as strings, because several entries may rank as
        // equal and the search may stop at any of them.
        QCOMPARE(ListCollator().compare(w.AdressLista->List(w.AdressLista->ListIndex()), sought),
                 0);
        // The full list is compared last, so that the search above meets the list as the start
        // left it.
        QCOMPARE(ListTexts(*w.AdressLista), expected);
    }

    void selectingShowsRecordAndComment() {
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna", "Första\r\nraden"}, {"Ek", "Bo"}});
        frmAdr& w = f.Start();
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Berg"));
        QCOMPARE(w.FörNamn->Text(), QStringLiteral("Anna"));
        QCOMPARE(w.Adress->Text(), QStringLiteral("Storgatan 1"));
        QCOMPARE(w.Ort->Text(), QStringLiteral("STOCKHOLM"));
        QCOMPARE(w.PostNr->Text(), QStringLiteral("123 45"));
        QCOMPARE(w.Tel->Text(), QStringLiteral("08-123456"));
        QCOMPARE(w.Email->Text(), QStringLiteral("berg@example.se"));
        // Text gives the comment with the CRLF line ends it has in the file, while toPlainText
        // gives the editor's own form with LF. Code that saves the comment must not mix the two
        // up.
        QCOMPARE(w.CommentsBox->Text(), QStringLiteral("Första\r\nraden"));
        QCOMPARE(w.CommentsBox->toPlainText(), QStringLiteral("Första\nraden"));

        w.AdressLista->SetListIndex(1); // a handler's selection shows the record as a click does
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Ek"));
        // "Ek" has no comment, so the box must be emptied; otherwise the text of "Berg" would
        // stand under the wrong record.
        QCOMPARE(w.CommentsBox->Text(), QString());

        // The user cannot take the selection away: a click below the entries
        // and Ctrl+click on the selected entry both keep it.
        const QRect second = w.AdressLista->visualRect(w.AdressLista->model()->index(1, 0));
        QTest::mouseClick(w.AdressLista->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          second.center());
        QCOMPARE(w.AdressLista->ListIndex(), 1);
        // Three pixels above the bottom edge is far below the two rows, so this click hits no
        // entry.
        QTest::mouseClick(w.AdressLista->viewport(), Qt::LeftButton, {},
                          QPoint(5, w.AdressLista->viewport()->height() - 3));
        QCOMPARE(w.AdressLista->ListIndex(), 1);
        const QRect first = w.AdressLista->visualRect(w.AdressLista->model()->index(0, 0));
        QTest::mouseClick(w.AdressLista->viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(w.AdressLista->ListIndex(), 0);
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Berg"));
    }

    // The list places its rows itself: keys, scrolling and clicks on a list
    // longer than its window.
    void keysAndScrollingOnALongList() {
        QList<FixtureRecord> records;
        // The number is padded to two digits, so "Namn02" sorts before "Namn10" and row i of the
        // list is records[i]. The checks below rely on that.
        for (int i = 0; i < 60; ++i)
            records.append({QStringLiteral("Namn%1").arg(i, 2, 10, QLatin1Char('0')), "Bo"});
        WindowFixture f;
        f.WriteDefaultRegister(records);
        frmAdr& w = f.Start();
        ListBox& list = *w.AdressLista;
        // The rectangles are in viewport coordinates and move with the scrolling, so they are
        // worked out anew at each call and not stored.
        const auto rect = [&list](int row) { return list.visualRect(list.model()->index(row, 0)); };
        const auto inView = [&](int row) { return list.viewport()->rect().contains(rect(row)); };
        // A page moves so that the row left behind stays in view.
        const int page = list.viewport()->height() / rect(0).height() - 1;
        // With a page of one row, Page Down could not be told from Down.
        QVERIFY(page > 1);

        list.setFocus();
        list.SetListIndex(0);
        // Each step starts from the row the one before it reached. With a page of 17 the rows are
        // 1, 18, 59, 59, 42, 41, 0, 0. Down on the last row and Up on the first stay where they
        // are.
        const QList<QPair<Qt::Key, int>> steps = {
            {Qt::Key_Down, 1},           {Qt::Key_PageDown, 1 + page},
            {Qt::Key_End, 59},           {Qt::Key_Down, 59},
            {Qt::Key_PageUp, 59 - page}, {Qt::Key_Up, 58 - page},
            {Qt::Key_Home, 0},           {Qt::Key_Up, 0}};
        for (const auto& [key, row] : steps) {
            QTest::keyClick(&list, key);
            QCOMPARE(list.ListIndex(), row);
            QVERIFY(inView(row));
            QCOMPARE(w.EfterNamn->Text(), records[row].efterNamn); // Click was raised
        }

        // Selecting from code has to scroll the row into view. Moving the scroll bar afterwards
        // must be able to leave the selected row out of view, so the list may not jump back to it.
        list.SetListIndex(45);
        QVERIFY(inView(45));
        list.verticalScrollBar()->setValue(0);
        QVERIFY(inView(0));
        QVERIFY(!inView(45));
        list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
        QVERIFY(inView(59));
        // The click point is taken after the scrolling. Row 50 is only within reach of the mouse
        // because the list now stands at its end.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect(50).center());
        QCOMPARE(list.ListIndex(), 50);
        QCOMPARE(w.EfterNamn->Text(), records[50].efterNamn);
    }

    // The list is cleared and the handler is then called directly, so it runs with no row
    // selected. It must blank the boxes and not look up a slot for index -1.
    void clickWithNothingSelectedShowsEmptyBoxes() {
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna", "text"}});
        frmAdr& w = f.Start();
        w.AdressLista->Clear();
        w.AdressLista_Click();
        QCOMPARE(w.EfterNamn->Text(), QString());
        QCOMPARE(w.Email->Text(), QString());
        QCOMPARE(w.CommentsBox->Text(), QString());
    }

    // The files are replaced behind the window's back, and a second activation must not read them.
    // If it did, the list would show "Ny, Person" and the user would lose the selected row.
    void laterActivationsChangeNothing() {
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna"}, {"Ek", "Bo"}});
        frmAdr& w = f.Start();
        w.AdressLista->SetListIndex(1);
        WriteRegister(f.DataPath(), f.CommentPath(), {{"Ny", "Person"}});
        w.Form_Activate();
        QCOMPARE(ListTexts(*w.AdressLista), (QStringList{"Berg, Anna", "Ek, Bo"}));
        QCOMPARE(w.AdressLista->ListIndex(), 1);
        QCOMPARE(w.EfterNamn->Text(), QStringLiteral("Ek"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Adress Register    2  Poster"));
    }

    // Register names compare without regard to case, file names here do not:
    // start-up finds its data file as it finds a comments file, and pairs the
    // data file it found with that file's own comments.
    void startUpFindsTheRegisterWhateverTheCase_data() {
        QTest::addColumn<QString>("data");       // the register's data file, "" for none
        QTest::addColumn<QString>("comments");   // its comments file, "" for none
        QTest::addColumn<QStringList>("others"); // empty files; a trailing "/" makes a folder
        QTest::addColumn<QString>("openedData");
        QTest::addColumn<QString>("openedComments");
        QTest::newRow("both in capitals") << "ADRESS.DAT"
                                          << "ADRESS.CMT" << QStringList{} << "ADRESS.DAT"
                                          << "ADRESS.CMT";
        // The comments file takes its base name from the data file that was found: ADRESS.DAT goes
        // with ADRESS.cmt, not with Adress.cmt.
        QTest::newRow("data file in capitals") << "ADRESS.DAT"
                                               << "ADRESS.cmt" << QStringList{} << "ADRESS.DAT"
                                               << "ADRESS.cmt";
        QTest::newRow("comments file in capitals") << "Adress.dat"
                                                   << "Adress.CMT" << QStringList{} << "Adress.dat"
                                                   << "Adress.CMT";
        QTest::newRow("extensions in capitals") << "Adress.DAT"
                                                << "Adress.CMT" << QStringList{} << "Adress.DAT"
                                                << "Adress.CMT";
        // The missing comments file is made, and its name follows the data file: adress.cmt.
        QTest::newRow("no comments file yet") << "adress.dat"
                                              << "" << QStringList{} << "adress.dat"
                                              << "adress.cmt";
        QTest::newRow("the exact names before others")
            << "Adress.dat"
            << "Adress.cmt" << QStringList{"ADRESS.DAT", "ADRESS.CMT"} << "Adress.dat"
            << "Adress.cmt";
        // Two files match apart from case and neither has the exact name, so none is chosen and a
        // new empty register is made beside them.
        QTest::newRow("several in other case: the exact names are made")
            << ""
            << "" << QStringList{"ADRESS.DAT", "adress.DAT"} << "Adress.dat"
            << "Adress.cmt";
        QTest::newRow("a folder is no data file")
            << ""
            << "" << QStringList{"ADRESS.DAT/"} << "Adress.dat"
            << "Adress.cmt";
    }

    void startUpFindsTheRegisterWhateverTheCase() {
        QFETCH(QString, data);
        QFETCH(QString, comments);
        QFETCH(QStringList, others);
        QFETCH(QString, openedData);
        QFETCH(QString, openedComments);
        // The rows with extra files need names that differ only in case to exist side by side,
        // which Windows file names normally cannot.
        SKIP_ON_WINDOWS_IF(!others.isEmpty(), LinuxOnly::NamesInOtherCase);
        WindowFixture f;
        const QDir dir(f.dir.path());
        // Collects every name that may be in the directory after the start: the two opened files
        // and the extra ones. The comparison with the directory listing then shows any stray file.
        QStringList names = {openedData, openedComments};
        for (const QString& other : others) {
            if (other.endsWith(u'/'))
                QVERIFY(dir.mkdir(other.chopped(1)));
            else
                WriteBytes(dir.filePath(other), {});
            names << QString(other).remove(u'/');
        }
        const QString comment = comments.isEmpty() ? QString() : QStringLiteral("gammal kommentar");
        if (!data.isEmpty()) {
            // WriteRegister needs a path for the comments. When the row wants no such file, one
            // called "none" is written and removed again, and the record's comment is left empty
            // so that nothing refers to it.
            const QString commentFile = comments.isEmpty() ? QStringLiteral("none") : comments;
            WriteRegister(dir.filePath(data), dir.filePath(commentFile),
                          {{"Berg", "Anna", comment}});
            if (comments.isEmpty())
                QVERIFY(QFile::remove(dir.filePath(commentFile)));
        }

        frmAdr& w = f.Start();
        QVERIFY(f.services.boxes.isEmpty());
        QCOMPARE(w.DataPath, FoundInOtherCase(dir.filePath(openedData), f.DataPath()));
        QCOMPARE(w.CommentPath, FoundInOtherCase(dir.filePath(openedComments), f.CommentPath()));
        QCOMPARE(ListTexts(*w.AdressLista),
                 data.isEmpty() ? QStringList{} : QStringList{"Berg, Anna"});
        QCOMPARE(w.CommentsBox->Text(), comment);
        // No file of another name was made beside them.
        QCOMPARE(AsTheSystemComparesNames(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)),
                 AsTheSystemComparesNames(names));

        // New records go to the files found.
        const qint64 dataSize = QFileInfo(dir.filePath(openedData)).size();
        const QByteArray before = ReadBytes(dir.filePath(openedComments));
        // The add handler comes first, then the boxes are filled, then OK saves them, as a user
        // would do it.
        w.AddButton_Click();
        w.EfterNamn->SetText(QStringLiteral("Ek"));
        w.CommentsBox->SetText(QStringLiteral("ny"));
        w.OkButton_Click();
        // A slot is 200 bytes, so one new record makes the file exactly that much longer. A
        // register made at this start grows from 0 to 200.
        QCOMPARE(QFileInfo(dir.filePath(openedData)).size(), dataSize + 200);
        // New comment text goes after the old bytes, which stay as they were, so positions held by
        // earlier records remain valid.
        QCOMPARE(ReadBytes(dir.filePath(openedComments)), before + "ny");
    }

    // The setup column chooses a branch in the test below. A name that no branch tests for ends in
    // the last one, which writes the overfull register.
    void startUpFailureIsReportedAndEnds_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("inMessage");
        QTest::newRow("data file is a directory") << "dir"
                                                  << "Adress.dat";
        QTest::newRow("program directory gone") << "nodir"
                                                << "gone";
        QTest::newRow("register open elsewhere") << "locked"
                                                 << "already open";
        QTest::newRow("more records than the list holds") << "full"
                                                          << "32767";
        QTest::newRow("data file is a pipe") << "datafifo"
                                             << "pipe";
        QTest::newRow("data file leads to /dev/zero") << "datazero"
                                                      << "device";
        QTest::newRow("comments file is a pipe") << "cmtfifo"
                                                 << "pipe";
        QTest::newRow("comments file held by another register") << "cmtlocked"
                                                                << "Adress.cmt";
    }

    void startUpFailureIsReportedAndEnds() {
        QFETCH(QString, setup);
        QFETCH(QString, inMessage);
        SKIP_ON_WINDOWS_IF(setup == "datafifo" || setup == "datazero" || setup == "cmtfifo",
                           LinuxOnly::SpecialFiles);
        WindowFixture f;
        // Keeps one file open, and with it the lock, until the test ends. Without it the file
        // would close when its branch is left, and the start would succeed.
        std::unique_ptr<QFile> holder;
        QByteArray before;
        if (setup == "dir") {
            QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("Adress.dat")));
        } else if (setup == "nodir") {
            // The missing directory lies inside the fixture's own, so the message still contains
            // the path that is checked for every row.
            f.services.programDir = f.dir.filePath(QStringLiteral("gone"));
        } else if (setup == "locked") {
            auto other = OpenRegisterFiles(f.DataPath(), f.CommentPath());
            QVERIFY(other.ok());
            holder = std::move(other->DataFile);
        } else if (setup == "datafifo") {
            QVERIFY(MakeFifo(f.DataPath()));
        } else if (setup == "datazero") {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), f.DataPath()));
        } else if (setup == "cmtfifo") {
            QVERIFY(MakeFifo(f.CommentPath()));
        } else if (setup == "cmtlocked") {
            // This register has another data file but the same comments file. Only the comments
            // file is held on to, so Adress.dat is free and the refusal must name Adress.cmt.
            auto other = OpenRegisterFiles(f.dir.filePath("annat.dat"), f.CommentPath());
            QVERIFY(other.ok());
            holder = std::move(other->CommentFile);
        } else {
            QByteArray data;
            const QByteArray slot = SlotOf(MakePost("Namn", "Nummer"));
            // One record more than the 32767 the list holds, or 6,553,600 bytes. Every slot is
            // live, so none of them drops out of the count.
            for (int i = 0; i < 32768; ++i)
                data += slot;
            WriteBytes(f.DataPath(), data);
            before = data;
        }
        frmAdr& w = f.Start();
        // Exactly one box: the start ends at its first failure and does not go on to report what
        // follows from it.
        QCOMPARE(f.services.boxes.size(), 1);
        QVERIFY2(f.services.boxes[0].text.contains(inMessage),
                 qPrintable(f.services.boxes[0].text));
        QVERIFY(f.services.boxes[0].text.contains(QDir::toNativeSeparators(f.dir.path())));
        QCOMPARE(f.services.boxes[0].icon, MsgIcon::Stop);
        QCOMPARE(f.services.endStatus, std::optional<int>(1));
        QCOMPARE(w.AdressLista->ListCount(), 0);
        // Only the overfull register sets these bytes. Refusing it must leave the file as it was.
        if (!before.isEmpty())
            QCOMPARE(ReadBytes(f.DataPath()), before);
    }

    // The last column is the number of rows that must be listed, or -1 where the start has to
    // refuse the file.
    void corruptRegisterNeitherCrashesNorWrites_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("comments");
        QTest::addColumn<int>("listed");

        AdressPost bad = MakePost("Berg", "Anna");
        // Builds a slot that is sound except for the three fields given, so a row tests just the
        // deleted mark or the place of the comment.
        auto slotWith = [&](qint16 deleted, qint32 pos, qint32 len) {
            AdressPost p = bad;
            p.Deleted = deleted;
            p.CommentPos = pos;
            p.CommentLen = len;
            return SlotOf(p);
        };
        // Five slots of a fixed byte pattern that starts 13, 252 and is the same at each run.
        // Neighbouring bytes always differ, so no Deleted field in it can read as -1, and all five
        // slots count as live.
        QByteArray garbage(1000, '\0');
        for (int i = 0; i < garbage.size(); ++i)
            garbage[i] = char((i * 7919 + 13) % 256);

        // No register this program wrote: refused at the start (-1), as a
        // failed open is, with what it seems to be.
        QTest::newRow("odd length") << QByteArray(450, '\x01') << QByteArray() << -1;
        // 400 bytes is exactly two slots, so the length gives nothing away and the refusal has to
        // come from the contents.
        QTest::newRow("a text file") << QByteArray(400, 'x') << QByteArray() << -1;
        QTest::newRow("garbage bytes throughout") << garbage << QByteArray("abc") << -1;
        // A damaged register: one slot still shows what every slot this
        // program writes holds.
        QByteArray damaged = garbage;
        // Bytes 190 and 191 are the Deleted field of the first slot. Setting it to 0 is enough for
        // the file to be opened as a damaged register, with all five slots listed.
        damaged[190] = damaged[191] = '\0';
        QTest::newRow("garbage bytes, one Deleted field whole")
            << damaged << QByteArray("abc") << 5;
        QTest::newRow("NUL-filled slots") << QByteArray(400, '\0') << QByteArray() << 2;
        // Only -1 marks a deleted record. Three slots are written and two are listed.
        QTest::newRow("Deleted 1 and 0x7fff are live")
            << slotWith(1, 0, 0) + slotWith(0x7fff, 0, 0) + slotWith(-1, 0, 0) << QByteArray() << 2;
        QTest::newRow("comment position negative") << slotWith(0, -5, 3) << QByteArray("abc") << 1;
        QTest::newRow("comment length negative") << slotWith(0, 1, -3) << QByteArray("abc") << 1;
        QTest::newRow("comment length huge")
            << slotWith(0, 1, 0x7fffffff) << QByteArray("abc") << 1;
        QTest::newRow("comment past the end") << slotWith(0, 3, 5) << QByteArray("abc") << 1;
        QTest::newRow("comments file shorter than claimed")
            << slotWith(0, 1, 3) + slotWith(0, 2, 2) << QByteArray() << 2;
    }

    void corruptRegisterNeitherCrashesNorWrites() {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, comments);
        QFETCH(int, listed);
        WindowFixture f;
        WriteBytes(f.DataPath(), data);
        WriteBytes(f.CommentPath(), comments);
        frmAdr& w = f.Start();
        // A refused file gives one message and an end status, and its bytes stay untouched. The
        // return skips the checks for a window that opened.
        if (listed < 0) {
            QCOMPARE(f.services.boxes.size(), 1);
            QVERIFY(f.services.boxes[0].text.contains(QStringLiteral("adress ")));
            QVERIFY(f.services.endStatus);
            QCOMPARE(ReadBytes(f.DataPath()), data);
            return;
        }
        QCOMPARE(w.AdressLista->ListCount(), listed);
        // A register whose records point past its comments file is said to
        // be damaged, once.
        const QByteArray row = QTest::currentDataTag();
        // Only records that reach past the end of the comments file raise the message. Those with
        // a negative position or length open without one.
        const bool damaged = row == "comment length huge" || row == "comment past the end" ||
                             row == "comments file shorter than claimed";
        QCOMPARE(f.services.boxes.size(), damaged ? 1 : 0);
        f.services.boxes.clear();
        // Selecting a row shows its comment, so each bad position and length is tried here. The
        // boxes were cleared just before, so a second message about the same damage would be
        // noticed.
        for (int i = 0; i < w.AdressLista->ListCount(); ++i)
            w.AdressLista->SetListIndex(i);
        QVERIFY(f.services.boxes.isEmpty());
        QCOMPARE(ReadBytes(f.DataPath()), data);
        QCOMPARE(ReadBytes(f.CommentPath()), comments);
    }

    // Each position is relative to the control's parent, as Qt gives it, which is why the small
    // numbers repeat between the frames. At 15 twips to a pixel, a width of 205 is 3075 twips.
    void layoutFollowsTheDesign_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry"); // logical pixels, twips / 15
        QTest::newRow("Frame1") << "Frame1" << QRect(4, 4, 205, 359);
        QTest::newRow("SearchText") << "SearchText" << QRect(4, 18, 193, 19);
        QTest::newRow("AdressLista") << "AdressLista" << QRect(4, 46, 193, 308);
        QTest::newRow("Frame2") << "Frame2" << QRect(216, 4, 363, 321);
        QTest::newRow("EfterNamn") << "EfterNamn" << QRect(8, 76, 188, 24);
        QTest::newRow("CommentsBox") << "CommentsBox" << QRect(8, 254, 346, 54);
        QTest::newRow("AddButton") << "AddButton" << QRect(216, 336, 67, 27);
        QTest::newRow("OkButton") << "OkButton" << QRect(292, 336, 63, 27);
        QTest::newRow("DeleteButton") << "DeleteButton" << QRect(512, 336, 67, 27);
    }

    void layoutFollowsTheDesign() {
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        FakeServices services;
        frmAdr w(services);
        QWidget* widget = ControlNamed(w, control);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
    }

    void captionsLimitsAndMenu() {
        FakeServices services;
        frmAdr w(services);
        QCOMPARE(w.Frame1->title(), QStringLiteral(" Sök Namn"));
        QCOMPARE(w.SearchText->Tag, QStringLiteral("SEARCHSTRING"));
        QCOMPARE(w.AddButton->text(), QStringLiteral("&Ny Post"));
        QCOMPARE(w.CancelButton->text(), QStringLiteral("&Ångra"));
        QCOMPARE(w.Label6->text(), QStringLiteral("PostNummer"));
        QCOMPARE(w.EfterNamn->MaxLength(), 20);
        QCOMPARE(w.FörNamn->MaxLength(), 0);
        QCOMPARE(w.PostNr->MaxLength(), 6);
        QCOMPARE(w.Ort->MaxLength(), 20);
        QCOMPARE(w.EfterNamn->BackColor(), QColor(224, 223, 194));
        QCOMPARE(w.FileMenu->title(), QStringLiteral("Arkiv"));
        QStringList items;
        // A separator has no text of its own, so it is listed as "-". One comparison then covers
        // the captions, their order and the place of the separator.
        for (QAction* a : w.FileMenu->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(items, (QStringList{"Ny", "Öppna", "Spara som ...", "-", "Avsluta"}));
        QCOMPARE(w.centralWidget()->palette().color(QPalette::Window), QColor(0, 128, 128));
    }

    void tabOrderVisitsTheControlsInDesignOrder() {
        WindowFixture f;
        frmAdr& w = f.Start();
        // No single mode shows all the buttons, and the walk below passes over hidden ones. The
        // three missing here are therefore shown by hand.
        w.EnterEditMode(); // every button that takes part is shown in one mode or the other
        w.AddButton->show();
        w.EditButton->show();
        w.DeleteButton->show();
        const QList<QWidget*> expected = {
            w.CancelButton, w.AddButton, w.EditButton, w.DeleteButton, w.AdressLista,
            w.SearchText,   w.EfterNamn, w.FörNamn,    w.Adress,       w.PostNr,
            w.Ort,          w.Tel,       w.Email,      w.CommentsBox,  w.OkButton};
        QWidget* at = expected.first();
        for (int i = 1; i < expected.size(); ++i) {
            // The focus chain also holds widgets that Tab does not stop at, so those and the
            // hidden ones are stepped over. The chain is a ring, and the search ends because the
            // visible controls in the list above take Tab.
            at = at->nextInFocusChain();
            while (!(at->focusPolicy() & Qt::TabFocus) || !at->isVisible())
                at = at->nextInFocusChain();
            QCOMPARE(at, expected[i]);
        }
    }
};

// Widgets need a full QApplication, unlike the card tests.
QTEST_MAIN(TestWindowBrowse)
#include "test_window_browse.moc"
