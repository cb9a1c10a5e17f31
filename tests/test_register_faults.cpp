// Saving and deleting under faults, on real files: comments files shorter
// than their slots claim, a comments file at its 2 GB limit (sparse), files
// deleted or moved while open, and a full disk (a small tmpfs, when the test
// may mount one).
#include "register/PlatformFile.h"
#include "register/RecordCodec.h"
#include "register/RecordStore.h"
#include "register/RegisterFiles.h"
#include "tests/FileSizeLimit.h"
#include "tests/LinuxOnly.h"
#include "tests/RegisterFixture.h"
#include "tests/SmallTmpfs.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <limits>

namespace {

constexpr qint32 Max32 = std::numeric_limits<qint32>::max();

struct SlotSpec {
    qint32 pos = 0;
    qint32 len = 0;
    bool deleted = false;
};

QByteArray DataOf(const QList<SlotSpec>& specs) {
    QByteArray data;
    int n = 0;
    for (const SlotSpec& s : specs) {
        AdressPost post = MakePost(QStringLiteral("P%1").arg(++n), QStringLiteral("X"));
        post.CommentPos = s.pos;
        post.CommentLen = s.len;
        post.Deleted = s.deleted ? DeletedMark : 0;
        data += SlotOf(post);
    }
    return data;
}

AdressPost NewPerson() {
    return MakePost(QStringLiteral("Ny"), QStringLiteral("Person"));
}

// The register pair in a directory of its own, opened as the window opens it.
struct Register {
    QTemporaryDir scratch;
    QString dir = scratch.filePath(QStringLiteral("reg"));
    RegisterFiles files;

    QString dataPath() const { return dir + QStringLiteral("/r.dat"); }
    QString commentPath() const { return dir + QStringLiteral("/r.cmt"); }

    bool open(const QByteArray& data, const QByteArray& comments, qint64 commentsSize = -1) {
        QDir().mkpath(dir);
        WriteBytes(dataPath(), data);
        WriteBytes(commentPath(), comments);
        if (commentsSize >= 0 && !QFile::resize(commentPath(), commentsSize))
            return false;
        auto opened = OpenRegisterFiles(dataPath(), commentPath());
        if (!opened)
            return false;
        files = std::move(*opened);
        return true;
    }
    Expected<void> save(qint32 slot, AdressPost& record, const SavedComment& comment) {
        return SaveRecord(*files.DataFile, *files.CommentFile, slot, record, comment);
    }
};

} // namespace

Q_DECLARE_METATYPE(QList<SlotSpec>)

class TestRegisterFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { IgnoreFileSizeSignal(); }

    // The end of every range any slot points at, live or deleted, as the
    // load learns it.
    void commentsEnd_data() {
        QTest::addColumn<QList<SlotSpec>>("specs");
        QTest::addColumn<qint64>("end");
        QTest::newRow("no slots") << QList<SlotSpec>{} << qint64(0);
        QTest::newRow("no comments") << QList<SlotSpec>{{}, {}} << qint64(0);
        QTest::newRow("the furthest range")
            << QList<SlotSpec>{{1, 5}, {40, 3}, {6, 30}} << qint64(42);
        QTest::newRow("a deleted slot counts")
            << QList<SlotSpec>{{1, 5}, {100, 50, true}} << qint64(149);
        QTest::newRow("position 0 or below points at nothing")
            << QList<SlotSpec>{{0, 100}, {-5, 100}, {1, 2}} << qint64(2);
        QTest::newRow("an empty or negative length claims nothing")
            << QList<SlotSpec>{{500, 0}, {10, -3}} << qint64(0);
        QTest::newRow("the largest numbers")
            << QList<SlotSpec>{{Max32, Max32}} << qint64(Max32) * 2 - 1;
        // The slots are read 2048 at a time.
        QTest::newRow("past a chunk's end")
            << QList<SlotSpec>(2048, SlotSpec{1, 1}) + QList<SlotSpec>{{10, 10, true}}
            << qint64(19);
    }
    void commentsEnd() {
        QFETCH(QList<SlotSpec>, specs);
        QFETCH(qint64, end);
        Register r;
        QVERIFY(r.open(DataOf(specs), {}));
        qint64 listed = -1;
        auto live = ReadLiveEntries(*r.files.DataFile, *CountSlots(*r.files.DataFile), &listed);
        QVERIFY(live.ok());
        QCOMPARE(listed, end);
    }

    // A new comment goes at the comments file's end, or past the ranges that
    // slots, live or deleted, claim beyond it (a comments file cut short):
    // never where an old record would show it. A slot that points absurdly
    // far (at 2,000,000,000, over nearly 2 GB, past 2 GB) neither moves it,
    // nor pads the file, nor blocks the save. A second save goes after the
    // first; the bytes already there stay.
    void saveAppendsAtTheFilesEnd_data() {
        QTest::addColumn<QList<SlotSpec>>("specs");
        QTest::addColumn<QByteArray>("comments");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<qint32>("pos");
        QTest::newRow("file as long as its slots claim")
            << QList<SlotSpec>{{1, 3}} << QByteArray("abc") << "ny" << 4;
        QTest::newRow("file empty, slots point into it")
            << QList<SlotSpec>{{1, 10}} << QByteArray() << "ny" << 11;
        QTest::newRow("file cut short")
            << QList<SlotSpec>{{1, 3}, {4, 7}} << QByteArray("abcde") << "ny" << 11;
        QTest::newRow("a deleted slot points past the end")
            << QList<SlotSpec>{{1, 3}, {4, 20, true}} << QByteArray("abc") << "ny" << 24;
        QTest::newRow("a slot points at 2,000,000,000")
            << QList<SlotSpec>{{1, 3}, {2'000'000'000, 5}} << QByteArray("abc") << "ny" << 4;
        QTest::newRow("a slot's range ends past 2 GB")
            << QList<SlotSpec>{{Max32, Max32}, {1, 3, true}} << QByteArray("abc") << "ny" << 4;
        QTest::newRow("a slot claims nearly 2 GB")
            << QList<SlotSpec>{{2, Max32 - 10}, {1, 3, true}} << QByteArray("abc") << "ny" << 4;
        QTest::newRow("a slot claims the last bytes of 2 GB")
            << QList<SlotSpec>{{Max32 - 1, 2}} << QByteArray("abcdefghij") << "x" << 11;
        QTest::newRow("file longer than every range")
            << QList<SlotSpec>{{1, 3}} << QByteArray("abcdef") << "ny" << 7;
        QTest::newRow("an empty comment writes nothing")
            << QList<SlotSpec>{{1, 10}} << QByteArray() << "" << 1;
    }
    void saveAppendsAtTheFilesEnd() {
        QFETCH(QList<SlotSpec>, specs);
        QFETCH(QByteArray, comments);
        QFETCH(QString, comment);
        QFETCH(qint32, pos);
        Register r;
        const QByteArray data = DataOf(specs);
        QVERIFY(r.open(data, comments));
        const qint32 slot = qint32(specs.size()) + 1;

        AdressPost record = NewPerson();
        QVERIFY(r.save(slot, record, comment).ok());
        QCOMPARE(record.CommentPos, pos);
        QCOMPARE(record.CommentLen, qint32(comment.size()));
        QByteArray expected = comments;
        if (!comment.isEmpty())
            expected = expected.leftJustified(pos - 1, '\0') + ToCp1252(comment);
        QCOMPARE(ReadBytes(r.commentPath()), expected);
        QCOMPARE(ReadBytes(r.dataPath()), data + SlotOf(record));

        AdressPost again = NewPerson();
        QVERIFY(r.save(slot + 1, again, QStringLiteral("två")).ok());
        if (!comment.isEmpty()) {
            QCOMPARE(again.CommentPos, expected.size() + 1);
            QCOMPARE(ReadBytes(r.commentPath()), expected + ToCp1252(QStringLiteral("två")));
        }
    }

    // A comment the window shows only in part is the stored one: the slot
    // that points at it keeps pointing at it and nothing is appended; any
    // other slot gets a copy of all of it.
    void storedCommentIsKeptOrCopied_data() {
        QTest::addColumn<qint32>("slot");
        QTest::addColumn<bool>("kept");
        QTest::newRow("its own slot keeps it") << 2 << true;
        QTest::newRow("another slot gets a copy") << 1 << false;
        QTest::newRow("a new slot gets a copy") << 3 << false;
    }
    void storedCommentIsKeptOrCopied() {
        QFETCH(qint32, slot);
        QFETCH(bool, kept);
        const qint32 len = 3 * (1 << 20) + 17; // more than one chunk of the copy
        QByteArray comments = "kort";
        for (qint32 i = 0; i < len; ++i)
            comments += char('a' + i % 23);
        Register r;
        const QByteArray data = DataOf({{1, 4}, {5, len}});
        QVERIFY(r.open(data, comments));

        AdressPost record = NewPerson();
        QVERIFY(r.save(slot, record, SavedComment::Stored(5, len)).ok());
        QCOMPARE(record.CommentLen, len);
        if (kept) {
            QCOMPARE(record.CommentPos, 5);
            QCOMPARE(ReadBytes(r.commentPath()), comments);
        } else {
            QCOMPARE(record.CommentPos, 5 + len);
            QCOMPARE(ReadBytes(r.commentPath()), comments + comments.mid(4));
        }
        QCOMPARE(DecodeSlot(ReadBytes(r.dataPath()).constData() + (slot - 1) * 200).CommentPos,
                 record.CommentPos);
    }

    // Positions and lengths are 32-bit: a comment that would reach past
    // 2 GB is refused before anything is written, FileFault::CommentsFull.
    // The comments file is sparse.
    void fullCommentsFile_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QList<SlotSpec>>("specs");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<bool>("fits");
        QTest::newRow("at the limit") << qint64(Max32) << QList<SlotSpec>{} << "x" << false;
        QTest::newRow("at the limit, empty comment")
            << qint64(Max32) << QList<SlotSpec>{} << "" << false;
        QTest::newRow("one byte left, one byte")
            << qint64(Max32) - 1 << QList<SlotSpec>{} << "x" << true;
        QTest::newRow("one byte left, two bytes")
            << qint64(Max32) - 1 << QList<SlotSpec>{} << "xy" << false;
    }
    void fullCommentsFile() {
        QFETCH(qint64, size);
        QFETCH(QList<SlotSpec>, specs);
        QFETCH(QString, comment);
        QFETCH(bool, fits);
        Register r;
        const QByteArray data = DataOf(specs);
        QVERIFY(r.open(data, {}, size));

        AdressPost record = NewPerson();
        auto saved = r.save(qint32(specs.size()) + 1, record, comment);
        QCOMPARE(saved.ok(), fits);
        if (fits) {
            QCOMPARE(record.CommentPos, Max32);
            QCOMPARE(QFileInfo(r.commentPath()).size(), qint64(Max32));
            return;
        }
        QCOMPARE(saved.error().fault, FileFault::CommentsFull);
        QCOMPARE(saved.error().path, r.commentPath());
        QCOMPARE(ReadBytes(r.dataPath()), data);
        QCOMPARE(QFileInfo(r.commentPath()).size(), size);
    }

    // Files deleted or moved while open: SaveRecord and DeleteRecord refuse,
    // FileFault::Gone, and nothing reaches the files that are still open.
    // Delete needs the data file alone.
    void goneFilesAreRefused_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("deleteRefused");
        QTest::newRow("data file deleted") << "rm r.dat" << true;
        QTest::newRow("comments file deleted") << "rm r.cmt" << false;
        QTest::newRow("directory deleted") << "rm -r" << true;
        QTest::newRow("directory moved") << "mv" << true;
    }
    void goneFilesAreRefused() {
        QFETCH(QString, change);
        QFETCH(bool, deleteRefused);
        Register r;
        const QByteArray data = DataOf({{1, 3}, {}});
        QVERIFY(r.open(data, "abc"));
        bool changed = false;
        if (change == "rm r.dat")
            changed = QFile::remove(r.dataPath());
        else if (change == "rm r.cmt")
            changed = QFile::remove(r.commentPath());
        else if (change == "rm -r")
            changed = QDir(r.dir).removeRecursively();
        else
            changed = QDir().rename(r.dir, r.dir + QStringLiteral("-flyttad"));
        if (LinuxOnly::OnWindows && !change.startsWith(QStringLiteral("mv"))) {
            // There the open files cannot go: both stay where they were.
            QVERIFY(!changed);
            QVERIFY(QFileInfo::exists(r.dataPath()) && QFileInfo::exists(r.commentPath()));
            QSKIP(LinuxOnly::OpenFileGone);
        }
        QVERIFY(changed);

        AdressPost record = NewPerson();
        auto saved = r.save(3, record, QStringLiteral("ny"));
        QVERIFY(!saved.ok());
        QCOMPARE(saved.error().fault, FileFault::Gone);
        QCOMPARE(r.files.DataFile->size(), data.size());
        QCOMPARE(r.files.CommentFile->size(), 3);

        auto deleted = DeleteRecord(*r.files.DataFile, 1, MakePost("P1", "X"));
        QCOMPARE(!deleted.ok(), deleteRefused);
        if (deleteRefused) {
            QCOMPARE(deleted.error().fault, FileFault::Gone);
            QCOMPARE(deleted.error().path, r.dataPath());
            QVERIFY(!IsDeletedRecord(*ReadSlot(*r.files.DataFile, 1)));
        } else {
            QVERIFY(IsDeletedRecord(*ReadSlot(*r.files.DataFile, 1)));
        }
    }

    // Delete keeps the comment pointer the slot has on the disk, whatever
    // the record handed in says: the comment stays the record's own.
    void deleteKeepsTheCommentPointer() {
        Register r;
        QVERIFY(r.open(DataOf({{1, 3}, {4, 2}}), "abcde"));
        AdressPost shown = MakePost("P2", "X");
        shown.CommentPos = 99;
        shown.CommentLen = 7;
        QVERIFY(DeleteRecord(*r.files.DataFile, 2, shown).ok());
        const AdressPost stored = *ReadSlot(*r.files.DataFile, 2);
        QVERIFY(IsDeletedRecord(stored));
        QCOMPARE(stored.CommentPos, 4);
        QCOMPARE(stored.CommentLen, 2);
        QCOMPARE(ReadBytes(r.commentPath()), QByteArray("abcde"));
    }

    // A full disk: whichever write fails, both files are as they were.
    void fullDiskLeavesBothFiles_data() {
        QTest::addColumn<QList<SlotSpec>>("specs");
        QTest::addColumn<int>("commentSize");
        QTest::addColumn<int>("freePages");
        QTest::newRow("comment does not fit") << QList<SlotSpec>{{1, 3}} << 20000 << 2;
        // 20 slots end 96 bytes short of a page: the new slot needs another.
        QTest::newRow("slot does not fit")
            << QList<SlotSpec>{{1, 3}} + QList<SlotSpec>(19) << 10 << 0;
    }
    void fullDiskLeavesBothFiles() {
        QFETCH(QList<SlotSpec>, specs);
        QFETCH(int, commentSize);
        QFETCH(int, freePages);
        SmallTmpfs disk(16 * 4096);
        if (!disk.Mounted())
            QSKIP("cannot mount a small tmpfs here (needs root)");
        const QByteArray data = DataOf(specs);
        WriteBytes(disk.FilePath("r.dat"), data);
        WriteBytes(disk.FilePath("r.cmt"), "abc");
        auto opened = OpenRegisterFiles(disk.FilePath("r.dat"), disk.FilePath("r.cmt"));
        QVERIFY(opened.ok());
        // The rest of the disk taken, but for the pages the row leaves free.
        QFile other(disk.FilePath("annat"));
        QVERIFY(other.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'x');
        while (other.write(page) == page.size()) {
        }
        QVERIFY(other.resize(qMax<qint64>(0, other.size() / 4096 - freePages) * 4096));
        other.close();

        AdressPost record = NewPerson();
        auto saved = SaveRecord(*opened->DataFile, *opened->CommentFile, qint32(specs.size()) + 1,
                                record, QString(commentSize, u'k'));
        QVERIFY(!saved.ok());
        QCOMPARE(saved.error().fault, FileFault::Failed);
        QCOMPARE(saved.error().systemError, ENOSPC);
        QCOMPARE(ReadBytes(disk.FilePath("r.dat")), data);
        QCOMPARE(ReadBytes(disk.FilePath("r.cmt")), QByteArray("abc"));
    }
};

QTEST_GUILESS_MAIN(TestRegisterFaults)
#include "test_register_faults.moc"
