// The command-line tool run in-process on real register files: what each
// command prints, writes and refuses, against registers written by the
// window's own code and small broken ones written byte by byte.
#include "exchange/SystemReason.h"
#include "register/PlatformFile.h"
#include "register/Register.h"
#include "register/RegisterCopy.h"
#include "register/RegisterFiles.h"
#include "register/StagedFile.h"
#include "tests/FileFaults.h"
#include "tests/LinuxOnly.h"
#include "tests/StopAtStep.h"
#include "tests/WindowFixture.h"
#include "tests/tool/ToolRun.h"
#include "tool/Messages.h"
#include "tool/OutputTarget.h"
#include "tool/Tool.h"
#include "tool/ToolLanguage.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#ifndef Q_OS_WIN
#include <sys/wait.h>
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <locale.h>
#endif

namespace {

// Slots are numbered from 1 and are 200 bytes each, so slot 1 starts at byte 0 and slot 3 at byte
// 400. A number past the end gives a short or empty array, which then fails the comparison it is
// used in instead of reading outside the data.
QByteArray Slot(const QByteArray& data, qint32 n) {
    return data.mid(qsizetype(n - 1) * 200, 200);
}

// Reads four little-endian bytes whatever the machine's own byte order. The offset is not checked
// against the size, so the caller must hand over a whole slot: offset 196 reads bytes 196 to 199,
// the last four of 200.
qint32 Int32At(const QByteArray& slot, int offset) {
    return qFromLittleEndian<qint32>(slot.constData() + offset);
}

// A slot holds its comment's position at byte 192 and its length at byte 196. The position counts
// from 1, hence the minus one: position 4 and length 2 in "abcde" give "de". Position 0 with
// length 0, a record without a comment, gives an empty array.
QByteArray CommentOfSlot(const QByteArray& slot, const QByteArray& comments) {
    return comments.mid(Int32At(slot, 192) - 1, Int32At(slot, 196));
}

// One person as text for the window's boxes, before anything is cut or replaced. The rows of
// AwkwardPeople fill it by position, so a field moved here shifts their values without any error
// from the compiler.
struct Typed {
    QString efterNamn, förNamn, adress, postNr, ort, tel, email, comment;
};

// People as a user types them into the window: awkward names, fields longer
// than their widths, comments of several lines, characters outside the code
// page and those the formats must escape.
const QList<Typed>& AwkwardPeople() {
    // Built once, on the first call, and shared from then on by reference. The order matters: the
    // window appends the people in it, so the place in this list, counted from 1, is the slot
    // number the round trip compares by. Tests also take parts of it, such as the first two
    // people.
    static const QList<Typed> people = {
        {"Andersson", "Anna", "Storgatan 1", "123 45", "STOCKHOLM", "08-12 34 56",
         "anna@example.se", ""},
        {"O'Brien-Åström", "Åsa-Märta", "Ringvägen 2, 3 tr; port B", "903 26", "UMEÅ",
         "+46 90 12 34", "asa@example.se", "rad 1\r\nrad 2\r\n\r\nrad 4, med; tecken \\ \"x\""},
        {"von der Berg, Jr.", "Éric \"Rico\"", "", "", "", "", "", "En rad."},
        {"Mycket-Långt-Efternamn-Som-Kapas", "Förnamnet-Är-Också-Långt", QString(60, u'a'),
         "12345678901", "EN ORT MED ETT NAMN LÄNGRE ÄN TRETTIO", "070-123 45 67 89 00 11",
         "en.mycket.lang.adress@ett.mycket.langt.doman.example.se", QString(5000, u'ö')},
        {"Ωmega", "😀 Glad", "Gatan 😀", "", "ΑΘΗΝΑ", "", "", "€ Œ ™ š ž Ÿ and Ω 😀"},
        {"", "", "", "", "", "", "", "Bara en anteckning"},
        {"Tab\there", "=SUM(A1)", "", "", "", "", "", "  inledande och avslutande  "},
    };
    return people;
}

// Adds each person through the window's own New and OK.
void AddThroughWindow(frmAdr& w, const QList<Typed>& people) {
    // Each round sets all eight boxes, empty texts included, so nothing the boxes held before can
    // end up in the new record. Going through the window's own buttons makes the stored bytes the
    // window's, cuts and replacements included, and those are what the tool is measured against.
    for (const Typed& p : people) {
        w.AddButton_Click();
        w.EfterNamn->SetText(p.efterNamn);
        w.FörNamn->SetText(p.förNamn);
        w.Adress->SetText(p.adress);
        w.PostNr->SetText(p.postNr);
        w.Ort->SetText(p.ort);
        w.Tel->SetText(p.tel);
        w.Email->SetText(p.email);
        w.CommentsBox->SetText(p.comment);
        w.OkButton_Click();
    }
}

// Every file under a folder (links not followed) with its bytes, for
// checking that a refused command changed nothing.
std::map<QString, QByteArray> FolderBytes(const QString& folder) {
    // Keyed by path, so two snapshots compare equal with == whatever order the folder was walked
    // in. A file added, removed or changed by a single byte makes them differ.
    std::map<QString, QByteArray> files;
    // Hidden and system entries are asked for as well, so a dot file left behind or a pipe shows
    // up in the snapshot. A plain listing would let a forgotten temporary file pass unseen.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // The link is tested first because isFile follows links: a link replaced by an ordinary
        // file with the same bytes would otherwise look unchanged. What is neither link nor
        // ordinary file is noted but not opened, since reading a pipe with no writer could wait
        // for ever.
        files[path] = info.isSymLink() ? "-> " + QFile::encodeName(info.symLinkTarget())
                      : info.isFile()  ? ReadBytes(path)
                                       : QByteArray("(not a file)");
    }
    return files;
}

// A register of two people with a comment each: R.dat and R.cmt in folder.
void WriteTwoPeople(const QString& folder, const QString& name = QStringLiteral("R")) {
    // The two comments fill the five bytes of the comments file with no gap: Berg has position 1
    // and length 3, "abc", and Ek has position 4 and length 2, "de". A compacted copy therefore
    // has the same "abcde" as its comments, which the test of stopped commands relies on.
    AdressPost anna = MakePost(QStringLiteral("Berg"), QStringLiteral("Anna"));
    anna.CommentPos = 1;
    anna.CommentLen = 3;
    AdressPost bo = MakePost(QStringLiteral("Ek"), QStringLiteral("Bo"));
    bo.CommentPos = 4;
    bo.CommentLen = 2;
    WriteBytes(QDir(folder).filePath(name + ".dat"), SlotOf(anna) + SlotOf(bo));
    WriteBytes(QDir(folder).filePath(name + ".cmt"), "abcde");
}

// The same live record over and over, for tests where the number of slots is what counts. The size
// is count times 200 bytes, and a count of 0 gives an empty data file, not a missing one.
QByteArray LiveSlots(qint32 count) {
    return SlotOf(MakePost(QStringLiteral("Berg"), QStringLiteral("Anna"))).repeated(count);
}

// A register R.dat of records and an empty folder of cards beside it, mapp,
// in a folder of their own.
struct SyncedFolder : QTemporaryDir {
    // The base class and then the members below are set up before this body runs, so the temporary
    // folder exists and data and mapp hold their paths by the time they are used here. The paths
    // must stay members with initializers for that order to hold.
    explicit SyncedFolder(const QList<FixtureRecord>& records) {
        WriteRegister(data, filePath(QStringLiteral("R.cmt")), records);
        made = QDir().mkpath(mapp);
    }
    // Hides the base class's function of the same name and asks for more: the temporary folder and
    // mapp inside it must both have been made. The base function is not virtual, so a call through
    // a QTemporaryDir reference would miss the second half.
    bool isValid() const { return QTemporaryDir::isValid() && made; }
    const QString data = filePath(QStringLiteral("R.dat"));
    const QString mapp = filePath(QStringLiteral("mapp"));
    bool made = false;
};

// The card file in folder whose text holds text; empty when none does.
QString CardWith(const QString& folder, const QByteArray& text) {
    // The search is on raw bytes, so the text must be given as the card stores it, for example
    // "N:Berg;". With more than one match the first in the listing is returned, so tests look for
    // a text that one person alone has.
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.vcf")}, QDir::Files)) {
        const QString path = QDir(folder).filePath(name);
        if (ReadBytes(path).contains(text))
            return path;
    }
    return QString();
}

// What the reading commands show of a register: its list, and each of its
// first three slots with its comment.
[[maybe_unused]] QString ReadingOf(const QString& data, QString* messages = nullptr) {
    // Joins what five runs print into one string, so that a single comparison tells whether all of
    // them saw the same register. Slot 3 is asked for even of a register with two people, where a
    // slot that should not be there would show up as a difference.
    const Run listed = Adress({"list", "--format", "tsv", data});
    QString shown = listed.out;
    if (messages)
        *messages += listed.err;
    for (const char* slot : {"1", "2", "3"}) {
        const Run run = Adress({"show", slot, data});
        shown += run.out;
        if (messages)
            *messages += run.err;
    }
    // Only the output of the search counts here. Its messages are left out of what the caller
    // collects, unlike those of list and show.
    shown += Adress({"search", "B", data}).out;
    return shown;
}

} // namespace

