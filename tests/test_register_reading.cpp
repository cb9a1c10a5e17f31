// The register operations the command-line tool adds: opening a register
// read-only, walking its slots, reading a whole comment, undeleting a record,
// rewriting a comment pointer, the code page's undefined bytes and the list's
// beginning match.
#include "register/Cp1252.h"
#include "register/NameOrder.h"
#include "register/RecordStore.h"
#include "register/RegisterFiles.h"
#include "tests/LinuxOnly.h"
#include "tests/RegisterFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds the raw bytes of one slot whose Deleted holds the given number. Of the numbers used
// below, -1 marks a deleted record, while both 0 and 7 count as live, so 7 catches code that takes
// anything but zero as deleted.
QByteArray Marked(const QString& efterNamn, qint16 deleted) {
    AdressPost post = MakePost(efterNamn, QStringLiteral("Anna"));
    post.Deleted = deleted;
    return SlotOf(post);
}

} // namespace

// Qt Test runs the private slots one after another. Where a slot has a partner ending in _data,
// that one fills the table first and the test then runs once per row, so the names and types in
// QFETCH must match the columns. Tests that touch the disk make their own temporary directory, so
// no test depends on what another left behind. A failed QVERIFY or QCOMPARE returns from the test
// at once, which is why results are checked before they are dereferenced.
class TestRegisterReading : public QObject {
    Q_OBJECT
private slots:
    // Nothing is created, locked or written; a window's lock does not stop it.
    void openForReading() {
        QTemporaryDir dir;
        const QString data = dir.filePath("r.dat");
        const QString comments = dir.filePath("r.cmt");
        auto missing = OpenRegisterForReading(data, comments);
        QVERIFY(!missing);
        QCOMPARE(missing.error().path, data);
        QVERIFY(!missing.error().reason.isEmpty());
        // The empty listing shows that the failed open left no data or comment file behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());

        WriteBytes(data, Marked("Berg", 0));
        // A missing data file is an error, but a missing comment file is not: the open succeeds
        // with a null CommentFile, which callers must test before reading comments.
        auto noComments = OpenRegisterForReading(data, comments);
        QVERIFY(noComments);
        QVERIFY(!noComments->CommentFile);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"r.dat"});

        WriteBytes(dir.filePath("r.CMT"), "abc");
        // Stays in scope to the end of the test, so the read-only open below happens while the
        // window's files are still open.
        auto window = OpenRegisterFiles(data, comments);
        QVERIFY(window);
        auto reading = OpenRegisterForReading(data, comments);
        QVERIFY(reading);
        QCOMPARE(reading->CommentPath, FoundInOtherCase(dir.filePath("r.CMT"), comments));
        QVERIFY(reading->CommentFile);
        QVERIFY(!reading->DataFile->isWritable());
        // Positions count from 1, so position 2 and length 2 in "abc" give "bc".
        QCOMPARE(*ReadCommentBytes(*reading->CommentFile, 2, 2), "bc");
    }

    // Whole, past the 16 KB the window shows; outside the file, refused.
    void wholeComment_data() {
        QTest::addColumn<qint32>("position");
        QTest::addColumn<qint32>("length");
        QTest::addColumn<bool>("inside");
        // The file is 1 + 8000 * 5 + 1 = 40002 bytes. Position 2 skips the leading x, and 40000
        // bytes from there stop just before the closing y.
        QTest::newRow("all of a long comment") << 2 << 40000 << true;
        // An empty comment at the last byte is still inside and reads as empty, not as an error.
        QTest::newRow("empty at the end") << 40002 << 0 << true;
        // Bytes 4 to 40003 are asked for, and the last one there is 40002.
        QTest::newRow("one byte past the end") << 4 << 40000 << false;
        QTest::newRow("negative length") << 2 << -1 << false;
        QTest::newRow("position 0") << 0 << 1 << false;
    }
    void wholeComment() {
        QFETCH(qint32, position);
        QFETCH(qint32, length);
        QFETCH(bool, inside);
        QTemporaryDir dir;
        QByteArray comments = "x" + QByteArray("rad\r\n").repeated(8000) + "y";
        // An empty data file is enough here: it has to exist for the open to succeed, but no slot
        // is read.
        WriteBytes(dir.filePath("r.dat"), {});
        WriteBytes(dir.filePath("r.cmt"), comments);
        auto files = OpenRegisterForReading(dir.filePath("r.dat"), dir.filePath("r.cmt"));
        QVERIFY(files);
        auto read = ReadCommentBytes(*files->CommentFile, position, length);
        QCOMPARE(read.ok(), inside);
        if (inside)
            QCOMPARE(*read, comments.mid(position - 1, length));
    }

    void forEachSlot() {
        QTemporaryDir dir;
        const QString data = dir.filePath("r.dat");
        // Three whole slots and a half one, which counts and reads as zeros.
        WriteBytes(data, Marked("A", 0) + Marked("B", -1) + Marked("C", 7) + QByteArray(100, 'x'));
        auto files = OpenRegisterForReading(data, dir.filePath("r.cmt"));
        QVERIFY(files);
        QList<qint32> seen;
        QList<qint16> flags;
        // Slot numbers start at 1 and the callback returns true to go on. The 700 bytes written
        // make three slots of 200 and a remainder, hence the count of 4.
        QVERIFY(ForEachSlot(*files->DataFile, 4, [&](qint32 slot, const char* bytes) {
            seen.append(slot);
            flags.append(DecodeDeleted(bytes));
            return true;
        }));
        QCOMPARE(seen, (QList<qint32>{1, 2, 3, 4}));
        // The last 0 comes from the missing part of the half slot: only its first 100 bytes are in
        // the file, and Deleted lies at offset 190.
        QCOMPARE(flags, (QList<qint16>{0, -1, 7, 0}));
        seen.clear();
        // Returning false ends the walk after the current slot, so slot 2 is still seen and slot 3
        // is not. Stopping early is no failure: ForEachSlot still returns true.
        QVERIFY(ForEachSlot(*files->DataFile, 4, [&](qint32 slot, const char*) {
            seen.append(slot);
            return slot < 2;
        }));
        QCOMPARE(seen, (QList<qint32>{1, 2}));
    }

    void undelete_data() {
        QTest::addColumn<qint32>("slot");
        QTest::addColumn<bool>("done");
        QTest::newRow("deleted slot") << 2 << true;
        QTest::newRow("live slot") << 1 << false;
        QTest::newRow("Deleted 7 is live") << 3 << false;
        QTest::newRow("past the end") << 4 << false;
        QTest::newRow("slot 0") << 0 << false;
    }
    void undelete() {
        QFETCH(qint32, slot);
        QFETCH(bool, done);
        QTemporaryDir dir;
        const QString data = dir.filePath("r.dat");
        // A slot with leading spaces and bytes the decoder would not give
        // back as they are: only the two bytes of Deleted may change.
        QByteArray deleted = Marked("B", -1);
        // The length is given because the text holds a zero byte, at which the plain constructor
        // would stop.
        deleted.replace(0, 4, QByteArray("  \x81\0", 4));
        const QByteArray before = Marked("A", 0) + deleted + Marked("C", 7);
        WriteBytes(data, before);
        auto files = OpenRegisterFiles(data, dir.filePath("r.cmt"));
        QVERIFY(files);
        auto result = UndeleteRecord(*files->DataFile, slot);
        QCOMPARE(result.ok(), done);
        QByteArray expected = before;
        if (done) {
            // Deleted takes bytes 190 and 191 of a 200-byte slot; for slot 2 that is 390 and 391
            // in the file. Both bytes of -1 are set, so both must be cleared.
            expected[(slot - 1) * 200 + 190] = 0;
            expected[(slot - 1) * 200 + 191] = 0;
        } else {
            // A refusal must give a reason, and expected stays equal to before, so the file must
            // come out unchanged.
            QVERIFY(!result.error().reason.isEmpty());
        }
        // Closed before the file is read back, so that nothing written is still waiting in a
        // buffer.
        files->DataFile->close();
        QCOMPARE(ReadBytes(data), expected);
    }

    void commentPointer() {
        SlotBytes slot = EncodeSlot(MakePost(QStringLiteral("Berg"), QStringLiteral("Anna")));
        const SlotBytes before = slot;
        // Four different bytes in the position would show a wrong byte order, and the negative
        // length shows that the sign survives.
        EncodeCommentPointer(slot.data(), 0x01020304, -2);
        const AdressPost post = DecodeSlot(slot.data());
        QCOMPARE(post.CommentPos, 0x01020304);
        QCOMPARE(post.CommentLen, -2);
        // The pointer may touch only what follows the first 192 bytes; Deleted, just before it,
        // must stay as it was.
        QCOMPARE(QByteArray(slot.data(), 192), QByteArray(before.data(), 192));
    }

    void undefinedBytes() {
        QList<int> undefined;
        // The counter is an int because an unsigned char would wrap from 255 to 0 and never end
        // the loop.
        for (int b = 0; b < 256; ++b) {
            if (IsUndefinedInCp1252(static_cast<unsigned char>(b)))
                undefined.append(b);
            // The check on a decoded character must agree with the check on the byte it came from,
            // so undefined bytes can still be recognised after decoding.
            QCOMPARE(IsUndefinedInCp1252(Cp1252ToUnicode(static_cast<unsigned char>(b))),
                     IsUndefinedInCp1252(static_cast<unsigned char>(b)));
        }
        QCOMPARE(undefined, (QList<int>{0x81, 0x8D, 0x8F, 0x90, 0x9D}));
        // The low byte of 0x2081 is 0x81, so a check that cut the character down to a byte would
        // wrongly call it undefined.
        QVERIFY(!IsUndefinedInCp1252(QChar(0x2081)));
    }

    void beginning_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("order");
        QTest::newRow("begins, other case") << "Andersson, Per"
                                            << "AND" << 0;
        QTest::newRow("whole entry") << "Ek, Bo"
                                     << "ek, bo" << 0;
        QTest::newRow("empty text begins everything") << "Ek, Bo"
                                                      << "" << 0;
        // The sign tells where the typed text lies seen from the entry, not the other way round:
        // "c" sorts after "Berg, Anna" and gives 1, "a" sorts before it and gives -1.
        QTest::newRow("typed after") << "Berg, Anna"
                                     << "c" << 1;
        QTest::newRow("typed before") << "Berg, Anna"
                                      << "a" << -1;
        QTest::newRow("å after z in Swedish") << "Åberg, Nils"
                                              << "z" << -1;
        QTest::newRow("longer than the entry") << "Ek"
                                               << "Ekström" << 1;
    }
    void beginning() {
        QFETCH(QString, entry);
        QFETCH(QString, typed);
        QFETCH(int, order);
        const int got = CompareBeginning(ListCollator(), entry, NameBeginning(typed));
        // Only the sign is promised, so any positive or negative number is reduced to 1 or -1
        // before comparing.
        QCOMPARE((got > 0) - (got < 0), order);
        // Checked in one direction only: an entry outside the bounds never begins with the text,
        // but one between them may still differ in an accent, as beginsWith shows.
        if (order != 0)
            QVERIFY(!NameBeginsWith(ListCollator(), entry, typed));
    }

    // Every entry that begins with the text lies between the bounds, whatever
    // character of the code page follows the text: the bound past the text
    // has to outweigh them all, under ICU and under the Win32 collation alike.
    void beginningBeforeTheBound_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing typed") << "";
        QTest::newRow("a surname") << "ze";
        QTest::newRow("ending in ö") << "Ö";
        QTest::newRow("the separator") << "Berg,";
    }
    void beginningBeforeTheBound() {
        QFETCH(QString, typed);
        const QCollator collator = ListCollator();
        const NameBeginning beginning(typed);
        // Starts at the space, leaving out the control characters, and takes in the undefined
        // bytes too.
        for (int byte = 0x20; byte < 256; ++byte) {
            const QString entry = typed + Cp1252ToUnicode(static_cast<unsigned char>(byte));
            QVERIFY2(CompareBeginning(collator, entry, beginning) == 0,
                     qPrintable(QStringLiteral("byte 0x%1").arg(byte, 2, 16)));
            // The doubled entry puts more text after the tried character: "ze" and "a" give "zea",
            // then "zeazea", and both must stay below the upper bound.
            QVERIFY(CompareBeginning(collator, entry + entry, beginning) == 0);
        }
    }

    // Between the bounds, only entries whose beginning equals the text, case
    // apart, begin with it; a letter with another accent does not.
    void beginsWith_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("begins");
        QTest::newRow("case apart") << "Éa, Bo"
                                    << "éA" << true;
        QTest::newRow("other accent") << "Éa, Bo"
                                      << "e" << false;
        QTest::newRow("plain letter") << "Ea, Bo"
                                      << "e" << true;
        // The first letter is written as E followed by a separate accent. Cutting the entry to the
        // one character typed would leave a plain E and match by mistake.
        QTest::newRow("combining accent not cut off") << "E\u0301a"
                                                      << "e" << false;
        QTest::newRow("empty text") << "Ek"
                                    << "" << true;
    }
    void beginsWith() {
        QFETCH(QString, entry);
        QFETCH(QString, typed);
        QFETCH(bool, begins);
        QCOMPARE(NameBeginsWith(ListCollator(), entry, typed), begins);
    }
};

// The guiless main creates no GUI application, so the tests run without a display.
QTEST_GUILESS_MAIN(TestRegisterReading)
#include "test_register_reading.moc"
