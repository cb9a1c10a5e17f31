// The register's file operations on real files in a scratch directory. Every
// check of what reached the disk reads the file again through a handle of its
// own, so bytes held back in the process would show.
#include "register/CommentPath.h"
#include "register/Cp1252.h"
#include "register/DataFileKind.h"
#include "register/PlatformFile.h"
#include "register/RecordCodec.h"
#include "register/Register.h"
#include "register/RegisterFiles.h"
#include "tests/FileFaults.h"
#include "tests/LinuxOnly.h"
#include "tests/RegisterFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <limits>
#ifndef Q_OS_WIN
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using Prepare = void (*)(const QDir& dir);
// QFETCH reads each column back out of a QVariant, so both column types have to be declared to
// Qt's type system first. A Prepare is a plain function pointer: a row's lambda can capture
// nothing and gets the scratch directory as its argument. A null Prepare means the row needs no
// setup.
Q_DECLARE_METATYPE(Prepare)
Q_DECLARE_METATYPE(DataFileKind)

namespace {

// Hidden and system entries are asked for so that a stray lock file, a pipe or a socket would show
// up as well. The order is by name with capitals before small letters, and expected lists have to
// be written in that order, such as KUNDER.cmt before kunder.CMT.
QStringList Names(const QString& dir) {
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// The comment pointer defaults to 0 and 0. Tests that care about it pass a position, counted from
// 1, and a length in bytes.
AdressPost Person(const QString& efterNamn, qint32 commentPos = 0, qint32 commentLen = 0) {
    AdressPost post = MakePost(efterNamn, QStringLiteral("Anna"));
    post.CommentPos = commentPos;
    post.CommentLen = commentLen;
    return post;
}

// Restores the working directory a row changed.
struct CurrentDirGuard {
    // The directory is read when the guard is constructed, so the guard has to be declared before
    // the call to setCurrent. Declared after the QTemporaryDir, it is also destroyed before it,
    // and the process has left the scratch directory by the time that is removed.
    QString saved = QDir::currentPath();
    ~CurrentDirGuard() { QDir::setCurrent(saved); }
};

// A slot of raw bytes: the 190 bytes of text from first on, byte values
// counting up and wrapping, then the numbers' ten bytes as given.
QByteArray RawSlot(int first, const QByteArray& numbers) {
    // A slot is 200 bytes, 190 of text and 10 of numbers, so the caller has to pass exactly ten
    // number bytes or every later slot in the file shifts. With first 190 the text bytes run from
    // 190 to 255 and go on from 0 to 123.
    QByteArray slot(190, '\0');
    for (int i = 0; i < 190; ++i)
        slot[i] = char((first + i) % 256);
    return slot + numbers;
}

} // namespace

// Qt Test calls each private slot as a test. Where a slot of the same name with _data exists, it
// runs first to fill a table, and the test then runs once for each row. Every test that touches
// the disk makes its own QTemporaryDir, so no test depends on what another left behind or on the
// order they run in. The usual course is to lay out raw bytes, open them through the register's
// functions, and compare the file's bytes afterwards.
class TestRegisterFiles : public QObject {
    Q_OBJECT
private slots:
    void openCreatesBothFilesEmpty() {
        QTemporaryDir dir;
        auto files = OpenRegisterFiles(dir.filePath("Adress.dat"), dir.filePath("Adress.cmt"));
        // The message is an ordinary macro argument that may be evaluated even when the check
        // passes, so the conditional asks for error() only after a failure. The same pattern
        // returns wherever an open is expected to succeed.
        QVERIFY2(files.ok(), qPrintable(files.ok() ? QString() : files.error().message()));
        QCOMPARE(Names(dir.path()), (QStringList{"Adress.cmt", "Adress.dat"}));
        QCOMPARE(QFileInfo(dir.filePath("Adress.dat")).size(), 0);
        QCOMPARE(QFileInfo(dir.filePath("Adress.cmt")).size(), 0);
        QCOMPARE(files->CommentPath, dir.filePath("Adress.cmt"));
        // The results are dereferenced without asking ok() first, here and in later one-line
        // checks: a failure would be a broken precondition of the test rather than a case it
        // examines.
        QCOMPARE(*CountSlots(*files->DataFile), 0);
        QCOMPARE(*CommentFileLength(*files->CommentFile), 0);
    }

    // Opening never truncates; the count follows the file's length, a data
    // file of part of a slot more included: L / 200 rounded to the nearest
    // whole number, a half to the even neighbour.
    void openKeepsWhatIsThere_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("count");
        // 300 / 200 is 1.5 and 700 / 200 is 3.5; both halves go up here, to the even 2 and 4. A
        // half that goes down, 500 bytes or 2.5 to 2, is met in cutRegisterOpensByTheRounding.
        QTest::newRow("300 bytes") << 300 << 2;
        QTest::newRow("400 bytes") << 400 << 2;
        QTest::newRow("700 bytes") << 700 << 4;
    }
    void openKeepsWhatIsThere() {
        QFETCH(int, length);
        QFETCH(int, count);
        QTemporaryDir dir;
        QByteArray data;
        // Whole slots are added until the length is reached and the surplus is then cut off: for
        // 300 bytes two slots are built, 400 bytes, and the second loses its last 100.
        for (int i = 0; data.size() < length; ++i)
            data += SlotOf(Person(QStringLiteral("P%1").arg(i)));
        data.truncate(length);
        WriteBytes(dir.filePath("Adress.dat"), data);
        WriteBytes(dir.filePath("Adress.cmt"), "xyz");

        // The handles belong to the loop body, so those of the open for writing are gone before
        // the open for reading starts. Kept alive, they would still hold the lock on the data
        // file.
        for (const bool writing : {true, false}) {
            auto files =
                writing ? OpenRegisterFiles(dir.filePath("Adress.dat"), dir.filePath("Adress.cmt"))
                        : OpenRegisterForReading(dir.filePath("Adress.dat"),
                                                 dir.filePath("Adress.cmt"));
            QVERIFY2(files.ok(), qPrintable(files.ok() ? QString() : files.error().message()));
            QCOMPARE(*CountSlots(*files->DataFile), count);
            QCOMPARE(*CommentFileLength(*files->CommentFile), 3);
        }
        // Compared after both kinds of open, so a truncation, or a padding of the partial slot to
        // full length, by either of them would show.
        QCOMPARE(ReadBytes(dir.filePath("Adress.dat")), data);
        QCOMPARE(ReadBytes(dir.filePath("Adress.cmt")), QByteArray("xyz"));
    }

    // A register cut at any length of its first three slots (a power cut or a
    // kill while a person was added) opens, for writing and for reading, with
    // the slots its length rounds to; a person added then goes into the
    // slot after them, whole, and every byte before that slot stays.
    void cutRegisterOpensByTheRounding() {
        // Each person's comment pointer is position 1, length 3, which fits the comments file
        // "abc" written below, so the slots are consistent with it wherever the cut falls.
        QByteArray whole;
        for (const char* name : {"Berg", "Ek", "Lind"}) {
            AdressPost post = Person(QString::fromLatin1(name), 1, 3);
            whole += SlotOf(post);
        }
        // Each length gets a fresh directory, because the save at the end of the turn changes both
        // files.
        for (int length = 0; length < 600; ++length) {
            QTemporaryDir dir;
            const QString data = dir.filePath("Adress.dat");
            const QString comments = dir.filePath("Adress.cmt");
            WriteBytes(data, whole.left(length));
            WriteBytes(comments, "abc");
            // In the default rounding mode nearbyint takes a half to the even neighbour, unlike
            // std::round. So 100 bytes count as 0 slots and 101 as 1, 300 as 2, 500 as 2 and 501
            // as 3.
            const int count = int(std::nearbyint(length / 200.0));
            const QString row = QStringLiteral("%1 bytes").arg(length);

            // This register is still in scope when the same files are opened for writing below, so
            // the test also requires that an open for reading does not stand in the way of a
            // writer.
            auto reading = Register::OpenForReading(data);
            QVERIFY2(reading.ok(),
                     qPrintable(row + (reading ? QString() : reading.error().message())));
            QCOMPARE(reading->SlotCount, count);
            auto reg = Register::Open(data, comments);
            QVERIFY2(reg.ok(), qPrintable(row + (reg ? QString() : reg.error().message())));
            QCOMPARE(reg->SlotCount, count);
            auto listed = reg->List();
            QVERIFY(listed.ok());
            // A partial last slot that was counted has to be listed as well; List may not stop at
            // the last whole slot.
            QCOMPARE(listed->size(), count);

            // The slot after the counted ones may overlap the remains of a cut slot. At 500 bytes
            // the count is 2, so slot 3 is written over bytes 400 to 599 and replaces the 100
            // bytes left of the third person.
            AdressPost added = Person(QStringLiteral("Ny"));
            QVERIFY(reg->Save(count + 1, added, QStringLiteral("ny")).ok());
            const QByteArray after = ReadBytes(data);
            // Rounding down drops at most 100 bytes, so the old length does not reach past the
            // slot added: 500 bytes grow to 600, and 100 bytes, which count as no slot, grow to
            // 200.
            QCOMPARE(after.size(), qMax(length, (count + 1) * 200));
            // The record is encoded after Save has returned, so the slot on disk has to match the
            // record as Save left it, comment pointer included.
            QCOMPARE(after.mid(count * 200, 200), SlotOf(added));
            // When the count was rounded up there is a gap between the old end and the new slot.
            // At 350 bytes the count is 2: bytes 0 to 349 must be unchanged and 350 to 399 must
            // read as zero. When it was rounded down, as at 500 bytes, kept is 400 and the gap is
            // empty.
            const int kept = qMin(length, count * 200);
            QVERIFY2(after.left(kept) == whole.left(kept), qPrintable(row));
            QVERIFY2(after.mid(kept, count * 200 - kept) == QByteArray(count * 200 - kept, '\0'),
                     qPrintable(row));
        }
    }