// QtTest runs each private slot as a test, once for each row that the slot of the same name with
// _data adds. Most tests build files in a temporary folder of their own, run the tool with Adress
// and look at the exit status, the two outputs and the bytes on disk. The statuses they expect are
// 0 for done, 1 for a refusal or failure and 2 for a command line that cannot be used.
class TestToolCommands : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before the first test and runs none of them if it fails. That is wanted
    // here, since the tests look for Swedish words and would otherwise fail one by one for the
    // same reason.
    void initTestCase() { QVERIFY(SetUpToolLanguage()); } // as the tool does at start

    // Exported and imported into an empty register, a register written by
    // the window comes back byte for byte, comment pointers apart.
    void exportImportRoundTrip_data() {
        QTest::addColumn<QString>("format");
        QTest::newRow("vCard") << "vcard";
        QTest::newRow("CSV") << "csv";
    }
    void exportImportRoundTrip() {
        QFETCH(QString, format);
        WindowFixture f;
        AddThroughWindow(f.Start(), AwkwardPeople());
        QCOMPARE(f.services.boxes.size(), 0);
        // The window goes away before its files are read and the tool is run on them, so the bytes
        // below are the final ones and no open window stands in the way.
        f.window.reset();
        const QByteArray data = ReadBytes(f.DataPath());
        const QByteArray comments = ReadBytes(f.CommentPath());
        // One slot for each person: seven people make 1400 bytes. A person that OK had not saved,
        // or had saved over another, would show here before the export starts.
        QCOMPARE(data.size(), AwkwardPeople().size() * 200);

        const QString exported = f.dir.filePath("people." + format);
        // The format is named both here and in the import below, so the round trip does not depend
        // on what the file is called.
        const Run out = Adress({"export", "--format", format, "-o", exported, f.DataPath()});
        QVERIFY2(out.status == 0, qPrintable(out.err));
        const QString copy = f.dir.filePath("copy.dat");
        const Run in = Adress({"import", "--format", format, exported, copy});
        QVERIFY2(in.status == 0, qPrintable(in.err + in.out));

        const QByteArray copyData = ReadBytes(copy);
        const QByteArray copyComments = ReadBytes(f.dir.filePath("copy.cmt"));
        QCOMPARE(copyData.size(), data.size());
        for (qint32 n = 1; n <= qint32(AwkwardPeople().size()); ++n) {
            const QByteArray was = Slot(data, n);
            const QByteArray now = Slot(copyData, n);
            // Bytes 0 to 191 are compared as they are. The comment's position at 192 may differ,
            // as the copy lays out its comments afresh, so the test compares the length at 196 and
            // then the bytes each position leads to in its own comments file.
            QCOMPARE(now.left(192), was.left(192));
            QCOMPARE(Int32At(now, 196), Int32At(was, 196));
            QCOMPARE(CommentOfSlot(now, copyComments), CommentOfSlot(was, comments));
        }
        // The people were stored as the window stored them: nothing more to
        // cut or replace.
        QVERIFY2(!in.out.contains(u"kortades") && !in.out.contains(u"\"?\""), qPrintable(in.out));
    }

    // Import cuts and replaces as OK does, and says so per person.
    void importReportsChanges() {
        QTemporaryDir dir;
        const QString csv = dir.filePath("in.csv");
        WriteBytes(csv, "EfterNamn,FörNamn,Anteckningar\r\n"
                        "Mycket-Långt-Efternamn-Som-Kapas,Ω,\"rad 1\nrad 2\"\r\n"
                        ",,\r\n"
                        "Berg,Anna,\r\n");
        const QString data = dir.filePath("r.dat");
        // The dry run goes first, while neither file of the register exists, so the checks after
        // it prove that it creates neither of them. What it prints is kept and compared with the
        // real import.
        const Run dry = Adress({"import", "--format", "csv", "--dry-run", csv, data});
        QCOMPARE(dry.status, 0);
        QVERIFY(!QFileInfo::exists(data));
        QVERIFY(!QFileInfo::exists(dir.filePath("r.cmt")));
        // The name is cut after 20 characters: "Mycket-" is 7, "Långt-" brings it to 13 and
        // "Efterna" to 20. The message quotes what is left, and the same text is read back from
        // slot 1 further down.
        QVERIFY2(dry.out.contains(u"EfterNamn: kortades till 20 tecken: \"Mycket-Långt-Efterna\""),
                 qPrintable(dry.out));
        QVERIFY(dry.out.contains(u"FörNamn: 1 tecken"));
        QVERIFY(dry.out.contains(u"Rad 4: hoppades över"));

        const Run run = Adress({"import", "--format", "csv", csv, data});
        QCOMPARE(run.status, 0);
        // The output ends with a line break, so field -1 is empty, -2 is the last line and -3 the
        // one before it. Everything except the closing line must be the same in a dry run and a
        // real one; that line is left out of the comparison.
        QCOMPARE(run.out.section(u'\n', 0, -3), dry.out.section(u'\n', 0, -3));
        auto files = OpenRegisterForReading(data, dir.filePath("r.cmt"));
        QVERIFY(files);
        // Two slots from three rows: the empty row takes no slot, so Berg follows directly as
        // number 2.
        QCOMPARE(*CountSlots(*files->DataFile), 2);
        const AdressPost first = *ReadSlot(*files->DataFile, 1);
        QCOMPARE(first.EfterNamn, u"Mycket-Långt-Efterna");
        QCOMPARE(first.FörNamn, u"?");
        // A lone LF breaks a line as the comments box does, with CR LF.
        QCOMPARE(*ReadCommentBytes(*files->CommentFile, first.CommentPos, first.CommentLen),
                 "rad 1\r\nrad 2");
    }

    // A UTF-16 file can hold half a surrogate pair; it is a character the code
    // page cannot hold, stored as "?" and reported as one, not taken for a
    // question mark of the file's own.
    void importReportsLoneSurrogate_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("vCard") << "in.vcf"
                               << QByteArray("BEGIN:VCARD\r\nN:Berg;A#b\r\nEND:VCARD\r\n");
        // The "#" marks the place where the half pair goes. Both files end up with the first name
        // A, half pair, b, and no question mark of their own, so a "?" in the register can only
        // come from the import.
        QTest::newRow("CSV") << "in.csv" << QByteArray("EfterNamn,FörNamn\r\nBerg,A#b\r\n");
    }
    void importReportsLoneSurrogate() {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        // Written as UTF-16 LE by hand, the half pair in place of "#": an
        // encoder would not keep it.
        QString decoded = QString::fromUtf8(text);
        // 0xD800 is the first half of a surrogate pair and the "b" after it is no second half, so
        // the two cannot join into one valid character.
        decoded.replace(u'#', QChar(0xD800));
        // The two bytes FF FE mark the text as UTF-16 with the low byte first. The loop writes
        // each unit in that order, so "A" becomes 41 00.
        QByteArray utf16("\xFF\xFE");
        for (const QChar c : decoded) {
            utf16.append(char(c.unicode() & 0xFF));
            utf16.append(char(c.unicode() >> 8));
        }
        QTemporaryDir dir;
        const QString input = dir.filePath(name);
        WriteBytes(input, utf16);
        const QString data = dir.filePath("r.dat");
        // No --format is given: the file's name, in.vcf or in.csv, has to settle how it is read.
        const Run run = Adress({"import", input, data});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.contains(u"FörNamn: 1 tecken"), qPrintable(run.out));
        auto files = OpenRegisterForReading(data, dir.filePath("r.cmt"));
        QVERIFY(files);
        // One "?" for the half pair, with the "b" after it still there. A decoder that took the
        // next unit for the other half would have lost the "b".
        QCOMPARE(ReadSlot(*files->DataFile, 1)->FörNamn, u"A?b");
    }

    // Past slot 32767 OK saves nothing: the whole import is refused first.
    void importRefusedPastSlotLimit() {
        QTemporaryDir dir;
        const QString data = dir.filePath("r.dat");
        // One slot below the limit. Two new people would need slots 32767 and 32768, so the import
        // must be refused although the first of them would fit.
        WriteBytes(data, LiveSlots(32766));
        WriteBytes(dir.filePath("r.cmt"), "abc");
        const QString csv = dir.filePath("in.csv");
        WriteBytes(csv, "EfterNamn\r\nEtt\r\nTvå\r\n");
        // A dry run has to refuse the same import with the same status, or it would promise
        // something the real one cannot do. After either run both files must have their old
        // contents and size.
        for (const QStringList& extra : {QStringList{"--dry-run"}, QStringList{}}) {
            const Run run =
                Adress(QStringList{"import", "--format", "csv"} + extra + QStringList{csv, data});
            QCOMPARE(run.status, 1);
            QVERIFY2(run.err.contains(u"32767"), qPrintable(run.err));
            QCOMPARE(QFileInfo(data).size(), 32766 * 200);
            QCOMPARE(ReadBytes(dir.filePath("r.cmt")), "abc");
        }
        // The same register with one person less to add: slot 32767 itself is allowed. This shows
        // that the refusals above came from the limit and left the register fit to write to.
        WriteBytes(csv, "EfterNamn\r\nEtt\r\n");
        QCOMPARE(Adress({"import", "--format", "csv", csv, data}).status, 0);
        QCOMPARE(QFileInfo(data).size(), 32767 * 200);
    }

    // The register's own limit, whoever appends: a batch that would reach
    // past slot 32767 is refused whole, one that ends on it is saved.
    void appendNewStopsAtSlotLimit() {
        QTemporaryDir dir;
        const QString data = dir.filePath("r.dat");
        WriteBytes(data, LiveSlots(32766));
        WriteBytes(dir.filePath("r.cmt"), "abc");
        auto reg = Register::OpenForWriting(data, false);
        QVERIFY(reg.ok());
        // Two copies of the same new person, each with the one-byte comment "x", so that the
        // comments file shows how many were written.
        QList<NewRecord> two(2, {MakePost("Ny", "Person"), "x"});
        QVERIFY(!reg->AppendNew(two).ok());
        // The count kept in memory must not move either. The batch of one below goes through the
        // same open register, and a count already raised would put its record in the wrong slot or
        // have it refused.
        QCOMPARE(reg->SlotCount, 32766);
        QCOMPARE(QFileInfo(data).size(), 32766 * 200);
        QCOMPARE(ReadBytes(dir.filePath("r.cmt")), "abc");
        QList<NewRecord> one(1, {MakePost("Ny", "Person"), "x"});
        QVERIFY(reg->AppendNew(one).ok());
        QCOMPARE(reg->SlotCount, 32767);
        QCOMPARE(QFileInfo(data).size(), 32767 * 200);
        // A single "x" after the old "abc": the refused batch of two left nothing in the comments
        // file, and the batch that was saved put its comment at the end.
        QCOMPARE(ReadBytes(dir.filePath("r.cmt")), "abcx");
    }

    // An import whose writing fails part-way, in the comments or in the
    // slots, fails and leaves the register as it was: nobody half-imported.
    void importFailingPartWayLeavesRegister_data() {
        // The limit holds for every file written, so the sizes decide which one fails. With 1500
        // the comments would reach 3003 bytes and break in the second one, while 1000 bytes of
        // slots would have fitted. With 700 the comments need just 18 bytes and fit, but the data
        // file breaks within its fourth slot, bytes 600 to 799.
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<int>("commentBytes");
        // Three people: the data file grows from 400 bytes to 1000, the
        // comments from 3 bytes by three comments.
        QTest::newRow("comments cut short") << qint64(1500) << 1000;
        QTest::newRow("slots cut short") << qint64(700) << 5;
    }
    void importFailingPartWayLeavesRegister() {
        if (!FileSizeLimit::Available)
            QSKIP("needs a file size limit");
        // On POSIX systems a write past the limit sends a signal that by default ends the process,
        // here the whole test program. With the signal ignored the write fails with an error
        // instead, which the import can report and recover from.
        FileSizeLimit::IgnoreSignal();
        QFETCH(qint64, limit);
        QFETCH(int, commentBytes);
        QTemporaryDir dir;
        const QString data = dir.filePath("r.dat");
        WriteBytes(data, LiveSlots(2));
        WriteBytes(dir.filePath("r.cmt"), "abc");
        const QString csv = dir.filePath("in.csv");
        const QByteArray comment(commentBytes, 'x');
        WriteBytes(csv, "EfterNamn,Anteckningar\r\nEtt," + comment + "\r\nTv\xC3\xA5," + comment +
                            "\r\nTre," + comment + "\r\n");
        // The limit is set after the input file is written, since that file can itself be larger
        // than 1500 bytes, and lifted before the first check. The later import then runs without
        // it, whichever way this one ended.
        std::optional<FileSizeLimit> limited(std::in_place, limit);
        const Run run = Adress({"import", "--format", "csv", csv, data});
        limited.reset();
        QCOMPARE(run.status, 1);
        // Named for what it is, not as an unknown failure.
        QVERIFY2(run.err.contains(QCoreApplication::translate("SystemReason", "File too large")),
                 qPrintable(run.err));
        QCOMPARE(ReadBytes(data), LiveSlots(2));
        QCOMPARE(ReadBytes(dir.filePath("r.cmt")), "abc");
        // Nothing half-done for a later import to trip over.
        QCOMPARE(Adress({"import", "--format", "csv", csv, data}).status, 0);
        // Two old slots and three new ones. Together with the size of the comments, 3 bytes plus
        // three whole comments (18 bytes in the second row), this shows that the failed attempt
        // left no remains that the new slots had to go after.
        QCOMPARE(QFileInfo(data).size(), 5 * 200);
        QCOMPARE(QFileInfo(dir.filePath("r.cmt")).size(), 3 + 3 * commentBytes);
    }

    // The writing commands refuse a register argument that is no register
    // (the arguments swapped: the vCard named as the register): exit 1, the
    // file as it was, and nothing created beside it.
    void writingCommandsRefuseAFileThatIsNoRegister_data() {
        QTest::addColumn<QStringList>("args"); // before the register
        // "@in" stands for a path that is not known yet: the temporary folder is made in the test
        // itself, which then puts the real path in its place.
        QTest::newRow("import") << QStringList{"import", "--format", "vcard", "@in"};
        QTest::newRow("undelete") << QStringList{"undelete", "1"};
    }
    void writingCommandsRefuseAFileThatIsNoRegister() {
        QFETCH(QStringList, args);
        QTemporaryDir dir;
        const QString vcf = dir.filePath("kontakter.vcf");
        const QByteArray vcard = "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Berg;Anna;;;\r\nEND:VCARD\r\n";
        WriteBytes(vcf, vcard);
        WriteBytes(dir.filePath("in.vcf"), vcard);
        // Both in.vcf and kontakter.vcf are the same valid card. The import has nothing to object
        // to in its input, so the refusal must be about the file given as the register.
        args.replaceInStrings(QStringLiteral("@in"), dir.filePath("in.vcf"));
        const Run run = Adress(args + QStringList{vcf});
        QCOMPARE(run.status, 1);
        // The message is expected to show the import command for a vCard, also when the command
        // was undelete: it goes by what the file is, not by what was asked.
        QVERIFY2(run.err.contains(u"adress import --format vcard"), qPrintable(run.err));
        QCOMPARE(ReadBytes(vcf), vcard);
        // The whole listing is compared, so a kontakter.cmt made before the refusal would be seen
        // here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{"in.vcf", "kontakter.vcf"}));
    }

    // A file that is not what its format says writes nothing.
    void importFaultWritesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::newRow("CSV named .vcf") << "in.vcf" << QByteArray("EfterNamn\r\nBerg\r\n") << 1;
        QTest::newRow("quote never closed")
            << "in.csv" << QByteArray("EfterNamn\r\nBerg\r\n\"Ek\r\n") << 3;
    }
    void importFaultWritesNothing() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QTemporaryDir dir;
        const QString input = dir.filePath(name);
        WriteBytes(input, bytes);
        const QString data = dir.filePath("r.dat");
        const Run run = Adress({"import", input, data});
        QCOMPARE(run.status, 1);
        // The place is written as the path, then ", rad " and the number, so the first row ends in
        // "in.vcf, rad 1". The path is compared in the form the platform shows it.
        QVERIFY2(run.err.contains(QDir::toNativeSeparators(input) +
                                  QStringLiteral(", rad %1").arg(line)),
                 qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(data));
    }

    // What import ends with: a file that held cards or rows but adds nobody,
    // none of them being in the register already, is a failure (also with
    // --dry-run); one that adds someone, or holds nobody at all, is not.
    void importStatus_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        // The byte 01 inside the name is a control character, which makes the card unreadable. The
        // escape ends before the "r", as that is no hexadecimal digit.
        QTest::newRow("only a card that cannot be read")
            << "in.vcf" << QByteArray("BEGIN:VCARD\r\nN:Be\x01rg\r\nEND:VCARD\r\n") << 1;
        QTest::newRow("only a group")
            << "in.vcf"
            << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nKIND:group\r\nFN:Bokcirkeln\r\n"
                          "MEMBER:urn:uuid:1\r\nEND:VCARD\r\n")
            << 1;
        QTest::newRow("only a group as iCloud writes one")
            << "in.vcf"
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nX-ADDRESSBOOKSERVER-KIND:group\r\n"
                          "FN:Familjen\r\nN:Familjen;;;;\r\nEND:VCARD\r\n")
            << 1;
        // The lone comma is a row, though an empty one, so the file held something and added
        // nobody: status 1. The next file has a header and nothing under it, and that counts as
        // success.
        QTest::newRow("only empty rows")
            << "in.csv" << QByteArray("EfterNamn,FörNamn\r\n,\r\n") << 1;
        QTest::newRow("a header and no rows")
            << "in.csv" << QByteArray("EfterNamn,FörNamn\r\n") << 0;
        QTest::newRow("one read, one not")
            << "in.vcf"
            << QByteArray("BEGIN:VCARD\r\nN:Be\x01rg\r\nEND:VCARD\r\n"
                          "BEGIN:VCARD\r\nN:Ek;Bo\r\nEND:VCARD\r\n")
            << 0;
    }
    void importStatus() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QTemporaryDir dir;
        const QString input = dir.filePath(name);
        WriteBytes(input, bytes);
        const QString data = dir.filePath("r.dat");
        // The dry run has to come first. After a real import the person would already be in the
        // register, and the two runs would no longer answer the same question.
        const Run dry = Adress({"import", "--dry-run", input, data});
        QCOMPARE(dry.status, status);
        const Run run = Adress({"import", input, data});
        QCOMPARE(run.status, status);
    }

    // A record whose comment lies outside the comments file does not stop
    // the import: it is the same person by the telephone or the e-mail
    // address, never by every field.
    void importPastACommentOutsideTheFile() {
        QTemporaryDir dir;
        const QString data = dir.filePath("r.dat");
        WriteRegister(data, dir.filePath("r.cmt"), {{"Berg", "Anna", "anteckning"}});
        // The record was written with a comment and the comments file is then emptied, so the
        // pointer in slot 1 leads outside it.
        WriteBytes(dir.filePath("r.cmt"), "");
        const QString csv = dir.filePath("in.csv");
        // The first row's number is the stored 08-123456 with a space in it, and it is still taken
        // for the person in slot 1. The second row has the same name but another number and cannot
        // be shown to be the same person, so it is added, which makes the two slots counted below.
        WriteBytes(csv, "EfterNamn,FörNamn,Tel\r\nBerg,Anna,08-123 456\r\nBerg,Anna,070-1\r\n");
        const Run run = Adress({"import", csv, data});
        QVERIFY2(run.status == 0, qPrintable(run.err + run.out));
        QVERIFY2(run.out.contains(u"Rad 2: Berg, Anna finns redan i registret (plats 1)"),
                 qPrintable(run.out));
        QCOMPARE(ReadBytes(data).size(), 2 * 200);
    }

    // A card that cannot be read is skipped and named; the others are
    // imported.
    void importSkipsUnreadableCard() {
        QTemporaryDir dir;
        const QString vcf = dir.filePath("in.vcf");
        WriteBytes(vcf, "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Berg;Anna;;;\r\nEND:VCARD\r\n"
                        "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Ek;Bo;;;\r\n");
        const QString data = dir.filePath("r.dat");
        const Run run = Adress({"import", vcf, data});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.contains(u"Rad 5:"), qPrintable(run.out));
        QCOMPARE(QFileInfo(data).size(), 200);
    }

    // Larger than any register's people: refused before it is read whole.
    void importRefusesHugeInput() {
        QTemporaryDir dir;
        const QString csv = dir.filePath("huge.csv");
        {
            // The inner block closes the file before the tool opens it, so the size set here is
            // the size the import sees. The file starts as a valid CSV, so its contents are no
            // reason to refuse it.
            QFile file(csv);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write("EfterNamn\r\nBerg\r\n") > 0);
            QVERIFY(file.resize(qint64(1) << 30)); // sparse: no disk used
        }
        const QString data = dir.filePath("r.dat");
        const Run run = Adress({"import", csv, data});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(QDir::toNativeSeparators(csv)), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(data));
    }

    // The window's lock: writing commands are refused, reading ones work.
    void windowOpen_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("refused");
        // "@in" and "@new" are replaced in the test by paths in its temporary folder. Compact is
        // among the commands that are let through, since it reads the open register and writes to
        // a new one.
        QTest::newRow("import") << QStringList{"import", "--format", "csv", "@in"} << true;
        QTest::newRow("undelete") << QStringList{"undelete", "2"} << true;
        QTest::newRow("list") << QStringList{"list"} << false;
        QTest::newRow("show") << QStringList{"show", "1"} << false;
        QTest::newRow("export") << QStringList{"export", "--format", "vcard"} << false;
        QTest::newRow("check") << QStringList{"check"} << false;
        QTest::newRow("compact") << QStringList{"compact", "-o", "@new"} << false;
    }
    void windowOpen() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, refused);
        WindowFixture f;
        // The second record is deleted, so "undelete 2" would have work to do and is not refused
        // for pointing at a live person. The lock is then the reason left, and the message must
        // say so.
        f.WriteDefaultRegister({{"Berg", "Anna", "abc"}, {"Ek", "Bo", "", true}});
        const QByteArray data = ReadBytes(f.DataPath());
        const QByteArray comments = ReadBytes(f.CommentPath());
        f.Start();
        const QString csv = f.dir.filePath("in.csv");
        WriteBytes(csv, "EfterNamn\r\nLind\r\n");
        arguments.replaceInStrings("@in", csv);
        arguments.replaceInStrings("@new", f.dir.filePath("new.dat"));
        const Run run = Adress(arguments + QStringList{f.DataPath()});
        if (refused) {
            QCOMPARE(run.status, 1);
            QVERIFY2(run.err.contains(QDir::toNativeSeparators(f.DataPath())) &&
                         run.err.contains(u"redan öppet"),
                     qPrintable(run.err));
        } else {
            QVERIFY2(run.status == 0, qPrintable(run.err));
        }
        // Compared for every row: a refused command must not have begun to write, and a reading
        // one must leave no trace in a register that a window has open.
        QCOMPARE(ReadBytes(f.DataPath()), data);
        QCOMPARE(ReadBytes(f.CommentPath()), comments);
    }

    // The list is the window's list, in its order; search finds every entry
    // the window's search box would accept.
    void listAndSearchAsTheWindow() {
        WindowFixture f;
        // The same names in different case, Swedish letters, an accent, a deleted record and an
        // empty first name: the cases where a sort order of the tool's own would soon part from
        // the window's.
        f.WriteDefaultRegister({{"berg", "anna"},
                                {"Öberg", "Åsa"},
                                {"Berg", "Anna", "", true},
                                {"Ek", "Bo"},
                                {"Eriksson", "Per"},
                                {"Berg", "Anna"},
                                {"Zorro", ""},
                                {"Ängel", "Eva"},
                                {"ek", "Åke"},
                                {"Éklund", "Eva"}});
        const Run list = Adress({"list", f.DataPath()});
        QCOMPARE(list.status, 0);
        const QStringList window = ListTexts(*f.Start().AdressLista);
        // The output ends with a line break, which would add an empty last part to the list; it is
        // skipped so that each part is one entry of the window's list.
        QCOMPARE(list.out.split(u'\n', Qt::SkipEmptyParts), window);

        const Run tsv = Adress({"list", "--format", "tsv", f.DataPath()});
        // Slots 1 and 6 differ in case alone and come next to each other, with the lower slot
        // first. The deleted Berg in slot 3 is left out, but the numbers still count it: they are
        // places in the file, not in the list.
        QVERIFY(tsv.out.startsWith(u"1\tberg, anna\n6\tBerg, Anna\n"));
        const Run json = Adress({"list", "--format", "json", f.DataPath()});
        QVERIFY(json.out.contains(u"{\"slot\":2,\"text\":\"Öberg, Åsa\"}"));
        const Run deleted = Adress({"list", "--deleted", f.DataPath()});
        QCOMPARE(deleted.out, u"    3  Berg, Anna\n");

        // The space in front and the capitals must make no difference, so both "Ek" and "ek" are
        // found. "Éklund" is not, since the accent counts, and neither is "Eriksson".
        const Run search = Adress({"search", " EK", f.DataPath()});
        QCOMPARE(search.status, 0);
        QCOMPARE(search.out, u"Ek, Bo\nek, Åke\n");
        const Run none = Adress({"search", "x", f.DataPath()});
        // Finding nobody is reported by status 1 and an empty output, so a script can tell it from
        // a match without reading any text.
        QCOMPARE(none.status, 1);
        QVERIFY(none.out.isEmpty());
    }

    void showRecord() {
        QTemporaryDir dir;
        const QString data = dir.filePath("r.dat");
        WriteRegister(data, dir.filePath("r.cmt"),
                      {{"Berg", "Anna", "rad 1\r\nrad 2"}, {"Ek", "Bo", "", true}});
        const Run one = Adress({"show", "1", data});
        QCOMPARE(one.status, 0);
        // The window's boxes in their order, under their labels' captions.
        QVERIFY2(one.out.startsWith(u"Plats 1\nEfterNamn:     Berg\nFörNamn:       Anna\n"
                                    u"Adress:        Storgatan 1\nOrt:           STOCKHOLM\n"
                                    u"PostNummer:    123 45\nTelefon:       08-123456\n"
                                    u"EMail:         berg@example.se\n"),
                 qPrintable(one.out));
        // The comment is stored with CR LF between its lines. It is shown with each line indented
        // by two spaces and a plain line break, and it comes last.
        QVERIFY(one.out.endsWith(u"Anteckningar:\n  rad 1\n  rad 2\n"));
        QVERIFY(Adress({"show", "2", data}).out.startsWith(u"Plats 2 (borttagen)\n"));
        // The register has two slots, so 3 is past its end. The number itself is a proper one,
        // which is why the status is 1 and not the 2 of a bad command line.
        const Run past = Adress({"show", "3", data});
        QCOMPARE(past.status, 1);
        QVERIFY(past.err.contains(QDir::toNativeSeparators(data)));
    }

    void undelete_data() {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<int>("status");
        QTest::newRow("deleted") << "2" << 0;
        QTest::newRow("live") << "1" << 1;
        QTest::newRow("past the end") << "3" << 1;
        // A word where a number belongs is a fault in the command line: status 2, whatever the
        // register holds. The two rows above it are proper numbers that this register has nothing
        // to undelete at, and give 1.
        QTest::newRow("not a number") << "två" << 2;
    }
    void undelete() {
        QFETCH(QString, slot);
        QFETCH(int, status);
        QTemporaryDir dir;
        const QString data = dir.filePath("r.dat");
        WriteRegister(data, dir.filePath("r.cmt"), {{"Berg", "Anna"}, {"Ek", "Bo", "hej", true}});
        const QByteArray before = ReadBytes(data);
        const Run run = Adress({"undelete", slot, data});
        QCOMPARE(run.status, status);
        if (status == 0) {
            QCOMPARE(Adress({"list", data}).out, u"Berg, Anna\nEk, Bo\n");
            QByteArray expected = before;
            // The mark for a deleted record is the two bytes at 190 of its slot. For slot 2 that
            // is bytes 390 and 391 of the file. Everything else must be as before, the comment's
            // position and length included, so the comment comes back with the person.
            expected[200 + 190] = 0;
            expected[200 + 191] = 0;
            QCOMPARE(ReadBytes(data), expected);
        } else {
            QCOMPARE(ReadBytes(data), before);
        }
    }

    void undeleteKeepsTheListWithinItsLimit() {
        QTemporaryDir dir;
        const QString data = dir.filePath("r.dat");
        // The first 32767 slots are live and fill the list, and the deleted person stands in slot
        // 32768. Bringing it back would make one more live record than the list can hold, so it is
        // refused although the slot itself can be undeleted.
        AdressPost gone = MakePost(QStringLiteral("Borta"), QString());
        gone.Deleted = DeletedMark;
        WriteBytes(data, LiveSlots(32767) + SlotOf(gone));
        const Run run = Adress({"undelete", "32768", data});
        QCOMPARE(run.status, 1);
        QVERIFY(run.err.contains(u"32767"));
    }

    // Each fault of a small broken register is found; a sound one passes.
    // A Save As onto a register stopped after any of its steps: the reading
    // commands show the old pair whole or the new one whole, never new
    // comments under old slots. They finish or undo the copy under the
    // register's lock, as the window's open does, and say so in one line;
    // while another program holds the lock they read it as that will leave
    // it, and change nothing.
    void readingSeesAStoppedCopyWhole_data() {
        QTest::addColumn<bool>("held");
        QTest::newRow("the register free") << false;
        QTest::newRow("the register held by another program") << true;
    }
    void readingSeesAStoppedCopyWhole() {
#ifdef Q_OS_WIN
        QSKIP(LinuxOnly::StoppedProcess);
#else
        QFETCH(bool, held);
        // Gathered over all the rounds. A copy stopped at some steps leaves nothing to finish or
        // undo, so a single round need not give the message, but at least one of them must.
        bool saidSo = false;
        int stop = 1;
        // Round 1 stops the copy after its first step, round 2 after its second, and so on until a
        // copy runs to its end. The number of steps is not written down here, so a step added to
        // the copy is tested without any change to this loop.
        for (;; ++stop) {
            QTemporaryDir tmp;
            const QDir dir(tmp.path());
            const QString kopia = dir.filePath("kopia.dat");
            WriteRegister(kopia, dir.filePath("kopia.cmt"),
                          {{"Gammal", "Ett", "en gammal kommentar"}, {"Gammal2", "Två", "två"}});
            WriteRegister(dir.filePath("ny.dat"), dir.filePath("ny.cmt"),
                          {{"Berg", "Anna", "hennes"}, {"Borg", "Bo", "hans"}, {"Ek", "Eva", "x"}});
            // Both registers are read before anything is copied, and these two texts are the only
            // answers allowed later. The old one has two people and the new one three, so a
            // mixture of them cannot pass for either.
            const QString oldShown = ReadingOf(kopia);
            const QString newShown = ReadingOf(dir.filePath("ny.dat"));
            auto source = OpenRegisterFiles(dir.filePath("ny.dat"), dir.filePath("ny.cmt"));
            QVERIFY(source.ok());

            // The copy runs in a child process so that stopping it is a real end of a process: no
            // destructor runs and nothing is tidied up. The source was opened before the fork, and
            // the child uses the files it inherited.
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                // These are set in the child alone, so the parent's own commands are never
                // stopped. The child leaves through _exit, which skips the destructors: an
                // ordinary return would let its QTemporaryDir delete the folder that the parent is
                // about to examine.
                StopAfter = stop;
                PairStepDone = StopHere;
                ::_exit(CopyRegister(*source->DataFile, *source->CommentFile, kopia).ok() ? 0 : 1);
            }
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status));
            // Status 3 means that the child was stopped at a step, 0 that the copy was finished
            // and 1 that it failed. A child ended by a signal has no exit status and is caught by
            // the check above.
            const bool stopped = WEXITSTATUS(status) == 3;
            QVERIFY2(stopped || WEXITSTATUS(status) == 0, qPrintable(QString::number(stop)));

            // Lives to the end of the round, so the lock is held while the register is read below
            // and is let go before the next round starts.
            std::optional<HeldLock> lock;
            if (held) {
                auto taken = LockIfExists(kopia);
                QVERIFY(taken.ok());
                lock.emplace(std::move(*taken));
            }
            // Taken after the lock, so that whatever locking itself may do to the folder is not
            // counted as a change made by the reading commands.
            const auto before = FolderBytes(dir.path());
            QString messages;
            const QString shown = ReadingOf(kopia, &messages);
            QVERIFY2(shown == oldShown || shown == newShown,
                     qPrintable(QString::number(stop) + u'\n' + shown));
            saidSo = saidSo || messages.contains(QStringLiteral("avbröts"));
            // While the lock is held by someone else the folder must stay exactly as the stopped
            // copy left it. When it is free the reading commands have cleared up, and the two
            // pairs alone remain, with no hidden or temporary file beside them.
            if (held)
                QVERIFY(FolderBytes(dir.path()) == before);
            else
                QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                         (QStringList{"kopia.cmt", "kopia.dat", "ny.cmt", "ny.dat"}));
            // The unstopped round is checked like the others before the loop ends, so the finished
            // copy is known to read as the new register too.
            if (!stopped)
                break;
        }
        // The loop ends on the first round that was not stopped, so more than 6 means that at
        // least six steps were tried. Without this a hook that is never called would let the test
        // pass after one finished copy.
        QVERIFY(stop > 6);
        QVERIFY(saidSo);
