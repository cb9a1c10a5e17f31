// Listing, saving and deleting whole records on real files, checked against
// the bytes of small registers written slot by slot.
#include "register/NameOrder.h"
#include "register/RecordStore.h"
#include "register/RegisterFiles.h"
#include "tests/FileSizeLimit.h"
#include "tests/LinuxOnly.h"
#include "tests/RegisterFixture.h"
#include "tests/SmallTmpfs.h"

#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <limits>
#include <optional>

namespace {

struct Listed {
    QString text;
    qint32 slot;
    bool operator==(const Listed&) const = default;
};

// One new person per comment, each with a name of its own.
QList<NewRecord> NewPeople(const QStringList& comments) {
    QList<NewRecord> people;
    for (qsizetype i = 0; i < comments.size(); ++i)
        people.append({MakePost(QStringLiteral("Ny %1").arg(i), QStringLiteral("Person")),
                       ToCp1252(comments[i])});
    return people;
}

QList<Listed> Flatten(const QList<LiveEntry>& entries) {
    QList<Listed> out;
    for (const LiveEntry& e : entries)
        out.append({e.text, e.slot});
    return out;
}

QByteArray SlotMarked(const QString& efterNamn, const QString& förNamn, qint16 deleted) {
    AdressPost post = MakePost(efterNamn, förNamn);
    post.Deleted = deleted;
    return SlotOf(post);
}

QByteArray LiveSlots(qint32 count) {
    const QByteArray live = SlotOf(MakePost(QStringLiteral("Berg"), QStringLiteral("Anna")));
    return live.repeated(count);
}

// The register pair in a scratch directory, opened as the window opens it.
struct Register {
    QTemporaryDir dir;
    RegisterFiles files;

    QString dataPath() const { return dir.filePath(QStringLiteral("r.dat")); }
    QString commentPath() const { return dir.filePath(QStringLiteral("r.cmt")); }

    bool open(const QByteArray& data, const QByteArray& comments = {}) {
        WriteBytes(dataPath(), data);
        WriteBytes(commentPath(), comments);
        auto opened = OpenRegisterFiles(dataPath(), commentPath());
        if (!opened)
            return false;
        files = std::move(*opened);
        return true;
    }
    qint32 slotCount() { return *CountSlots(*files.DataFile); }
};

} // namespace

Q_DECLARE_METATYPE(QList<Listed>)
Q_DECLARE_METATYPE(FileFault)

class TestRecordStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { FileSizeLimit::IgnoreSignal(); }

    // Which slots are listed, by which text and slot number.
    void liveEntries_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QList<Listed>>("listed");
        const QByteArray zeroTail(100, '\0');
        QTest::newRow("empty file") << QByteArray() << QList<Listed>{};
        QTest::newRow("deleted skipped, slots kept")
            << SlotMarked("Berg", "Anna", 0) + SlotMarked("Ek", "Bo", -1) +
                   SlotMarked("Lind", "Eva", 0)
            << QList<Listed>{{"Berg, Anna", 1}, {"Lind, Eva", 3}};
        QTest::newRow("only -1 is deleted")
            << SlotMarked("Ett", "A", 1) + SlotMarked("Noll", "B", 0) +
                   SlotMarked("Minus2", "C", -2) + SlotMarked("Max", "D", 0x7FFF)
            << QList<Listed>{{"Ett, A", 1}, {"Noll, B", 2}, {"Minus2, C", 3}, {"Max, D", 4}};
        QTest::newRow("names trimmed of spaces only")
            << SlotOf(MakePost(QStringLiteral("  Berg "), QStringLiteral("\tAnna")))
            << QList<Listed>{{"Berg, \tAnna", 1}};
        QTest::newRow("blank names")
            << SlotMarked(QString(), QString(), 0) << QList<Listed>{{", ", 1}};
        QTest::newRow("Swedish letters decoded")
            << SlotMarked("Öberg", "Åsa", 0) << QList<Listed>{{"Öberg, Åsa", 1}};
        // 300 bytes count two slots; the second is read as zero bytes.
        QTest::newRow("short final slot reads as zeros")
            << SlotMarked("Berg", "Anna", 0) + zeroTail
            << QList<Listed>{{"Berg, Anna", 1},
                             {QString(20, QChar(0)) + ", " + QString(20, QChar(0)), 2}};
        // The list reads in chunks of 2048 slots: the slots on either side of
        // a chunk's end keep their numbers.
        QTest::newRow("across a chunk boundary")
            << SlotMarked("Dead", "X", -1).repeated(2047) + SlotMarked("Sist", "I", 0) +
                   SlotMarked("Först", "Nästa", 0)
            << QList<Listed>{{"Sist, I", 2048}, {"Först, Nästa", 2049}};
        // Chunks are decoded a few at a time on other threads: more chunks
        // than are decoded at once still list in slot order.
        QByteArray chunks;
        QList<Listed> lastOfEach;
        for (int chunk = 1; chunk <= 7; ++chunk) {
            chunks += SlotMarked("Dead", "X", -1).repeated(2047) +
                      SlotMarked(QStringLiteral("Del %1").arg(chunk), "Sist", 0);
            lastOfEach.append({QStringLiteral("Del %1, Sist").arg(chunk), chunk * 2048});
        }
        QTest::newRow("seven chunks, in slot order") << chunks << lastOfEach;
    }
    void liveEntries() {
        QFETCH(QByteArray, data);
        QFETCH(QList<Listed>, listed);
        // Opened for reading, as the tool lists: a final slot cut short is no
        // register the window opens.
        QTemporaryDir dir;
        WriteBytes(dir.filePath("r.dat"), data);
        auto files = OpenRegisterForReading(dir.filePath("r.dat"), dir.filePath("r.cmt"));
        QVERIFY(files.ok());
        auto live = ReadLiveEntries(*files->DataFile, *CountSlots(*files->DataFile));
        QVERIFY(live.ok());
        QCOMPARE(Flatten(*live), listed);
    }

    // The list holds at most 32767 entries: a register with more live records
    // is refused whole, deleted slots do not count.
    void liveRecordLimit_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("refused");
        QTest::newRow("32767 live") << LiveSlots(32767) << false;
        QTest::newRow("32768 live") << LiveSlots(32768) << true;
        QTest::newRow("32768 slots, one deleted")
            << LiveSlots(32767) + SlotMarked("Borta", "X", -1) << false;
    }
    void liveRecordLimit() {
        QFETCH(QByteArray, data);
        QFETCH(bool, refused);
        Register r;
        QVERIFY(r.open(data));
        auto live = ReadLiveEntries(*r.files.DataFile, r.slotCount());
        QCOMPARE(!live.ok(), refused);
        if (refused) {
            QCOMPARE(live.error().path, r.dataPath());
            QVERIFY(live.error().reason.contains(QStringLiteral("32767")));
        } else {
            QCOMPARE(live->size(), 32767);
        }
    }

    // A save puts the comment at its position and the slot in its place;
    // both are on the disk when it returns.
    void savePutsCommentAndSlotInPlace_data() {
        QTest::addColumn<qint32>("slot");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QByteArray>("commentsAfter");
        QTest::newRow("new slot with a comment")
            << 3 << "ny\r\nrad" << QByteArray("gammalny\r\nrad");
        QTest::newRow("overwritten slot") << 1 << "åäö" << QByteArray("gammal\xE5\xE4\xF6");
        QTest::newRow("empty comment writes nothing") << 3 << "" << QByteArray("gammal");
    }
    void savePutsCommentAndSlotInPlace() {
        QFETCH(qint32, slot);
        QFETCH(QString, comment);
        QFETCH(QByteArray, commentsAfter);
        Register r;
        const QByteArray old = SlotMarked("Berg", "Anna", 0) + SlotMarked("Ek", "Bo", 0);
        QVERIFY(r.open(old, "gammal"));
        AdressPost record = MakePost(QStringLiteral("Ny"), QStringLiteral("Person"));
        record.CommentPos = 7;
        record.CommentLen = qint32(ToCp1252(comment).size());

        QVERIFY(SaveRecord(*r.files.DataFile, *r.files.CommentFile, slot, record, comment).ok());
        QCOMPARE(ReadBytes(r.commentPath()), commentsAfter);
        QByteArray expected = old;
        if (slot > 2)
            expected += SlotOf(record);
        else
            expected.replace((slot - 1) * 200, 200, SlotOf(record));
        QCOMPARE(ReadBytes(r.dataPath()), expected);
    }

    // A comments file shorter than its slots claim (restored from an old
    // backup, cut by a disk fault): a new comment, saved alone or with an
    // import's batch, lands in no range that a slot points at, live or
    // deleted, so that no old record shows it. A slot pointing absurdly far
    // claims no room: the comment goes at the file's end, which grows by the
    // comment alone.
    void newCommentsKeepClearOfClaimedRanges_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("comments");
        QTest::addColumn<qint32>("position"); // of the new comment
        const auto slot = [](const char* name, qint32 pos, qint32 len, qint16 deleted = 0) {
            AdressPost post = MakePost(QString::fromLatin1(name), QStringLiteral("Anna"));
            post.CommentPos = pos;
            post.CommentLen = len;
            post.Deleted = deleted;
            return SlotOf(post);
        };
        // Three comments of four bytes; the file holds only the first.
        const QByteArray three = slot("Berg", 1, 4) + slot("Ek", 5, 4) + slot("Lind", 9, 4);
        const QByteArray cut("AAAA");
        QTest::newRow("cut short") << three << cut << 13;
        QTest::newRow("cut short, the last record deleted")
            << slot("Berg", 1, 4) + slot("Ek", 5, 4) + slot("Lind", 9, 4, -1) << cut << 13;
        QTest::newRow("cut inside a comment") << three << QByteArray("AAAAB") << 13;
        QTest::newRow("a gap past the end that fits")
            << slot("Berg", 1, 4) + slot("Ek", 30, 4) << cut << 5;
        const qint32 far = 2000000000;
        QTest::newRow("cut short, and a slot pointing near 2 GB")
            << three + slot("Far", far, 5) << cut << 13;
        QTest::newRow("cut short, and a slot claiming nearly 2 GB")
            << three + slot("Far", 2, 0x7FFFFF00) << cut << 13;
        QTest::newRow("cut short, and a range ending past 2 GB")
            << three + slot("Far", 0x7FFFFFF0, 0x7FFFFFF0) << cut << 13;
        QTest::newRow("whole, and a slot pointing near 2 GB")
            << slot("Berg", 1, 4) + slot("Far", far, 5) << cut << 5;
        QTest::newRow("whole, and a slot claiming nearly 2 GB")
            << slot("Berg", 1, 4) + slot("Far", 1, 0x7FFFFF00) << cut << 5;
    }
    void newCommentsKeepClearOfClaimedRanges() {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, comments);
        QFETCH(qint32, position);
        const QByteArray secret("HEMLIG ANTECKNING");
        for (const bool batch : {false, true}) {
            Register r;
            QVERIFY(r.open(data, comments));
            const qint32 slot = r.slotCount() + 1;
            AdressPost record = MakePost(QStringLiteral("Ny"), QStringLiteral("Person"));
            if (batch) {
                QList<NewRecord> people{{record, secret}};
                QVERIFY(AppendRecords(*r.files.DataFile, *r.files.CommentFile, slot, people).ok());
                record = people[0].record;
            } else {
                QVERIFY(SaveRecord(*r.files.DataFile, *r.files.CommentFile, slot, record,
                                   QString::fromLatin1(secret))
                            .ok());
            }
            QCOMPARE(record.CommentPos, position);
            QCOMPARE(record.CommentLen, qint32(secret.size()));
            const QByteArray after = ReadBytes(r.commentPath());
            QCOMPARE(after.size(), position - 1 + secret.size());
            QCOMPARE(after.mid(position - 1), secret);
            QCOMPARE(after.left(comments.size()), comments);
            QCOMPARE(ReadBytes(r.dataPath()).left(data.size()), data);
        }
    }

    // Whichever write fails, no slot points at comment bytes the file lacks,
    // and a new slot cut short does not stay to list at the next start, nor
    // does its comment stay behind it.
    void failedSaveLeavesNoTornSlot_data() {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint32>("slot");
        QTest::addColumn<QByteArray>("dataAfter");
        QTest::addColumn<QByteArray>("commentsAfter");
        const QByteArray old = SlotMarked("Berg", "Anna", 0);
        // The comments file is 6 bytes: a limit of 6 stops its comment; one
        // of 300 lets the comment and half of the new slot through.
        QTest::newRow("comment cannot be appended")
            << qint64(6) << 2 << old << QByteArray("gammal");
        QTest::newRow("new slot cut short is cut back")
            << qint64(300) << 2 << old << QByteArray("gammal");
    }
    void failedSaveLeavesNoTornSlot() {
        if (!FileSizeLimit::Available)
            QSKIP("needs a file size limit");
        QFETCH(qint64, limit);
        QFETCH(qint32, slot);
        QFETCH(QByteArray, dataAfter);
        QFETCH(QByteArray, commentsAfter);
        Register r;
        QVERIFY(r.open(SlotMarked("Berg", "Anna", 0), "gammal"));
        AdressPost record = MakePost(QStringLiteral("Ny"), QStringLiteral("Person"));
        record.CommentPos = 7;
        record.CommentLen = 2;
        const QString comment = QStringLiteral("ny");
        std::optional<FileSizeLimit> limited(std::in_place, limit);
        auto saved = SaveRecord(*r.files.DataFile, *r.files.CommentFile, slot, record, comment);
        limited.reset();
        QVERIFY(!saved.ok());
        QCOMPARE(saved.error().systemError, EFBIG);
        QCOMPARE(ReadBytes(r.dataPath()), dataAfter);
        QCOMPARE(ReadBytes(r.commentPath()), commentsAfter);
    }

    // Many records appended at once leave both files byte for byte as a
    // save of each in turn leaves them, and each record points where its
    // slot does; also when the comments (some of them) lie one after another
    // in one buffer of the caller's.
    void appendMatchesSavesOneByOne_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("comments");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("adjacent");
        const QStringList kinds = {"en rad", "", "åäö\r\nrad två", "😀 € Œ Ω", "sist"};
        const QByteArray two = SlotMarked("Berg", "Anna", 0) + SlotMarked("Ek", "Bo", -1);
        // Larger than the pieces the comments are written in, alone and
        // together.
        const QStringList large = {QString(3 << 20, u'a'), QString(3 << 20, u'b'), "",
                                   QString(5 << 20, u'c'), QStringLiteral("d")};
        for (const bool adjacent : {false, true}) {
            const char* how = adjacent ? ", one after another" : "";
            QTest::addRow("into an empty register%s", how)
                << QByteArray() << QByteArray() << kinds << adjacent;
            QTest::addRow("after slots and comments%s", how)
                << two << QByteArray("gammal") << kinds << adjacent;
            QTest::addRow("only empty comments%s", how)
                << two << QByteArray("gammal") << QStringList{"", "", ""} << adjacent;
            QTest::addRow("comments of several MB%s", how)
                << two << QByteArray("gammal") << large << adjacent;
            QTest::addRow("many small ones%s", how)
                << two << QByteArray() << QStringList(300, QString(20000, u'x')) << adjacent;
        }
    }
    void appendMatchesSavesOneByOne() {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, comments);
        QFETCH(QStringList, texts);
        QFETCH(bool, adjacent);
        Register single;
        Register batch;
        QVERIFY(single.open(data, comments));
        QVERIFY(batch.open(data, comments));
        const qint32 first = single.slotCount() + 1;
        QList<NewRecord> people = NewPeople(texts);
        QByteArray buffer;
        if (adjacent) {
            // Now and then a comment of its own between them: runs of
            // several, longer than a piece, and of one.
            for (const NewRecord& p : people)
                buffer += p.comment;
            qsizetype at = 0;
            for (qsizetype i = 0; i < people.size(); ++i) {
                const qsizetype size = people[i].comment.size();
                if (i % 50 != 49 && i != 1)
                    people[i].comment = QByteArray::fromRawData(buffer.constData() + at, size);
                at += size;
            }
        }
        QList<AdressPost> saved;
        for (qsizetype i = 0; i < people.size(); ++i) {
            AdressPost record = people[i].record;
            QVERIFY(SaveRecord(*single.files.DataFile, *single.files.CommentFile, first + qint32(i),
                               record, texts[i])
                        .ok());
            saved.append(record);
        }

        QVERIFY(AppendRecords(*batch.files.DataFile, *batch.files.CommentFile, first, people).ok());
        QCOMPARE(ReadBytes(batch.commentPath()), ReadBytes(single.commentPath()));
        QCOMPARE(ReadBytes(batch.dataPath()), ReadBytes(single.dataPath()));
        for (qsizetype i = 0; i < people.size(); ++i) {
            QCOMPARE(people[i].record.CommentPos, saved[i].CommentPos);
            QCOMPARE(people[i].record.CommentLen, saved[i].CommentLen);
        }
    }

    // Whichever write fails, both files are cut back to what they were: no
    // slot of the batch lists at the next start, none points at comment
    // bytes the file lacks.
    void failedAppendLeavesFilesAsTheyWere_data() {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<int>("commentBytes");
        // Three people: the data file grows from one slot to four (800
        // bytes), the comments from 6 bytes by three comments.
        QTest::newRow("comments cut short") << qint64(1500) << 1000;
        QTest::newRow("slots cut short") << qint64(500) << 10;
    }
    void failedAppendLeavesFilesAsTheyWere() {
        if (!FileSizeLimit::Available)
            QSKIP("needs a file size limit");
        QFETCH(qint64, limit);
        QFETCH(int, commentBytes);
        Register r;
        const QByteArray old = SlotMarked("Berg", "Anna", 0);
        QVERIFY(r.open(old, "gammal"));
        QList<NewRecord> people = NewPeople(QStringList(3, QString(commentBytes, u'x')));
        std::optional<FileSizeLimit> limited(std::in_place, limit);
        auto appended = AppendRecords(*r.files.DataFile, *r.files.CommentFile, 2, people);
        limited.reset();
        QVERIFY(!appended.ok());
        QCOMPARE(appended.error().fault, FileFault::Failed);
        QCOMPARE(appended.error().systemError, EFBIG);
        QCOMPARE(ReadBytes(r.dataPath()), old);
        QCOMPARE(ReadBytes(r.commentPath()), QByteArray("gammal"));
    }

    // A disk that fills part-way through the comments, and one that fills
    // with the slots: the register stays as it was.
    void fullDiskLeavesFilesAsTheyWere_data() {
        // 24 people; the disk has 3 of its 4 KB pages free beside the two
        // files (a page each). 24 comments of 600 bytes take those 3 pages
        // and leave none for the slots, which outgrow the data file's page.
        QTest::addColumn<int>("commentBytes");
        QTest::newRow("comments do not fit") << 1000;
        QTest::newRow("slots do not fit") << 600;
    }
    void fullDiskLeavesFilesAsTheyWere() {
        QFETCH(int, commentBytes);
        SmallTmpfs disk(16 * 4096);
        if (!disk.Mounted())
            QSKIP("needs a small tmpfs (root)");
        const QString dataPath = disk.FilePath(QStringLiteral("r.dat"));
        const QString commentPath = disk.FilePath(QStringLiteral("r.cmt"));
        const QByteArray old = SlotMarked("Berg", "Anna", 0);
        WriteBytes(dataPath, old);
        WriteBytes(commentPath, "gammal");
        WriteBytes(disk.FilePath(QStringLiteral("fyllnad")), QByteArray(11 * 4096, 'f'));
        auto files = OpenRegisterFiles(dataPath, commentPath);
        QVERIFY(files.ok());
        QList<NewRecord> people = NewPeople(QStringList(24, QString(commentBytes, u'x')));
        auto appended = AppendRecords(*files->DataFile, *files->CommentFile, 2, people);
        QVERIFY(!appended.ok());
        QCOMPARE(appended.error().systemError, ENOSPC);
        QCOMPARE(ReadBytes(dataPath), old);
        QCOMPARE(ReadBytes(commentPath), QByteArray("gammal"));
    }

    // Refused before the first write: files no path names any more, and
    // comments that would reach past the 2 GB their positions can address.
    void refusedAppendWritesNothing_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<FileFault>("fault");
        QTest::newRow("data file deleted") << "rm r.dat" << FileFault::Gone;
        QTest::newRow("comments file deleted") << "rm r.cmt" << FileFault::Gone;
        QTest::newRow("comments file moved") << "mv r.cmt" << FileFault::Gone;
        QTest::newRow("comments past 2 GB") << "grow r.cmt" << FileFault::CommentsFull;
    }
    void refusedAppendWritesNothing() {
        QFETCH(QString, change);
        QFETCH(FileFault, fault);
        SKIP_ON_WINDOWS_IF(change != u"grow r.cmt", LinuxOnly::OpenFileGone);
        Register r;
        const QByteArray old = SlotMarked("Berg", "Anna", 0);
        QVERIFY(r.open(old, "gammal"));
        // Room for the first comment and not the second.
        const qint64 nearlyFull = std::numeric_limits<qint32>::max() - 10;
        if (change == "rm r.dat")
            QVERIFY(QFile::remove(r.dataPath()));
        else if (change == "rm r.cmt")
            QVERIFY(QFile::remove(r.commentPath()));
        else if (change == "mv r.cmt")
            QVERIFY(QFile::rename(r.commentPath(), r.dir.filePath(QStringLiteral("x.cmt"))));
        else
            QVERIFY(r.files.CommentFile->resize(nearlyFull)); // sparse
        const qint64 commentsBefore = r.files.CommentFile->size();
        QList<NewRecord> people = NewPeople({"sex b", "sju bokst"});
        auto appended = AppendRecords(*r.files.DataFile, *r.files.CommentFile, 2, people);
        QVERIFY(!appended.ok());
        QCOMPARE(appended.error().fault, fault);
        QCOMPARE(r.files.DataFile->size(), old.size());
        QCOMPARE(r.files.CommentFile->size(), commentsBefore);
    }

    // Delete rewrites the slot as given, marked FF FF, and leaves the
    // comments file alone.
    void deleteMarksTheSlot() {
        Register r;
        AdressPost first = MakePost(QStringLiteral("Berg"), QStringLiteral("Anna"));
        first.CommentPos = 1;
        first.CommentLen = 6;
        const QByteArray second = SlotMarked("Ek", "Bo", 0);
        QVERIFY(r.open(SlotOf(first) + second, "gammal"));

        QVERIFY(DeleteRecord(*r.files.DataFile, 1, first).ok());
        QByteArray expected = SlotOf(first) + second;
        expected[190] = '\xFF';
        expected[191] = '\xFF';
        QCOMPARE(ReadBytes(r.dataPath()), expected);
        QCOMPARE(ReadBytes(r.commentPath()), QByteArray("gammal"));
        auto live = ReadLiveEntries(*r.files.DataFile, r.slotCount());
        QCOMPARE(Flatten(*live), (QList<Listed>{{"Ek, Bo", 2}}));
    }

    // The one format of a list entry, whatever the parts hold.
    void entryText_data() {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("text");
        QTest::newRow("both") << "Berg"
                              << "Anna"
                              << "Berg, Anna";
        QTest::newRow("both empty") << ""
                                    << ""
                                    << ", ";
        QTest::newRow("spaces kept as given") << " Berg "
                                              << "Anna "
                                              << " Berg , Anna ";
        QTest::newRow("longer than a field")
            << QString(25, u'x') << "A" << QString(25, u'x') + ", A";
    }
    void entryText() {
        QFETCH(QString, surname);
        QFETCH(QString, firstName);
        QFETCH(QString, text);
        QCOMPARE(ListEntryText(surname, firstName), text);
    }
};

QTEST_MAIN(TestRecordStore)
#include "test_record_store.moc"
