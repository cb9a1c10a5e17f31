// The copy of a whole register under another name, on real files: what it
// writes and where, what it refuses, and that a failure at any step (the
// file-size limit, a full file system, a source that cannot be read, a
// rename that fails) leaves every target as it was and no file behind.
#include "register/CommentPath.h"
#include "register/Cp1252.h"
#include "register/PlatformFile.h"
#include "register/RecordCodec.h"
#include "register/Register.h"
#include "register/RegisterCopy.h"
#include "register/RegisterFiles.h"
#include "register/StagedFile.h"
#include "tests/FileFaults.h"
#include "tests/LinuxOnly.h"
#include "tests/RegisterFixture.h"
#include "tests/StopAtStep.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <optional>
#ifndef Q_OS_WIN
#include <sys/wait.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <fcntl.h>
#include <sys/syscall.h>

namespace {
// A file system without hard links (FAT): link() fails with EPERM.
bool g_noHardLinks = false;
} // namespace

// Defined in the test program itself, this is the link() that its calls resolve to in place of the
// C library's, so one flag can turn hard links off without a special file system. With the flag
// down the call goes straight to the kernel; flags 0 leaves a symbolic link unfollowed, as link()
// does on Linux, and syscall() sets errno and returns -1 on failure.
extern "C" int link(const char* existing, const char* name) {
    if (g_noHardLinks) {
        errno = EPERM;
        return -1;
    }
    return int(::syscall(SYS_linkat, AT_FDCWD, existing, AT_FDCWD, name, 0));
}
#endif

using Prepare = void (*)(const QDir& dir);
// Lets a function pointer travel through QVariant, which is how Qt Test keeps the cells of a _data
// table. The macro specialises a Qt template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Prepare)

namespace {

// Every name in dir, hidden ones included: no temporary file may be left.
QStringList Names(const QString& dir) {
    // QDir::System is what makes dangling links, pipes and sockets show up on Unix; without it a
    // test could miss one that came or went. Sorting by name lets the result be compared with a
    // literal list.
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// A name from a test row as a full path: "ut/kopia.dat" gets dir in front, "/dev/full" stays as it
// is. Expected error paths go through it too, so that both sides of a comparison are formed alike.
QString Path(const QDir& dir, const QString& name) {
    return name.startsWith(u'/') ? name : dir.filePath(name);
}

// Takes the current folder when constructed and sets it back on every way out of a test, the early
// returns hidden in QVERIFY, QCOMPARE and QSKIP included. The current folder belongs to the whole
// process, so otherwise the next row would start in a temporary folder already removed.
struct CurrentDirGuard {
    QString saved = QDir::currentPath();
    ~CurrentDirGuard() { QDir::setCurrent(saved); }
};

// Adress.dat and Adress.cmt in dir, opened as the program opens them, with a
// third record and its comment saved through the open files.
struct OpenSource {
    // Failures end in qFatal and not in QVERIFY, because QVERIFY only returns from the function it
    // stands in: the constructor would stop and the test would go on with files that are not open.
    explicit OpenSource(const QDir& dir)
        : data(dir.filePath("Adress.dat")), comments(dir.filePath("Adress.cmt")) {
        WriteRegister(data, comments, {{"Berg", "Anna", "första"}, {"Ek", "Bo"}});
        auto opened = OpenRegisterFiles(data, comments);
        if (!opened)
            qFatal("cannot open %s", qPrintable(opened.error().message()));
        files = std::move(*opened);
        // Saved through the files that stay open, so a copy made from here on has to hold what the
        // open register wrote and not only what was there when it was opened.
        AddRecord(3, "tillagd");
    }
    // Saves slot number slot, counted from 1, with the surname "Ny" and that number, such as
    // "Ny3". It is const because it changes what the open files hold and not the members
    // themselves.
    void AddRecord(qint32 slot, const QString& comment) const {
        AdressPost post = MakePost(QStringLiteral("Ny%1").arg(slot), QStringLiteral("Post"));
        // Positions in the comments file count from 1, and 0 stands for no comment. With 6 bytes
        // in the file the new comment starts at position 7, right after the last one.
        post.CommentPos = *CommentFileLength(*files.CommentFile) + 1;
        // The length is in bytes as stored in code page 1252, not in UTF-8, where a letter such as
        // ö would take two.
        post.CommentLen = qint32(Cp1252Length(comment));
        // The comment goes first: if it cannot be written, || stops there and no slot is saved
        // that points at a comment that does not exist.
        if (!WriteComment(*files.CommentFile, post.CommentPos, comment) ||
            !WriteSlot(*files.DataFile, slot, post))
            qFatal("cannot save a record");
    }
    // Hands over the open files and not their paths, so the register is never closed for the copy.
    Expected<void> CopyTo(const QString& target) const {
        return CopyRegister(*files.DataFile, *files.CommentFile, target);
    }

    QString data;
    QString comments;
    RegisterFiles files;
};

// Every slot of the register at dataPath as "surname: comment", opened as
// Open opens it (or for reading only, while it is open); "?" for a comment
// that cannot be read.
[[maybe_unused]] QStringList Contents(const QString& dataPath, bool readOnly = false) {
    const QString commentPath = *CommentPathFor(dataPath, QStringLiteral("cmt"));
    auto files = readOnly ? OpenRegisterForReading(dataPath, commentPath)
                          : OpenRegisterFiles(dataPath, commentPath);
    // A register that does not open gives a list of one entry with the reason. It matches no
    // expected contents, so the comparison fails and shows why.
    if (!files)
        return {QStringLiteral("not opened: ") + files.error().message()};
    QStringList contents;
    // Slots count from 1, so the last one has the same number as the count. The third record of
    // OpenSource comes out as "Ny3: tillagd".
    for (qint32 slot = 1; slot <= *CountSlots(*files->DataFile); ++slot) {
        const AdressPost post = *ReadSlot(*files->DataFile, slot);
        QString text;
        // At position 0 there is nothing to read, and the entry ends after the colon and space.
        if (post.CommentPos > 0) {
            const auto comment = ReadComment(*files->CommentFile, post.CommentPos, post.CommentLen);
            text = comment ? comment->text : QStringLiteral("?");
        }
        contents.append(post.EfterNamn + QStringLiteral(": ") + text);
    }
    return contents;
}

} // namespace

// Qt Test runs each private slot once for every row that the slot of the same name ending in _data
// sets up. Each run builds its files in a temporary folder of its own, so no row depends on what
// another left behind.
class TestRegisterCopy : public QObject {
    Q_OBJECT
private slots:
    // A write past the process's file-size limit raises SIGXFSZ, which by default ends the
    // process. Only with the signal ignored does the write fail with EFBIG, the error that the
    // "fsize" rows further down expect.
    void initTestCase() { IgnoreFileSizeSignal(); }