#endif
    }

    // The commands that read refuse a file that is not a register with the
    // window's words for it, exit 1, and write nothing; export, given a
    // contact file's name where the register goes, says that -o names the
    // output.
    void readingRefusesWhatIsNoRegister_data() {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("said");
        const QByteArray vcard = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna Berg\r\nEND:VCARD\r\n";
        // Lines of text with colons, neither a register nor a contact file. It gets a word of its
        // own in the message, "textfil", where the card gets "vCard".
        const QByteArray passwd = "root:x:0:0:root:/root:/bin/bash\n"
                                  "daemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n";
        // Each command is tried with both kinds of file. Export is the exception in what is said:
        // there a contact file's name most likely means that the output was meant, so the message
        // must mention -o whatever the file contains.
        for (const QStringList& command :
             {QStringList{"list"}, QStringList{"show", "1"}, QStringList{"search", "A"},
              QStringList{"export", "--format", "vcard"}, QStringList{"check"},
              QStringList{"compact", "-o", "Ny.dat"}}) {
            const QByteArray name = command.join(u' ').toUtf8();
            const bool exporting = command.first() == "export";
            QTest::newRow(name + ", a vCard") << command << vcard << (exporting ? "-o" : "vCard");
            QTest::newRow(name + ", a text file")
                << command << passwd << (exporting ? "-o" : "textfil");
        }
        QTest::newRow("export with a contact file's name")
            << QStringList{"export"} << vcard << "-o";
        // The empty content means that no file is made at all. The name ending in .vcf must then
        // be enough for export to explain -o.
        QTest::newRow("export with a new contact file's name")
            << QStringList{"export"} << QByteArray() << "-o";
    }
    void readingRefusesWhatIsNoRegister() {
        QFETCH(QStringList, command);
        QFETCH(QByteArray, content);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString path = dir.filePath("alla.vcf");
        if (!content.isEmpty())
            WriteBytes(path, content);
        const auto before = FolderBytes(dir.path());
        QStringList arguments = command;
        // The output is moved into the temporary folder, where the snapshot taken above would show
        // it if compact wrote something in spite of refusing.
        if (arguments.contains("-o"))
            arguments[arguments.indexOf("-o") + 1] = dir.filePath("Ny.dat");
        const Run run = Adress(arguments + QStringList{path});
        QVERIFY2(run.status != 0, qPrintable(run.out));
        QVERIFY2(run.err.contains(said), qPrintable(run.err));
        QVERIFY(FolderBytes(dir.path()) == before);
        // The rows for export accept any failing status and say nothing about the output. The
        // others must give exactly 1 and print nothing on standard output.
        if (said != "-o") {
            QCOMPARE(run.status, 1);
            QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
        }
    }

    void check_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("comments");
        QTest::addColumn<QString>("finding");
        // Builds one slot from the three fields that check looks into, with the same person in
        // each. A row's numbers can then be read directly as the deleted mark, the comment's
        // position and its length.
        const auto slot = [](qint16 deleted, qint32 pos, qint32 len) {
            AdressPost post = MakePost(QStringLiteral("Berg"), QStringLiteral("Anna"));
            post.Deleted = deleted;
            post.CommentPos = pos;
            post.CommentLen = len;
            return SlotOf(post);
        };
        // Three sound cases in one register: a live comment in bytes 1 to 3, a deleted record
        // whose comment is still there in bytes 4 and 5, and a record without any. The rows with a
        // short final slot start from these 600 bytes, so the extra bytes are their one fault.
        const QByteArray sound = slot(0, 1, 3) + slot(-1, 4, 2) + slot(0, 0, 0);
        QTest::newRow("sound") << sound << QByteArray("abcde") << "Inga fel.";
        QTest::newRow("short final slot, counted")
            << sound + QByteArray(150, 'x') << QByteArray("abcde") << "sista platsen har bara 150";
        QTest::newRow("short final slot, not counted")
            << sound + QByteArray(10, 'x') << QByteArray("abcde") << "räknas inte";
        QTest::newRow("Deleted 1") << slot(1, 0, 0) << QByteArray() << "Deleted är 1";
        // Position 4 and length 3 claim bytes 4 to 6 of a file that has five. The start is inside
        // and the end is one byte outside, so a check of the position alone would miss it.
        QTest::newRow("comment past the end") << slot(0, 4, 3) << QByteArray("abcde")
                                              << "plats 1: anteckningen (position 4, längd 3)";
        QTest::newRow("negative comment length")
            << slot(0, 1, -1) << QByteArray("abc") << "längd -1";
        QTest::newRow("deleted record's comment outside")
            << slot(-1, 9, 1) << QByteArray("abc") << "plats 1 (borttagen): anteckningen";
        // A "-" in the comments column means that no comments file is written at all. The empty
        // array in other rows stands for a file that is there and has no bytes.
        QTest::newRow("no comments file") << slot(0, 1, 1) << QByteArray("-") << "finns inte";
        // The second slot claims five bytes from position 4, so its last one is byte 8, while the
        // file ends at 3. The finding names the furthest byte that the slots need.
        QTest::newRow("comments file cut short")
            << slot(0, 1, 3) + slot(0, 4, 5) << QByteArray("abc") << "upp till byte 8";
        // 0x7FFFFFF0 is 2147483632, and adding 256 goes past 2147483647, the largest 32-bit value.
        // An end computed in 32 bits would wrap round to a negative number and seem to lie inside
        // the file, so the sum must be made in a wider type.
        QTest::newRow("a pointer past 2 GB")
            << slot(0, 1, 3) + slot(0, 0x7FFFFFF0, 0x100) << QByteArray("abc")
            << "plats 2: anteckningspekaren (position 2147483632, längd 256)";
        // Here the end does fit in 32 bits: 2 and 2147483392 stay just below the limit. The claim
        // is still far outside the three bytes of the file, and the finding must say that it
        // belongs to a deleted record.
        QTest::newRow("a pointer claiming nearly 2 GB")
            << slot(0, 1, 3) + slot(-1, 2, 0x7FFFFF00) << QByteArray("abc")
            << "plats 2 (borttagen): anteckningspekaren";
        QByteArray undefinedName = slot(0, 0, 0);
        // Index 2 lies within EfterNamn, which is the field the finding must name. The byte is put
        // there after the slot is built, because text that goes through the code page cannot
        // produce it.
        undefinedName[2] = '\x81';
        QTest::newRow("undefined byte in a name")
            << undefinedName << QByteArray() << "inte definierar i EfterNamn";
        // The text is written as two literals because a hexadecimal escape takes every hexadecimal
        // digit that follows it: with the "c" in the same literal it would be read as part of the
        // number.
        QTest::newRow("undefined byte in a comment") << slot(0, 1, 3)
                                                     << QByteArray("a\x9D"
                                                                   "c")
                                                     << "inte definierar i anteckningen";
        // One more than the 32767 that the list holds. Each record is sound by itself, so the
        // finding is about their number.
        QTest::newRow("more live records than the list holds")
            << LiveSlots(32768) << QByteArray() << "32768 levande poster";
    }
    void check() {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, comments);
        QFETCH(QString, finding);
        QTemporaryDir dir;
        const QString dataPath = dir.filePath("r.dat");
        WriteBytes(dataPath, data);
        if (comments != "-")
            WriteBytes(dir.filePath("r.cmt"), comments);
        const Run run = Adress({"check", dataPath});
        QVERIFY2(run.out.contains(finding), qPrintable(run.out));
        // "Inga fel." is both the text of a sound register and the sign for status 0. Any finding
        // gives 1, so a script can rely on the status alone.
        QCOMPARE(run.status, finding == u"Inga fel." ? 0 : 1);
        QCOMPARE(ReadBytes(dataPath), data);
        // The count includes the entries "." and "..", so 3 is r.dat alone and 4 is r.dat with
        // r.cmt. Check must not have created a missing comments file or left anything else.
        QCOMPARE(QDir(dir.path()).count(), comments == "-" ? 3u : 4u);
    }

    // Every slot stays in its place, every live comment stays its own, the
    // dead ones go, and the new pair passes check.
    void compact() {
        WindowFixture f;
        frmAdr& w = f.Start();
        AddThroughWindow(w, AwkwardPeople());
        // Saved again (its old comment now dead), then one deleted.
        w.AdressLista->SetListIndex(0);
        w.EditButton_Click();
        w.CommentsBox->SetText(QStringLiteral("ny anteckning"));
        w.OkButton_Click();
        // The number is a place in the sorted list, not a slot, so the loop below finds the
        // deleted slot by its mark and does not assume which one it is.
        w.AdressLista->SetListIndex(1);
        w.DeleteButton_Click();
        f.window.reset();
        const QByteArray data = ReadBytes(f.DataPath());
        const QByteArray comments = ReadBytes(f.CommentPath());

        const QString newData = f.dir.filePath("Ny.dat");
        const Run run = Adress({"compact", "-o", newData, f.DataPath()});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(ReadBytes(f.DataPath()), data);
        QCOMPARE(ReadBytes(f.CommentPath()), comments);
        const QByteArray compacted = ReadBytes(newData);
        const QByteArray newComments = ReadBytes(f.dir.filePath("Ny.cmt"));
        QCOMPARE(compacted.size(), data.size());
        // Adds up the lengths of the live comments as the old register states them, to be held
        // against the size of the new comments file.
        qint64 liveBytes = 0;
        for (qint32 n = 1; n <= data.size() / 200; ++n) {
            const QByteArray was = Slot(data, n);
            const QByteArray now = Slot(compacted, n);
            QCOMPARE(now.left(192), was.left(192));
            // The deleted record keeps its place and its fields but not its comment: its position
            // becomes 0. It adds nothing to the sum, so a comment that was copied for it anyway
            // would make the sizes differ below.
            if (IsDeletedSlot(was.constData())) {
                QCOMPARE(Int32At(now, 192), 0);
                continue;
            }
            QCOMPARE(CommentOfSlot(now, newComments), CommentOfSlot(was, comments));
            liveBytes += Int32At(was, 196);
        }
        // With each live comment found intact and the size equal to their sum, the new file has no
        // gap and no bytes without an owner. The next check makes sure that there was something to
        // remove in the first place.
        QCOMPARE(newComments.size(), liveBytes);
        QVERIFY(newComments.size() < comments.size());
        QCOMPARE(Adress({"check", newData}).status, 0);

        // Nothing is replaced: not another register, not the one read.
        const Run again = Adress({"compact", "-o", newData, f.DataPath()});
        QCOMPARE(again.status, 1);
        QVERIFY(again.err.contains(QDir::toNativeSeparators(newData)));
        QCOMPARE(Adress({"compact", "-o", f.DataPath(), f.DataPath()}).status, 1);
        // After both refusals the first result is still there byte for byte, although the second
        // run would have written the same contents to the same name.
        QCOMPARE(ReadBytes(newData), compacted);
    }

    // An output never replaces or creates a file of a register, whatever it
    // is called: each command says what the file is, exits 1 and leaves every
    // file as it was.
    void outputOntoARegisterIsRefused_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("output");
        // Each row brings its own preparation of the folder, run in the test after R.dat and R.cmt
        // are written. The preparations cannot run here, where the temporary folder does not exist
        // yet.
        QTest::addColumn<std::function<void(const QDir&)>>("prepare");
        QTest::addColumn<int>("clash");
        using Prepare = std::function<void(const QDir&)>;
        const Prepare nothing = [](const QDir&) {};
        // Makes a preparation and does not link anything itself. The names are captured by value
        // because the returned function is called long after this call has ended.
        const auto link = [](const char* to, const char* name, bool hard) {
            return Prepare([=](const QDir& d) {
                const QString target = d.filePath(to);
                const QString path = d.filePath(name);
                QVERIFY(hard ? MakeHardLink(target, path) : QFile::link(target, path));
            });
        };
        const int readData = int(OutputClash::ReadDataFile);
        const int readComments = int(OutputClash::ReadCommentsFile);
        for (const char* command : {"export", "compact"}) {
            // Starts a row named after its command, such as "export: a pipe", so the same case can
            // be added for both commands without two rows sharing a name. It fills in the command
            // column and returns the row, which the caller completes with the output, the
            // preparation and the expected clash.
            const auto row = [&](const char* name) {
                return &(QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(command, name)))
                         << QString::fromLatin1(command));
            };
            *row("the data file read") << "R.dat" << nothing << readData;
            *row("the comments file read") << "R.cmt" << nothing << readComments;
            *row("the comments file read, in another case") << "R.CMT" << nothing << readComments;
            *row("a symbolic link to the data file")
                << "L.vcf" << link("R.dat", "L.vcf", false) << readData;
            *row("a hard link to the data file")
                << "H.vcf" << link("R.dat", "H.vcf", true) << readData;
            *row("a symbolic link to the comments file")
                << "L.csv" << link("R.cmt", "L.csv", false) << readComments;
            *row("the comments path of a register without one")
                << "S.cmt" << Prepare([](const QDir& d) {
                       // The register read is now S.dat, and there is no S.cmt. That path still
                       // belongs to it: a file written there would be taken for its comments the
                       // next time it was opened.
                       QFile::rename(d.filePath("R.dat"), d.filePath("S.dat"));
                   })
                << readComments;
            *row("another register's data file")
                << "O.dat" << Prepare([](const QDir& d) { WriteTwoPeople(d.path(), "O"); })
                << int(OutputClash::RegisterData);
            *row("another register's comments file")
                << "O.cmt" << Prepare([](const QDir& d) { WriteTwoPeople(d.path(), "O"); })
                << int(OutputClash::RegisterComments);
            // Its data file cannot be read (not even opened, when not run as
            // root): it may still be a register's, and its comments stay.
            *row("another register's comments file, its data file unreadable")
                << "O.cmt" << Prepare([](const QDir& d) {
                       WriteTwoPeople(d.path(), "O");
                       QFile::setPermissions(d.filePath("O.dat"), QFileDevice::Permissions());
                   })
                << int(OutputClash::RegisterComments);
            *row("a pipe") << "fifo"
                           << Prepare([](const QDir& d) { QVERIFY(MakeFifo(d.filePath("fifo"))); })
                           << int(OutputClash::NotOrdinary);
            *row("a device") << "/dev/null" << nothing << int(OutputClash::NotOrdinary);
        }
        // A new register whose comments file would be the one read.
        QTest::newRow("compact: a new data file that derives the comments file read")
            << "compact"
            << "S.dat2" << Prepare([](const QDir& d) {
                   // The register read becomes S.dat, whose comments path is S.cmt, and the new
                   // S.dat2 would lead to the same S.cmt. R.cmt is moved out of the way. The -1
                   // leaves out the direct look at the kind of clash, so this row is judged by the
                   // command alone.
                   QFile::rename(d.filePath("R.dat"), d.filePath("S.dat"));
                   QFile::rename(d.filePath("R.cmt"), d.filePath("X.cmt"));
               })
            << -1;
    }
    void outputOntoARegisterIsRefused() {
        QFETCH(QString, command);
        QFETCH(QString, output);
        QFETCH(std::function<void(const QDir&)>, prepare);
        QFETCH(int, clash);
        SKIP_ON_WINDOWS_IF(LinuxOnly::RowNames({"symbolic link"}), LinuxOnly::SymbolicLinks);
        SKIP_ON_WINDOWS_IF(LinuxOnly::RowNames({"a pipe", "a device"}), LinuxOnly::SpecialFiles);
        SKIP_ON_WINDOWS_IF(LinuxOnly::RowNames({"in another case"}), LinuxOnly::NamesInOtherCase);
        QTemporaryDir dir;
        const QDir d(dir.path());
        WriteTwoPeople(dir.path());
        prepare(d);
        // Some preparations rename R.dat to S.dat. The command must read the register under the
        // name it has now, or it would fail for a missing file and not for its output.
        const QString data =
            QFileInfo::exists(d.filePath("R.dat")) ? d.filePath("R.dat") : d.filePath("S.dat");
        // The device is given by its full path and is used as it stands. The other outputs are
        // names in the temporary folder.
        const QString target = output.startsWith(u'/') ? output : d.filePath(output);
        const auto before = FolderBytes(dir.path());

        const Run run = command == u"export"
                            ? Adress({"export", "--format", "csv", "-o", target, data})
                            : Adress({"compact", "-o", target, data});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(
                     QDir::toNativeSeparators(output.startsWith(u'/') ? output : dir.path())),
                 qPrintable(run.err));
        // The snapshot records links by their targets and pipes as no file, so a link replaced by
        // an ordinary file is noticed even if the register behind it is untouched.
        QVERIFY(FolderBytes(dir.path()) == before);
        // The command's words alone do not tell which rule refused it. The claim is therefore made
        // once more directly, on the same unchanged folder, to compare the kind of clash.
        if (clash >= 0 && command == u"export") {
            auto read = Register::OpenForReading(data);
            QVERIFY(read);
            const auto claimed = ClaimOutput(target, *read);
            QVERIFY(std::holds_alternative<OutputRefusal>(claimed));
            QCOMPARE(int(std::get<OutputRefusal>(claimed).clash), clash);
        }
    }

    // A register that a window has open: not one of its files is replaced,
    // and the window's next save still works.
    void outputOntoAnOpenRegisterIsRefused() {
        WindowFixture f;
        frmAdr& w = f.Start();
        AddThroughWindow(w, AwkwardPeople().mid(0, 2));
        QTemporaryDir other;
        WriteTwoPeople(other.path());
        // The register that is read is another one, held by nobody. The refusal must then come
        // from the output, which belongs to the window's register.
        const QString read = QDir(other.path()).filePath("R.dat");
        for (const QString& target : {f.DataPath(), f.CommentPath()}) {
            const QByteArray before = ReadBytes(target);
            auto files = Register::OpenForReading(read);
            QVERIFY(files);
            // Asked directly first, for the kind of clash: the file is known as part of an open
            // register, not just as some register's data or comments. The export after it must
            // come to the same refusal and leave the bytes alone.
            const auto claimed = ClaimOutput(target, *files);
            QVERIFY(std::holds_alternative<OutputRefusal>(claimed));
            QCOMPARE(std::get<OutputRefusal>(claimed).clash, OutputClash::OpenRegister);
            QCOMPARE(Adress({"export", "--format", "vcard", "-o", target, read}).status, 1);
            QCOMPARE(ReadBytes(target), before);
        }
        // A third person is added after the refusals and the register is then checked whole. A
        // file swapped under the window would have sent this save to a file that no longer has the
        // name.
        AddThroughWindow(w, AwkwardPeople().mid(2, 1));
        f.window.reset();
        QCOMPARE(Adress({"check", f.DataPath()}).status, 0);
    }

    // An earlier export is replaced whole or not at all: a full disk or the
    // file-size limit part-way leaves it as it was, says so and exits 1.
    void exportFailureLeavesTheEarlierFile_data() {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("file system full") << true;
        QTest::newRow("file-size limit") << false;
    }
    void exportFailureLeavesTheEarlierFile() {
        QFETCH(bool, fullDisk);
        if (!fullDisk && !FileSizeLimit::Available)
            QSKIP(LinuxOnly::FileSizeLimit);
        QTemporaryDir dir;
        // Large enough to break off half-way: a card needs at least its BEGIN, VERSION, END and
        // name lines, well over 41 bytes, so 400 of them pass the 16384 bytes allowed in the
        // second row.
        WriteBytes(dir.filePath("R.dat"), LiveSlots(400));
        const QString folder = dir.filePath("out");
        QVERIFY(QDir().mkpath(folder));
        // The small file system is mounted on the folder before the earlier export is written
        // there. The earlier file and the new one then share the little room, and the mount does
        // not hide a file that was already in place.
        std::unique_ptr<SmallTmpfs> disk;
        if (fullDisk) {
            disk = std::make_unique<SmallTmpfs>(folder, 64);
            if (!disk->mounted())
                QSKIP("a small file system cannot be mounted here");
        }
        const QString target = QDir(folder).filePath("alla.vcf");
        WriteBytes(target, "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Tidigare\r\nEND:VCARD\r\n");
        const QByteArray earlier = ReadBytes(target);
        Run run;
        {
            // Ignored before the limit is set, so that the write fails with an error and the
            // process goes on. The block around it lifts the limit again before the files are read
            // and compared.
            IgnoreFileSizeSignal();
            std::unique_ptr<FileSizeLimit> limit;
            if (!fullDisk)
                limit = std::make_unique<FileSizeLimit>(16 * 1024);
            run = Adress({"export", "--format", "vcard", "-o", target, dir.filePath("R.dat")});
        }
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(target), qPrintable(run.err));
        QCOMPARE(ReadBytes(target), earlier);
        // Hidden files are listed too: the unfinished new export must be gone, whatever name it
        // had while it was being written.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"alla.vcf"});
        // With room again, the same export replaces it.
        disk.reset();
        QCOMPARE(
            Adress({"export", "--format", "vcard", "-o", target, dir.filePath("R.dat")}).status, 0);
        QCOMPARE(ReadBytes(target).count("BEGIN:VCARD"), 400);
    }

    // Standard output that cannot take the export (as "> /dev/full"): the
    // final flush is checked too, so even a short export fails.
    void exportToAFullStandardOutputFails() {
        QTemporaryDir dir;
        WriteTwoPeople(dir.path());
        // Two slots give an output small enough to wait in a buffer, so the error does not appear
        // until the flush. With 20000 the buffers fill up on the way and the error comes during
        // the writing itself. Both must end in status 1.
        for (const qint32 slotCount : {2, 20000}) {
            WriteBytes(dir.filePath("R.dat"), LiveSlots(slotCount));
            // On Linux this device accepts being opened and then fails each write as if the disk
            // were full, so the failure comes from the writing and not from the opening.
            QFile out(QStringLiteral("/dev/full"));
            QVERIFY(out.open(QIODevice::WriteOnly));
            QBuffer err;
            err.open(QIODevice::WriteOnly);
            // Called directly, so that the test can hand over the device as standard output and
            // keep the messages in a buffer of its own.
            const int status =
                RunAdress({"export", "--format", "csv", dir.filePath("R.dat")}, out, err, {});
            QCOMPARE(status, 1);
            QVERIFY(!err.data().isEmpty());
        }
    }

    // A slot that claims a huge comment, in a comments file that holds it
    // (sparse; 256 MB here, as a 2 GB one would fill the test machine's
    // cache): nothing reads it whole. check passes over it, show shows what
    // the window shows, export says it carried only its beginning.
    void hugeCommentIsReadInPieces() {
        QTemporaryDir dir;
        AdressPost post = MakePost(QStringLiteral("Berg"), QStringLiteral("Anna"));
        post.CommentPos = 1;
        // 268435456 bytes, which still fits the 32-bit length field of a slot.
        post.CommentLen = 256 << 20;
        const QString data = dir.filePath("R.dat");
        WriteBytes(data, SlotOf(post));
        QFile comments(dir.filePath("R.cmt"));
        QVERIFY(comments.open(QIODevice::WriteOnly));
        // Nine bytes: "Hej", CR LF and "hopp". The resize below extends the file to exactly the
        // length the slot claims, so the pointer is sound and check has nothing to report.
        QVERIFY(comments.write("Hej\r\nhopp") == 9);
        QVERIFY(comments.resize(post.CommentLen));
        comments.close();

        const Run checked = Adress({"check", data});
        QVERIFY2(checked.status == 0, qPrintable(checked.out + checked.err));
        const Run shown = Adress({"show", "1", data});
        QCOMPARE(shown.status, 0);
        QVERIFY(shown.out.contains("  Hej\n  hopp"));
        // The bound ties the output to the reading limit and not to the 256 MB claimed: a show
        // that printed the whole comment would go far past it. The message must give the limit, so
        // the user learns that the text goes on.
        QVERIFY(shown.out.size() < 2 * MaxCommentRead);
        QVERIFY(shown.err.contains(QString::number(MaxCommentRead)));
        const Run exported = Adress({"export", "--format", "csv", data});
        // The export is written and usable but not complete, so it prints its rows and still ends
        // with status 1. The message gives the full length of the comment, so that it can be seen
        // how much there was.
        QCOMPARE(exported.status, 1);
        QVERIFY(exported.out.startsWith("EfterNamn"));
        QVERIFY(exported.out.size() < 32 << 20);
        QVERIFY(exported.err.contains(QString::number(post.CommentLen)));
    }

    // compact copies comments longer than a piece exactly, a line break at a
    // piece's end included, and syncs and links in a pair that check passes.
    void compactCopiesLongCommentsExactly() {
        QTemporaryDir dir;
        QByteArray comment;
        for (int i = 0; comment.size() < (3 << 20); ++i)
            comment += "rad " + QByteArray::number(i) + "\r\n";
        // The CR lands at index 1048575, the last byte of the first 1 MB, and the LF is the first
        // byte of the next. A copy that handled line breaks piece by piece would change or double
        // this one.
        comment.insert((1 << 20) - 1, "\r\n");
        AdressPost post = MakePost(QStringLiteral("Berg"), QStringLiteral("Anna"));
        // Two bytes that belong to nobody stand before the comment and two after it, hence
        // position 3. They must be gone from the new file, which is the comment and nothing else.
        post.CommentPos = 3;
        post.CommentLen = qint32(comment.size());
        WriteBytes(dir.filePath("R.dat"), SlotOf(post));
        WriteBytes(dir.filePath("R.cmt"), "xx" + comment + "yy");
        const Run run = Adress({"compact", "-o", dir.filePath("N.dat"), dir.filePath("R.dat")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(ReadBytes(dir.filePath("N.cmt")), comment);
        QCOMPARE(Adress({"check", dir.filePath("N.dat")}).status, 0);
        // The old pair and the new pair. A temporary file left by the writing would make it five,
        // hidden or not.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
    }

    // compact -o and export -o stopped after any of their steps (their
    // process ends there, as when killed) and run again leave nothing but
    // their result, whole. A lone comments file that no compact left is
    // another register's and stays.
    void stoppedOutputRunAgainLeavesOnlyItsResult_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("compact") << "compact";
        QTest::newRow("export") << "export";
    }
    void stoppedOutputRunAgainLeavesOnlyItsResult() {
#ifdef Q_OS_WIN
        QSKIP(LinuxOnly::StoppedProcess);
#else
        QFETCH(QString, command);
        int stop = 1;
        // Each round starts in a fresh folder and stops the command one step later than the round
        // before, until one runs to its end. A round thus shows what a single stop leaves, not the
        // sum of several.
        for (;; ++stop) {
            QTemporaryDir dir;
            const QDir d(dir.path());
            WriteTwoPeople(dir.path());
            const QString data = d.filePath("R.dat");
            const QStringList arguments =
                command == "compact"
                    ? QStringList{"compact", "-o", d.filePath("N.dat"), data}
                    : QStringList{"export", "--format", "vcard", "-o", d.filePath("alla.vcf"),
                                  data};
            // In the order the listing below gives, where capitals sort before small letters:
            // alla.vcf comes after R.dat.
            const QStringList left = command == "compact"
                                         ? QStringList{"N.cmt", "N.dat", "R.cmt", "R.dat"}
                                         : QStringList{"R.cmt", "R.dat", "alla.vcf"};
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                // Set in the child alone, so the second run in the parent goes through
                // undisturbed. The child ends with _exit and so does not delete the temporary
                // folder, which the parent still needs.
                StopAfter = stop;
                PairStepDone = StopHere;
                ::_exit(Adress(arguments).status);
            }
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status));
            const bool stopped = WEXITSTATUS(status) == 3;
            QVERIFY2(stopped || WEXITSTATUS(status) == 0, qPrintable(QString::number(stop)));

            // The same arguments once more, with no cleaning in between. The second run itself
            // must deal with what the stopped one left in the folder.
            const Run again = Adress(arguments);
            // A compact whose result was already whole refuses to replace it.
            QVERIFY2(again.status == 0 ||
                         (command == "compact" &&
                          again.err.contains(QDir::toNativeSeparators(d.filePath("N.dat")))),
                     qPrintable(QString::number(stop) + u' ' + again.err));
            QCOMPARE(
                d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                            QDir::Name),
                left);
            if (command == "compact") {
                QCOMPARE(Adress({"check", d.filePath("N.dat")}).status, 0);
                // Both people are live and their comments fill the old file without gaps, so the
                // compacted comments are the same five bytes.
                QCOMPARE(ReadBytes(d.filePath("N.cmt")), QByteArray("abcde"));
            } else {
                // The file must hold the same cards as the export prints on standard output from
                // the same register, so a file that was cut short by the stop cannot pass.
                QCOMPARE(QString::fromUtf8(ReadBytes(d.filePath("alla.vcf"))),
                         Adress({"export", "--format", "vcard", data}).out);
            }
            if (!stopped)
                break;
        }
        // At least three steps must have been stopped at. If the hook were never called, the first
        // round would finish and the loop would have tested nothing.
        QVERIFY(stop > 3);

        QTemporaryDir dir;
        const QDir d(dir.path());
        WriteTwoPeople(dir.path());
        // M.dat would take M.cmt as its comments file, and that file already has someone's text in
        // it with no data file beside it. Compact must refuse and not clear it away as it does
        // with its own remains.
        WriteBytes(d.filePath("M.cmt"), "annat register");
        const Run refused = Adress({"compact", "-o", d.filePath("M.dat"), d.filePath("R.dat")});
        QCOMPARE(refused.status, 1);
        QCOMPARE(ReadBytes(d.filePath("M.cmt")), QByteArray("annat register"));
        QVERIFY(!QFileInfo::exists(d.filePath("M.dat")));
