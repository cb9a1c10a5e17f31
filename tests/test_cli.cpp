// The programs' command lines: --help and --version answer in Swedish and end
// without a window or a register; anything but a file to import is refused
// with the usage. The command-line tool, run from a folder of its own, uses
// the register beside itself.
#include "register/RegisterFiles.h"
#include "tests/RegisterFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// A copy of a built program in dir, as an installation holds it.
QString CopyOfProgram(const QTemporaryDir& dir, const QString& built, const QString& name) {
#ifdef Q_OS_WIN
    const QString program = dir.filePath(name + QStringLiteral(".exe"));
#else
    const QString program = dir.filePath(name);
#endif
    return QFile::copy(built, program) ? program : QString();
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT
private slots:
    void arguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "Användning:"
                                << "";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << "Visa programmets version"
                            << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "Adress Register 1."
                                   << "";
        QTest::newRow("-v") << QStringList{"-v"} << 0 << "Adress Register 1."
                            << "";
        QTest::newRow("unknown option") << QStringList{"--register=x.dat"} << 2 << ""
                                        << "adressregister: okänd flagga \"--register\".";
        QTest::newRow("a file name") << QStringList{"Adress.dat"} << 2 << ""
                                     << "adressregister: Adress.dat är varken en vCard- eller "
                                        "en CSV-fil.";
        // A vCard or CSV file is the one argument taken (to import); others are not.
        QTest::newRow("help names the file")
            << QStringList{"--help"} << 0 << "En vCard- eller CSV-fil"
            << "";
        QTest::newRow("help names the folder of the register")
            << QStringList{"--help"} << 0 << "Registret (Adress.dat och Adress.cmt) finns i "
            << "";
        QTest::newRow("a text file") << QStringList{"anteckningar.txt"} << 2 << ""
                                     << "adressregister: anteckningar.txt är varken en vCard- "
                                        "eller en CSV-fil.";
        // The first file is the one to import: the second is the one too many.
        QTest::newRow("two vCards") << QStringList{"a.vcf", "b.vcf"} << 2 << ""
                                    << "adressregister: okänt argument \"b.vcf\"";
        QTest::newRow("a vCard and another word") << QStringList{"a.vcf", "b"} << 2 << ""
                                                  << "adressregister: okänt argument \"b\"";
        QTest::newRow("help and a vCard") << QStringList{"--help", "a.vcf"} << 2 << ""
                                          << "adressregister: --help och --version tar ingen fil.";
        QTest::newRow("help and a file name") << QStringList{"--help", "x"} << 2 << ""
                                              << "Användning:";
        QTest::newRow("a Qt option") << QStringList{"-platform", "offscreen"} << 2 << ""
                                     << "Användning:";
    }

    // Run from a copy in a folder of its own, as installed: the register it
    // would make lives beside it. No display is needed either.
    void arguments() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir dir;
        const QString program =
            CopyOfProgram(dir, QStringLiteral(ADRESS_PROGRAM), QStringLiteral("adressregister"));
        QVERIFY(!program.isEmpty());

        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(dir.path());
        process.start(program, arguments);
        QVERIFY(process.waitForFinished(20000));
        const QString stdOut = QString::fromUtf8(process.readAllStandardOutput());
        const QString stdErr = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), status);
        if (!out.isEmpty())
            QVERIFY2(stdOut.contains(out), qPrintable(stdOut));
        // A portable program keeps its register beside itself, and says so.
        if (status == 0 && arguments.first() == u"--help")
            QVERIFY2(stdOut.contains(QDir::toNativeSeparators(dir.path()) + u'.'),
                     qPrintable(stdOut));
        if (!err.isEmpty())
            QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(program).fileName()});
    }

    // Without a data file the tool takes Adress.dat beside itself, and names
    // it as Qt does; an export to standard output is the format's bytes, its
    // CR LF line ends untouched by the system.
    void toolBesideItsRegister_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("withRegister");
        QTest::addColumn<int>("status");
        QTest::newRow("no register beside it") << QStringList{"list"} << false << 1;
        QTest::newRow("export as CSV") << QStringList{"export", "--format", "csv"} << true << 0;
        QTest::newRow("export as vCard") << QStringList{"export", "--format", "vcard"} << true << 0;
    }
    void toolBesideItsRegister() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, withRegister);
        QFETCH(int, status);
        QTemporaryDir dir;
        const QString program =
            CopyOfProgram(dir, QStringLiteral(ADRESS_TOOL), QStringLiteral("adress"));
        QVERIFY(!program.isEmpty());
        const QString data = dir.filePath(QStringLiteral("Adress.dat"));
        if (withRegister)
            WriteRegister(data, dir.filePath(QStringLiteral("Adress.cmt")),
                          {{"Åberg", "Märta", "rad 1\r\nrad 2"}, {"Ek", "Bo"}});

        QProcess process;
        process.setWorkingDirectory(QDir::tempPath());
        process.start(program, arguments);
        QVERIFY(process.waitForFinished(20000));
        const QByteArray out = process.readAllStandardOutput();
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), status);
        if (status != 0) {
            QVERIFY2(err.contains(QDir::toNativeSeparators(data)), qPrintable(err));
            return;
        }
        QVERIFY2(out.contains("\r\n") && !out.contains("\r\r"), out.constData());
        QVERIFY(out.endsWith("\r\n"));
        QVERIFY(QString::fromUtf8(out).contains(QStringLiteral("Märta")));
    }

    // A register held open by a window (this process) is refused to the tool
    // in another process, whichever of its two files the window holds: the
    // lock works between processes (flock on Linux, LockFileEx on Windows).
    void toolRefusedARegisterHeldElsewhere_data() {
        QTest::addColumn<QString>("held"); // "" for none
        QTest::newRow("the data file held") << "Adress.dat";
        QTest::newRow("the comments file held") << "Adress.cmt";
        QTest::newRow("nothing held") << "";
    }
    void toolRefusedARegisterHeldElsewhere() {
        QFETCH(QString, held);
        QTemporaryDir dir;
        const QString program =
            CopyOfProgram(dir, QStringLiteral(ADRESS_TOOL), QStringLiteral("adress"));
        QVERIFY(!program.isEmpty());
        const QString data = dir.filePath(QStringLiteral("Adress.dat"));
        const QString comments = dir.filePath(QStringLiteral("Adress.cmt"));
        WriteRegister(data, comments, {{"Ek", "Bo"}});
        const QString csv = dir.filePath(QStringLiteral("in.csv"));
        WriteBytes(csv, "EfterNamn,FörNamn,Anteckningar\r\nBerg,Anna,ny\r\n");
        std::optional<RegisterFiles> window;
        if (held == "Adress.dat") {
            auto opened = OpenRegisterFiles(data, comments);
            QVERIFY(opened.ok());
            window = std::move(*opened);
        } else if (!held.isEmpty()) {
            auto opened = OpenRegisterFiles(dir.filePath(QStringLiteral("annat.dat")), comments);
            QVERIFY(opened.ok());
            window = std::move(*opened);
        }
        const QByteArray before = ReadBytes(data);

        QProcess process;
        process.start(program, {"import", "--format", "csv", csv});
        QVERIFY(process.waitForFinished(20000));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        if (held.isEmpty()) {
            QCOMPARE(process.exitCode(), 0);
            QCOMPARE(ReadBytes(data).size(), before.size() + 200);
            return;
        }
        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(err.contains(QDir::toNativeSeparators(dir.filePath(held))), qPrintable(err));
        QCOMPARE(ReadBytes(data), before);
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
