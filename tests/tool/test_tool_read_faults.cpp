// The tool's commands when a read of a register's files fails part-way, as on
// a failing disk: on Linux, where this test takes the C library's read() for
// every file the process reads (standard streams excepted) and fails the
// n-th read from when it is set, with EIO.
#include "tests/RegisterFixture.h"
#include "tool/Tool.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef __linux__
#include <cerrno>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
int g_failingRead = 0; // the n-th read from now fails; 0: none
} // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t size) {
    if (fd > 2 && g_failingRead > 0 && --g_failingRead == 0) {
        errno = EIO;
        return -1;
    }
    return ::syscall(SYS_read, fd, buffer, size);
}
#endif

namespace {

int Adress(const QStringList& arguments) {
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    return RunAdress(arguments, out, err, QString());
}

} // namespace

class TestToolReadFaults : public QObject {
    Q_OBJECT

private slots:
    // A compact whose read of the register fails, wherever it fails, exits
    // 1 and makes no copy, or makes the whole copy: a comment that lies in
    // the comments file is never left out of it because its read failed.
    void compactMakesAWholeCopyOrNone() {
#ifndef __linux__
        QSKIP("needs the C library's read() taken over (Linux)");
#else
        QTemporaryDir dir;
        const QDir d(dir.path());
        const QString data = d.filePath("R.dat");
        WriteRegister(
            data, d.filePath("R.cmt"),
            {{QStringLiteral("Berg"), QStringLiteral("Anna"), QStringLiteral("första")},
             {QStringLiteral("Ek"), QStringLiteral("Bo"), QStringLiteral("rad 1\r\nrad 2")},
             {QStringLiteral("Al"), QStringLiteral("Cia"), QStringLiteral("borta"), true},
             {QStringLiteral("Ek"), QStringLiteral("Dan"), QStringLiteral("sista")}});
        QCOMPARE(Adress({"compact", "-o", d.filePath("Hel.dat"), data}), 0);
        int failures = 0;
        for (int nth = 1; nth <= 40; ++nth) {
            const QString target = d.filePath(QStringLiteral("K%1.dat").arg(nth));
            const QString targetComments = d.filePath(QStringLiteral("K%1.cmt").arg(nth));
            g_failingRead = nth;
            const int status = Adress({"compact", "-o", target, data});
            g_failingRead = 0;
            if (status != 0) {
                QCOMPARE(status, 1);
                QVERIFY2(!QFileInfo::exists(target) && !QFileInfo::exists(targetComments),
                         qPrintable(target));
                ++failures;
                continue;
            }
            QCOMPARE(ReadBytes(target), ReadBytes(d.filePath("Hel.dat")));
            QCOMPARE(ReadBytes(targetComments), ReadBytes(d.filePath("Hel.cmt")));
        }
        // The failing read met the slots and the comments, and at last none.
        QVERIFY(failures >= 2);
        QVERIFY(QFileInfo::exists(d.filePath("K40.dat")));
#endif
    }
};

QTEST_GUILESS_MAIN(TestToolReadFaults)
#include "test_tool_read_faults.moc"