    // Each failure names the file and carries the system's reason. When the
    // data file itself was fine, the failed open must not leave it locked.
    void openFails_data() {
        QTest::addColumn<Prepare>("prepare");
        // The data, comments and failing columns are relative to the scratch directory, which does
        // not exist yet when the table is filled. The test joins them to it later.
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("comments");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("error"); // errno; 0: a refusal of the register's own
        // True for the rows where the comments file is at fault. The test then opens the data file
        // once more with another comments file.
        QTest::addColumn<bool>("dataUsableAfter");
        // Marks the rows that rest on file permissions, which the system does not apply to root.
        QTest::addColumn<bool>("rootBypasses");
        const QString dat = QStringLiteral("Adress.dat");
        const QString cmt = QStringLiteral("Adress.cmt");

        // The lambda is converted to Prepare explicitly because the stream operator takes its
        // argument's type as it is, and a bare lambda would not match the column's type.
        QTest::newRow("data file is a directory")
            << Prepare([](const QDir& d) { d.mkdir("Adress.dat"); }) << dat << cmt << dat << EISDIR
            << false << false;
        // No setup is needed: the directory "saknas" is simply never made. The open has to fail
        // with ENOENT and not create the missing directory.
        QTest::newRow("data file's directory missing")
            << Prepare(nullptr) << QStringLiteral("saknas/Adress.dat") << cmt
            << QStringLiteral("saknas/Adress.dat") << ENOENT << false << false;
        QTest::newRow("data path through a file")
            << Prepare([](const QDir& d) { WriteBytes(d.filePath("fil"), "x"); })
            << QStringLiteral("fil/Adress.dat") << cmt << QStringLiteral("fil/Adress.dat")
            << ENOTDIR << false << false;
        QTest::newRow("data file unreadable") << Prepare([](const QDir& d) {
            WriteBytes(d.filePath("Adress.dat"), QByteArray(200, 'x'));
            QFile::setPermissions(d.filePath("Adress.dat"), QFileDevice::Permissions());
        }) << dat << cmt << dat << EACCES << false
                                              << true;
        // The file could be read, but the register opens it for writing too, so it must fail with
        // EACCES here and not fall back to a handle that can only read.
        QTest::newRow("data file read-only") << Prepare([](const QDir& d) {
            WriteBytes(d.filePath("Adress.dat"), QByteArray(200, 'x'));
            QFile::setPermissions(d.filePath("Adress.dat"), QFileDevice::ReadOwner);
        }) << dat << cmt << dat << EACCES << false
                                             << true;
        QTest::newRow("comments file is a directory")
            << Prepare([](const QDir& d) { d.mkdir("Adress.cmt"); }) << dat << cmt << cmt << EISDIR
            << true << false;
        QTest::newRow("comments file's directory missing")
            << Prepare(nullptr) << dat << QStringLiteral("saknas/Adress.cmt")
            << QStringLiteral("saknas/Adress.cmt") << ENOENT << true << false;
        // Both paths are the same string and the file is a whole, valid slot, so nothing but the
        // clash itself can be the reason. The refusal comes from the register, hence error 0, and
        // it is put on the comments path.
        QTest::newRow("data file is its own comments file") << Prepare([](const QDir& d) {
            WriteBytes(d.filePath("x.cmt"), SlotOf(Person(QStringLiteral("Berg"))));
        }) << QStringLiteral("x.cmt") << QStringLiteral("x.cmt")
                                                            << QStringLiteral("x.cmt") << 0 << true
                                                            << false;
        // The two paths differ as text here and in the hard-link row, so comparing names would not
        // find the clash; the files behind them have to be compared.
        QTest::newRow("comments file links to the data file") << Prepare([](const QDir& d) {
            WriteBytes(d.filePath("Adress.dat"), SlotOf(Person(QStringLiteral("Berg"))));
            QFile::link(d.filePath("Adress.dat"), d.filePath("Adress.cmt"));
        }) << dat << cmt << cmt << 0 << true << false;
        QTest::newRow("comments file is a hard link to the data file")
            << Prepare([](const QDir& d) {
                   WriteBytes(d.filePath("Adress.dat"), SlotOf(Person(QStringLiteral("Berg"))));
                   MakeHardLink(d.filePath("Adress.dat"), d.filePath("Adress.cmt"));
               })
            << dat << cmt << cmt << 0 << true << false;
    }
    void openFails() {
        QFETCH(Prepare, prepare);
        QFETCH(QString, data);
        QFETCH(QString, comments);
        QFETCH(QString, failing);
        QFETCH(int, error);
        QFETCH(bool, dataUsableAfter);
        QFETCH(bool, rootBypasses);
        if (rootBypasses && PermissionsBypassed())
            QSKIP("file permissions do not bind root");
        // Rows are picked by words in their names. "links to" occurs in the symbolic-link row but
        // not in the hard-link row, which says "a hard link to" and so still runs on Windows.
        // Renaming a row can change what is skipped.
        SKIP_ON_WINDOWS_IF(LinuxOnly::RowNames({"links to"}), LinuxOnly::SymbolicLinks);
        QTemporaryDir dir;
        if (prepare)
            prepare(QDir(dir.path()));
        // Read before the open so that a failed open which truncated, extended or wrote to the
        // data file is caught by the comparison further down.
        const QByteArray dataBefore = ReadBytes(dir.filePath(data));

        auto files = OpenRegisterFiles(dir.filePath(data), dir.filePath(comments));
        QVERIFY(!files.ok());
        // The error carries the path exactly as the caller gave it, while the message shows it
        // with the platform's separators. That is why the two are compared in different forms.
        QCOMPARE(files.error().path, dir.filePath(failing));
        // Qt gives no errno on Windows, and Windows words its reasons its own way.
        if (!LinuxOnly::OnWindows)
            QCOMPARE(files.error().systemError, error);
        QVERIFY(!files.error().reason.isEmpty());
        QVERIFY(files.error().message().contains(QDir::toNativeSeparators(dir.filePath(failing))));
        QCOMPARE(ReadBytes(dir.filePath(data)), dataBefore);

        if (dataUsableAfter) {
            // The new comments file removes the row's cause of failure. If this open fails as
            // well, the refused one has most likely kept its handle and lock on the data file.
            auto again = OpenRegisterFiles(dir.filePath(data), dir.filePath("annan.cmt"));
            QVERIFY2(again.ok(), qPrintable(again.ok() ? QString() : again.error().message()));
        }
    }

