// The window under faults: comments files shorter than their slots claim,
// comments too long to show, a comments file at its 2 GB limit (sparse), and
// files deleted or moved while the window has them open. What the user sees,
// and what is on the disk afterwards.
#include "register/PlatformFile.h"
#include "register/RecordStore.h"
#include "tests/LinuxOnly.h"
#include "tests/WindowFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

#include <limits>

namespace {

constexpr qint32 Max32 = std::numeric_limits<qint32>::max();

bool InEditMode(const frmAdr& w) {
    return w.OkButton->isVisible() && w.CancelButton->isVisible() && !w.AddButton->isVisible() &&
           !w.FileMenu->menuAction()->isEnabled();
}

AdressPost SlotAt(const QString& dataPath, int slot) {
    const QByteArray data = ReadBytes(dataPath);
    return DecodeSlot(data.constData() + (slot - 1) * 200);
}

// A slot of "name, X" pointing at pos and len.
QByteArray SlotPointing(const QString& name, qint32 pos, qint32 len, bool deleted = false) {
    AdressPost post = MakePost(name, QStringLiteral("X"));
    post.CommentPos = pos;
    post.CommentLen = len;
    post.Deleted = deleted ? DeletedMark : 0;
    return SlotOf(post);
}

void Type(frmAdr& w, const QString& efterNamn, const QString& comment) {
    w.EfterNamn->SetText(efterNamn);
    w.Tel->SetText(QStringLiteral("08-55 55 55"));
    w.CommentsBox->SetText(comment);
}

QStringList BoxTexts(const frmAdr& w) {
    return {w.EfterNamn->Text(), w.Tel->Text(), w.CommentsBox->Text()};
}

} // namespace

class TestWindowFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        IgnoreFileSizeSignal();
    }

    // Old records point past the comments file's end: the file cut short, an
    // empty one made beside a copied data file, or a damaged slot pointing
    // at 2,000,000,000 or past 2 GB. The window says so once, when it opens
    // the register. People added then, after a start, an Open or a New of
    // that data file, get their comments past every range an old record
    // points at (an absurd one aside), one after another: nothing is
    // refused, and no old record shows a new comment.
    void newCommentsKeepClearOfOldRecords_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QByteArray>("comments");
        QTest::addColumn<qint32>("farPos"); // the deleted slot's comment position
        QTest::addColumn<qint32>("farLen");
        QTest::addColumn<qint32>("firstPos"); // of the first new comment
        QTest::newRow("start, comments file empty") << "start" << QByteArray() << 33 << 30 << 63;
        QTest::newRow("start, comments file cut short")
            << "start" << QByteArray("Annas hem") << 33 << 30 << 63;
        QTest::newRow("start, a slot at 2,000,000,000")
            << "start" << QByteArray("Annas hem") << 2'000'000'000 << 5 << 33;
        QTest::newRow("start, a slot reaching past 2 GB")
            << "start" << QByteArray("Annas hem") << 100 << Max32 << 33;
        QTest::newRow("Open, comments file empty") << "open" << QByteArray() << 33 << 30 << 63;
        QTest::newRow("New on an existing data file")
            << "new" << QByteArray("Annas") << 2'000'000'000 << 5 << 33;
    }
    void newCommentsKeepClearOfOldRecords() {
        QFETCH(QString, how);
        QFETCH(QByteArray, comments);
        QFETCH(qint32, farPos);
        QFETCH(qint32, farLen);
        QFETCH(qint32, firstPos);
        WindowFixture f;
        const QByteArray data = SlotPointing("Berg", 1, 20) + SlotPointing("Ek", 21, 12) +
                                SlotPointing("Borta", farPos, farLen, true);
        const QString dataPath =
            how == "start" ? f.DataPath() : f.dir.filePath(QStringLiteral("kopia.dat"));
        const QString commentPath = how == "new" ? f.dir.filePath(QStringLiteral("kopia.CMT"))
                                                 : dataPath.chopped(3) + QStringLiteral("cmt");
        WriteBytes(dataPath, data);
        WriteBytes(commentPath, comments);
        frmAdr& w = f.Start();
        if (how != "start") {
            f.services.dialogAnswers.push_back(dataPath);
            how == "open" ? w.FileOpen_Click() : w.FileNew_Click();
            QCOMPARE(w.DataPath, dataPath);
        }
        if (how != "new") {
            QCOMPARE(f.services.boxes.size(), 1);
            QVERIFY2(f.services.boxes[0].text.contains(QStringLiteral("adress check")),
                     qPrintable(f.services.boxes[0].text));
            f.services.boxes.clear();
        }

        const QStringList texts = {"Cilla: ring på kvällen", "Dan", "Eva: ny adress i maj"};
        QByteArray expected = comments.leftJustified(firstPos - 1, '\0');
        for (const QString& text : texts) {
            w.AddButton_Click();
            Type(w, text.left(4), text);
            w.OkButton_Click();
            QVERIFY(f.services.boxes.isEmpty());
            QVERIFY(!InEditMode(w));
            const AdressPost added = SlotAt(dataPath, w.SlotCount);
            QCOMPARE(added.CommentPos, expected.size() + 1);
            QCOMPARE(added.CommentLen, ToCp1252(text).size());
            expected += ToCp1252(text);
        }
        QCOMPARE(w.SlotCount, 6);
        QCOMPARE(ReadBytes(commentPath), expected);
        QCOMPARE(ReadBytes(dataPath).left(data.size()), data);
    }

    // A comment longer than the box shows without lag is shown in part,
    // with a note, in a box that cannot be edited. Saving the record keeps
    // the stored comment whole, without appending anything. The sparse 2 GB
    // comment once aborted every start.
    void longCommentShownInPartAndKept_data() {
        QTest::addColumn<qint64>("length");
        QTest::newRow("100 KB") << qint64(100'000);
        QTest::newRow("2 GB, sparse") << qint64(Max32) - 4;
    }
    void longCommentShownInPartAndKept() {
        QFETCH(qint64, length);
        WindowFixture f;
        QByteArray start = "kort";
        for (int i = 0; i < 2 * MaxCommentRead; ++i)
            start += char('a' + i % 26);
        WriteBytes(f.DataPath(),
                   SlotPointing("Berg", 1, 4) + SlotPointing("Lång", 5, qint32(length)));
        WriteBytes(f.CommentPath(), start);
        QVERIFY(QFile::resize(f.CommentPath(), 4 + length));
        frmAdr& w = f.Start();
        QVERIFY(f.services.boxes.isEmpty());
        QCOMPARE(w.CommentsBox->Text(), QStringLiteral("kort"));
        QVERIFY(!w.CommentsBox->isReadOnly());

        w.AdressLista->SetListIndex(1);
        const QString shown = w.CommentsBox->Text();
        QVERIFY(shown.startsWith(QString::fromLatin1(start.mid(4, MaxCommentRead))));
        QVERIFY2(shown.contains(QLocale().toString(length)), qPrintable(shown.right(200)));
        QVERIFY(w.CommentsBox->isReadOnly());
        w.AdressLista->SetListIndex(0);
        QVERIFY(!w.CommentsBox->isReadOnly());

        // Edited and saved: the slot keeps its comment, nothing is appended.
        w.AdressLista->SetListIndex(1);
        w.EditButton_Click();
        w.Tel->SetText(QStringLiteral("070-1"));
        w.OkButton_Click();
        QVERIFY(f.services.boxes.isEmpty());
        const AdressPost saved = SlotAt(f.DataPath(), 2);
        QCOMPARE(saved.Tel, QStringLiteral("070-1"));
        QCOMPARE(saved.CommentPos, 5);
        QCOMPARE(saved.CommentLen, qint32(length));
        QCOMPARE(QFileInfo(f.CommentPath()).size(), 4 + length);
        QVERIFY(w.CommentsBox->isReadOnly());

        // Add clears the box and makes it editable again.
        w.AddButton_Click();
        QVERIFY(!w.CommentsBox->isReadOnly());
        QCOMPARE(w.CommentsBox->Text(), QString());
        w.CancelButton_Click();
    }

    // At 2 GB the comments file has no room: OK refuses with a message that
    // says so and how to compact the register, and keeps edit mode and what
    // was typed; Delete does not need the comments file and works.
    void fullCommentsFile_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("OK after Add") << "add";
        QTest::newRow("OK after Edit") << "edit";
        QTest::newRow("Delete") << "delete";
    }
    void fullCommentsFile() {
        QFETCH(QString, command);
        WindowFixture f;
        f.WriteDefaultRegister({{"Berg", "Anna", "abc"}, {"Ek", "Bo"}});
        QVERIFY(QFile::resize(f.CommentPath(), Max32));
        const QByteArray data = ReadBytes(f.DataPath());
        frmAdr& w = f.Start();
        if (command == "delete") {
            w.DeleteButton_Click();
            QCOMPARE(f.services.boxes.size(), 1); // the question only
            QVERIFY(IsDeletedRecord(SlotAt(f.DataPath(), 1)));
            QCOMPARE(ListTexts(*w.AdressLista), QStringList{"Ek, Bo"});
            QCOMPARE(QFileInfo(f.CommentPath()).size(), qint64(Max32));
            return;
        }
        command == "add" ? w.AddButton_Click() : w.EditButton_Click();
        Type(w, QStringLiteral("Ny"), QStringLiteral("en kommentar"));
        const QStringList typed = BoxTexts(w);
        w.OkButton_Click();

        QCOMPARE(f.services.boxes.size(), 1);
        const QString text = f.services.boxes[0].text;
        QVERIFY2(text.contains(QStringLiteral("full")) &&
                     text.contains(QDir::toNativeSeparators(f.CommentPath())) &&
                     text.contains(QStringLiteral("adress compact")),
                 qPrintable(text));
        QVERIFY(!f.services.endStatus);
        QVERIFY(InEditMode(w));
        QCOMPARE(BoxTexts(w), typed);
        QCOMPARE(ReadBytes(f.DataPath()), data);
        QCOMPARE(QFileInfo(f.CommentPath()).size(), qint64(Max32));
        QCOMPARE(ListTexts(*w.AdressLista), (QStringList{"Berg, Anna", "Ek, Bo"}));
    }

    // The register's files deleted or moved while the window runs: OK and
    // Delete tell the user, write nothing and do not end the program; OK
    // keeps edit mode and what was typed.
    void goneFiles_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("named"); // the file the message names
        QTest::newRow("data file deleted, OK") << "rm dat"
                                               << "ok"
                                               << "Adress.dat";
        QTest::newRow("comments file deleted, OK") << "rm cmt"
                                                   << "ok"
                                                   << "Adress.cmt";
        QTest::newRow("directory deleted, OK") << "rm dir"
                                               << "ok"
                                               << "Adress.dat";
        QTest::newRow("directory moved, OK") << "mv dir"
                                             << "ok"
                                             << "Adress.dat";
        QTest::newRow("data file deleted, Delete") << "rm dat"
                                                   << "delete"
                                                   << "Adress.dat";
        QTest::newRow("directory moved, Delete") << "mv dir"
                                                 << "delete"
                                                 << "Adress.dat";
    }
    void goneFiles() {
        QFETCH(QString, change);
        QFETCH(QString, command);
        QFETCH(QString, named);
        QTemporaryDir outer;
        WindowFixture f;
        f.services.programDir = outer.filePath(QStringLiteral("prog"));
        QDir().mkpath(f.services.programDir);
        const QString dir = f.services.programDir;
        WriteRegister(dir + "/Adress.dat", dir + "/Adress.cmt", {{"Berg", "Anna", "abc"}});
        frmAdr& w = f.Start();
        const qint64 dataSize = w.DataFile->size();
        const qint64 commentSize = w.CommentFile->size();
        if (command == "ok") {
            w.AddButton_Click();
            Type(w, QStringLiteral("Ny"), QStringLiteral("en kommentar"));
        }
        const QStringList shown = BoxTexts(w);
        bool changed = false;
        if (change == "rm dat")
            changed = QFile::remove(dir + "/Adress.dat");
        else if (change == "rm cmt")
            changed = QFile::remove(dir + "/Adress.cmt");
        else if (change == "rm dir")
            changed = QDir(dir).removeRecursively();
        else
            changed = QDir().rename(dir, dir + "-flyttad");
        if (LinuxOnly::OnWindows && !change.startsWith(QStringLiteral("mv"))) {
            // There the open files cannot go: both stay where they were.
            QVERIFY(!changed);
            QVERIFY(QFileInfo::exists(dir + "/Adress.dat") &&
                    QFileInfo::exists(dir + "/Adress.cmt"));
            QSKIP(LinuxOnly::OpenFileGone);
        }
        QVERIFY(changed);

        command == "ok" ? w.OkButton_Click() : w.DeleteButton_Click();
        const QString text = f.services.boxes.last().text;
        QVERIFY2(text.contains(QDir::toNativeSeparators(dir + "/" + named)), qPrintable(text));
        QVERIFY(!f.services.endStatus);
        QCOMPARE(BoxTexts(w), shown);
        QCOMPARE(InEditMode(w), command == "ok");
        QCOMPARE(ListTexts(*w.AdressLista), QStringList{"Berg, Anna"});
        QCOMPARE(w.DataFile->size(), dataSize);
        QCOMPARE(w.CommentFile->size(), commentSize);
        QVERIFY(!IsDeletedRecord(*ReadSlot(*w.DataFile, 1)));
    }
};

QTEST_MAIN(TestWindowFaults)
#include "test_window_faults.moc"
