// The commands that pass on every comment (export, check, compact) read the
// comments file in one pass: on Linux, where this test counts the C library's
// lseek() and statx() calls of the whole process, a register of many records
// costs them no more calls than one of a few; and comments that do not lie in
// file order are each still read as their own.
#include "tests/RegisterFixture.h"
#include "tests/tool/ToolRun.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#ifdef __linux__
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
int g_seeks = 0; // lseek() and statx() calls since the count was last reset
} // namespace

extern "C" off_t lseek(int fd, off_t offset, int whence) {
    ++g_seeks;
    return off_t(::syscall(SYS_lseek, fd, offset, whence));
}
extern "C" off64_t lseek64(int fd, off64_t offset, int whence) {
    ++g_seeks;
    return off64_t(::syscall(SYS_lseek, fd, offset, whence));
}
extern "C" int statx(int dirfd, const char* path, int flags, unsigned int mask,
                     struct statx* buffer) {
    ++g_seeks;
    return int(::syscall(SYS_statx, dirfd, path, flags, mask, buffer));
}
#endif

namespace {

[[maybe_unused]] QList<FixtureRecord> People(int count) {
    QList<FixtureRecord> people;
    for (int i = 0; i < count; ++i)
        people.append({QStringLiteral("Berg%1").arg(i), QStringLiteral("Anna"),
                       QStringLiteral("anteckning %1\r\nrad två").arg(i)});
    return people;
}

} // namespace

class TestToolReadPasses : public QObject {
    Q_OBJECT

private slots:
    void callsDoNotGrowWithTheRecords_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("export") << "export";
        QTest::newRow("check") << "check";
        QTest::newRow("compact") << "compact";
    }
    void callsDoNotGrowWithTheRecords() {
#ifndef __linux__
        QSKIP("counts the C library's calls (Linux)");
#else
        QFETCH(QString, command);
        const auto calls = [&](int records) {
            QTemporaryDir dir;
            const QDir d(dir.path());
            const QString data = d.filePath("R.dat");
            WriteRegister(data, d.filePath("R.cmt"), People(records));
            const QStringList arguments =
                command == u"export"  ? QStringList{"export", "--format", "vcard", data}
                : command == u"check" ? QStringList{"check", data}
                                      : QStringList{"compact", "-o", d.filePath("K.dat"), data};
            g_seeks = 0;
            const Run run = Adress(arguments);
            const int counted = g_seeks;
            if (run.status != 0)
                return -1;
            return counted;
        };
        const int few = calls(3);
        const int many = calls(300);
        QVERIFY(few > 0);
        QVERIFY2(
            many == few,
            qPrintable(QStringLiteral("%1 calls for 3 records, %2 for 300").arg(few).arg(many)));
#endif
    }

    // Comments saved again lie past the others, out of slot order, and
    // comments may share bytes: each record's is its own, whatever the order.
    void commentsOutOfFileOrderAreEachTheirOwn() {
        QTemporaryDir dir;
        const QDir d(dir.path());
        const QString data = d.filePath("R.dat");
        const QByteArray comments = "bbbbaaaa\r\nccc";
        // Slot by slot: a, then b before it, a piece of both, c past them,
        // a again, and one empty at the end.
        const QList<std::pair<qint32, qint32>> pointers = {{5, 4},  {1, 4}, {3, 4},
                                                           {11, 3}, {5, 4}, {14, 0}};
        QByteArray slotBytes;
        for (qsizetype i = 0; i < pointers.size(); ++i) {
            AdressPost post = MakePost(QStringLiteral("Berg%1").arg(i), QStringLiteral("Anna"));
            post.CommentPos = pointers[i].first;
            post.CommentLen = pointers[i].second;
            slotBytes += SlotOf(post);
        }
        WriteBytes(data, slotBytes);
        WriteBytes(d.filePath("R.cmt"), comments);
        const Run run = Adress({"export", "--format", "csv", data});
        QCOMPARE(run.status, 0);
        const QStringList expected = {"aaaa", "bbbb", "bbaa", "ccc", "aaaa"};
        qsizetype at = 0;
        for (const QString& note : expected) {
            at = run.out.indexOf(note, at);
            QVERIFY2(at >= 0, qPrintable(run.out));
            at += note.size();
        }
        QCOMPARE(Adress({"check", data}).status, 0);
    }
};

QTEST_GUILESS_MAIN(TestToolReadPasses)
#include "test_tool_read_passes.moc"