    // The lock is an advisory lock on the data file itself: it refuses a
    // second open, in this program or another, and leaves no file behind.
    void secondOpenIsRefusedUntilClosed() {
        QTemporaryDir dir;
        const QString data = dir.filePath("Adress.dat");
        auto first = OpenRegisterFiles(data, dir.filePath("Adress.cmt"));
        QVERIFY(first.ok());

        // Needed for the relative spelling below. It is the last of the locals to be made and so
        // the first to go, before the open files and the scratch directory.
        CurrentDirGuard restore;
        QDir::setCurrent(dir.path());
        // One file under three names: absolute, relative to the working directory, and with a "./"
        // in it. All must meet the same lock, and the error must give back the spelling used
        // rather than a resolved path.
        for (const QString& spelling :
             {data, QStringLiteral("Adress.dat"), dir.filePath("./Adress.dat")}) {
            auto second = OpenRegisterFiles(spelling, dir.filePath("andra.cmt"));
            QVERIFY(!second.ok());
            QCOMPARE(second.error().path, spelling);
            QVERIFY2(second.error().reason.contains(QStringLiteral("already open")),
                     qPrintable(second.error().reason));
        }
        // The refused opens named andra.cmt as their comments file, so its absence shows that they
        // created nothing, and the exact list rules out a separate lock file.
        QCOMPARE(Names(dir.path()), (QStringList{"Adress.cmt", "Adress.dat"}));

        // The flock tool stands in for another program. With -n it does not wait but exits with 1
        // when the lock is taken; otherwise it runs the command "true" and exits with 0. Where the
        // tool is not installed these checks are left out.
        const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
        if (!flock.isEmpty())
            QCOMPARE(QProcess::execute(flock, {"-n", data, "true"}), 1);

        // CloseAll also empties both pointers, which the next line checks, so the register's
        // handles must not be used after this call.
        CloseAll(first->DataFile, first->CommentFile);
        QVERIFY(!first->DataFile && !first->CommentFile);
        if (!flock.isEmpty())
            QCOMPARE(QProcess::execute(flock, {"-n", data, "true"}), 0);
        // The lock has to end with the handles and not with the process, or the same program could
        // never open the register again.
        auto third = OpenRegisterFiles(data, dir.filePath("Adress.cmt"));
        QVERIFY(third.ok());
        QCOMPARE(Names(dir.path()), (QStringList{"Adress.cmt", "Adress.dat"}));
    }

    // The comments file is locked as well: a second register that would use
    // it (another window, a data file whose comments path is the same file)
    // is refused; the attempt creates no data file, nor leaves its data file
    // locked.
    void commentsFileIsLockedWhileOpen() {
        QTemporaryDir dir;
        const QString comments = dir.filePath("Adress.cmt");
        auto first = OpenRegisterFiles(dir.filePath("Adress.dat"), comments);
        QVERIFY(first.ok());
        // Another name for the same file: a symbolic link, or on Windows (where
        // QFile::link makes a shortcut) a hard link.
        if (LinuxOnly::OnWindows)
            QVERIFY(MakeHardLink(comments, dir.filePath("länk.cmt")));
        else
            QVERIFY(QFile::link(comments, dir.filePath("länk.cmt")));

        // In this first round annat.dat does not exist. The refusal has to leave it that way, so a
        // caller with the wrong comments path does not end up with a stray empty data file.
        for (const QString& spelling : {comments, dir.filePath("länk.cmt")}) {
            auto second = OpenRegisterFiles(dir.filePath("annat.dat"), spelling);
            QVERIFY(!second.ok());
            QCOMPARE(second.error().path, spelling);
            QVERIFY2(second.error().reason.contains(QStringLiteral("already open")),
                     qPrintable(second.error().reason));
            QVERIFY(!QFileInfo::exists(dir.filePath("annat.dat")));
        }
        {
            // Makes annat.dat with a comments file of its own. The block ends the handles at once,
            // so that in the next round only the lock on the shared comments file can cause the
            // refusal.
            auto other = OpenRegisterFiles(dir.filePath("annat.dat"), dir.filePath("annat.cmt"));
            QVERIFY(other.ok());
        }
        // The same attempts with a data file that now exists. Had one of them kept annat.dat
        // locked, the next turn or the last open of the test would fail on the data file instead.
        for (const QString& spelling : {comments, dir.filePath("länk.cmt")}) {
            auto second = OpenRegisterFiles(dir.filePath("annat.dat"), spelling);
            QVERIFY(!second.ok());
            QCOMPARE(second.error().path, spelling);
        }
        const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
        if (!flock.isEmpty())
            QCOMPARE(QProcess::execute(flock, {"-n", comments, "true"}), 1);
        CloseAll(first->DataFile, first->CommentFile);
        if (!flock.isEmpty())
            QCOMPARE(QProcess::execute(flock, {"-n", comments, "true"}), 0);
        // Succeeds only if the comments lock is gone and none of the refused attempts still holds
        // annat.dat.
        QVERIFY(OpenRegisterFiles(dir.filePath("annat.dat"), comments).ok());
    }

    // Only ordinary files make a register: a pipe, a device, a socket, also
    // behind a symbolic link, is refused at once (a pipe must not freeze the
    // open) with words that say what it is; nothing is written to it, and
    // the data file is let go when the comments file is refused.
    void openRefusesWhatIsNotAFile_data() {
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("comments");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("reason"); // a part of it
        // When false, the test writes a valid one-slot data file if the path does not exist yet,
        // so that only the file named in failing is at fault.
        QTest::addColumn<bool>("newData");   // no data file before the open
        const QString dat = QStringLiteral("Adress.dat");
        const QString cmt = QStringLiteral("Adress.cmt");
        // Opening a pipe for reading normally waits until somebody opens the other end. Nobody
        // does here, so if the register opened it before looking at its type, the test would hang
        // rather than fail.
        QTest::newRow("data file is a pipe")
            << Prepare([](const QDir& d) { MakeFifo(d.filePath("Adress.dat")); }) << dat << cmt
            << dat << "pipe" << false;
        QTest::newRow("data file links to a pipe") << Prepare([](const QDir& d) {
            MakeFifo(d.filePath("rör"));
            QFile::link(d.filePath("rör"), d.filePath("Adress.dat"));
        }) << dat << cmt << dat << "pipe" << false;
        // An absolute path, which the test uses as it stands. Reading this device never reaches an
        // end, so a check that reads the contents until they run out would not return.
        QTest::newRow("data file is /dev/zero")
            << Prepare(nullptr) << "/dev/zero" << cmt << "/dev/zero"
            << "device" << false;
        QTest::newRow("data file links to /dev/zero")
            << Prepare([](const QDir& d) { QFile::link("/dev/zero", d.filePath("Adress.dat")); })
            << dat << cmt << dat << "device" << false;
        QTest::newRow("data file is a socket")
            << Prepare([](const QDir& d) { MakeSocket(d.filePath("Adress.dat")); }) << dat << cmt
            << dat << "socket" << false;
        QTest::newRow("comments file is a pipe")
            << Prepare([](const QDir& d) { MakeFifo(d.filePath("Adress.cmt")); }) << dat << cmt
            << cmt << "pipe" << false;
        QTest::newRow("comments file links to /dev/null")
            << Prepare([](const QDir& d) { QFile::link("/dev/null", d.filePath("Adress.cmt")); })
            << dat << cmt << cmt << "device" << false;
        QTest::newRow("comments file is a socket")
            << Prepare([](const QDir& d) { MakeSocket(d.filePath("Adress.cmt")); }) << dat << cmt
            << cmt << "socket" << false;
        // The only special-file row without a data file beforehand: the refusal of the comments
        // file must not leave a new Adress.dat behind, which the directory listing before and
        // after shows.
        QTest::newRow("comments file is a pipe, the data file new")
            << Prepare([](const QDir& d) { MakeFifo(d.filePath("Adress.cmt")); }) << dat << cmt
            << cmt << "pipe" << true;
        // Windows' own device names stand for their device in every folder;
        // the system may refuse the name before the register sees a device.
        QTest::newRow("data file is the NUL device") << Prepare(nullptr) << "NUL" << cmt << "NUL"
                                                     << "" << true;
        // The empty reason is contained in any text, so for the device names only the refusal and
        // its path are checked, not the words.
        QTest::newRow("comments file is the CON device") << Prepare(nullptr) << dat << "CON"
                                                         << "CON"
                                                         << "" << false;
    }
    void openRefusesWhatIsNotAFile() {
        QFETCH(Prepare, prepare);
        QFETCH(QString, data);
        QFETCH(QString, comments);
        QFETCH(QString, failing);
        QFETCH(QString, reason);
        QFETCH(bool, newData);
        // The two device rows run on Windows alone and all the others everywhere but there, so on
        // either platform one group is skipped.
        const bool windowsDevice = LinuxOnly::RowNames({"NUL", "CON"});
        if (!LinuxOnly::OnWindows && windowsDevice)
            QSKIP("Windows only: its device names");
        SKIP_ON_WINDOWS_IF(!windowsDevice, LinuxOnly::SpecialFiles);
        QTemporaryDir tmp;
        const QDir dir(tmp.path());
        // Only the paths under /dev begin with a slash. Joining the names to the scratch directory
        // by hand keeps the paths equal, character for character, to the ones the error reports.
        const QString dataPath = data.startsWith(u'/') ? data : dir.filePath(data);
        const QString failingPath = failing.startsWith(u'/') ? failing : dir.filePath(failing);
        if (prepare)
            prepare(dir);
        // The existence check follows links and sees pipes, sockets and devices, so the special
        // files set up by prepare, and /dev/zero itself, are not written to here.
        if (!newData && !QFileInfo::exists(dataPath))
            WriteBytes(dataPath, SlotOf(Person(QStringLiteral("Berg"))));
        const QStringList before = Names(dir.path());

        auto files = OpenRegisterFiles(dataPath, dir.filePath(comments));
        QVERIFY(!files.ok());
        QCOMPARE(files.error().path, failingPath);
        QVERIFY2(files.error().reason.contains(reason), qPrintable(files.error().reason));
        QCOMPARE(Names(dir.path()), before);
        // Compares the row's names, so it holds for the rows where the comments file was refused.
        // The data file must then open at once with an ordinary comments file.
        if (failing == comments)
            QVERIFY(OpenRegisterFiles(dataPath, dir.filePath("annan.cmt")).ok());
    }