    // Both files, whole and as they are at that moment, records saved through
    // the open files included; the comments file goes where Open will look
    // for it. An existing copy is replaced whole and keeps its permissions.
    void copiesTheWholeRegister_data() {
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<QString>("target");
        // Where the data file must end up. It differs from target only in the rows where target is
        // a link, and the test uses that difference to know that a link must still be there
        // afterwards.
        QTest::addColumn<QString>("dataAt");
        QTest::addColumn<QString>("commentsAt");
        QTest::addColumn<QStringList>("after"); // in ut/
        // Each cell must have exactly the type its column was declared with, so the null pointer
        // and the lambdas below are turned into Prepare first. A lambda converts to a plain
        // function pointer only if it captures nothing, which is why the folder comes in as an
        // argument.
        QTest::newRow("new names") << Prepare(nullptr) << "ut/kopia.dat"
                                   << "ut/kopia.dat"
                                   << "ut/kopia.cmt" << QStringList{"kopia.cmt", "kopia.dat"};
        // Runs after the register has been opened and changes the permissions of its files to
        // owner only. The new copy must then not be readable by group or others either.
        QTest::newRow("new names, private register") << Prepare([](const QDir& d) {
            for (const char* name : {"Adress.dat", "Adress.cmt"})
                QFile::setPermissions(d.filePath(name),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }) << "ut/kopia.dat"
                                                     << "ut/kopia.dat"
                                                     << "ut/kopia.cmt"
                                                     << QStringList{"kopia.cmt", "kopia.dat"};
        // 8000 and 5000 bytes are more than the register's own files hold (its data file has 600),
        // so old bytes would remain at the end if the copy were written over the old files without
        // cutting them.
        QTest::newRow("existing copy, longer and private") << Prepare([](const QDir& d) {
            WriteBytes(d.filePath("ut/kopia.dat"), QByteArray(8000, 'g'));
            WriteBytes(d.filePath("ut/kopia.cmt"), QByteArray(5000, 'k'));
            QFile::setPermissions(d.filePath("ut/kopia.dat"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }) << "ut/kopia.dat"
                                                           << "ut/kopia.dat"
                                                           << "ut/kopia.cmt"
                                                           << QStringList{"kopia.cmt", "kopia.dat"};
        // The comments file beside kunder.dat has its extension in capitals. The copy must replace
        // that file under the name it has; a second kunder.cmt beside it would show up in the list
        // of names.
        QTest::newRow("comments file in other case") << Prepare([](const QDir& d) {
            WriteBytes(d.filePath("ut/kunder.dat"), QByteArray(400, 'g'));
            WriteBytes(d.filePath("ut/kunder.CMT"), QByteArray(10, 'k'));
        }) << "ut/kunder.dat"
                                                     << "ut/kunder.dat"
                                                     << "ut/kunder.CMT"
                                                     << QStringList{"kunder.CMT", "kunder.dat"};
        QTest::newRow("no extension: comments beside it, the extension added")
            << Prepare(nullptr) << "ut/kopia"
            << "ut/kopia"
            << "ut/kopia.cmt" << QStringList{"kopia", "kopia.cmt"};
        // The register is the one the link leads to: its comments go beside it.
        QTest::newRow("a link: the file it leads to is replaced, its comments beside it")
            << Prepare([](const QDir& d) {
                   // The name of the link would give länk.cmt, the file it leads to gives
                   // verklig.cmt. The list of names at the end has no länk.cmt, so only the second
                   // is accepted.
                   WriteRegister(d.filePath("ut/verklig.dat"), d.filePath("ut/verklig.cmt"),
                                 {{"Gammal", "Kopia", "gammal kommentar"}});
                   QFile::link(d.filePath("ut/verklig.dat"), d.filePath("ut/länk.dat"));
               })
            << "ut/länk.dat"
            << "ut/verklig.dat"
            << "ut/verklig.cmt" << QStringList{"länk.dat", "verklig.cmt", "verklig.dat"};
        // Both files go to annan, outside ut, so ut must hold the link and nothing else, with no
        // temporary file left beside the link.
        QTest::newRow("a link into another folder") << Prepare([](const QDir& d) {
            d.mkdir("annan");
            WriteRegister(d.filePath("annan/r.dat"), d.filePath("annan/r.cmt"), {{"Gammal", "K"}});
            QFile::link(d.filePath("annan/r.dat"), d.filePath("ut/länk.dat"));
        }) << "ut/länk.dat"
                                                    << "annan/r.dat"
                                                    << "annan/r.cmt" << QStringList{"länk.dat"};
    }
    void copiesTheWholeRegister() {
        QFETCH(Prepare, prepare);
        QFETCH(QString, target);
        QFETCH(QString, dataAt);
        QFETCH(QString, commentsAt);
        QFETCH(QStringList, after);
        SKIP_ON_WINDOWS_IF(LinuxOnly::RowNames({"a link"}), LinuxOnly::SymbolicLinks);
        CurrentDirGuard restore;
        QTemporaryDir tmp;
        const QDir dir(tmp.path());
        QDir::setCurrent(dir.path());
        dir.mkdir("ut");
        OpenSource source(dir);
        if (prepare)
            prepare(dir);
        // Read after prepare and before the copy, since prepare may have made the old copy
        // private. For a new name the value is not used.
        const auto permissionsBefore = QFileInfo(dir.filePath(dataAt)).permissions();
        const bool existed = QFileInfo::exists(dir.filePath(dataAt));
        const QByteArray data = ReadBytes(source.data);
        const QByteArray comments = ReadBytes(source.comments);
        // Three slots of 200 bytes. The third was saved through the open file, so this makes sure
        // it is in the file on disk before the copy is judged against it.
        QCOMPARE(data.size(), 600);

        auto copied = source.CopyTo(dir.filePath(target));
        // error() is asked for only when there is one; the message is left empty for a copy that
        // succeeded.
        QVERIFY2(copied.ok(), qPrintable(copied.ok() ? QString() : copied.error().message()));
        QCOMPARE(ReadBytes(dir.filePath(dataAt)), data);
        QCOMPARE(ReadBytes(dir.filePath(commentsAt)), comments);
        // The whole list is compared, so a temporary file left behind fails the test just as a
        // missing file does.
        QCOMPARE(Names(dir.filePath("ut")), after);
        QStringList top{"Adress.cmt", "Adress.dat", "ut"};
        // In the row with a link into another folder, "annan/r.cmt" gives the first part, "annan",
        // which then belongs in the list of the top folder. Sorting afterwards puts it where Names
        // has it.
        if (!commentsAt.startsWith(QStringLiteral("ut/")))
            top << commentsAt.section(u'/', 0, 0);
        top.sort();
        QCOMPARE(Names(dir.path()), top);
        if (existed) {
            QCOMPARE(QFileInfo(dir.filePath(dataAt)).permissions(), permissionsBefore);
        } else {
            // A new copy is readable by nobody the register itself is not.
            for (const auto& [copy, original] :
                 {std::pair{dataAt, source.data}, std::pair{commentsAt, source.comments}}) {
                // The permissions the copy has and its original lacks. An original for the owner
                // alone with a copy that the group may read leaves the group's bit here; a copy
                // with fewer permissions than its original leaves 0 and passes.
                const auto wider = QFileInfo(dir.filePath(copy)).permissions() &
                                   ~QFileInfo(original).permissions();
                QCOMPARE(int(wider), 0);
            }
        }
        // Renaming a file onto the link's name would have put the file in the link's place. The
        // link must survive, with the file it leads to replaced.
        if (target != dataAt)
            QVERIFY(QFileInfo(dir.filePath(target)).isSymLink());

        // Opened as Open opens it, the copy shows the comments of its records.
        {
            // The block around this ends before the next one opens the same files for writing,
            // because a register that is still open is refused a second time.
            auto copy = OpenRegisterFiles(dir.filePath(dataAt),
                                          *CommentPathFor(dir.filePath(dataAt), "cmt"));
            QVERIFY(copy.ok());
            // Compared by the rules of the system's own file names: on Windows kunder.cmt and
            // kunder.CMT are one name, on Linux they are two.
            QCOMPARE(AsTheSystemComparesNames({QFileInfo(copy->CommentPath).fileName()}),
                     AsTheSystemComparesNames({QFileInfo(commentsAt).fileName()}));
            // The slot holds only a position and a length, so the right text comes out only if the
            // comments file was copied together with the data file.
            const AdressPost third = *ReadSlot(*copy->DataFile, 3);
            QCOMPARE(ReadComment(*copy->CommentFile, third.CommentPos, third.CommentLen)->text,
                     QStringLiteral("tillagd"));
        }

        // Opened by the name chosen, a link included, by the window and by
        // the tool: the same comments.
        for (const bool writing : {true, false}) {
            // Unlike the block above, this passes the chosen name itself. For a link the register
            // then has to find the comments beside the file the link leads to, not beside the
            // link.
            auto copy = writing ? Register::OpenForWriting(dir.filePath(target), false)
                                : Register::OpenForReading(dir.filePath(target));
            QVERIFY(copy.ok());
            QCOMPARE(*copy->Comment(*ReadSlot(*copy->DataFile, 3)), QStringLiteral("tillagd"));
        }

        // The open register goes on; the copy does not follow it.
        source.AddRecord(4, "senare");
        QCOMPARE(ReadBytes(dir.filePath(dataAt)), data);
        QCOMPARE(ReadBytes(dir.filePath(commentsAt)), comments);
    }

    // Refused before anything is written: the open register, the files at
    // the target and the folders' contents stay exactly as they were, and no
    // pipe makes the copy wait.
    void refusedTargetsChangeNothing_data() {
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<QString>("target");
        // The path the error must name. It is not always the target: where the comments file is
        // what stands in the way, the error has to point at that one.
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("reason"); // a part of the register's own
        QTest::addColumn<int>("error");      // errno; 0: a refusal of the register's own
        // Root is not held back by permission bits, so rows that expect EACCES cannot fail as they
        // should when the tests run as root, and are skipped.
        QTest::addColumn<bool>("rootBypasses");
        const QString own = QStringLiteral("open register");
        const Prepare none = nullptr;
        QTest::newRow("the data file") << none << "Adress.dat"
                                       << "Adress.dat" << own << 0 << false;
        // The same file by another spelling, which a comparison of the plain strings would not
        // notice. The error names the path as it was given, with the .. still in it.
        QTest::newRow("the data file through ..") << none << "ut/../Adress.dat"
                                                  << "ut/../Adress.dat" << own << 0 << false;
        QTest::newRow("the data file through a link") << Prepare([](const QDir& d) {
            QFile::link(d.filePath("Adress.dat"), d.filePath("ut/länk.dat"));
        }) << "ut/länk.dat"
                                                      << "ut/länk.dat" << own << 0 << false;
        // A hard link leads nowhere: it is a second name of the same file, and working out the
        // real path does not reveal that. The files themselves have to be compared.
        QTest::newRow("the data file through a hard link") << Prepare([](const QDir& d) {
            MakeHardLink(d.filePath("Adress.dat"), d.filePath("ut/hård.dat"));
        }) << "ut/hård.dat"
                                                           << "ut/hård.dat" << own << 0 << false;
        // On Linux no file has this name, and the copy is to be refused all the same, with the
        // error naming it in capitals as given.
        QTest::newRow("the data file in other case") << none << "ADRESS.DAT"
                                                     << "ADRESS.DAT" << own << 0 << false;
        QTest::newRow("the comments file") << none << "Adress.cmt"
                                           << "Adress.cmt" << own << 0 << false;
        // The target is a free name, but Adress.txt gives Adress.cmt as its comments file, and the
        // open register is using that. The error therefore names the comments file.
        QTest::newRow("a name whose comments file is the open one")
            << none << "Adress.txt"
            << "Adress.cmt" << own << 0 << false;
        // Changing the extension of kopia.cmt to cmt gives the same name again, so one file would
        // have to be both halves of the register.
        QTest::newRow("a data file that would be its own comments file")
            << none << "ut/kopia.cmt"
            << "ut/kopia.cmt"
            << "also be its comments file" << 0 << false;
        QTest::newRow("the same in other case") << none << "ut/kopia.CMT"
                                                << "ut/kopia.CMT"
                                                << "also be its comments file" << 0 << false;
        // A comments file standing alone is not taken for an old copy and is not written over. The
        // opposite case, a data file alone, may be replaced, as the test of stopped copies shows.
        QTest::newRow("a comments file without its data file")
            << Prepare([](const QDir& d) { WriteBytes(d.filePath("ut/ny.cmt"), "en annans"); })
            << "ut/ny.dat"
            << "ut/ny.cmt"
            << "without the data file" << 0 << false;
        // KUNDER.DAT does not exist on Linux, but the comments file found for it, whatever the
        // case, is kunder.cmt, which belongs to kunder.dat. On Windows both spellings are the same
        // register, so the row is skipped there.
        QTest::newRow("another register's name in other case") << Prepare([](const QDir& d) {
            WriteRegister(d.filePath("ut/kunder.dat"), d.filePath("ut/kunder.cmt"),
                          {{"Kund", "Karin", "hennes"}});
        }) << "ut/KUNDER.DAT"
                                                               << "ut/kunder.cmt"
                                                               << "without the data file" << 0
                                                               << false;
        QTest::newRow("a folder") << Prepare([](const QDir& d) { d.mkdir("ut/mapp.dat"); })
                                  << "ut/mapp.dat"
                                  << "ut/mapp.dat" << QString() << EISDIR << false;
        QTest::newRow("the comments file's name is a folder")
            << Prepare([](const QDir& d) { d.mkdir("ut/kopia.cmt"); }) << "ut/kopia.dat"
            << "ut/kopia.cmt" << QString() << EISDIR << false;
        // Opening a pipe for reading waits until somebody opens it for writing, and nobody does
        // here. The kind of file has to be found out before it is opened, or the test would hang.
        QTest::newRow("a pipe") << Prepare([](const QDir& d) {
            MakeFifo(d.filePath("ut/rör.dat"));
        }) << "ut/rör.dat"
                                << "ut/rör.dat"
                                << "pipe" << 0 << false;
        QTest::newRow("the comments file's name is a pipe")
            << Prepare([](const QDir& d) { MakeFifo(d.filePath("ut/kopia.cmt")); })
            << "ut/kopia.dat"
            << "ut/kopia.cmt"
            << "pipe" << 0 << false;
        // The device is at the end of the link, so looking at the link alone is not enough; the
        // error still names the link.
        QTest::newRow("a link to a device")
            << Prepare([](const QDir& d) { QFile::link("/dev/null", d.filePath("ut/noll.dat")); })
            << "ut/noll.dat"
            << "ut/noll.dat"
            << "device" << 0 << false;
        QTest::newRow("a device") << none << "/dev/full"
                                  << "/dev/full"
                                  << "device" << 0 << false;
        QTest::newRow("a socket") << Prepare([](const QDir& d) {
            MakeSocket(d.filePath("ut/uttag.dat"));
        }) << "ut/uttag.dat"
                                  << "ut/uttag.dat"
                                  << "socket" << 0 << false;
        // The folder is not created for the copy: the list of the top folder is compared before
        // and after.
        QTest::newRow("a folder that does not exist")
            << none << "saknas/kopia.dat"
            << "saknas/kopia.dat" << QString() << ENOENT << false;
        // Without write permission the folder can be listed and entered, but no new file can be
        // made in it, and so no temporary file either.
        QTest::newRow("a folder that cannot be written") << Prepare([](const QDir& d) {
            QFile::setPermissions(d.filePath("ut"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }) << "ut/kopia.dat"
                                                         << "ut/kopia.dat" << QString() << EACCES
                                                         << true;
        // Renaming over a file asks for write permission on the folder and not on the file, so a
        // read-only copy would be replaced without an error on Linux unless its own permissions
        // are looked at first.
        QTest::newRow("a read-only copy") << Prepare([](const QDir& d) {
            QFile::setPermissions(d.filePath("ut/kopia.dat"), QFileDevice::ReadOwner);
        }) << "ut/kopia.dat"
                                          << "ut/kopia.dat" << QString() << EACCES << true;
        // Kunder.txt derives Kunder.cmt, the comments of the register
        // Kunder.dat beside it: replacing them would show another register's
        // comments under its people.
        QTest::newRow("another register's comments file, through a file of another name")
            << Prepare([](const QDir& d) {
                   WriteRegister(d.filePath("ut/Kunder.dat"), d.filePath("ut/Kunder.cmt"),
                                 {{"Kund", "Karin", "hennes"}});
                   WriteBytes(d.filePath("ut/Kunder.txt"), "en lista");
               })
            << "ut/Kunder.txt"
            << "ut/Kunder.cmt"
            << "Kunder.dat" << 0 << false;
        // The same as the row before, but nothing exists at ut/Kunder, so the refusal cannot
        // depend on finding a file at the target.
        QTest::newRow("another register's comments file, through a new name")
            << Prepare([](const QDir& d) {
                   WriteRegister(d.filePath("ut/Kunder.dat"), d.filePath("ut/Kunder.cmt"),
                                 {{"Kund", "Karin", "hennes"}});
               })
            << "ut/Kunder"
            << "ut/Kunder.cmt"
            << "Kunder.dat" << 0 << false;
        // Path has to leave this name alone: with the temporary folder in front it would no longer
        // be short.
        QTest::newRow("a name too short for a register") << none << "/abc"
                                                         << "/abc"
                                                         << "too short" << 0 << false;
    }
    void refusedTargetsChangeNothing() {
        QFETCH(Prepare, prepare);
        QFETCH(QString, target);
        QFETCH(QString, failing);
        QFETCH(QString, reason);
        QFETCH(int, error);
        QFETCH(bool, rootBypasses);
        if (rootBypasses && PermissionsBypassed())
            QSKIP("file permissions do not bind root");
        SKIP_ON_WINDOWS_IF(LinuxOnly::RowNames({"pipe", "device", "socket"}),
                           LinuxOnly::SpecialFiles);
        SKIP_ON_WINDOWS_IF(LinuxOnly::RowNames({"through a link"}), LinuxOnly::SymbolicLinks);
        SKIP_ON_WINDOWS_IF(LinuxOnly::RowNames({"another register's name in other case"}),
                           LinuxOnly::NamesInOtherCase);
        CurrentDirGuard restore;
        QTemporaryDir tmp;
        const QDir dir(tmp.path());
        QDir::setCurrent(dir.path());
        dir.mkdir("ut");
        OpenSource source(dir);
        // Written before prepare runs, because one row then makes this file read-only and another
        // takes away the write permission on ut, after which it could not be created.
        WriteBytes(dir.filePath("ut/kopia.dat"), "gammal");
        if (prepare)
            prepare(dir);
        const QByteArray data = ReadBytes(source.data);
        const QByteArray comments = ReadBytes(source.comments);
        // Both lists are taken after prepare, so the links, pipes and folders it made count as
        // things that must still be there.
        const QStringList top = Names(dir.path());
        const QStringList ut = Names(dir.filePath("ut"));

        auto copied = source.CopyTo(Path(dir, target));
        // Gives ut its write permission back for the row that took it away. It comes before the
        // first check, since a failed check returns at once and the temporary folder could then
        // not be emptied.
        QFile::setPermissions(dir.filePath("ut"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner);
        QVERIFY(!copied.ok());
        QCOMPARE(copied.error().path, Path(dir, failing));
        // Windows words a missing folder its own way, and Qt gives no errno there.
        if (!LinuxOnly::OnWindows)
            QCOMPARE(copied.error().systemError, error);
        if (LinuxOnly::OnWindows && LinuxOnly::RowNames({"does not exist"}))
            QVERIFY(!copied.error().reason.isEmpty());
        else
            QVERIFY2(copied.error().reason.contains(reason), qPrintable(copied.error().reason));
        QCOMPARE(ReadBytes(source.data), data);
        QCOMPARE(ReadBytes(source.comments), comments);
        // Checked in every row, also where the target is another file: a refused copy must not
        // touch its neighbours.
        QCOMPARE(ReadBytes(dir.filePath("ut/kopia.dat")), QByteArray("gammal"));
        QCOMPARE(Names(dir.path()), top);
        QCOMPARE(Names(dir.filePath("ut")), ut);
        source.AddRecord(4, "sparad"); // the open register still takes records
        QCOMPARE(ReadSlot(*source.files.DataFile, 4)->EfterNamn, QStringLiteral("Ny4"));
    }

    // A register open in another window holds both its files: the copy may
    // replace neither, by any name, until that register is closed.
    void registerOpenElsewhereIsRefused_data() {
        QTest::addColumn<QString>("otherData");
        QTest::addColumn<QString>("otherComments");
        QTest::addColumn<QString>("hardLinkTo"); // ut/länk.dat, made to this file
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("failing");
        QTest::newRow("its data file") << "ut/kopia.dat"
                                       << "ut/kopia.cmt"
                                       << ""
                                       << "ut/kopia.dat"
                                       << "ut/kopia.dat";
        // The two registers share only kopia.cmt: the other one's data file is annan.dat. The test
        // puts an old kopia.dat at the target, so that the refusal comes from the open file and
        // not from a comments file standing without its data file.
        QTest::newRow("its comments file, as the copy's comments file") << "ut/annan.dat"
                                                                        << "ut/kopia.cmt"
                                                                        << ""
                                                                        << "ut/kopia.dat"
                                                                        << "ut/kopia.cmt";
        // The target is to become a data file, but it is a second name of the other register's
        // open comments file. Neither the name nor the role matches; only the file itself does.
        QTest::newRow("its comments file under another name") << "ut/annan.dat"
                                                              << "ut/annan.cmt"
                                                              << "ut/annan.cmt"
                                                              << "ut/länk.dat"
                                                              << "ut/länk.dat";
    }
    void registerOpenElsewhereIsRefused() {
        QFETCH(QString, otherData);
        QFETCH(QString, otherComments);
        QFETCH(QString, hardLinkTo);
        QFETCH(QString, target);
        QFETCH(QString, failing);
        QTemporaryDir tmp;
        const QDir dir(tmp.path());
        dir.mkdir("ut");
        OpenSource source(dir);
        WriteRegister(dir.filePath(otherData), dir.filePath(otherComments),
                      {{"Annan", "Anna", "hennes"}});
        // Opened by the same process that makes the copy, so the hold has to work between two
        // opens in one process as well.
        auto other = OpenRegisterFiles(dir.filePath(otherData), dir.filePath(otherComments));
        QVERIFY(other.ok());
        if (!hardLinkTo.isEmpty())
            QVERIFY(MakeHardLink(dir.filePath(hardLinkTo), dir.filePath("ut/länk.dat")));
        if (!QFileInfo::exists(dir.filePath(target))) // an old copy, replaced once it may be
            WriteBytes(dir.filePath(target), "gammal");
        const QByteArray otherDataBytes = ReadBytes(dir.filePath(otherData));
        const QStringList ut = Names(dir.filePath("ut"));

        auto copied = source.CopyTo(dir.filePath(target));
        QVERIFY(!copied.ok());
        QCOMPARE(copied.error().path, dir.filePath(failing));
        QVERIFY2(copied.error().reason.contains("already open"), qPrintable(copied.error().reason));
        QCOMPARE(ReadBytes(dir.filePath(otherData)), otherDataBytes);
        QCOMPARE(Names(dir.filePath("ut")), ut);
        // The other register's next comment lands in the file it reads from.
        QVERIFY(WriteComment(*other->CommentFile, 7, QStringLiteral("mer")).ok());
        QCOMPARE(ReadComment(*other->CommentFile, 1, 9)->text, QStringLiteral("hennesmer"));

        // The same copy to the same target succeeds once the other register is closed, which shows
        // that the open files were the only reason for the refusal.
        CloseAll(other->DataFile, other->CommentFile);
        QVERIFY(source.CopyTo(dir.filePath(target)).ok());
        QCOMPARE(ReadBytes(dir.filePath(target)), ReadBytes(source.data));
    }

    // Real write faults part-way through the copy: an existing copy (8000 and
    // 3000 bytes) keeps every byte, and no temporary file is left.
    void failedCopyLeavesTheOldCopy_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("dataBytes");
        QTest::addColumn<int>("commentBytes");
        QTest::addColumn<int>("limit"); // bytes for "fsize", KiB for "tmpfs"
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("error");
        const QString cmt = QStringLiteral("ut/kopia.cmt");
        const QString dat = QStringLiteral("ut/kopia.dat");
        // The 4000 bytes of data would fit under the limit of 100000; the 300000 bytes of comments
        // do not, so the error has to name the comments file.
        QTest::newRow("file-size limit in the comments file")
            << "fsize" << 4000 << 300000 << 100000 << cmt << EFBIG;
        // 5250 slots of 200 bytes are 1050000 bytes and the limit is 1048576. After 5242 whole
        // slots, 1048400 bytes, there is room for 176 more, so the write stops inside slot 5243.
        // The 2000 bytes of comments fit.
        QTest::newRow("file-size limit in the data file, mid-slot")
            << "fsize" << 5250 * 200 << 2000 << (1 << 20) << dat << EFBIG;
        // Here neither file can take a single byte, and the error is expected to name the comments
        // file: it is the first of the two to be written.
        QTest::newRow("file-size limit zero") << "fsize" << 4000 << 10 << 0 << cmt << EFBIG;
        // 64 KiB are 65536 bytes, and the old copy takes 11000 of them. The data fits in the rest,
        // the 200000 bytes of comments do not; the next row turns the two sizes round.
        QTest::newRow("file system full in the comments file")
            << "tmpfs" << 4000 << 200000 << 64 << cmt << ENOSPC;
        QTest::newRow("file system full in the data file")
            << "tmpfs" << 200000 << 2000 << 64 << dat << ENOSPC;
        // /proc/self/mem can be opened, but reading from its start fails with EIO because nothing
        // is mapped at address 0. The error must name the source that could not be read, not the
        // target.
        QTest::newRow("the data file cannot be read")
            << "unreadable" << 0 << 2000 << 0 << "/proc/self/mem" << EIO;
    }
    void failedCopyLeavesTheOldCopy() {
        QFETCH(QString, fault);
        QFETCH(int, dataBytes);
        QFETCH(int, commentBytes);
        QFETCH(int, limit);
        QFETCH(QString, failing);
        QFETCH(int, error);
        SKIP_ON_WINDOWS_IF(fault == "fsize", LinuxOnly::FileSizeLimit);
        SKIP_ON_WINDOWS_IF(fault == "unreadable", LinuxOnly::SpecialFiles);
        const QString cmt = QStringLiteral("ut/kopia.cmt");
        const QString dat = QStringLiteral("ut/kopia.dat");
        QTemporaryDir tmp;
        const QDir dir(tmp.path());
        dir.mkdir("ut");
        // Declared after tmp and so destroyed before it: the small file system is gone from ut
        // when the temporary folder is removed. It is mounted before anything is written to ut,
        // since a mount hides what the folder held.
        std::optional<SmallTmpfs> tmpfs;
        if (fault == "tmpfs") {
            tmpfs.emplace(dir.filePath("ut"), limit);
            if (!tmpfs->mounted())
                QSKIP("needs root, and a system that lets it mount a tmpfs");
        }
        QByteArray data;
        const QByteArray slot = SlotOf(MakePost("Namn", "Nummer"));
        // Whole slots are added until the size is reached, and truncate then cuts to the exact
        // number of bytes. For 0 bytes the loop does not run and the file is empty.
        while (data.size() < dataBytes)
            data += slot;
        data.truncate(dataBytes);
        WriteBytes(dir.filePath("Adress.dat"), data);
        WriteBytes(dir.filePath("Adress.cmt"), QByteArray(commentBytes, 'k'));
        auto files = OpenRegisterFiles(dir.filePath("Adress.dat"), dir.filePath("Adress.cmt"));
        QVERIFY(files.ok());
        QFile unreadable("/proc/self/mem");
        if (fault == "unreadable" && !unreadable.open(QIODevice::ReadOnly))
            QSKIP("no /proc/self/mem here");
        // In the unreadable row only the data source is exchanged; the comments still come from
        // the register opened above.
        QFile& dataSource = fault == "unreadable" ? unreadable : *files->DataFile;
        const QByteArray oldData = QByteArray(8000, 'g');
        const QByteArray oldComments = QByteArray(3000, 'c');
        // The old copy has to be in place before the limit is set, because the limit applies to
        // all that this process writes, and 8000 bytes would already be too many for the row with
        // limit zero.
        WriteBytes(dir.filePath(dat), oldData);
        WriteBytes(dir.filePath(cmt), oldComments);

        Expected<void> copied;
        {
            // The limit ends with this block. The checks below may write to the test's log, and if
            // that goes to a file it would fall under the limit too; copied is declared outside so
            // that the result lasts longer.
            std::optional<FileSizeLimit> fsize;
            if (fault == "fsize")
                fsize.emplace(limit);
            copied = CopyRegister(dataSource, *files->CommentFile, dir.filePath(dat));
        }
        QVERIFY(!copied.ok());
        QCOMPARE(copied.error().path, Path(dir, failing));
        // The exact errno is asked for: cleaning up after the failed write makes further system
        // calls, and none of them may replace the first error.
        QCOMPARE(copied.error().systemError, error);
        QVERIFY(!copied.error().reason.isEmpty());
        QCOMPARE(ReadBytes(dir.filePath(dat)), oldData);
        QCOMPARE(ReadBytes(dir.filePath(cmt)), oldComments);
        QCOMPARE(Names(dir.filePath("ut")), (QStringList{"kopia.cmt", "kopia.dat"}));
        QCOMPARE(Names(dir.path()), (QStringList{"Adress.cmt", "Adress.dat", "ut"}));
    }

    // An old copy another program holds open: Windows does not let it be
    // replaced, and the copy is refused with the old copy and the folder as
    // they were; elsewhere it is replaced, and the other program keeps reading
    // the file it opened.
    void oldCopyHeldOpenElsewhere_data() {
        QTest::addColumn<QString>("held");
        QTest::newRow("its data file") << "ut/kopia.dat";
        QTest::newRow("its comments file") << "ut/kopia.cmt";
    }
    void oldCopyHeldOpenElsewhere() {
        QFETCH(QString, held);
        QTemporaryDir tmp;
        const QDir dir(tmp.path());
        dir.mkdir("ut");
        OpenSource source(dir);
        WriteBytes(dir.filePath("ut/kopia.dat"), "gammal");
        WriteBytes(dir.filePath("ut/kopia.cmt"), "gamla kommentarer");
        const QByteArray old = ReadBytes(dir.filePath(held));
        // A plain QFile and not an open register, so the register's own refusal of files that are
        // already open does not come into it; what happens is up to the system.
        QFile reader(dir.filePath(held));
        QVERIFY(reader.open(QIODevice::ReadOnly));
        const QStringList ut = Names(dir.filePath("ut"));

        auto copied = source.CopyTo(dir.filePath("ut/kopia.dat"));
        if (LinuxOnly::OnWindows) {
            QVERIFY(!copied.ok());
            // The error names the file that is held, which in the second row is the comments file
            // and not the target given to CopyTo.
            QCOMPARE(copied.error().path, dir.filePath(held));
            QVERIFY(!copied.error().reason.isEmpty());
            QCOMPARE(ReadBytes(dir.filePath("ut/kopia.dat")), QByteArray("gammal"));
            // Both old files are checked whichever is held. With the data file held, a comments
            // file already replaced has to be put back.
            QCOMPARE(ReadBytes(dir.filePath("ut/kopia.cmt")), QByteArray("gamla kommentarer"));
            QVERIFY2(Names(dir.filePath("ut")) == ut,
                     qPrintable(Names(dir.filePath("ut")).join(", ")));
        } else {
            QVERIFY2(copied.ok(), qPrintable(copied.ok() ? QString() : copied.error().message()));
            QCOMPARE(ReadBytes(dir.filePath("ut/kopia.dat")), ReadBytes(source.data));
            // The reader still has the old file, which lives on without a name after the rename.
            // Had the copy been written into the same file, the new bytes would come out here.
            QCOMPARE(reader.readAll(), old);
        }
        source.AddRecord(4, "sparad"); // the open register still takes records
    }

    // The data file's rename fails after the comments file's (its name has
    // become a folder that holds a file): the comments target is put back as
    // it was, or removed again when there was none.
    void failedSecondRenamePutsTheFirstBack_data() {
        QTest::addColumn<bool>("commentsExisted");
        QTest::newRow("old comments file") << true;
        QTest::newRow("no comments file before") << false;
    }
    void failedSecondRenamePutsTheFirstBack() {
        QFETCH(bool, commentsExisted);
        QTemporaryDir tmp;
        const QDir dir(tmp.path());
        const QString comments = dir.filePath("kopia.cmt");
        const QString data = dir.filePath("kopia.dat");
        if (commentsExisted)
            WriteBytes(comments, "gamla kommentarer");
        {
            // One tag for both files marks them as belonging to the same copy.
            const QString tag = StagedFile::NewTag();
            auto newComments =
                StagedFile::Create(comments, QFileDevice::ReadOwner | QFileDevice::WriteOwner, tag);
            auto newData =
                StagedFile::Create(data, QFileDevice::ReadOwner | QFileDevice::WriteOwner, tag);
            QVERIFY(newComments.ok() && newData.ok());
            // Both new files are written and finished before anything gets in the way, so the only
            // step left that can fail is a rename.
            QVERIFY((*newComments)->Write("nya", 3).ok());
            QVERIFY((*newComments)->Finish().ok());
            QVERIFY((*newData)->Write("data", 4).ok());
            QVERIFY((*newData)->Finish().ok());
            // A file cannot be renamed onto a folder, and the file inside keeps the folder from
            // being removed as an empty one. It is made this late because a folder already at the
            // target would be a different case, refused before anything is written.
            QVERIFY(dir.mkdir("kopia.dat"));
            WriteBytes(dir.filePath("kopia.dat/inne"), "x");

            // The comments file is renamed first and the data file second, so when the second
            // fails there is a finished rename to undo.
            auto renamed = RenameInTogether(**newComments, **newData);
            QVERIFY(!renamed.ok());
            QCOMPARE(renamed.error().path, data);
            QVERIFY(!renamed.error().reason.isEmpty());
            if (commentsExisted)
                QCOMPARE(ReadBytes(comments), QByteArray("gamla kommentarer"));
            else
                QVERIFY(!QFileInfo::exists(comments));
        }
        // Looked at after the block has ended and both staged files are destroyed, so anything
        // they leave behind counts as well.
        const QStringList names =
            commentsExisted ? QStringList{"kopia.cmt", "kopia.dat"} : QStringList{"kopia.dat"};
        QCOMPARE(Names(dir.path()), names);
        QCOMPARE(Names(data), QStringList{"inne"});
    }
    // Files beside a register that the program did not write stay exactly
    // as they are when the register is opened, read or copied onto, whatever
    // their names say: a user's file named like a note, a note of another
    // form, links, folders and pipes (which must not make anything wait).
    void leftoversNotProvedTheProgramsAreLeftAlone_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // file, dangling link, link to a note, folder, pipe
        QTest::addColumn<QByteArray>("content");
        const QString tag = QStringLiteral("adr0123456789abcdef");
        // A note complete in every part: a heading, the names of the two files, the tag and a last
        // line. The rows below change one thing each, so that each shows one reason to leave the
        // file alone.
        const QByteArray note = "Adress Register: two files renamed in together\nAdress.cmt\n"
                                "Adress.dat\nadr0123456789abcdef\nfirst new\n";
        for (const char* kind : {"file", "dangling link", "folder", "pipe"}) {
            // Five names whose ending is not a whole tag, then three that end in one. The last
            // three look right by name, and only what they are or hold can tell that they are not
            // the program's.
            for (const QString& name :
                 {QStringLiteral("Adress.dat.undo-2024"), QStringLiteral("Adress.dat.copy-1"),
                  QStringLiteral("Adress.cmt.old-2024"), QStringLiteral("Adress.dat.new-2024"),
                  QStringLiteral("Adress.cmt.new-x"), "Adress.dat.undo-" + tag,
                  "Adress.dat.copy-" + tag, "Adress.cmt.old-" + tag}) {
                QTest::addRow("%s %s", kind, qPrintable(name))
                    << name << kind << QByteArray("mina anteckningar");
            }
        }
        // With a whole tag after .new- there is no row for a plain file, so this test says nothing
        // about what becomes of one.
        for (const QString& name : {"Adress.dat.new-" + tag, "Adress.cmt.new-" + tag})
            for (const char* kind : {"dangling link", "folder", "pipe"})
                QTest::addRow("%s %s", kind, qPrintable(name)) << name << kind << QByteArray();
        // Notes as an earlier form wrote them, and a note of a copy onto
        // other names: neither is this register's.
        QTest::newRow("a note of one digit")
            << "Adress.dat.undo-" + tag << "file" << QByteArray("0");
        QTest::newRow("a note with more after it")
            << "Adress.dat.undo-" + tag << "file" << note + "mer\n";
        // The note is copied first because replace() changes the array it is called on. The result
        // names A.cmt where this register has Adress.cmt.
        QTest::newRow("a note naming other files")
            << "Adress.dat.undo-" + tag << "file"
            << QByteArray(note).replace("Adress.cmt", "A.cmt");
        // The name ends in e, while the tag written in the note ends in f.
        QTest::newRow("a note under another tag") << "Adress.dat.undo-adr0123456789abcdee"
                                                  << "file" << note;
        // The note is right in every part and so is the name; only the link in between makes the
        // difference.
        QTest::newRow("a link to a note") << "Adress.dat.undo-" + tag << "link to a note" << note;
    }
    void leftoversNotProvedTheProgramsAreLeftAlone() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        SKIP_ON_WINDOWS_IF(kind != "file", LinuxOnly::SpecialFiles);
        // Each of the three actions starts with a fresh folder, so that a file removed by one
        // cannot pass as left alone by the next.
        for (const char* next : {"open", "read", "copy onto"}) {
            QTemporaryDir tmp;
            const QDir dir(tmp.path());
            // The register gets a folder of its own because OpenSource writes another Adress.dat
            // and Adress.cmt straight into dir, and the files that links lead to are kept outside
            // the list being compared.
            dir.mkdir("reg");
            const QString data = dir.filePath("reg/Adress.dat");
            const QString comments = dir.filePath("reg/Adress.cmt");
            WriteRegister(data, comments, {{"Berg", "Anna", "hennes"}, {"Ek", "Bo", "hans"}});
            const QString path = dir.filePath("reg/" + name);
            if (kind == "file") {
                WriteBytes(path, content);
            } else if (kind == "dangling link") {
                QVERIFY(QFile::link(dir.filePath("finns-inte"), path));
            } else if (kind == "link to a note") {
                WriteBytes(dir.filePath("anteckning"), content);
                QVERIFY(QFile::link(dir.filePath("anteckning"), path));
            } else if (kind == "folder") {
                QVERIFY(dir.mkdir("reg/" + name));
            } else {
                QVERIFY(MakeFifo(path));
            }
            // Taken with the extra file already in place, so the list covers it as well.
            const QStringList names = Names(dir.filePath("reg"));
            QByteArray dataBytes = ReadBytes(data);
            QByteArray commentBytes = ReadBytes(comments);

            if (QByteArray(next) == "open") {
                auto opened = OpenRegisterFiles(data, comments);
                QVERIFY2(opened.ok(), qPrintable(opened.ok() ? "" : opened.error().message()));
            } else if (QByteArray(next) == "read") {
                auto opened = OpenRegisterForReading(data, comments);
                QVERIFY2(opened.ok(), qPrintable(opened.ok() ? "" : opened.error().message()));
            } else {
                OpenSource source(dir);
                auto copied = source.CopyTo(data);
                QVERIFY2(copied.ok(), qPrintable(copied.ok() ? "" : copied.error().message()));
                // After a copy the register at data must hold the source's bytes, so these take
                // the place of those read before.
                dataBytes = ReadBytes(source.data);
                commentBytes = ReadBytes(source.comments);
            }
            QCOMPARE(ReadBytes(data), dataBytes);
            QCOMPARE(ReadBytes(comments), commentBytes);
            QCOMPARE(Names(dir.filePath("reg")), names);
            const QFileInfo left(path);
            QCOMPARE(left.isSymLink(), kind.contains("link"));
            QCOMPARE(left.isDir(), kind == "folder");
            // Only here is there content to compare. Reading a pipe would wait for a writer, and a
            // dangling link has nothing behind it.
            if (kind == "file" || kind == "link to a note")
                QCOMPARE(ReadBytes(path), content);
        }
    }

    // Stopped after any step of putting the copy in place (its process ends
    // there, as in a power cut), the pair at the copy's name is the old one
    // whole or the new one whole as soon as the program opens it or copies
    // onto it again, and nothing else is left beside it.
    void stoppedCopyIsWholeAtEveryStep_data() {
        QTest::addColumn<QString>("before"); // at the copy's name
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("hardLinks"); // false: link() fails with EPERM, as on FAT
        for (const bool hardLinks : {true, false}) {
            // Becomes part of the row's name, so that the rows with and without hard links can be
            // told apart in the log.
            const QByteArray links = hardLinks ? "" : ", without hard links";
            for (const QString next : {"open", "saveas"}) {
                const QByteArray n = next.toLatin1() + links;
                QTest::newRow("over an old copy, then " + n) << "pair" << next << hardLinks;
                QTest::newRow("over a data file alone, then " + n) << "data" << next << hardLinks;
                QTest::newRow("onto a new name, then " + n) << "none" << next << hardLinks;
            }
        }
    }
    void stoppedCopyIsWholeAtEveryStep() {
#ifdef Q_OS_WIN
        // The test needs fork() to end a process in the middle of a copy, and Windows has no such
        // call.
        QSKIP(LinuxOnly::StoppedProcess);
#else
        QFETCH(QString, before);
        QFETCH(QString, next);
        QFETCH(bool, hardLinks);
#ifdef __linux__
        // Set before fork(), so the child that makes the copy inherits it. The guard lowers it
        // again on every way out, or later tests would run without hard links.
        g_noHardLinks = !hardLinks;
        const auto linksBack = qScopeGuard([] { g_noHardLinks = false; });
#else
        if (!hardLinks)
            QSKIP("needs link() taken over (Linux)");
#endif
        bool sawOld = false;
        bool sawNew = false;
        int stop = 1;
        // Stops the copy after step 1, then 2 and so on, each time with new files, until a child
        // gets through without being stopped. The number of steps is thus not written down
        // anywhere and may change.
        for (;; ++stop) {
            QTemporaryDir tmp;
            const QDir dir(tmp.path());
            dir.mkdir("ut");
            OpenSource source(dir);
            const QString kopia = dir.filePath("ut/kopia.dat");
            if (before != "none")
                WriteRegister(
                    kopia, dir.filePath("ut/kopia.cmt"),
                    {{"Gammal", "Ett", "en gammal kommentar"}, {"Gammal2", "Två", "två"}});
            if (before == "data")
                QVERIFY(QFile::remove(dir.filePath("ut/kopia.cmt")));
            // Reading the old contents opens the register as Open does, and that creates the
            // missing comments file. It is removed again right after, so that the copy really
            // meets a data file alone.
            const QStringList oldContents = before == "none" ? QStringList() : Contents(kopia);
            if (before == "data")
                QVERIFY(QFile::remove(dir.filePath("ut/kopia.cmt")));
            // For reading only, because the source is still open for writing in this process.
            const QStringList newContents = Contents(source.data, true);

            // The child gets its own copy of the memory and shares the open files, so it can make
            // the copy and end there while the parent goes on to look at the folder.
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                // Set in the child alone: the parent's own copy further down must run through to
                // its end.
                StopAfter = stop;
                PairStepDone = StopHere;
                ::_exit(source.CopyTo(kopia).ok() ? 0 : 1);
            }
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status));
            // 3 is the code of a child stopped at a step. A 1 means the copy itself failed, and
            // the check below then reports at which stop.
            const bool stopped = WEXITSTATUS(status) == 3;
            QVERIFY2(stopped || WEXITSTATUS(status) == 0, qPrintable(QString::number(stop)));

            if (next == "saveas") {
                // The second copy has to cope with whatever the stopped one left behind and still
                // end with the new pair.
                QVERIFY(source.CopyTo(kopia).ok());
                QCOMPARE(Contents(kopia), newContents);
            } else {
                const QStringList found = Contents(kopia);
                // Nothing between old and new is accepted. Onto a new name the old contents are an
                // empty list, which is also what a register just created by opening it gives.
                QVERIFY2(found == oldContents || found == newContents,
                         qPrintable(QString::number(stop) + u' ' + found.join(u'|')));
                sawOld = sawOld || found == oldContents;
                sawNew = sawNew || found == newContents;
            }
            // Both names are expected even when the copy was stopped before its first rename onto
            // a new name, since opening creates the files that are missing.
            QCOMPARE(Names(dir.filePath("ut")), (QStringList{"kopia.cmt", "kopia.dat"}));
            if (!stopped)
                break;
        }
        // Every step was stopped at: the renames, the syncs, the notes.
        QVERIFY(stop > 6);
        // Shows that the stops lay on both sides of the point where the new pair takes over. In
        // the rows that copy again the two flags are never set, so they are not asked for.
        if (next == "open")
            QVERIFY(sawOld && sawNew);
#endif
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestRegisterCopy)
#include "test_register_copy.moc"