#endif
    }

    void usage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::newRow("nothing") << QStringList{} << 2;
        QTest::newRow("help") << QStringList{"--help"} << 0;
        QTest::newRow("command help") << QStringList{"import", "--help"} << 0;
        QTest::newRow("version") << QStringList{"--version"} << 0;
        QTest::newRow("unknown command") << QStringList{"frob"} << 2;
        QTest::newRow("unknown option") << QStringList{"list", "--frob"} << 2;
        QTest::newRow("bad list format") << QStringList{"list", "--format", "xml"} << 2;
        QTest::newRow("export without format") << QStringList{"export"} << 2;
        QTest::newRow("show without slot") << QStringList{"show"} << 2;
        // Slots count from 1, so 0 can never be right and is refused as a bad command line, before
        // any register is looked at.
        QTest::newRow("slot 0") << QStringList{"show", "0"} << 2;
        QTest::newRow("too many arguments") << QStringList{"check", "a.dat", "b.dat"} << 2;
        QTest::newRow("compact without -o") << QStringList{"compact"} << 2;
        // The command line is complete here; what is missing is the file. The register is the
        // default one handed to Adress, which does not exist, and that gives 1 where the faulty
        // command lines give 2.
        QTest::newRow("missing register") << QStringList{"list"} << 1;
    }
    void usage() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QTemporaryDir dir;
        // A path in an empty folder that the test never creates. The rows without a register
        // argument fall back on it.
        const QString missing = dir.filePath("Adress.dat");
        const Run run = Adress(arguments, missing);
        QCOMPARE(run.status, status);
        if (status == 0)
            QVERIFY(!run.out.isEmpty());
        else
            QVERIFY(!run.err.isEmpty());
        if (status == 1)
            QVERIFY2(run.err.contains(QDir::toNativeSeparators(missing)), qPrintable(run.err));
        // An empty folder counts 2, for "." and "..". No command, not even the list that went
        // looking for the default register, may have created anything there.
        QCOMPARE(QDir(dir.path()).count(), 2u);
    }

    // A usage message names the option as it was typed, dashes and all, and
    // begins with the tool's name; the help names the default register.
    void usageNamesWhatWasTyped_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("err");
        QTest::newRow("long option")
            << QStringList{"list", "--frob"} << "adress: okänd flagga \"--frob\".";
        // The message quotes the option without the "=1" that was typed after it: the value is not
        // part of the name.
        QTest::newRow("with a value")
            << QStringList{"export", "--frob=1"} << "adress: okänd flagga \"--frob\".";
        QTest::newRow("one dash") << QStringList{"check", "-x"} << "adress: okänd flagga \"-x\".";
        QTest::newRow("after a known one")
            << QStringList{"list", "--deleted", "--frob"} << "adress: okänd flagga \"--frob\".";
        QTest::newRow("missing value")
            << QStringList{"list", "--format"} << "adress: Värde saknas efter \"--format\".";
    }
    void usageNamesWhatWasTyped() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, err);
        // The default register does not exist either, which would give status 1. Getting 2 shows
        // that the options are judged before the register is opened.
        const Run run = Adress(arguments, QStringLiteral("/ingenstans/Adress.dat"));
        QCOMPARE(run.status, 2);
        // Only the first line is compared, so what the tool prints after it may change freely.
        QCOMPARE(run.err.section(u'\n', 0, 0), err);
    }
    // sync with a folder of cards as vdirsyncer keeps it, on every platform
    // the tool is built for: each change on one side reaches the other, and
    // a sync after that writes nothing on either side.
    void syncWithAFolder_data() {
        using Step = std::function<void(const QString& data, const QString& mapp)>;
        // Both columns hold functions: change alters one side after the first sync, and check
        // looks at the other side after the second.
        QTest::addColumn<Step>("change");
        QTest::addColumn<Step>("check");
        const Step nothing = [](const QString&, const QString&) {};
        QTest::newRow("nothing changed") << nothing << nothing;
        QTest::newRow("a card changed in the folder")
            << Step([](const QString&, const QString& mapp) {
                   // Berg is in slot 2, where the check looks for the new number afterwards. The
                   // number is replaced in the card's bytes and the rest of the card is left as
                   // the first sync wrote it.
                   const QString card = CardWith(mapp, "N:Berg;");
                   WriteBytes(card, ReadBytes(card).replace("08-123456", "070-111 22 33"));
               })
            << Step([](const QString& data, const QString&) {
                   const Run shown = Adress({"show", "2", data});
                   QVERIFY2(shown.out.contains(QStringLiteral("070-111 22 33")),
                            qPrintable(shown.out + shown.err));
               });
        QTest::newRow("a record changed in the register, the card's own lines kept")
            << Step([](const QString& data, const QString& mapp) {
                   const QString card = CardWith(mapp, "N:Ek;");
                   WriteBytes(card, ReadBytes(card).replace("END:VCARD", "BDAY:1970-05-01\r\n"
                                                                         "END:VCARD"));
                   // This sync in between matters: the tool takes note of the card with its added
                   // birthday before the record changes. The sync that follows then sees a change
                   // in the register alone and has to carry it into the card without losing that
                   // line.
                   QCOMPARE(Adress({"sync", mapp, data}).status, 0);
                   // The open register is a local object and goes away at the end of the step, so
                   // the sync that comes next is not kept out by it.
                   auto reg = Register::OpenForWriting(data, false);
                   QVERIFY(reg);
                   auto post = ReadSlot(*reg->DataFile, 3);
                   QVERIFY(post);
                   post->Ort = QStringLiteral("VISBY");
                   // The comment is saved again with its old words, so the town is the one thing
                   // about the person that has changed.
                   QVERIFY(reg->Save(3, *post, SavedComment(QStringLiteral("Träffas i juli"))));
               })
            << Step([](const QString&, const QString& mapp) {
                   const QByteArray card = ReadBytes(CardWith(mapp, "N:Ek;"));
                   QVERIFY2(card.contains("VISBY") && card.contains("BDAY:1970-05-01"),
                            card.constData());
               });
        QTest::newRow("a card removed from the folder") << Step([](const QString&,
                                                                   const QString& mapp) {
            QVERIFY(QFile::remove(CardWith(mapp, "N:Berg;")));
        }) << Step([](const QString& data, const QString&) {
            // The record is marked as deleted and not wiped: it leaves the ordinary list and can
            // be found under --deleted, from where undelete can bring it back.
            QVERIFY(!Adress({"list", data}).out.contains(QStringLiteral("Berg")));
            QVERIFY(Adress({"list", "--deleted", data}).out.contains(QStringLiteral("Berg")));
        });
        QTest::newRow("a record deleted in the register")
            << Step([](const QString& data, const QString&) {
                   auto reg = Register::OpenForWriting(data, false);
                   QVERIFY(reg);
                   auto post = ReadSlot(*reg->DataFile, 1);
                   QVERIFY(post);
                   QVERIFY(reg->Delete(1, *post));
               })
            << Step([](const QString&, const QString& mapp) {
                   QVERIFY(CardWith(mapp, "N:Åström;").isEmpty());
                   QCOMPARE(QDir(mapp).entryList({QStringLiteral("*.vcf")}).size(), 2);
               });
        QTest::newRow("a card added to the folder")
            << Step([](const QString&, const QString& mapp) {
                   // The file name and the UID are not the tool's own, as when another program has
                   // put the card in the folder.
                   WriteBytes(QDir(mapp).filePath(QStringLiteral("lisa.vcf")),
                              "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:lisa@phone\r\nN:Lind;Lisa;;;\r\n"
                              "FN:Lisa Lind\r\nTEL:070-222 33 44\r\nEND:VCARD\r\n");
               })
            << Step([](const QString& data, const QString&) {
                   const Run listed = Adress({"list", data});
                   QVERIFY2(listed.out.contains(QStringLiteral("Lind")), qPrintable(listed.out));
               });
    }
    void syncWithAFolder() {
        using Step = std::function<void(const QString& data, const QString& mapp)>;
        QFETCH(Step, change);
        QFETCH(Step, check);
        // The steps above refer to these people by slot: Åström is 1, Berg 2 and Ek 3.
        const SyncedFolder dir(
            {{"Åström", "Åsa", "rad 1\r\nrad 2"}, {"Berg", "Bo"}, {"Ek", "Eva", "Träffas i juli"}});
        QVERIFY(dir.isValid());
        const QString &data = dir.data, &mapp = dir.mapp;
        const Run first = Adress({"sync", mapp, data});
        QVERIFY2(first.status == 0, qPrintable(first.err));
        // The first sync meets an empty folder and a full register, and must write a card for each
        // person and not delete the people for want of cards.
        QCOMPARE(QDir(mapp).entryList({QStringLiteral("*.vcf")}).size(), 3);
        change(data, mapp);
        // A failed QVERIFY inside the step returns from the step alone. The test has to ask for it
        // here, or it would go on and report a confusing failure later.
        if (QTest::currentTestFailed())
            return;
        const Run second = Adress({"sync", mapp, data});
        QVERIFY2(second.status == 0, qPrintable(second.err));
        check(data, mapp);
        if (QTest::currentTestFailed())
            return;
        // The snapshot covers the register, the cards and the hidden file where the sync keeps its
        // notes. The third run must leave all of it the same, byte for byte, so nothing may be
        // rewritten with a new order or time.
        const auto settled = FolderBytes(dir.path());
        const Run third = Adress({"sync", mapp, data});
        QVERIFY2(third.status == 0, qPrintable(third.err));
        QVERIFY(FolderBytes(dir.path()) == settled);
    }

    // A sync stopped after it changed the register but before it noted so
    // (its state file as before) is run again: it finishes the job, and is
    // not taken for a sync with another register though every person it
    // noted last time has changed or gone.
    void syncStoppedBeforeNotingRunsAgain_data() {
        using Step = std::function<void(const QString& mapp)>;
        QTest::addColumn<Step>("change");
        QTest::addColumn<QString>("listed"); // the register's list afterwards
        // Two ways to make every person differ from what the last sync noted: here all have moved
        // to another town but are still in the list, and in the next row all are gone and the list
        // is empty.
        QTest::newRow("every card changed in the folder") << Step([](const QString& mapp) {
            for (const QString& name : QDir(mapp).entryList({QStringLiteral("*.vcf")})) {
                const QString card = QDir(mapp).filePath(name);
                WriteBytes(card, ReadBytes(card).replace("STOCKHOLM", "VISBY"));
            }
        }) << "Berg, Bo\nEk, Eva\n";
        QTest::newRow("every card removed from the folder") << Step([](const QString& mapp) {
            for (const QString& name : QDir(mapp).entryList({QStringLiteral("*.vcf")}))
                QVERIFY(QFile::remove(QDir(mapp).filePath(name)));
        }) << "";
    }
    void syncStoppedBeforeNotingRunsAgain() {
        using Step = std::function<void(const QString& mapp)>;
        QFETCH(Step, change);
        QFETCH(QString, listed);
        const SyncedFolder dir({{"Berg", "Bo"}, {"Ek", "Eva"}});
        QVERIFY(dir.isValid());
        const QString &data = dir.data, &mapp = dir.mapp;
        QCOMPARE(Adress({"sync", mapp, data}).status, 0);
        change(mapp);
        if (QTest::currentTestFailed())
            return;
        const QString state = QDir(mapp).filePath(QStringLiteral(".adress-sync"));
        // The notes as they stood after the first sync, before any change. Keeping them is what
        // lets the test turn back the last step of the sync below.
        const QByteArray noted = ReadBytes(state);
        // The option is given because in one row this run deletes every record. The run after it
        // goes without it, as there is nothing left to delete by then.
        const Run stopped = Adress({"sync", "--allow-many-deletions", mapp, data});
        QVERIFY2(stopped.status == 0, qPrintable(stopped.err));
        // With the old notes put back, the folder and the register are as if the sync had ended
        // just before it wrote them: the changes are made, but the notes still describe the time
        // before.
        WriteBytes(state, noted);
        const Run again = Adress({"sync", mapp, data});
        QVERIFY2(again.status == 0, qPrintable(again.err));
        QCOMPARE(Adress({"list", data}).out, listed);
        const auto settled = FolderBytes(dir.path());
        QCOMPARE(Adress({"sync", mapp, data}).status, 0);
        QVERIFY(FolderBytes(dir.path()) == settled);
    }

    void helpNamesTheDefaultRegister() {
        // The folder name has a space in it, so the help must print a path that is not cut at the
        // first blank.
        const QString data =
            QDir(QDir::tempPath()).filePath(QStringLiteral("Mitt register/Adress.dat"));
        const Run overall = Adress({"--help"}, data);
        QVERIFY2(overall.out.contains(QDir::toNativeSeparators(data)), qPrintable(overall.out));
        const Run command = Adress({"list", "--help"}, data);
        // The command's help may break a long path over two lines at the space. Simplified turns
        // any run of blanks and line breaks into one space, so the path is found either way.
        QVERIFY2(command.out.simplified().contains(QDir::toNativeSeparators(data)),
                 qPrintable(command.out));
    }

    // Each command's help is Swedish throughout: Qt's headings, and the
    // description of every option and argument (made once the translations
    // are installed, not before the program starts).
    void helpIsSwedish_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("descriptions");
        QTest::addColumn<QString>("summary");
        // Two descriptions that every command's help must contain. Each row adds those of the
        // command's own options and arguments.
        const QStringList always{Msg::OptionHelp(), Msg::ArgumentDataFile(QString())};
        QTest::newRow("list") << QStringList{"list", "--help"}
                              << always + QStringList{Msg::OptionListFormat(), Msg::OptionDeleted()}
                              << Msg::SummaryList();
        QTest::newRow("show") << QStringList{"show", "-h"}
                              << always + QStringList{Msg::ArgumentSlot()} << Msg::SummaryShow();
        QTest::newRow("search") << QStringList{"search", "--help"}
                                << always + QStringList{Msg::ArgumentText()}
                                << Msg::SummarySearch();
        QTest::newRow("export") << QStringList{"export", "--help"}
                                << always + QStringList{Msg::OptionOutput()}
                                << Msg::SummaryExport();
        QTest::newRow("import") << QStringList{"import", "--help"}
                                << always +
                                       QStringList{Msg::OptionDryRun(), Msg::ArgumentImportFile()}
                                << Msg::SummaryImport();
        QTest::newRow("undelete") << QStringList{"undelete", "--help"}
                                  << always + QStringList{Msg::ArgumentSlot()}
                                  << Msg::SummaryUndelete();
        QTest::newRow("check") << QStringList{"check", "--help"} << always << Msg::SummaryCheck();
        QTest::newRow("compact") << QStringList{"compact", "--help"}
                                 << always + QStringList{Msg::OptionNewRegister()}
                                 << Msg::SummaryCompact();
    }
    void helpIsSwedish() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, descriptions);
        QFETCH(QString, summary);
        const Run run = Adress(arguments);
        QCOMPARE(run.status, 0);
        // The parser wraps long descriptions: compare the words alone.
        const QString help = run.out.simplified();
        QVERIFY2(help.contains(summary), qPrintable(run.out));
        for (const QString& description : descriptions)
            QVERIFY2(help.contains(description.simplified()),
                     qPrintable(description + QStringLiteral("\n") + run.out));
        for (const char* heading : {"Options:", "Arguments:"}) {
            const QString swedish = QCoreApplication::translate("QCommandLineParser", heading);
            // A text without a translation comes back unchanged, and the check after it would then
            // be content with the English heading. This makes sure that there is a Swedish one to
            // look for.
            QVERIFY(swedish != QLatin1String(heading));
            QVERIFY2(run.out.contains(swedish), qPrintable(run.out));
        }
        QVERIFY2(run.out.startsWith(QStringLiteral("adress ") + arguments.first() + u' ' +
                                    Msg::CommandOptions()),
                 qPrintable(run.out));
    }

    // A failed file operation is reported with the Swedish for the system's
    // reason, whatever language the C library and Qt report it in.
    void systemErrorIsSwedish_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("code");
        QTest::newRow("data file in a folder that does not exist") << "saknas/r.dat" << ENOENT;
        QTest::newRow("a folder as the data file") << "mapp.dat" << EISDIR;
    }
    void systemErrorIsSwedish() {
        QFETCH(QString, where);
        QFETCH(int, code);
        // Windows words a missing folder its own way, in the system's language.
        SKIP_ON_WINDOWS_IF(LinuxOnly::RowNames({"does not exist"}), LinuxOnly::SystemWords);
        QTemporaryDir dir;
        // A folder with the name of a data file, for the row that opens it as one. The other row
        // names a folder that is never made.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("mapp.dat")));
        const QString path = dir.filePath(where);
        // The table is searched by error number, so the test uses the same text as the tool and
        // need not repeat the words here. The next checks demand that the entry exists and that it
        // has a translation that differs from it.
        const auto known = std::find_if(KnownReasonsBegin(), KnownReasonsEnd(),
                                        [&](const KnownReason& r) { return r.code == code; });
        QVERIFY(known != KnownReasonsEnd());
        const QString reason = QCoreApplication::translate("SystemReason", known->text);
        QVERIFY(reason != QLatin1String(known->text));
        for (const QStringList& command : {QStringList{"list"}, QStringList{"check"},
                                           QStringList{"export", "--format", "csv"}}) {
            const Run run = Adress(command + QStringList{path});
            QCOMPARE(run.status, 1);
            // The path, a colon and then the reason, directly after each other. An English text
            // from Qt or the system in place of the reason would fail here for any of the three
            // commands.
            QVERIFY2(
                run.err.contains(QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason),
                qPrintable(run.err));
        }
    }

    // Each text of the table is the C library's own for its error number,
    // or a reason would go untranslated.
    void knownReasonsAreTheCLibrarysTexts() {
#ifndef __GLIBC__
        QSKIP("the table holds the GNU C library's texts");
#else
        // The locale is named in the call itself, so the texts come out in English whatever
        // language the test is run under. That is the form the table must hold for its entries to
        // be found by the translation.
        const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
        QVERIFY(c != locale_t(0));
        for (const KnownReason* r = KnownReasonsBegin(); r != KnownReasonsEnd(); ++r)
            QCOMPARE(QString::fromLocal8Bit(strerror_l(r->code, c)), QLatin1String(r->text));
        freelocale(c);
#endif
    }

    // Counts in Swedish: "1 plats" and "plats 6", not "1 platser" or "plats 6-6".
    void countWords() {
        // One person in slot 6 and one row skipped: the first and last slot are equal, so a single
        // place is named and no range. The next case has 1 and 2 and gives the range with the
        // plural words.
        QCOMPARE(Msg::ImportSummary(1, 6, 6, 0, 1),
                 QStringLiteral("1 person importerades (plats 6), 0 med ändringar, 1 överhoppad."));
        QCOMPARE(Msg::ImportSummary(2, 1, 2, 0, 2),
                 QStringLiteral("2 personer importerades (platser 1-2), 0 med ändringar, 2 "
                                "överhoppade."));
        QCOMPARE(Msg::CheckSummary(1, 0, 1, 0, 0),
                 QStringLiteral("1 plats: 0 levande, 1 borttagen; anteckningsfilen 0 byte. Inga "
                                "fel."));
        QCOMPARE(Msg::CheckSummary(2, 0, 2, 0, 0),
                 QStringLiteral("2 platser: 0 levande, 2 borttagna; anteckningsfilen 0 byte. Inga "
                                "fel."));
    }
    // The same words in what import and check print.
    void countsInSwedish_data() {
        QTest::addColumn<qint32>("slotsBefore");
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("checked");
        // Five slots are there before, so Ek gets number 6, and the lone comma is the one row
        // skipped. Check then counts six live slots and no comments.
        QTest::newRow("one added after five")
            << 5 << QByteArray("EfterNamn,FörNamn\r\nEk,Bo\r\n,\r\n")
            << Msg::ImportSummary(1, 6, 6, 0, 1) << Msg::CheckSummary(6, 6, 0, 0, 0);
        QTest::newRow("two added to none")
            << 0 << QByteArray("EfterNamn\r\nEk\r\nAsp\r\n") << Msg::ImportSummary(2, 1, 2, 0, 0)
            << Msg::CheckSummary(2, 2, 0, 0, 0);
        QTest::newRow("one added to none")
            << 0 << QByteArray("EfterNamn\r\nEk\r\n") << Msg::ImportSummary(1, 1, 1, 0, 0)
            << Msg::CheckSummary(1, 1, 0, 0, 0);
    }
    void countsInSwedish() {
        QFETCH(qint32, slotsBefore);
        QFETCH(QByteArray, csv);
        QFETCH(QString, summary);
        QFETCH(QString, checked);
        QTemporaryDir dir;
        const QString data = dir.filePath("r.dat");
        // With 0 slots this writes an empty data file, so "added to none" means an existing
        // register without people.
        WriteBytes(data, LiveSlots(slotsBefore));
        WriteBytes(dir.filePath("r.cmt"), "");
        WriteBytes(dir.filePath("in.csv"), csv);
        const Run run = Adress({"import", "--format", "csv", dir.filePath("in.csv"), data});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        // The summary is the last line. Trimming takes away the final line break first, as the
        // last part would otherwise be empty.
        QCOMPARE(run.out.trimmed().section(u'\n', -1), summary);
        const Run check = Adress({"check", data});
        QCOMPARE(check.out.trimmed().section(u'\n', -1), checked);
    }
};

// Makes the main function that runs the tests above. The class with Q_OBJECT is declared in a
// source file and not in a header, so the code that moc generates for it must be included here,
// after the class.
QTEST_MAIN(TestToolCommands)
#include "test_tool_commands.moc"