    // File names compare with regard to case here, the register's do not: a
    // comments file that differs from the derived name only in case is the
    // register's comments file.
    void commentsFileInOtherCase_data() {
        QTest::addColumn<QStringList>("existing"); // a trailing "/" makes a directory
        QTest::addColumn<QString>("opened");
        // The whole directory afterwards, in the order Names gives. It shows both which file was
        // taken and that no second one was made beside it.
        QTest::addColumn<QStringList>("after");
        QTest::newRow("New's CMT found by cmt")
            << QStringList{"kunder.CMT"} << "kunder.CMT" << QStringList{"kunder.CMT", "kunder.dat"};
        QTest::newRow("whole name in other case")
            << QStringList{"KUNDER.Cmt"} << "KUNDER.Cmt" << QStringList{"KUNDER.Cmt", "kunder.dat"};
        // With both kunder.CMT and kunder.cmt present the exact match wins, and the other file has
        // to stay untouched although it would do if it were alone.
        QTest::newRow("exact name first") << QStringList{"kunder.CMT", "kunder.cmt"} << "kunder.cmt"
                                          << QStringList{"kunder.CMT", "kunder.cmt", "kunder.dat"};
        // Two files match except for case and neither is exact. Picking one could show another
        // register's comments, so neither is taken and a new file is made.
        QTest::newRow("several in other case: made under the derived name")
            << QStringList{"kunder.CMT", "KUNDER.cmt"} << "kunder.cmt"
            << QStringList{"KUNDER.cmt", "kunder.CMT", "kunder.cmt", "kunder.dat"};
        QTest::newRow("none: made under the derived name")
            << QStringList{} << "kunder.cmt" << QStringList{"kunder.cmt", "kunder.dat"};
        // The directory matches except for case, but it is passed over rather than reported as an
        // error, and the file is made beside it.
        QTest::newRow("a directory is no comments file")
            << QStringList{"kunder.CMT/"} << "kunder.cmt"
            << QStringList{"kunder.CMT", "kunder.cmt", "kunder.dat"};
        QTest::newRow("other names are not taken")
            << QStringList{"kunder.cmtx", "kunder2.cmt"} << "kunder.cmt"
            << QStringList{"kunder.cmt", "kunder.cmtx", "kunder.dat", "kunder2.cmt"};
    }
    void commentsFileInOtherCase() {
        QFETCH(QStringList, existing);
        QFETCH(QString, opened);
        QFETCH(QStringList, after);
        SKIP_ON_WINDOWS_IF(LinuxOnly::RowNames({"several", "exact name first", "directory"}),
                           LinuxOnly::NamesInOtherCase);
        QTemporaryDir dir;
        // Every file gets its own name as its content, so the bytes read back later tell which of
        // several look-alikes was opened.
        for (const QString& name : existing) {
            if (name.endsWith(u'/'))
                QDir(dir.path()).mkdir(name.chopped(1));
            else
                WriteBytes(dir.filePath(name), name.toLatin1());
        }
        const QString data = dir.filePath("kunder.dat");
        const auto derived = CommentPathFor(data, QStringLiteral("cmt"));
        QVERIFY(derived);
        auto files = OpenRegisterFiles(data, *derived);
        QVERIFY2(files.ok(), qPrintable(files.ok() ? QString() : files.error().message()));
        // The path reported by the register and the name of the open handle are checked
        // separately, since a caller may use either and they must mean the same file.
        QCOMPARE(files->CommentPath, FoundInOtherCase(dir.filePath(opened), *derived));
        QCOMPARE(files->CommentFile->fileName(), FoundInOtherCase(dir.filePath(opened), *derived));
        QCOMPARE(Names(dir.path()), after);

        // The file opened is the one whose comments the register reads.
        const bool preexisting = existing.contains(opened);
        const QByteArray content = preexisting ? opened.toLatin1() : QByteArray();
        QCOMPARE(*CommentFileLength(*files->CommentFile), content.size());
        QCOMPARE(ReadComment(*files->CommentFile, 1, qint32(content.size()))->text,
                 QString::fromLatin1(content));
    }

    // A final slot that the file holds only in part reads as the bytes present
    // followed by zero bytes.
    void partialFinalSlot_data() {
        QTest::addColumn<int>("present");
        // Together with the whole slot before it this makes 300 bytes, 1.5 slots, which round to
        // 2. Without the first slot the same 100 bytes would be 0.5 and count as none.
        QTest::newRow("half a slot") << 100;
        QTest::newRow("all but the last byte") << 199;
        QTest::newRow("up to the text fields' end") << 190;
    }
    void partialFinalSlot() {
        QFETCH(int, present);
        QTemporaryDir dir;
        AdressPost last = Person(QStringLiteral("Sist"), 5, 2);
        // The Deleted field lies in the ten bytes after the texts. With 190 or fewer bytes present
        // the mark is lost with the comment pointer, and the record has to read as not deleted.
        last.Deleted = DeletedMark;
        const QByteArray lastBytes = SlotOf(last);
        const QByteArray data = SlotOf(Person(QStringLiteral("Först"))) + lastBytes.left(present);
        WriteBytes(dir.filePath("a.dat"), data);

        // Read as the tool's check and compact read it; the window refuses it.
        auto files = OpenRegisterForReading(dir.filePath("a.dat"), dir.filePath("a.cmt"));
        QVERIFY(files.ok());
        QFile& file = *files->DataFile;
        QCOMPARE(*CountSlots(file), 2);
        // The two slots are 200 bytes each whatever the file holds, so this is the present part
        // with zeros after it: 100 and 100, 190 and 10, or 199 and 1.
        const QByteArray expected = lastBytes.left(present) + QByteArray(200 - present, '\0');

        auto chunk = ReadSlotBytes(file, 1, 2);
        QVERIFY(chunk.ok());
        QCOMPARE(chunk->mid(200), expected);

        auto read = ReadSlot(file, 2);
        QVERIFY(read.ok());
        // The expected record is decoded from the padded bytes rather than taken from last,
        // because the fields that were cut off no longer have their old values.
        const AdressPost want = DecodeSlot(expected.constData());
        QCOMPARE(read->EfterNamn, QStringLiteral("Sist"));
        QVERIFY(*read == want);
        // The padding exists only in what the reader returns; reading must not lengthen the file.
        QCOMPARE(ReadBytes(dir.filePath("a.dat")), data);
    }

