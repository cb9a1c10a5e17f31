// The order in which a save reaches the disk: every comment written and
// synced before any slot that points at it is written, then the slots synced
// (register/WriteRules.h). On Linux, where this test takes the C library's
// write() and fsync() and notes, while a save runs, which file each went to.
#include "register/RecordStore.h"
#include "register/RegisterFiles.h"
#include "tests/RegisterFixture.h"

#include <QTemporaryDir>
#include <QTest>

#include <vector>

#ifdef __linux__
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// One noted call. Its index in g_steps is its place in time, which is all the test compares.
struct Step {
    int fd;
    bool sync;
};
// On only around the save itself, so that the writes that set up the register are not noted.
bool g_noting = false;
std::vector<Step> g_steps;

} // namespace

// Defined in the program itself, this is found before the C library's write() when Qt's calls are
// linked at run time. It goes on by syscall(), since calling write() here would call itself
// without end; syscall() sets errno as the caller expects.
extern "C" ssize_t write(int fd, const void* bytes, size_t size) {
    if (g_noting)
        g_steps.push_back({fd, false});
    return ::syscall(SYS_write, fd, bytes, size);
}

extern "C" int fsync(int fd) {
    if (g_noting)
        g_steps.push_back({fd, true});
    return int(::syscall(SYS_fsync, fd));
}
#endif

class TestRecordOrder : public QObject {
    Q_OBJECT
private slots:
    void commentsReachTheDiskBeforeTheirSlots_data() {
        QTest::addColumn<bool>("batch");
        QTest::addColumn<int>("people");
        QTest::newRow("one save") << false << 1;
        QTest::newRow("a batch of one") << true << 1;
        // 400 comments of 40000 bytes make 16,000,000 bytes.
        QTest::newRow("a batch of many, comments in several writes") << true << 400;
    }
    void commentsReachTheDiskBeforeTheirSlots() {
#ifndef __linux__
        QSKIP("needs the C library's write() and fsync() taken over (Linux)");
#else
        QFETCH(bool, batch);
        QFETCH(int, people);
        QTemporaryDir dir;
        const QString data = dir.filePath("r.dat");
        WriteRegister(data, dir.filePath("r.cmt"), {{"Berg", "Anna", "hennes"}});
        auto files = OpenRegisterFiles(data, dir.filePath("r.cmt"));
        QVERIFY(files.ok());
        // The steps are told apart by these descriptors, so the save must run on the same open
        // files. Writes to other descriptors are noted too, but match neither.
        const int dataFd = files->DataFile->handle();
        const int commentsFd = files->CommentFile->handle();

        QList<NewRecord> records;
        for (int i = 0; i < people; ++i)
            records.append({MakePost(QStringLiteral("Ny%1").arg(i), QStringLiteral("P")),
                            QByteArray(40000, char('a' + i % 26))});
        g_steps.clear();
        g_noting = true;
        bool saved = false;
        if (batch) {
            saved = AppendRecords(*files->DataFile, *files->CommentFile, 2, records).ok();
        } else {
            // Letters a to z give the same 40000 characters as text, so both branches save equal
            // comments.
            AdressPost record = records[0].record;
            saved = SaveRecord(*files->DataFile, *files->CommentFile, 2, record,
                               QString::fromLatin1(records[0].comment))
                        .ok();
        }
        // Off before QVERIFY, which may write output of its own.
        g_noting = false;
        QVERIFY(saved);

        // The steps on each file, in the order they were taken.
        qsizetype lastCommentWrite = -1;
        // Keeps the last sync, and stays -1 if there is none. Comment write, comment sync, slot
        // write, slot sync give 0, 1, 2 and 3, which passes.
        qsizetype commentSync = -1;
        qsizetype firstSlotWrite = -1;
        qsizetype lastSlotWrite = -1;
        qsizetype slotSync = -1;
        for (qsizetype i = 0; i < qsizetype(g_steps.size()); ++i) {
            const Step& step = g_steps[size_t(i)];
            if (step.fd == commentsFd && !step.sync)
                lastCommentWrite = i;
            if (step.fd == commentsFd && step.sync)
                commentSync = i;
            if (step.fd == dataFd && !step.sync) {
                // The earliest slot write counts here: a single slot ahead of the comment sync
                // breaks the order, however many follow it.
                if (firstSlotWrite < 0)
                    firstSlotWrite = i;
                lastSlotWrite = i;
            }
            if (step.fd == dataFd && step.sync)
                slotSync = i;
        }
        // Without this check a save that wrote no comment could pass, as -1 lies below any sync's
        // index.
        QVERIFY(lastCommentWrite >= 0 && firstSlotWrite >= 0);
        QVERIFY2(lastCommentWrite < commentSync, "the comments were not synced after written");
        QVERIFY2(commentSync < firstSlotWrite, "a slot was written before its comment was synced");
        QVERIFY2(lastSlotWrite < slotSync, "the slots were not synced after written");
#endif
    }
};

QTEST_GUILESS_MAIN(TestRecordOrder)
#include "test_record_order.moc"
