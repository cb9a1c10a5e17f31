// The tool's commands when a read of a register's files fails part-way, as on
// a failing disk: on Linux, where this test takes the C library's read() for
// every file the process reads (standard streams excepted) and fails the
// n-th read from when it is set, with EIO.
#include "tests/RegisterFixture.h"
#include "tests/tool/ToolRun.h"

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

namespace {} // namespace
#endif

class TestToolReadFaults : public QObject {
    Q_OBJECT

private slots:
    // A command that writes a file from the register, whose read of the
    // register fails, wherever it fails, exits 1 and leaves what was there
    // before (nothing, or an earlier export), or writes the whole file: a
    // comment that lies in the comments file is never left out because its
    // read failed.
    void wholeOutputOrNone_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("compact") << "compact";
        QTest::newRow("export") << "export";
    }
    void wholeOutputOrNone() {
#ifndef __linux__
        QSKIP("needs the C library's read() taken over (Linux)");
#else
        QFETCH(QString, command);
        QTemporaryDir dir;
        const QDir d(dir.path());
        const QString data = d.filePath("R.dat");
        WriteRegister(
            data, d.filePath("R.cmt"),
            {{QStringLiteral("Berg"), QStringLiteral("Anna"), QStringLiteral("första")},
             {QStringLiteral("Ek"), QStringLiteral("Bo"), QStringLiteral("rad 1\r\nrad 2")},
             {QStringLiteral("Al"), QStringLiteral("Cia"), QStringLiteral("borta"), true},
             {QStringLiteral("Ek"), QStringLiteral("Dan"), QStringLiteral("sista")}});
        const bool compact = command == u"compact";
        // The output's files: the data file and its comments file, or the
        // export.
        const auto outputs = [&](const QString& name) {
            return compact ? QStringList{d.filePath(name + ".dat"), d.filePath(name + ".cmt")}
                           : QStringList{d.filePath(name + ".vcf")};
        };
        const auto run = [&](const QString& name) {
            return Adress(compact ? QStringList{"compact", "-o", outputs(name).first(), data}
                                  : QStringList{"export", "--format", "vcard", "-o",
                                                outputs(name).first(), data})
                .status;
        };
        QCOMPARE(run("Hel"), 0);
        int failures = 0;
        for (int nth = 1; nth <= 40; ++nth) {
            const QString name = QStringLiteral("K%1").arg(nth);
            // An earlier export of that name stays unless replaced whole.
            if (!compact)
                WriteBytes(outputs(name).first(), "tidigare");
            g_failingRead = nth;
            const int status = run(name);
            g_failingRead = 0;
            for (qsizetype i = 0; i < outputs(name).size(); ++i) {
                const QString output = outputs(name).at(i);
                if (status == 0)
                    QCOMPARE(ReadBytes(output), ReadBytes(outputs("Hel").at(i)));
                else if (compact)
                    QVERIFY2(!QFileInfo::exists(output), qPrintable(output));
                else
                    QCOMPARE(ReadBytes(output), QByteArray("tidigare"));
            }
            if (status != 0) {
                QCOMPARE(status, 1);
                ++failures;
            }
        }
        // The failing read met the slots and the comments, and at last none.
        QVERIFY(failures >= 2);
        QCOMPARE(run("Sist"), 0);
#endif
    }
};

QTEST_GUILESS_MAIN(TestToolReadFaults)
#include "test_tool_read_faults.moc"