    void readSlotRange_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("ok");
        QTest::newRow("first") << 1 << true;
        QTest::newRow("last") << 2 << true;
        QTest::newRow("past the last") << 3 << false;
        QTest::newRow("zero") << 0 << false;
        QTest::newRow("negative") << -1 << false;
        // For this row and the next, (slot - 1) * 200 does not fit in 32 bits. An offset worked
        // out in that width could wrap round to a place inside the file and return a wrong record.
        QTest::newRow("smallest") << std::numeric_limits<qint32>::min() << false;
        QTest::newRow("largest") << std::numeric_limits<qint32>::max() << false;
    }
    void readSlotRange() {
        QFETCH(int, slot);
        QFETCH(bool, ok);
        QTemporaryDir dir;
        const QString data = dir.filePath("a.dat");
        WriteBytes(data, SlotOf(Person("Ett")) + SlotOf(Person("Två")));
        auto files = OpenRegisterFiles(data, dir.filePath("a.cmt"));
        QVERIFY(files.ok());
        auto read = ReadSlot(*files->DataFile, slot);
        // The expectation compares ok() first, so a slot that is wrongly accepted fails here
        // before its contents are looked at.
        QCOMPARE(read.ok(), ok);
        if (ok)
            QCOMPARE(read->EfterNamn, slot == 1 ? QStringLiteral("Ett") : QStringLiteral("Två"));
        else
            QCOMPARE(read.error().path, data);
    }

    // The list reads the register in chunks of slots.
    void readSlotChunks() {
        QTemporaryDir dir;
        const QString data = dir.filePath("a.dat");
        const QByteArray one = SlotOf(Person("Ett"));
        const QByteArray two = SlotOf(Person("Två"));
        const QByteArray three = SlotOf(Person("Tre"));
        WriteBytes(data, one + two + three);
        auto files = OpenRegisterFiles(data, dir.filePath("a.cmt"));
        QVERIFY(files.ok());
        QFile& file = *files->DataFile;

        QCOMPARE(*ReadSlotBytes(file, 1, 3), one + two + three);
        QCOMPARE(*ReadSlotBytes(file, 2, 2), two + three);
        // Slot 4 is past the end. The chunk is filled up with zeros to the full 400 bytes, so a
        // caller can step through it by 200 without checking its size.
        QCOMPARE(*ReadSlotBytes(file, 3, 2), three + QByteArray(200, '\0'));
        // A count of 0 is a valid request with an empty answer, while a negative count is an error
        // below.
        QCOMPARE(*ReadSlotBytes(file, 2, 0), QByteArray());
        // 1 << 30 slots would be 214,748,364,800 bytes. The request has to be refused instead of
        // being wrapped to a small number or answered with a huge buffer of zeros.
        for (auto [first, count] :
             std::initializer_list<std::pair<int, int>>{{0, 1}, {-1, 1}, {1, -1}, {1, 1 << 30}}) {
            auto bad = ReadSlotBytes(file, first, count);
            QVERIFY(!bad.ok());
            QCOMPARE(bad.error().path, data);
        }
    }

    // Each slot write is in the file the moment WriteSlot returns, at its
    // offset and nowhere else; the slot after the last lengthens the file.
    void writeSlotReachesTheFileAtOnce() {
        QTemporaryDir dir;
        const QString data = dir.filePath("a.dat");
        const QByteArray one = SlotOf(Person("Ett"));
        const QByteArray two = SlotOf(Person("Två"));
        WriteBytes(data, one + two);
        auto files = OpenRegisterFiles(data, dir.filePath("a.cmt"));
        QVERIFY(files.ok());
        QFile& file = *files->DataFile;

        AdressPost changed = Person(QStringLiteral("Ändrad"), 4, 9);
        changed.Deleted = DeletedMark;
        // Slot 1 lies at offset 0. The comparison takes in the second slot as well, so a write of
        // more than 200 bytes would show.
        QVERIFY(WriteSlot(file, 1, changed).ok());
        QCOMPARE(ReadBytes(data), SlotOf(changed) + two);

        const AdressPost added = Person(QStringLiteral("Ny"));
        // With two slots in the file, slot 3 begins at offset 400, exactly at the end, so the file
        // grows to 600 bytes with no gap.
        QVERIFY(WriteSlot(file, 3, added).ok());
        QCOMPARE(ReadBytes(data), SlotOf(changed) + two + SlotOf(added));
        QCOMPARE(*CountSlots(file), 3);
        QCOMPARE(ReadSlot(file, 3)->EfterNamn, QStringLiteral("Ny"));
        QVERIFY(IsDeletedRecord(*ReadSlot(file, 1)));

        // Slots count from 1, so slot 0 would lie at offset -200. The refusal has to come before
        // any write, and the size check after it confirms the file is still three slots long.
        auto bad = WriteSlot(file, 0, added);
        QVERIFY(!bad.ok());
        QCOMPARE(bad.error().path, data);
        QCOMPARE(ReadBytes(data).size(), 600);
    }

    // Saving the same record three times with the comment "abc" appends it
    // three times; the record points at the last.
    void savingAppendsComments() {
        QTemporaryDir dir;
        const QString comments = dir.filePath("a.cmt");
        auto files = OpenRegisterFiles(dir.filePath("a.dat"), comments);
        QVERIFY(files.ok());
        QByteArray expected;
        // Positions count from 1, so the next free one is the file's length plus 1: 0 + 1, 3 + 1
        // and 6 + 1.
        for (qint32 wantPos : {1, 4, 7}) {
            const qint32 pos = *CommentFileLength(*files->CommentFile) + 1;
            QCOMPARE(pos, wantPos);
            const QString text = QStringLiteral("abc");
            // The position is worked out before either write, so the slot can be written first and
            // already point to where the comment will begin. Measuring the file after WriteComment
            // would give the position behind the text.
            QVERIFY(WriteSlot(*files->DataFile, 1, Person("Berg", pos, qint32(Cp1252Length(text))))
                        .ok());
            QVERIFY(WriteComment(*files->CommentFile, pos, text).ok());
            expected += "abc";
            QCOMPARE(ReadBytes(comments), expected);
        }
        // The earlier two copies stay in the comments file with no slot pointing to them; the file
        // only grows.
        const AdressPost saved = *ReadSlot(*files->DataFile, 1);
        QCOMPARE(saved.CommentPos, 7);
        QCOMPARE(saved.CommentLen, 3);
        QCOMPARE(ReadComment(*files->CommentFile, saved.CommentPos, saved.CommentLen)->text,
                 QStringLiteral("abc"));
    }

    // The bytes written are the text's code-page bytes, one per character;
    // their number is the comment's length, and reading that many gives back
    // what was stored.
    void commentBytes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("plain") << QStringLiteral("abc") << QByteArray("abc")
                               << QStringLiteral("abc");
        QTest::newRow("line breaks")
            << QStringLiteral("rad 1\r\nrad 2") << QByteArray("rad 1\r\nrad 2")
            << QStringLiteral("rad 1\r\nrad 2");
        // Six characters become six bytes: Å is C5 and the euro sign is 80 in the code page. In
        // UTF-8 they would take two and three bytes, and the stored length would not fit.
        QTest::newRow("Swedish and euro")
            << QStringLiteral("Åre 5€") << QByteArray("\xC5re 5\x80") << QStringLiteral("Åre 5€");
        // Characters the code page lacks become one question mark each. The emoji takes two UTF-16
        // units, so the string has five units but only four bytes; QString::size() is therefore no
        // substitute for Cp1252Length.
        QTest::newRow("emoji and Greek")
            << QStringLiteral("a😀Ωb") << QByteArray("a??b") << QStringLiteral("a??b");
        QTest::newRow("spaces kept")
            << QStringLiteral("  a  ") << QByteArray("  a  ") << QStringLiteral("  a  ");
        QTest::newRow("empty writes nothing") << QString() << QByteArray() << QString();
    }
    void commentBytes() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, readBack);
        QTemporaryDir dir;
        const QString comments = dir.filePath("a.cmt");
        // With three bytes there already, the comment begins at position 4, so a write that
        // ignored the position or replaced the file would be seen.
        WriteBytes(comments, "xyz");
        auto files = OpenRegisterFiles(dir.filePath("a.dat"), comments);
        QVERIFY(files.ok());
        QFile& file = *files->CommentFile;

        const qint32 pos = *CommentFileLength(file) + 1;
        const qint32 len = qint32(Cp1252Length(text));
        // This length is what a slot would store. If it differed from the bytes written, the read
        // would run into the next comment or stop short.
        QCOMPARE(len, bytes.size());
        QVERIFY(WriteComment(file, pos, text).ok());
        QCOMPARE(ReadBytes(comments), "xyz" + bytes);
        QCOMPARE(ReadComment(file, pos, len)->text, readBack);
    }

    void writeCommentBadPosition() {
        QTemporaryDir dir;
        const QString comments = dir.filePath("a.cmt");
        WriteBytes(comments, "xyz");
        auto files = OpenRegisterFiles(dir.filePath("a.dat"), comments);
        QVERIFY(files.ok());
        // Position 1 is the first byte, so 0 would mean offset -1, and taking 1 from the smallest
        // value overflows 32 bits. None of the three may reach the file.
        for (qint32 pos : {0, -1, std::numeric_limits<qint32>::min()}) {
            auto bad = WriteComment(*files->CommentFile, pos, QStringLiteral("abc"));
            QVERIFY(!bad.ok());
            QCOMPARE(bad.error().path, comments);
        }
        QCOMPARE(ReadBytes(comments), QByteArray("xyz"));
    }

    // Position and length come from a slot and may be anything: reading fails
    // cleanly, without asking for more memory than the file holds.
    void readCommentBounds_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        const int max = std::numeric_limits<qint32>::max();
        const int min = std::numeric_limits<qint32>::min();
        // A read is valid when the position is at least 1, the length at least 0, and position - 1
        // + length at most the file's six bytes.
        QTest::newRow("whole file") << 1 << 6 << true << QStringLiteral("abcdef");
        QTest::newRow("last byte") << 6 << 1 << true << QStringLiteral("f");
        // 7 - 1 + 0 is 6, just within the file: the place where the next comment would begin.
        // Position 8 gives 7 and is refused even with length 0.
        QTest::newRow("empty at the end") << 7 << 0 << true << QString();
        QTest::newRow("empty inside") << 3 << 0 << true << QString();
        QTest::newRow("one past the end") << 6 << 2 << false << QString();
        QTest::newRow("empty past the end") << 8 << 0 << false << QString();
        QTest::newRow("position zero") << 0 << 1 << false << QString();
        QTest::newRow("position negative") << -3 << 1 << false << QString();
        QTest::newRow("length negative") << 1 << -1 << false << QString();
        QTest::newRow("huge length") << 1 << max << false << QString();
        // In 32 bits the sum of the two would wrap round to -2 and seem to lie inside the file, so
        // the check has to use a wider type or avoid the addition.
        QTest::newRow("huge position and length") << max << max << false << QString();
        QTest::newRow("smallest values") << min << min << false << QString();
    }
    void readCommentBounds() {
        QFETCH(int, position);
        QFETCH(int, length);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString comments = dir.filePath("a.cmt");
        WriteBytes(comments, "abcdef");
        auto files = OpenRegisterFiles(dir.filePath("a.dat"), comments);
        QVERIFY(files.ok());
        auto read = ReadComment(*files->CommentFile, position, length);
        QCOMPARE(read.ok(), ok);
        if (ok) {
            QCOMPARE(read->text, text);
            // A range outside the file is an error and not a shortened text; cut is kept for
            // comments that are really there but too long to be read whole.
            QVERIFY(!read->cut);
        } else {
            QCOMPARE(read.error().path, comments);
            QVERIFY(!read.error().reason.isEmpty());
        }
        // Also runs after the refused reads, which must leave the file as it was.
        QCOMPARE(ReadBytes(comments), QByteArray("abcdef"));
    }

    // A register whose files are deleted, moved or replaced while open would
    // take every later write into a file no path names: the check tells.
    void stillAtPath_data() {
        QTest::addColumn<Prepare>("change");
        QTest::addColumn<bool>("dataThere");
        QTest::addColumn<bool>("commentsThere");
        QTest::newRow("untouched") << Prepare(nullptr) << true << true;
        QTest::newRow("data file deleted")
            << Prepare([](const QDir& d) { QFile::remove(d.filePath("reg/a.dat")); }) << false
            << true;
        QTest::newRow("comments file renamed") << Prepare([](const QDir& d) {
            QFile::rename(d.filePath("reg/a.cmt"), d.filePath("reg/b.cmt"));
        }) << true << false;
        // The path exists again but names a different file, so looking for the name is not enough.
        // The open handle keeps the removed file in being, and the new one cannot be mistaken for
        // it.
        QTest::newRow("data file replaced under its name") << Prepare([](const QDir& d) {
            QFile::remove(d.filePath("reg/a.dat"));
            WriteBytes(d.filePath("reg/a.dat"), SlotOf(Person("Ny")));
        }) << false << true;
        QTest::newRow("directory deleted")
            << Prepare([](const QDir& d) { QDir(d.filePath("reg")).removeRecursively(); }) << false
            << false;
        // The files themselves are unchanged; only a directory above them has another name. Both
        // paths must count as gone.
        QTest::newRow("directory renamed")
            << Prepare([](const QDir& d) { QDir(d).rename("reg", "flyttad"); }) << false << false;
        QTest::newRow("directory replaced by another") << Prepare([](const QDir& d) {
            QDir(d).rename("reg", "flyttad");
            d.mkdir("reg");
            WriteBytes(d.filePath("reg/a.dat"), {});
            WriteBytes(d.filePath("reg/a.cmt"), {});
        }) << false << false;
        // A second name is added while the first stays. The check has to accept this, since later
        // writes still reach the file at the path.
        QTest::newRow("another name for the same file") << Prepare([](const QDir& d) {
            MakeHardLink(d.filePath("reg/a.dat"), d.filePath("annan.dat"));
        }) << true << true;
    }
    void stillAtPath() {
        QFETCH(Prepare, change);
        QFETCH(bool, dataThere);
        QFETCH(bool, commentsThere);
        QTemporaryDir dir;
        // The register lies one level down so that a row can delete, rename or replace its whole
        // directory without touching the scratch directory.
        QDir(dir.path()).mkdir("reg");
        const QString data = dir.filePath("reg/a.dat");
        const QString comments = dir.filePath("reg/a.cmt");
        WriteRegister(data, comments, {{"Berg", "Anna", "abc"}});
        auto files = OpenRegisterFiles(data, comments);
        QVERIFY(files.ok());
        if (change)
            change(QDir(dir.path()));
        // Windows refuses to delete or rename a file that is open: there the
        // register's files are still at their paths.
        const bool refused =
            LinuxOnly::OnWindows && LinuxOnly::RowNames({"file deleted", "file renamed",
                                                         "replaced under", "directory deleted"});
        // Confirms that both files are where they were before the row's expected values are set
        // aside below.
        if (refused)
            QVERIFY(QFileInfo::exists(data) && QFileInfo::exists(comments));

        // Each file is checked on its own, so a row can expect one to be gone and the other there.
        // The tuples borrow the raw pointers, and files keeps the ownership.
        for (const auto& [file, path, there] :
             {std::tuple{files->DataFile.get(), data, dataThere},
              std::tuple{files->CommentFile.get(), comments, commentsThere}}) {
            const auto checked = CheckStillAtPath(*file, path);
            QCOMPARE(checked.ok(), there || refused);
            if (!checked.ok()) {
                // A fault of its own, so a caller can tell a vanished file from a failed read or
                // write.
                QCOMPARE(checked.error().fault, FileFault::Gone);
                QCOMPARE(checked.error().path, path);
            }
        }
    }

    // Past the file-size limit (ulimit -f) the system sends a signal whose
    // default ends the process in the middle of the write. Ignored, the
    // write fails with "File too large" and the program goes on. Run in a
    // child process, which starts with the signal's default.
    void writePastTheFileSizeLimit_data() {
        QTest::addColumn<bool>("ignored");
        QTest::newRow("signal ignored: the write fails") << true;
        QTest::newRow("signal's default: the process ends") << false;
    }
    void writePastTheFileSizeLimit() {
#ifdef Q_OS_WIN
        QSKIP("Linux only: Windows has no file-size limit (ulimit -f) and no fork");
#else
        QFETCH(bool, ignored);
        QTemporaryDir dir;
        const QString data = dir.filePath("a.dat");
        WriteBytes(data, SlotOf(Person("Ett")));
        auto files = OpenRegisterFiles(data, dir.filePath("a.cmt"));
        QVERIFY(files.ok());

        // The child inherits the open handles and works on the same file, while the limit and the
        // signal setting it changes stay its own. The test program itself must not meet the limit,
        // since it has output to write.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // Signal settings are inherited across fork, so the default is put back in case the
            // test program ignores this signal already.
            std::signal(SIGXFSZ, SIG_DFL);
            if (ignored)
                IgnoreFileSizeSignal();
            // The current values are fetched first so that only the soft limit is changed and the
            // hard one is passed back as it was.
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            // Slot 2 covers bytes 200 to 399, so the limit falls in the middle of it and only its
            // first 100 bytes fit.
            limit.rlim_cur = 300; // half of slot 2 fits
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const auto written = WriteSlot(*files->DataFile, 2, Person("Två"));
            // The child reports through its exit code, 0 only for a failure with exactly EFBIG. It
            // leaves by _exit so that no destructors run: the child's copy of the QTemporaryDir
            // would otherwise delete the directory the parent is still using.
            const bool failedSo = !written.ok() && written.error().systemError == EFBIG;
            ::_exit(failedSo ? 0 : 1);
        }
        int status = 0;
        // The parent waits for this very child, which also keeps it from being left behind as a
        // zombie.
        QCOMPARE(::waitpid(child, &status, 0), child);
        if (ignored) {
            QVERIFY2(WIFEXITED(status), "the child was ended by a signal");
            QCOMPARE(WEXITSTATUS(status), 0);
        } else {
            // An ordinary exit with code 1 would mean that the write came back, so the test
            // requires an end by a signal and then by this signal.
            QVERIFY(WIFSIGNALED(status));
            QCOMPARE(WTERMSIG(status), SIGXFSZ);
        }
