// The program's command line: --help and --version answer in Swedish and end
// without a window or a register; anything but a file to import is refused
// with the usage.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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
                                        << "Okänd flagga \"register\"";
        QTest::newRow("a file name") << QStringList{"Adress.dat"} << 2 << ""
                                     << "Okänt argument: Adress.dat";
        // A vCard or CSV file is the one argument taken (to import); others are not.
        QTest::newRow("help names the file")
            << QStringList{"--help"} << 0 << "En vCard- eller CSV-fil"
            << "";
        QTest::newRow("a text file") << QStringList{"anteckningar.txt"} << 2 << ""
                                     << "Okänt argument: anteckningar.txt";
        QTest::newRow("two vCards") << QStringList{"a.vcf", "b.vcf"} << 2 << ""
                                    << "Okänt argument: a.vcf";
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
        const QString program = dir.filePath(QStringLiteral("adressregister"));
        QVERIFY(QFile::copy(QStringLiteral(ADRESS_PROGRAM), program));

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
        if (!err.isEmpty())
            QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("adressregister")});
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
