// Listing, saving and deleting whole records on real files, checked against
// the bytes of small registers written slot by slot.
#include "register/NameOrder.h"
#include "register/RecordStore.h"
#include "register/RegisterFiles.h"
#include "tests/FileSizeLimit.h"
#include "tests/RegisterFixture.h"

#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <optional>

namespace {

struct Listed {
    QString text;
    qint32 slot;
    bool operator==(const Listed&) const = default;
};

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

    // Whichever write fails, no slot points at comment bytes the file lacks,
    // and a new slot cut short does not stay to list at the next start.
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
            << qint64(300) << 2 << old << QByteArray("gammalny");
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