#endif
    }

    // A comment's length comes from its slot: however long, no more than
    // MaxCommentRead bytes are read, and the result says it is cut. The
    // comments file is sparse where it is large.
    void readCommentIsBounded_data() {
        QTest::addColumn<qint64>("fileSize");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("crAt"); // 1-based position of a CR LF pair, 0: none
        QTest::addColumn<int>("textSize");
        QTest::addColumn<bool>("cut");
        const int max = std::numeric_limits<qint32>::max();
        // At the limit the comment is read whole, and cut has to be false; one byte more, in the
        // next row, gives the same text with cut set.
        QTest::newRow("exactly the limit")
            << qint64(MaxCommentRead) << 1 << MaxCommentRead << 0 << MaxCommentRead << false;
        QTest::newRow("one byte more")
            << qint64(MaxCommentRead) + 1 << 1 << MaxCommentRead + 1 << 0 << MaxCommentRead << true;
        // The comment ends at byte 40,000,999, inside the 50,000,000 of the file, so the range is
        // valid and is shortened rather than refused.
        QTest::newRow("40 MB from the middle")
            << qint64(50'000'000) << 1000 << 40'000'000 << 0 << MaxCommentRead << true;
        QTest::newRow("the whole 2 GB file")
            << qint64(max) << 1 << max << 0 << MaxCommentRead << true;
        // The CR is the last byte within the limit and the LF the first one outside it. A lone CR
        // must not be returned, so the text is one byte shorter than the limit. The row needs
        // MaxCommentRead to be below the comment's 50,000 bytes.
        QTest::newRow("cut inside a line break")
            << qint64(100'000) << 1 << 50'000 << MaxCommentRead << MaxCommentRead - 1 << true;
        // One byte earlier, both halves of the line break are within the limit, and the text keeps
        // its full size.
        QTest::newRow("line break just inside")
            << qint64(100'000) << 1 << 50'000 << MaxCommentRead - 1 << MaxCommentRead << true;
    }
    void readCommentIsBounded() {
        QFETCH(qint64, fileSize);
        QFETCH(int, position);
        QFETCH(int, length);
        QFETCH(int, crAt);
        QFETCH(int, textSize);
        QFETCH(bool, cut);
        QTemporaryDir dir;
        const QString comments = dir.filePath("a.cmt");
        // Only the beginning gets recognisable letters, repeating every 26 bytes, which is enough
        // because no row reads further than the limit past its position.
        QByteArray start(2 * MaxCommentRead, Qt::Uninitialized);
        for (qsizetype i = 0; i < start.size(); ++i)
            start[i] = char('a' + i % 26);
        if (crAt > 0) {
            // Both numbers count from 1, so the index is (position - 1) + (crAt - 1). With
            // position 1 and crAt at the limit, the CR lands on the last byte that may be read.
            start[position + crAt - 2] = '\r';
            start[position + crAt - 1] = '\n';
        }
        // For the small rows the content is shortened to the file's size. For the large ones
        // resize stretches the file without writing, so the 2 GB row needs little disk space where
        // the file system supports sparse files.
        WriteBytes(comments, start.left(qMin<qint64>(fileSize, start.size())));
        QVERIFY(QFile::resize(comments, fileSize));
        auto files = OpenRegisterFiles(dir.filePath("a.dat"), comments);
        QVERIFY(files.ok());

        auto read = ReadComment(*files->CommentFile, position, length);
        QVERIFY(read.ok());
        QCOMPARE(read->cut, cut);
        QCOMPARE(read->text.size(), textSize);
        // The text is compared as well as its size, so a read from the wrong offset is noticed:
        // the letters would be shifted.
        QCOMPARE(read->text, FromCp1252(start.mid(position - 1, textSize)));
        QCOMPARE(QFileInfo(comments).size(), fileSize);
    }
    // A file this program cannot have written is refused as a data file,
    // FileFault::NotARegister, named for what it seems to be, and left as it
    // was with nothing created beside it; every register it can have written
    // opens, whatever bytes its text fields hold, deleted and empty slots
    // and any comment pointer included.
    void onlyARegisterOpens_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<DataFileKind>("kind");
        // The ten number bytes are two for the Deleted field, then four and four for the comment
        // pointer, lowest byte first: here position 1 and length 5. The length is given explicitly
        // because the literal contains zero bytes.
        const QByteArray live("\0\0\x01\0\0\0\x05\0\0\0", 10);
        // Both bytes of the Deleted field are FF in a deleted record; the pointer is position 7,
        // length 2.
        const QByteArray deleted("\xFF\xFF\x07\0\0\0\x02\0\0\0", 10);
        // Every number byte but the Deleted field's reads as text.
        const QByteArray textual = QByteArray("\0\0", 2) + "AAAAzzzz";
        const QByteArray deletedTextual = "\xFF\xFF" + QByteArray("~~~~ 0 0");
        QTest::newRow("empty") << QByteArray() << DataFileKind::Register;
        // The first slot holds the values 0 to 189 and the third 124 to 255 and on from 0 to 57,
        // so the live slots alone cover all 256.
        QTest::newRow("every byte value in the text fields, live and deleted")
            << RawSlot(0, live) + RawSlot(190, deleted) + RawSlot(124, live)
            << DataFileKind::Register;
        // The replacement overwrites all 190 text bytes, so the first slot is printable except for
        // the two zero bytes of its Deleted field. That field has to be enough to tell it from a
        // text file.
        QTest::newRow("text fields of printable bytes, numbers that read as text")
            << RawSlot(32, textual).replace(0, 190, QByteArray(190, 'x')) +
                   RawSlot(65, deletedTextual)
            << DataFileKind::Register;
        QTest::newRow("a deleted first slot of printable text")
            << QByteArray(190, 'k') + deletedTextual << DataFileKind::Register;
        QTest::newRow("empty slots") << QByteArray(600, '\0') << DataFileKind::Register;
        QTest::newRow("slots of spaces, a zero Deleted field")
            << QByteArray(190, ' ') + QByteArray(10, '\0') + QByteArray(200, '\0')
            << DataFileKind::Register;

        const QByteArray vcard = "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Berg;Anna;;;\r\nFN:Anna "
                                 "Berg\r\nEMAIL:anna@example.se\r\nEND:VCARD\r\n";
        QTest::newRow("a vCard") << vcard << DataFileKind::VCard;
        // Padded to 398 bytes, and the line break makes it 400, two whole slots, so the length
        // cannot give the file away.
        QTest::newRow("a vCard of 400 bytes, lower case, with a byte-order mark")
            << ("\xEF\xBB\xBF" + vcard.toLower()).leftJustified(398, ' ') + "\r\n"
            << DataFileKind::VCard;
        QTest::newRow("a CSV file")
            << QByteArray("EfterNamn,F\xC3\xB6rNamn,Tel\nBerg,Anna,08-1\n") << DataFileKind::Csv;
        QTest::newRow("a CSV file with semicolons, 200 bytes")
            << QByteArray("namn;telefon\r\n").leftJustified(200, 'x') << DataFileKind::Csv;
        // The line is 25 bytes long in UTF-8, and forty of them make 1000, the length of five
        // slots.
        QTest::newRow("a text file of 1000 bytes")
            << QByteArray("Kom ih\xC3\xA5g att ringa Anna\n").repeated(40).left(1000)
            << DataFileKind::Text;
        QTest::newRow("a slot and a part")
            << RawSlot(0, live) + QByteArray(50, '\0') << DataFileKind::Register;
        // Seven bytes do not reach the Deleted field and round to 0 slots, yet the file must open:
        // it can be the beginning of a slot that was cut. The same byte value 400 times over is
        // refused further down.
        QTest::newRow("a part of a slot") << QByteArray(7, '\x01') << DataFileKind::Register;
        QTest::newRow("a cut first slot of texts")
            << SlotOf(Person(QStringLiteral("Berg"))).left(150) << DataFileKind::Register;
        // The first slot's Deleted field is 05 07, neither of the two values used for live and
        // deleted records. The whole second slot has to be enough to have the file accepted.
        QTest::newRow("a first slot damaged, the second whole")
            << RawSlot(32, QByteArray("\x05\x07\x01\0\0\0\x05\0\0\0", 10)) +
                   SlotOf(Person(QStringLiteral("Ek")))
            << DataFileKind::Register;
        QTest::newRow("a register cut in its third slot")
            << SlotOf(Person(QStringLiteral("Berg"))) + SlotOf(Person(QStringLiteral("Ek"))) +
                   SlotOf(Person(QStringLiteral("Lind"))).left(120)
            << DataFileKind::Register;
        // Two full slots whose Deleted fields are both 01 01, and no readable text either, so
        // neither a register nor a known kind of text fits.
        QTest::newRow("bytes of no kind") << QByteArray(400, '\x01') << DataFileKind::Unknown;
        // Only its texts begin as UTF-32's mark does: what follows is no
        // UTF-32 text, and the slot shows what a register's slots hold.
        QTest::newRow("a slot whose surname begins with UTF-32's mark")
            << QByteArray("\0\0\xFE\xFF\x03", 5) + QByteArray(185, ' ') +
                   QByteArray("\0\0\x01\0\0\0\x05\0\0\0", 10)
            << DataFileKind::Register;

        // Text in every encoding, 200 and 400 bytes long: a whole number of
        // slots, and bytes in the Deleted field that are no text's in UTF-8.
        const QString table = QStringLiteral("EfterNamn\tFörNamn\tTel\r\nBerg\tAnna\t08-1\r\n");
        // Fills up or cuts off to exactly the size given. The padding lands in the Deleted field
        // at bytes 190 and 191, so the choice of pad character is part of each case.
        const auto sized = [](QByteArray bytes, int size, char pad) {
            while (bytes.size() < size)
                bytes += pad;
            return bytes.left(size);
        };
        // One slot and two slots. The size goes into every row's name, which keeps the names apart
        // between the two turns.
        for (const int size : {200, 400}) {
            const QByteArray n = QByteArray::number(size);
            // utf16() gives the units in the machine's own byte order, so the mark FF FE fits on a
            // little-endian machine. The table is 39 characters, 78 bytes, and the rest is
            // padding.
            QTest::newRow("UTF-16 with a byte-order mark, tab-separated, " + n)
                << sized("\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(table.utf16()),
                                                 table.size() * 2),
                         size, ' ')
                << DataFileKind::Csv;
            // Built by hand, high byte first, so that the row does not depend on the machine's
            // byte order.
            QByteArray be;
            for (const QChar c : table)
                be += char(c.unicode() >> 8), be += char(c.unicode() & 0xFF);
            QTest::newRow("UTF-16 big-endian with a byte-order mark, " + n)
                << sized("\xFE\xFF" + be, size, ' ') << DataFileKind::Csv;
            QTest::newRow("UTF-16 without a byte-order mark, " + n)
                << sized(QByteArray(reinterpret_cast<const char*>(table.utf16()), table.size() * 2),
                         size, ' ')
                << DataFileKind::Csv;
            // Every character used fits in 16 bits, so the upper two bytes are zero. With the mark
            // this comes to 160 bytes, and zeros fill the rest: the Deleted fields look like those
            // of live slots, and the beginning of the file has to decide.
            QByteArray utf32("\xFF\xFE\0\0", 4);
            for (const QChar c : table)
                utf32 += char(c.unicode() & 0xFF), utf32 += char(c.unicode() >> 8),
                    utf32 += QByteArray(2, '\0');
            QTest::newRow("UTF-32 with a byte-order mark, " + n)
                << sized(utf32, size, '\0') << DataFileKind::Csv;
            // FF cannot occur in UTF-8, so the file must be recognised as code-page text, although
            // the same byte value also appears in the Deleted field of deleted slots.
            QTest::newRow("Windows-1252 CSV with \xc3\xbf in its first line, " + n)
                << sized("Efternamn;F\xF6rnamn;Ort\xFF\r\nBerg;Anna;M\xF6lndal\r\n", size, 'x')
                << DataFileKind::Csv;
            QTest::newRow("Windows-1252 text of one line, " + n)
                << sized("Kom ih\xE5g att ringa \xFF ", size, 'x') << DataFileKind::Text;
            QTest::newRow("UTF-8 text with a byte-order mark, " + n)
                << sized("\xEF\xBB\xBFKom ih\xC3\xA5g\n", size, 'x') << DataFileKind::Text;
            // "BEGIN:VCARD" and its line break are 13 characters, hence 26 bytes. The mark and the
            // encoding have to be dealt with before the opening words can be recognised.
            QTest::newRow("a vCard in UTF-16, " + n)
                << sized("\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(
                                                     QStringLiteral("BEGIN:VCARD\r\n").utf16()),
                                                 26),
                         size, ' ')
                << DataFileKind::VCard;
        }
    }
    void onlyARegisterOpens() {
        QFETCH(QByteArray, data);
        QFETCH(DataFileKind, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("kontakter.dat");
        WriteBytes(path, data);
        {
            // The kind is first asked for directly on a read-only handle, in a block of its own so
            // that the handle is closed before the register opens the file.
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(KindOfDataFile(file), kind);
        }
        auto opened = OpenRegisterFiles(path, dir.filePath("kontakter.cmt"));
        if (kind == DataFileKind::Register) {
            QVERIFY2(opened.ok(), qPrintable(opened.ok() ? QString() : opened.error().message()));
            // For the cut files the count has to follow the rounding as well: 250 bytes give 1
            // slot, 150 give 1, 520 give 3 and 7 give 0.
            QCOMPARE(*CountSlots(*opened->DataFile), qint32(SlotCountForLength(data.size())));
            return;
        }
        QVERIFY(!opened.ok());
        QCOMPARE(opened.error().fault, FileFault::NotARegister);
        QCOMPARE(opened.error().path, path);
        QVERIFY2(opened.error().reason.contains(QStringLiteral("adress ")),
                 qPrintable(opened.error().reason));
        QCOMPARE(ReadBytes(path), data);
        // The refusal must come before the comments file is created, or a mistaken choice of file
        // would leave a kontakter.cmt beside it.
        QCOMPARE(Names(dir.path()), QStringList{"kontakter.dat"});
    }
    // The open register saves into slots 1 to 32767 only, the slots OK can
    // hold: any other is refused before anything is written. A save past the
    // last slot makes the register that much longer; a save into an earlier
    // slot leaves the count, and a new count comes from the file again.
    void registerSavesWithinTheSavedSlots_data() {
        QTest::addColumn<qint32>("slot");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<qint32>("slotCount"); // afterwards, of 2
        QTest::newRow("slot 0") << 0 << false << 2;
        QTest::newRow("an earlier slot") << 1 << true << 2;
        QTest::newRow("the next slot") << 3 << true << 3;
        // A jump from slot 2 straight to the highest number allowed: the file becomes 32767 * 200
        // = 6,553,400 bytes long, and the slots between count too.
        QTest::newRow("slot 32767") << 32767 << true << 32767;
        QTest::newRow("slot 32768") << 32768 << false << 2;
    }
    void registerSavesWithinTheSavedSlots() {
        QFETCH(qint32, slot);
        QFETCH(bool, saved);
        QFETCH(qint32, slotCount);
        QTemporaryDir dir;
        const QString data = dir.filePath("r.dat");
        // Only the first person has a comment, so the comments file begins as "abc", which the
        // check after a refused save relies on.
        WriteRegister(data, dir.filePath("r.cmt"), {{"Berg", "Anna", "abc"}, {"Ek", "Bo"}});
        const QByteArray before = ReadBytes(data);
        auto reg = Register::Open(data, dir.filePath("r.cmt"));
        QVERIFY(reg.ok());
        QCOMPARE(reg->SlotCount, 2);
        AdressPost record = Person(QStringLiteral("Ny"));
        QCOMPARE(reg->Save(slot, record, QStringLiteral("ny")).ok(), saved);
        // The count kept in the open register has to follow the save without a call to Recount.
        QCOMPARE(reg->SlotCount, slotCount);
        if (!saved) {
            // Both files are compared: a slot number checked only after the comment was appended
            // would leave the data file right but the comments file longer.
            QCOMPARE(ReadBytes(data), before);
            QCOMPARE(ReadBytes(dir.filePath("r.cmt")), QByteArray("abc"));
            return;
        }
        QCOMPARE(ReadSlot(*reg->DataFile, slot)->EfterNamn, QStringLiteral("Ny"));
        // Recount works from the file's length, so agreement here shows that the count kept in
        // memory and the file on disk have not drifted apart.
        QVERIFY(reg->Recount().ok());
        QCOMPARE(reg->SlotCount, slotCount);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRegisterFiles)
#include "test_register_files.moc"
